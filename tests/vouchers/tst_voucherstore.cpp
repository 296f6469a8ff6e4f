/*
 * Checks how vouchers are numbered, saved, reloaded and deleted, mostly against real SQLite
 * tables. The tests build a header and a grid of text cells with the helpers below and pass them
 * to save. They then look at the outcome with raw SQL on FIS (a row per voucher line) and FIS_B
 * (the header), or through load, which turns stored values back into cell text. Raw SQL also
 * plants states such as write-off marks or 27 stored lines. A test that uses the database declares
 * its TestDataFolder before the store and counts on finding no vouchers there.
 */
#include "TestSupport.h"

#include "common/Amounts.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "vouchers/VoucherStore.h"
#include "vouchers/VoucherTotals.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

// Qt Test runs the private slots as tests. A slot ending in _data fills a table for the slot of
// the same name without the suffix, which then runs once per table row, so the two names must stay
// paired.
class VoucherStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numberingPerKindAndYear();
    void roundTripPacksLineNumbers();
    void numbersAndDatesStoredTyped();
    void amountsReadByOneRule_data();
    void amountsReadByOneRule();
    void vatSameAfterReload_data();
    void vatSameAfterReload();
    void issueVoucherStoresNoIncomingQuantity();
    void emptyDocumentDatesFilled();
    void writeOffMarkSurvivesResave();
    void failedSaveLeavesOldVoucher();
    void dateOutsideWorkingYearRefused();
    void moreThan25StoredLinesRefused();
    void resaveStoresNothingTwice();
    void resavedHeaderAsSavedFresh_data();
    void resavedHeaderAsSavedFresh();
    void deleteVoucher();
    void writeOffReportsOfVoucher();
    void registryNumber_data();
    void registryNumber();
    void namesLookedUpOnLoad();
    void loadedWithoutMasterData();
};

namespace {

// The date goes into both the voucher date and the acceptance date. Save also takes the kind and
// the working year as arguments of their own, so a test that changes kind or date here has to pass
// matching values there, unless the mismatch is what it tests.
VoucherHeader header(int no, const QString &kind = "G", const QDate &date = QDate(2024, 3, 15))
{
    VoucherHeader h;
    h.fisNo = no;
    h.kind = kind;
    h.tarih = date;
    h.kabulTarih = date;
    h.kabulSayi = "45";
    h.teslimAlan = "AHMET";
    h.belgeTur = "Fatura";
    h.belgeSayi = "A-1";
    return h;
}

// Gives a line that saves as it stands, so a test states only the cells it cares about. The cells
// hold text as typed in the grid: the document date 01.03.2024 is stored as 2024-03-01.
VoucherGridRow row(const QString &code, const QString &desc = QString(), const QString &qty = "1",
                   const QString &price = "10")
{
    VoucherGridRow r;
    // Creates the full set of empty cells first, because the assignments by column index below
    // need those positions to exist.
    r.cells = QStringList(Col::Count);
    r.cells[Col::HesapKod] = code;
    r.cells[Col::Ozellik] = desc;
    r.cells[Col::Birimi] = "ADET";
    r.cells[Col::Miktar] = qty;
    r.cells[Col::BirimFiyat] = price;
    r.cells[Col::BelgeTarih] = "01.03.2024";
    r.cells[Col::IslemTur] = "1";
    r.cells[Col::KDV] = "18";
    return r;
}

// Without a class code, save skips such a row, but it still takes up a position in the grid.
VoucherGridRow emptyRow()
{
    VoucherGridRow r;
    r.cells = QStringList(Col::Count);
    return r;
}

QVector<VoucherGridRow> grid(QVector<VoucherGridRow> rows)
{
    while (rows.size() < VoucherMaxLines)
        rows << emptyRow();
    return rows;
}

QSqlDatabase envarta() { return Database::connection(DbFile::Envarta); }

// Filters by number and kind but not by year, so a test that keeps one number in two years would
// get the lines of both mixed together.
QList<int> storedLines(int no, const QString &kind = "G")
{
    QList<int> out;
    QSqlQuery q = Sql::exec(envarta(), "SELECT Satir FROM FIS WHERE FisNo = ? AND FCins = ? ORDER BY Satir",
                            {no, kind});
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

} // namespace

// The next number is the largest kept for that kind and year plus one, not the first gap: after 1
// and 7 comes 8. Kinds G and C count apart, and so do the years.
void VoucherStoreTest::numberingPerKindAndYear()
{
    TestDataFolder folder;
    VoucherStore store;
    QCOMPARE(store.nextNumber("G", 2024), 1);
    QVERIFY(store.save(header(1), "G", grid({row("253 01 01 001")}), 2024).ok());
    QVERIFY(store.save(header(7), "G", grid({row("253 01 01 001")}), 2024).ok());
    QVERIFY(store.save(header(3, "C"), "C", grid({row("253 01 01 001")}), 2024).ok());
    // An empty grid still saves a header, and that alone moves the numbering: 40 in 2023 makes 41
    // the next.
    QVERIFY(store.save(header(40, "G", QDate(2023, 5, 1)), "G", grid({}), 2023).ok());
    QCOMPARE(store.nextNumber("G", 2024), 8);
    QCOMPARE(store.nextNumber("C", 2024), 4);
    QCOMPARE(store.nextNumber("G", 2023), 41);
    QCOMPARE(store.nextNumber("C", 2025), 1);
    // No next number past the largest kept.
    QVERIFY(store.save(header(2147483647, "C"), "C", grid({}), 2024).ok());
    // 2147483647 is the largest 32-bit signed int, so adding one would overflow. The answer is 0
    // instead, a number that save refuses with NoNumber.
    QCOMPARE(store.nextNumber("C", 2024), 0);
    QCOMPARE(store.nextNumber("", 2024), 1);
}

void VoucherStoreTest::roundTripPacksLineNumbers()
{
    TestDataFolder folder;
    VoucherStore store;
    QVector<VoucherGridRow> rows = grid({row("253 01 01 001", "MASA"), row("253 01 01 002", "SANDALYE"),
                                         emptyRow(), row("150 01 04 001", "KAĞIT")});
    rows[2].cells[Col::Ozellik] = "YAZI AMA KOD YOK";  // not stored: no class code
    QVERIFY(store.save(header(5), "G", rows, 2024).ok());
    QCOMPARE(storedLines(5), (QList<int>{1, 2, 4}));

    auto loaded = store.load({5, "G", 2024});
    QVERIFY(loaded);
    QCOMPARE(loaded->rows.size(), 3);
    QCOMPARE(loaded->header.teslimAlan, QString("AHMET"));
    QCOMPARE(loaded->header.tarih, QDate(2024, 3, 15));
    QCOMPARE(loaded->rows[2].cells[Col::Sira], QString("4"));
    QCOMPARE(loaded->rows[2].cells[Col::Ozellik], QString("KAĞIT"));
    QCOMPARE(loaded->rows[2].origin, 4);
    QCOMPARE(loaded->rows[0].cells[Col::BirimFiyat], QString("10"));
    QCOMPARE(loaded->rows[0].cells[Col::BelgeTarih], QString("01.03.2024"));

    QVERIFY(store.save(loaded->header, "G", grid(loaded->rows), 2024).ok());
    QCOMPARE(storedLines(5), (QList<int>{1, 2, 3}));
    QCOMPARE(Sql::scalar(envarta(), "SELECT Ozellik FROM FIS WHERE FisNo = 5 AND Satir = 3").toString(),
             QString("KAĞIT"));
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS_B").toInt(), 1);
}

// SQLite can keep text in a numeric column, so the type is checked along with the value. Cells are
// typed with a decimal comma or point, yet must be stored as numbers, and dates as year-month-day
// text.
void VoucherStoreTest::numbersAndDatesStoredTyped()
{
    TestDataFolder folder;
    VoucherStore store;
    VoucherGridRow r = row("253 01 01 001", "MASA", "12,5", "1250.75");
    r.cells[Col::KDV] = "18,5";     // a rate with a fraction keeps it
    r.cells[Col::AmbarNo] = "3";
    // An empty transaction kind is stored as 0 and comes back as the text 0, not as an empty cell.
    r.cells[Col::IslemTur] = "";
    VoucherGridRow r2 = row("253 01 01 002", "DOLAP");
    r2.cells[Col::KDV] = "8.5";
    QVERIFY(store.save(header(2), "G", grid({r, r2}), 2024).ok());
    QSqlQuery q = Sql::exec(envarta(),
                            "SELECT Miktar, typeof(Miktar), BirimFiyat, KDV, IslemTur, AmbarNo, Tarih,"
                            " BelgeTarih, FCinss, KabulTarih FROM FIS WHERE FisNo = 2 ORDER BY Satir");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDouble(), 12.5);
    QCOMPARE(q.value(1).toString(), QString("real"));
    QCOMPARE(q.value(2).toDouble(), 1250.75);
    QCOMPARE(q.value(3).toDouble(), 18.5);
    QCOMPARE(q.value(4).toInt(), 0);
    QCOMPARE(q.value(5).toInt(), 3);
    QCOMPARE(q.value(6).toString(), QString("2024-03-15"));
    QCOMPARE(q.value(7).toString(), QString("2024-03-01"));
    // The null check is needed besides the comparison below, because toString gives an empty
    // string for NULL as well.
    QVERIFY(!q.value(8).isNull());
    QCOMPARE(q.value(8).toString(), QString(""));
    QCOMPARE(q.value(9).toString(), QString("2024-03-15"));
    QVERIFY(q.next());
    QCOMPARE(q.value(3).toDouble(), 8.5);
    QCOMPARE(Sql::scalar(envarta(), "SELECT Tarih FROM FIS_B").toString(), QString("2024-03-15"));

    auto loaded = store.load({2, "G", 2024});
    // Whatever way the number was typed, it is shown with a decimal comma and no grouping: 1250.75
    // comes back as 1250,75.
    QCOMPARE(loaded->rows[0].cells[Col::Miktar], QString("12,5"));
    QCOMPARE(loaded->rows[0].cells[Col::BirimFiyat], QString("1250,75"));
    QCOMPARE(loaded->rows[0].cells[Col::IslemTur], QString("0"));
    QCOMPARE(loaded->rows[0].cells[Col::KDV], QString("18,5"));
}

// The reading rule by example: with a comma present, points only group digits, so 1.250,75 is
// 1250.75, while a lone point is a decimal point, so 12.5 is twelve and a half. Text that is only
// partly a number is refused whole, not cut at the first letter.
void VoucherStoreTest::amountsReadByOneRule_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<double>("stored");
    QTest::newRow("grouped with comma") << "1.250,75" << true << 1250.75;
    QTest::newRow("lone point") << "12.5" << true << 12.5;
    QTest::newRow("comma") << "12,5" << true << 12.5;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("Turkish word") << "İKİ" << false << 0.0;
    QTest::newRow("trailing letters") << "12abc" << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    // What the program shows it can read back, and nothing it cannot keep exactly.
    QTest::newRow("the largest amount") << "999.999.999.999,99" << true << 999999999999.99;
    QTest::newRow("a small fraction") << "0,00001" << true << 0.00001;
    // Just one kuruş above the largest accepted amount. The other refused numbers below have too
    // many digits or an exponent. A double holds 15 significant decimal digits reliably, so one
    // with 16 might not come back as typed.
    QTest::newRow("beyond the largest") << "1.000.000.000.000" << false << 0.0;
    QTest::newRow("23 digits") << "99999999999999999999999" << false << 0.0;
    QTest::newRow("an exponent") << "1E+23" << false << 0.0;
    QTest::newRow("16 significant digits") << "0,1234567890123456" << false << 0.0;
}

// A refused price must leave the stored voucher alone, while an accepted one must survive being
// shown and saved again.
void VoucherStoreTest::amountsReadByOneRule()
{
    QFETCH(QString, price);
    QFETCH(bool, saved);
    QFETCH(double, stored);
    TestDataFolder folder;
    VoucherStore store;
    // A stored voucher that a refused save must leave as it is.
    QVERIFY(store.save(header(4), "G", grid({row("253 01 01 001", "ESKİ")}), 2024).ok());
    const VoucherStore::SaveResult r =
        store.save(header(4), "G", grid({row("253 01 01 001", "MASA"), row("253 01 01 002", "DOLAP", "2", price)}),
                   2024);
    QCOMPARE(r.ok(), saved);
    if (saved) {
        QCOMPARE(Sql::scalar(envarta(), "SELECT BirimFiyat FROM FIS WHERE FisNo = 4 AND Satir = 2").toDouble(),
                 stored);
        // Shown again, it reads back as the same amount and saves again.
        const auto loaded = store.load({4, "G", 2024});
        const QString shown = loaded->rows.at(1).cells.at(Col::BirimFiyat);
        // An exponent in the shown text would be refused on the next save, and the officer could
        // then not save a voucher that was merely opened.
        QVERIFY2(!shown.contains('E'), qPrintable(shown));
        QCOMPARE(Amounts::amount(shown), stored);
        // The rows go in without padding here, so save has to accept a list shorter than the full
        // grid.
        QVERIFY(store.save(header(4), "G", loaded->rows, 2024).ok());
        return;
    }
    QCOMPARE(int(r.status), int(VoucherStore::SaveStatus::NotANumber));
    // The message names the line, the column and the text as typed, for example 2. satır,
    // BirimFiyat: "abc", so the cell can be found.
    QVERIFY2(r.message.contains(QString("2. satır, BirimFiyat: \"%1\"").arg(price)), qPrintable(r.message));
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS WHERE FisNo = 4").toInt(), 1);
    QCOMPARE(Sql::scalar(envarta(), "SELECT Ozellik FROM FIS WHERE FisNo = 4").toString(), QString("ESKİ"));
}

// An empty rate on a line with a quantity counts as 18 and is stored so. A single space means no
// VAT and comes back as 0. Without a quantity the empty rate stays empty.
void VoucherStoreTest::vatSameAfterReload_data()
{
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("rate");       // rate cell as typed ("-" = stored 8.5 by older data)
    QTest::addColumn<QString>("rateShown");  // the rate cell after reload
    QTest::newRow("empty rate counts 18") << "2" << "" << "18";
    QTest::newRow("typed rate") << "2" << "8" << "8";
    QTest::newRow("rate with a fraction") << "2" << "8,5" << "8,5";
    QTest::newRow("older data 8.5 untouched") << "2" << "-" << "8,5";
    QTest::newRow("blank rate counts nothing") << "2" << " " << "0";
    QTest::newRow("no quantity, empty rate stays empty") << "" << "" << "";
}

// Compares the VAT worked out from the cells before a save with that from the reloaded cells. With
// quantity 2, price 100 and rate 8,5 both must give 17.
void VoucherStoreTest::vatSameAfterReload()
{
    QFETCH(QString, qty);
    QFETCH(QString, rate);
    QFETCH(QString, rateShown);
    TestDataFolder folder;
    VoucherStore store;
    VoucherGridRow r = row("253 01 01 001", "MASA", qty, "100");
    r.cells[Col::KDV] = rate == "-" ? "18" : rate;
    QVERIFY(store.save(header(6), "G", grid({r}), 2024).ok());
    // Plants 8.5 straight in the table and then loads the line, so the row under test is one that
    // came from stored data, not from typing.
    if (rate == "-") {
        Sql::exec(envarta(), "UPDATE FIS SET KDV = 8.5 WHERE FisNo = 6");
        r = store.load({6, "G", 2024})->rows.first();
    }
    auto toRows = [](const QVector<VoucherGridRow> &rows) {
        QVector<QStringList> out;
        for (const VoucherGridRow &x : rows)
            out << x.cells;
        return out;
    };
    // A separate copy, because kdvToplam may fill an empty rate cell with 18. The row r keeps its
    // cell as typed, so the save below has to apply the same rule by itself.
    QVector<QStringList> before = toRows(grid({r}));
    const QString vatBefore = VoucherTotals::kdvToplam(before);

    // Saved once more as it stands, then reloaded: the same VAT and the same rate.
    QVERIFY(store.save(header(6), "G", grid({r}), 2024).ok());
    auto loaded = store.load({6, "G", 2024});
    QCOMPARE(loaded->rows.first().cells[Col::KDV], rateShown);
    QVector<QStringList> after = toRows(grid(loaded->rows));
    QCOMPARE(VoucherTotals::kdvToplam(after), vatBefore);
}

// For kind C the outgoing quantity in Cikan counts. The 9 typed in Miktar is stored as NULL, not
// as 0 or 9.
void VoucherStoreTest::issueVoucherStoresNoIncomingQuantity()
{
    TestDataFolder folder;
    VoucherStore store;
    VoucherGridRow r = row("150 01 04 001", "KAĞIT", "9");
    r.cells[Col::Cikan] = "3";
    QVERIFY(store.save(header(1, "C"), "C", grid({r}), 2024).ok());
    QVERIFY(Sql::scalar(envarta(), "SELECT Miktar FROM FIS").isNull());
    QCOMPARE(Sql::scalar(envarta(), "SELECT Cikan FROM FIS").toDouble(), 3.0);
}

// In this grid the first line gets 1 January of the working year and the second the date given as
// third argument. The row without a class code keeps its empty date. Passing the day in keeps the
// result independent of the clock.
void VoucherStoreTest::emptyDocumentDatesFilled()
{
    QVector<VoucherGridRow> rows = grid({row("253 01 01 001"), row("253 01 01 002"), row("")});
    rows[0].cells[Col::BelgeTarih].clear();
    rows[1].cells[Col::BelgeTarih].clear();
    rows[2].cells[Col::BelgeTarih].clear();
    VoucherStore::fillEmptyDocumentDates(rows, 2024, QDate(2025, 6, 7));
    QCOMPARE(rows[0].cells[Col::BelgeTarih], QString("01.01.2024"));
    QCOMPARE(rows[1].cells[Col::BelgeTarih], QString("07.06.2025"));
    QCOMPARE(rows[2].cells[Col::BelgeTarih], QString());
}

// A save must carry over what the grid doesn't hold: the mark, its own acceptance number and date,
// and even a column added to the table later.
void VoucherStoreTest::writeOffMarkSurvivesResave()
{
    TestDataFolder folder;
    VoucherStore store;
    QVERIFY(store.save(header(9), "G", grid({row("253 01 01 001", "MASA", "5"), row("253 01 01 002", "DOLAP", "2")}), 2024).ok());
    // A later addition of the write-off to a line, and a report that marks line 2.
    Sql::exec(envarta(), "ALTER TABLE FIS ADD COLUMN DusumNotu TEXT");
    Sql::exec(envarta(), "UPDATE FIS SET FCinss = 'D', Cikan = 2, KabulSayi = '7', KabulTarih = '2024-05-02',"
                         " DusumNotu = 'kırık' WHERE FisNo = 9 AND Satir = 2");

    auto loaded = store.load({9, "G", 2024});
    QVERIFY(loaded);
    // The officer removes line 1 and edits the description of the written-off line.
    QVector<VoucherGridRow> rows = loaded->rows;
    rows.removeFirst();
    rows[0].cells[Col::Ozellik] = "DOLAP ÇELİK";
    VoucherHeader h = loaded->header;
    // The header number changes to 99, but the marked line has to keep 7, the number it was
    // written off under.
    h.kabulSayi = "99";
    QVERIFY(store.save(h, "G", grid(rows), 2024).ok());

    QSqlQuery q = Sql::exec(envarta(), "SELECT Satir, FCinss, Cikan, KabulSayi, KabulTarih, DusumNotu, Ozellik"
                                       " FROM FIS WHERE FisNo = 9");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toString(), QString("D"));
    QCOMPARE(q.value(2).toDouble(), 2.0);
    QCOMPARE(q.value(3).toString(), QString("7"));
    QCOMPARE(q.value(4).toString(), QString("2024-05-02"));
    QCOMPARE(q.value(5).toString(), QString("kırık"));
    QCOMPARE(q.value(6).toString(), QString("DOLAP ÇELİK"));
    QVERIFY(!q.next());
}

// Makes a save fail partway and expects the old voucher back complete, header and lines.
void VoucherStoreTest::failedSaveLeavesOldVoucher()
{
    TestDataFolder folder;
    VoucherStore store;
    QVERIFY(store.save(header(4), "G", grid({row("253 01 01 001", "ESKİ"), row("253 01 01 002", "ESKİ2")}), 2024).ok());
    Sql::exec(envarta(), "CREATE TRIGGER boz BEFORE INSERT ON FIS WHEN NEW.Satir = 3"
                         " BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
    VoucherHeader h = header(4);
    h.teslimAlan = "YENİ";
    const auto r = store.save(h, "G", grid({row("253 01 01 001", "YENİ"), row("253 01 01 002", "YENİ"),
                                            row("253 01 01 003", "YENİ")}), 2024);
    QCOMPARE(r.status, VoucherStore::SaveStatus::Failed);
    QVERIFY(r.message.contains("kaydedilemedi"));
    auto loaded = store.load({4, "G", 2024});
    QCOMPARE(loaded->header.teslimAlan, QString("AHMET"));
    QCOMPARE(loaded->rows.size(), 2);
    QCOMPARE(loaded->rows[0].cells[Col::Ozellik], QString("ESKİ"));
}

// The date is one day before the working year 2024. The refusal has to come before anything is
// written, so both tables stay empty.
void VoucherStoreTest::dateOutsideWorkingYearRefused()
{
    TestDataFolder folder;
    VoucherStore store;
    const auto r = store.save(header(1, "G", QDate(2023, 12, 31)), "G", grid({row("253 01 01 001")}), 2024);
    QCOMPARE(r.status, VoucherStore::SaveStatus::WrongYear);
    QVERIFY(r.message.contains("çalışma yılını kontrol"));
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS_B").toInt(), 0);
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS").toInt(), 0);
    QCOMPARE(store.save(header(0), "G", grid({}), 2024).status, VoucherStore::SaveStatus::NoNumber);
}

// Load hands out at most 25 lines but reports the real count in storedLines. Saving those 25 would
// lose the other two, so save refuses and all 27 stay.
void VoucherStoreTest::moreThan25StoredLinesRefused()
{
    TestDataFolder folder;
    VoucherStore store;
    QVERIFY(store.save(header(3), "G", grid({row("253 01 01 001")}), 2024).ok());
    for (int s = 2; s <= 27; ++s)  // an imported voucher with 27 lines
        Sql::exec(envarta(), "INSERT INTO FIS (FCinss, Satir, Tarih, FisNo, FCins, HesapKod)"
                             " VALUES ('', ?, '2024-03-15', 3, 'G', '253 01 01 001')", {s});
    auto loaded = store.load({3, "G", 2024});
    QCOMPARE(loaded->rows.size(), 25);
    QCOMPARE(loaded->storedLines, 27);
    const auto r = store.save(loaded->header, "G", grid(loaded->rows), 2024);
    QCOMPARE(r.status, VoucherStore::SaveStatus::TooManyLines);
    QCOMPARE(storedLines(3).size(), 27);
}

void VoucherStoreTest::resaveStoresNothingTwice()
{
    TestDataFolder folder;
    VoucherStore store;
    for (int i = 0; i < 3; ++i)
        QVERIFY(store.save(header(6), "G", grid({row("253 01 01 001"), row("253 01 01 002")}), 2024).ok());
    // A copy left by an import under the same key is folded into one.
    Sql::exec(envarta(), "INSERT INTO FIS_B (FisNo, Tarih, FCins) VALUES (6, '2024-01-01', 'G')");
    QVERIFY(store.save(header(6), "G", grid({row("253 01 01 001")}), 2024).ok());
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS_B").toInt(), 1);
    QCOMPARE(storedLines(6), (QList<int>{1}));
}

// A save writes only the header columns that change: a re-saved header must
// hold, value and type, what a fresh save of the same header holds.
void VoucherStoreTest::resavedHeaderAsSavedFresh_data()
{
    QTest::addColumn<QString>("change");
    for (const char *change : {"none", "person", "acceptance date cleared", "acceptance date set",
                               "acceptance number", "document kind", "first line's description",
                               "first line's document date"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

// Saves a voucher, changes one thing and saves it again as number 6, then saves the same content
// under the unused number 7. The two header rows must agree in all columns but the number.
void VoucherStoreTest::resavedHeaderAsSavedFresh()
{
    QFETCH(QString, change);
    TestDataFolder folder;
    VoucherStore store;
    VoucherHeader before = header(6);
    QVector<VoucherGridRow> rows = grid({row("253 01 01 001", "MASA"), row("253 01 01 002", "SANDALYE")});
    // This case starts without a date, so that the second save goes from no date to a date. The
    // opposite change is made further down.
    if (change == u"acceptance date set")
        before.kabulTarih = QDate();
    QVERIFY(store.save(before, "G", rows, 2024).ok());

    VoucherHeader after = header(6);
    if (change == u"person")
        after.teslimAlan = "AYŞE";
    else if (change == u"acceptance date cleared")
        after.kabulTarih = QDate();
    else if (change == u"acceptance number")
        after.kabulSayi = "";
    else if (change == u"document kind")
        after.belgeTur = "";
    else if (change == u"first line's description")
        rows[0].cells[Col::Ozellik] = "DOLAP";
    else if (change == u"first line's document date")
        rows[0].cells[Col::BelgeTarih] = "02.03.2024";
    QVERIFY(store.save(after, "G", rows, 2024).ok());
    VoucherHeader fresh = after;
    fresh.fisNo = 7;
    QVERIFY(store.save(fresh, "G", rows, 2024).ok());

    const auto stored = [](int no) {
        QStringList out;
        QSqlQuery q = Sql::exec(envarta(), "SELECT * FROM FIS_B WHERE FisNo = ?", {no});
        if (!q.next())
            return out;
        for (int c = 0; c < q.record().count(); ++c) {
            if (q.record().fieldName(c) == u"FisNo")
                continue;
            const QVariant v = q.value(c);
            // The type name is part of the compared text, as in Tarih=QString:2024-03-15, so NULL
            // differs from an empty string and a number from the same digits kept as text.
            out << q.record().fieldName(c) + u'=' + (v.isNull() ? QStringLiteral("NULL") : v.typeName() + u':' + v.toString());
        }
        return out;
    };
    QCOMPARE(stored(6), stored(7));
}

// Number 8 exists under both kinds. Deleting needs number, kind and year to match: the wrong year
// finds nothing, and the C voucher keeps its header and line. A second delete reports NotFound.
void VoucherStoreTest::deleteVoucher()
{
    TestDataFolder folder;
    VoucherStore store;
    QVERIFY(store.save(header(8), "G", grid({row("253 01 01 001")}), 2024).ok());
    QVERIFY(store.save(header(8, "C"), "C", grid({row("253 01 01 001")}), 2024).ok());
    QCOMPARE(store.remove({8, "G", 2023}).status, VoucherStore::DeleteStatus::NotFound);
    QCOMPARE(store.remove({8, "G", 2024}).status, VoucherStore::DeleteStatus::Deleted);
    QVERIFY(!store.exists({8, "G", 2024}));
    QVERIFY(storedLines(8, "G").isEmpty());
    QVERIFY(store.exists({8, "C", 2024}));
    QCOMPARE(storedLines(8, "C").size(), 1);
    const auto again = store.remove({8, "G", 2024});
    QCOMPARE(again.status, VoucherStore::DeleteStatus::NotFound);
    QVERIFY(again.message.contains("bulunamadı"));
}

void VoucherStoreTest::writeOffReportsOfVoucher()
{
    TestDataFolder folder;
    VoucherStore store;
    QVERIFY(store.save(header(2), "G", grid({row("253 01 01 001"), row("253 01 01 002"), row("253 01 01 003")}), 2024).ok());
    // Saved lines already carry an acceptance date from the header, so it is the D mark, not the
    // date, that makes a line count as written off.
    QVERIFY(store.writeOffReports({2, "G", 2024}).isEmpty());
    Sql::exec(envarta(), "UPDATE FIS SET FCinss = 'D', KabulSayi = '3', KabulTarih = '2024-06-01' WHERE Satir IN (1, 2)");
    Sql::exec(envarta(), "UPDATE FIS SET FCinss = 'D', KabulSayi = '1', KabulTarih = '2025-01-10' WHERE Satir = 3");
    QCOMPARE(store.writeOffReports({2, "G", 2024}), (QStringList{"3/2024", "1/2025"}));
}

// The registry number joins the code without spaces, the year, the voucher number and the line:
// 2530101001, 2023, 12 and 3 give 25301010012023123. Zeros at the front of the code are dropped,
// so 007 01 begins with 701.
void VoucherStoreTest::registryNumber_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("no");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("sicil");
    QTest::newRow("durable") << "253 01 01 001" << QDate(2023, 3, 15) << 12 << 3 << "25301010012023123";
    QTest::newRow("consumable") << "150 01 04 001" << QDate(2023, 3, 15) << 12 << 3 << "15001040012023123";
    QTest::newRow("leading zeros dropped") << "007 01" << QDate(2024, 1, 1) << 1 << 25 << "70120241" "25";
}

void VoucherStoreTest::registryNumber()
{
    QFETCH(QString, code);
    QFETCH(QDate, date);
    QFETCH(int, no);
    QFETCH(int, line);
    QFETCH(QString, sicil);
    QCOMPARE(VoucherStore::sicilNoYap(code, date, no, line), sicil);
}

// Row a has matching entries in both name tables and row b in neither, which must give empty names
// and not a failed load.
void VoucherStoreTest::namesLookedUpOnLoad()
{
    TestDataFolder folder;
    QSqlDatabase genel = Database::connection(DbFile::Genel);
    Sql::exec(genel, "CREATE TABLE IF NOT EXISTS URUN_K (HesapKod TEXT, MalzAdi TEXT, Birimi TEXT, KDV1 TEXT)");
    Sql::exec(genel, "CREATE TABLE IF NOT EXISTS Unite_K (UniteKod TEXT, UniteAd TEXT)");
    // The trailing spaces are deliberate: the name has to come back trimmed. The doubled quote in
    // the next insert is SQL for a single apostrophe.
    Sql::exec(genel, "INSERT INTO URUN_K (HesapKod, MalzAdi) VALUES ('253 01 01 001', 'Masa  ')");
    Sql::exec(genel, "INSERT INTO Unite_K (UniteKod, UniteAd) VALUES ('12', 'Müdür''lük')");
    VoucherStore store;
    VoucherGridRow a = row("253 01 01 001");
    a.cells[Col::Unite] = "12";
    a.cells[Col::IslemTur] = "10";
    VoucherGridRow b = row("999");
    b.cells[Col::Unite] = "0";
    QVERIFY(store.save(header(1), "G", grid({a, b}), 2024).ok());
    auto loaded = store.load({1, "G", 2024});
    QCOMPARE(loaded->rows[0].className, QString("Masa"));
    QCOMPARE(loaded->rows[0].cells[Col::SinifAdi], QString("Masa"));
    QCOMPARE(loaded->rows[0].unitName, QString("Müdür'lük"));
    QCOMPARE(loaded->rows[0].kindLabel, QString("Tüketim"));
    QCOMPARE(loaded->rows[1].className, QString());
    QCOMPARE(loaded->rows[1].unitName, QString());
    QCOMPARE(VoucherStore::unitName("12"), QString("Müdür'lük"));
}

// Without the class and unit tables the names stay empty and the voucher
// loads all the same: its lines are the officer's, the names only shown.
void VoucherStoreTest::loadedWithoutMasterData()
{
    TestDataFolder folder;
    VoucherStore store;
    VoucherGridRow a = row("253 01 01 001", "MASA");
    a.cells[Col::Unite] = "12";
    QVERIFY(store.save(header(1), "G", grid({a}), 2024).ok());
    // The tables are dropped after the save, so it is load and the two static lookups that have to
    // cope without them.
    QSqlDatabase genel = Database::connection(DbFile::Genel);
    Sql::exec(genel, "DROP TABLE IF EXISTS URUN_K");
    Sql::exec(genel, "DROP TABLE IF EXISTS Unite_K");
    const auto loaded = store.load({1, "G", 2024});
    QVERIFY(loaded);
    QCOMPARE(loaded->rows.size(), 1);
    QCOMPARE(loaded->rows[0].cells[Col::Ozellik], QString("MASA"));
    QCOMPARE(loaded->rows[0].className, QString());
    QCOMPARE(loaded->rows[0].unitName, QString());
    QCOMPARE(VoucherStore::className("253 01 01 001"), QString());
    QCOMPARE(VoucherStore::unitName("12"), QString());
}

// The moc output is included below because the Q_OBJECT class is declared in this .cpp file and
// not in a header.
QTEST_MAIN(VoucherStoreTest)
#include "tst_voucherstore.moc"
