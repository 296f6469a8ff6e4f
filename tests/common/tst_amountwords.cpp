/*
 * Checks the Turkish wording of whole numbers, of kuruş and of the digit groups they are built
 * from, using Qt Test data tables. Qt Test runs a slot ending in _data first, then calls the slot
 * of the same name without that ending once per row. The two are tied only by text: a column's
 * name and type must match the QFETCH that reads it, or the test fails at run time.
 */
#include "common/AmountWords.h"

#include <QtTest>

using namespace Amounts;

// Amounts in Turkish words, as an official document writes the lira and the
// kuruş parts of an amount.
class AmountWordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wholeNumbers_data();
    void wholeNumbers();
    void kurus_data();
    void kurus();
    void groups_data();
    void groups();
};

void AmountWordsTest::wholeNumbers_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("words");
    QTest::newRow("0") << qint64(0) << "";
    QTest::newRow("7") << qint64(7) << "Yedi";
    QTest::newRow("60 is Atmış") << qint64(60) << "Atmış";
    // One hundred and one thousand take no leading "Bir", while a million and a milliard keep it:
    // "Yüz", "Bin", but "BirMilyon".
    QTest::newRow("100") << qint64(100) << "Yüz";
    QTest::newRow("101") << qint64(101) << "YüzBir";
    QTest::newRow("1000") << qint64(1000) << "Bin";
    QTest::newRow("1001") << qint64(1001) << "BinBir";
    QTest::newRow("2500") << qint64(2500) << "İkiBinBeşYüz";
    QTest::newRow("21345") << qint64(21345) << "YirmiBirBinÜçYüzKırkBeş";
    QTest::newRow("100000") << qint64(100000) << "YüzBin";
    // "Bir" is dropped only when the whole thousands group is 001; 101 gives "YüzBir" and then
    // "Bin".
    QTest::newRow("101000: a thousands group 101 is not 001") << qint64(101000) << "YüzBirBin";
    QTest::newRow("1000000") << qint64(1000000) << "BirMilyon";
    QTest::newRow("1001000") << qint64(1001000) << "BirMilyonBin";
    // The thousands group here is 000, so it must add no "Bin" either.
    QTest::newRow("1000001") << qint64(1000001) << "BirMilyonBir";
    QTest::newRow("2000000000") << qint64(2000000000) << "İkiMilyar";
    QTest::newRow("1001001001") << qint64(1001001001) << "BirMilyarBirMilyonBinBir";
    QTest::newRow("greatest") << qint64(999999999999LL)
                              << "DokuzYüzDoksanDokuzMilyarDokuzYüzDoksanDokuzMilyon"
                                 "DokuzYüzDoksanDokuzBinDokuzYüzDoksanDokuz";
    // Twelve digits, four groups of three, are the limit. Beyond it the result is empty, as for
    // zero and negatives, so a caller can't tell these cases apart by the text.
    QTest::newRow("one past the greatest") << qint64(1000000000000LL) << "";
    QTest::newRow("negative") << qint64(-5) << "";
}

void AmountWordsTest::wholeNumbers()
{
    QFETCH(qint64, number);
    QFETCH(QString, words);
    QCOMPARE(SayiYazi(number), words);
}

void AmountWordsTest::kurus_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("words");
    QTest::newRow("0") << 0 << "";
    QTest::newRow("5") << 5 << "Beş";
    QTest::newRow("10") << 10 << "On";
    QTest::newRow("45") << 45 << "KırkBeş";
    QTest::newRow("50") << 50 << "Elli";
    QTest::newRow("66") << 66 << "AtmışAltı";
    QTest::newRow("99") << 99 << "DoksanDokuz";
    // A hundred kuruş is out of range and gives empty text; it isn't carried over into a lira.
    QTest::newRow("100") << 100 << "";
    QTest::newRow("negative") << -1 << "";
}

void AmountWordsTest::kurus()
{
    QFETCH(int, number);
    QFETCH(QString, words);
    QCOMPARE(KurusYazi(number), words);
}

void AmountWordsTest::groups_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("three");  // UcHaneYazi
    QTest::addColumn<QString>("two");    // IkiHaneYazi of the last two digits
    QTest::newRow("000") << "000" << "" << "";
    QTest::newRow("100") << "100" << "Yüz" << "";
    QTest::newRow("342") << "342" << "ÜçYüzKırkİki" << "Kırkİki";
    QTest::newRow("060") << "060" << "Atmış" << "Atmış";
    QTest::newRow("907") << "907" << "DokuzYüzYedi" << "Yedi";
    QTest::newRow("183") << "183" << "YüzSeksenÜç" << "SeksenÜç";
    // "7" must read like "007". right(2) returns the whole text when it is shorter, so IkiHaneYazi
    // also receives just "7".
    QTest::newRow("short text filled on the left") << "7" << "Yedi" << "Yedi";
}

void AmountWordsTest::groups()
{
    QFETCH(QString, digits);
    QFETCH(QString, three);
    QFETCH(QString, two);
    // A failed QCOMPARE leaves the slot, so the two-digit check is skipped for that row.
    QCOMPARE(UcHaneYazi(digits), three);
    QCOMPARE(IkiHaneYazi(digits.right(2)), two);
}

// No GUI application is created, so the test runs without a display. The moc include is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(AmountWordsTest)
#include "tst_amountwords.moc"
