/*
 * Drives ReportFilters one choice at a time and compares which restrictions remain, the SQL
 * conditions and the values bound to them, then does the same for the default end date. Three of
 * the four tests are table driven: Qt Test runs the _data slot first and calls the slot of the
 * same name once per row, so the QFETCH names and types must match the columns. The remaining test
 * runs the conditions and the chooser statements against a real FIS table.
 */
#include "TestSupport.h"

#include "common/RunState.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "reports/ReportFilter.h"

#include <QtTest>

// The restrictions of the report choosers: which choice sets, keeps and clears
// which restriction and whether it builds; the statements they make; the
// default dates.
class ReportFilterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choiceRules_data();
    void choiceRules();
    void codeRangeAndContinuation_data();
    void codeRangeAndContinuation();
    void boundValuesMatchExactly();
    void defaultEndDate_data();
    void defaultEndDate();
};

namespace {

// A state with every restriction set, so a rule shows what it clears.
ReportFilters everySet()
{
    // Code and continuation are both filled although setOnes shows them as one letter, so a K
    // there does not tell which of the two survived.
    ReportFilters k;
    k.code = ReportFilter::range("HesapKod", "150", "151");
    k.continuation = ReportFilter::after("HesapKod", "150 01");
    k.unit = ReportFilter::equal("Unite", "U1");
    k.person = ReportFilter::equal("KimeVerildigi", "ALİ");
    k.description = ReportFilter::equal("Ozellik", "KALEM");
    return k;
}

// "kuko" letters: which of kod, unite, kime, ozellik are still set.
QString setOnes(const ReportFilters &k)
{
    // Each restriction has a fixed position, with a dash when it is empty. The state from everySet
    // gives "KUPO", and a person alone gives "--P-".
    QString s;
    s += k.code.isEmpty() && k.continuation.isEmpty() ? '-' : 'K';
    s += k.unit.isEmpty() ? '-' : 'U';
    s += k.person.isEmpty() ? '-' : 'P';
    s += k.description.isEmpty() ? '-' : 'O';
    return s;
}

} // namespace

void ReportFilterTest::choiceRules_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("builds");
    QTest::addColumn<QString>("left");   // restrictions set afterwards
    QTest::addColumn<QString>("value");  // value of the restriction the choice set

    QTest::newRow("description") << "ozellik" << "SİLGİ" << true << "---O" << "SİLGİ";
    // A blank or "0" choice builds nothing, yet it still clears everything, including the
    // description that was set before.
    QTest::newRow("description blank") << "ozellik" << " " << false << "----" << "";
    QTest::newRow("description zero") << "ozellik" << "0" << false << "----" << "";
    QTest::newRow("person") << "kime" << "VELİ" << true << "--P-" << "VELİ";
    QTest::newRow("person zero") << "kime" << "0" << false << "----" << "";
    QTest::newRow("person apostrophe") << "kime" << "O'NEİL" << true << "--P-" << "O'NEİL";
    // The value column stays empty here because the bitis branch reads no value back; only the K
    // position shows that a code restriction is present.
    QTest::newRow("end code") << "bitis" << "150 01 04 001" << true << "K---" << "";
    QTest::newRow("end code, both boxes empty") << "bitis" << "" << false << "K---" << "";
    // Changing the unit box never counts as a build, but it already drops the other restrictions.
    QTest::newRow("unit box typed") << "uniteKutusu" << "MUT" << false << "-U--" << "";
    QTest::newRow("unit box emptied") << "uniteKutusu" << "0" << false << "----" << "";
    // The restriction must hold the unit's code, "U9", and not the name that was picked, "MUTFAK".
    QTest::newRow("unit chosen") << "unite" << "MUTFAK" << true << "-U--" << "U9";
    // A name with no code behind it builds nothing but, unlike "0" in the box, leaves a unit
    // restriction set.
    QTest::newRow("unit gone") << "uniteGone" << "MUTFAK" << false << "-U--" << "";
}

void ReportFilterTest::choiceRules()
{
    QFETCH(QString, rule);
    QFETCH(QString, text);
    QFETCH(bool, builds);
    QFETCH(QString, left);
    QFETCH(QString, value);

    ReportFilters k = everySet();
    bool built = false;
    // Stays null in the branches that read no value back; a null QString equals "", so those rows
    // still compare equal.
    QString got;
    if (rule == "ozellik") {
        built = k.descriptionChosen(text);
        got = k.description.value;
    } else if (rule == "kime") {
        built = k.personChosen(text);
        got = k.person.value;
    } else if (rule == "bitis") {
        built = k.endCodeChosen(QString(), text);
    } else if (rule == "uniteKutusu") {
        k.unitBoxChanged(text);
    } else if (rule == "unite") {
        built = k.unitChosen(text, "U9");
        got = k.unit.value;
    } else if (rule == "uniteGone") {
        built = k.unitChosen(text, QString());
    }
    QCOMPARE(built, builds);
    QCOMPARE(setOnes(k), left);
    QCOMPARE(got, value);
}

void ReportFilterTest::codeRangeAndContinuation_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("after");  // continuation set before the build
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");

    // The spaces around the end code must be gone from the bound value, and the values must come
    // in the order of their question marks.
    QTest::newRow("range") << "150" << " 150 02 " << "" << "HesapKod >= ? AND HesapKod <= ?"
                           << QVariantList{"150", "150 02"};
    // An empty bound is open: the range then admits every code on its other side.
    QTest::newRow("empty end") << "150" << "" << "" << "HesapKod >= ?" << QVariantList{"150"};
    QTest::newRow("empty start") << "" << "150 02" << "" << "HesapKod <= ?" << QVariantList{"150 02"};
    // A range replaces the continuation; without one the continuation holds.
    // Paging moves on within a chosen range.
    QTest::newRow("range with continuation") << "150" << "151" << "150 01"
                                             << "HesapKod >= ? AND HesapKod <= ? AND HesapKod > ?"
                                             << QVariantList{"150", "151", "150 01"};
    QTest::newRow("continuation") << "" << "" << " 150 01 " << "HesapKod > ?" << QVariantList{"150 01"};
    // Continuing from an empty code still makes a condition: "HesapKod > ''" holds for each
    // non-empty code, so paging starts at the first one.
    QTest::newRow("continuation from nothing") << "" << "" << "" << "HesapKod > ?" << QVariantList{""};
}

void ReportFilterTest::codeRangeAndContinuation()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, after);
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    ReportFilters k;
    // Rows with a range and no continuation skip this call, because continuing after an empty text
    // would add a third condition. With both bounds empty it is made even for an empty text, which
    // the last row relies on.
    if (!after.isEmpty() || (start.isEmpty() && end.isEmpty()))
        k.continueAfter(after);
    k.atBuildStart("x", start, end);
    QVariantList got;
    // The conditions start with " AND ", so a caller has to put them behind an existing condition.
    QCOMPARE(k.codeConditions(got), " AND " + sql);
    QCOMPARE(got, values);
}

void ReportFilterTest::boundValuesMatchExactly()
{
    TestDataFolder folder;
    QVERIFY2(folder.ok(), qPrintable(folder.error()));
    QSqlDatabase db = Database::connection(DbFile::Envarta);
    // "O'NEİL X" is a near miss that a prefix match would also find, and the apostrophe would end
    // a quoted literal if the name were pasted into the SQL. The padded ' K ' on all three lines
    // lets the chooser check below show both trimming and merging of duplicates.
    for (const char *who : {"O'NEİL", "O'NEİL X", "ALİ"})
        Sql::exec(db, "INSERT INTO FIS (HesapKod, KimeVerildigi, Ozellik) VALUES ('150 01', ?, ' K ')",
                  {QString::fromUtf8(who)});
    // The only line under 253; it has no description, so the choosers also have a missing value to
    // leave out.
    Sql::exec(db, "INSERT INTO FIS (HesapKod, KimeVerildigi) VALUES ('253 01', 'DEMİR')");

    ReportFilters k;
    QVERIFY(k.personChosen(QString::fromUtf8("O'NEİL")));
    QVariantList values;
    // Built in its own statement so that the values are filled before they are passed on; within
    // one call the order of evaluating arguments is not fixed. "WHERE 1" gives the leading AND
    // something to follow.
    const QString where = k.lineConditions(values);
    QCOMPARE(Sql::scalar(db, "SELECT count(*) FROM FIS WHERE 1" + where, values).toInt(), 1);

    // The choosers offer each variant's values once, trimmed, never empty.
    QSqlQuery q = Sql::exec(db, ChooserStatements::descriptions("T"));
    QStringList got;
    while (q.next())
        got << q.value(0).toString();
    QCOMPARE(got, QStringList{"K"});
    // Kind "D" must give the person on the 253 line and none of the three on 150.
    q = Sql::exec(db, ChooserStatements::persons("D"));
    got.clear();
    while (q.next())
        got << q.value(0).toString();
    QCOMPARE(got, QStringList{QString::fromUtf8("DEMİR")});
    // A blank kind must still give valid SQL, but match none of the four lines.
    QCOMPARE(Sql::scalar(db, "SELECT count(*) FROM FIS WHERE " + GoodsKind::condition(" ")).toInt(), 0);
}

void ReportFilterTest::defaultEndDate_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("expected");
    // A working year before today's ends on its last day; the current year ends today.
    QTest::newRow("year over") << 2023 << QDate(2024, 5, 6) << QDate(2023, 12, 31);
    QTest::newRow("same year") << 2024 << QDate(2024, 5, 6) << QDate(2024, 5, 6);
    // A later year keeps today's day and month, so 6 May 2024 becomes 6 May 2025.
    QTest::newRow("later year") << 2025 << QDate(2024, 5, 6) << QDate(2025, 5, 6);
    // 29 February 2025 does not exist, so the day falls back to the 28th instead of giving an
    // invalid date; 2028 is a leap year and keeps the 29th.
    QTest::newRow("29 February, no leap year") << 2025 << QDate(2024, 2, 29) << QDate(2025, 2, 28);
    QTest::newRow("29 February, leap year") << 2028 << QDate(2024, 2, 29) << QDate(2028, 2, 29);
}

void ReportFilterTest::defaultEndDate()
{
    QFETCH(int, year);
    QFETCH(QDate, today);
    QFETCH(QDate, expected);
    // Today is passed in, so the result does not depend on the day the test runs.
    QCOMPARE(RunState::defaultEndDate(year, today), expected);
}

// Runs without a GUI application, so no display is needed. The moc file has to be included below
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(ReportFilterTest)
#include "tst_reportfilter.moc"
