/*
 * Gives a test its own data folder and ways to look beneath the data layer: raw file bytes,
 * damaged pages, query plans, traced statements and fixed statistics. TestDataFolder puts the
 * folder's path into KORMELIS_DATA_DIR before it opens the database, and the helpers that touch
 * data files read the path from there, so they belong inside its lifetime. The others go through
 * Database::connection() and see the same files.
 */
#include "TestSupport.h"

#include "ui/Dialogs.h"
#include "ui/PrintService.h"
#include "common/RunState.h"
#include "ui/WindowRegistry.h"
#include "data/Database.h"
#include "data/Sql.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSqlDriver>
#include <QtTest>
#include <QSqlQuery>
#include <sqlite3.h>

TestDataFolder::TestDataFolder()
{
    // Connections left by an earlier test are closed before the variable changes, so that none
    // stays open on the earlier folder.
    Database::closeAll();
    // Without its temporary folder a test must not fall back on the user's own
    // data folder (an empty setting means that one): it gets a path no folder can take.
    qputenv("KORMELIS_DATA_DIR", m_dir.isValid() ? m_dir.path().toUtf8() : QByteArray("/dev/null/kormelis-test"));
    Dialogs::setTestMode(true);
    PrintService::setTestSink({});
    RunState::instance().reset();
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder: %1").arg(m_dir.errorString());
    } else {
        const Sql::Result opened = Database::initialize();
        m_ok = opened.ok;
        m_error = opened.error;
    }
    // qFail() records the failure and returns, so the object still gets built; a test that must
    // stop here asks ok().
    if (!m_ok)
        QTest::qFail(qPrintable(QStringLiteral("the test's data folder could not be made: %1").arg(m_error)), __FILE__,
                     __LINE__);
}

// Windows go first, while the connections they may use are still open. m_dir is destroyed after
// this body, so the folder is removed once the files are closed.
TestDataFolder::~TestDataFolder()
{
    WindowRegistry::closeAll(false);
    Database::closeAll();
    qunsetenv("KORMELIS_DATA_DIR");
}

namespace {

// Reads the variable at each call, so the path follows the test folder now in force.
QString dataFilePath(DbFile file)
{
    return QDir(QString::fromUtf8(qgetenv("KORMELIS_DATA_DIR"))).filePath(Database::fileName(file));
}

} // namespace

QStringList describeSteps(const QList<FlowStep> &steps)
{
    QStringList out;
    // Every kind other than Ask is written as a refusal.
    for (const FlowStep &s : steps)
        out << (s.kind == FlowStep::Kind::Ask ? QStringLiteral("ask:") : QStringLiteral("refuse:")) + s.message.text;
    return out;
}

void damageTables(DbFile file, const QStringList &tables)
{
    QList<qint64> pages;
    qint64 pageSize = 0;
    {
        QSqlDatabase db = Database::connection(file);
        pageSize = Sql::scalar(db, QStringLiteral("PRAGMA page_size")).toLongLong();
        for (const QString &table : tables) {
            // tbl_name matches the table's own row and those of its indexes; views and triggers
            // have no root page and drop out. Overwriting the root is enough, because each read of
            // the tree enters through it.
            QSqlQuery q = Sql::exec(db, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE tbl_name = ? AND rootpage > 0"),
                                    {table});
            while (q.next())
                pages << q.value(0).toLongLong();
        }
        // Everything in the file itself, nothing left in the log to hide the damage.
        Sql::exec(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    // On failure this leaves damageTables() only; the calling test goes on, marked as failed.
    QVERIFY2(pageSize > 0 && !pages.isEmpty(), "no pages of these tables");
    Database::closeAll();
    QFile f(dataFilePath(file));
    QVERIFY2(f.open(QIODevice::ReadWrite), qPrintable(f.fileName()));
    for (qint64 page : std::as_const(pages)) {
        // SQLite numbers pages from 1: with pages of 4096 bytes, page 3 starts at byte 8192.
        f.seek((page - 1) * pageSize);
        f.write(QByteArray(int(pageSize), 'x'));
    }
}

QByteArray dataFileBytes(DbFile file)
{
    QByteArray bytes;
    for (const QString &path : {dataFilePath(file), dataFilePath(file) + QStringLiteral("-wal")}) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            bytes += f.readAll();
        // The mark keeps the two files apart: "ab" with an empty log gives "ab||", "a" with "b" in
        // the log gives "a|b|". A file that cannot be opened adds just its mark.
        bytes += '|';
    }
    return bytes;
}

QMap<QString, QByteArray> filesUnder(const QString &folder)
{
    QMap<QString, QByteArray> out;
    // Without Hidden, files whose names start with a dot would be left out of the comparison.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // An unreadable file keeps its place in the map under a marker text, so its appearing or
        // vanishing still shows.
        out.insert(QDir(folder).relativeFilePath(path), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<okunamadı>"));
    }
    return out;
}

QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                          path, QStringLiteral("-")});
    // Waits at most 30 seconds. If the program cannot be started there is no output, and the
    // result is empty.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString queryPlan(DbFile file, const QString &statement, const QVariantList &values)
{
    QSqlQuery q = Sql::exec(Database::connection(file), QStringLiteral("EXPLAIN QUERY PLAN ") + statement, values);
    QString plan;
    // Column 3 holds the readable text of a plan step; the columns before it are numbers.
    while (q.next())
        plan += q.value(3).toString() + QLatin1Char('\n');
    return plan;
}

QStringList statementsRun(DbFile file, const std::function<void()> &fn)
{
    QSqlDatabase db = Database::connection(file);
    // The driver's handle is a QVariant holding a sqlite3 pointer, and constData() gives the
    // address of that pointer, hence the extra dereference.
    sqlite3 *raw = *static_cast<sqlite3 *const *>(db.driver()->handle().constData());
    QStringList seen;
    // SQLite takes a plain function pointer, so the lambda captures nothing and gets the list
    // through the context argument. A statement run twice with different values has the same text
    // and is listed once.
    const auto trace = [](unsigned, void *context, void *statement, void *) -> int {
        const char *text = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
        auto *out = static_cast<QStringList *>(context);
        const QString s = QString::fromUtf8(text ? text : "");
        if (!s.isEmpty() && !out->contains(s))
            out->append(s);
        return 0;
    };
    sqlite3_trace_v2(raw, SQLITE_TRACE_STMT, trace, &seen);
    fn();
    // The trace must end before the return: it holds the address of seen, which is local. A
    // connection has one trace at a time, so a nested call on the same file would end this one.
    sqlite3_trace_v2(raw, 0, nullptr, nullptr);
    return seen;
}

void useLargeFileStatistics()
{
    // As the program keeps them (sampled) on a file of 5,000,000 voucher lines.
    static const char *const stats[][3] = {
        {"FIS", "FIS_Anahtar", "3255840 251 126 14 1"},
        {"FIS", "FIS_BirimFiyat", "5515776 10"},
        {"FIS", "FIS_Dusulen_TR", "45260 8 8 8 2 1"},
        {"FIS", "FIS_Dusum_Malzeme", "52655 139 139 139 5 2 1 1"},
        {"FIS", "FIS_Dusum_Tutanak", "25410 501 48"},
        {"FIS", "FIS_HesapKod_Liste", "4144608 1001 1001 1001 30 14"},
        {"FIS", "FIS_KimeVerildigi_TR", "15874542 1001"},
        {"FIS", "FIS_Malzeme", "2374515 1001 2 1 1 1 1 1 1 1 1 1 1 1 1 1"},
        {"FIS", "FIS_Ozellik_Liste", "4065516 143 143 77 5 3"},
        {"FIS", "FIS_Tarih", "5668488 35"},
        {"FIS", "FIS_Unite_Liste", "7260750 1001 3 2 1 1 1 1 1 1 1 1"},
        {"FIS_B", "FIS_B_Anahtar", "445544 1001 1001 1"},
        {"FIS_B", "FIS_B_NeredenGeldigi", "1399728 1001 1001"},
        {"FIS_B", "FIS_B_Tarih", "404892 3"},
        {"FIS_B", "FIS_B_TeslimAlan", "419688 1001 1001"},
        {"FIS_B", "FIS_B_TurNo", "388440 1001 10"},
    };
    QSqlDatabase db = Database::connection(DbFile::Envarta);
    // Run for its side effect: it creates sqlite_stat1, which cannot be created by hand. The
    // figures of the small test file are then deleted.
    Sql::exec(db, QStringLiteral("ANALYZE"));
    Sql::exec(db, QStringLiteral("DELETE FROM sqlite_stat1"));
    for (const auto &s : stats)
        Sql::exec(db, QStringLiteral("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES (?, ?, ?)"),
                  {QString::fromLatin1(s[0]), QString::fromLatin1(s[1]), QString::fromLatin1(s[2])});
    // Makes this connection load the rows just written; without it the planner would keep the
    // figures it already holds. It measures no table again, so the inserted figures stay.
    Sql::exec(db, QStringLiteral("ANALYZE sqlite_schema"));
}
