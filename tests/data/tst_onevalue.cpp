/*
 * Checks the readers that take one value out of a table: a sum, a greatest number or text, a
 * single field as text, and the next free number. Each test makes a TestDataFolder before it
 * touches the database, writes known rows into GENEL and compares what the readers return. The
 * readers get a database name, a table, a column and, if wanted, a condition with its bound
 * values. Finding no row is an ordinary answer (0, empty text or a proposal of 1), while a
 * statement that cannot run throws Sql::Error.
 */
#include "TestSupport.h"

#include "data/Database.h"
#include "data/OneValue.h"
#include "data/Sql.h"

#include <QtTest>

using namespace OneValue;

namespace {

// A small table in GENEL: text codes as a definition window keeps them, a
// number column and a text amount column.
void makeTable(const QList<QVariantList> &rows)
{
    QSqlDatabase db = Database::connection(DbFile::Genel);
    // The declared types decide how SQLite stores what is bound: a code stays text even when it
    // looks like a number, and a whole number in Tutar becomes a real. The statement fails if
    // Deneme exists already, so call this once per data folder.
    Sql::exec(db, "CREATE TABLE Deneme(Kod TEXT, Adi TEXT, Tutar REAL, Metin TEXT)");
    // Every row needs exactly four values, in column order, one for each placeholder below.
    for (const QVariantList &r : rows)
        Sql::exec(db, "INSERT INTO Deneme VALUES(?,?,?,?)", r);
}

// A null that still has the type QString: it is stored as SQL NULL, yet typeId() reports a string.
// nextNumberNeverNegative() therefore has to look at the text as well to tell it from a code.
QVariant null() { return QVariant(QMetaType(QMetaType::QString)); }

using Next = std::optional<qint64>;

} // namespace

// A slot whose name ends in _data supplies the rows for the slot named before the suffix, which
// then runs once per row with a data folder of its own.
class OneValueTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyTable();
    void nullsOnly();
    void nextNumberComparesNumbers();
    void codesReadByTheirLeadingNumber_data();
    void codesReadByTheirLeadingNumber();
    void nextNumberNeverNegative_data();
    void nextNumberNeverNegative();
    void sumOfNumbersAndTypedTexts();
    void greatestText();
    void degerGetirTakesTheLastRow();
    void boundValuesCannotChangeTheStatement();
    void conditionWithoutLeadingBlank();
    void failuresReachTheCaller();
};

void OneValueTest::emptyTable()
{
    TestDataFolder folder;
    QVERIFY2(folder.ok(), qPrintable(folder.error()));
    makeTable({});
    QCOMPARE(toplamAl(DbFile::Genel, "Deneme", "Tutar"), 0.0);
    QCOMPARE(enBuyukSayi(DbFile::Genel, "Deneme", "Kod"), 0.0);
    // QCOMPARE takes a null and an empty QString as equal, so this asks for no text, not for a
    // particular kind of emptiness.
    QCOMPARE(enBuyukMetin(DbFile::Genel, "Deneme", "Kod"), QString());
    QCOMPARE(degerGetir(DbFile::Genel, "Deneme", "Adi"), QString());
    // Nothing stored counts as 0, and the proposal is one more.
    QCOMPARE(nextNumber(DbFile::Genel, "Deneme", "Kod"), Next(1));
}

// Differs from the empty table in that rows are found but hold NULL: the answers must be the same,
// for the number column as well as for the text ones.
void OneValueTest::nullsOnly()
{
    TestDataFolder folder;
    makeTable({{null(), null(), QVariant(QMetaType(QMetaType::Double)), null()},
               {null(), null(), QVariant(QMetaType(QMetaType::Double)), null()}});
    QCOMPARE(toplamAl(DbFile::Genel, "Deneme", "Tutar"), 0.0);
    QCOMPARE(toplamAl(DbFile::Genel, "Deneme", "Metin"), 0.0);
    QCOMPARE(enBuyukSayi(DbFile::Genel, "Deneme", "Kod"), 0.0);
    QCOMPARE(enBuyukMetin(DbFile::Genel, "Deneme", "Kod"), QString());
    QCOMPARE(degerGetir(DbFile::Genel, "Deneme", "Adi"), QString());
    QCOMPARE(degerGetir(DbFile::Genel, "Deneme", "Tutar"), QString());
    QCOMPARE(nextNumber(DbFile::Genel, "Deneme", "Kod"), Next(1));
}

void OneValueTest::nextNumberComparesNumbers()
{
    TestDataFolder folder;
    QList<QVariantList> rows;
    // Kod gets the number as text and Tutar the same number as a real, so both columns must lead
    // to the same proposal.
    for (int i = 1; i <= 10; ++i)
        rows << QVariantList{QString::number(i), "x", i, QString()};
    makeTable(rows);
    // "9" sorts after "10" as text; the proposal follows the numbers.
    QCOMPARE(enBuyukMetin(DbFile::Genel, "Deneme", "Kod"), QString("9"));
    QCOMPARE(enBuyukSayi(DbFile::Genel, "Deneme", "Kod"), 10.0);
    QCOMPARE(nextNumber(DbFile::Genel, "Deneme", "Kod"), Next(11));
    QCOMPARE(nextNumber(DbFile::Genel, "Deneme", "Tutar"), Next(11));
    // The condition leaves the codes 1 to 4, so the proposal is 5 although 5 is taken in the whole
    // table: only rows that meet the condition count.
    QCOMPARE(nextNumber(DbFile::Genel, "Deneme", "Kod", " WHERE Tutar < ?", {5}), Next(5));
    // No row meets the condition, which gives the same answer as an empty table.
    QCOMPARE(nextNumber(DbFile::Genel, "Deneme", "Kod", " WHERE Tutar > ?", {99}), Next(1));
}

void OneValueTest::codesReadByTheirLeadingNumber_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<double>("greatest");
    QTest::addColumn<qint64>("next");
    QTest::newRow("letter first counts as 0") << QStringList{"A7"} << 0.0 << qint64(1);
    QTest::newRow("letter first beside numbers") << QStringList{"A7", "3"} << 3.0 << qint64(4);
    QTest::newRow("letters after") << QStringList{"12A", "9"} << 12.0 << qint64(13);
    // Blanks are dropped before the number is read, so "1 2" is 12. Stopping at the blank would
    // read 1 and make 9 the greatest.
    QTest::newRow("blanks inside") << QStringList{"1 2", "9"} << 12.0 << qint64(13);
    // The greatest value keeps its fraction, 12.5, while the proposal goes on from the whole part:
    // 12 + 1 = 13.
    QTest::newRow("decimal comma") << QStringList{"12,5"} << 12.5 << qint64(13);
}

void OneValueTest::codesReadByTheirLeadingNumber()
{
    QFETCH(QStringList, codes);
    QFETCH(double, greatest);
    QFETCH(qint64, next);
    TestDataFolder folder;
    QList<QVariantList> rows;
    for (const QString &c : codes)
        rows << QVariantList{c, "x", 0, QString()};
    makeTable(rows);
    QCOMPARE(enBuyukSayi(DbFile::Genel, "Deneme", "Kod"), greatest);
    // QCOMPARE wants the same type on both sides, hence the plain number is wrapped in the
    // optional that nextNumber() returns.
    QCOMPARE(nextNumber(DbFile::Genel, "Deneme", "Kod"), Next(next));
}

// The proposal after the unit codes stored: the greatest number a code begins
// with, plus one, or no proposal at all when that does not fit in 64 bits;
// never a number below 1. Numbers are stored as numbers in a column without a
// type, texts as typed into Unite_K.
void OneValueTest::nextNumberNeverNegative_data()
{
    QTest::addColumn<QVariantList>("stored");
    QTest::addColumn<Next>("next");
    // An empty optional means that there is no proposal, which is different from proposing 1.
    const Next none;
    QTest::newRow("empty table") << QVariantList{} << Next(1);
    QTest::newRow("usual codes") << QVariantList{"1", "2", "10"} << Next(11);
    QTest::newRow("text codes beside numbers") << QVariantList{"A7", "B", "3"} << Next(4);
    QTest::newRow("letters only") << QVariantList{"A7", "ÇAY"} << Next(1);
    QTest::newRow("leading zeros") << QVariantList{"007"} << Next(8);
    // Reading stops at the E, so the text gives 4 and the proposal is 5. The real 4e21 further
    // down is taken at its full size and gives no proposal.
    QTest::newRow("exponent text counts by its digits") << QVariantList{"4E21", "3"} << Next(5);
    QTest::newRow("20 digits") << QVariantList{"12345678901234567890", "5"} << none;
    QTest::newRow("largest 64-bit number") << QVariantList{"9223372036854775807"} << none;
    // The last proposal that still fits. It needs exact 64-bit arithmetic: a double cannot hold
    // this number and would round it up to 2^63.
    QTest::newRow("one below the largest") << QVariantList{"9223372036854775806"} << Next(9223372036854775807LL);
    QTest::newRow("negative text") << QVariantList{"-5"} << Next(1);
    QTest::newRow("decimal comma text") << QVariantList{"12,5"} << Next(13);
    // The fraction is cut, not rounded: 12.9 counts as 12 and gives 13, where rounding would give
    // 14.
    QTest::newRow("decimal point text") << QVariantList{"12.9"} << Next(13);
    QTest::newRow("number") << QVariantList{qlonglong(41)} << Next(42);
    QTest::newRow("negative number") << QVariantList{qlonglong(-5), -7.5} << Next(1);
    QTest::newRow("fraction number") << QVariantList{12.5} << Next(13);
    QTest::newRow("largest 64-bit integer") << QVariantList{qlonglong(9223372036854775807LL)} << none;
    QTest::newRow("huge real") << QVariantList{4e21} << none;
    // The value that is too large decides for the whole column; the proposal must not fall back to
    // 13 from the text beside it.
    QTest::newRow("huge real beside a text") << QVariantList{4e21, "12"} << none;
    QTest::newRow("nulls and blanks") << QVariantList{null(), "", "  "} << Next(1);
}

void OneValueTest::nextNumberNeverNegative()
{
    QFETCH(QVariantList, stored);
    QFETCH(Next, next);
    TestDataFolder folder;
    QSqlDatabase db = Database::connection(DbFile::Genel);
    // Without a declared type SQLite keeps each value in the form it was bound in, so integers,
    // reals and texts can stand in one column.
    Sql::exec(db, "CREATE TABLE Kodlar(Kod)");
    bool codes = true;  // every value a code a unit could have
    for (const QVariant &v : stored) {
        Sql::exec(db, "INSERT INTO Kodlar VALUES(?)", {v});
        // One number, null or blank text turns this off for good. An empty list leaves it on, so
        // the empty case is also tried on Unite_K.
        codes = codes && v.typeId() == QMetaType::QString && !v.toString().trimmed().isEmpty();
    }
    QCOMPARE(nextNumber(DbFile::Genel, "Kodlar", "Kod"), next);
    if (codes) {
        for (const QVariant &v : stored)
            Sql::exec(db, "INSERT INTO Unite_K (UniteKod, UniteAd) VALUES(?, 'x')", {v});
        QCOMPARE(nextNumber(DbFile::Genel, "Unite_K", "UniteKod"), next);
    }
}

// Text amounts are read with a decimal comma, 1.25 + 2 = 3.25; stopping at the comma would give 3.
// The null in the third row adds nothing to either sum.
void OneValueTest::sumOfNumbersAndTypedTexts()
{
    TestDataFolder folder;
    makeTable({{"1", "a", 12.5, "1,25"},
               {"2", "b", 0.25, "2"},
               {"3", "c", QVariant(QMetaType(QMetaType::Double)), null()}});
    QCOMPARE(toplamAl(DbFile::Genel, "Deneme", "Tutar"), 12.75);
    // A greatest value keeps its fraction.
    QCOMPARE(enBuyukSayi(DbFile::Genel, "Deneme", "Tutar"), 12.5);
    QCOMPARE(toplamAl(DbFile::Genel, "Deneme", "Metin"), 3.25);
    QCOMPARE(toplamAl(DbFile::Genel, "Deneme", "Tutar", " WHERE Kod = ?", {"2"}), 0.25);
}

void OneValueTest::greatestText()
{
    TestDataFolder folder;
    makeTable({{"150 01 04 001", "a", 1, ""},
               {"150 01 04 002", "b", 2, ""},
               {"150 01 05 001", "c", 3, ""}});
    // The greatest code of the whole table is 150 01 05 001; the prefix condition keeps it out.
    // The doubled backslash is a single one in the SQL and names the escape character for the LIKE
    // pattern.
    QCOMPARE(enBuyukMetin(DbFile::Genel, "Deneme", "Kod", " WHERE Kod LIKE ? ESCAPE '\\'",
                          {Sql::likePrefix("150 01 04")}),
             QString("150 01 04 002"));
    QCOMPARE(enBuyukMetin(DbFile::Genel, "Deneme", "Kod", " WHERE Kod LIKE ? ESCAPE '\\'",
                          {Sql::likePrefix("150 01 09")}),
             QString());
}

void OneValueTest::degerGetirTakesTheLastRow()
{
    TestDataFolder folder;
    makeTable({{"1", "  Birinci  ", 1234.5, ""},
               {"1", "İkinci", 7, ""},
               {"2", "Üçüncü", 0.5, ""}});
    // Two rows have code 1; without an order in the condition the one inserted later is returned.
    QCOMPARE(degerGetir(DbFile::Genel, "Deneme", "Adi", " WHERE Kod = ?", {"1"}),
             QString("İkinci"));
    // A leading blank sorts below the letters, so descending order puts "  Birinci  " last. It
    // comes back trimmed, though the stored text keeps its blanks, as the condition of the next
    // check shows.
    QCOMPARE(degerGetir(DbFile::Genel, "Deneme", "Adi", " WHERE Kod = ? ORDER BY Adi DESC", {"1"}),
             QString("Birinci"));
    // Numbers come back in the Turkish general form.
    QCOMPARE(degerGetir(DbFile::Genel, "Deneme", "Tutar", " WHERE Adi = ?", {"  Birinci  "}),
             QString("1234,5"));
    QCOMPARE(degerGetir(DbFile::Genel, "Deneme", "Tutar", " WHERE Kod = ?", {"2"}), QString("0,5"));
    QCOMPARE(degerGetir(DbFile::Genel, "Deneme", "Adi", " WHERE Kod = ?", {"9"}), QString());
}

void OneValueTest::boundValuesCannotChangeTheStatement()
{
    TestDataFolder folder;
    makeTable({{"O'NEIL", "Tırnaklı", 5, ""}, {"X", "Diğer", 7, ""}});
    QCOMPARE(degerGetir(DbFile::Genel, "Deneme", "Adi", " WHERE Kod = ?", {"O'NEIL"}),
             QString("Tırnaklı"));
    // The whole text is compared as one code, which no row has, so the sum is 0. Read as part of
    // the statement it would match both rows and give 12.
    QCOMPARE(toplamAl(DbFile::Genel, "Deneme", "Tutar", " WHERE Kod = ?", {"' OR '1'='1"}), 0.0);
    QCOMPARE(enBuyukSayi(DbFile::Genel, "Deneme", "Tutar", " WHERE Kod = ?",
                         {"X'; DROP TABLE Deneme; --"}),
             0.0);
    // The table still stands with both rows: 5 + 7 = 12.
    QCOMPARE(toplamAl(DbFile::Genel, "Deneme", "Tutar"), 12.0);
}

void OneValueTest::conditionWithoutLeadingBlank()
{
    TestDataFolder folder;
    makeTable({{"1", "a", 5, ""}, {"2", "b", 7, ""}});
    // The reader has to separate the table name from the condition itself; joined directly they
    // would read "DenemeWHERE".
    QCOMPARE(toplamAl(DbFile::Genel, "Deneme", "Tutar", "WHERE Kod = ?", {"2"}), 7.0);
}

// A wrong table, a wrong column and an unfinished condition must each throw. Answering 0 or empty
// text instead would look just like a table without rows.
void OneValueTest::failuresReachTheCaller()
{
    TestDataFolder folder;
    makeTable({});
    QVERIFY_THROWS_EXCEPTION(Sql::Error, toplamAl(DbFile::Genel, "YokTablo", "Tutar"));
    QVERIFY_THROWS_EXCEPTION(Sql::Error, degerGetir(DbFile::Genel, "Deneme", "YokSutun"));
    QVERIFY_THROWS_EXCEPTION(Sql::Error, nextNumber(DbFile::Genel, "Deneme", "Kod", " WHERE"));
}

// The readers need no window, so the test runs on a QCoreApplication.
QTEST_GUILESS_MAIN(OneValueTest)
#include "tst_onevalue.moc"
