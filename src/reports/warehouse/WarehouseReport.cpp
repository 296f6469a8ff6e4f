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
    return Amounts::TutarYaz(value);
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
double Group::inStore() const
{
    return Amounts::roundedBelowKurus(received - issued);
}

double Group::inUse() const
{
    return Amounts::roundedBelowKurus(received - writtenOff);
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
    *values << TurkishText::isoDate(FirstDay) << TurkishText::isoDate(f.to);
    for (const ReportFilter *k : {&f.code, &f.description}) {
        if (k->isEmpty())
            continue;
        where += QStringLiteral(" AND ") + k->sql();
        *values << k->values();
    }
    if (!f.description.isEmpty()) {
        where += QStringLiteral(" AND Ozellik COLLATE TR = ?");
        *values << f.description.value;
    }
    return QStringLiteral("SELECT Ozellik, rowid, HesapKod, Birimi, Miktar, %1, %2 FROM FIS%3 WHERE %4")
        .arg(WriteOffDate::cikan(WriteOffDate::Kabul::InIndex), WriteOffDate::writtenOff(WriteOffDate::Kabul::InIndex),
             f.description.isEmpty() ? QStringLiteral(" INDEXED BY FIS_Malzeme") : QString(), where);
}

namespace {

// One description's sums while the lines are read.
struct Sums {
    double received = 0, issued = 0, writtenOff = 0;
    qint64 last = -1;     // the group's last stored line (the highest row number)
    QByteArray classCode, unit;

    void add(const Sums &o)
    {
        received += o.received;
        issued += o.issued;
        writtenOff += o.writtenOff;
        if (o.last > last) {
            last = o.last;
            classCode = o.classCode;
            unit = o.unit;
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
            g.received += row.real(Miktar);
        if (!row.isNull(Cikan)) {
            g.issued += row.real(Cikan);
            if (row.integer(Dusum) != 0)
                g.writtenOff += row.real(Cikan);
        }
        const qint64 rowid = row.integer(Rowid);
        if (rowid > g.last) {
            g.last = rowid;
            // Mostly the code and unit of the line before: kept, not copied again.
            const QByteArrayView classCode = row.bytes(HesapKod);
            if (g.classCode != classCode)
                g.classCode = classCode.toByteArray();
            const QByteArrayView unit = row.bytes(Birimi);
            if (g.unit != unit)
                g.unit = unit.toByteArray();
        }
    }
    return groups;
}

} // namespace

Sql::Value<QVector<Group>> read(const Filter &filter, bool showFinished)
{
    Sql::Value<QVector<Group>> built = Sql::read([&] { return build(filter, showFinished); });
    if (!built)
        built.error = QStringLiteral("Liste alınamadı; veri dosyası okunamıyor.\n%1").arg(built.error);
    return built;
}

QVector<Group> build(const Filter &filter, bool showFinished, ParallelRead::Mode mode)
{
    // One description is a short read; every description is read in ranges
    // of class codes side by side, and a description's lines in several
    // ranges are summed together.
    const QVector<ParallelRead::Range> ranges =
        filter.description.isEmpty()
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
        g.description = QString::fromUtf8(*entry.key);
        g.classCode = QString::fromUtf8(s.classCode);
        g.unit = TurkishText::unitSpelling(QString::fromUtf8(s.unit));
        g.received = Amounts::roundedBelowKurus(s.received);
        g.issued = Amounts::roundedBelowKurus(s.issued);
        g.writtenOff = Amounts::roundedBelowKurus(s.writtenOff);
        if (showFinished || g.inStore() != 0)
            out.append(g);
    }
    return out;
}

QVector<QStringList> stockRows(const QVector<Group> &groups)
{
    QVector<QStringList> rows;
    rows.reserve(groups.size());
    for (const Group &g : groups)
        rows.append({QString(), g.classCode, g.description, qty(g.received), qty(g.issued), qty(g.inUse()),
                     qty(g.inStore())});
    return rows;
}

QVector<QStringList> handoverRows(const QVector<Group> &groups)
{
    QVector<QStringList> rows;
    rows.reserve(groups.size());
    int number = 0;
    for (const Group &g : groups)
        rows.append({QString(), QString::number(++number), g.classCode, g.description, g.unit, qty(g.inStore()),
                     qty(g.inStore()), QString(), QString()});
    return rows;
}

QString conditions(const Filter &f)
{
    QString text = QStringLiteral("%1 - %2").arg(TurkishText::formatDate(FirstDay), TurkishText::formatDate(f.to));
    if (!f.code.isEmpty())
        text += QStringLiteral("   Hesap Kod: %1 - %2").arg(f.code.value, f.code.value2);
    if (!f.description.isEmpty())
        text += QStringLiteral("   Malzeme: %1").arg(f.description.value);
    return text;
}

void printStock(PageLayer &page, const QString &institution, const QVector<QStringList> &rows, double fontSize)
{
    ColumnWriter w(page);
    page.setFontSize(14);
    w.write(QStringLiteral("   D E P O   T A K İ P   "));
    w.endLine();
    w.fitFont(StockColumns, fontSize);
    auto heading = [](ColumnWriter &s) {
        s.page().setUnderline(true);
        s.write(5, QStringLiteral("3.Detay Kod"));
        s.write(25, QStringLiteral("Taşınır Adı    "));
        s.write(64, QStringLiteral("Gelen "));
        s.write(79, QStringLiteral("Çıkan "));
        s.write(95, QStringLiteral("Kullanımda          "));
        s.write(114, QStringLiteral("Ambarda Kalan             ") + QString::number(s.pageNumber()));
        s.page().setUnderline(false);
        s.endLine();
    };
    w.setPaging(57, 1, heading, 5);
    // a blank keeps the institution's name clear of its rule
    const QString name = institution + QLatin1Char(' ');
    w.write(2, name + rule(page, w.columnWidth() + page.textWidth(name)));
    w.endLine();
    heading(w);
    w.setLineCount(8);
    for (const QStringList &row : rows) {
        w.beforeRow();
        w.write(5, row.value(1));
        w.write(25, row.value(2).left(27));
        w.write(64, Amounts::SagaYaslaSifirsiz(row.value(3), 9));
        w.write(79, Amounts::SagaYaslaSifirsiz(row.value(4), 9));
        w.write(95, Amounts::SagaYaslaSifirsiz(row.value(5), 10));
        w.write(113, Amounts::SagaYaslaSifirsiz(row.value(6), 10));
        w.endLine();
        w.afterRow();
    }
}

void printHandover(PageLayer &page, const QString &institution, const QVector<QStringList> &rows,
                   double fontSize, bool landscape)
{
    ColumnWriter w(page);
    page.setFontSize(14);
    w.write(QStringLiteral("   A M B A R    D E V İ R    V E    T E S L İ M    T U T A N A Ğ I   "));
    w.endLine();
    w.fitFont(HandoverColumns, fontSize);
    w.write(2, institution);
    w.endLine();
    auto heading = [](ColumnWriter &s) {
        s.page().setUnderline(true);
        s.write(0, QStringLiteral("     "));
        s.write(6, QStringLiteral("              "));
        s.write(25, QStringLiteral("                        "));
        s.write(63, QStringLiteral("Ölçü "));
        s.write(76, QStringLiteral("Sayım  "));
        s.write(93, QStringLiteral("Bulunması"));
        s.write(105, QStringLiteral("Fazla "));
        s.write(117, QStringLiteral("Noksan    "));
        s.endLine();
        s.write(0, QStringLiteral("Sıra"));
        s.write(6, QStringLiteral("Taşınır Kod"));
        s.write(25, QStringLiteral("Taşınır Adı    "));
        s.write(63, QStringLiteral("Birimi"));
        s.write(76, QStringLiteral("Miktarı "));
        s.write(93, QStringLiteral("Gereken "));
        s.write(105, QStringLiteral("Miktar "));
        s.write(117, QStringLiteral("Miktar          ") + QString::number(s.pageNumber()));
        s.page().setUnderline(false);
        s.endLine();
    };
    w.setPaging(landscape ? 52 : 70, 1, heading, 2);
    heading(w);
    w.setLineCount(4);
    for (const QStringList &row : rows) {
        w.beforeRow();
        w.write(0, row.value(1));
        w.write(6, row.value(2).left(20));
        w.write(25, row.value(3).left(27));
        w.write(63, row.value(4).left(7));
        w.write(76, Amounts::SagaYaslaSifirsiz(row.value(5), 10));
        w.write(90, Amounts::SagaYaslaSifirsiz(row.value(6), 10));
        w.write(103, Amounts::SagaYaslaSifirsiz(row.value(7), 10));
        w.write(117, Amounts::SagaYaslaSifirsiz(row.value(8), 10));
        w.endLine();
        w.afterRow();
    }
}

} // namespace WarehouseReport
