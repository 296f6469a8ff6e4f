#include "common/TurkishText.h"

namespace TurkishText {

namespace {

// Upper case of one character: the Turkish rule for the two i's ("i" -> "İ",
// "ı" -> "I"), otherwise the simple one-to-one Unicode mapping. The database's
// trupper() and its Turkish collation both use it, so a text found by a
// case-blind filter and the same text in a sorted index always agree.
char32_t upperChar(char32_t c)
{
    if (c == u'i')
        return 0x0130;
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') ? c - 32 : c;
    if (c == 0x0131)
        return u'I';
    return QChar::toUpper(c);
}

char32_t lowerChar(char32_t c)
{
    if (c == u'I')
        return 0x0131;
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? c + 32 : c;
    if (c == 0x0130)
        return u'i';
    return QChar::toLower(c);
}

QString mapChars(const QString &text, char32_t (*map)(char32_t))
{
    QList<uint> ucs4 = text.toUcs4();
    for (uint &c : ucs4)
        c = map(c);
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(ucs4.constData()), ucs4.size());
}

// Sort weight of an upper-case character: blanks, punctuation and digits by
// their ASCII code, then the letters of the alphabet in order, then every other
// character by its code.
constexpr char32_t LetterBase = 0x100;

char32_t letterWeight(int position)
{
    return LetterBase + char32_t(position);
}

char32_t weight(char32_t c)
{
    c = upperChar(c);
    // Alphabet positions: A B C Ç D E F G Ğ H I İ J K L M N O Ö P Q R S Ş T U Ü V W X Y Z
    static constexpr int latin[26] = {0, 1, 2, 4, 5, 6, 7, 9, 10, 12, 13, 14, 15,
                                      16, 17, 19, 20, 21, 22, 24, 25, 27, 28, 29, 30, 31};
    if (c >= u'A' && c <= u'Z')
        return letterWeight(latin[c - u'A']);
    if (c < 0x80)
        return c;
    switch (c) {
    case 0x00C7: return letterWeight(3);   // Ç
    case 0x011E: return letterWeight(8);   // Ğ
    case 0x0130: return letterWeight(11);  // İ
    case 0x00D6: return letterWeight(18);  // Ö
    case 0x015E: return letterWeight(23);  // Ş
    case 0x00DC: return letterWeight(26);  // Ü
    default: return 0x10000 + c;
    }
}

// Next code point of a UTF-8 text; a stray byte counts as itself.
char32_t nextUtf8(const unsigned char *&p, const unsigned char *end)
{
    const unsigned char b = *p++;
    if (b < 0x80)
        return b;
    int extra = (b >= 0xF0) ? 3 : (b >= 0xE0) ? 2 : (b >= 0xC0) ? 1 : 0;
    char32_t c = b & (0x3F >> extra);
    for (; extra > 0 && p < end && (*p & 0xC0) == 0x80; --extra)
        c = (c << 6) | (*p++ & 0x3F);
    return c;
}

} // namespace

QString toUpper(const QString &text)
{
    return mapChars(text, upperChar);
}

QString toLower(const QString &text)
{
    return mapChars(text, lowerChar);
}

QString unitSpelling(const QString &unit)
{
    qsizetype n = unit.size();
    while (n > 0 && unit.at(n - 1).isSpace())
        --n;
    return toUpper(unit.left(n));
}

int compare(const QString &a, const QString &b)
{
    const QList<uint> ua = a.toUcs4();
    const QList<uint> ub = b.toUcs4();
    const qsizetype n = std::min(ua.size(), ub.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t wa = weight(ua[i]);
        const char32_t wb = weight(ub[i]);
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    return ua.size() == ub.size() ? 0 : (ua.size() < ub.size() ? -1 : 1);
}

int compareUtf8(const char *a, int lengthA, const char *b, int lengthB)
{
    auto pa = reinterpret_cast<const unsigned char *>(a);
    auto pb = reinterpret_cast<const unsigned char *>(b);
    const auto endA = pa + lengthA;
    const auto endB = pb + lengthB;
    // Equal leading bytes weigh the same: the comparison starts at the first
    // character in which the texts differ (texts in an index share long starts).
    const auto startA = pa;
    while (pa < endA && pb < endB && *pa == *pb) {
        ++pa;
        ++pb;
    }
    // Back to the start of that character in both texts.
    auto continues = [](const unsigned char *p, const unsigned char *end) { return p < end && (*p & 0xC0) == 0x80; };
    while (pa > startA && (continues(pa, endA) || continues(pb, endB))) {
        --pa;
        --pb;
    }
    while (pa < endA && pb < endB) {
        const char32_t wa = weight(nextUtf8(pa, endA));
        const char32_t wb = weight(nextUtf8(pb, endB));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (pa < endA)
        return 1;
    if (pb < endB)
        return -1;
    return 0;
}

std::u32string weightsUtf8(const char *text, int length)
{
    std::u32string out;
    out.reserve(size_t(length));
    auto p = reinterpret_cast<const unsigned char *>(text);
    const auto end = p + length;
    while (p < end)
        out.push_back(weight(nextUtf8(p, end)));
    return out;
}

QString formatDate(const QDate &date)
{
    if (!date.isValid())
        return QString();
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    if (y < 1000 || y > 9999)
        return date.toString(QStringLiteral("dd.MM.yyyy"));
    // Written digit by digit: lists show thousands of dates, and a format
    // string is parsed anew for each.
    QString out(10, u'.');
    const auto two = [&out](int at, int value) {
        out[at] = QChar(u'0' + value / 10);
        out[at + 1] = QChar(u'0' + value % 10);
    };
    two(0, d);
    two(3, m);
    two(6, y / 100);
    two(8, y % 100);
    return out;
}

QDate parseDate(const QString &text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    return d;
}

QString isoDate(const QDate &date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QDate fromIsoDate(const QString &iso)
{
    // A date as the program stores it ("2024-03-05") is read digit by digit:
    // lists read thousands of dates. Anything else as Qt reads an ISO date.
    if (iso.size() >= 10 && iso.at(4) == u'-' && iso.at(7) == u'-') {
        int value[3] = {0, 0, 0};
        bool digits = true;
        for (int i = 0; i < 10 && digits; ++i) {
            if (i == 4 || i == 7)
                continue;
            const char16_t c = iso.at(i).unicode();
            digits = c >= u'0' && c <= u'9';
            int &part = value[i < 4 ? 0 : i < 7 ? 1 : 2];
            part = part * 10 + (c - u'0');
        }
        if (digits && value[0] > 0)
            return QDate(value[0], value[1], value[2]);
    }
    return QDate::fromString(iso.left(10), Qt::ISODate);
}

QString shownDate(const QString &iso)
{
    const QDate d = fromIsoDate(iso);
    return d.isValid() ? formatDate(d) : iso;
}

} // namespace TurkishText
