#include "reports/ledgers/LedgerSource.h"

#include "common/Kayit.h"
#include "common/TurkishText.h"
#include "data/DataMessage.h"
#include "data/Database.h"

#include "data/Sql.h"

#include <QSqlError>
#include <QSqlQuery>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// A quantity or price: a number, or a text with a decimal comma kept by an older file.
double number(const ParallelRead::Rows &row, int column)
{
    if (row.isText(column))
        return Kayit::val(Kayit::noktaYap(row.text(column)));
    return row.real(column);
}

// The columns of a line as linesStatement selects them, from the given column on.
Ledger::Line lineOf(const ParallelRead::Rows &row, int at)
{
    Ledger::Line l;
    l.tarih = row.text(at);
    l.fisNo = row.value(at + 1).toString();
    l.islemTur = row.value(at + 2);
    l.unite = row.text(at + 3);
    l.miktar = number(row, at + 4);
    l.cikan = number(row, at + 5);
    l.birimFiyat = number(row, at + 6);
    l.kdv = number(row, at + 7);
    l.dusum = row.bytes(at + 8) == "D";
    l.kimeVerildigi = row.text(at + 9);
    l.ozellik = row.text(at + 10);
    return l;
}

void fail(bool *ok, QString *error, const QSqlQuery &q)
{
    if (ok)
        *ok = false;
    if (error)
        *error = DataMessage::text(q.lastError(), Database::fileName(DbFile::Envarta));
}

} // namespace

QVector<LedgerSource::Material> LedgerSource::materials(const QString &kind,
                                                        const RaporKisitlari &restrictions,
                                                        bool *ok, QString *error)
{
    QVector<Material> out;
    QString statement = QStringLiteral("SELECT HesapKod, MalzAdi, Birimi FROM URUN_K WHERE ")
                        + TasinirTuru::kosul(kind) + QStringLiteral(" AND HesapKod <> ''");
    QVariantList values;
    statement += restrictions.kodKosullari(values) + QStringLiteral(" ORDER BY HesapKod");
    QSqlQuery q(Database::connection(DbFile::Genel));
    q.setForwardOnly(true);
    if (!q.prepare(statement)) {
        fail(ok, error, q);
        return out;
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        fail(ok, error, q);
        return out;
    }
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    if (ok)
        *ok = true;
    return out;
}

QString LedgerSource::linesStatement(const RaporKisitlari &restrictions, QVariantList &extraValues)
{
    return QStringLiteral("SELECT Tarih, FisNo, IslemTur, Unite, Miktar, Cikan, BirimFiyat, KDV,"
                          " FCinss, KimeVerildigi, Ozellik FROM FIS INDEXED BY FIS_Malzeme"
                          " WHERE HesapKod = ? AND Tarih >= ? AND Tarih <= ?")
           + restrictions.satirKosullari(extraValues)
           + QStringLiteral(" ORDER BY FisNo, Tarih, Satir");
}

QString LedgerSource::walkStatement(const RaporKisitlari &restrictions, QVariantList &extraValues)
{
    return QStringLiteral("SELECT HesapKod, Tarih, FisNo, IslemTur, Unite, Miktar, Cikan, BirimFiyat, KDV,"
                          " FCinss, KimeVerildigi, Ozellik FROM FIS INDEXED BY FIS_Malzeme"
                          " WHERE HesapKod >= ? AND HesapKod <= ? AND Tarih >= ? AND Tarih <= ?")
           + restrictions.satirKosullari(extraValues)
           + QStringLiteral(" ORDER BY HesapKod, FisNo, Tarih, Satir");
}

QVector<Ledger::Line> LedgerSource::lines(const QString &hesapKod, const QDate &from,
                                          const QDate &to, const RaporKisitlari &restrictions,
                                          bool *ok, QString *error)
{
    QVector<Ledger::Line> out;
    QVariantList values{hesapKod, TurkishText::isoDate(from), TurkishText::isoDate(to)};
    const QString statement = linesStatement(restrictions, values);
    try {
        ParallelRead::readEach(DbFile::Envarta, {ParallelRead::Range{}},
                               [&](const ParallelRead::Reader &reader, const ParallelRead::Range &, int) {
                                   ParallelRead::Rows row = reader.rows(statement, values);
                                   out.reserve(256);
                                   while (row.next())
                                       out.append(lineOf(row, 0));
                               });
    } catch (const Sql::Error &e) {
        if (ok)
            *ok = false;
        if (error)
            *error = e.message();
        return {};
    }
    if (ok)
        *ok = true;
    return out;
}

// ---------------------------------------------------------------- LedgerWalk

namespace {

// Ledgers a range may have made ahead of the one taken.
constexpr size_t AheadPerRange = 8;

} // namespace

struct LedgerWalk::State {
    Request request;
    QVector<ParallelRead::Range> ranges;
    QVector<QVector<int>> materialsOf;  // per range: the materials whose code falls in it

    std::mutex mutex;
    std::condition_variable changed;
    QVector<std::deque<Sheet>> made;    // per range: ledgers made, not yet taken
    QVector<bool> done;                 // per range: every ledger made
    int current = 0;                    // the range ledgers are taken from
    bool stopping = false;
    std::exception_ptr error;
    std::thread reading;

    bool stopped()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return stopping || error;
    }

    // Hands a ledger over, waiting while its range is far enough ahead.
    bool put(int range, Sheet &&sheet)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return stopping || error || made[range].size() < AheadPerRange; });
        if (stopping || error)
            return false;
        made[range].push_back(std::move(sheet));
        changed.notify_all();
        return true;
    }

    Sheet sheetOf(const LedgerSource::Material &m, const QVector<Ledger::Line> &lines) const
    {
        Sheet s;
        s.material = m;
        s.lines = int(lines.size());
        if (!lines.isEmpty()) {
            s.firstDate = lines.first().tarih;
            s.page = Ledger::build(lines, request.options, request.unitNames);
            if (request.text)
                s.text = Ledger::format(s.page);
        }
        return s;
    }

    // The ledgers of one range's materials from one reading of their lines.
    void readRange(const ParallelRead::Reader &reader, int range)
    {
        const QVector<int> &materials = materialsOf.at(range);
        if (!materials.isEmpty()) {
            const QVector<LedgerSource::Material> &all = request.materials;
            QVariantList values{all.at(materials.first()).hesapKod, all.at(materials.last()).hesapKod,
                                TurkishText::isoDate(request.from), TurkishText::isoDate(request.to)};
            const QString statement = LedgerSource::walkStatement(request.restrictions, values);
            ParallelRead::Rows row = reader.rows(statement, values);
            bool more = row.next();
            QByteArray previous;
            QVector<Ledger::Line> lines;
            for (int index : materials) {
                if (stopped())
                    return;
                const LedgerSource::Material &m = all.at(index);
                const QByteArray code = m.hesapKod.toUtf8();
                if (code != previous || previous.isNull()) {  // a code stored twice gets the same lines
                    lines.clear();
                    while (more && row.bytes(0) < code)
                        more = row.next();
                    while (more && row.bytes(0) == code) {
                        lines.append(lineOf(row, 1));
                        more = row.next();
                    }
                    previous = code;
                }
                if (!put(range, sheetOf(m, lines)))
                    return;
            }
        }
        const std::lock_guard<std::mutex> lock(mutex);
        done[range] = true;
        changed.notify_all();
    }
};

LedgerWalk::LedgerWalk(Request request)
    : d(std::make_unique<State>())
{
    d->request = std::move(request);
    try {
        d->ranges = ParallelRead::ranges(DbFile::Envarta, QStringLiteral("FIS"), QStringLiteral("HesapKod"),
                                         d->request.mode);
    } catch (...) {
        d->error = std::current_exception();  // said by the first next()
        return;
    }
    d->materialsOf.resize(d->ranges.size());
    d->made.resize(d->ranges.size());
    d->done.fill(false, d->ranges.size());
    // Each material in the range its code falls in (codes compare as stored bytes).
    int range = 0;
    for (int i = 0; i < d->request.materials.size(); ++i) {
        const QByteArray code = d->request.materials.at(i).hesapKod.toUtf8();
        while (range + 1 < d->ranges.size() && code >= d->ranges.at(range).to.toString().toUtf8())
            ++range;
        d->materialsOf[range].append(i);
    }
    State *state = d.get();
    d->reading = std::thread([state] {
        try {
            ParallelRead::readEach(DbFile::Envarta, state->ranges,
                                   [state](const ParallelRead::Reader &reader, const ParallelRead::Range &, int i) {
                                       try {
                                           state->readRange(reader, i);
                                       } catch (...) {
                                           // At once: the other ranges may be waiting to be taken.
                                           const std::lock_guard<std::mutex> lock(state->mutex);
                                           if (!state->error)
                                               state->error = std::current_exception();
                                           state->changed.notify_all();
                                       }
                                   });
        } catch (...) {
            const std::lock_guard<std::mutex> lock(state->mutex);
            if (!state->error)
                state->error = std::current_exception();
            state->changed.notify_all();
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

bool LedgerWalk::next(Sheet *sheet)
{
    std::unique_lock<std::mutex> lock(d->mutex);
    for (;;) {
        if (d->error)
            std::rethrow_exception(d->error);
        if (d->current >= d->ranges.size())
            return false;
        std::deque<Sheet> &made = d->made[d->current];
        if (!made.empty()) {
            *sheet = std::move(made.front());
            made.pop_front();
            d->changed.notify_all();
            return true;
        }
        if (d->done.at(d->current)) {
            ++d->current;
            continue;
        }
        d->changed.wait(lock);
    }
}

QHash<QString, QString> LedgerSource::unitNames()
{
    QHash<QString, QString> out;
    QSqlQuery q(Database::connection(DbFile::Genel));
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("SELECT UniteKod, UniteAd FROM Unite_K ORDER BY rowid DESC")))
        while (q.next())
            out.insert(q.value(0).toString().trimmed(), q.value(1).toString());
    return out;
}
