#include "common/TurkishText.h"


namespace TurkishText {


// The Turkish rule for the two i's, then the plain Unicode case mapping. Kept
// free of the system's locale data, so an index built on trupper() stays valid.
QString toUpper(const QString &text)
{
    QString out = text;
    out.replace(u'i', QChar(0x0130));
    return out.toUpper();
}

QString toLower(const QString &text)
{
    QString out = text;
    out.replace(u'I', QChar(0x0131));
    out.replace(QChar(0x0130), u'i');
    return out.toLower();
}

namespace {

// Sort weight of one character: 0x000..0x07F for blanks, punctuation and
// digits (ASCII order), 0x100 + position for the letters of the alphabet, and
// 0x10000 + code for everything else.
constexpr char32_t LetterBase = 0x100;

char32_t letterWeight(int position)
{
    return LetterBase + char32_t(position);
}

char32_t weight(char32_t c)
{
    // Alphabet positions: a b c ç d e f g ğ h ı i j k l m n o ö p q r s ş t u ü v w x y z
    static constexpr int latin[26] = {
        0 /*a*/, 1 /*b*/, 2 /*c*/, 4 /*d*/, 5 /*e*/, 6 /*f*/, 7 /*g*/, 9 /*h*/, 11 /*i*/,
        12 /*j*/, 13 /*k*/, 14 /*l*/, 15 /*m*/, 16 /*n*/, 17 /*o*/, 19 /*p*/, 20 /*q*/,
        21 /*r*/, 22 /*s*/, 24 /*t*/, 25 /*u*/, 27 /*v*/, 28 /*w*/, 29 /*x*/, 30 /*y*/, 31 /*z*/};
    if (c >= u'a' && c <= u'z')
        return c == u'i' ? letterWeight(11) : letterWeight(latin[c - u'a']);
    if (c >= u'A' && c <= u'Z')
        return c == u'I' ? letterWeight(10) : letterWeight(latin[c - u'A']);  // I is the capital of ı
    if (c < 0x80)
        return c;
    switch (c) {
    case 0x00E7: case 0x00C7: return letterWeight(3);   // ç Ç
    case 0x011F: case 0x011E: return letterWeight(8);   // ğ Ğ
    case 0x0131: return letterWeight(10);               // ı
    case 0x0130: return letterWeight(11);               // İ
    case 0x00F6: case 0x00D6: return letterWeight(18);  // ö Ö
    case 0x015F: case 0x015E: return letterWeight(23);  // ş Ş
    case 0x00FC: case 0x00DC: return letterWeight(26);  // ü Ü
    default: return 0x10000 + c;
    }
}

// Next code point of a UTF-8 text; invalid bytes count as themselves.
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

QString formatDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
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
    return QDate::fromString(iso.left(10), Qt::ISODate);
}

} // namespace TurkishText
