#include "reports/warehouse/WarehouseReport.h"

#include "common/Amounts.h"
#include "common/TurkishText.h"
#include "data/Database.h"
#include "data/ParallelRead.h"
#include "data/Sql.h"
#include "reports/ColumnWriter.h"
#include "reports/WriteOffDate.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

QString qty(double value)
{
    return Amounts::tutarYaz(value);
}

// Print columns the printouts' widest lines take (the last heading with its
// page number): a smaller font is used where they would not fit across the
// paper, as on a page upright.
constexpr int StockColumns = 142;
constexpr int HandoverColumns = 136;

// The rule after the institution's name: 126 dashes, fewer where they would
// run past the paper's edge (x: where the rule starts, twips).
QString rule(const PageLayer &page, double x)
{
    QString dashes(126, u'-');
    while (!dashes.isEmpty() && x + page.textWidth(dashes) > page.pageWidth())
        dashes.chop(1);
    return dashes;
}

} // namespace

namespace WarehouseReport {

// Sums of binary fractions carry noise: quantities are kept to far below a
// kuruş, so a balance that sums to 0 is 0 (no "-0,00" row).
double Group::kalan() const
{
    return Amounts::roundedBelowKurus(giren - cikan);
}

double Group::kullanimda() const
{
    return Amounts::roundedBelowKurus(giren - dusulen);
}

QString statement(const Filter &f, const ParallelRead::Range &range, QVariantList *values)
{
    // The lines of a range of class codes from the index of a class's lines;
    // one description from the Turkish-ordered description index (which
    // makes equal what differs in letter case only; the plain test keeps the
    // one description).
    QString where = range.condition(QStringLiteral("HesapKod"))
                    + QStringLiteral(" AND Tarih >= ? AND Tarih <= ? AND Ozellik IS NOT NULL AND Ozellik <> ''");
    // A line written off after the end date counts as it stood: in the store.
    *values = {WriteOffDate::end(f.to), WriteOffDate::end(f.to)};
    *values << range.values();
    *values << TurkishText::isoDate(IlkGun) << TurkishText::isoDate(f.to);
    for (const ReportFilter *k : {&f.kod, &f.ozellik}) {
        if (k->bos())
            continue;
        where += QStringLiteral(" AND ") + k->sql();
        *values << k->degerler();
    }
    if (!f.ozellik.bos()) {
        where += QStringLiteral(" AND Ozellik COLLATE TR = ?");
        *values << f.ozellik.deger;
    }
    return QStringLiteral("SELECT Ozellik, rowid, HesapKod, Birimi, Miktar, %1, %2 FROM FIS%3 WHERE %4")
        .arg(WriteOffDate::cikan(WriteOffDate::Kabul::InIndex), WriteOffDate::writtenOff(WriteOffDate::Kabul::InIndex),
             f.ozellik.bos() ? QStringLiteral(" INDEXED BY FIS_Malzeme") : QString(), where);
}

namespace {

// One description's sums while the lines are read.
struct Sums {
    double giren = 0, cikan = 0, dusulen = 0;
    qint64 last = -1;     // the group's last stored line (the highest row number)
    QByteArray hesapKod, birimi;

    void add(const Sums &o)
    {
        giren += o.giren;
        cikan += o.cikan;
        dusulen += o.dusulen;
        if (o.last > last) {
            last = o.last;
            hesapKod = o.hesapKod;
            birimi = o.birimi;
        }
    }
};

using Groups = QHash<QByteArray, Sums>;

Groups readRange(const Filter &f, const ParallelRead::Reader &reader, const ParallelRead::Range &range)
{
    QVariantList values;
    ParallelRead::Rows row = reader.rows(statement(f, range, &values), values);
    enum { Ozellik, Rowid, HesapKod, Birimi, Miktar, Cikan, Dusum };
    Groups groups;
    while (row.next()) {
        const QByteArrayView text = row.bytes(Ozellik);
        auto it = groups.find(QByteArray::fromRawData(text.data(), text.size()));
        if (it == groups.end())
            it = groups.insert(text.toByteArray(), Sums{});
        Sums &g = *it;
        // Each sum as SQL's total() makes it: a line without the value adds nothing.
        if (!row.isNull(Miktar))
            g.giren += row.real(Miktar);
        if (!row.isNull(Cikan)) {
            g.cikan += row.real(Cikan);
            if (row.integer(Dusum) != 0)
                g.dusulen += row.real(Cikan);
        }
        const qint64 rowid = row.integer(Rowid);
        if (rowid > g.last) {
            g.last = rowid;
            // Mostly the code and unit of the line before: kept, not copied again.
            const QByteArrayView hesapKod = row.bytes(HesapKod);
            if (g.hesapKod != hesapKod)
                g.hesapKod = hesapKod.toByteArray();
            const QByteArrayView birimi = row.bytes(Birimi);
            if (g.birimi != birimi)
                g.birimi = birimi.toByteArray();
        }
    }
    return groups;
}

} // namespace

QVector<Group> build(const Filter &filter, bool bitenler, ParallelRead::Mode mode)
{
    // One description is a short read; every description is read in ranges
    // of class codes side by side, and a description's lines in several
    // ranges are summed together.
    const QVector<ParallelRead::Range> ranges =
        filter.ozellik.bos()
            ? ParallelRead::ranges(DbFile::Envarta, QStringLiteral("FIS"), QStringLiteral("HesapKod"), mode)
            : QVector<ParallelRead::Range>{ParallelRead::Range{}};
    const QVector<Groups> parts = ParallelRead::read<Groups>(
        DbFile::Envarta, ranges, [&filter](const ParallelRead::Reader &reader, const ParallelRead::Range &range) {
            return readRange(filter, reader, range);
        });
    Groups all = parts.value(0);
    for (qsizetype i = 1; i < parts.size(); ++i)
        for (auto it = parts.at(i).cbegin(); it != parts.at(i).cend(); ++it)
            all[it.key()].add(*it);

    // In Turkish alphabetical order; descriptions equal in it by their stored text.
    struct Entry {
        std::u32string weights;
        const QByteArray *key;
        const Sums *sums;
    };
    std::vector<Entry> order;
    order.reserve(size_t(all.size()));
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        order.push_back({TurkishText::weightsUtf8(it.key().constData(), int(it.key().size())), &it.key(), &*it});
    std::sort(order.begin(), order.end(), [](const Entry &a, const Entry &b) {
        const int c = a.weights.compare(b.weights);
        return c != 0 ? c < 0 : *a.key < *b.key;
    });
    QVector<Group> out;
    out.reserve(qsizetype(order.size()));
    for (const Entry &entry : order) {
        const Sums &s = *entry.sums;
        Group g;
        g.ozellik = QString::fromUtf8(*entry.key);
        g.hesapKod = QString::fromUtf8(s.hesapKod);
        g.birimi = QString::fromUtf8(s.birimi);
        g.giren = Amounts::roundedBelowKurus(s.giren);
        g.cikan = Amounts::roundedBelowKurus(s.cikan);
        g.dusulen = Amounts::roundedBelowKurus(s.dusulen);
        if (bitenler || g.kalan() != 0)
            out.append(g);
    }
    return out;
}

QVector<QStringList> stockRows(const QVector<Group> &groups)
{
    QVector<QStringList> rows;
    rows.reserve(groups.size());
    for (const Group &g : groups)
        rows.append({QString(), g.hesapKod, g.ozellik, qty(g.giren), qty(g.cikan), qty(g.kullanimda()),
                     qty(g.kalan())});
    return rows;
}

QVector<QStringList> handoverRows(const QVector<Group> &groups)
{
    QVector<QStringList> rows;
    rows.reserve(groups.size());
    int sira = 0;
    for (const Group &g : groups)
        rows.append({QString(), QString::number(++sira), g.hesapKod, g.ozellik, g.birimi, qty(g.kalan()),
                     qty(g.kalan()), QString(), QString()});
    return rows;
}

QString conditions(const Filter &f)
{
    QString text = QStringLiteral("%1 - %2").arg(TurkishText::formatDate(IlkGun), TurkishText::formatDate(f.to));
    if (!f.kod.bos())
        text += QStringLiteral("   Hesap Kod: %1 - %2").arg(f.kod.deger, f.kod.deger2);
    if (!f.ozellik.bos())
        text += QStringLiteral("   Malzeme: %1").arg(f.ozellik.deger);
    return text;
}

void printStock(PageLayer &page, const QString &kurumAdi, const QVector<QStringList> &rows, double fontSize)
{
    ColumnWriter w(page);
    page.setFontSize(14);
    w.yaz(QStringLiteral("   D E P O   T A K İ P   "));
    w.satirSonu();
    w.yaziSigdir(StockColumns, fontSize);
    auto heading = [](ColumnWriter &s) {
        s.page().setUnderline(true);
        s.yaz(5, QStringLiteral("3.Detay Kod"));
        s.yaz(25, QStringLiteral("Taşınır Adı    "));
        s.yaz(64, QStringLiteral("Gelen "));
        s.yaz(79, QStringLiteral("Çıkan "));
        s.yaz(95, QStringLiteral("Kullanımda          "));
        s.yaz(114, QStringLiteral("Ambarda Kalan             ") + QString::number(s.sayfaNo()));
        s.page().setUnderline(false);
        s.satirSonu();
    };
    w.sayfalama(57, 1, heading, 5);
    // a blank keeps the institution's name clear of its rule
    const QString name = kurumAdi + QLatin1Char(' ');
    w.yaz(2, name + rule(page, w.sutunGenisligi() + page.textWidth(name)));
    w.satirSonu();
    heading(w);
    w.setSayac(8);
    for (const QStringList &row : rows) {
        w.satirOncesi();
        w.yaz(5, row.value(1));
        w.yaz(25, row.value(2).left(27));
        w.yaz(64, Amounts::sagaYaslaSifirsiz(row.value(3), 9));
        w.yaz(79, Amounts::sagaYaslaSifirsiz(row.value(4), 9));
        w.yaz(95, Amounts::sagaYaslaSifirsiz(row.value(5), 10));
        w.yaz(113, Amounts::sagaYaslaSifirsiz(row.value(6), 10));
        w.satirSonu();
        w.satirSonrasi();
    }
}

void printHandover(PageLayer &page, const QString &kurumAdi, const QVector<QStringList> &rows,
                   double fontSize, bool landscape)
{
    ColumnWriter w(page);
    page.setFontSize(14);
    w.yaz(QStringLiteral("   A M B A R    D E V İ R    V E    T E S L İ M    T U T A N A Ğ I   "));
    w.satirSonu();
    w.yaziSigdir(HandoverColumns, fontSize);
    w.yaz(2, kurumAdi);
    w.satirSonu();
    auto heading = [](ColumnWriter &s) {
        s.page().setUnderline(true);
        s.yaz(0, QStringLiteral("     "));
        s.yaz(6, QStringLiteral("              "));
        s.yaz(25, QStringLiteral("                        "));
        s.yaz(63, QStringLiteral("Ölçü "));
        s.yaz(76, QStringLiteral("Sayım  "));
        s.yaz(93, QStringLiteral("Bulunması"));
        s.yaz(105, QStringLiteral("Fazla "));
        s.yaz(117, QStringLiteral("Noksan    "));
        s.satirSonu();
        s.yaz(0, QStringLiteral("Sıra"));
        s.yaz(6, QStringLiteral("Taşınır Kod"));
        s.yaz(25, QStringLiteral("Taşınır Adı    "));
        s.yaz(63, QStringLiteral("Birimi"));
        s.yaz(76, QStringLiteral("Miktarı "));
        s.yaz(93, QStringLiteral("Gereken "));
        s.yaz(105, QStringLiteral("Miktar "));
        s.yaz(117, QStringLiteral("Miktar          ") + QString::number(s.sayfaNo()));
        s.page().setUnderline(false);
        s.satirSonu();
    };
    w.sayfalama(landscape ? 52 : 70, 1, heading, 2);
    heading(w);
    w.setSayac(4);
    for (const QStringList &row : rows) {
        w.satirOncesi();
        w.yaz(0, row.value(1));
        w.yaz(6, row.value(2).left(20));
        w.yaz(25, row.value(3).left(27));
        w.yaz(63, row.value(4).left(7));
        w.yaz(76, Amounts::sagaYaslaSifirsiz(row.value(5), 10));
        w.yaz(90, Amounts::sagaYaslaSifirsiz(row.value(6), 10));
        w.yaz(103, Amounts::sagaYaslaSifirsiz(row.value(7), 10));
        w.yaz(117, Amounts::sagaYaslaSifirsiz(row.value(8), 10));
        w.satirSonu();
        w.satirSonrasi();
    }
}

} // namespace WarehouseReport
