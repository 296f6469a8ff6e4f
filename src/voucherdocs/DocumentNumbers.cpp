/*
 * Decimal arithmetic without binary rounding, and the amount texts made from it. A number is a
 * signed 128-bit mantissa and a count of decimals: 12.5 is 125 with scale 1. Cells, regional texts
 * and doubles all pass through parseLeading(); sums and comparisons first bring both sides to one
 * scale, and results are normalized. At the end DocumentFormat rounds to two decimals and hands
 * the value to the padders in Amounts.
 */
#include "voucherdocs/DocumentNumbers.h"

#include "common/Amounts.h"

#include <cmath>

namespace {

// Significant digits read from a text: two such numbers multiply within a 128-bit mantissa.
constexpr int MaxDigits = 18;

// Gives 1 for n of 0 or less. The largest power a signed 128-bit number holds is 10 to the 38th.
__int128 powerOfTen(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

// Reads the number a text starts with and stops at the first character that does not fit: "12.5kg"
// gives 12.5 with complete false. Without a digit the result is the default value.
DecimalNumber DecimalNumber::parseLeading(const QString &text, bool *complete)
{
    __int128 mantissa = 0;
    int scale = 0;
    int digits = 0;
    bool negative = false;
    bool signSeen = false;
    bool pointSeen = false;
    bool anyDigit = false;
    int i = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Blanks are passed over between digits too, so "1 234.5" reads as 1234.5.
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        if (!signSeen && !anyDigit && !pointSeen && (c == QLatin1Char('-') || c == QLatin1Char('+'))) {
            signSeen = true;
            negative = c == QLatin1Char('-');
            continue;
        }
        if (c == QLatin1Char('.') && !pointSeen) {
            pointSeen = true;
            continue;
        }
        // isDigit() also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong value.
        if (c.isDigit() && c.unicode() < 128) {
            anyDigit = true;
            // digits beyond what the documents can use are dropped
            if (digits < MaxDigits) {
                mantissa = mantissa * 10 + (c.unicode() - '0');
                // Leading zeros do not use up the digit limit, but after the point they still
                // count in the scale: "0.005" becomes mantissa 5, scale 3.
                if (mantissa != 0)
                    ++digits;
                if (pointSeen)
                    ++scale;
            }
            continue;
        }
        break;
    }
    if (complete)
        *complete = anyDigit && i == text.size();
    if (!anyDigit)
        return {};
    return DecimalNumber(negative ? -mantissa : mantissa, scale).normalized();
}

DecimalNumber DecimalNumber::fromCell(const QString &text)
{
    // The amount rule every reader of the voucher desk shares; no amount counts 0.
    return parseLeading(Amounts::amountText(text), nullptr);
}

std::optional<DecimalNumber> DecimalNumber::fromRegional(const QString &text)
{
    const QString plain = Amounts::amountText(text);
    // Here a missing amount gives no value, where fromCell() would give a number. Blank text is
    // checked by itself, whatever amountText() makes of it.
    if (plain.isEmpty() || text.trimmed().isEmpty())
        return std::nullopt;
    return parseLeading(plain, nullptr);
}

DecimalNumber DecimalNumber::fromDouble(double value)
{
    if (!std::isfinite(value))
        return {};
    // Fifteen digits drop the binary tail: 0.1 + 0.2 becomes "0.3". Small or large values come out
    // with an exponent, which parseLeading() would stop at, reading "1e-05" as 1; hence the second
    // form.
    QString text = QString::number(value, 'g', 15);
    if (text.contains(QLatin1Char('e')))
        text = QString::number(value, 'f', 15);
    return parseLeading(text, nullptr);
}

DecimalNumber DecimalNumber::withScale(int scale) const
{
    if (scale >= m_scale)
        return DecimalNumber(m_mantissa * powerOfTen(scale - m_scale), scale);
    // Going down in scale cuts digits without rounding: 1.29 at scale 1 becomes 1.2. Use rounded()
    // where that matters.
    return DecimalNumber(m_mantissa / powerOfTen(m_scale - scale), scale);
}

DecimalNumber DecimalNumber::normalized() const
{
    DecimalNumber d = *this;
    // Zeros go only while there are decimals: 1500 with scale 2 becomes 15 with scale 0, but a
    // whole 100 stays 100.
    while (d.m_scale > 0 && d.m_mantissa % 10 == 0) {
        d.m_mantissa /= 10;
        --d.m_scale;
    }
    if (d.m_mantissa == 0)
        d.m_scale = 0;
    return d;
}

DecimalNumber DecimalNumber::operator+(const DecimalNumber &other) const
{
    // The larger scale loses nothing: 1.5 + 0.25 is 150 + 25 at scale 2, giving 1.75.
    const int s = std::max(m_scale, other.m_scale);
    return DecimalNumber(withScale(s).m_mantissa + other.withScale(s).m_mantissa, s).normalized();
}

DecimalNumber DecimalNumber::operator*(const DecimalNumber &other) const
{
    // Trailing zeros go first to keep the mantissas short. Two of 18 digits give at most 36, which
    // fits. Scales add up: 1.5 * 0.25 is 15 * 25 = 375 at scale 3, or 0.375.
    DecimalNumber a = normalized();
    DecimalNumber b = other.normalized();
    DecimalNumber product(a.m_mantissa * b.m_mantissa, a.m_scale + b.m_scale);
    // keep far more decimals than any document prints, within the mantissa
    if (product.m_scale > 18)
        product = product.rounded(18, Rounding::HalfEven);
    return product.normalized();
}

int DecimalNumber::compare(const DecimalNumber &other) const
{
    const int s = std::max(m_scale, other.m_scale);
    const __int128 a = withScale(s).m_mantissa;
    const __int128 b = other.withScale(s).m_mantissa;
    return a < b ? -1 : (a > b ? 1 : 0);
}

DecimalNumber DecimalNumber::rounded(int decimals, Rounding mode) const
{
    // Fewer decimals are not padded with zeros.
    if (m_scale <= decimals)
        return *this;
    const __int128 divisor = powerOfTen(m_scale - decimals);
    const bool negative = m_mantissa < 0;
    // Working on the magnitude makes negative numbers round as their positive twins do.
    const __int128 magnitude = negative ? -m_mantissa : m_mantissa;
    __int128 quotient = magnitude / divisor;
    const __int128 rest = magnitude % divisor;
    // Compares the rest with half the divisor in whole numbers. For 2.345 to two decimals the
    // quotient is 234 and twice the rest equals the divisor, 10: HalfEven keeps 2.34,
    // HalfAwayFromZero gives 2.35.
    const __int128 twice = rest * 2;
    if (twice > divisor || (twice == divisor
                            && (mode == Rounding::HalfAwayFromZero || quotient % 2 == 1)))
        ++quotient;
    return DecimalNumber(negative ? -quotient : quotient, decimals).normalized();
}

double DecimalNumber::toDouble() const
{
    // The text parser, which expects a point, picks the nearest double in one step.
    return generalForm().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

QString DecimalNumber::generalForm() const
{
    const DecimalNumber d = normalized();
    const bool negative = d.m_mantissa < 0;
    __int128 magnitude = negative ? -d.m_mantissa : d.m_mantissa;
    QString digitsText;
    // Runs at least once, so zero prints as "0".
    do {
        digitsText.prepend(QChar(char('0' + int(magnitude % 10))));
        magnitude /= 10;
    } while (magnitude > 0);
    if (d.m_scale > 0) {
        // Leaves a digit before the comma: mantissa 5 with scale 2 grows to "005" and becomes
        // "0,05".
        while (digitsText.size() <= d.m_scale)
            digitsText.prepend(QLatin1Char('0'));
        digitsText.insert(digitsText.size() - d.m_scale, QLatin1Char(','));
    }
    if (negative)
        digitsText.prepend(QLatin1Char('-'));
    return digitsText;
}

namespace {

QVariant twoDecimals(const DecimalNumber &value)
{
    // 2.345 goes on as 2.35, while 0.004 would round to zero and is passed on unrounded.
    const DecimalNumber r = value.rounded(2, DecimalNumber::Rounding::HalfAwayFromZero);
    // a tiny non-zero amount still prints (as 0,00), as the padders print any non-zero value
    return r.isZero() ? QVariant(value.toDouble()) : QVariant(r.toDouble());
}

} // namespace

namespace DocumentFormat {

QString tutarHizala(const DecimalNumber &value, int width)
{
    // Tests the unrounded value, so only a true zero gives an empty text.
    return value.isZero() ? QString() : Amounts::tutarHizala(twoDecimals(value), width);
}

QString tutarHizalaVirgul(const DecimalNumber &value, int width)
{
    return value.isZero() ? QString() : Amounts::tutarHizalaVirgul(twoDecimals(value), width);
}

} // namespace DocumentFormat
