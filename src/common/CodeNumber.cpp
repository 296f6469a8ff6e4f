/*
 * Arithmetic on decimal digit strings: next() reduces each code with of(), keeps the greatest by
 * less() and passes it to plusOne(). The steps rely on of() leaving no leading zeros.
 */
#include "common/CodeNumber.h"

namespace CodeNumber {

QString of(const QString &code)
{
    QString digits;
    for (QChar c : code) {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')
            continue;
        if (c < u'0' || c > u'9')
            break;
        // Only zeros before the first kept digit go: "0100" gives "100", and "000" ends up as "0".
        if (digits.isEmpty() && c == u'0')
            continue;  // leading zeros
        digits += c;
    }
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

bool less(const QString &a, const QString &b)
{
    // Without leading zeros the longer number is greater ("9" < "10"); at equal length, text order
    // is numeric order.
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

QString plusOne(const QString &number)
{
    QString out = number;
    int i = int(out.size()) - 1;
    for (; i >= 0; --i) {
        if (out[i] != u'9') {
            out[i] = QChar(out[i].unicode() + 1);
            return out;
        }
        out[i] = u'0';
    }
    // Reached only when no digit stopped the carry: "99" became "00", giving "100".
    return u'1' + out;
}

QString minusOne(const QString &number)
{
    if (number == QLatin1String("0") || number.isEmpty())
        return QStringLiteral("0");
    QString out = number;
    for (int i = int(out.size()) - 1; i >= 0; --i) {
        if (out[i] != u'0') {
            out[i] = QChar(out[i].unicode() - 1);
            break;
        }
        out[i] = u'9';
    }
    // A borrow can leave a leading zero that would break less(): "100" becomes "099", then "99".
    while (out.size() > 1 && out.front() == u'0')
        out.remove(0, 1);
    return out;
}

QString next(const QStringList &codes, int width)
{
    QString greatest = QStringLiteral("0");
    for (const QString &code : codes) {
        const QString n = of(code);
        if (less(greatest, n))
            greatest = n;
    }
    const QString n = plusOne(greatest);
    return width > 0 && n.size() > width ? QString() : n;
}

} // namespace CodeNumber
