/*
 * Checks Turkish case conversion, ordering and date text against tables of expected values. Qt
 * Test runs the private slots one by one, and a slot whose name ends in _data fills the rows that
 * its namesake then fetches. The order is asked in three forms, on QString, on UTF-8 bytes and on
 * weights computed beforehand, and the three must agree in sign. Stored dates are compared with
 * what QDate::fromString makes of them instead of with fixed answers.
 */
#include "common/TurkishText.h"

#include <QtTest>

class TurkishTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void upperAndLower_data();
    void upperAndLower();
    void order_data();
    void order();
    void utf8OrderMatchesTextOrder();
    void dates();
    void storedDatesReadAsQtReadsThem_data();
    void storedDatesReadAsQtReadsThem();
};

void TurkishTextTest::upperAndLower_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::newRow("dotted and dotless i") << "ılık iğne" << "ILIK İĞNE" << "ılık iğne";
    QTest::newRow("capitals") << "IŞIK İÇİN" << "IŞIK İÇİN" << "ışık için";
    QTest::newRow("other letters") << "çöğüş" << "ÇÖĞÜŞ" << "çöğüş";
    QTest::newRow("digits and signs") << "a4 %50" << "A4 %50" << "a4 %50";
}

void TurkishTextTest::upperAndLower()
{
    QFETCH(QString, text);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QCOMPARE(TurkishText::toUpper(text), upper);
    // Lower case is made from the upper column, not from text: "ılık iğne" goes up to "ILIK İĞNE"
    // and must come back with ı and i still apart.
    QCOMPARE(TurkishText::toLower(upper), lower);
}

void TurkishTextTest::order_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The second letters pull the other way: if ç counted as c, "ÇA" would come before "CZ" and
    // the row would fail. The rows for ğ, İ, ö, ş and ü are built alike.
    QTest::newRow("c before ç") << "CZ" << "ÇA";
    QTest::newRow("ç before d") << "çay" << "dolap";
    QTest::newRow("g before ğ") << "GZ" << "ĞA";
    QTest::newRow("h before ı") << "hz" << "ılık";
    QTest::newRow("ı before i") << "ıspanak" << "iğne";
    QTest::newRow("I is the capital of ı") << "IZ" << "İA";
    QTest::newRow("o before ö") << "oz" << "öa";
    QTest::newRow("s before ş") << "sz" << "şa";
    QTest::newRow("u before ü") << "uz" << "üa";
    QTest::newRow("digits before letters") << "9" << "A";
    // The blank itself must count. If it were skipped, "AB" would be compared with "A1" and the
    // digit would come first.
    QTest::newRow("blank before digits") << "A B" << "A1";
    QTest::newRow("shorter first") << "KALEM" << "KALEMLİK";
}

void TurkishTextTest::order()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    // Asked in both directions, so a compare that gave the same sign whatever the order of its
    // arguments would fail.
    QVERIFY(TurkishText::compare(before, after) < 0);
    QVERIFY(TurkishText::compare(after, before) > 0);
}

void TurkishTextTest::utf8OrderMatchesTextOrder()
{
    // Ş and ş are the bytes C5 9E and C5 9F, İ and ı are C4 B0 and C4 B1. A byte-wise skip of the
    // common start would stop between the two bytes of such a letter, so it has to step back to
    // the letter's first byte.
    const QStringList words{"ÇAY", "çay", "İNCE", "ılık", "IŞIK", "dolap", "Öğrenci", "şeker",
                            "ütü", "zil", "1. SINIF", "A4 KAĞIT", "", "ñ",
                            // long common starts, differing inside a two-byte letter
                            "KALEM KAŞ", "KALEM KAş", "KALEM KAı", "KALEM KAİ", "KALEM KAI", "KALEM KA"};
    for (const QString &a : words) {
        for (const QString &b : words) {
            const QByteArray ua = a.toUtf8();
            const QByteArray ub = b.toUtf8();
            const int byText = TurkishText::compare(a, b);
            const int byUtf8 = TurkishText::compareUtf8(ua.constData(), int(ua.size()),
                                                        ub.constData(), int(ub.size()));
            // Only the signs are compared; the sizes of the two results may differ. Each word also
            // meets itself, which covers the zero case.
            QVERIFY2((byText < 0) == (byUtf8 < 0) && (byText == 0) == (byUtf8 == 0),
                     qPrintable(a + " / " + b));
            // Weighed once each, they sort the same.
            const int byWeights = TurkishText::weightsUtf8(ua.constData(), int(ua.size()))
                                      .compare(TurkishText::weightsUtf8(ub.constData(), int(ub.size())));
            QVERIFY2((byWeights < 0) == (byUtf8 < 0) && (byWeights == 0) == (byUtf8 == 0),
                     qPrintable(a + " / " + b));
        }
    }
    // Case does not break a tie: the result is exactly 0, not just a small difference.
    QCOMPARE(TurkishText::compare("çay", "ÇAY"), 0);
}

void TurkishTextTest::dates()
{
    QCOMPARE(TurkishText::formatDate(QDate(2024, 3, 5)), QString("05.03.2024"));
    QCOMPARE(TurkishText::formatDate(QDate()), QString());
    QCOMPARE(TurkishText::formatDate(QDate(1900, 1, 1)), QString("01.01.1900"));
    QCOMPARE(TurkishText::formatDate(QDate(2031, 12, 31)), QString("31.12.2031"));
    QCOMPARE(TurkishText::formatDate(QDate(812, 7, 9)), QString("09.07.0812"));
    QCOMPARE(TurkishText::shownDate("2024-03-05"), QString("05.03.2024"));
    // 30 February is no date, so the stored text is shown as it stands instead of a blank.
    QCOMPARE(TurkishText::shownDate("2024-02-30"), QString("2024-02-30"));
    QCOMPARE(TurkishText::shownDate(""), QString());
    QCOMPARE(TurkishText::parseDate("5.3.2024"), QDate(2024, 3, 5));
    QCOMPARE(TurkishText::parseDate("31.02.2024"), QDate());
    QCOMPARE(TurkishText::isoDate(QDate(2024, 3, 5)), QString("2024-03-05"));
    QCOMPARE(TurkishText::fromIsoDate("2024-03-05"), QDate(2024, 3, 5));
}

void TurkishTextTest::storedDatesReadAsQtReadsThem_data()
{
    QTest::addColumn<QString>("stored");
    // No answers are listed here; the test asks Qt for them. The rows include leap days, months
    // and days out of range, year 0, which QDate does not have, other separators, and a time after
    // the date.
    for (const char *text : {"2024-03-05", "1900-01-01", "9999-12-31", "2024-02-29", "2023-02-29",
                             "2024-02-30", "2024-13-01", "2024-00-10", "2024-03-00", "0000-01-01",
                             "2024-03-05T10:20:30", "2024-03-05 10:20", "2024/03/05", "2024.03.05",
                             "2024-3-5", " 2024-03-05", "2024-03-0x", "+024-03-05", "abcd-ef-gh", "2024",
                             ""})
        QTest::newRow(text) << QString::fromLatin1(text);
    // These characters are digits to QChar but not ASCII digits, so a reading that relied on
    // QChar::isDigit could take them for 2024.
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0662\u0660\u0662\u0664-03-05");
    QTest::newRow("null") << QString();
}

// The quick reading of a stored date gives what Qt's own reading gives.
void TurkishTextTest::storedDatesReadAsQtReadsThem()
{
    QFETCH(QString, stored);
    // Only the first ten characters count, so "2024-03-05T10:20:30" is read as "2024-03-05".
    const QDate expected = QDate::fromString(stored.left(10), Qt::ISODate);
    QCOMPARE(TurkishText::fromIsoDate(stored), expected);
    QCOMPARE(TurkishText::shownDate(stored),
             expected.isValid() ? TurkishText::formatDate(expected) : stored);
}

QTEST_MAIN(TurkishTextTest)
#include "tst_turkishtext.moc"
