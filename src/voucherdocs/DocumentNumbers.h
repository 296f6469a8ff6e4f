#pragma once

#include <QString>
#include <optional>

// Numbers on the printed voucher documents. Grid cells hold typed texts; the
// documents read them, multiply, add and round them as decimal numbers, so a
// price of 0,1 times 3 is 0,30 and 12,345 rounded half to even is 12,34, never
// a neighbour produced by binary fractions.
class DecimalNumber {
public:
    enum class Rounding { HalfEven, HalfAwayFromZero };

    DecimalNumber() = default;
    // The number a grid cell holds, read by the amount rule (Amounts::amount):
    // "1.250,75" is 1250.75, "12.5" is 12.5; 0 when the text is no amount.
    static DecimalNumber fromCell(const QString &text);
    // The leading number of a text as it stands ("." the decimal point, blanks ignored).
    static DecimalNumber leading(const QString &text) { return parseLeading(text, nullptr); }
    // A number in a box, by the same amount rule ("1.234,56", "12,345", "-3").
    // Empty when the text is no amount or the box is empty.
    static std::optional<DecimalNumber> fromRegional(const QString &text);
    // The decimal that a double shows in 15 significant digits.
    static DecimalNumber fromDouble(double value);

    DecimalNumber operator+(const DecimalNumber &other) const;
    DecimalNumber operator*(const DecimalNumber &other) const;
    bool isZero() const { return m_mantissa == 0; }
    bool isNegative() const { return m_mantissa < 0; }
    int compare(const DecimalNumber &other) const;

    DecimalNumber rounded(int decimals, Rounding mode) const;
    double toDouble() const;
    // Decimal comma, no grouping, no trailing zeros: 12.5 -> "12,5", 3 -> "3".
    QString generalForm() const;

private:
    DecimalNumber(__int128 mantissa, int scale) : m_mantissa(mantissa), m_scale(scale) {}
    static DecimalNumber parseLeading(const QString &text, bool *complete);
    DecimalNumber withScale(int scale) const;
    DecimalNumber normalized() const;

    __int128 m_mantissa = 0;
    int m_scale = 0;  // value = mantissa / 10^scale
};

// The shared column padders, fed with a decimal rounded to the two printed
// decimals first (half away from zero, as the masks round).
namespace DocumentFormat {
QString tutarHizala(const DecimalNumber &value, int width);
QString tutarHizalaVirgul(const DecimalNumber &value, int width);
} // namespace DocumentFormat
