/*
 * Checks the import of old unit, class and voucher files by running it against real databases.
 * Input is built as bytes or from field values, goes through parse or a Source, then through
 * MasterImport or VoucherImport; the counts and lists of the outcome are compared together with
 * the rows read back. Classes must stand in URUN_K before vouchers are imported, because a voucher
 * line finds its class by the old code, so the voucher tests begin with addClasses. Tests that
 * expect no change compare a dump taken before the run with one taken after it.
 */
#include "LegacyFixtures.h"
#include "TestSupport.h"

#include "common/WorkControl.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "maintenance/LegacyReader.h"
#include "maintenance/MasterImport.h"
#include "maintenance/VoucherImport.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace LegacyReader;

namespace {

// Units and classes (Unite_K, URUN_K) are in genel(), voucher lines and headers (FIS, FIS_B) in
// envarta(). The connection is looked up at the time of the call, so no handle is kept here from
// one test's folder to the next.
QSqlDatabase genel() { return Database::connection(DbFile::Genel); }
QSqlDatabase envarta() { return Database::connection(DbFile::Envarta); }

// Every row of a table with its rowid, as text, to see that nothing moved.
QStringList dump(const QSqlDatabase &db, const QString &table)
{
    QStringList rows;
    // Sorting by rowid lets two dumps be compared as plain lists. A table name cannot be a bound
    // value, so it is put into the text; callers pass literals.
    QSqlQuery q = Sql::exec(db, QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(table));
    while (q.next()) {
        QStringList cells;
        // NULL gets its own mark, since toString() would turn it into the same empty text as an
        // empty string.
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        rows << cells.join(u'|');
    }
    return rows;
}

using Rec = OldVoucherLine;

// Writes the records in the old file's form and parses them back, so the record numbers in an
// outcome follow the order of the list, starting at 1.
Result vouchers(const QList<Rec> &recs)
{
    QByteArray bytes;
    for (const Rec &r : recs)
        bytes += oldLine(r.fields());
    return parse(bytes, Format{Layout::Vouchers, Form::Old});
}

Result units(const QByteArray &bytes) { return parse(bytes, Format{Layout::Units, Form::Old}); }
Result classes(const QByteArray &bytes) { return parse(bytes, Format{Layout::Classes, Form::Old}); }

// EskiKod is what a voucher record names, HesapKod the code its line gets instead. Adet and 18 are
// fixed here because lineColumns expects them on an imported line.
void addClass(const QVariant &code, const QString &old, const QString &name = "SINIF")
{
    Sql::exec(genel(), "INSERT INTO URUN_K (HesapKod, MalzAdi, EskiKod, Birimi, KDV1) VALUES (?, ?, ?, 'Adet', '18')",
              {code, name, old});
}

void addClasses()
{
    addClass("255 02 01 001", "E1");
    addClass("150 01 01 001", "E3");
    // A null QVariant is bound as SQL NULL, which makes E2 a class that exists without a code. The
    // importer has to tell this from E9, which no class row has.
    addClass(QVariant(QMetaType::fromType<QString>()), "E2");  // imported, not coded yet
}

// Runs an import with the answer to the missing-class question fixed in advance: goOn false is a
// refusal and cancels the run. A startYear of 0 sets no lower limit.
ImportOutcome importVouchers(const Result &file, int startYear = 0, bool goOn = true,
                             QList<MissingClass> *asked = nullptr)
{
    VoucherImport::Options o;
    o.startYear = startYear;
    return VoucherImport::run(file, o, [&](const QList<MissingClass> &m) {
        if (asked)
            *asked = m;
        return goOn;
    });
}

// Finds a line by voucher and line number alone, so a test that uses it must not store the same
// pair twice under different dates.
QVariant lineValue(const QString &column, int fisNo, int satir = 1)
{
    return Sql::scalar(envarta(), QStringLiteral("SELECT %1 FROM FIS WHERE FisNo = ? AND Satir = ?").arg(column),
                       {fisNo, satir});
}

// Joins record number and reason, so one comparison checks which record was refused and why.
QStringList reasons(const QList<Problem> &problems)
{
    QStringList out;
    for (const Problem &p : problems)
        out << QStringLiteral("%1:%2").arg(p.record).arg(p.reason);
    return out;
}

} // namespace

// QtTest finds the private slots through the meta-object and runs them in the order declared, with
// init and cleanup around each test and each data row. A slot named after a test with _data at the
// end fills that test's table, so the two names must be changed together.
class LegacyImportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void unitImport();
    void classImport();
    void masterSecondRunChangesNothing();

    void oldPrices_data();
    void oldPrices();
    void lineColumns();
    void transactionKinds();
    void leftOutRecords_data();
    void leftOutRecords();
    void startYear();
    void headerOfEachVoucherFromItsOwnLineOne();
    void missingClassesAskedBeforeAnythingIsWritten();
    void cancellingWritesNothing();
    void secondRunChangesNothing();
    void failureMidImportLeavesDataAsBefore();
    void lineWrittenOffHereIsKept();
    void questionMarks();
    void stopAtEachStage_data();
    void stopAtEachStage();
    void fileReadAsAStream();
    void largeImportKeepsEveryIndex();
    void endOfFileMarkLosesNoRecord_data();
    void endOfFileMarkLosesNoRecord();
    void fileInAnotherCodePage_data();
    void fileInAnotherCodePage();
    void voucherWithEveryLineRefusedGetsNoHeader();

private:
    // Owned by the test object: made in init, deleted in cleanup.
    TestDataFolder *m_folder = nullptr;
};

// A new folder for each test and data row. Expectations such as a first rowid of 1 or an empty
// FIS_B rest on tables that no earlier test has filled.
void LegacyImportTest::init()
{
    m_folder = new TestDataFolder;
    QVERIFY2(m_folder->ok(), qPrintable(m_folder->error()));
}

void LegacyImportTest::cleanup()
{
    // QtTest calls cleanup after a failed test as well, so the folder is released even when a
    // check has returned early.
    delete m_folder;
    m_folder = nullptr;
}

// Six records meet one stored unit: 01 is updated, 02 and the first 03 are added, the second 03
// updates the row just made by the first, and the last two are refused. Hence 2 added, 2 updated,
// 2 refused and 3 rows.
void LegacyImportTest::unitImport()
{
    Sql::exec(genel(), "INSERT INTO Unite_K (UniteKod, UniteAd) VALUES ('01', 'ESKI AD')");
    // 35 characters, five more than UniteAd takes; the stored name ends after A to Z and 0123.
    const QByteArray name35 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678";
    const QByteArray bytes = "&01&'&" + name35 + "&\r\n"
                             "& 02 &'&K\x9E\x98 OFIS&\r\n"  // blanks around the code; Ş and İ
                             "&03&'&ILK&\r\n"
                             "&03&'&IKINCI&\r\n"
                             "&&'&KODSUZ&\r\n"
                             "&0123456789ABCDEF&'&UZUN&\r\n";
    const ImportOutcome r = MasterImport::units(units(bytes));
    QVERIFY2(r.done(), qPrintable(r.error));
    QCOMPARE(r.added, 2);
    QCOMPARE(r.updated, 2);
    // An empty code and one of 16 characters are refused, not cut as a name is: a shortened code
    // could fall on another unit.
    QCOMPARE(r.rejected.size(), 2);
    QCOMPARE(r.rejected.at(0).record, 5);
    QCOMPARE(r.rejected.at(1).record, 6);
    QCOMPARE(dump(genel(), "Unite_K").size(), 3);
    QCOMPARE(Sql::scalar(genel(), "SELECT UniteAd FROM Unite_K WHERE UniteKod = '01'").toString(),
             QString::fromLatin1(name35.left(30)));
    // Finding the row under a bare 02 shows that the blanks around the code were taken off; the
    // name shows that the bytes were decoded as code page 857.
    QCOMPARE(Sql::scalar(genel(), "SELECT UniteAd FROM Unite_K WHERE UniteKod = '02'").toString(),
             QStringLiteral("KŞİ OFIS"));
    QCOMPARE(Sql::scalar(genel(), "SELECT UniteAd FROM Unite_K WHERE UniteKod = '03'").toString(),
             QStringLiteral("IKINCI"));
}

void LegacyImportTest::classImport()
{
    Sql::exec(genel(), "INSERT INTO URUN_K (HesapKod, MalzAdi, EskiKod, Birimi, KDV1, Barkod, Stok)"
                       " VALUES ('255 02 01 001', 'ESKI', 'A1', 'Adet', '18', '869', 4)");
    // Record 1 finds A1 through EskiKod, record 2 makes B2, record 3 finds the row record 2 has
    // just made, and record 4 has a blank code. Codes are trimmed before the look-up, otherwise B2
    // would end up as two classes.
    const QByteArray bytes = "&A1&'&  YENI AD  &\r\n"
                             "&  B2 &'&DOLAP&\r\n"
                             "&B2&'&DOLAP 2&\r\n"
                             "& &'&BOS&\r\n";
    const ImportOutcome r = MasterImport::classes(classes(bytes));
    QVERIFY2(r.done(), qPrintable(r.error));
    QCOMPARE(r.added, 1);
    QCOMPARE(r.updated, 2);
    QCOMPARE(reasons(r.rejected), QStringList{QStringLiteral("4:Eski sınıf kodu boş.")});
    // For A1 the name alone has changed; its code, unit, KDV1, barcode and stock of 4 stand. B2 is
    // new and has NULL for HesapKod, so voucher lines naming it are refused until the class is
    // given a code.
    QCOMPARE(dump(genel(), "URUN_K"),
             (QStringList{"1|255 02 01 001|YENI AD|Adet|18|869|4|A1",
                          "2|<null>|DOLAP 2|<null>|<null>|<null>|0|B2"}));
}

// Bringing in the same records again has to count them as unchanged, not as updated, and must
// leave the rows as they are, rowids included.
void LegacyImportTest::masterSecondRunChangesNothing()
{
    const Result u = units("&01&'&DEPO&\r\n&02&'&OFIS&\r\n");
    const Result c = classes("&A1&'&MASA&\r\n&A2&'&DOLAP&\r\n");
    QCOMPARE(MasterImport::units(u).added, 2);
    QCOMPARE(MasterImport::classes(c).added, 2);
    const QStringList unitRows = dump(genel(), "Unite_K");
    const QStringList classRows = dump(genel(), "URUN_K");
    const ImportOutcome u2 = MasterImport::units(u);
    const ImportOutcome c2 = MasterImport::classes(c);
    QCOMPARE(u2.unchanged, 2);
    QCOMPARE(c2.unchanged, 2);
    QCOMPARE(u2.added + u2.updated + c2.added + c2.updated, 0);
    QCOMPARE(dump(genel(), "Unite_K"), unitRows);
    QCOMPARE(dump(genel(), "URUN_K"), classRows);
}

void LegacyImportTest::oldPrices_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("2004, two and a half million") << "10.05.2004" << "2500000" << QVariant(2.5);
    // 150 / 1000000 is 0.00015 and the 250 of the next row gives 0.00025. Both lie halfway at the
    // fourth decimal and go to the even digit, 0.0002. Rounding halves up would make the second
    // 0.0003, so the two rows together fix the rule.
    QTest::newRow("2004, a half to the even digit") << "10.05.2004" << "150" << QVariant(0.0002);
    QTest::newRow("2004, a half staying even") << "10.05.2004" << "250" << QVariant(0.0002);
    // The comma is the decimal sign: 1234567.8 / 1000000 is 1.2345678, stored as 1.2346.
    QTest::newRow("2004, decimal comma") << "10.05.2004" << "1234567,8" << QVariant(1.2346);
    QTest::newRow("2005 kept as read") << "10.05.2005" << "2500000" << QVariant(2500000.0);
    QTest::newRow("2005 decimal comma") << "10.05.2005" << "12,5" << QVariant(12.5);
    // A missing price has to stay NULL; a 0 would read as a price that was given.
    QTest::newRow("no price") << "10.05.2004" << "" << QVariant(QMetaType::fromType<double>());
}

void LegacyImportTest::oldPrices()
{
    QFETCH(QString, date);
    QFETCH(QString, price);
    QFETCH(QVariant, stored);
    addClasses();
    Rec rec;
    rec.tarih = date;
    rec.fiyat = price;
    const ImportOutcome r = importVouchers(vouchers({rec}));
    QVERIFY2(r.done(), qPrintable(r.error));
    QCOMPARE(r.added, 1);
    const QVariant v = lineValue("BirimFiyat", 1);
    QCOMPARE(v.isNull(), stored.isNull());
    if (!stored.isNull())
        QCOMPARE(v.toDouble(), stored.toDouble());
}

void LegacyImportTest::lineColumns()
{
    addClasses();
    Rec a;
    a.fisNo = "17";
    a.satir = "1";
    a.tarih = "02.01.2004";
    // 40 characters, more than the 33 that a line's Ozellik keeps. The header holds the whole
    // text, so a cut made for the line must not reach the header.
    a.desc = QString(40, u'X');
    Rec b = a;
    b.satir = "3";
    b.desc = "SANDALYE";
    b.oldCode = "  E3 ";  // consumables class, old code with blanks
    b.miktar = "";
    b.cikan = "2,5";
    b.unite = "123456";
    b.kisi = "  AYSE  ";
    const ImportOutcome r = importVouchers(vouchers({a, b}));
    QVERIFY2(r.done(), qPrintable(r.error));
    QCOMPARE(r.added, 2);
    QCOMPARE(r.headersAdded, 1);

    // Dates are turned from day.month.year into ISO text, 02.01.2004 into 2004-01-02, so that
    // their order as text is their order in time.
    QCOMPARE(dump(envarta(), "FIS_B"),
             QStringList{"1|17|2004-01-02|KS9|2004-01-02|ALI VELI|FIRMA|G|" + QString(40, u'X')
                         + "|2004-01-02|B-7|FATURA"});
    QCOMPARE(lineValue("Ozellik", 17, 1).toString(), QString(33, u'X'));
    QCOMPARE(lineValue("SicilNo", 17, 1).toString(), QStringLiteral("25502010012004171"));
    QCOMPARE(lineValue("SicilNo", 17, 3).toString(), QStringLiteral("15001010012004173"));
    QCOMPARE(lineValue("HesapKod", 17, 3).toString(), QStringLiteral("150 01 01 001"));
    // An empty quantity is stored as NULL, so a figure that was not given can be told from a zero.
    QCOMPARE(lineValue("Miktar", 17, 3).isNull(), true);
    QCOMPARE(lineValue("Cikan", 17, 3).toDouble(), 2.5);
    // The unit on a line is cut to four characters, whereas the unit import refuses a code that is
    // too long.
    QCOMPARE(lineValue("Unite", 17, 3).toString(), QStringLiteral("1234"));
    QCOMPARE(lineValue("KimeVerildigi", 17, 3).toString(), QStringLiteral("AYSE"));
    QCOMPARE(lineValue("BelgeTarih", 17, 3).toString(), QStringLiteral("2004-01-02"));
    QCOMPARE(lineValue("BelgeSayi", 17, 3).toString(), QStringLiteral("B-7"));
    QCOMPARE(lineValue("KabulTarih", 17, 3).toString(), QStringLiteral("2004-01-02"));
    QCOMPARE(lineValue("KabulSayi", 17, 3).toString(), QStringLiteral("LK"));
    // 18 and Adet are the values addClass put into the class row.
    QCOMPARE(lineValue("KDV", 17, 3).toDouble(), 18.0);
    QCOMPARE(lineValue("Birimi", 17, 3).toString(), QStringLiteral("Adet"));
    QCOMPARE(lineValue("Miktar", 17, 1).toDouble(), 3.0);
}

void LegacyImportTest::transactionKinds()
{
    addClasses();
    QList<Rec> recs;
    auto add = [&](const QString &satir, const QString &in, const QString &out) {
        Rec r;
        r.satir = satir;
        r.miktar = in;
        r.cikan = out;
        recs << r;
    };
    add("1", "", "");   // nothing yet: 0
    add("2", "3", "");  // quantity in: 1
    // A quantity in of 0 counts as none; otherwise this line would be of kind 1.
    add("3", "0", "5"); // quantity out only: 10
    add("4", "", "");   // neither: the kind before it
    add("5", "", "4");
    const ImportOutcome r = importVouchers(vouchers(recs));
    QCOMPARE(r.added, 5);
    QList<int> kinds;
    QSqlQuery q = Sql::exec(envarta(), "SELECT IslemTur FROM FIS ORDER BY Satir");
    while (q.next())
        kinds << q.value(0).toInt();
    QCOMPARE(kinds, (QList<int>{0, 1, 10, 10, 10}));
}

// Each row spoils one field of an otherwise good record. Two kinds are left out by rule and go to
// the skipped list, those marked D and those dated before 1899; the others cannot be used as they
// stand and go to the rejected list.
void LegacyImportTest::leftOutRecords_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("skipped");  // left out on purpose rather than rejected
    QTest::addColumn<QString>("reason");
    QTest::newRow("written off") << "mark" << "D" << true << "kayıttan düşülmüş";
    QTest::newRow("no description") << "desc" << "  " << false << "açıklaması boş";
    // A date that does not exist must be refused, not rolled over into March: its year goes into
    // SicilNo, and the stored line would carry a day the file never named.
    QTest::newRow("31 February") << "tarih" << "31.02.2004" << false << "Tarih okunamıyor";
    QTest::newRow("month 13") << "tarih" << "15.13.2004" << false << "Tarih okunamıyor";
    QTest::newRow("blank year") << "tarih" << "15.03.    " << false << "Tarih okunamıyor";
    QTest::newRow("no date") << "tarih" << "" << false << "Tarih okunamıyor";
    QTest::newRow("one-digit day") << "tarih" << "5.03.2004" << false << "Tarih okunamıyor";
    QTest::newRow("before 1899") << "tarih" << "15.03.1850" << true << "1899";
    QTest::newRow("no old code") << "oldCode" << "" << false << "sınıf kodu boş";
    QTest::newRow("null old code") << "oldCode" << "#NULL#" << false << "sınıf kodu boş";
    QTest::newRow("voucher number 0") << "fisNo" << "0" << false << "Fiş numarası";
    QTest::newRow("no line number") << "satir" << "" << false << "Satır numarası";
}

void LegacyImportTest::leftOutRecords()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, skipped);
    QFETCH(QString, reason);
    addClasses();
    Rec good;
    good.satir = "2";
    Rec bad;
    bad.fisNo = "2";
    if (field == "mark") bad.mark = value;
    if (field == "desc") bad.desc = value;
    if (field == "tarih") bad.tarih = value;
    if (field == "oldCode") bad.oldCode = value;
    if (field == "fisNo") bad.fisNo = value;
    if (field == "satir") bad.satir = value;
    QByteArray bytes = oldLine(good.fields()) + oldLine(bad.fields());
    // A null field stands in the file without the & signs that oldLine puts around a value.
    // Without this step the row would test a quoted text, not a null.
    if (value == "#NULL#")
        bytes.replace("&#NULL#&", "#NULL#");
    const ImportOutcome r = importVouchers(parse(bytes, Format{Layout::Vouchers, Form::Old}));
    QVERIFY2(r.done(), qPrintable(r.error));
    QCOMPARE(r.added, 1);
    const QList<Problem> &list = skipped ? r.skipped : r.rejected;
    // The other list has to be empty, so that a record is reported once and under the right
    // heading.
    QCOMPARE((skipped ? r.rejected : r.skipped).size(), 0);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).record, 2);
    QCOMPARE(list.at(0).line, 2);
    QVERIFY2(list.at(0).reason.contains(reason, Qt::CaseInsensitive), qPrintable(list.at(0).reason));
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS").toInt(), 1);
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS_B").toInt(), 0);  // line 2 carries no header
}

void LegacyImportTest::startYear()
{
    addClasses();
    Rec y2002;
    y2002.tarih = "31.12.2002";
    Rec y2003;
    y2003.fisNo = "2";
    y2003.tarih = "01.01.2003";
    const Result file = vouchers({y2002, y2003});
    // The start year itself is included: 31.12.2002 is skipped and 01.01.2003, one day later, goes
    // in.
    ImportOutcome r = importVouchers(file, 2003);
    QCOMPARE(r.added, 1);
    QCOMPARE(r.skipped.size(), 1);
    QCOMPARE(r.skipped.at(0).record, 1);
    QCOMPARE(lineValue("FisNo", 2).toInt(), 2);
    // Without a start year the same file fills in the voucher left out before and finds the other
    // one already there.
    r = importVouchers(file, 0);
    QCOMPARE(r.added, 1);
    QCOMPARE(r.unchanged, 1);
}

void LegacyImportTest::headerOfEachVoucherFromItsOwnLineOne()
{
    addClasses();
    Rec v1l1;
    v1l1.belgeSayi = "BIR";
    Rec v2l1;
    v2l1.fisNo = "2";
    v2l1.tarih = "20.03.2006";
    v2l1.belgeSayi = "IKI";
    Rec v1l2 = v1l1;
    v1l2.satir = "2";
    Rec v3l2;  // a voucher whose line 1 is not in the file
    v3l2.fisNo = "3";
    v3l2.satir = "2";
    const ImportOutcome r = importVouchers(vouchers({v1l1, v2l1, v1l2, v3l2}));
    QCOMPARE(r.added, 4);
    QCOMPARE(r.headersAdded, 2);
    QCOMPARE(lineValue("BelgeSayi", 1, 2).toString(), QStringLiteral("BIR"));
    QCOMPARE(lineValue("BelgeTarih", 1, 2).toString(), QStringLiteral("2006-03-15"));
    QCOMPARE(lineValue("BelgeSayi", 3, 2).toString(), QString());
    QCOMPARE(lineValue("BelgeTarih", 3, 2).toString(), QString());
}

void LegacyImportTest::missingClassesAskedBeforeAnythingIsWritten()
{
    addClasses();
    Rec l1;
    l1.oldCode = "E2";  // class without a code: its header is still written
    Rec l2;
    l2.satir = "2";
    Rec l3;
    l3.satir = "3";
    l3.oldCode = "E9";  // no class at all
    Rec l4;
    l4.satir = "4";
    l4.oldCode = "E2";
    QList<MissingClass> asked;
    // -1 stands for a question that did not come; a count of 0 has to be the result of a real look
    // at the tables.
    int linesWhenAsked = -1;
    VoucherImport::Options o;
    // The rows are counted at the moment of the question, over the connection the import writes
    // through, so lines written but not yet committed would be seen too.
    const ImportOutcome r = VoucherImport::run(vouchers({l1, l2, l3, l4}), o, [&](const QList<MissingClass> &m) {
        asked = m;
        linesWhenAsked = Sql::scalar(envarta(), "SELECT count(*) FROM FIS").toInt()
                         + Sql::scalar(envarta(), "SELECT count(*) FROM FIS_B").toInt();
        return true;
    });
    QCOMPARE(linesWhenAsked, 0);
    // The list goes by old code, not by record: E2 occurs in records 1 and 4 and appears once,
    // with 2 records.
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).oldCode, QStringLiteral("E2"));
    QCOMPARE(asked.at(0).classWithoutCode, true);
    QCOMPARE(asked.at(0).records, 2);
    QCOMPARE(asked.at(1).oldCode, QStringLiteral("E9"));
    QCOMPARE(asked.at(1).classWithoutCode, false);
    QVERIFY(r.done());
    // Record 2, with E1, is the one line stored. The header is still made from record 1, whose own
    // line is refused, because voucher 1 has a line to stand under it.
    QCOMPARE(r.added, 1);
    QCOMPARE(r.headersAdded, 1);
    QCOMPARE(r.rejected.size(), 3);
    QCOMPARE(r.rejected.at(0).record, 1);
    QVERIFY(r.rejected.at(0).reason.contains(QStringLiteral("\"E2\"")));
    QCOMPARE(r.rejected.at(1).record, 3);
    QCOMPARE(r.rejected.at(2).record, 4);
}

void LegacyImportTest::cancellingWritesNothing()
{
    addClasses();
    // This line has the voucher number, kind, date and line number of the record ok below, so the
    // dump would show an overwritten line as well as an added one.
    Sql::exec(envarta(), "INSERT INTO FIS (FisNo, FCins, Tarih, Satir, Ozellik) VALUES (1, 'G', '2006-03-15', 1, 'ONCEKI')");
    Rec ok;
    Rec missing;
    missing.satir = "2";
    missing.oldCode = "E9";
    const QStringList before = dump(envarta(), "FIS");
    const ImportOutcome r = importVouchers(vouchers({ok, missing}), 0, false);
    QCOMPARE(r.status, ImportOutcome::Status::Cancelled);
    QCOMPARE(r.added + r.updated + r.headersAdded, 0);
    QCOMPARE(dump(envarta(), "FIS"), before);
    QCOMPARE(dump(envarta(), "FIS_B").size(), 0);
}

void LegacyImportTest::secondRunChangesNothing()
{
    addClasses();
    QList<Rec> recs;
    // The nine records mix what could come out differently on a second run: voucher 2 is of 2003
    // and has its price divided, and the middle line of each voucher has a quantity out where the
    // others have one in.
    for (int v = 1; v <= 3; ++v)
        for (int s = 1; s <= 3; ++s) {
            Rec r;
            r.fisNo = QString::number(v);
            r.satir = QString::number(s);
            r.tarih = v == 2 ? "11.11.2003" : "15.03.2006";
            r.fiyat = "1500000";
            r.miktar = s == 2 ? "" : "2";
            r.cikan = s == 2 ? "1" : "";
            recs << r;
        }
    const Result file = vouchers(recs);
    const ImportOutcome first = importVouchers(file);
    QCOMPARE(first.added, 9);
    QCOMPARE(first.headersAdded, 3);
    const QStringList lines = dump(envarta(), "FIS");
    const QStringList heads = dump(envarta(), "FIS_B");
    const ImportOutcome second = importVouchers(file);
    // A record counts as unchanged when its converted values equal the stored ones. The 1500000 of
    // 2003 is stored as 1.5; comparing it before the division would make voucher 2 look changed on
    // each run.
    QCOMPARE(second.unchanged, 9);
    QCOMPARE(second.added + second.updated + second.headersAdded + second.headersUpdated, 0);
    QCOMPARE(dump(envarta(), "FIS"), lines);
    QCOMPARE(dump(envarta(), "FIS_B"), heads);

    // A changed record replaces its line; the others stay where they are.
    recs[4].desc = "DEGISTI";
    const ImportOutcome third = importVouchers(vouchers(recs));
    QCOMPARE(third.updated, 1);
    QCOMPARE(third.unchanged, 8);
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS").toInt(), 9);
    QCOMPARE(lineValue("Ozellik", 2, 2).toString(), QStringLiteral("DEGISTI"));
}

void LegacyImportTest::failureMidImportLeavesDataAsBefore()
{
    addClasses();
    // Voucher 1 is stored beforehand with another text, so the failed run has a replaced line to
    // undo as well as an added one.
    Rec one;
    one.desc = "ESKI";
    importVouchers(vouchers({one}));
    const QStringList lines = dump(envarta(), "FIS");
    const QStringList heads = dump(envarta(), "FIS_B");
    QVERIFY(!lines.isEmpty());

    // The database refuses the third voucher's line, after two have gone in.
    Sql::exec(envarta(), "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.FIS WHEN NEW.FisNo = 3"
                         " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    QList<Rec> recs;
    for (int v = 1; v <= 4; ++v) {
        Rec r;
        r.fisNo = QString::number(v);
        r.desc = "YENI";
        recs << r;
    }
    const ImportOutcome r = importVouchers(vouchers(recs));
    // Dropped before the next run, which has to fail by the throw and not by the trigger. A TEMP
    // trigger belongs to the connection and leaves the schema in the database file alone.
    Sql::exec(envarta(), "DROP TRIGGER temp.refuse");
    QCOMPARE(r.status, ImportOutcome::Status::Failed);
    QVERIFY(r.error.contains(QStringLiteral("refused")));
    // The counters are set back along with the rows, so the outcome does not report lines that
    // were undone.
    QCOMPARE(r.added + r.updated, 0);
    QCOMPARE(dump(envarta(), "FIS"), lines);
    QCOMPARE(dump(envarta(), "FIS_B"), heads);

    // A throw from the caller's progress stops it the same way.
    int seen = 0;
    // The exception does not leave run(): it comes back as a Failed outcome, and what the run had
    // written before it is undone.
    const ImportOutcome stopped = VoucherImport::run(vouchers(recs), {}, {}, [&](const Record &) {
        if (++seen == 3)
            throw std::runtime_error("stop");
    });
    QCOMPARE(stopped.status, ImportOutcome::Status::Failed);
    QCOMPARE(dump(envarta(), "FIS"), lines);

    // 01 goes in before 02 is refused, so an empty table shows that the first row was taken back.
    Sql::exec(genel(), "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.Unite_K WHEN NEW.UniteKod = '02'"
                       " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const ImportOutcome u = MasterImport::units(units("&01&'&A&\r\n&02&'&B&\r\n"));
    QCOMPARE(u.status, ImportOutcome::Status::Failed);
    QCOMPARE(dump(genel(), "Unite_K").size(), 0);
}

void LegacyImportTest::lineWrittenOffHereIsKept()
{
    addClasses();
    Rec rec;
    importVouchers(vouchers({rec}));
    // Writes the line off in the database, while the file's record has no such mark. The import
    // must not undo this, so it rejects the record; a D in the file itself is skipped instead.
    Sql::exec(envarta(), "UPDATE FIS SET FCinss = 'D', Cikan = 3, KabulSayi = '5'");
    const QStringList lines = dump(envarta(), "FIS");
    // With a changed text the record cannot pass as unchanged, so the refusal is really put to the
    // test.
    rec.desc = "DEGISTI";
    const ImportOutcome r = importVouchers(vouchers({rec}));
    QCOMPARE(r.added + r.updated, 0);
    QCOMPARE(r.rejected.size(), 1);
    QVERIFY(r.rejected.at(0).reason.contains(QStringLiteral("kayıttan düşülmüş")));
    QCOMPARE(dump(envarta(), "FIS"), lines);
}

void LegacyImportTest::questionMarks()
{
    addClasses();
    Rec rec;
    rec.satir = " ??";
    rec.desc = "NE?";
    // The old file writes "?" for a blank; its " ??" line number is line 11.
    ImportOutcome r = importVouchers(vouchers({rec}));
    QCOMPARE(r.added, 1);
    // The question mark at the end of the text becomes a blank and is trimmed, so NE? is stored as
    // NE.
    QCOMPARE(lineValue("Ozellik", 1, 11).toString(), QStringLiteral("NE"));

    // A converted transfer file keeps its question marks.
    const QByteArray transfer = oldLine(rec.fields()).replace('&', '"').replace('\'', ',');
    VoucherImport::Options o;
    // In a transfer file a question mark may be real text, so it is kept. The line number is still
    // read as 11, which is why the stored line is updated and no second one is added.
    o.questionMarksAreBlanks = false;
    r = VoucherImport::run(parse(transfer, Format{Layout::Vouchers, Form::Transfer}), o, {});
    QCOMPARE(r.updated, 1);
    QCOMPARE(lineValue("Ozellik", 1, 11).toString(), QStringLiteral("NE?"));
}

void LegacyImportTest::stopAtEachStage_data()
{
    QTest::addColumn<QString>("import");
    QTest::addColumn<QString>("step");     // the stop is asked when this step begins...
    QTest::addColumn<int>("atRecord");     // ...or when this record is about to be stored (0: not)
    QTest::addColumn<bool>("stops");       // false: asked too late, once the result is being made final
    QTest::newRow("vouchers: reading and checking") << "vouchers" << "Kayıtlar okunup denetleniyor" << 0 << true;
    // Here question is not the text of a step but a word that the test's own question callback
    // looks for.
    QTest::newRow("vouchers: while the question is asked") << "vouchers" << "question" << 0 << true;
    QTest::newRow("vouchers: writing begins") << "vouchers" << "Kayıtlar yazılıyor" << 0 << true;
    QTest::newRow("vouchers: half written") << "vouchers" << "" << 4 << true;
    // The file has 4 vouchers of 2 lines, so 8 is the last record. A stop asked there still
    // counts, because saving has not begun.
    QTest::newRow("vouchers: the last record") << "vouchers" << "" << 8 << true;
    QTest::newRow("vouchers: saving") << "vouchers" << "Kayıtlar kaydediliyor" << 0 << false;
    QTest::newRow("units: writing begins") << "units" << "Kayıtlar aktarılıyor" << 0 << true;
    QTest::newRow("units: half written") << "units" << "" << 2 << true;
    QTest::newRow("classes: half written") << "classes" << "" << 2 << true;
}

void LegacyImportTest::stopAtEachStage()
{
    QFETCH(QString, import);
    QFETCH(QString, step);
    QFETCH(int, atRecord);
    QFETCH(bool, stops);
    addClasses();
    // What stands before: a voucher, a unit and a class the files change.
    Rec stored;
    stored.desc = "ONCEKI";
    QVERIFY(importVouchers(vouchers({stored})).done());
    Sql::exec(genel(), "INSERT INTO Unite_K (UniteKod, UniteAd) VALUES ('01', 'ONCEKI')");
    // One list over the four tables lets the same comparison serve whichever import the row runs,
    // and would also show a change in a table that import has no business with.
    const QStringList before = dump(envarta(), "FIS") + dump(envarta(), "FIS_B") + dump(genel(), "Unite_K")
                               + dump(genel(), "URUN_K");

    WorkControl control;
    // The stop is asked from inside the import's own callbacks, so it falls at a named step or
    // record and does not depend on timing.
    control.onStep = [&](const QString &text) {
        if (text == step)
            control.requestStop();
    };
    // The counter is raised before it is compared, so the first record is 1 and an atRecord of 0
    // matches none.
    int seen = 0;
    const ImportProgress progress = [&](const Record &) {
        if (++seen == atRecord)
            control.requestStop();
    };
    ImportOutcome r;
    if (import == "vouchers") {
        QList<Rec> recs;
        for (int v = 1; v <= 4; ++v)
            for (int s = 1; s <= 2; ++s) {
                Rec rec;
                rec.fisNo = QString::number(v);
                rec.satir = QString::number(s);
                rec.desc = "YENI";
                rec.oldCode = v == 4 ? "E9" : "E1";  // one class without a code: the question comes
                recs << rec;
            }
        // The answer is yes even when the stop is asked here, so a Cancelled status must come from
        // the stop and not from the answer.
        r = VoucherImport::run(vouchers(recs), {}, [&](const QList<MissingClass> &) {
            if (step == "question")
                control.requestStop();
            return true;
        }, progress, &control);
    } else if (import == "units") {
        // Record 1 changes the stored unit 01, so a stop at record 2 has a finished change to undo
        // and not just work left undone. The class file below does the same with E1.
        r = MasterImport::units(units("&01&'&YENI&\r\n&02&'&DEPO&\r\n&03&'&OFIS&\r\n"), progress, &control);
    } else {
        r = MasterImport::classes(classes("&E1&'&YENI&\r\n&A2&'&DOLAP&\r\n&A3&'&RAF&\r\n"), progress, &control);
    }
    const QStringList after = dump(envarta(), "FIS") + dump(envarta(), "FIS_B") + dump(genel(), "Unite_K")
                              + dump(genel(), "URUN_K");
    if (!stops) {
        QVERIFY(r.done());
        QVERIFY(after != before);
        return;
    }
    QCOMPARE(r.status, ImportOutcome::Status::Cancelled);
    QCOMPARE(r.added + r.updated + r.unchanged + r.headersAdded + r.headersUpdated, 0);
    QCOMPARE(after, before);
    // The same import, not stopped, changes the tables: the stop, not the data, kept them.
    control.onStep = {};
    // A new control is needed, as the first one has already been asked to stop.
    WorkControl fresh;
    const ImportOutcome again = import == "units" ? MasterImport::units(units("&01&'&YENI&\r\n"), {}, &fresh)
                                                  : MasterImport::classes(classes("&E1&'&YENI&\r\n"), {}, &fresh);
    QVERIFY(again.done());
}

void LegacyImportTest::fileReadAsAStream()
{
    // The window's way: the file read from the disk, twice, as a stream; the
    // same tables as from the records read into memory.
    addClasses();
    QList<Rec> recs;
    for (int v = 1; v <= 30; ++v)
        for (int s = 1; s <= 3; ++s) {
            Rec rec;
            rec.fisNo = QString::number(v);
            rec.satir = QString::number(s);
            rec.tarih = v % 2 ? "11.11.2003" : "15.03.2006";
            rec.desc = QString("MASA %1").arg(v);
            rec.belgeSayi = QString("B-%1").arg(v);
            rec.oldCode = s == 3 ? "E3" : "E1";
            recs << rec;
        }
    // Line 1 of a voucher after its other lines: its lines still take its header values.
    recs.move(0, 2);
    QByteArray bytes;
    for (const Rec &r : recs)
        bytes += oldLine(r.fields());
    QTemporaryDir dir;
    QFile f(dir.filePath("ENVARTA4.TXT"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closing writes out the buffer, so the import, which opens the file by name, finds the full
    // content.
    f.close();
    const Format format{Layout::Vouchers, Form::Old};

    const ImportOutcome fromFile = VoucherImport::run(Source::file(f.fileName(), format), {}, {});
    QVERIFY2(fromFile.done(), qPrintable(fromFile.error));
    QCOMPARE(fromFile.added, 90);
    QCOMPARE(fromFile.lines, 90);
    const QStringList lines = dump(envarta(), "FIS");
    const QStringList heads = dump(envarta(), "FIS_B");
    QCOMPARE(lineValue("BelgeSayi", 1, 2).toString(), QStringLiteral("B-1"));
    QCOMPARE(lineValue("BelgeTarih", 1, 2).toString(), QStringLiteral("2003-11-11"));

    // Both tables are emptied first. Otherwise the second import would find its lines in place,
    // store nothing, and the comparison would prove nothing.
    Sql::exec(envarta(), "DELETE FROM FIS");
    Sql::exec(envarta(), "DELETE FROM FIS_B");
    QVERIFY(importVouchers(parse(bytes, format)).done());
    // rowids aside, the same rows
    auto withoutRowid = [](QStringList rows) {
        // Taking the sections from 1 on drops the text before the first bar, which is where dump
        // puts the rowid. The order of the rows is kept, so it is compared as well.
        for (QString &r : rows)
            r = r.section(u'|', 1);
        return rows;
    };
    QCOMPARE(withoutRowid(dump(envarta(), "FIS")), withoutRowid(lines));
    QCOMPARE(withoutRowid(dump(envarta(), "FIS_B")), withoutRowid(heads));

    // A file that changes between the two readings is not imported.
    const QStringList now = dump(envarta(), "FIS");
    const Source source = Source::file(f.fileName(), format);
    const ImportOutcome changed = VoucherImport::run(source, {}, [&](const QList<MissingClass> &) { return true; },
                                                     [&](const Record &r) {
                                                         // Adds a record to the file while the import is
                                                         // running. g closes at the end of the block, so the
                                                         // added bytes are out of its buffer before the
                                                         // import goes on.
                                                         if (r.number == 1) {
                                                             QFile g(f.fileName());
                                                             g.open(QIODevice::Append);
                                                             g.write(oldLine(recs.first().fields()));
                                                         }
                                                     });
    QCOMPARE(changed.status, ImportOutcome::Status::Failed);
    QVERIFY2(changed.error.contains(QStringLiteral("değişti")), qPrintable(changed.error));
    QCOMPARE(dump(envarta(), "FIS"), now);
}

void LegacyImportTest::largeImportKeepsEveryIndex()
{
    // A migration into an empty data folder: more lines than the table holds.
    addClasses();
    Rec stored;
    // A number outside the file's 1 to 2500, so this line is left alone and the final count is
    // 12500 + 1.
    stored.fisNo = "99999";
    stored.desc = "ONCEKI";
    QVERIFY(importVouchers(vouchers({stored})).done());
    // A unique index someone put on the lines guards them through the run.
    Sql::exec(envarta(), "CREATE UNIQUE INDEX FIS_Tek ON FIS (FisNo, FCins, Tarih, Satir)");
    auto indexes = [] {
        // The definition is compared along with the name, so an index made again with other
        // columns would be noticed. Indexes without SQL text are those SQLite makes itself for
        // constraints; they cannot be dropped or created by a statement.
        QStringList out;
        QSqlQuery q = Sql::exec(envarta(), "SELECT name || ': ' || sql FROM sqlite_master WHERE type = 'index'"
                                           " AND tbl_name IN ('FIS', 'FIS_B') AND sql IS NOT NULL ORDER BY name");
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    const QStringList before = indexes();
    const QStringList rowsBefore = dump(envarta(), "FIS");
    QByteArray bytes;
    for (int v = 1; v <= 2500; ++v)
        for (int s = 1; s <= 5; ++s) {
            Rec r;
            r.fisNo = QString::number(v);
            r.satir = QString::number(s);
            r.desc = QString("MALZEME %1").arg((v * 7 + s) % 300);
            r.oldCode = s == 5 ? "E3" : "E1";
            bytes += oldLine(r.fields());
        }
    const Source file = Source::bytes(bytes, Format{Layout::Vouchers, Form::Old});

    // Stopped while the indexes are made again: nothing changed, every index there.
    WorkControl control;
    QStringList duringRun;  // the line table's indexes while the lines go in
    control.onStep = [&](const QString &text) {
        // At this step the lines are in and the dropped indexes have not yet come back, so the
        // list shows what was left to work with during the run. Asking for the stop here makes the
        // import undo the drops as well as the lines.
        if (text == "Dizinler yeniden kuruluyor") {
            QSqlQuery q = Sql::exec(envarta(), "SELECT name FROM sqlite_master WHERE type = 'index'"
                                               " AND tbl_name = 'FIS' AND sql IS NOT NULL ORDER BY name");
            while (q.next())
                duringRun << q.value(0).toString();
            control.requestStop();
        }
    };
    const ImportOutcome stopped = VoucherImport::run(file, {}, {}, [&](const Record &) {}, &control);
    QCOMPARE(stopped.status, ImportOutcome::Status::Cancelled);
    // Only the look-up index and the unique one were kept for the run.
    QCOMPARE(duringRun, QStringList({"FIS_Anahtar", "FIS_Tek"}));
    // SQLite rolls back DROP INDEX and CREATE INDEX together with the rows of the same
    // transaction, so a stop at this step can leave both as they were.
    QCOMPARE(indexes(), before);
    QCOMPARE(dump(envarta(), "FIS"), rowsBefore);

    // Done: the lines in, the same indexes, each consistent with the table and with statistics.
    const ImportOutcome r = VoucherImport::run(file, {}, {});
    QVERIFY2(r.done(), qPrintable(r.error));
    QCOMPARE(r.added, 12500);
    QCOMPARE(indexes(), before);
    // Compares the index entries with the table's rows among other things, and answers with the
    // single text ok when it finds nothing amiss.
    QCOMPARE(Sql::scalar(envarta(), "PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS").toInt(), 12501);
    // (a partial index none of these lines enters has nothing to count)
    QCOMPARE(Sql::scalar(envarta(), "SELECT group_concat(name) FROM sqlite_master m WHERE type = 'index'"
                                    " AND tbl_name = 'FIS' AND sql IS NOT NULL AND sql NOT LIKE '% WHERE %'"
                                    " AND NOT EXISTS (SELECT 1 FROM sqlite_stat1 s WHERE s.idx = m.name)")
                 .toString(),
             QString());
    QCOMPARE(lineValue("HesapKod", 7, 5).toString(), QStringLiteral("150 01 01 001"));
    // The first count may go through an index, while NOT INDEXED makes SQLite read the table
    // itself. A difference would mean an index with entries lost or doubled.
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS WHERE Ozellik = 'MALZEME 12'").toInt(),
             Sql::scalar(envarta(), "SELECT count(*) FROM FIS NOT INDEXED WHERE Ozellik = 'MALZEME 12'").toInt());

    // Again over the same file: the table holds as many lines as it brings, each is looked up and kept.
    const ImportOutcome again = VoucherImport::run(file, {}, {});
    QCOMPARE(again.unchanged, 12500);
    QCOMPARE(indexes(), before);
}

void LegacyImportTest::endOfFileMarkLosesNoRecord_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QList<int>>("refused");  // record numbers listed as not imported
    const QByteArray file = oldVoucherFile(300);
    // The first place where &101& occurs is the voucher number that opens record 101, so a mark
    // put there falls between two records. 0x1A is the byte DOS programs wrote at the end of a
    // text file.
    const qsizetype after100 = file.indexOf("&101&");
    QByteArray between = file;
    between.insert(after100, '\x1A');
    QByteArray inside = file;
    // Two bytes on from the & is just behind the 1 of 150, so the mark breaks the voucher number.
    // That record is refused under its own number, and those after it still go in.
    inside.insert(file.indexOf("&150&") + 2, '\x1A');
    QTest::newRow("between records 100 and 101") << between << 300 << QList<int>{};
    QTest::newRow("at the very end") << file + "\x1A" << 300 << QList<int>{};
    QTest::newRow("inside record 150") << inside << 299 << QList<int>{150};
}

void LegacyImportTest::endOfFileMarkLosesNoRecord()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, stored);
    QFETCH(QList<int>, refused);
    addClasses();
    // The answer is no, so a question about a missing class would end the run as Cancelled and
    // fail the check below.
    const ImportOutcome r = VoucherImport::run(Source::bytes(bytes, Format{Layout::Vouchers, Form::Old}), {},
                                               [](const QList<MissingClass> &) { return false; });
    QVERIFY2(r.done(), qPrintable(r.error));
    QCOMPARE(r.added, stored);
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS").toInt(), stored);
    // The highest number shows that reading went on past the mark to the last record.
    QCOMPARE(Sql::scalar(envarta(), "SELECT max(FisNo) FROM FIS").toInt(), 300);
    QList<int> listed;
    for (const Problem &p : r.rejected)
        listed << p.record;
    QCOMPARE(listed, refused);
    // The number of refusals is kept apart from the list of them, so the two are checked against
    // each other.
    QCOMPARE(r.rejectedCount, int(refused.size()));
}

void LegacyImportTest::fileInAnotherCodePage_data()
{
    QTest::addColumn<QByteArray>("codePage");
    QTest::addColumn<QString>("seen");  // what the question says the file looks written in; empty: not asked
    QTest::newRow("IBM857") << QByteArray("IBM857") << QString();
    QTest::newRow("UTF-8") << QByteArray("UTF-8") << "UTF-8 olarak";
    // Windows-1254 and Latin-1 give most letters the same bytes, so the question names the two
    // together and both rows expect the same words.
    QTest::newRow("Windows-1254") << QByteArray("windows-1254") << "Windows Türkçe (1254) ya da Latin";
    QTest::newRow("Latin-1") << QByteArray("ISO-8859-1") << "Windows Türkçe (1254) ya da Latin";
}

void LegacyImportTest::fileInAnotherCodePage()
{
    QFETCH(QByteArray, codePage);
    QFETCH(QString, seen);
    addClasses();
    const Source file = Source::bytes(oldVoucherFile(300, codePage.constData()), Format{Layout::Vouchers, Form::Old});
    auto noMissing = [](const QList<MissingClass> &) { return false; };
    QStringList asked;
    const ConfirmEncoding no = [&](const QString &question) {
        asked << question;
        return false;
    };
    const ImportOutcome r = VoucherImport::run(file, {}, noMissing, {}, nullptr, no);
    if (seen.isEmpty()) {
        // The old version's own file goes in whole, its letters as they were.
        QVERIFY(asked.isEmpty());
        QVERIFY2(r.done(), qPrintable(r.error));
        QCOMPARE(r.added, 300);
        // Two of the texts in the file, with 100 lines each among the 300. They are full of
        // Turkish letters, so a wrong decoding of any of these would bring the count down.
        QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS WHERE Ozellik = 'KÜÇÜK ŞİŞE DOLABI'").toInt(), 100);
        QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS WHERE Ozellik = 'ÇÖP KOVASI'").toInt(), 100);
        return;
    }
    // Asked once, before anything is written; "Hayır" writes nothing.
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.at(0).contains("ENVARTA") || asked.at(0).contains("Aktarma dosyası"), qPrintable(asked.at(0)));
    QVERIFY2(asked.at(0).contains(seen), qPrintable(asked.at(0)));
    QVERIFY2(asked.at(0).contains("Yine de aktarılsın mı?"), qPrintable(asked.at(0)));
    QCOMPARE(r.status, ImportOutcome::Status::Cancelled);
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS").toInt(), 0);
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS_B").toInt(), 0);
    // With no one to ask, the file is refused; the unit and class imports do the same.
    const ImportOutcome refused = VoucherImport::run(file, {}, noMissing);
    QCOMPARE(refused.status, ImportOutcome::Status::Failed);
    QVERIFY(refused.error.contains(seen));
    QStringEncoder encode(codePage.constData());
    // A code and a name on one line fit both the unit and the class layout, so the same bytes
    // serve both imports.
    const QByteArray unit = encode(QStringLiteral("&01&'&ÇÖP ŞİŞE&\r\n"));
    const QStringList unitsBefore = dump(genel(), "Unite_K");
    // The unit import is given no one to ask and fails; the class import after it is given a
    // callback that says no and is cancelled.
    QCOMPARE(MasterImport::units(Source::bytes(unit, Format{Layout::Units, Form::Old})).status,
             ImportOutcome::Status::Failed);
    QCOMPARE(MasterImport::classes(Source::bytes(unit, Format{Layout::Classes, Form::Old}), {}, nullptr, no).status,
             ImportOutcome::Status::Cancelled);
    QCOMPARE(dump(genel(), "Unite_K"), unitsBefore);
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM URUN_K WHERE EskiKod = '01'").toInt(), 0);
    // "Evet" goes on, as the user chose.
    const ImportOutcome yes = VoucherImport::run(file, {}, noMissing, {}, nullptr, [](const QString &) { return true; });
    QVERIFY(yes.done());
    // The letters of the text are taken as misread, but no record is lost: the old codes are
    // ASCII, which has the same bytes in these code pages, so the lines still find their classes.
    QCOMPARE(yes.added, 300);
}

void LegacyImportTest::voucherWithEveryLineRefusedGetsNoHeader()
{
    addClasses();
    auto line = [](const QString &fisNo, const QString &satir, const QString &oldCode) {
        Rec l;
        l.fisNo = fisNo;
        l.satir = satir;
        l.oldCode = oldCode;
        return l;
    };
    // Voucher 1: no line has a class code. Voucher 2: line 1 has none, line 2 has. Voucher 3: all have.
    const Result file = vouchers({line("1", "1", "E9"), line("1", "2", "E2"), line("2", "1", "E9"),
                                  line("2", "2", "E1"), line("3", "1", "E1")});
    // The yes lets the import go on without the missing classes: records 1 to 3 are refused,
    // records 4 and 5 are stored.
    const ImportOutcome r = VoucherImport::run(file, {}, [](const QList<MissingClass> &) { return true; });
    QVERIFY(r.done());
    QCOMPARE(r.headersAdded, 2);
    QStringList headers;
    QSqlQuery q = Sql::exec(envarta(), "SELECT FisNo FROM FIS_B ORDER BY FisNo");
    while (q.next())
        headers << q.value(0).toString();
    QCOMPARE(headers, (QStringList{"2", "3"}));
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS").toInt(), 2);
    // The list says why the first voucher is not there at all.
    QCOMPARE(r.rejected.size(), 3);
    QVERIFY2(r.rejected.at(0).reason.contains("fiş de yazılmadı"), qPrintable(r.rejected.at(0).reason));
    QVERIFY(!r.rejected.at(1).reason.contains("fiş de yazılmadı"));
    QVERIFY(!r.rejected.at(2).reason.contains("fiş de yazılmadı"));
}

// The class with Q_OBJECT is defined in a source file and not in a header, so the moc output has
// to be included below it; without that the meta-object is missing and the program does not link.
QTEST_MAIN(LegacyImportTest)
#include "tst_legacyimport.moc"
