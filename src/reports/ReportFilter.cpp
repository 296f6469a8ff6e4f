#include "reports/ReportFilter.h"

ReportFilter ReportFilter::esit(const QString &column, const QString &value)
{
    return {Tur::Esit, column, value, {}};
}

ReportFilter ReportFilter::aralik(const QString &column, const QString &from, const QString &to)
{
    return {Tur::Aralik, column, from, to};
}

ReportFilter ReportFilter::sonra(const QString &column, const QString &after)
{
    return {Tur::Sonra, column, after, {}};
}

QString ReportFilter::sql() const
{
    switch (tur) {
    case Tur::Yok:
        return {};
    case Tur::Esit:
        return sutun + QStringLiteral(" = ?");
    case Tur::Aralik:
        // An empty bound leaves that side open; two empty bounds admit every code.
        if (deger.isEmpty() && deger2.isEmpty())
            return sutun + QStringLiteral(" IS NOT NULL");
        if (deger.isEmpty())
            return sutun + QStringLiteral(" <= ?");
        if (deger2.isEmpty())
            return sutun + QStringLiteral(" >= ?");
        return sutun + QStringLiteral(" >= ? AND ") + sutun + QStringLiteral(" <= ?");
    case Tur::Sonra:
        return sutun + QStringLiteral(" > ?");
    }
    return {};
}

QVariantList ReportFilter::degerler() const
{
    switch (tur) {
    case Tur::Yok:
        return {};
    case Tur::Aralik: {
        QVariantList v;
        if (!deger.isEmpty())
            v << deger;
        if (!deger2.isEmpty())
            v << deger2;
        return v;
    }
    case Tur::Esit:
    case Tur::Sonra:
        return {deger};
    }
    return {};
}

QString ReportFilter::yazi() const
{
    switch (tur) {
    case Tur::Yok:
        return {};
    case Tur::Esit:
        return sutun + QStringLiteral(" : ") + deger;
    case Tur::Aralik:
        return sutun + QStringLiteral(" : ") + deger + QStringLiteral(" .. ") + deger2;
    case Tur::Sonra:
        return sutun + QStringLiteral(" > ") + deger;
    }
    return {};
}

namespace GoodsKind {

bool gecerli(const QString &hangi)
{
    return hangi == u"T" || hangi == u"D";
}

QString kosul(const QString &hangi, const QString &column)
{
    if (hangi == u"T")
        return QStringLiteral("substr(%1, 1, 3) = '150'").arg(column);
    if (hangi == u"D")
        return QStringLiteral("substr(%1, 1, 3) <> '150'").arg(column);
    return QStringLiteral("0");
}

} // namespace GoodsKind

QString ReportFilters::secimMetni(const QString &text)
{
    return text == u" " || text == u"0" ? QString() : text;
}

bool ReportFilters::ozellikSecildi(const QString &text)
{
    kodTemizle();
    unite.temizle();
    kime.temizle();
    const QString value = secimMetni(text);
    if (value.isEmpty()) {
        ozellik.temizle();
        return false;
    }
    ozellik = ReportFilter::esit(QStringLiteral("Ozellik"), value);
    return true;
}

bool ReportFilters::kimeSecildi(const QString &text)
{
    ozellik.temizle();
    kodTemizle();
    unite.temizle();
    kime.temizle();
    const QString value = secimMetni(text);
    if (value.isEmpty())
        return false;
    kime = ReportFilter::esit(QStringLiteral("KimeVerildigi"), value);
    return true;
}

bool ReportFilters::bitisKoduSecildi(const QString &startBox, const QString &endBox)
{
    ozellik.temizle();
    unite.temizle();
    kime.temizle();
    return !startBox.isEmpty() || !endBox.isEmpty();
}

QString ReportFilters::uniteKutusuDegisti(const QString &text)
{
    kodTemizle();
    ozellik.temizle();
    kime.temizle();
    if (secimMetni(text).isEmpty()) {
        unite.temizle();
        return QString();
    }
    return text;
}

bool ReportFilters::uniteSecildi(const QString &text, const QString &uniteKod)
{
    if (uniteKutusuDegisti(text).isEmpty() || uniteKod.isEmpty())
        return false;
    unite = ReportFilter::esit(QStringLiteral("Unite"), uniteKod);
    return true;
}

void ReportFilters::derlemeBasinda(const QString &ozellikBox, const QString &startBox,
                                    const QString &endBox)
{
    if (ozellikBox.isEmpty())
        ozellik.temizle();
    if (!startBox.isEmpty() || !endBox.isEmpty())
        kod = ReportFilter::aralik(QStringLiteral("HesapKod"), startBox.trimmed(), endBox.trimmed());
}

void ReportFilters::devam(const QString &sonHesapKod)
{
    sonraki = ReportFilter::sonra(QStringLiteral("HesapKod"), sonHesapKod.trimmed());
}

QString ReportFilters::kodKosullari(QVariantList &values) const
{
    QString out;
    for (const ReportFilter *k : {&kod, &sonraki}) {
        if (k->bos())
            continue;
        out += QStringLiteral(" AND ") + k->sql();
        values += k->degerler();
    }
    return out;
}

QString ReportFilters::satirKosullari(QVariantList &values) const
{
    QString out;
    for (const ReportFilter *k : {&unite, &kime, &ozellik}) {
        if (k->bos())
            continue;
        out += QStringLiteral(" AND ") + k->sql();
        values += k->degerler();
    }
    return out;
}

QString ReportFilters::yazi() const
{
    QStringList parts;
    for (const ReportFilter *k : {&kod, &sonraki, &unite, &kime, &ozellik})
        if (!k->bos())
            parts << k->yazi();
    return parts.join(QStringLiteral("  "));
}

namespace ChooserStatements {

namespace {
QString distinctOf(const QString &column, const QString &hangi)
{
    // One row per trimmed value, in Turkish order; empty values are never offered.
    return QStringLiteral("SELECT DISTINCT trim(%1) AS v FROM FIS WHERE %2 AND trim(%1) <> ''"
                          " ORDER BY v COLLATE TR")
        .arg(column, GoodsKind::kosul(hangi));
}
} // namespace

QString ozellik(const QString &hangi)
{
    return distinctOf(QStringLiteral("Ozellik"), hangi);
}

QString kimeVerildigi(const QString &hangi)
{
    return distinctOf(QStringLiteral("KimeVerildigi"), hangi);
}

QString bitisKodu(const QString &hangi)
{
    return QStringLiteral("SELECT HesapKod, MalzAdi FROM URUN_K WHERE %1 ORDER BY HesapKod")
        .arg(GoodsKind::kosul(hangi));
}

QString bitisKodu()
{
    return QStringLiteral("SELECT HesapKod, MalzAdi FROM URUN_K WHERE HesapKod IS NOT NULL ORDER BY HesapKod");
}

QString unite()
{
    return QStringLiteral("SELECT UniteKod, UniteAd FROM Unite_K ORDER BY UniteAd COLLATE TR, rowid");
}

QString uniteKodu()
{
    return QStringLiteral("SELECT UniteKod FROM Unite_K WHERE UniteAd = ? ORDER BY rowid LIMIT 1");
}

QString baslangicOnerisi(const QString &hangi)
{
    return hangi == u"T" ? QStringLiteral("150") : QStringLiteral("253");
}

} // namespace ChooserStatements
