#pragma once

#include "common/FlowStep.h"
#include "data/Database.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QStringList>
#include <QVariantList>

#include <functional>

// A fresh data folder for one test: KORMELIS_DATA_DIR points at a temporary
// folder, the data files are created in it, dialogs are in test mode (nothing
// is shown, answers are queued by the test) and the run-time state is reset.
// A folder that cannot be made fails the test that asked for it, and points
// the program at no folder at all. On destruction the windows and connections
// are closed and the folder removed.
class TestDataFolder {
public:
    TestDataFolder();
    ~TestDataFolder();
    TestDataFolder(const TestDataFolder &) = delete;
    TestDataFolder &operator=(const TestDataFolder &) = delete;

    QString path() const { return m_dir.path(); }
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
    QString m_error;
};

// A flow's steps as "ask:<text>" or "refuse:<text>", one a step, to compare with a table of cases.
QStringList describeSteps(const QList<FlowStep> &steps);

// Damages tables of a data file so that reading them fails: the pages of the
// tables and of their indexes are overwritten (a table of a few rows has one),
// the connections being closed first. The file still opens; each read of
// those tables says the file is damaged.
void damageTables(DbFile file, const QStringList &tables);
// The bytes of a data file and of its write-ahead log: equal before and after
// shows that nothing was written.
QByteArray dataFileBytes(DbFile file);
// Every file under the folder (subfolders too), by its path relative to it,
// with its bytes: equal before and after shows that nothing there was
// written, made, renamed or deleted.
QMap<QString, QByteArray> filesUnder(const QString &folder);

// The text of a PDF file as pdftotext lays it out (-layout, UTF-8); empty
// when it cannot be read.
QString pdfText(const QString &path);

// The plan SQLite chooses for a statement (EXPLAIN QUERY PLAN), one step a line.
QString queryPlan(DbFile file, const QString &statement, const QVariantList &values = {});

// The statements that run on this thread's connection to the file while fn
// runs, each once, as they were prepared (placeholders unfilled).
QStringList statementsRun(DbFile file, const std::function<void()> &fn);

// Replaces the statistics of the voucher file with those of a file of
// 5,000,000 lines, so that a plan test sees what SQLite chooses on such a file.
void useLargeFileStatistics();
