#include "reports/ledgers/LedgerSource.h"

#include "common/Amounts.h"
#include "common/TurkishText.h"
#include "data/Database.h"
#include "reports/WriteOffDate.h"
#include "writeoff/WriteOffMark.h"

#include "data/Sql.h"

#include <QSqlQuery>

#include <algorithm>
#include <condition_variable>
#include <optional>
#include <mutex>
#include <thread>

namespace {

// The lines of linesStatement's columns made from its rows. A text that comes
// again (a date, a description, a unit, a person) is made once and shared.
class LineReader {
public:
    // The ledger's range, as ISO dates.
    LineReader(const QDate &from, const QDate &to)
        : m_from(TurkishText::isoDate(from).toUtf8()), m_to(TurkishText::isoDate(to).toUtf8())
    {
    }

    Ledger::Line lineOf(const ParallelRead::Rows &row)
    {
        Ledger::Line l;
        l.date = text(m_dates, row, 0);
        if (row.isInteger(1)) {
            // A voucher's lines come one after the other: its number is made once.
            const qint64 voucherNo = row.integer(1);
            if (!m_hasVoucherNo || voucherNo != m_voucherNo) {
                m_voucherNo = voucherNo;
                m_voucherNoText = number(voucherNo);
                m_hasVoucherNo = true;
            }
            l.voucherNo = m_voucherNoText;
        } else {
            l.voucherNo = row.value(1).toString();
        }
        l.kind = row.value(2);
        l.unit = text(m_others, row, 3);
        l.received = row.number(4).amount;
        l.issued = row.number(5).amount;
        l.unitPrice = row.number(6).amount;
        l.vat = row.number(7).amount;
        l.person = text(m_others, row, 9);
        l.description = text(m_descriptions, row, 10);
        if (row.bytes(8) == "D") {
            // Written off: the line stands as before its mark, and the
            // write-off goes out on its report's date when that is in range.
            // What it gave out before and its report's number and date are
            // read afterwards (completeMarks): a few lines in a hundred.
            l.writtenOff = l.issued;
            l.own = row.bytes(0) >= m_from;
            m_marked.append({m_read, row.integer(11)});
        }
        ++m_read;
        return l;
    }

    // The lines read since the last call, their written-off ones completed:
    // what each gave out before its mark, and the report's date and number
    // when the write-off falls in the range. The class's marked lines are read
    // in one go from their own small index, not looked up one by one in the
    // table: reading the report's date here, not with every line, keeps the
    // read of all lines as cheap as it was.
    void completeMarks(const ParallelRead::Reader &reader, const QString &classCode, QVector<Ledger::Line> &lines)
    {
        if (!m_marked.isEmpty()) {
            std::sort(m_marked.begin(), m_marked.end(),
                      [](const auto &a, const auto &b) { return a.second < b.second; });
            const QVariantList values{classCode};
            if (m_marks)
                m_marks->again(values);
            else
                m_marks.emplace(reader.rows(LedgerSource::marksStatement(), values));
            while (m_marks->next()) {
                const qint64 rowid = m_marks->integer(0);
                const auto at = std::lower_bound(m_marked.cbegin(), m_marked.cend(), rowid,
                                                 [](const auto &m, qint64 id) { return m.second < id; });
                if (at == m_marked.cend() || at->second != rowid)
                    continue;  // a marked line of the class outside the range or the restrictions
                Ledger::Line &l = lines[at->first];
                l.issued = m_marks->number(1).amount;
                const QByteArray date = l.date.toUtf8();
                const QByteArrayView leaves = WriteOffDate::leaves(m_marks->bytes(3), date);
                if (leaves >= m_from && leaves <= m_to) {
                    l.writeOffDate = QString::fromUtf8(leaves);
                    l.writeOffNo = m_marks->value(2).toString().trimmed();
                }
            }
        }
        m_marked.clear();
        m_read = 0;
    }

private:
    // QString::number's text of a whole number, written digit by digit.
    static QString number(qint64 value)
    {
        char16_t digits[24];
        int at = 24;
        quint64 m = value < 0 ? 0 - quint64(value) : quint64(value);
        do {
            digits[--at] = char16_t(u'0' + m % 10);
            m /= 10;
        } while (m > 0);
        if (value < 0)
            digits[--at] = u'-';
        return QString(reinterpret_cast<const QChar *>(digits + at), 24 - at);
    }

    static QString text(QHash<QByteArray, QString> &seen, const ParallelRead::Rows &row, int column)
    {
        const QByteArrayView bytes = row.bytes(column);
        if (!bytes.data())
            return QString();  // null
        const auto it = seen.constFind(QByteArray::fromRawData(bytes.data(), bytes.size()));
        if (it != seen.constEnd())
            return *it;
        if (seen.size() > 100000)  // a bound, never reached by ordinary data
            seen.clear();
        return *seen.insert(bytes.toByteArray(), QString::fromUtf8(bytes));
    }

    QByteArray m_from, m_to;
    qsizetype m_read = 0;                       // lines read since the last completeMarks
    QVector<std::pair<qsizetype, qint64>> m_marked;  // written-off lines: index, row number
    std::optional<ParallelRead::Rows> m_marks;       // the class's marked lines
    QHash<QByteArray, QString> m_dates, m_descriptions, m_others;
    qint64 m_voucherNo = 0;
    QString m_voucherNoText;
    bool m_hasVoucherNo = false;
};

} // namespace

Sql::Value<QVector<LedgerSource::Material>> LedgerSource::materials(const QString &kind,
                                                                    const ReportFilters &restrictions)
{
    QString statement = QStringLiteral("SELECT HesapKod, MalzAdi, Birimi FROM URUN_K WHERE ")
                        + GoodsKind::condition(kind) + QStringLiteral(" AND HesapKod <> ''");
    QVariantList values;
    statement += restrictions.codeConditions(values) + QStringLiteral(" ORDER BY HesapKod");
    return Sql::read([&] {
        QVector<Material> out;
        QSqlQuery q = Sql::exec(Database::connection(DbFile::Genel), statement, values);
        while (q.next())
            out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
        return out;
    });
}

namespace {

// The columns of a ledger line, in the order the line reader takes them; the
// walk reads the class code before them. The row number (from the index)
// finds a written-off line among the class's marked lines (marksStatement).
const QString LineColumns = QStringLiteral("Tarih, FisNo, IslemTur, Unite, Miktar, Cikan, BirimFiyat, KDV, FCinss,"
                                           " KimeVerildigi, Ozellik, rowid");

// The lines dated in the range, and the written-off lines dated before it
// whose report's date is in it. The caller's values end with the first and
// last date; they are put in the order the condition binds them.
QString dateCondition(QVariantList &values)
{
    const QVariant to = values.takeLast();
    const QVariant from = values.takeLast();
    values << to << from << from << to;
    return QStringLiteral(" AND Tarih <= ? AND (Tarih >= ? OR FCinss = 'D' AND KabulTarih >= ? AND KabulTarih <= ?)");
}

} // namespace

QString LedgerSource::linesStatement(const ReportFilters &restrictions, QVariantList &extraValues)
{
    return QStringLiteral("SELECT ") + LineColumns
           + QStringLiteral(" FROM FIS INDEXED BY FIS_Malzeme WHERE HesapKod = ?") + dateCondition(extraValues)
           + restrictions.lineConditions(extraValues) + QStringLiteral(" ORDER BY FisNo, Tarih, Satir");
}

QString LedgerSource::walkStatement(const ReportFilters &restrictions, QVariantList &extraValues)
{
    return QStringLiteral("SELECT HesapKod, ") + LineColumns
           + QStringLiteral(" FROM FIS INDEXED BY FIS_Malzeme WHERE HesapKod >= ? AND HesapKod <= ?")
           + dateCondition(extraValues) + restrictions.lineConditions(extraValues)
           + QStringLiteral(" ORDER BY HesapKod, FisNo, Tarih, Satir");
}

QString LedgerSource::marksStatement()
{
    return QStringLiteral("SELECT rowid, ") + WriteOffMark::givenOutBefore(QString())
           + QStringLiteral(", KabulSayi, KabulTarih FROM FIS INDEXED BY FIS_Dusum_Malzeme"
                            " WHERE HesapKod = ? AND FCinss = 'D'");
}

namespace {

// Lines a class has at least before its lines are read in parts: below, one
// connection reads them sooner than several are set up.
constexpr int BusyClass = 5000;

// Ranges of voucher numbers that cut a class's lines into about equal parts,
// one per thread (ParallelRead::spans: a number stored otherwise, or saved
// meanwhile, still falls in one). None when the class has fewer lines than
// BusyClass or fewer whole numbers than parts.
QVector<ParallelRead::Range> voucherRanges(const ParallelRead::Reader &reader, const QString &classCode)
{
    const int parts = ParallelRead::threads();
    if (parts < 2)
        return {};
    ParallelRead::Rows row = reader.rows(
        QStringLiteral("SELECT (SELECT 1 FROM FIS INDEXED BY FIS_Malzeme WHERE HesapKod = ?1 LIMIT 1 OFFSET ?2),"
                       " (SELECT FisNo FROM FIS INDEXED BY FIS_Malzeme WHERE HesapKod = ?1"
                       " AND typeof(FisNo) = 'integer' ORDER BY FisNo LIMIT 1),"
                       " (SELECT FisNo FROM FIS INDEXED BY FIS_Malzeme WHERE HesapKod = ?1"
                       " AND typeof(FisNo) = 'integer' ORDER BY FisNo DESC LIMIT 1)"),
        {classCode, BusyClass - 1});
    if (!row.next() || row.isNull(0) || !row.isInteger(1) || !row.isInteger(2))
        return {};
    return ParallelRead::spans(row.integer(1), row.integer(2), parts);
}

// The lines of a class (of one range of its voucher numbers) on a reader.
void readRange(const ParallelRead::Reader &reader, const QString &classCode, const QDate &from, const QDate &to,
               const ReportFilters &restrictions, const ParallelRead::Range *range, QVector<Ledger::Line> &out)
{
    QVariantList values{classCode, TurkishText::isoDate(from), TurkishText::isoDate(to)};
    QString statement = LedgerSource::linesStatement(restrictions, values);
    if (range) {
        // The range's condition goes before the order.
        statement.insert(statement.lastIndexOf(QStringLiteral(" ORDER BY ")),
                         QStringLiteral(" AND ") + range->condition(QStringLiteral("FisNo")));
        values += range->values();
    }
    ParallelRead::Rows row = reader.rows(statement, values);
    LineReader lines(from, to);
    out.reserve(256);
    while (row.next())
        out.append(lines.lineOf(row));
    lines.completeMarks(reader, classCode, out);
}

// One class's lines; Parallel reads a busy class in ranges of voucher
// numbers side by side. Throws Sql::Error.
QVector<Ledger::Line> readLines(const QString &classCode, const QDate &from, const QDate &to,
                                const ReportFilters &restrictions, ParallelRead::Mode mode)
{
    QVector<Ledger::Line> out;
    QVector<ParallelRead::Range> ranges;
    ParallelRead::readEach(DbFile::Envarta, {ParallelRead::Range{}},
                           [&](const ParallelRead::Reader &reader, const ParallelRead::Range &, int) {
                               if (mode == ParallelRead::Mode::Parallel)
                                   ranges = voucherRanges(reader, classCode);
                               if (ranges.isEmpty())
                                   readRange(reader, classCode, from, to, restrictions, nullptr, out);
                           });
    if (ranges.isEmpty())
        return out;
    QVector<QVector<Ledger::Line>> parts(ranges.size());
    ParallelRead::readEach(DbFile::Envarta, ranges,
                           [&](const ParallelRead::Reader &reader, const ParallelRead::Range &range, int index) {
                               readRange(reader, classCode, from, to, restrictions, &range, parts[index]);
                           });
    qsizetype total = 0;
    for (const QVector<Ledger::Line> &part : parts)
        total += part.size();
    out.reserve(total);
    for (QVector<Ledger::Line> &part : parts)
        for (Ledger::Line &line : part)
            out.append(std::move(line));
    return out;
}

} // namespace

Sql::Value<QVector<Ledger::Line>> LedgerSource::lines(const QString &classCode, const QDate &from,
                                                      const QDate &to, const ReportFilters &restrictions)
{
    return Sql::read([&] { return readLines(classCode, from, to, restrictions, ParallelRead::Mode::Single); });
}

// ---------------------------------------------------------------- LedgerWalk

struct LedgerWalk::State {
    Request request;
    int ahead = 1;                      // materials made ahead of the one taken, at most
    qint64 heldLimit = 0;               // lines of the ledgers made and not yet taken, at most

    std::mutex mutex;
    std::condition_variable changed;
    QVector<std::optional<Sheet>> made; // per material, once made and until taken
    int claimed = 0;                    // the next material a reader takes
    int taken = 0;                      // the next material handed over
    qint64 held = 0;                    // lines of the ledgers made and not yet taken
    bool stopping = false;
    std::exception_ptr error;
    std::thread reading;

    // The next material to read, waiting while the walk is far enough ahead
    // (in materials, or in lines held: a few busy materials fill the memory
    // that many small ones would); -1 when there is none left or the walk ends.
    // The one to be taken next is always read.
    int claim()
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] {
            return stopping || error || claimed == taken || (claimed < taken + ahead && held < heldLimit);
        });
        if (stopping || error || claimed >= request.materials.size())
            return -1;
        return claimed++;
    }

    Sheet sheetOf(const LedgerSource::Material &m, const QVector<Ledger::Line> &lines,
                  const QHash<QString, QString> &unitNames) const
    {
        Sheet s;
        s.material = m;
        s.lines = int(lines.size());
        if (!lines.isEmpty()) {
            // The first date the ledger shows: a line read for its write-off shows that.
            const auto first = std::find_if(lines.cbegin(), lines.cend(), [](const Ledger::Line &l) { return l.own; });
            s.firstDate = first != lines.cend() ? first->date : lines.first().writeOffDate;
            s.page = Ledger::build(lines, request.options, unitNames);
        }
        return s;
    }

    // The i-th material's ledger, made: for the walk to hand over.
    void hand(int i, Sheet sheet)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        held += sheet.lines;
        made[i] = std::move(sheet);
        changed.notify_all();
    }

    // The exception being handled ends the walk (the first one, if several).
    void fail()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!error)
            error = std::current_exception();
        changed.notify_all();
    }

    // The one material of the walk, its lines read in parts side by side.
    void readAlone()
    {
        const LedgerSource::Material &m = request.materials.first();
        const QVector<Ledger::Line> lines =
            readLines(m.code, request.from, request.to, request.restrictions, ParallelRead::Mode::Parallel);
        hand(0, sheetOf(m, lines, request.unitNames));
    }

    // One reader: material after material, each read with the one prepared
    // statement (a seek into the index of a class's lines) and its ledger built.
    void read(const ParallelRead::Reader &reader)
    {
        // The reader's own copy of the unit names: the ledgers built side by
        // side share no text whose use they would count at once.
        QHash<QString, QString> unitNames;
        for (auto it = request.unitNames.cbegin(); it != request.unitNames.cend(); ++it)
            unitNames.insert(QString(it.key().constData(), it.key().size()),
                             QString(it.value().constData(), it.value().size()));
        QVariantList values{QString(), TurkishText::isoDate(request.from), TurkishText::isoDate(request.to)};
        const QString statement = LedgerSource::linesStatement(request.restrictions, values);
        std::optional<ParallelRead::Rows> row;
        LineReader reading(request.from, request.to);
        QVector<Ledger::Line> lines;
        for (int i = claim(); i >= 0; i = claim()) {
            const LedgerSource::Material &m = request.materials.at(i);
            values[0] = m.code;
            if (row)
                row->again(values);
            else
                row.emplace(reader.rows(statement, values));
            lines.clear();
            while (row->next())
                lines.append(reading.lineOf(*row));
            reading.completeMarks(reader, m.code, lines);
            hand(i, sheetOf(m, lines, unitNames));
        }
    }
};

LedgerWalk::LedgerWalk(Request request)
    : d(std::make_unique<State>())
{
    d->request = std::move(request);
    d->made.resize(d->request.materials.size());
    // No more readers than materials.
    const int readers = d->request.mode == ParallelRead::Mode::Single
                            ? 1
                            : int(std::clamp<qsizetype>(d->request.materials.size(), 1, ParallelRead::threads()));
    // Far enough ahead that no reader waits while a busy material is read or
    // the one taken is used; the lines held ahead keep the memory bounded
    // (a ledger holds a few hundred bytes a line): at most about 100 MB.
    d->ahead = readers == 1 ? 1 : 8 * readers;
    d->heldLimit = 200000;
    State *state = d.get();
    d->reading = std::thread([state, readers] {
        try {
            if (state->request.materials.size() == 1 && state->request.mode == ParallelRead::Mode::Parallel) {
                state->readAlone();
                return;
            }
            ParallelRead::readEach(DbFile::Envarta, QVector<ParallelRead::Range>(readers),
                                   [state](const ParallelRead::Reader &reader, const ParallelRead::Range &, int) {
                                       try {
                                           state->read(reader);
                                       } catch (...) {
                                           // At once: the one taken may be waited for.
                                           state->fail();
                                       }
                                   });
        } catch (...) {
            state->fail();
        }
    });
}

LedgerWalk::~LedgerWalk()
{
    {
        const std::lock_guard<std::mutex> lock(d->mutex);
        d->stopping = true;
        d->changed.notify_all();
    }
    if (d->reading.joinable())
        d->reading.join();
}

Sql::Value<bool> LedgerWalk::take(Sheet *sheet)
{
    Sql::Value<bool> taken = Sql::read([&] { return next(sheet); });
    if (!taken)
        taken.error = QStringLiteral("Malzeme hareketleri okunamadı.\n%1").arg(taken.error);
    return taken;
}

bool LedgerWalk::next(Sheet *sheet)
{
    std::optional<Sheet> taken;
    {
        std::unique_lock<std::mutex> lock(d->mutex);
        for (;;) {
            if (d->taken >= d->made.size())
                return false;
            if (d->made.at(d->taken)) {
                taken = std::move(d->made[d->taken]);
                d->made[d->taken].reset();
                d->held -= taken->lines;
                ++d->taken;
                d->changed.notify_all();
                break;
            }
            if (d->error)
                std::rethrow_exception(d->error);
            d->changed.wait(lock);
        }
    }
    // The ledger the caller had is freed here, not while the readers wait
    // for the lock.
    *sheet = std::move(*taken);
    return true;
}

QHash<QString, QString> LedgerSource::unitNames()
{
    // Units that cannot be read leave the names empty: the ledger still shows
    // its lines.
    const Sql::Value<QHash<QString, QString>> names = Sql::read([] {
        QHash<QString, QString> out;
        QSqlQuery q = Sql::exec(Database::connection(DbFile::Genel),
                                QStringLiteral("SELECT UniteKod, UniteAd FROM Unite_K ORDER BY rowid DESC"));
        while (q.next())
            out.insert(q.value(0).toString().trimmed(), q.value(1).toString());
        return out;
    });
    return names.value;
}
