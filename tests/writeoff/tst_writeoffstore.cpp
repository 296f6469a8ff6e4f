/*
 * Runs WriteOffStore and WriteOffTotals and checks what they leave behind. The store tests set up
 * a data folder, insert voucher lines into FIS, save or delete reports, and then read the rows
 * back with plain SQL, so a wrong answer from the store cannot hide a wrong row. They follow one
 * cycle: saving marks a line with the report's number, date and quantity and keeps the former
 * values in the Onceki columns; dropping the row or deleting the report puts those values back.
 * Refused or failed saves must leave both tables as they were. The totals and VAT tests work on
 * text cells alone and need no folder.
 */
#include "TestSupport.h"
#include "WriteOffFixture.h"

#include "data/Database.h"
#include "data/Schema.h"
#include "data/Sql.h"
#include "writeoff/WriteOffStore.h"
#include "writeoff/WriteOffTotals.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace WriteOffFixture;

// Qt Test runs each private slot as a test of its own, and a slot ending in _data feeds its rows
// to the slot of the same name, which runs once for each row. There is no init or cleanup slot and
// no member field, so a test that needs tables has to create its own TestDataFolder before it
// touches them.
class WriteOffStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numbering();
    void saveTwiceKeepsOneReport();
    void markValues();
    void restoredOnDelete();
    void restoredWhenRowRemoved();
    void kindTellsLinesApart();
    void quantityBounds_data();
    void quantityBounds();
    void storeAndIssueLimits_data();
    void storeAndIssueLimits();
    void resaveCountsItsOwnMarks();
    void datesAgainstVouchersAndStock_data();
    void datesAgainstVouchersAndStock();
    void rowsMatchingNoLineRollBack();
    void lineOfAnotherReportRefused();
    void failureMidSaveChangesNothing();
    void dateOutsideYearRefused();
    void deleteOfNothingSaysSo();
    void sameNumberOtherYearUntouched();
    void reloadOrderNamesAndLimit();
    void legacyMarkRestoredFromHeader();
    void versionOneFileUpgraded();
    void commissionList();
    void namesAndListsWithoutTheirTables();
    void totals_data();
    void totals();
    void vat_data();
    void vat();
};

namespace {

// The fields stay QVariant so that a NULL column can be told from 0 or empty text. Their order
// must follow the SELECT in marksOf(), which fills them by position.
struct Marks {
    QVariant fcinss, cikan, kabulSayi, kabulTarih, oncekiCikan, oncekiKabulSayi, oncekiKabulTarih;
};

// Finds the line by voucher number, kind and line number alone. The year is not part of the
// search, so a test whose lines lie in several years should give them different voucher numbers or
// line numbers.
Marks marksOf(int fisNo, const QString &kind, int satir)
{
    QSqlQuery q = Sql::exec(envarta(),
                            "SELECT FCinss, Cikan, KabulSayi, KabulTarih, OncekiCikan, OncekiKabulSayi,"
                            " OncekiKabulTarih FROM FIS WHERE FisNo = ? AND FCins = ? AND Satir = ?",
                            {fisNo, kind, satir});
    // A line that is not found gives null in every field. Its mark then reads as empty text, the
    // same as that of an unmarked line.
    if (!q.next())
        return {};
    return {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6)};
}

// The default date lies in 2025 because save() refuses a date outside the year it is given. A test
// for another year has to pass a date of that year.
WriteOffHeader report(int no, const QDate &date = QDate(2025, 5, 14))
{
    WriteOffHeader h;
    h.fisNo = no;
    h.tarih = date;
    h.komisyonBaskaniAdi = "ALİ VELİ";
    h.komisyonBaskaniUnvani = "Müdür Yrd.";
    h.uyeAdi = "AYŞE";
    h.uyeUnvani = "Öğretmen";
    return h;
}

// Counts the headers of every number and year, so the expected figure must include each report the
// test has saved before.
int headerCount()
{
    return Sql::scalar(envarta(), "SELECT count(*) FROM DUSUM_B").toInt();
}

// Compares the stored line with the Line the test inserted: unmarked means the values from before
// the report are back and the three copies are NULL again. A failing check returns from this
// helper only; the failure is recorded, but the calling test goes on with its next statement.
void expectUnmarked(const Line &l)
{
    const Marks m = marksOf(l.fisNo, l.kind, l.satir);
    QCOMPARE(m.fcinss.toString(), QString());
    QCOMPARE(m.cikan.isNull(), l.cikan.isNull());
    QCOMPARE(m.cikan.toDouble(), l.cikan.toDouble());
    QCOMPARE(m.kabulSayi.toString(), l.kabulSayi);
    QCOMPARE(m.kabulTarih.toString(), l.kabulTarih.toString());
    QVERIFY(m.oncekiCikan.isNull() && m.oncekiKabulSayi.isNull() && m.oncekiKabulTarih.isNull());
}

} // namespace

// The next number is one more than the highest in use in that year, whether a saved report holds
// it or only a mark on a line does.
void WriteOffStoreTest::numbering()
{
    TestDataFolder folder;
    QVERIFY2(folder.ok(), qPrintable(folder.error()));
    WriteOffStore store;
    QCOMPARE(store.nextNumber(2025), 1);

    Line a;
    Line b;
    b.satir = 2;
    addLine(a);
    addLine(b);
    QVERIFY(store.save(report(1), {row(a, "1")}, 2025).ok());
    QVERIFY(store.save(report(2), {row(b, "1")}, 2025).ok());
    QCOMPARE(store.nextNumber(2025), 3);
    // Numbers run separately for each year: 2025 is at 3 while 2024, with no report, still starts
    // at 1.
    QCOMPARE(store.nextNumber(2024), 1);

    // The highest deleted: its number comes again, and the new report finds
    // none of the old report's lines.
    QVERIFY(store.remove(2, 2025).ok());
    QCOMPARE(store.nextNumber(2025), 2);
    // A report with no rows is saved too. It holds number 2 through its header alone, with no line
    // marked.
    QVERIFY(store.save(report(2), {}, 2025).ok());
    QCOMPARE(store.lines(2, 2025).stored, 0);
    QCOMPARE(store.lines(1, 2025).stored, 1);

    // Marks left on lines by an older program keep their number taken.
    Line old;
    old.satir = 3;
    old.fcinss = "D";
    old.kabulSayi = "7";
    old.kabulTarih = "2025-03-01";
    addLine(old);
    QCOMPARE(store.nextNumber(2025), 8);
}

// Saving a number that exists replaces its header and marks instead of adding a second report.
void WriteOffStoreTest::saveTwiceKeepsOneReport()
{
    TestDataFolder folder;
    Line a;
    addLine(a);
    WriteOffStore store;
    QVERIFY(store.save(report(3), {row(a, "1")}, 2025).ok());
    WriteOffHeader h = report(3);
    h.uyeAdi = "FATMA";
    QVERIFY(store.save(h, {row(a, "2")}, 2025).ok());
    QCOMPARE(headerCount(), 1);
    QCOMPARE(store.loadHeader(3, 2025)->uyeAdi, QString("FATMA"));
    // The second save raised Cikan from 1 to 2. Had it also taken fresh copies, OncekiCikan would
    // now be 1 and OncekiKabulSayi "3", and deleting the report would bring back its own mark as
    // the line's former state.
    const Marks m = marksOf(1, "G", 1);
    QCOMPARE(m.cikan.toDouble(), 2.0);
    // The copies are those from before the first mark.
    QVERIFY(m.oncekiCikan.isNull());
    QCOMPARE(m.oncekiKabulSayi.toString(), QString("45"));
}

// Follows one save into both tables. The line starts with Cikan 1, so that the old value, the new
// one and their copy can be told apart.
void WriteOffStoreTest::markValues()
{
    TestDataFolder folder;
    Line a;
    a.cikan = 1;
    addLine(a);
    addClass(a.code, "SIRA");
    WriteOffStore store;
    const WriteOffStore::Result r = store.save(report(12), {row(a, "2,5")}, 2025);
    QVERIFY2(r.ok(), qPrintable(r.message));
    const Marks m = marksOf(1, "G", 1);
    QCOMPARE(m.fcinss.toString(), QString("D"));
    // The typed "2,5" with its decimal comma is stored as the number 2.5. It takes the place of
    // the former Cikan of 1 and is not added to it, which would give 3.5; the 1 moves to
    // OncekiCikan.
    QCOMPARE(m.cikan.toDouble(), 2.5);
    QCOMPARE(m.kabulSayi.toString(), QString("12"));
    QCOMPARE(m.kabulTarih.toString(), QString("2025-05-14"));
    QCOMPARE(m.oncekiCikan.toDouble(), 1.0);
    QCOMPARE(m.oncekiKabulSayi.toString(), QString("45"));
    QCOMPARE(m.oncekiKabulTarih.toString(), QString("2025-02-09"));

    QSqlQuery h = Sql::exec(envarta(), "SELECT FisNo, Tarih, KomisyonBaskaniAdi, FCins, MalzAdi, Ozellik,"
                                       " BirimFiyat, Unite FROM DUSUM_B");
    QVERIFY(h.next());
    QCOMPARE(h.value(0).toInt(), 12);
    QCOMPARE(h.value(1).toString(), QString("2025-05-14"));
    QCOMPARE(h.value(2).toString(), QString("ALİ VELİ"));
    QCOMPARE(h.value(3).toString(), QString(""));
    QCOMPARE(h.value(5).toString(), QString("MASA"));
    QCOMPARE(h.value(6).toString(), QString("100"));
    QCOMPARE(h.value(7).toString(), QString("12"));
}

// The two lines differ in what has to come back: a had no Cikan, while b had 3 and no KabulTarih.
// An empty former value must be restored as faithfully as a filled one.
void WriteOffStoreTest::restoredOnDelete()
{
    TestDataFolder folder;
    Line a;
    Line b;
    b.satir = 2;
    b.cikan = 3;
    b.kabulTarih = QVariant();
    addLine(a);
    addLine(b);
    WriteOffStore store;
    QVERIFY(store.save(report(4), {row(a, "1"), row(b, "2")}, 2025).ok());
    QCOMPARE(store.lines(4, 2025).stored, 2);
    QVERIFY(store.remove(4, 2025).ok());
    QCOMPARE(headerCount(), 0);
    expectUnmarked(a);
    expectUnmarked(b);
}

// The rows given to save() are the whole report, not an addition to it. Line a is missing from the
// second save, so it gets its former values back while b stays marked.
void WriteOffStoreTest::restoredWhenRowRemoved()
{
    TestDataFolder folder;
    Line a;
    Line b;
    b.satir = 2;
    addLine(a);
    addLine(b);
    WriteOffStore store;
    QVERIFY(store.save(report(5), {row(a, "1"), row(b, "1")}, 2025).ok());
    QVERIFY(store.save(report(5), {row(b, "1")}, 2025).ok());
    expectUnmarked(a);
    QCOMPARE(marksOf(1, "G", 2).fcinss.toString(), QString("D"));
    QCOMPARE(store.lines(5, 2025).stored, 1);
}

void WriteOffStoreTest::kindTellsLinesApart()
{
    TestDataFolder folder;
    Line receipt;
    Line issue;
    issue.kind = "C";
    issue.miktar = QVariant();
    issue.cikan = 4;
    addLine(receipt);
    addLine(issue);
    WriteOffStore store;
    QVERIFY(store.save(report(6), {row(issue, "4")}, 2025).ok());
    QCOMPARE(marksOf(1, "C", 1).fcinss.toString(), QString("D"));
    expectUnmarked(receipt);
    QCOMPARE(store.lines(6, 2025).rows.value(0).kind, QString("C"));

    // Without a kind the row could be either line: refused, nothing written.
    WriteOffRow noKind = row(receipt, "1");
    noKind.kind.clear();
    const WriteOffStore::Result r = store.save(report(7), {noKind}, 2025);
    QCOMPARE(r.status, WriteOffStore::Status::BadRows);
    QVERIFY(r.message.contains("birden çok"));
    // Finding no header for 7 shows that the refusal came without half a report being stored.
    QVERIFY(!store.loadHeader(7, 2025));
}

// The line holds 5, so a quantity has to be above 0 and at most 5. Text that is no number and a
// number too large to keep get messages of their own, naming the row and column and quoting what
// was typed.
void WriteOffStoreTest::quantityBounds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("said");  // part of the message of a refusal
    const QString bounds = "düşüm miktarı 0'dan büyük ve fiş satırının miktarından fazla olmamalı: 1";
    QTest::newRow("empty") << "" << false << bounds;
    QTest::newRow("zero") << "0" << false << bounds;
    QTest::newRow("negative") << "-1" << false << bounds;
    QTest::newRow("text") << "abc" << false << "1. satır, DüşümMiktar: \"abc\" bir sayı değil";
    QTest::newRow("beyond what is kept") << "99999999999999999999999" << false
                                         << "1. satır, DüşümMiktar: \"99999999999999999999999\" çok büyük";
    QTest::newRow("more than the line") << "5,5" << false << bounds;
    // The upper bound is included: 5 of 5 is accepted, while 5,5 just above is not.
    QTest::newRow("all of it") << "5" << true << "";
    QTest::newRow("a part") << "0,5" << true << "";
}

void WriteOffStoreTest::quantityBounds()
{
    QFETCH(QString, typed);
    QFETCH(bool, saved);
    QFETCH(QString, said);
    TestDataFolder folder;
    Line a;  // 5 received
    addLine(a);
    WriteOffStore store;
    const WriteOffStore::Result r = store.save(report(1), {row(a, typed)}, 2025);
    QCOMPARE(r.ok(), saved);
    // The test starts without reports, so a refusal must leave no header at all, not one without
    // lines.
    QCOMPARE(headerCount(), saved ? 1 : 0);
    if (!saved) {
        QVERIFY2(r.message.contains(said), qPrintable(r.message));
        expectUnmarked(a);
    }
}

// A receipt line of HP computers and an issue of some of them to a unit; a
// second receipt of one more. Each case saves one report with the rows given
// as "line:quantity" (R receipt, R2 second receipt, I issue).
void WriteOffStoreTest::storeAndIssueLimits_data()
{
    QTest::addColumn<int>("issued");          // of the 5 received on line R
    QTest::addColumn<int>("secondReceived");  // on line R2, a year earlier (0: no such line)
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QStringList>("said");  // parts of the message

    // Parts of the two refusals. A receipt line is limited by what is left in the store, an issue
    // line by the exact quantity it gave out, and viaIssue is the hint to choose the issue line
    // instead.
    const QString store = "ambarda kalandan fazla";
    const QString viaIssue = "birimin çıkış satırı seçilerek düşülür";
    const QString whole = "verilen miktarın tamamı ile";
    // 5 received less 5 issued leaves 0 in the store, so even 1 is too much although the receipt
    // line itself shows 5.
    QTest::newRow("all issued, receipt line refused")
        << 5 << 0 << QStringList{"R:1"} << false << QStringList{store, "1 (ambarda 0)", viaIssue};
    // 5 received less 3 issued leaves 2, and taking exactly those 2 is allowed.
    QTest::newRow("receipt line within the store") << 3 << 0 << QStringList{"R:2"} << true << QStringList{};
    QTest::newRow("receipt line past the store")
        << 3 << 0 << QStringList{"R:2,5"} << false << QStringList{store, "1 (ambarda 2)"};
    // The store holds 5 + 1 - 3 = 3. The rows draw on it in order: the first takes all 3, so the
    // second is the one refused, with 0 left for it.
    QTest::newRow("two receipt rows share the store")
        << 3 << 1 << QStringList{"R:3", "R2:1"} << false << QStringList{store, "2 (ambarda 0)"};
    // The store is counted by description and not by line: 5 + 1 - 5 = 1, so line R may give 1
    // although its own 5 have all been issued.
    QTest::newRow("an earlier receipt fills the store") << 5 << 1 << QStringList{"R:1"} << true << QStringList{};
    QTest::newRow("issue line whole") << 3 << 0 << QStringList{"I:3"} << true << QStringList{};
    // An issue line is written off whole or not at all, so 1 of 3 is refused even though it is
    // within the line's quantity.
    QTest::newRow("issue line in part")
        << 3 << 0 << QStringList{"I:1"} << false << QStringList{whole, "1 (verilen 3)"};
    QTest::newRow("issue line past its quantity") << 3 << 0 << QStringList{"I:4"} << false << QStringList{whole};
    // An empty quantity on an issue line gets the message about the whole quantity, not the bounds
    // message a receipt line would get.
    QTest::newRow("issue line empty") << 3 << 0 << QStringList{"I:"} << false << QStringList{whole};
    // Issued goods have already left the store, so writing off the 3 takes nothing from it and the
    // remaining 2 can go in the same report.
    QTest::newRow("issue whole and the store's rest")
        << 3 << 0 << QStringList{"I:3", "R:2"} << true << QStringList{};
    QTest::newRow("all issued, issue line whole") << 5 << 0 << QStringList{"I:5"} << true << QStringList{};
}

void WriteOffStoreTest::storeAndIssueLimits()
{
    QFETCH(int, issued);
    QFETCH(int, secondReceived);
    QFETCH(QStringList, rows);
    QFETCH(bool, saved);
    QFETCH(QStringList, said);
    TestDataFolder folder;
    // The receipt holds 5 and the issue gives out part or all of them, which is where the figures
    // of the data rows come from.
    const auto [receipt, issue] = addReceiptAndIssue(2025, issued);
    Line second = receipt;  // received in another year: the store counts every year
    second.tarih = "2024-11-05";
    second.satir = 1;
    second.miktar = secondReceived;
    if (secondReceived > 0)
        addLine(second);
    // Another description is never counted.
    Line other = receipt;
    other.satir = 3;
    other.ozellik = "HP BİLGİSAYAR ";
    // With 50 more under a loosely matched description, the cases refused for lack of stock would
    // be accepted. They therefore also check that descriptions are compared exactly.
    other.miktar = 50;
    addLine(other);

    QVector<WriteOffRow> grid;
    for (const QString &r : rows) {
        const QString name = r.section(':', 0, 0);
        // Takes everything after the first colon, so "I:" gives an empty quantity.
        const QString quantity = r.section(':', 1);
        grid << row(name == "R" ? receipt : name == "R2" ? second : issue, quantity);
    }
    WriteOffStore store;
    const WriteOffStore::Result r = store.save(report(1), grid, 2025);
    QVERIFY2(r.ok() == saved, qPrintable(r.message));
    for (const QString &part : said)
        QVERIFY2(r.message.contains(part), qPrintable(r.message));
    if (!saved) {
        QCOMPARE(headerCount(), 0);
        expectUnmarked(receipt);
        expectUnmarked(issue);
        return;
    }
    // The store stock is never below zero afterwards, and an issue line
    // keeps the quantity it gave out.
    QVERIFY(store.storeBalance(receipt.ozellik, 0, 2025) >= 0);
    QCOMPARE(marksOf(1, "C", 1).cikan.toDouble(), double(issued));
}

// A write-off takes only what was there on its date: never a line of a
// voucher dated after the report, never more than the store held that day,
// nor so much that a later day would hold less than nothing (another
// report's write-off counted on its own date).
//   R1 receipt 1/2026 line 1: 2 on 15.01.2026    I1 issue 1/2026 line 1: 2 to unit 02 on 10.02.2026
//   R2 receipt 2/2026 line 1: 1 on 05.08.2026    R3 receipt 2/2026 line 2: 1 on 05.08.2026,
//                                                 written off by report 9 of 01.09.2026
// The store holds 2 from 15.01, 0 from 10.02, 2 from 05.08 and 1 from 01.09.
void WriteOffStoreTest::datesAgainstVouchersAndStock_data()
{
    // A quantity has to fit the stock on the report's date and on every later day, so the expected
    // results follow from the lowest figure from that date on, using the timeline above.
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("rows");  // "line:quantity"
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("said");
    QTest::newRow("receipt after the report")
        << QDate(2026, 3, 25) << QStringList{"R2:1"} << false
        << "Şu satırların fişi tutanak tarihinden (25.03.2026) sonra düzenlenmiş: 1 (05.08.2026)";
    // With the day after it in the case below, this fixes the edge of the rule: 04.08 is refused
    // for a receipt of 05.08, and 05.08 itself is accepted.
    QTest::newRow("the day before the receipt")
        << QDate(2026, 8, 4) << QStringList{"R2:1"} << false
        << "tutanak tarihinden (04.08.2026) sonra düzenlenmiş: 1 (05.08.2026)";
    // R1 is dated before the report, but I1 took both pieces on 10.02, so the store holds 2 - 2 =
    // 0 on 25.03.
    QTest::newRow("store emptied before the report")
        << QDate(2026, 3, 25) << QStringList{"R1:1"} << false
        << "Şu satırlarda düşüm miktarı ambarda kalandan fazla: 1 (ambarda 0)";
    // The store holds 2 on 20.08 and 1 from 01.09. Taking 1 leaves 1 and then 0, which is still
    // allowed.
    QTest::newRow("report after the later receipt") << QDate(2026, 8, 20) << QStringList{"R1:1"} << true << "";
    QTest::newRow("on the receipt's own day") << QDate(2026, 8, 5) << QStringList{"R2:1"} << true << "";
    // The 2 are there on 20.08, but report 9 takes 1 on 01.09 and the store would end at -1. The
    // message therefore names that later day and the 1 that could be taken.
    QTest::newRow("more than a later report leaves")
        << QDate(2026, 8, 20) << QStringList{"R1:2"} << false << "1 (01.09.2026 tarihinde ambarda 1)";
    // Each row alone would fit. The first uses up the 1 left on 01.09, so the second finds 0 on
    // that day.
    QTest::newRow("two rows, the second over what a later report leaves")
        << QDate(2026, 8, 20) << QStringList{"R1:1", "R2:1"} << false << "2 (01.09.2026 tarihinde ambarda 0)";
    QTest::newRow("issue line before its issue")
        << QDate(2026, 2, 5) << QStringList{"I1:2"} << false
        << "tutanak tarihinden (05.02.2026) sonra düzenlenmiş: 1 (10.02.2026)";
    // The store is empty on 25.03, yet the issue line can go, since its 2 pieces are with the unit
    // and are not counted against the store.
    QTest::newRow("issue line after its issue") << QDate(2026, 3, 25) << QStringList{"I1:2"} << true << "";
}

void WriteOffStoreTest::datesAgainstVouchersAndStock()
{
    QFETCH(QDate, date);
    QFETCH(QStringList, rows);
    QFETCH(bool, saved);
    QFETCH(QString, said);
    TestDataFolder folder;
    QVERIFY2(folder.ok(), qPrintable(folder.error()));
    // Inserts the line and also returns it, so that the test can later compare the row with what
    // was put in. A line with cikan is an issue and gets unit 02; a receipt leaves the unit empty.
    const auto lineOf = [](int fisNo, const char *kind, const char *tarih, const QVariant &miktar,
                           const QVariant &cikan, int satir) {
        Line l;
        l.fisNo = fisNo;
        l.kind = QString::fromLatin1(kind);
        l.tarih = QString::fromLatin1(tarih);
        l.kabulTarih = l.tarih;
        l.satir = satir;
        l.code = "255 01 02 005";
        l.ozellik = "PROJEKSİYON CİHAZI";
        l.miktar = miktar;
        l.cikan = cikan;
        l.unite = cikan.isNull() ? QString() : QStringLiteral("02");
        addLine(l);
        return l;
    };
    const QHash<QString, Line> lines{{"R1", lineOf(1, "G", "2026-01-15", 2, QVariant(), 1)},
                                     {"I1", lineOf(1, "C", "2026-02-10", QVariant(), 2, 1)},
                                     {"R2", lineOf(2, "G", "2026-08-05", 1, QVariant(), 1)},
                                     {"R3", lineOf(2, "G", "2026-08-05", 1, QVariant(), 2)}};
    WriteOffStore store;
    // Report 9 is saved first although its date is the latest. Report 1 is thus entered behind an
    // existing one, the case in which stock is there on the day but missing later.
    const WriteOffStore::Result nine = store.save(report(9, QDate(2026, 9, 1)), {row(lines["R3"], "1")}, 2026);
    QVERIFY2(nine.ok(), qPrintable(nine.message));

    QVector<WriteOffRow> grid;
    for (const QString &r : rows)
        grid << row(lines.value(r.section(':', 0, 0)), r.section(':', 1));
    const WriteOffStore::Result r = store.save(report(1, date), grid, 2026);
    QVERIFY2(r.ok() == saved, qPrintable(r.message));
    QVERIFY2(r.message.contains(said), qPrintable(r.message));
    if (!saved) {
        QCOMPARE(r.status, WriteOffStore::Status::BadRows);
        QVERIFY2(r.message.endsWith("Tutanak kaydedilmedi."), qPrintable(r.message));
        // The one header left is that of report 9.
        QCOMPARE(headerCount(), 1);
        // R3 is left out of this check because report 9 still holds its mark.
        for (const char *name : {"R1", "I1", "R2"})
            expectUnmarked(lines.value(name));
        return;
    }
    QCOMPARE(store.lines(1, 2026).stored, int(rows.size()));
    for (const QString &r : rows) {
        const Line l = lines.value(r.section(':', 0, 0));
        const Marks m = marksOf(l.fisNo, l.kind, l.satir);
        QCOMPARE(m.fcinss.toString(), QString("D"));
        QCOMPARE(m.kabulSayi.toString(), QString("1"));
        QCOMPARE(m.kabulTarih.toString(), date.toString(Qt::ISODate));
        QCOMPARE(m.cikan.toDouble(), r.section(':', 1).toDouble());
    }
    // What the store holds, as the reports count it, never falls below nothing.
    QVERIFY(store.storeStock("PROJEKSİYON CİHAZI", 0, 2026, date).lowest >= 0);
}

// Saving a report again must not count its own earlier write-off against it, or an unchanged
// report could no longer be saved once it had emptied the store.
void WriteOffStoreTest::resaveCountsItsOwnMarks()
{
    TestDataFolder folder;
    const auto [receipt, issue] = addReceiptAndIssue(2025, 3);  // 2 left in the store
    WriteOffStore store;
    QVERIFY(store.save(report(1), {row(receipt, "2")}, 2025).ok());
    // 5 received, 3 issued and 2 written off leave 0. The second argument is the report to leave
    // out of the count; 0 leaves out none.
    QCOMPARE(store.storeBalance(receipt.ozellik, 0, 2025), 0.0);
    // Saved again, the report's own 2 are counted back into the store.
    QCOMPARE(store.storeBalance(receipt.ozellik, 1, 2025), 2.0);
    QVERIFY(store.save(report(1), {row(receipt, "2")}, 2025).ok());
    // Lowering the row from 2 to 1 gives one piece back to the store, which the balance of 1.0
    // below confirms.
    QVERIFY(store.save(report(1), {row(receipt, "1")}, 2025).ok());
    // Another report finds the 1 left.
    const WriteOffStore::Result r = store.save(report(2), {row(receipt, "1")}, 2025);
    QCOMPARE(r.status, WriteOffStore::Status::BadRows);  // the line is report 1's
    QCOMPARE(store.storeBalance(receipt.ozellik, 0, 2025), 1.0);
    // The issue line written off whole, then the report deleted: the issue stands as it was.
    QVERIFY(store.save(report(1), {row(receipt, "1"), row(issue, "3")}, 2025).ok());
    QVERIFY(store.remove(1, 2025).ok());
    // After four saves of report 1 with changing quantities, the line still returns to its state
    // before the first of them.
    expectUnmarked(receipt);
    expectUnmarked(issue);
}

// One row that points to no line refuses the whole report, including the good first row.
void WriteOffStoreTest::rowsMatchingNoLineRollBack()
{
    TestDataFolder folder;
    Line a;
    addLine(a);
    Line gone;
    gone.satir = 9;
    WriteOffRow typedByHand = row(a, "1");
    typedByHand.cells[DusumCol::Satir] = "x";
    WriteOffStore store;
    const WriteOffStore::Result r =
        store.save(report(1), {row(a, "1"), WriteOffRow{}, row(gone, "1"), typedByHand}, 2025);
    QCOMPARE(r.status, WriteOffStore::Status::BadRows);
    // The blank second row is passed over but keeps its place in the count, so the two bad rows
    // are reported as 3 and 4, where the user sees them in the grid.
    QVERIFY2(r.message.contains("bulunamadı") && r.message.contains("3, 4"), qPrintable(r.message));
    QCOMPARE(headerCount(), 0);
    expectUnmarked(a);
}

// A line belongs to one report at a time and may stand in that report only once. Both would write
// the same goods off twice.
void WriteOffStoreTest::lineOfAnotherReportRefused()
{
    TestDataFolder folder;
    Line a;
    addLine(a);
    WriteOffStore store;
    QVERIFY(store.save(report(1), {row(a, "1")}, 2025).ok());
    const WriteOffStore::Result r = store.save(report(2), {row(a, "1")}, 2025);
    QCOMPARE(r.status, WriteOffStore::Status::BadRows);
    QVERIFY(r.message.contains("başka bir tutanak"));
    const WriteOffStore::Result twice = store.save(report(1), {row(a, "1"), row(a, "1")}, 2025);
    QCOMPARE(twice.status, WriteOffStore::Status::BadRows);
    // Report 1 still holds the line after both refusals, so neither of them released or overwrote
    // its mark.
    QCOMPARE(marksOf(1, "G", 1).kabulSayi.toString(), QString("1"));
}

// Interrupts a save that would drop a, change b, add c and rewrite the header, and expects none of
// the four to remain.
void WriteOffStoreTest::failureMidSaveChangesNothing()
{
    TestDataFolder folder;
    Line a;
    Line b;
    b.satir = 2;
    Line c;
    c.satir = 3;
    addLine(a);
    addLine(b);
    addLine(c);
    WriteOffStore store;
    QVERIFY(store.save(report(1), {row(a, "1"), row(b, "1")}, 2025).ok());
    // The disk gives out while the third line is marked.
    Sql::exec(envarta(), "CREATE TRIGGER fail BEFORE UPDATE ON FIS WHEN NEW.Satir = 3"
                         " BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
    WriteOffHeader h = report(1, QDate(2025, 6, 1));
    h.uyeAdi = "YENİ";
    // RAISE(ABORT) undoes only the statement that fired the trigger. Whatever save() wrote before
    // it stays in the open transaction until the save itself rolls it back, and the checks below
    // depend on that.
    const WriteOffStore::Result r = store.save(h, {row(b, "2"), row(c, "1")}, 2025);
    QCOMPARE(r.status, WriteOffStore::Status::Failed);
    QVERIFY(r.message.contains("disk dolu"));
    QCOMPARE(store.loadHeader(1, 2025)->uyeAdi, QString("AYŞE"));
    QCOMPARE(marksOf(1, "G", 1).fcinss.toString(), QString("D"));
    QCOMPARE(marksOf(1, "G", 2).cikan.toDouble(), 1.0);
    QCOMPARE(marksOf(1, "G", 2).kabulTarih.toString(), QString("2025-05-14"));
    expectUnmarked(c);
}

// Covers two checks on the header, the date against the year and the number, with a row that would
// otherwise be accepted.
void WriteOffStoreTest::dateOutsideYearRefused()
{
    TestDataFolder folder;
    Line a;
    addLine(a);
    WriteOffStore store;
    const WriteOffStore::Result r = store.save(report(1, QDate(2024, 12, 30)), {row(a, "1")}, 2025);
    QCOMPARE(r.status, WriteOffStore::Status::WrongYear);
    QVERIFY(r.message.contains("30.12.2024"));
    QCOMPARE(headerCount(), 0);
    // The date is good here, so the number 0 alone causes the refusal.
    QCOMPARE(store.save(report(0), {row(a, "1")}, 2025).status, WriteOffStore::Status::NoNumber);
}

// Deleting a number that does not exist is reported as NotFound and not as a success, so the user
// learns that nothing was removed.
void WriteOffStoreTest::deleteOfNothingSaysSo()
{
    TestDataFolder folder;
    WriteOffStore store;
    const WriteOffStore::Result r = store.remove(9, 2025);
    QCOMPARE(r.status, WriteOffStore::Status::NotFound);
    QVERIFY(r.message.contains("hiçbir şey silinmedi"));
}

// A report is known by number and year together. Number 5 exists in both years, and deleting the
// one of 2025 must not release the line of 2024.
void WriteOffStoreTest::sameNumberOtherYearUntouched()
{
    TestDataFolder folder;
    Line a;
    Line b;
    b.fisNo = 2;
    b.tarih = "2024-03-03";
    addLine(a);
    addLine(b);
    WriteOffStore store;
    QVERIFY(store.save(report(5), {row(a, "1")}, 2025).ok());
    QVERIFY(store.save(report(5, QDate(2024, 7, 7)), {row(b, "1")}, 2024).ok());
    QVERIFY(store.remove(5, 2025).ok());
    QVERIFY(store.loadHeader(5, 2024));
    QCOMPARE(store.lines(5, 2024).stored, 1);
    expectUnmarked(a);  // the 2025 line is free again
}

// Checks what lines() gives back: the order, the texts of the cells, and a count that goes on past
// the 25 rows it returns.
void WriteOffStoreTest::reloadOrderNamesAndLimit()
{
    TestDataFolder folder;
    addClass("255 01 02 003", "SIRA");
    QVector<WriteOffRow> rows;
    // Line 3 of two vouchers, then lines 1..23 of a third voucher: 25 rows.
    for (int v : {1, 2}) {
        Line l;
        l.fisNo = v;
        l.satir = 3;
        addLine(l);
        rows << row(l, "1");
    }
    for (int s = 1; s <= 23; ++s) {
        Line l;
        l.fisNo = 3;
        l.satir = s;
        // Each line gets a description of its own, so its stock is counted apart from the others.
        l.ozellik = QString("K%1").arg(s);
        // One whole rate, one with a decimal and none, to see each form come back as text in the
        // reloaded rows.
        l.kdv = s == 1 ? QVariant(20) : s == 2 ? QVariant(8.5) : QVariant();
        addLine(l);
        rows << row(l, "1");
    }
    WriteOffStore store;
    const WriteOffStore::Result r = store.save(report(8), rows, 2025);
    QVERIFY2(r.ok(), qPrintable(r.message));
    // Five more marked lines past the 25 the grid shows.
    for (int s = 24; s <= 28; ++s) {
        Line l;
        l.fisNo = 4;
        l.satir = s;
        l.fcinss = "D";
        l.kabulSayi = "8";
        l.kabulTarih = "2025-05-14";
        addLine(l);
    }
    const WriteOffStore::Lines lines = store.lines(8, 2025);
    // stored is the real count, 25 + 5 = 30, even though rows stops at 25, so a caller can tell
    // that some lines are not shown.
    QCOMPARE(lines.stored, 30);
    QCOMPARE(lines.rows.size(), 25);
    QStringList satirs;
    for (int i = 0; i < 5; ++i)
        satirs << lines.rows.at(i).cells[DusumCol::Satir] + "/" + lines.rows.at(i).cells[DusumCol::FisNo];
    QCOMPARE(satirs, QStringList({"1/3", "2/3", "3/1", "3/2", "3/3"}));
    const QStringList first = lines.rows.at(0).cells;
    QCOMPARE(first[DusumCol::SinifAdi], QString("SIRA"));
    // This column shows the 1 written off, not the quantity received. The date is turned from the
    // stored 2025-02-10 into the form the user reads.
    QCOMPARE(first[DusumCol::Miktar], QString("1"));
    QCOMPARE(first[DusumCol::Tarih], QString("10.02.2025"));
    QCOMPARE(first[DusumCol::Yil], QString("2025"));
    QCOMPARE(first[DusumCol::SicilNo], QString("S-G-3-1"));
    // Each line's VAT rate comes back with it, for the printed report's VAT.
    QCOMPARE(first[DusumCol::KDV], QString("20"));
    QCOMPARE(lines.rows.at(1).cells[DusumCol::KDV], QString("8,5"));
    QCOMPARE(lines.rows.at(2).cells[DusumCol::KDV], QString());
}

// A line marked without copies has nothing in its Onceki columns, so the delete takes KabulSayi
// and KabulTarih from the voucher header in FIS_B.
void WriteOffStoreTest::legacyMarkRestoredFromHeader()
{
    TestDataFolder folder;
    Sql::exec(envarta(), "INSERT INTO FIS_B (FisNo, FCins, Tarih, KabulSayi, KabulTarih) VALUES"
                         " (1, 'G', '2025-02-10', '45', '2025-02-09')");
    Line old;  // marked by an older program, which kept no copies
    old.fcinss = "D";
    old.cikan = 2;
    old.kabulSayi = "3";
    old.kabulTarih = "2025-04-01";
    addLine(old);
    // An issue line marked the same way: its quantity is the one it gave out.
    Line oldIssue = old;
    oldIssue.kind = "C";
    oldIssue.satir = 2;
    oldIssue.miktar = QVariant();
    addLine(oldIssue);
    WriteOffStore store;
    QVERIFY(store.remove(3, 2025).ok());
    // An untouched Line holds the same 45 and 2025-02-09 as the FIS_B row above, so the line must
    // lose the report's 3 and 2025-04-01. Its Cikan of 2 was the write-off and goes back to NULL.
    Line expected;
    expectUnmarked(expected);
    // On an issue line Cikan is the quantity handed out, so the delete clears the mark but must
    // keep the 2.
    QCOMPARE(marksOf(1, "C", 2).cikan.toDouble(), 2.0);
    QCOMPARE(marksOf(1, "C", 2).fcinss.toString(), QString());
}

// Builds a version 1 file by hand, lets Database::initialize() upgrade it, and then runs a full
// write-off and delete on it.
void WriteOffStoreTest::versionOneFileUpgraded()
{
    TestDataFolder folder;
    // The connections have to be closed before the file is deleted and written anew, or they would
    // still hold the old one.
    Database::closeAll();
    const QString file = QDir(folder.path()).filePath(Database::fileName(DbFile::Envarta));
    QFile::remove(file);
    // SQLite keeps recent changes in these side files in WAL mode. Left in place, they would
    // belong to the deleted database and not to the new one.
    QFile::remove(file + "-wal");
    QFile::remove(file + "-shm");
    {
        // A file as the first version left it: lines without the copy columns.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "v1");
        db.setDatabaseName(file);
        QVERIFY(db.open());
        Sql::exec(db, "CREATE TABLE FIS_B (FisNo INTEGER, Tarih TEXT, KabulSayi TEXT, KabulTarih TEXT,"
                      " TeslimAlan TEXT, NeredenGeldigi TEXT, FCins TEXT, Ozellik TEXT, BelgeTarih TEXT,"
                      " BelgeSayi TEXT, BelgeTur TEXT)");
        Sql::exec(db, "CREATE TABLE FIS (FCinss TEXT, Satir INTEGER, Tarih TEXT, FisNo INTEGER, HesapKod TEXT,"
                      " Ozellik TEXT, Birimi TEXT, Miktar REAL, FCins TEXT, BirimFiyat REAL, BelgeTarih TEXT,"
                      " BelgeSayi TEXT, Unite TEXT, IslemTur INTEGER, SicilNo TEXT, KDV REAL, Cikan REAL,"
                      " KimeVerildigi TEXT, AmbarNo REAL, OzelKod TEXT, KabulTarih TEXT, KabulSayi TEXT)");
        for (int s = 1; s <= 3; ++s)
            Sql::exec(db, "INSERT INTO FIS (FisNo, FCins, Tarih, Satir, HesapKod, Ozellik, Miktar, FCinss,"
                          " KabulSayi, KabulTarih) VALUES (1, 'G', '2025-02-10', ?, '255 01 02 003', 'MASA', 5,"
                          " '', '45', '2025-02-09')",
                      {s});
        Sql::exec(db, "PRAGMA user_version = 1");
        db.close();
    }
    // Qt wants no QSqlDatabase object of a connection alive when it is removed, which is why db
    // lives inside the braces above.
    QSqlDatabase::removeDatabase("v1");

    const Sql::Result opened = Database::initialize();
    QVERIFY2(opened.ok, qPrintable(opened.error));
    QCOMPARE(Sql::scalar(envarta(), "PRAGMA user_version").toInt(), Schema::currentVersion());
    // Were the current version still 1, no upgrade would take place and the comparison before this
    // would prove nothing.
    QVERIFY(Schema::currentVersion() >= 2);
    // The three lines must survive the upgrade along with the new columns.
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS WHERE Ozellik = 'MASA'").toInt(), 3);
    const QSqlRecord rec = envarta().record("FIS");
    for (const char *c : {"OncekiCikan", "OncekiKabulSayi", "OncekiKabulTarih"})
        QVERIFY2(rec.contains(c), c);

    // The upgraded file takes a write-off and gives the line back on delete.
    Line a;
    WriteOffStore store;
    QVERIFY(store.save(report(1), {row(a, "2")}, 2025).ok());
    QVERIFY(store.remove(1, 2025).ok());
    expectUnmarked(a);
}

// The list follows the order of the rows and folds only neighbouring repeats, so A, A, B, A gives
// A, B, A.
void WriteOffStoreTest::commissionList()
{
    TestDataFolder folder;
    for (const QVariant &v : {QVariant(""), QVariant("A"), QVariant("A"), QVariant("B"), QVariant("A"),
                              QVariant(), QVariant("C"), QVariant("D"), QVariant("")})
        Sql::exec(envarta(), "INSERT INTO DUSUM_B (FisNo, Tarih, UyeAdi, FCins) VALUES (1, '2025-01-01', ?, '')", {v});
    Sql::exec(envarta(), "INSERT INTO DUSUM_B (FisNo, Tarih, UyeAdi, FCins) VALUES (2, '2025-01-01', 'X', 'Z')");
    // An empty first value is not listed, an empty after a name is; the row
    // after a missing value adds nothing.
    QCOMPARE(WriteOffStore::commissionList("UyeAdi", ""), QStringList({"A", "B", "A", "D", ""}));
    // The second argument picks the rows by FCins; the one row with Z gives X and none of the
    // others.
    QCOMPARE(WriteOffStore::commissionList("UyeAdi", "Z"), QStringList({"X"}));
    // A column name cannot be bound like a value, so one that is no commission column gives an
    // empty list instead of reaching the table.
    QCOMPARE(WriteOffStore::commissionList("Tarih; DROP", ""), QStringList());
}

// The class names and the commission lists only help the officer: a file
// that refuses them leaves them empty, and the report's lines are read all
// the same (an exception here would end the window).
void WriteOffStoreTest::namesAndListsWithoutTheirTables()
{
    TestDataFolder folder;
    Line a;
    addLine(a);
    addClass(a.code, "SIRA");
    WriteOffStore store;
    QVERIFY(store.save(report(1), {row(a, "1")}, 2025).ok());
    // This check and the next prove that names and lists are found while the tables are whole.
    // Without them, the empty results below could have another cause.
    QCOMPARE(store.lines(1, 2025).rows.first().cells[DusumCol::SinifAdi], QString("SIRA"));
    QCOMPARE(WriteOffStore::commissionList("UyeAdi", ""), QStringList({"AYŞE"}));

    Sql::exec(Database::connection(DbFile::Genel), "DROP TABLE URUN_K");
    const WriteOffStore::Lines lines = store.lines(1, 2025);
    QCOMPARE(lines.stored, 1);
    QCOMPARE(lines.rows.first().cells[DusumCol::HesapKod], a.code);
    QCOMPARE(lines.rows.first().cells[DusumCol::SinifAdi], QString());

    damageTables(DbFile::Envarta, {"DUSUM_B"});
    QCOMPARE(WriteOffStore::commissionList("UyeAdi", ""), QStringList());
}

// A row counts only when both quantity and price are filled in.
void WriteOffStoreTest::totals_data()
{
    QTest::addColumn<QStringList>("quantities");
    QTest::addColumn<QStringList>("prices");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount");
    // Each row lacks one of the two, so nothing is counted and the totals are empty text, unlike
    // the "0" that unreadable text gives in the last case.
    QTest::newRow("nothing counted") << QStringList{"", "3"} << QStringList{"5", ""} << "" << "";
    QTest::newRow("decimal comma") << QStringList{"2,5"} << QStringList{"100"} << "2,5" << "250";
    // 1 x 10 + 2 x 0,5 = 11.
    QTest::newRow("two rows") << QStringList{"1", "2"} << QStringList{"10", "0,5"} << "3" << "11";
    // The point only groups thousands and the comma is the decimal sign, so the price is 1250.5.
    // The result is written without the grouping.
    QTest::newRow("thousands point groups") << QStringList{"1"} << QStringList{"1.250,50"} << "1" << "1250,5";
    // Each row's amount to the kuruş, as the printed report shows it, then the sum.
    QTest::newRow("three half kuruş rows")
        << QStringList{"1", "1", "1"} << QStringList{"0,005", "0,005", "0,005"} << "3" << "0,03";
    // 2,5 x 1,125 = 2,8125, shown as 2,81.
    QTest::newRow("2,5 x 1,125") << QStringList{"2,5"} << QStringList{"1,125"} << "2,5" << "2,81";
    QTest::newRow("text counts as 0") << QStringList{"x"} << QStringList{"10"} << "0" << "0";
}

void WriteOffStoreTest::totals()
{
    QFETCH(QStringList, quantities);
    QFETCH(QStringList, prices);
    QFETCH(QString, quantity);
    QFETCH(QString, amount);
    QVector<QStringList> rows;
    for (int i = 0; i < quantities.size(); ++i) {
        // The row is made full width, with empty cells, because the cells are set by column index.
        QStringList r(DusumCol::Count);
        r[DusumCol::Miktar] = quantities.at(i);
        r[DusumCol::BirimFiyat] = prices.at(i);
        rows << r;
    }
    const WriteOffTotals::Totals t = WriteOffTotals::toplamHesapla(rows);
    QCOMPARE(t.quantity, quantity);
    QCOMPARE(t.amount, amount);
}

// An empty rate gives an empty VAT total, while a rate that is no number gives 0. In both cases
// the price stays as it was.
void WriteOffStoreTest::vat_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("afterOneAdd");
    QTest::addColumn<QString>("afterTwoAdds");
    QTest::newRow("no rate") << "" << "" << "100" << "100";
    // 2 x 100 at 18 percent is 36. Adding VAT to the price gives 118, and adding it again works on
    // the raised price: 118 x 1,18 = 139,24.
    QTest::newRow("18") << "18" << "36" << "118" << "139,24";
    QTest::newRow("rate no number") << "x" << "0" << "100" << "100";
}

void WriteOffStoreTest::vat()
{
    QFETCH(QString, rate);
    QFETCH(QString, total);
    QFETCH(QString, afterOneAdd);
    QFETCH(QString, afterTwoAdds);
    QStringList r(DusumCol::Count);
    r[DusumCol::Miktar] = "2";
    r[DusumCol::BirimFiyat] = "100";
    r[DusumCol::KDV] = rate;
    // The second row is wholly empty and must add nothing to the total.
    QCOMPARE(WriteOffTotals::kdvToplam({r, QStringList(DusumCol::Count)}), total);
    const WriteOffTotals::KdvEkle once = WriteOffTotals::kdvEkle("100", rate);
    QCOMPARE(once.price, afterOneAdd);
    // The text from the first call is fed back in, so the result also has to be in a form that
    // kdvEkle() can read.
    QCOMPARE(WriteOffTotals::kdvEkle(once.price, rate).price, afterTwoAdds);
}

// Builds a main() with a QCoreApplication, so the test runs without a display. The moc file is
// included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(WriteOffStoreTest)
#include "tst_writeoffstore.moc"
