#pragma once

#include "maintenance/LegacyReader.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <functional>

// What an import of the previous version's records did. An import is one
// transaction: when it fails or is cancelled, nothing has changed and the
// counts are zero.
struct ImportOutcome {
    enum class Status { Done, Cancelled, Failed };
    Status status = Status::Done;
    QString error;  // Turkish, when failed

    int added = 0;      // records that made a new row
    int updated = 0;    // records that changed a stored row
    int unchanged = 0;  // records whose row already held the same values
    int headersAdded = 0;
    int headersUpdated = 0;

    QList<LegacyReader::Problem> rejected;  // not imported: the record is faulty
    QList<LegacyReader::Problem> skipped;   // left out on purpose (written off, earlier year)

    bool done() const { return status == Status::Done; }

    // Keeps the reader's refusals and the import's own in record order.
    void reject(int record, int line, const QString &reason) { rejected << LegacyReader::Problem{record, line, reason}; }
    void skip(int record, int line, const QString &reason) { skipped << LegacyReader::Problem{record, line, reason}; }
    void sortProblems()
    {
        auto byRecord = [](const LegacyReader::Problem &a, const LegacyReader::Problem &b) {
            return a.record < b.record;
        };
        std::stable_sort(rejected.begin(), rejected.end(), byRecord);
        std::stable_sort(skipped.begin(), skipped.end(), byRecord);
    }
    // The end of an import's one transaction: the work done inside it when it
    // committed; else the outcome from before it, failed with the error.
    static ImportOutcome settled(bool committed, const QString &error, ImportOutcome before, ImportOutcome work)
    {
        ImportOutcome &result = committed ? work : before;
        if (!committed) {
            result.status = Status::Failed;
            result.error = error;
        }
        result.sortProblems();
        return result;
    }
    // A failure or a cancel: the transaction rolled back, so no count stands.
    void clearCounts() { added = updated = unchanged = headersAdded = headersUpdated = 0; }
};

// Called before each record is stored (the window shows the code or number).
// A throw from it stops the import and rolls everything back.
using ImportProgress = std::function<void(const LegacyReader::Record &)>;
