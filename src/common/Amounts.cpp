#include "common/Amounts.h"

#include <QMetaType>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Amounts {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isNumberType(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// A value without content: never given, a database Null, or an empty text.
bool isEmptyValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    return !isNumberType(value) && value.toString().isEmpty();
}

// The number a value holds for masks: a number as it is, a text read the
// regional way. ok is false for a text that is no number.
double maskNumber(const QVariant &value, bool *ok)
{
    *ok = true;
    if (isNumberType(value))
        return value.toDouble();
    return regionalValue(value.toString(), ok);
}

// Applies the mask to a value; a text that is no number stays as it was typed.
QString masked(const QVariant &value, const QString &mask)
{
    bool ok = false;
    const double number = maskNumber(value, &ok);
    if (!ok)
        return value.toString().trimmed();
    return formatMask(number, mask);
}

// Empty, or a number (or a text read as one) equal to 0, such as 0, "0" or "0,00".
bool isZeroOrEmpty(const QVariant &value)
{
    if (isEmptyValue(value))
        return true;
    bool ok = false;
    const double number = maskNumber(value, &ok);
    return ok && number == 0;
}

// An amount in kuruş as the amount masks without leading zeros write it
// ("###,###,###.#0"): the whole part grouped by thousands (none below 1), a
// comma and two decimals: "1.234,50", ",75", "-12,00".
QString amountOfKurus(qint64 kurus)
{
    quint64 m = kurus < 0 ? 0 - quint64(kurus) : quint64(kurus);
    char text[32];
    int at = int(sizeof text);
    text[--at] = char('0' + m % 10);
    m /= 10;
    text[--at] = char('0' + m % 10);
    m /= 10;
    text[--at] = ',';
    for (int digits = 0; m > 0; ++digits) {
        if (digits > 0 && digits % 3 == 0)
            text[--at] = '.';
        text[--at] = char('0' + m % 10);
        m /= 10;
    }
    if (kurus < 0)
        text[--at] = '-';
    return QString::fromLatin1(text + at, qsizetype(sizeof text) - at);
}

QString padded(const QString &lead, const QString &pad, const QString &s, int width)
{
    QString out = lead;
    for (qsizetype i = s.size(); i < width; ++i)
        out += pad;
    return out + s;
}

// A value rounded for a mask, as digit texts: the magnitude's integer digits
// without leading zeros ("" for zero) and its fraction digits.
struct Digits {
    bool negative = false;
    QString integer;
    QString fraction;
};

// Rounded half away from zero to the given decimals on the decimal value the
// number stands for, so 1.005 gives 1.01; a value that rounds to zero has no sign.
Digits roundedDigits(const Decimal &value, int decimals)
{
    Digits d;
    QString text = value.rounded(decimals, Decimal::Rounding::HalfAwayFromZero).generalForm();
    d.negative = text.startsWith(u'-');
    if (d.negative)
        text.remove(0, 1);
    const qsizetype comma = text.indexOf(u',');
    d.integer = comma < 0 ? text : text.left(comma);
    d.fraction = comma < 0 ? QString() : text.mid(comma + 1);
    if (d.integer == QLatin1String("0"))
        d.integer.clear();
    return d;
}

// The amount reading as plain decimal text with a point and no grouping
// ("1.250,75" -> "1250.75", "" -> "0"); empty when the text is no amount.
QString amountText(const QString &text)
{
    QString t = text;
    t.remove(u' ').remove(u'\t').remove(u'\n');
    if (t.isEmpty())
        return QStringLiteral("0");
    QString sign;
    if (t.startsWith(u'+') || t.startsWith(u'-')) {
        if (t.startsWith(u'-'))
            sign = QStringLiteral("-");
        t.remove(0, 1);
    }
    // Only ASCII digits, points and commas remain in an amount.
    for (QChar c : t)
        if (!isDigit(c) && c != u'.' && c != u',')
            return QString();
    if (t.count(u',') > 1)
        return QString();
    QString whole = t;
    QString fraction;
    const qsizetype comma = t.indexOf(u',');
    if (comma >= 0) {
        whole = t.left(comma);
        fraction = t.mid(comma + 1);
        if (fraction.contains(u'.'))
            return QString();
    } else if (t.count(u'.') == 1) {
        const qsizetype point = t.indexOf(u'.');
        whole = t.left(point);
        fraction = t.mid(point + 1);
    }
    // Points left in the whole part group thousands: 1 to 3 digits, then groups of 3.
    if (whole.contains(u'.')) {
        const QStringList groups = whole.split(u'.');
        if (groups.first().isEmpty() || groups.first().size() > 3)
            return QString();
        for (qsizetype i = 1; i < groups.size(); ++i)
            if (groups.at(i).size() != 3)
                return QString();
        whole.remove(u'.');
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return QString();  // a mark without a digit
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    QString out = whole;
    if (!fraction.isEmpty())
        out += u'.' + fraction;
    if (out == QLatin1String("0"))
        return out;
    return sign + out;
}

} // namespace

// ---- readings ----

double val(const QString &text)
{
    const Leading l = leading(text);
    return std::isfinite(l.value) ? l.value : 0;
}

Leading leading(const QString &text)
{
    Leading out;
    QString number;
    number.reserve(text.size());
    bool signAllowed = true;
    bool digitsSeen = false;
    bool pointSeen = false;
    bool inExponent = false;
    bool exponentSignAllowed = false;
    bool exponentDigits = false;
    for (QChar c : text) {
        if (isBlank(c))
            continue;
        if (inExponent) {
            if (exponentSignAllowed && (c == u'+' || c == u'-')) {
                exponentSignAllowed = false;
                number += c;
                continue;
            }
            if (!isDigit(c))
                break;
            exponentSignAllowed = false;
            exponentDigits = true;
            number += c;
            continue;
        }
        if (signAllowed && (c == u'+' || c == u'-')) {
            signAllowed = false;
            number += c;
            continue;
        }
        signAllowed = false;
        if (isDigit(c)) {
            digitsSeen = true;
            number += c;
        } else if (c == u'.' && !pointSeen) {
            pointSeen = true;
            number += c;
        } else if ((c == u'E' || c == u'e') && digitsSeen) {
            inExponent = true;
            exponentSignAllowed = true;
            number += u'e';
        } else {
            break;
        }
    }
    if (!digitsSeen)
        return out;
    out.found = true;
    // An exponent mark without digits is no exponent: "12E" reads 12.
    if (inExponent && !exponentDigits) {
        while (!number.isEmpty() && !isDigit(number.back()) && number.back() != u'.')
            number.chop(1);
    }
    // Past what a double holds the reading is an infinity; below its smallest, 0.
    bool ok = false;
    const double result = number.toDouble(&ok);
    out.value = ok || std::isinf(result) ? result : 0;
    return out;
}

std::optional<int> wholeNumber(const QString &typed)
{
    const double whole = std::trunc(leading(typed).value);
    if (!std::isfinite(whole) || whole > std::numeric_limits<int>::max() || whole < std::numeric_limits<int>::min())
        return std::nullopt;
    return int(whole);
}

double regionalValue(const QString &text, bool *ok)
{
    // Turkish reading: "," is the decimal separator, "." groups thousands and is skipped.
    const QString t = text.trimmed();
    QString number;
    number.reserve(t.size());
    bool digitsSeen = false;
    bool commaSeen = false;
    bool valid = !t.isEmpty();
    for (qsizetype i = 0; i < t.size() && valid; ++i) {
        const QChar c = t.at(i);
        if (isDigit(c)) {
            digitsSeen = true;
            number += c;
        } else if (c == u'.') {
            continue;
        } else if (c == u',' && !commaSeen) {
            commaSeen = true;
            number += u'.';
        } else if ((c == u'+' || c == u'-') && i == 0) {
            number += c;
        } else if ((c == u'E' || c == u'e') && digitsSeen) {
            // An exponent: optional sign and at least one digit, up to the end.
            QString exponent = t.mid(i + 1);
            if (exponent.startsWith(u'+') || exponent.startsWith(u'-'))
                exponent.remove(0, 1);
            valid = !exponent.isEmpty()
                    && std::all_of(exponent.cbegin(), exponent.cend(), isDigit);
            if (valid)
                number += u'e' + t.mid(i + 1);
            break;
        } else {
            valid = false;
        }
    }
    valid = valid && digitsSeen;
    double result = 0;
    if (valid)
        result = number.toDouble(&valid);
    if (ok)
        *ok = valid;
    return valid ? result : 0;
}

double regionalValue(const QString &text)
{
    return regionalValue(text, nullptr);
}

double amount(const QString &text, bool *ok)
{
    const QString plain = amountText(text);
    bool converted = !plain.isEmpty();
    const double value = converted ? plain.toDouble(&converted) : 0;
    if (ok)
        *ok = converted;
    return converted ? value : 0;
}

Decimal decimal(const QString &text)
{
    const QString plain = amountText(text);
    return plain.isEmpty() ? Decimal() : Decimal::leading(plain);
}

std::optional<Decimal> decimalOrNone(const QString &text)
{
    const QString plain = amountText(text);
    if (plain.isEmpty() || text.trimmed().isEmpty())
        return std::nullopt;
    return Decimal::leading(plain);
}

double stored(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    if (isNumberType(value))
        return value.toDouble();
    return amount(value.toString());
}

double leadingNumber(const QVariant &value)
{
    return val(NoktaYap(value));
}

// ---- what the program keeps exactly ----

Fit fit(const QString &typed)
{
    const QString plain = amountText(typed);
    if (plain.isEmpty())
        return Fit::NoAmount;
    const Decimal d = Decimal::leading(plain);
    static const Decimal largest = Decimal::of(Largest);
    static const Decimal smallest = Decimal::of(-Largest);
    if (d.compare(largest) > 0 || d.compare(smallest) < 0)
        return Fit::TooLarge;
    // Leading zeros and the zeros after the last decimal are no digits kept.
    QString digits = plain;
    digits.remove(u'-').remove(u'.');
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (plain.contains(u'.'))
        while (digits.endsWith(u'0'))
            digits.chop(1);
    if (digits.size() > KeptDigits)
        return Fit::TooPrecise;
    return Fit::Kept;
}

bool fits(double value)
{
    return std::isfinite(value) && std::fabs(value) <= Largest;
}

QString refusal(const QString &typed)
{
    switch (fit(typed)) {
    case Fit::Kept:
        return QString();
    case Fit::NoAmount:
        return QStringLiteral("\"%1\" bir sayı değil").arg(typed.trimmed());
    case Fit::TooLarge:
        return QStringLiteral("\"%1\" çok büyük; bir tutar en çok 999.999.999.999,99 olabilir")
            .arg(typed.trimmed());
    case Fit::TooPrecise:
        return QStringLiteral("\"%1\" 15 haneden uzun; program bir sayıyı en çok 15 haneyle tam tutar")
            .arg(typed.trimmed());
    }
    return QString();
}

QStringList refusedCells(const QVector<QStringList> &lines, int keyColumn,
                         const QList<std::pair<int, QString>> &columns)
{
    QStringList out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList &cells = lines.at(i);
        const auto cell = [&cells](int col) { return col < cells.size() ? cells.at(col) : QString(); };
        if (cell(keyColumn).isEmpty())
            continue;
        for (const auto &[col, caption] : columns) {
            const QString why = refusal(cell(col));
            if (!why.isEmpty())
                out << QStringLiteral("%1. satır, %2: %3").arg(i + 1).arg(caption, why);
        }
    }
    return out;
}

// ---- rounding ----

double roundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    return Decimal::roundedHalfEven(value, decimals);
}

double roundHalfEvenProduct(double a, double b, int decimals)
{
    if (!std::isfinite(a * b))
        return a * b;
    return Decimal::productRoundedHalfEven(a, b, decimals);
}

double roundHalfEvenWithVat(double price, double rate, int decimals)
{
    // Finite figures give a finite price with VAT.
    if (!std::isfinite(price) || !std::isfinite(rate))
        return roundHalfEven(withVat(price, rate), decimals);
    return Decimal::withVatRoundedHalfEven(price, rate, decimals);
}

double roundedBelowKurus(double value)
{
    const double r = std::round(value * 1e6) / 1e6;
    return r == 0 ? 0 : r;
}

// ---- a line's amount and the VAT ----

Decimal lineAmount(const Decimal &quantity, const Decimal &price)
{
    return (quantity * price).rounded(2, Decimal::Rounding::HalfAwayFromZero);
}

double lineAmount(double quantity, double price)
{
    // In kuruş first: the same rounding, without building the decimals.
    bool fits = false;
    const qint64 kurus = Decimal::productKurus(quantity, price, &fits);
    if (fits && kurus <= (qint64(1) << 53) && kurus >= -(qint64(1) << 53))
        return kurus == 0 ? 0.0 : double(kurus) / 100;
    return lineAmount(Decimal::of(quantity), Decimal::of(price)).toDouble();
}

qint64 lineAmountKurus(double quantity, double price, bool *fits)
{
    return Decimal::productKurus(quantity, price, fits);
}

Decimal withVat(const Decimal &price, const Decimal &rate)
{
    return price + price * rate.percent();
}

double withVat(double price, double rate)
{
    return Decimal::withVatOf(price, rate);
}

Decimal vatOf(const Decimal &amount, const Decimal &rate)
{
    return amount * rate.percent();
}

// ---- writing ----

QString generalForm(double value)
{
    return Decimal::of(value).generalForm();
}

QString storedText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (isNumberType(value)) {
        if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::ULongLong)
            return QString::number(value.toLongLong());
        return generalForm(value.toDouble());
    }
    return value.toString();
}

QString NoktaYap(const QVariant &value)
{
    return storedText(value).replace(u',', u'.');
}

QString NoktaYap2(const QVariant &value)
{
    return NoktaYap(value);
}

QString VirgulYap(const QVariant &value)
{
    return storedText(value).replace(u'.', u',');
}

// ---- masks and padders ----

QString formatMask(double value, const QString &mask)
{
    return formatMask(Decimal::of(value), mask);
}

QString formatMask(const Decimal &value, const QString &mask)
{
    const qsizetype point = mask.indexOf(u'.');
    const QString integerMask = point < 0 ? mask : mask.left(point);
    const QString fractionMask = point < 0 ? QString() : mask.mid(point + 1);
    const bool grouping = integerMask.contains(u',');

    QString fractionPlaces;
    for (QChar c : fractionMask)
        if (c == u'0' || c == u'#')
            fractionPlaces += c;
    // The amount masks (ending in ".#0") always write two decimals, so a whole
    // amount prints as "1.234,00" like every other amount on paper.
    if (fractionMask == QLatin1String("#0"))
        fractionPlaces = QStringLiteral("00");
    // Integer digits the mask always writes: the placeholders from its first "0" on.
    int minimumDigits = 0;
    const qsizetype firstZero = integerMask.indexOf(u'0');
    if (firstZero >= 0)
        for (qsizetype i = firstZero; i < integerMask.size(); ++i)
            if (integerMask.at(i) == u'0' || integerMask.at(i) == u'#')
                ++minimumDigits;

    const Digits d = roundedDigits(value, int(fractionPlaces.size()));

    QString integer = d.integer;
    if (integer.size() < minimumDigits)
        integer.prepend(QString(minimumDigits - integer.size(), u'0'));
    if (grouping)
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, u'.');

    QString significant = d.fraction;
    while (significant.endsWith(u'0'))
        significant.chop(1);
    QString fraction;
    for (qsizetype i = 0; i < fractionPlaces.size(); ++i) {
        if (i < significant.size())
            fraction += significant.at(i);
        else if (fractionPlaces.at(i) == u'0')
            fraction += u'0';
    }

    QString out = d.negative ? QStringLiteral("-") : QString();
    out += integer;
    if (point >= 0)
        out += u',' + fraction;
    return out;
}

QString SagaYasla(const QVariant &value, int width)
{
    return padded(QStringLiteral(" "), QStringLiteral("  "), storedText(value).trimmed(), width);
}

QString SagaYaslaSifirsiz(const QVariant &value, int width)
{
    if (isZeroOrEmpty(value))
        return QString();
    return padded(QStringLiteral(" "), QStringLiteral(" "), storedText(value).trimmed(), width);
}

QString MiktarHizala(const QVariant &value, int width)
{
    if (isZeroOrEmpty(value))
        return QString();
    return padded(QString(), QStringLiteral("  "), masked(value, QStringLiteral("####,###,##0.###0")), width);
}

QString TutarHizala(const QVariant &value, int width)
{
    if (isZeroOrEmpty(value))
        return QString();
    return padded(QString(), QStringLiteral("  "),
                  masked(value, QStringLiteral("####,###,##0.#0")), width);
}

QString TutarHizalaVirgul(const QVariant &value, int width)
{
    if (isZeroOrEmpty(value))
        return QString();
    return padded(QString(), QStringLiteral(" "),
                  masked(VirgulYap(value), QStringLiteral("####,###,##0.#0")), width);
}

QString TutarYaz(const QVariant &value)
{
    if (isZeroOrEmpty(value))
        return QString();
    // A number as its mask writes it, without the mask: a report writes
    // thousands of them.
    if (isNumberType(value)) {
        bool fits = false;
        const qint64 kurus = Decimal::kurusOf(value.toDouble(), &fits);
        if (fits)
            return amountOfKurus(kurus);
    }
    return masked(value, QStringLiteral("###,###,###.#0"));
}

QString TutarHizala(const Decimal &value, int width)
{
    if (value.isZero())
        return QString();
    return padded(QString(), QStringLiteral("  "), formatMask(value, QStringLiteral("####,###,##0.#0")), width);
}

QString TutarHizalaVirgul(const Decimal &value, int width)
{
    if (value.isZero())
        return QString();
    return padded(QString(), QStringLiteral(" "), formatMask(value, QStringLiteral("####,###,##0.#0")), width);
}

QString TutarFormat(const QVariant &value)
{
    if (isEmptyValue(value))
        return QString();
    return masked(value, QStringLiteral("#######,###,###.##"));
}

// ---- a unit price on paper ----

QString priceText(const Decimal &price, const QString &amountMask)
{
    if (price.isZero())
        return QString();
    // two decimals always, then as many as the price has (a price keeps 15 digits)
    const qsizetype point = amountMask.indexOf(u'.');
    const QString whole = point < 0 ? amountMask : amountMask.left(point);
    return formatMask(price, whole + QStringLiteral(".00###############"));
}

QString priceText(const QVariant &price, const QString &amountMask)
{
    if (isEmptyValue(price))
        return QString();
    if (isNumberType(price))
        return priceText(Decimal::of(price.toDouble()), amountMask);
    const std::optional<Decimal> typed = decimalOrNone(price.toString());
    return typed ? priceText(*typed, amountMask) : price.toString().trimmed();
}

} // namespace Amounts
