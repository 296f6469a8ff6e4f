/*
 * Turns number text into doubles and back and rounds amounts to cents; the functions share no
 * state. val takes a point as decimal sign while write puts out a comma, so val("12,5") gives 12:
 * text from write is not for val.
 */
#include "vouchers/VoucherNumbers.h"

#include "common/Amounts.h"

#include <cmath>

namespace VoucherNumbers {

double val(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    bool seenDigit = false;
    bool seenPoint = false;
    bool seenSign = false;
    // Reads up to the first character that does not fit. Blanks are skipped even between digits,
    // so "- 1 2.5x" gives -12.5; a second point ends the number, so "1.2.3" gives 1.2.
    for (QChar c : text) {
        if (c == u' ' || c == u'\t')
            continue;
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            seenDigit = true;
        } else if (c == u'.' && !seenPoint) {
            digits += c;
            seenPoint = true;
        } else if ((c == u'-' || c == u'+') && !seenSign && !seenDigit && !seenPoint) {
            digits += c;
            seenSign = true;
        } else {
            break;
        }
    }
    if (!seenDigit)
        return 0.0;
    bool ok = false;
    const double v = digits.toDouble(&ok);
    // A number too large for a double fails the conversion and gives 0, not infinity.
    return ok ? v : 0.0;
}

double read(const QString &text)
{
    return Amounts::amount(text);
}

QString write(double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return QStringLiteral("0");
    QString s = QString::number(value, 'g', 15);
    if (s.contains(u'e') || s.contains(u'E')) {
        // Very large or very small: spell it out with the same significant digits.
        const int exponent = int(std::floor(std::log10(std::fabs(value))));
        // 0.00001234 has exponent -5, so 19 decimals are written and the zeros at the end cut:
        // "0,00001234".
        const int decimals = std::max(0, 14 - exponent);
        s = QString::number(value, 'f', std::min(decimals, 300));
        // Zeros are cut only behind a point; in a whole number such as 1e20 they carry its size.
        if (s.contains(u'.')) {
            while (s.endsWith(u'0'))
                s.chop(1);
            if (s.endsWith(u'.'))
                s.chop(1);
        }
    }
    s.replace(u'.', u',');
    if (s == QLatin1String("-0"))
        return QStringLiteral("0");
    return s;
}

// Rounds half to even: 2.665 gives 2.66 and 2.675 gives 2.68, though the double nearest 2.675 lies
// just below it.
double roundMoney(double value)
{
    if (!std::isfinite(value))
        return value;
    // Work on the decimal digits the user sees, not on the binary fraction.
    QString s = QString::number(value, 'f', 12);
    const bool negative = s.startsWith(u'-');
    if (negative)
        s.remove(0, 1);
    // Keep 15 significant digits of the decimal text before rounding.
    const QString g = QString::number(std::fabs(value), 'g', 15);
    // An exponent text cannot be cut at the point, so very small and very large values keep the
    // 12-decimal text.
    if (!g.contains(u'e'))
        s = g;
    const int point = s.indexOf(u'.');
    if (point < 0 || s.size() - point - 1 <= 2)
        return value;
    QString whole = s.left(point) + s.mid(point + 1, 2);  // cents as an integer text
    const QString rest = s.mid(point + 3);
    bool up = false;
    if (rest.at(0) > u'5') {
        up = true;
    } else if (rest.at(0) == u'5') {
        // A 5 is a tie only if nothing but zeros follows: 2.6651 goes up to 2.67.
        bool beyond = false;
        for (int i = 1; i < rest.size(); ++i)
            if (rest.at(i) != u'0')
                beyond = true;
        if (beyond)
            up = true;
        else
            up = (whole.at(whole.size() - 1).digitValue() % 2) == 1;  // half to even
    }
    qlonglong cents = whole.toLongLong();
    if (up)
        ++cents;
    const double r = double(cents) / 100.0;
    // -0.001 comes back as negative zero, which write shows as "0".
    return negative ? -r : r;
}

} // namespace VoucherNumbers
