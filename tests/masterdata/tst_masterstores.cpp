/*
 * Runs the unit, account and class stores against a real database and compares what they return
 * with what ends up in the tables. A database test first makes a TestDataFolder, then fills the
 * tables with plain SQL or through a store, and its expected counts rely on those tables starting
 * empty. The stores describe a list as SQL text with bound values, which the column helper runs.
 * Codes are trimmed before they are stored or looked up, and a failed write comes back as a result
 * holding the error text.
 */
#include "TestSupport.h"

#include "data/Database.h"
#include "data/Sql.h"
#include "masterdata/AccountStore.h"
#include "masterdata/ClassStore.h"
#include "masterdata/UnitStore.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

QSqlDatabase genel() { return Database::connection(DbFile::Genel); }

// Reads one column of a list in the order the query gives, counting columns from 0. NULL comes out
// as an empty string, so the returned list can't tell the two apart.
QStringList column(const ListQuery &q, int col)
{
    QSqlQuery r = Sql::exec(genel(), q.sql, q.binds);
    QStringList out;
    while (r.next())
        out << r.value(col).toString();
    return out;
}

// Goes round UnitStore::save, since some tests need codes the store refuses, such as one of 20
// digits.
void addUnits(const QStringList &codes)
{
    for (const QString &c : codes)
        Sql::exec(genel(), "INSERT INTO Unite_K (UniteKod, UniteAd) VALUES (?, ?)", {c, "Birim " + c});
}

// The code is a QVariant so that an absent code can be written as NULL, apart from an empty
// string. Calling it twice with one code leaves two rows.
void addClass(const QVariant &code, const QString &name, const QString &old = QString())
{
    Sql::exec(genel(), "INSERT INTO URUN_K (HesapKod, MalzAdi, EskiKod) VALUES (?, ?, ?)",
              {code, name, old});
}

} // namespace

class MasterStoresTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unitNextCode_data();
    void unitNextCode();
    void unitCodePastWidthRefused();
    void unitLowerBoundFilter();
    void unitNameOrderIsTurkish();
    void unitSaveTrimsAndUpserts();
    void unitEmptyCodeIsRefused();
    void unitDelete();

    void accountFilters_data();
    void accountFilters();
    void accountSaveTrimsAndUpserts();
    void accountPickers();

    void classFromInput();
    void classSaveUpdatesFirstRow();
    void classDeleteRemovesEveryRowOfTheCode();
    void classDeleteUncodedOnly();
    void classFilters_data();
    void classFilters();
    void classDetailedListShowsAccountName();
    void nextClassCodeFromTable_data();
    void nextClassCodeFromTable();
    void failedWriteIsReported();
};

void MasterStoresTest::unitNextCode_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("next");
    QTest::newRow("none") << QStringList{} << "1";
    QStringList ten;
    // As text the largest of these is 9, and 10 would be proposed although it is taken; the codes
    // must be compared as numbers.
    for (int i = 1; i <= 10; ++i)
        ten << QString::number(i);
    QTest::newRow("1 to 10") << ten << "11";
    QTest::newRow("A7 counts as 0") << QStringList{"1", "2", "A7"} << "3";
    QTest::newRow("1 to 10 and A7") << (ten << "A7") << "11";
    // A code counts by the digits it begins with; an exponent, a point or a
    // sign is no part of that number.
    QTest::newRow("15A and 9") << QStringList{"15A", "9"} << "16";
    QTest::newRow("4E21 counts 4") << QStringList{"3", "4E21"} << "5";
    QTest::newRow("4E21 below 5") << QStringList{"5", "4E21"} << "6";
    QTest::newRow("12.5 counts 12") << QStringList{"12.5", "3"} << "13";
    QTest::newRow("-5 counts 0") << QStringList{"-5", "2"} << "3";
    QTest::newRow("leading zeros") << QStringList{"007", "6"} << "8";
    QTest::newRow("the last that fits") << QStringList{"999999999999998", "5"} << "999999999999999";
    // One more than 999999999999999 has 16 digits, past the 15 a code may have, so the answer is
    // an empty string.
    QTest::newRow("next past 15 digits is not proposed")
        << QStringList{"100000000000000", "999999999999999"} << "";
    // This value is above 9223372036854775807, the largest signed 64-bit number. It still blocks a
    // proposal; falling back to 3 + 1 = 4 would be wrong.
    QTest::newRow("a 20-digit code stored: none, never negative")
        << QStringList{"3", "12345678901234567890"} << "";
}

// The second code begins with the same 15 digits as the first. Cut to fit, it would land on the
// first unit and replace its name, so the save has to fail and leave that name as it was.
void MasterStoresTest::unitCodePastWidthRefused()
{
    TestDataFolder folder;
    QVERIFY(UnitStore::save("100000000000000", "Birinci").ok);
    const Sql::Result r = UnitStore::save("1000000000000000", "İkinci");
    QVERIFY(!r.ok);
    QVERIFY(r.error.contains("en çok 15 hane"));
    QCOMPARE(UnitStore::load("100000000000000")->name, QString("Birinci"));
    QVERIFY(!UnitStore::exists("1000000000000000"));
}

void MasterStoresTest::unitNextCode()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, next);
    TestDataFolder folder;
    addUnits(codes);
    QCOMPARE(UnitStore::nextCode(), next);
}

void MasterStoresTest::unitLowerBoundFilter()
{
    TestDataFolder folder;
    for (int i = 1; i <= 12; ++i)
        addUnits({QString::number(i)});
    // Codes compare as text: "3" lists 3..9, not 10, 11, 12.
    QCOMPARE(column(UnitStore::listQuery("3", "", UnitStore::Order::ByCode), 0),
             (QStringList{"3", "4", "5", "6", "7", "8", "9"}));
    QCOMPARE(column(UnitStore::listQuery("", "", UnitStore::Order::ByCode), 0).mid(0, 4),
             (QStringList{"1", "10", "11", "12"}));
    // A filter of blanks lists everything; a quote is only a character.
    QCOMPARE(column(UnitStore::listQuery("  ", "", UnitStore::Order::ByCode), 0).size(), 12);
    // 9' sorts just after 9, the highest code here, so an empty list with no SQL error is the
    // right answer.
    QCOMPARE(column(UnitStore::listQuery("9'", "", UnitStore::Order::ByCode), 0), QStringList{});
}

void MasterStoresTest::unitNameOrderIsTurkish()
{
    TestDataFolder folder;
    // Seven rows go in, but the one with an empty code is in none of the lists below. By bytes,
    // Çay and ıslak would sort after the plain letters; Turkish order puts Ç before D and ı before
    // k.
    Sql::exec(genel(), "INSERT INTO Unite_K VALUES ('1','Müdürlük'),('2','Çay Ocağı'),('3','Depo'),"
                       "('4','ıslak hacim'),('5','kantin'),('6',''),('','Boş kod')");
    QCOMPARE(column(UnitStore::listQuery("", "", UnitStore::Order::ByName), 1),
             (QStringList{"", "Çay Ocağı", "Depo", "ıslak hacim", "kantin", "Müdürlük"}));
    // Name lower bound "K": names from K on in Turkish order, case-blind.
    QCOMPARE(column(UnitStore::listQuery("", "K", UnitStore::Order::ByName), 1),
             (QStringList{"kantin", "Müdürlük"}));
}

void MasterStoresTest::unitSaveTrimsAndUpserts()
{
    TestDataFolder folder;
    QVERIFY(UnitStore::save(" 7", "Fen Lab"));
    QVERIFY(UnitStore::save("7 ", "Fen Laboratuvarı"));
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM Unite_K").toInt(), 1);
    const auto u = UnitStore::load("  7  ");
    QVERIFY(u.has_value());
    QCOMPARE(u->code, QString("7"));
    QCOMPARE(u->name, QString("Fen Laboratuvarı"));
    QVERIFY(!UnitStore::save("1234567890123456789", QString(45, 'x')));  // never cut onto another key
    // A name is no key and may be shortened: 45 characters are stored as 40.
    QVERIFY(UnitStore::save("123456789012345", QString(45, 'x')));
    QVERIFY(UnitStore::load("123456789012345").has_value());
    QCOMPARE(UnitStore::load("123456789012345")->name.size(), 40);
    QVERIFY(!UnitStore::load("8").has_value());
}

void MasterStoresTest::unitEmptyCodeIsRefused()
{
    TestDataFolder folder;
    const Sql::Result r = UnitStore::save("   ", "Adsız");
    QVERIFY(!r.ok);
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM Unite_K").toInt(), 0);
}

void MasterStoresTest::unitDelete()
{
    TestDataFolder folder;
    addUnits({"1", "2"});
    bool removed = false;
    // The return value says that the statement ran, the flag that a row went away.
    QVERIFY(UnitStore::remove(" 2 ", &removed));
    QVERIFY(removed);
    // The flag is still true from the call before, so it must be written even when nothing
    // matches.
    QVERIFY(UnitStore::remove("9", &removed));
    QVERIFY(!removed);
    QCOMPARE(column(UnitStore::listQuery("", "", UnitStore::Order::ByCode), 0), QStringList{"1"});
}

// Code and name match from the start of the text, unlike the lower bound used for units: 150 does
// not bring in 253. A name filter switches the code filter off.
void MasterStoresTest::accountFilters_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("all") << "" << "" << 0 << QStringList{"150", "150 01", "150 01 04", "253", "253 01"};
    QTest::newRow("code 150") << "150" << "" << 0 << QStringList{"150", "150 01", "150 01 04"};
    QTest::newRow("blanks trimmed") << "  150 01 " << "" << 0 << QStringList{"150 01", "150 01 04"};
    QTest::newRow("name wins") << "150" << "tes" << 0 << QStringList{"253"};
    // In Turkish, i and İ are one letter in two cases, so iLK finds İlkmadde.
    QTest::newRow("turkish case") << "" << "iLK" << 0 << QStringList{"150"};
    QTest::newRow("by name") << "" << "" << 1 << QStringList{"253 01", "150", "150 01 04", "150 01", "253"};
    // As an SQL wildcard % would match all five accounts; taken literally it finds just the name
    // %50 Cihaz.
    QTest::newRow("percent literal") << "" << "%" << 0 << QStringList{"253 01"};
    QTest::newRow("quote literal") << "" << "O'" << 0 << QStringList{};
}

void MasterStoresTest::accountFilters()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(int, order);
    QFETCH(QStringList, codes);
    TestDataFolder folder;
    Sql::exec(genel(), "INSERT INTO HESAP_K VALUES ('150','İlkmadde-Malzeme'),('150 01','Kırtasiye'),"
                       "('150 01 04','Kağıt'),('253','Tesis-Cihazlar'),('253 01','%50 Cihaz')");
    QCOMPARE(column(AccountStore::listQuery(code, name, order ? AccountStore::Order::ByName
                                                             : AccountStore::Order::ByCode),
                    0),
             codes);
}

void MasterStoresTest::accountSaveTrimsAndUpserts()
{
    TestDataFolder folder;
    QVERIFY(AccountStore::save("  150 01 ", "  Kırtasiye  "));
    QVERIFY(AccountStore::save("150 01", QString(60, 'K')));
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM HESAP_K").toInt(), 1);
    QCOMPARE(AccountStore::load(" 150 01")->name.size(), 50);
    QVERIFY(!AccountStore::save(" ", "x").ok);
    bool removed = false;
    QVERIFY(AccountStore::remove(" 150 01 ", &removed));
    QVERIFY(removed);
    QVERIFY(!AccountStore::load("150 01").has_value());
}

void MasterStoresTest::accountPickers()
{
    TestDataFolder folder;
    // The rows are out of code order, and 150 01 04 001 lies one level too deep to be a second
    // detail.
    Sql::exec(genel(), "INSERT INTO HESAP_K VALUES ('150','İlkmadde'),('150 02','Temizlik'),"
                       "('150 01','Kırtasiye'),('150 01 04','Kağıt'),('150 01 01','Kalem'),"
                       "('150 01 04 001','Fazla'),('253 01','Cihaz'),('150 02 01','Deterjan')");
    QStringList first;
    for (const Account &a : AccountStore::firstDetailsOf("150"))
        first << a.code;
    QCOMPARE(first, (QStringList{"150 02", "150 01"}));  // the table's own order
    QStringList second;
    // A second detail has three groups and begins with the given first detail, so 150 02 01 stays
    // out.
    for (const Account &a : AccountStore::secondDetailsOf("150 01"))
        second << a.code + "=" + a.name;
    QCOMPARE(second, (QStringList{"150 01 04=Kağıt", "150 01 01=Kalem"}));
    QVERIFY(AccountStore::firstDetailsOf("254").isEmpty());
}

// Shows the limits a class gets before it is stored: name 50 characters, unit 8, VAT 5, barcode
// 25. Longer input is cut without an error.
void MasterStoresTest::classFromInput()
{
    ClassInput in;
    in.code = "  150 01 04 001 ";
    in.name = QString(55, 'A');
    in.unit = "Kilogramlık";  // 11 characters
    // VAT is handled as text: 18,005 loses its sixth character and becomes 18,00, with no
    // rounding.
    in.vat = "18,005";
    in.barcode = QString(30, '7');
    // Reading the number ends at the comma, so 12,5 gives 12; a point gives the fraction.
    in.minimumStock = "12,5";
    in.oldCode = " 123 ";
    const MaterialClass c = ClassStore::fromInput(in);
    QCOMPARE(c.code, QString("150 01 04 001"));
    QCOMPARE(c.name.size(), 50);
    QCOMPARE(c.unit, QString("Kilogram"));
    QCOMPARE(c.vat, QString("18,00"));
    QCOMPARE(c.barcode, QString(25, '7'));
    QCOMPARE(c.minimumStock, 12.0);
    QCOMPARE(c.oldCode, QString("123"));
    in.minimumStock = "";
    QCOMPARE(ClassStore::fromInput(in).minimumStock, 0.0);
    // Blanks are dropped inside the number as well, which makes this 12.5.
    in.minimumStock = " 1 2.5";
    QCOMPARE(ClassStore::fromInput(in).minimumStock, 12.5);
}

void MasterStoresTest::classSaveUpdatesFirstRow()
{
    TestDataFolder folder;
    addClass("150 01 04 001", "Eski Ad");
    // One code may stand on two rows. Saving changes the row added first and leaves the second
    // alone, which the rowid order below lets the test tell apart.
    addClass("150 01 04 001", "İkinci");
    ClassInput in{" 150 01 04 001", "Fotokopi Kağıdı", "Paket", "18", "869", "12,5", "K-1"};
    QVERIFY(ClassStore::save(in));
    QSqlQuery q = Sql::exec(genel(), "SELECT MalzAdi, Birimi, KDV1, Barkod, Stok, EskiKod FROM URUN_K "
                                     "ORDER BY rowid");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("Fotokopi Kağıdı"));
    QCOMPARE(q.value(1).toString(), QString("Paket"));
    QCOMPARE(q.value(4).toDouble(), 12.0);
    QCOMPARE(q.value(5).toString(), QString("K-1"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("İkinci"));
    // A changed code makes another class and leaves the old one.
    in.code = "150 01 04 002";
    QVERIFY(ClassStore::save(in));
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM URUN_K").toInt(), 3);
    const auto loaded = ClassStore::load(" 150 01 04 002 ");
    QVERIFY(loaded.has_value());
    QCOMPARE(loaded->barcode, QString("869"));
    QVERIFY(!ClassStore::save(ClassInput{"   ", "Ad", "", "", "", "", ""}).ok);
}

void MasterStoresTest::classDeleteRemovesEveryRowOfTheCode()
{
    TestDataFolder folder;
    addClass("150 01 04 001", "A");
    addClass("150 01 04 001", "B");
    addClass("150 01 04 002", "C");
    int removed = 0;
    QVERIFY(ClassStore::remove(" 150 01 04 001 ", &removed));
    QCOMPARE(removed, 2);
    QVERIFY(ClassStore::remove("150 01 04 009", &removed));
    QCOMPARE(removed, 0);
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM URUN_K").toInt(), 1);
}

// A class without a code is found by name and old code together. NULL and an empty code both count
// as uncoded; the coded row and the one with old code 78 match in part and must survive.
void MasterStoresTest::classDeleteUncodedOnly()
{
    TestDataFolder folder;
    addClass(QVariant(), "Silgi", "77");
    addClass("", "Silgi", "77");
    addClass("150 01 01 001", "Silgi", "77");
    addClass(QVariant(), "Silgi", "78");
    int removed = 0;
    QVERIFY(ClassStore::removeUncoded(" Silgi ", " 77", &removed));
    QCOMPARE(removed, 2);
    // The uncoded row sorts ahead of the coded one, so 78 comes before 77.
    QCOMPARE(column(ClassStore::browseListQuery({}), 2), (QStringList{"78", "77"}));
}

// One filter applies at a time: old code before name, name before code. A filter holding just
// blanks counts as empty and passes the choice on.
void MasterStoresTest::classFilters_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("old");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("all by code") << "" << "" << "" << 0
                                 << QStringList{"Eski", "Kalem", "Kağıt", "Çay", "Masa"};
    QTest::newRow("code 150") << " 150 " << "" << "" << 0 << QStringList{"Kalem", "Kağıt", "Çay"};
    QTest::newRow("name wins over code") << "150" << "ka" << "" << 0 << QStringList{"Kalem", "Kağıt"};
    QTest::newRow("old code wins") << "150" << "ka" << "B" << 0 << QStringList{"Masa"};
    QTest::newRow("blanks are empty") << "  " << "  " << "  " << 0
                                      << QStringList{"Eski", "Kalem", "Kağıt", "Çay", "Masa"};
    QTest::newRow("by name turkish") << "" << "" << "" << 1
                                     << QStringList{"Çay", "Eski", "Kağıt", "Kalem", "Masa"};
    QTest::newRow("by old code") << "" << "" << "" << 2
                                 << QStringList{"Kalem", "Kağıt", "Çay", "Eski", "Masa"};
    QTest::newRow("quote is a character") << "" << "Çay'" << "" << 0 << QStringList{"Çay'ın Demliği"};
    // As an SQL wildcard the underscore would match the blank after 150 and list three classes.
    QTest::newRow("underscore literal") << "150_" << "" << "" << 0 << QStringList{};
    QTest::newRow("turkish case blind") << "" << "ÇAY" << "" << 0 << QStringList{"Çay", "Çay'ın Demliği"};
}

void MasterStoresTest::classFilters()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, old);
    QFETCH(int, order);
    QFETCH(QStringList, names);
    TestDataFolder folder;
    addClass("150 01 01 001", "Kalem", "A1");
    addClass("150 01 01 002", "Kağıt", "A2");
    addClass("150 02 01 001", "Çay", "A3");
    addClass(QVariant(), "Eski", "A9");
    addClass("255 01 01 001", "Masa", "B1");
    if (name.contains('\''))
        addClass("150 02 01 002", "Çay'ın Demliği", "A4");
    if (name == "ÇAY")
        addClass("150 02 01 002", "Çay'ın Demliği", "A4");
    ClassFilter f{code, name, old, ClassFilter::Order(order)};
    // The three lists must filter and sort alike; the name is column 1 in the browse list and
    // column 2 in the others.
    QCOMPARE(column(ClassStore::browseListQuery(f), 1), names);
    QCOMPARE(column(ClassStore::definitionListQuery(f), 2), names);
    QCOMPARE(column(ClassStore::detailedListQuery(f), 2), names);
}

// The account is looked up by the first three groups of the class code: 150 01 01 001 gets the
// account 150 01 01, with the blanks around its name removed. 150 01 is short and finds the
// account of the same code. No account, as for 150 01 02, leaves the name empty but keeps the
// class in the list.
void MasterStoresTest::classDetailedListShowsAccountName()
{
    TestDataFolder folder;
    Sql::exec(genel(), "INSERT INTO HESAP_K VALUES ('150 01 01','  Kalemler  '),('150 01','Kırtasiye')");
    addClass("150 01 01 001", "Kalem");
    addClass("150 01 02 001", "Silgi");
    addClass(QVariant(), "Kodsuz");
    addClass("150 01", "Kısa");
    QCOMPARE(column(ClassStore::detailedListQuery({}), 1), (QStringList{"", "Kırtasiye", "Kalemler", ""}));
}

void MasterStoresTest::nextClassCodeFromTable_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");
    QTest::newRow("empty account") << QStringList{"150 01 05 003"} << int(AccountCode::NextClassCode::Proposed)
                                   << "150 01 04 001";
    QTest::newRow("009") << QStringList{"150 01 04 001", "150 01 04 009"}
                         << int(AccountCode::NextClassCode::Proposed) << "150 01 04 010";
    QTest::newRow("gaps not filled") << QStringList{"150 01 04 001", "150 01 04 002", "150 01 04 005"}
                                     << int(AccountCode::NextClassCode::Proposed) << "150 01 04 006";
    // The last group has three digits, so nothing follows 999: the status is Full and the code is
    // empty.
    QTest::newRow("999 refused") << QStringList{"150 01 04 998", "150 01 04 999"}
                                 << int(AccountCode::NextClassCode::Full) << "";
    // A stray short code sorts above "...009" as text; it must not steer the
    // proposal onto the stored class 002.
    QTest::newRow("stray code ignored") << QStringList{"150 01 04 001", "150 01 04 002", "150 01 04 01"}
                                        << int(AccountCode::NextClassCode::Proposed) << "150 01 04 003";
    QTest::newRow("four digits ignored") << QStringList{"150 01 04 1000", "150 01 04 007"}
                                         << int(AccountCode::NextClassCode::Proposed) << "150 01 04 008";
}

void MasterStoresTest::nextClassCodeFromTable()
{
    QFETCH(QStringList, stored);
    QFETCH(int, status);
    QFETCH(QString, code);
    TestDataFolder folder;
    for (const QString &s : stored)
        addClass(s, "x");
    const AccountCode::NextClassCode next = ClassStore::nextClassCode("150 01 04");
    QCOMPARE(int(next.status), status);
    QCOMPARE(next.code, code);
    // Whatever is proposed must be free, or saving it would overwrite a class.
    if (!code.isEmpty())
        QVERIFY(!ClassStore::load(code).has_value());
}

void MasterStoresTest::failedWriteIsReported()
{
    TestDataFolder folder;
    // The trigger aborts an insert with its own text, as a database that refuses the write would.
    // That text must reach the caller in the result.
    Sql::exec(genel(), "CREATE TRIGGER refuse BEFORE INSERT ON URUN_K BEGIN SELECT RAISE(ABORT, 'dolu'); END");
    const Sql::Result r = ClassStore::save(ClassInput{"150 01 01 001", "Ad", "", "", "", "", ""});
    QVERIFY(!r.ok);
    QVERIFY(r.error.contains("dolu"));
    Sql::exec(genel(), "CREATE TRIGGER refuse2 BEFORE INSERT ON Unite_K BEGIN SELECT RAISE(ABORT, 'dolu'); END");
    QVERIFY(!UnitStore::save("1", "Ad").ok);
}

QTEST_MAIN(MasterStoresTest)
#include "tst_masterstores.moc"
