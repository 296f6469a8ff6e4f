#include "data/ParallelRead.h"

#include "common/Amounts.h"
#include "data/DataFolder.h"
#include "data/DataMessage.h"
#include "data/Sql.h"

#include <QFileInfo>
#include <QThread>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

namespace ParallelRead {

namespace {

// Rows sampled per range when the ranges are cut.
constexpr int SamplesPerRange = 32;
// Ranges per thread: parts of unequal cost even out when a thread that is
// done early takes the next range.
constexpr int RangesPerThread = 4;

Sql::Error failure(sqlite3 *db, int code)
{
    const QString file = QFileInfo(QString::fromUtf8(sqlite3_db_filename(db, "main"))).fileName();
    return Sql::Error(DataMessage::text(DataMessage::kindOfCode(code), file, QString::fromUtf8(sqlite3_errmsg(db))),
                      DataMessage::kindOfCode(code));
}

void bind(sqlite3 *db, sqlite3_stmt *s, int at, const QVariant &v)
{
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(s, at);
    } else {
        switch (v.metaType().id()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(s, at, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(s, at, v.toDouble());
            break;
        default: {
            const QByteArray text = v.toString().toUtf8();
            rc = sqlite3_bind_text(s, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        throw failure(db, rc);
}

void execute(sqlite3 *db, const char *statement)
{
    const int rc = sqlite3_exec(db, statement, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw failure(db, rc);
}

QByteArray pathOf(DbFile file)
{
    return QFileInfo(DataFolder::filePath(Database::fileName(file))).absoluteFilePath().toUtf8();
}

// How a connection reads the file's pages. A read on one connection alone
// (one unit's lines, one material's) seeks a few pages here and there, again
// and again: through a mapping of the file, which keeps them at hand between
// reads. The parts of a read side by side each go through a long stretch of
// an index once: as copies from the system's file cache, since a connection's
// mapping is filled page by page as it first reads them, which costs several
// times the copies (a first report took three times as long; each report
// gives the parts to other connections), and stops at 2 GB of the file.
enum class Pages { Mapped, Copied };

// A read-only connection with the Turkish text functions (the indexes on them
// need them); put into *db before anything can fail, so that it is closed.
void openReader(const QByteArray &path, DbFile file, Pages pages, sqlite3 **db)
{
    // Each connection is used by one thread at a time: no lock around every call.
    const int rc = sqlite3_open_v2(path.constData(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        throw failure(*db, rc);
    sqlite3_busy_timeout(*db, 5000);
    sqlite3_exec(*db, pages == Pages::Mapped ? "PRAGMA mmap_size = 2147418112" : "PRAGMA mmap_size = 0", nullptr,
                 nullptr, nullptr);
    if (!Database::registerTurkishFunctions(*db))
        throw Sql::Error(DataMessage::text(DataMessage::Kind::Other, Database::fileName(file)));
}

// Read-only connections kept between reads: one opened once keeps its schema,
// its pages and (reading alone) its file mapping for the next report.
struct Idle {
    struct Kept {
        QByteArray path;
        Pages pages;
        sqlite3 *db;
    };
    std::mutex mutex;
    std::vector<Kept> connections;
};

Idle &idle()
{
    static Idle state;
    return state;
}

bool moved(sqlite3 *db)
{
    int moved = 0;
    return sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

// A connection to the file: a kept one (not of a file since removed or
// replaced), or a new one; put into *db before anything can fail.
void takeReader(DbFile file, Pages pages, sqlite3 **db)
{
    const QByteArray path = pathOf(file);
    {
        Idle &state = idle();
        const std::lock_guard<std::mutex> lock(state.mutex);
        for (auto it = state.connections.begin(); it != state.connections.end(); ++it) {
            if (it->path != path || it->pages != pages)
                continue;
            *db = it->db;
            state.connections.erase(it);
            break;
        }
    }
    if (*db && !moved(*db))
        return;
    if (*db) {
        sqlite3_close(*db);
        *db = nullptr;
    }
    openReader(path, file, pages, db);
}

// Back to the kept ones, its reading ended; a few per file and way of reading are kept.
void giveBack(sqlite3 *db, Pages pages)
{
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    const QByteArray path(sqlite3_db_filename(db, "main"));
    Idle &state = idle();
    {
        const std::lock_guard<std::mutex> lock(state.mutex);
        const auto kept = std::count_if(state.connections.begin(), state.connections.end(), [&](const Idle::Kept &c) {
            return c.path == path && c.pages == pages;
        });
        if (kept < threads()) {
            state.connections.push_back({path, pages, db});
            return;
        }
    }
    sqlite3_close(db);
}

// Read-only connections of the parts, opened and started reading together
// under a write lock (see the header); closed at the end.
class Connections {
public:
    Connections(DbFile file, int count)
        : m_pages(count > 1 ? Pages::Copied : Pages::Mapped)
    {
        // The lock: no writer commits while the readers take their state. Without
        // it the parts could see different states: then one part, one state.
        sqlite3 *lock = nullptr;
        const bool locked = count > 1
                            && sqlite3_open_v2(pathOf(file).constData(), &lock, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                            && sqlite3_busy_timeout(lock, 5000) == SQLITE_OK
                            && sqlite3_exec(lock, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        try {
            const int n = locked ? count : 1;
            for (int i = 0; i < n; ++i) {
                m_all.push_back(nullptr);
                takeReader(file, m_pages, &m_all.back());
                execute(m_all.back(), "BEGIN");
                execute(m_all.back(), "SELECT count(*) FROM sqlite_schema");
            }
        } catch (...) {
            release(lock);
            close();
            throw;
        }
        release(lock);
    }
    ~Connections() { close(); }
    Connections(const Connections &) = delete;
    Connections &operator=(const Connections &) = delete;

    int size() const { return int(m_all.size()); }
    sqlite3 *at(int i) const { return m_all.at(size_t(i)); }

private:
    static void release(sqlite3 *lock)
    {
        if (!lock)
            return;
        sqlite3_exec(lock, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(lock);
    }
    void close()
    {
        for (sqlite3 *db : m_all)
            if (db)
                giveBack(db, m_pages);
        m_all.clear();
    }
    Pages m_pages;
    std::vector<sqlite3 *> m_all;
};

} // namespace

void closeKept()
{
    Idle &state = idle();
    const std::lock_guard<std::mutex> lock(state.mutex);
    for (const Idle::Kept &c : state.connections)
        sqlite3_close(c.db);
    state.connections.clear();
}

// ---------------------------------------------------------------- Rows

Rows::Rows(sqlite3 *db, const QString &statement, const QVariantList &values)
    : m_db(db)
{
    const QByteArray text = statement.toUtf8();
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_statement, nullptr);
    if (rc != SQLITE_OK)
        throw failure(db, rc);
    for (int i = 0; i < values.size(); ++i)
        bind(db, m_statement, i + 1, values.at(i));
}

void Rows::again(const QVariantList &values)
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    for (int i = 0; i < values.size(); ++i)
        bind(m_db, m_statement, i + 1, values.at(i));
}

Rows::~Rows()
{
    sqlite3_finalize(m_statement);
}

Rows::Rows(Rows &&other) noexcept
    : m_db(other.m_db), m_statement(other.m_statement)
{
    other.m_statement = nullptr;
}

bool Rows::next()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw failure(m_db, rc);
}

int Rows::columns() const
{
    return sqlite3_column_count(m_statement);
}

bool Rows::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

bool Rows::isText(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_TEXT;
}

bool Rows::isInteger(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_INTEGER;
}

double Rows::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

// The row's values are taken through the column's value once: each call on
// the statement checks the statement and the column again, and a row of a
// report reads many columns. (The connection is one thread's at a time.)
Rows::Number Rows::number(int column) const
{
    Number n;
    sqlite3_value *value = sqlite3_column_value(m_statement, column);
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL)
        return n;
    n.null = false;
    n.real = sqlite3_value_double(value);
    n.amount = type == SQLITE_TEXT ? Amounts::amount(text(column)) : n.real;
    return n;
}

qint64 Rows::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

QByteArrayView Rows::bytes(int column) const
{
    sqlite3_value *value = sqlite3_column_value(m_statement, column);
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return text ? QByteArrayView(text, sqlite3_value_bytes(value)) : QByteArrayView();
}

QString Rows::text(int column) const
{
    const QByteArrayView utf8 = bytes(column);
    return utf8.data() ? QString::fromUtf8(utf8) : QString();
}

QVariant Rows::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(integer(column)));
    case SQLITE_FLOAT: return QVariant(real(column));
    case SQLITE_NULL: return QVariant();
    default: return QVariant(text(column));
    }
}

// ---------------------------------------------------------------- ranges

QString Range::condition(const QString &column) const
{
    if (nulls)
        return column + QStringLiteral(" IS NULL");
    QStringList terms;
    if (from.isValid())
        terms << column + QStringLiteral(" >= ?");
    if (to.isValid())
        terms << column + QStringLiteral(" < ?");
    return terms.isEmpty() ? QStringLiteral("1") : terms.join(QStringLiteral(" AND "));
}

QVariantList Range::values() const
{
    QVariantList v;
    if (nulls)
        return v;
    if (from.isValid())
        v << from;
    if (to.isValid())
        v << to;
    return v;
}

int threads()
{
    return std::clamp(QThread::idealThreadCount(), 1, 8);
}

QVector<Range> spans(qint64 first, qint64 last, int parts)
{
    QVector<Range> out;
    if (parts < 1 || last - first < parts)
        return out;
    Range nulls;
    nulls.nulls = true;
    nulls.share = 0;
    out.append(nulls);
    QVariant from;
    for (int p = 1; p <= parts; ++p) {
        Range range;
        range.from = from;
        range.share = 1.0 / parts;
        if (p < parts) {
            from = QVariant(qlonglong(first + (last - first + 1) * p / parts));
            range.to = from;
        }
        out.append(range);
    }
    return out;
}

QVector<Range> ranges(DbFile file, const QString &table, const QString &column, Mode mode)
{
    const QVector<Range> whole{Range{}};
    const int parts = threads() * RangesPerThread;
    if (mode == Mode::Single || parts < 2)
        return whole;
    // Rows at evenly spaced row numbers: their values stand for the spread of
    // the column over the table.
    Connections connection(file, 1);
    const Reader reader(connection.at(0));
    qint64 first = 0, last = 0;
    {
        // Each bound a look-up of its own: asked together they read the whole table.
        Rows span = reader.rows(QStringLiteral("SELECT (SELECT min(rowid) FROM %1), (SELECT max(rowid) FROM %1)")
                                    .arg(table));
        if (!span.next() || span.isNull(0))
            return whole;
        first = span.integer(0);
        last = span.integer(1);
    }
    // A table of few rows is cut as well, by as many rows as it has.
    const int samples = int(std::min<qint64>(qint64(parts) * SamplesPerRange, last - first + 1));
    if (samples < parts * 2)
        return whole;
    const QString at = QStringLiteral("SELECT %1 FROM %2 WHERE rowid >= ? ORDER BY rowid LIMIT 1").arg(column, table);
    std::vector<QByteArray> values;
    values.reserve(size_t(samples));
    Rows row = reader.rows(at);
    int withoutValue = 0;
    for (int i = 0; i < samples; ++i) {
        row.again({first + (last - first) * i / samples});
        if (!row.next())
            continue;
        if (row.isNull(0))
            ++withoutValue;
        else
            values.push_back(row.bytes(0).toByteArray());
    }
    // The bounds compare as the statement compares the column: as stored
    // bytes (text in its UTF-8 form).
    std::sort(values.begin(), values.end());
    if (values.empty() || values.front() == values.back())
        return whole;
    // Cut where the sorted samples reach each part's share, so that the
    // ranges hold about as many rows each; a value is never cut, so one that
    // fills more than a share is a range of its own, or most of one.
    const double sampled = double(values.size() + size_t(withoutValue));
    const auto share = [sampled](size_t from, size_t to) { return double(to - from) / sampled; };
    QVector<Range> out;
    Range nulls;
    nulls.nulls = true;
    nulls.share = withoutValue / sampled;
    out.append(nulls);
    QVariant from;
    size_t begin = 0;  // the first sample of the range being cut
    for (int p = 1; p < parts; ++p) {
        const QByteArray &cut = values.at(values.size() * size_t(p) / size_t(parts));
        const size_t end = size_t(std::lower_bound(values.begin(), values.end(), cut) - values.begin());
        if (end <= begin)
            continue;
        const QVariant to(QString::fromUtf8(cut));
        out.append(Range{from, to, share(begin, end)});
        from = to;
        begin = end;
    }
    out.append(Range{from, QVariant(), share(begin, values.size())});
    return out;
}

// ---------------------------------------------------------------- reading

void readEach(DbFile file, const QVector<Range> &ranges,
              const std::function<void(const Reader &, const Range &, int index)> &read)
{
    if (ranges.isEmpty())
        return;
    Connections connections(file, std::min(threads(), int(ranges.size())));
    // The biggest parts first: a thread that ends early takes a small one.
    QVector<int> order(ranges.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&ranges](int a, int b) { return ranges.at(a).share > ranges.at(b).share; });
    std::atomic<int> next{0};
    std::mutex mutex;
    std::exception_ptr first;
    const auto work = [&](sqlite3 *db) {
        const Reader reader(db);
        for (int taken = next++; taken < ranges.size(); taken = next++) {
            const int i = order.at(taken);
            try {
                read(reader, ranges.at(i), i);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(mutex);
                if (!first)
                    first = std::current_exception();
                next = int(ranges.size());  // the other parts stop too
            }
        }
    };
    std::vector<std::thread> running;
    for (int t = 1; t < connections.size(); ++t)
        running.emplace_back(work, connections.at(t));
    work(connections.at(0));
    for (std::thread &t : running)
        t.join();
    if (first)
        std::rethrow_exception(first);
}

} // namespace ParallelRead
