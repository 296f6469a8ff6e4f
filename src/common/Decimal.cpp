#include "common/Decimal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Decimals kept at most: far more than any figure the program shows, and few
// enough that two such numbers multiply within the 128-bit mantissa.
constexpr int MaxScale = 30;
// Significant digits a text is read to; later digits are dropped.
constexpr int MaxDigits = 18;

constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr qint64 Powers64[] = {1LL,
                               10LL,
                               100LL,
                               1000LL,
                               10000LL,
                               100000LL,
                               1000000LL,
                               10000000LL,
                               100000000LL,
                               1000000000LL,
                               10000000000LL,
                               100000000000LL,
                               1000000000000LL,
                               10000000000000LL,
                               100000000000000LL,
                               1000000000000000LL,
                               10000000000000000LL,
                               100000000000000000LL,
                               1000000000000000000LL};

__int128 powerOfTen(int n)
{
    if (n <= 18)
        return n < 0 ? 1 : Powers64[n];
    __int128 p = Powers64[18];
    for (n -= 18; n > 0; --n)
        p *= 10;
    return p;
}

// A mantissa that fits in 64 bits: the usual amounts, worked out without
// 128-bit divisions.
bool small(__int128 v)
{
    return v >= -std::numeric_limits<qint64>::max() && v <= std::numeric_limits<qint64>::max();
}

__int128 magnitude(__int128 v)
{
    return v < 0 ? -v : v;
}

// Divides a magnitude by a power of ten, rounding the part dropped as asked.
template <typename Int>
Int dividedRounded(Int m, Int divisor, Decimal::Rounding mode)
{
    Int quotient = m / divisor;
    const Int rest = m % divisor;
    // rest * 2 could overflow only for divisors near the mantissa's limit
    const Int half = divisor / 2;
    const bool exactHalf = divisor % 2 == 0 && rest == half;
    if (rest > half || (exactHalf && (mode == Decimal::Rounding::HalfAwayFromZero || quotient % 2 == 1)))
        ++quotient;
    return quotient;
}

// Divides by 10^digits, rounding the part dropped as asked.
__int128 dropDigits(__int128 mantissa, int digits, Decimal::Rounding mode)
{
    if (digits <= 0)
        return mantissa;
    if (digits > 38)
        return 0;
    const __int128 m = magnitude(mantissa);
    const __int128 quotient = digits <= 18 && small(m)
                                  ? dividedRounded<qint64>(static_cast<qint64>(m), Powers64[digits], mode)
                                  : dividedRounded<__int128>(m, powerOfTen(digits), mode);
    return mantissa < 0 ? -quotient : quotient;
}

// Most values are short decimals: the fewest decimals that give the double
// back are its 15 significant digits, found without writing any text. False
// for a value that has to be written out (Decimal::of does that). 0, not a
// number and the infinities are 0.
bool shortDecimal(double value, qint64 *mantissa, int *scale)
{
    *mantissa = 0;
    *scale = 0;
    if (!std::isfinite(value) || value == 0)
        return true;
    const double a = std::fabs(value);
    if (a >= 1e15)
        return false;
    for (int k = 0; k <= 22; ++k) {
        const double scaled = a * Powers[k];
        if (scaled >= 1e15)
            break;
        const double m = std::nearbyint(scaled);
        if (m / Powers[k] == a) {
            *mantissa = value < 0 ? -static_cast<qint64>(m) : static_cast<qint64>(m);
            *scale = k;
            return true;
        }
    }
    return false;
}

// The 15 significant digits of a positive double as a whole number and its
// decimals, as writing it out with 15 digits gives them (a sum or product
// with binary noise: 102.01100000000001), worked out in extended precision.
// False where that could differ from the written digits (the 16th digit near
// a half, or sizes that are written out otherwise).
bool fifteenDigits(double a, qint64 *mantissa, int *scale)
{
    if (!(a >= 1e-7 && a < 1e15))
        return false;
    // Powers of ten exact in a long double (5^27 fits in its 64-bit mantissa).
    static const auto power = [](int k) {
        long double p = 1;
        for (int i = 0; i < k; ++i)
            p *= 10;
        return p;
    };
    static const std::array<long double, 28> powers = [] {
        std::array<long double, 28> p{};
        for (int k = 0; k < 28; ++k)
            p[size_t(k)] = power(k);
        return p;
    }();
    int k = 14 - int(std::floor(std::log10(a)));
    for (int tries = 0; tries < 2; ++tries) {
        if (k < 0 || k > 27)
            return false;
        const long double scaled = static_cast<long double>(a) * powers[size_t(k)];
        if (scaled >= 1e15L) {
            --k;
            continue;
        }
        if (scaled < 1e14L) {
            ++k;
            continue;
        }
        // The product is within 2^-14 of the exact one: a 16th digit far enough
        // from a half rounds the same way.
        const long double fraction = scaled - std::floor(scaled);
        if (std::fabs(fraction - 0.5L) < 1e-3L)
            return false;
        *mantissa = static_cast<qint64>(std::floor(scaled)) + (fraction > 0.5L ? 1 : 0);
        *scale = k;
        return k <= MaxScale;
    }
    return false;
}

// The exact value mantissa / 10^scale in kuruş, rounded half away from zero.
__int128 roundedToKurus(__int128 mantissa, int scale)
{
    if (scale <= 2)
        return mantissa * powerOfTen(2 - scale);
    return dropDigits(mantissa, scale - 2, Decimal::Rounding::HalfAwayFromZero);
}

qint64 kurusFitted(__int128 k, bool *fits)
{
    const bool ok = k <= std::numeric_limits<qint64>::max() && k >= -std::numeric_limits<qint64>::max();
    if (fits)
        *fits = ok;
    if (ok)
        return static_cast<qint64>(k);
    return k < 0 ? -std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::max();
}

// mantissa / 10^scale, a figure of at most 15 digits, rounded half to even to
// the decimals asked as a double: what the decimal path gives for the double
// that stands for it.
double roundedShort(qint64 mantissa, int scale, int decimals)
{
    const __int128 n =
        scale <= decimals ? mantissa : dropDigits(mantissa, scale - decimals, Decimal::Rounding::HalfEven);
    return n == 0 ? 0.0 : double(static_cast<qint64>(n)) / Powers[std::min(scale, decimals)];
}

bool belowFifteenDigits(qint64 mantissa)
{
    return mantissa < Powers64[15] && mantissa > -Powers64[15];
}

// price × (100 + rate) as a whole number n and its decimals (the price with
// the VAT added is n / 10^scale), when both are short decimals and it fits
// in 64 bits: exact, where the decimals would give the same.
bool vatAdded(double price, double rate, qint64 *n, int *scale)
{
    qint64 mp = 0, mr = 0, factor = 0;
    int sp = 0, sr = 0;
    if (!shortDecimal(price, &mp, &sp) || !shortDecimal(rate, &mr, &sr) || sr + 2 > 18
        || __builtin_add_overflow(Powers64[sr + 2], mr, &factor) || __builtin_mul_overflow(mp, factor, n))
        return false;
    *scale = sp + sr + 2;
    return true;
}

} // namespace

qint64 Decimal::productKurus(double a, double b, bool *fits)
{
    qint64 ma = 0, mb = 0;
    int sa = 0, sb = 0;
    // Two short decimals multiply exactly within the mantissa (each is below
    // 10^15), and within the decimals kept: no digit is dropped before the
    // one rounding to kuruş.
    if (!shortDecimal(a, &ma, &sa) || !shortDecimal(b, &mb, &sb) || sa + sb > MaxScale)
        return (of(a) * of(b)).kurus(fits);
    return kurusFitted(roundedToKurus(__int128(ma) * mb, sa + sb), fits);
}

qint64 Decimal::kurusOf(double value, bool *fits)
{
    qint64 mantissa = 0;
    int scale = 0;
    if (!shortDecimal(value, &mantissa, &scale))
        return of(value).kurus(fits);
    return kurusFitted(roundedToKurus(mantissa, scale), fits);
}

double Decimal::roundedHalfEven(double value, int decimals)
{
    qint64 mantissa = 0;
    int scale = 0;
    // A short decimal of no more decimals than asked is given back as it is
    // (written with its fewest decimals, it reads back to the same double).
    if (std::isfinite(value) && decimals >= 0 && shortDecimal(value, &mantissa, &scale) && scale <= decimals)
        return mantissa == 0 ? 0.0 : value;
    return of(value).rounded(decimals, Rounding::HalfEven).toDouble();
}

double Decimal::withVatOf(double price, double rate)
{
    // Exact in 64 bits for the usual figures: then its one division by a
    // power of ten rounds it as toDouble() does.
    qint64 n = 0;
    int scale = 0;
    if (vatAdded(price, rate, &n, &scale) && scale <= 22 && n <= (qint64(1) << 53) && n >= -(qint64(1) << 53))
        return double(n) / Powers[scale];
    const Decimal p = of(price);
    return (p + p * of(rate).percent()).toDouble();
}

double Decimal::productRoundedHalfEven(double a, double b, int decimals)
{
    qint64 ma = 0, mb = 0, m = 0;
    int sa = 0, sb = 0;
    // The product of two short decimals with at most 15 digits is what the
    // double product reads back as (that is off by less than half its 15th digit).
    if (decimals >= 0 && decimals <= 18 && shortDecimal(a, &ma, &sa) && shortDecimal(b, &mb, &sb)
        && sa + sb <= 18 && !__builtin_mul_overflow(ma, mb, &m) && belowFifteenDigits(m))
        return roundedShort(m, sa + sb, decimals);
    return roundedHalfEven(a * b, decimals);
}

double Decimal::withVatRoundedHalfEven(double price, double rate, int decimals)
{
    qint64 n = 0;
    int scale = 0;
    if (decimals >= 0 && decimals <= 18 && vatAdded(price, rate, &n, &scale) && scale <= 18 && belowFifteenDigits(n))
        return roundedShort(n, scale, decimals);
    return roundedHalfEven(withVatOf(price, rate), decimals);
}

Decimal Decimal::of(double value)
{
    if (!std::isfinite(value) || value == 0)
        return {};
    const double a = std::fabs(value);
    qint64 shortMantissa = 0;
    int shortScale = 0;
    if (shortDecimal(value, &shortMantissa, &shortScale))
        return Decimal(shortMantissa, shortScale).normalized();
    if (fifteenDigits(a, &shortMantissa, &shortScale))
        return Decimal(value < 0 ? -shortMantissa : shortMantissa, shortScale).normalized();
    // Any other value: its 15 significant digits as written out.
    const QString e = QString::number(a, 'e', 14);  // "1.23450000000000e+03"
    const qsizetype ePos = e.indexOf(u'e');
    const QString digits = e.left(ePos).remove(u'.');
    const int exponent = e.mid(ePos + 1).toInt();
    __int128 mantissa = 0;
    for (QChar c : digits)
        mantissa = mantissa * 10 + (c.unicode() - u'0');
    int scale = 14 - exponent;
    if (scale < 0) {
        // a whole number beyond 15 digits: as many zeros as it takes, up to the mantissa's limit
        const __int128 limit = std::numeric_limits<__int128>::max() / 10;
        while (scale < 0 && mantissa <= limit) {
            mantissa *= 10;
            ++scale;
        }
        scale = 0;
    } else if (scale > MaxScale) {
        mantissa = dropDigits(mantissa, scale - MaxScale, Rounding::HalfEven);
        scale = MaxScale;
    }
    return Decimal(value < 0 ? -mantissa : mantissa, scale).normalized();
}

Decimal Decimal::leading(const QString &text)
{
    __int128 mantissa = 0;
    int scale = 0;
    int digits = 0;
    bool negative = false;
    bool signSeen = false;
    bool pointSeen = false;
    bool anyDigit = false;
    for (QChar c : text) {
        if (c == u' ' || c == u'\t')
            continue;
        if (!signSeen && !anyDigit && !pointSeen && (c == u'-' || c == u'+')) {
            signSeen = true;
            negative = c == u'-';
            continue;
        }
        if (c == u'.' && !pointSeen) {
            pointSeen = true;
            continue;
        }
        if (c >= u'0' && c <= u'9') {
            anyDigit = true;
            if (digits < MaxDigits) {
                mantissa = mantissa * 10 + (c.unicode() - u'0');
                if (mantissa != 0)
                    ++digits;
                if (pointSeen)
                    ++scale;
            } else if (!pointSeen) {
                // a whole part longer than the digits kept keeps its size
                if (mantissa <= std::numeric_limits<__int128>::max() / 10)
                    mantissa *= 10;
            }
            continue;
        }
        break;
    }
    if (!anyDigit)
        return {};
    return Decimal(negative ? -mantissa : mantissa, scale).normalized();
}

Decimal Decimal::withScale(int scale) const
{
    if (scale >= m_scale)
        return Decimal(m_mantissa * powerOfTen(scale - m_scale), scale);
    return Decimal(dropDigits(m_mantissa, m_scale - scale, Rounding::HalfEven), scale);
}

Decimal Decimal::normalized() const
{
    Decimal d = *this;
    if (small(d.m_mantissa)) {
        qint64 m = static_cast<qint64>(d.m_mantissa);
        while (d.m_scale > 0 && m % 10 == 0) {
            m /= 10;
            --d.m_scale;
        }
        d.m_mantissa = m;
    } else {
        while (d.m_scale > 0 && d.m_mantissa % 10 == 0) {
            d.m_mantissa /= 10;
            --d.m_scale;
        }
    }
    if (d.m_mantissa == 0)
        d.m_scale = 0;
    return d;
}

Decimal Decimal::operator+(const Decimal &other) const
{
    const int s = std::max(m_scale, other.m_scale);
    return Decimal(withScale(s).m_mantissa + other.withScale(s).m_mantissa, s).normalized();
}

Decimal Decimal::operator*(const Decimal &other) const
{
    Decimal a = normalized();
    Decimal b = other.normalized();
    __int128 product = 0;
    // Far decimals give way before the mantissa overflows.
    while (__builtin_mul_overflow(a.m_mantissa, b.m_mantissa, &product)) {
        Decimal &finer = a.m_scale >= b.m_scale ? a : b;
        if (finer.m_scale == 0)
            return Decimal(((a.m_mantissa < 0) != (b.m_mantissa < 0)) ? std::numeric_limits<__int128>::min() + 1
                                                                     : std::numeric_limits<__int128>::max(),
                           0);
        finer = finer.rounded(finer.m_scale - 1, Rounding::HalfEven);
    }
    Decimal result(product, a.m_scale + b.m_scale);
    if (result.m_scale > MaxScale)
        result = result.rounded(MaxScale, Rounding::HalfEven);
    return result.normalized();
}

Decimal Decimal::percent() const
{
    if (m_scale + 2 > MaxScale)
        return Decimal(m_mantissa, m_scale).rounded(MaxScale - 2, Rounding::HalfEven).percent();
    return Decimal(m_mantissa, m_scale + 2).normalized();
}

int Decimal::compare(const Decimal &other) const
{
    const int s = std::max(m_scale, other.m_scale);
    const __int128 a = withScale(s).m_mantissa;
    const __int128 b = other.withScale(s).m_mantissa;
    return a < b ? -1 : (a > b ? 1 : 0);
}

Decimal Decimal::rounded(int decimals, Rounding mode) const
{
    if (m_scale <= decimals)
        return *this;
    return Decimal(dropDigits(m_mantissa, m_scale - decimals, mode), decimals).normalized();
}

qint64 Decimal::kurus(bool *fits) const
{
    return kurusFitted(rounded(2, Rounding::HalfAwayFromZero).withScale(2).m_mantissa, fits);
}

double Decimal::toDouble() const
{
    // Both numbers exact in a double: the one division rounds correctly.
    if (m_scale <= 22 && magnitude(m_mantissa) <= (__int128(1) << 53))
        return static_cast<double>(static_cast<qint64>(m_mantissa)) / Powers[m_scale];
    return generalForm().replace(u',', u'.').toDouble();
}

QString Decimal::generalForm() const
{
    const Decimal d = normalized();
    const bool negative = d.m_mantissa < 0;
    __int128 m = magnitude(d.m_mantissa);
    QString digits;
    do {
        digits.prepend(QChar(char('0' + int(m % 10))));
        m /= 10;
    } while (m > 0);
    if (d.m_scale > 0) {
        while (digits.size() <= d.m_scale)
            digits.prepend(u'0');
        digits.insert(digits.size() - d.m_scale, u',');
    }
    if (negative)
        digits.prepend(u'-');
    return digits;
}
