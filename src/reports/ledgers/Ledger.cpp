#include "reports/ledgers/Ledger.h"

#include "common/Amounts.h"
#include "common/TurkishText.h"


namespace Ledger {

double girisBirimFiyat(double birimFiyat, double kdv, bool kdvEkle)
{
    return kdvEkle ? Amounts::withVat(birimFiyat, kdv) : birimFiyat;
}

double girisTutar(double birimFiyat, double miktar, bool kdvEkle)
{
    if (!kdvEkle)
        return Amounts::lineAmount(miktar, birimFiyat);
    return Amounts::roundHalfEvenProduct(birimFiyat, miktar, 3);
}

double cikisBirimFiyat(double birimFiyat, double kdv, bool kdvEkle)
{
    return kdvEkle ? Amounts::roundHalfEvenWithVat(birimFiyat, kdv, 2) : birimFiyat;
}

double cikisTutar(double birimFiyat, double miktar, bool kdvEkle)
{
    if (!kdvEkle)
        return Amounts::lineAmount(miktar, birimFiyat);
    return Amounts::roundHalfEvenProduct(birimFiyat, miktar, 2);
}

QString islemTurAdi(const QVariant &code)
{
    // Literal texts: a copy shares nothing that the ledgers built side by side
    // would count up and down at once.
    static const QString labels[] = {
        QStringLiteral("SatınAlma"), QStringLiteral("Üretim"), QStringLiteral("DevirYoluylaAlma"),
        QStringLiteral("SayımFazlası"), QStringLiteral("İade"), QStringLiteral("BağışAlma"),
        QStringLiteral("Yardım"), QStringLiteral("DeğerArtışı"), QStringLiteral("HurdayaAyırma"),
        QStringLiteral("Tüketim"), QStringLiteral("Satma"), QStringLiteral("İmha"), QStringLiteral("Fire"),
        QStringLiteral("Kayıp"), QStringLiteral("Çalınma"), QStringLiteral("Yıpranma"), QStringLiteral("Bozulma"),
        QStringLiteral("SayımNoksanı"), QStringLiteral("Devretme/Bağışlama")};
    if (!code.isValid() || code.isNull())
        return {};
    int n = 0;
    if (code.metaType().id() == QMetaType::Int || code.metaType().id() == QMetaType::LongLong) {
        n = code.toInt();
    } else {
        // Compared as text: "01" or " 1" is no code.
        const QString text = code.toString();
        bool ok = false;
        n = text.toInt(&ok);
        if (!ok || QString::number(n) != text)
            return {};
    }
    return n >= 1 && n <= 19 ? labels[n - 1] : QString();
}

QString ayAdi(const QString &ayNo)
{
    static const char *const names[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    if (ayNo.size() != 2 || !ayNo.at(0).isDigit() || !ayNo.at(1).isDigit())
        return {};
    const int n = ayNo.toInt();
    return n >= 1 && n <= 12 ? QString::fromUtf8(names[n - 1]) : QString();
}

Page build(const QVector<Line> &lines, const Options &options,
           const QHash<QString, QString> &unitNames)
{
    static const QString tuketim = QStringLiteral("Tüketim");
    static const QString dusum = QStringLiteral("Düşüm");
    const bool durable = options.kind == u"D";
    Page page;
    page.rows.reserve(lines.size());
    int girisSira = 0;
    int cikisSira = 0;
    QString lastUnit, lastUnitName;
    bool hasUnit = false;
    for (const Line &l : lines) {
        const double m = l.miktar;
        const double c = l.cikan;
        if (m == 0 && c == 0)
            continue;
        page.rows.append(Row());
        const qsizetype rowIndex = page.rows.size() - 1;
        // A written-off receipt keeps its incoming entry; the write-off is its
        // outgoing one. A durable issue line comes in and goes out again (the
        // items stay on the books); written off, it only goes out.
        if (m != 0 || (durable && !l.dusum)) {
            Incoming in;
            in.sira = ++girisSira;
            in.tarih = l.tarih;
            in.fisNo = l.fisNo;
            in.islemTurAdi = islemTurAdi(l.islemTur);
            in.miktar = m != 0 ? m : c;
            in.birimFiyat = girisBirimFiyat(l.birimFiyat, l.kdv, options.kdvEkle);
            in.tutar = girisTutar(in.birimFiyat, in.miktar, options.kdvEkle);
            page.rows[rowIndex].giris = in;
            page.rows[rowIndex].ozellik = l.ozellik;
            page.girisMiktar += in.miktar;
            page.girisTutar += options.kdvEkle ? in.birimFiyat * in.miktar : in.tutar;
        }
        if (c != 0) {
            Outgoing out;
            out.sira = ++cikisSira;
            out.tarih = l.tarih;
            out.fisNo = l.fisNo;
            // Issues to one unit come in runs: its name is looked up once a run.
            if (!hasUnit || l.unite != lastUnit) {
                const QString unit = l.unite.trimmed();
                lastUnit = l.unite;
                lastUnitName = unit.isEmpty() ? QString() : unitNames.value(unit);
                hasUnit = true;
            }
            out.uniteAdi = lastUnitName;
            out.miktar = c;
            out.birimFiyat = cikisBirimFiyat(l.birimFiyat, l.kdv, options.kdvEkle);
            out.tutar = cikisTutar(out.birimFiyat, c, options.kdvEkle);
            out.kimeVerildigi = l.kimeVerildigi;
            out.islem = l.dusum ? dusum : tuketim;
            // Outgoing entries fill the rows from the top, with no gaps.
            Row &target = page.rows[cikisSira - 1];
            target.cikis = out;
            target.ozellik = l.ozellik;
            page.cikisMiktar += c;
            page.cikisTutar += options.kdvEkle ? out.birimFiyat * c : out.tutar;
        }
    }
    return page;
}

QString miktarMetni(double value)
{
    return Amounts::formatMask(value, QStringLiteral("#####,###.#0"));
}

QString toplamMetni(double value)
{
    return Amounts::formatMask(value, QStringLiteral("##,###,###.#0"));
}

QString tarihMetni(const QString &isoDate)
{
    // "2024-01-02" -> "02.01.2024" without reading the date twice.
    if (isoDate.size() == 10 && isoDate.at(4) == u'-' && isoDate.at(7) == u'-') {
        const QChar *d = isoDate.constData();
        const QChar out[10] = {d[8], d[9], u'.', d[5], d[6], u'.', d[0], d[1], d[2], d[3]};
        return QString(out, 10);
    }
    const QDate d = TurkishText::fromIsoDate(isoDate);
    return d.isValid() ? TurkishText::formatDate(d) : isoDate;
}

Formatter::Formatter(Page page)
    : m_page(std::move(page))
{
}

int Formatter::rowCount() const
{
    return int(m_page.rows.size()) + (m_page.hasTotals() ? 1 : 0);
}

const QString &Formatter::mask(double value)
{
    auto it = m_masks.constFind(value);
    if (it == m_masks.constEnd())
        it = m_masks.insert(value, miktarMetni(value));
    return *it;
}

QStringList Formatter::row(int index)
{
    QStringList cells(17);
    if (index < 0 || index >= rowCount())
        return cells;
    if (index == m_page.rows.size()) {
        cells[1] = QStringLiteral("SüreGelen");
        cells[4] = miktarMetni(m_page.girisMiktar);
        cells[6] = toplamMetni(m_page.girisTutar);
        cells[10] = QStringLiteral("SüreGelen");
        cells[11] = miktarMetni(m_page.cikisMiktar);
        cells[13] = toplamMetni(m_page.cikisTutar);
        return cells;
    }
    const Row &r = m_page.rows.at(index);
    // Each half: number, date, voucher, what it is, quantity, unit price, amount.
    const auto half = [&](int first, const auto &entry, const QString &what) {
        cells[first] = QString::number(entry.sira);
        cells[first + 1] = tarihMetni(entry.tarih);
        cells[first + 2] = entry.fisNo;
        cells[first + 3] = what;
        cells[first + 4] = mask(entry.miktar);
        // the price with its own decimals, so quantity × price gives the amount
        cells[first + 5] = Amounts::priceText(QVariant(entry.birimFiyat), QStringLiteral("#####,###.#0"));
        cells[first + 6] = mask(entry.tutar);
    };
    if (r.giris)
        half(0, *r.giris, r.giris->islemTurAdi);
    if (r.cikis) {
        half(7, *r.cikis, r.cikis->uniteAdi);
        cells[14] = r.cikis->kimeVerildigi;
        cells[16] = r.cikis->islem;
    }
    cells[15] = r.ozellik;
    return cells;
}

QVector<QStringList> format(const Page &page)
{
    Formatter formatter(page);
    QVector<QStringList> out;
    out.reserve(formatter.rowCount());
    for (int i = 0; i < formatter.rowCount(); ++i)
        out.append(formatter.row(i));
    return out;
}

} // namespace Ledger
