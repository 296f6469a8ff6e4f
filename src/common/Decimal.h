#pragma once

#include <QString>
#include <QtGlobal>

// A decimal number held exactly: the quantities, prices and amounts the officer
// types and the printed forms show, multiplied, added and rounded on their
// decimal digits, so 3 × 0,1 is 0,3 and 1,005 rounds to 1,01, never a
// neighbour made by binary fractions.
class Decimal {
public:
    enum class Rounding { HalfEven, HalfAwayFromZero };

    Decimal() = default;
    // The decimal a double stands for: its 15 significant digits, the way the
    // program keeps and shows numbers (0.1 is 0,1; 2.675 is 2,675). Not a
    // number and the infinities give 0.
    static Decimal of(double value);
    // (of(a) * of(b)).kurus(fits), without building the decimals for the
    // usual figures: a report sums it over every voucher line.
    static qint64 productKurus(double a, double b, bool *fits = nullptr);
    // of(value).kurus(fits), the same way.
    static qint64 kurusOf(double value, bool *fits = nullptr);
    // of(value).rounded(decimals, HalfEven).toDouble(), the same way: a ledger
    // rounds each line's figures with it.
    static double roundedHalfEven(double value, int decimals);
    // (of(price) + of(price) * of(rate).percent()).toDouble(): the price with
    // the VAT at that rate added, the same way.
    static double withVatOf(double price, double rate);
    // roundedHalfEven(a * b, decimals) and roundedHalfEven(withVatOf(price,
    // rate), decimals), worked in 64 bits where the exact figure has at most
    // 15 digits (the double then reads back as exactly that figure): a ledger
    // works them out for every line. The values are finite.
    static double productRoundedHalfEven(double a, double b, int decimals);
    static double withVatRoundedHalfEven(double price, double rate, int decimals);
    // The leading number of a text: "." is the decimal point, blanks are
    // ignored, reading stops at the first other character; 0 when there is none.
    // ("1250.75" is 1250,75; "1,5" is 1.)
    static Decimal leading(const QString &text);

    Decimal operator+(const Decimal &other) const;
    Decimal operator*(const Decimal &other) const;
    Decimal &operator+=(const Decimal &other) { return *this = *this + other; }
    bool operator==(const Decimal &other) const { return compare(other) == 0; }
    // A rate in per cent as a factor: 18 gives 0,18.
    Decimal percent() const;

    bool isZero() const { return m_mantissa == 0; }
    int compare(const Decimal &other) const;

    Decimal rounded(int decimals, Rounding mode) const;
    // The value in kuruş once rounded to them (half away from zero); false in
    // *fits when it is too large for a 64-bit count.
    qint64 kurus(bool *fits = nullptr) const;
    double toDouble() const;
    // Decimal comma, no grouping, no trailing zeros, never an exponent:
    // 12.5 gives "12,5", 3 gives "3", 0.00001 gives "0,00001".
    QString generalForm() const;

private:
    Decimal(__int128 mantissa, int scale) : m_mantissa(mantissa), m_scale(scale) {}
    Decimal withScale(int scale) const;
    Decimal normalized() const;

    __int128 m_mantissa = 0;
    int m_scale = 0;  // value = mantissa / 10^scale
};
