/*
 * Spells numbers in Turkish by padding them to a fixed count of digits and turning each digit into
 * a word from a table. SayiYazi cuts twelve digits into four groups of three and hands the
 * non-zero ones to UcHaneYazi, while KurusYazi passes two digits to IkiHaneYazi. Both group
 * functions read their text through digitsOf, which keeps the table indexes within 0 to 9.
 */
#include "common/AmountWords.h"

#include <QList>

#include <array>

namespace Amounts {

namespace {

// Zero gives the empty text, so callers join words without testing for it; digit must be 0 to 9,
// since the array access is unchecked.
const QString &onesWord(int digit)
{
    static const std::array<QString, 10> words = {
        QString(),
        QStringLiteral("Bir"),
        QStringLiteral("İki"),
        QStringLiteral("Üç"),
        QStringLiteral("Dört"),
        QStringLiteral("Beş"),
        QStringLiteral("Altı"),
        QStringLiteral("Yedi"),
        QStringLiteral("Sekiz"),
        QStringLiteral("Dokuz"),
    };
    return words[size_t(digit)];
}

const QString &tensWord(int digit)
{
    // "Atmış" is the form the program has always printed.
    static const std::array<QString, 10> words = {
        QString(),
        QStringLiteral("On"),
        QStringLiteral("Yirmi"),
        QStringLiteral("Otuz"),
        QStringLiteral("Kırk"),
        QStringLiteral("Elli"),
        QStringLiteral("Atmış"),
        QStringLiteral("Yetmiş"),
        QStringLiteral("Seksen"),
        QStringLiteral("Doksan"),
    };
    return words[size_t(digit)];
}

// The last n characters of a digit text, filled with "0" on the left; a
// character that is no digit counts as 0.
QList<int> digitsOf(const QString &text, int n)
{
    QString t = text.right(n);
    // right(n) leaves at most n characters, so the fill count is never negative.
    t.prepend(QString(n - t.size(), u'0'));
    QList<int> out;
    for (QChar c : t)
        out << (c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0);
    return out;
}

} // namespace

QString UcHaneYazi(const QString &digits)
{
    const QList<int> d = digitsOf(digits, 3);
    QString out;
    // One hundred is plain "Yüz", without "Bir": "142" gives "YüzKırkİki".
    if (d[0] == 1)
        out = QStringLiteral("Yüz");
    else if (d[0] > 1)
        out = onesWord(d[0]) + QStringLiteral("Yüz");
    return out + tensWord(d[1]) + onesWord(d[2]);
}

QString IkiHaneYazi(const QString &digits)
{
    const QList<int> d = digitsOf(digits, 2);
    return tensWord(d[0]) + onesWord(d[1]);
}

QString SayiYazi(qint64 number)
{
    if (number <= 0 || number > 999999999999LL)
        return QString();
    // The limit above guarantees exactly twelve digits, so the slices are fixed: 1002045 becomes
    // "000001002045" and gives "BirMilyonİkiBinKırkBeş".
    const QString digits = QStringLiteral("%1").arg(number, 12, 10, QLatin1Char('0'));
    const QString none = QStringLiteral("000");
    const QString milyar = digits.mid(0, 3);
    const QString milyon = digits.mid(3, 3);
    const QString bin = digits.mid(6, 3);
    const QString birler = digits.mid(9, 3);
    QString out;
    if (milyar != none)
        out += UcHaneYazi(milyar) + QStringLiteral("Milyar");
    if (milyon != none)
        out += UcHaneYazi(milyon) + QStringLiteral("Milyon");
    // One thousand is "Bin", never "BirBin".
    if (bin == QLatin1String("001"))
        out += QStringLiteral("Bin");
    else if (bin != none)
        out += UcHaneYazi(bin) + QStringLiteral("Bin");
    if (birler != none)
        out += UcHaneYazi(birler);
    return out;
}

QString KurusYazi(int number)
{
    if (number <= 0 || number > 99)
        return QString();
    // 5 becomes "05", whose empty tens word leaves just "Beş".
    return IkiHaneYazi(QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')));
}

} // namespace Amounts
