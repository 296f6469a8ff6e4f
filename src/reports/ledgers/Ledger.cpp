#include "reports/ledgers/Ledger.h"

#include "common/Amounts.h"
#include "common/TurkishText.h"

#include <algorithm>

namespace Ledger {

double incomingUnitPrice(double unitPrice, double vat, bool addVat)
{
    return addVat ? Amounts::withVat(unitPrice, vat) : unitPrice;
}

double incomingAmount(double unitPrice, double quantity, bool addVat)
{
    if (!addVat)
        return Amounts::lineAmount(quantity, unitPrice);
    return Amounts::roundHalfEvenProduct(unitPrice, quantity, 3);
}

double outgoingUnitPrice(double unitPrice, double vat, bool addVat)
{
    return addVat ? Amounts::roundHalfEvenWithVat(unitPrice, vat, 2) : unitPrice;
}

double outgoingAmount(double unitPrice, double quantity, bool addVat)
{
    if (!addVat)
        return Amounts::lineAmount(quantity, unitPrice);
    return Amounts::roundHalfEvenProduct(unitPrice, quantity, 2);
}

QString kindName(const QVariant &code)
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

QString monthName(const QString &month)
{
    static const char *const names[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    if (month.size() != 2 || !month.at(0).isDigit() || !month.at(1).isDigit())
        return {};
    const int n = month.toInt();
    return n >= 1 && n <= 12 ? QString::fromUtf8(names[n - 1]) : QString();
}

namespace {

// An outgoing entry with the description its row shows.
struct Out {
    Outgoing entry;
    QString description;
};

// An outgoing entry's place in the outgoing half: its voucher number (whole
// numbers by value, before any other text), then its date.
struct Place {
    bool whole = false;
    qint64 number = 0;
    const Outgoing *entry = nullptr;

    explicit Place(const Outgoing &e)
        : number(e.voucherNo.toLongLong(&whole)), entry(&e)
    {
    }

    bool operator<(const Place &other) const
    {
        if (whole && other.whole) {
            if (number != other.number)
                return number < other.number;
        } else if (whole != other.whole) {
            return whole;
        } else if (const int byText = entry->voucherNo.compare(other.entry->voucherNo)) {
            return byText < 0;
        }
        return entry->date < other.entry->date;
    }
};

// The write-offs put among the issues of the outgoing half (an issue before a
// write-off of the same number and date) and the entries below them numbered
// again; rows are added below when the half outgrows the list. Merged from
// the bottom: each issue after a write-off moves down once, and the issues
// before the first write-off stay where they are.
void placeWriteOffs(Page &page, QVector<Out> writeOffs, int issues)
{
    std::stable_sort(writeOffs.begin(), writeOffs.end(),
                     [](const Out &a, const Out &b) { return Place(a.entry) < Place(b.entry); });
    qsizetype w = writeOffs.size();
    qsizetype i = issues;
    if (page.rows.size() < i + w)
        page.rows.resize(i + w);
    std::optional<Place> issue;  // the last issue not yet placed
    while (w > 0) {
        Row &target = page.rows[i + w - 1];
        const Place writeOff(writeOffs.at(w - 1).entry);
        if (i > 0 && !issue)
            issue.emplace(*page.rows.at(i - 1).outgoing);
        if (i > 0 && writeOff < *issue) {
            Row &source = page.rows[i - 1];
            target.outgoing = std::move(source.outgoing);
            target.description = std::move(source.description);
            source.outgoing.reset();
            issue.reset();
            --i;
        } else {
            Out &placed = writeOffs[w - 1];
            target.outgoing = std::move(placed.entry);
            target.description = std::move(placed.description);
            --w;
        }
        target.outgoing->number = int(i + w + 1);
    }
}

} // namespace

Page build(const QVector<Line> &lines, const Options &options,
           const QHash<QString, QString> &unitNames)
{
    static const QString consumed = QStringLiteral("Tüketim");
    static const QString writeOff = QStringLiteral("Düşüm");
    const bool durable = options.kind == u"D";
    Page page;
    page.rows.reserve(lines.size());
    int incomingCount = 0;
    int outgoingCount = 0;
    QString lastUnit, lastUnitName;
    bool hasUnit = false;
    QVector<Out> writeOffs;
    // An outgoing entry of a line, on a date and under a number, in the totals.
    const auto outgoing = [&](const Line &l, const QString &date, const QString &voucherNo, double quantity,
                              const QString &entry) {
        Outgoing out;
        out.date = date;
        out.voucherNo = voucherNo;
        // Issues to one unit come in runs: its name is looked up once a run.
        if (!hasUnit || l.unit != lastUnit) {
            const QString unit = l.unit.trimmed();
            lastUnit = l.unit;
            lastUnitName = unit.isEmpty() ? QString() : unitNames.value(unit);
            hasUnit = true;
        }
        out.unitName = lastUnitName;
        out.quantity = quantity;
        out.unitPrice = outgoingUnitPrice(l.unitPrice, l.vat, options.addVat);
        out.amount = outgoingAmount(out.unitPrice, quantity, options.addVat);
        out.person = l.person;
        out.entry = entry;
        page.outgoingQuantity += quantity;
        page.outgoingAmount += options.addVat ? out.unitPrice * quantity : out.amount;
        return out;
    };
    for (const Line &l : lines) {
        const double m = l.received;
        const double c = l.issued;
        if (l.own && (m != 0 || c != 0)) {
            page.rows.append(Row());
            const qsizetype rowIndex = page.rows.size() - 1;
            // A durable issue line comes in and goes out again (the items stay
            // on the books until they are written off).
            if (m != 0 || durable) {
                Incoming in;
                in.number = ++incomingCount;
                in.date = l.date;
                in.voucherNo = l.voucherNo;
                in.kindName = kindName(l.kind);
                in.quantity = m != 0 ? m : c;
                in.unitPrice = incomingUnitPrice(l.unitPrice, l.vat, options.addVat);
                in.amount = incomingAmount(in.unitPrice, in.quantity, options.addVat);
                page.incomingQuantity += in.quantity;
                page.incomingAmount += options.addVat ? in.unitPrice * in.quantity : in.amount;
                page.rows[rowIndex].incoming = std::move(in);
                page.rows[rowIndex].description = l.description;
            }
            if (c != 0) {
                Outgoing out = outgoing(l, l.date, l.voucherNo, c, consumed);
                out.number = ++outgoingCount;
                // Outgoing entries fill the rows from the top, with no gaps.
                Row &target = page.rows[outgoingCount - 1];
                target.outgoing = std::move(out);
                if (outgoingCount - 1 != rowIndex || !target.incoming)  // else its incoming half set it
                    target.description = l.description;
            }
        }
        // The write-off goes out on its report's date, whatever the line's own.
        if (!l.writeOffDate.isEmpty() && l.writtenOff != 0)
            writeOffs.append({outgoing(l, l.writeOffDate, l.writeOffNo, l.writtenOff, writeOff), l.description});
    }
    if (!writeOffs.isEmpty())
        placeWriteOffs(page, std::move(writeOffs), outgoingCount);
    return page;
}

QString quantityText(double value)
{
    return Amounts::formatMask(value, QStringLiteral("#####,###.#0"));
}

QString totalText(double value)
{
    return Amounts::formatMask(value, QStringLiteral("##,###,###.#0"));
}

QString dateText(const QString &isoDate)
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
        it = m_masks.insert(value, quantityText(value));
    return *it;
}

QStringList Formatter::row(int index)
{
    QStringList cells(17);
    if (index < 0 || index >= rowCount())
        return cells;
    if (index == m_page.rows.size()) {
        cells[1] = QStringLiteral("SüreGelen");
        cells[4] = quantityText(m_page.incomingQuantity);
        cells[6] = totalText(m_page.incomingAmount);
        cells[10] = QStringLiteral("SüreGelen");
        cells[11] = quantityText(m_page.outgoingQuantity);
        cells[13] = totalText(m_page.outgoingAmount);
        return cells;
    }
    const Row &r = m_page.rows.at(index);
    // Each half: number, date, voucher, what it is, quantity, unit price, amount.
    const auto half = [&](int first, const auto &entry, const QString &what) {
        cells[first] = QString::number(entry.number);
        cells[first + 1] = dateText(entry.date);
        cells[first + 2] = entry.voucherNo;
        cells[first + 3] = what;
        cells[first + 4] = mask(entry.quantity);
        // the price with its own decimals, so quantity × price gives the amount
        cells[first + 5] = Amounts::priceText(QVariant(entry.unitPrice), QStringLiteral("#####,###.#0"));
        cells[first + 6] = mask(entry.amount);
    };
    if (r.incoming)
        half(0, *r.incoming, r.incoming->kindName);
    if (r.outgoing) {
        half(7, *r.outgoing, r.outgoing->unitName);
        cells[14] = r.outgoing->person;
        cells[16] = r.outgoing->entry;
    }
    cells[15] = r.description;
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
