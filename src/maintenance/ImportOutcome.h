#pragma once

#include "common/WorkControl.h"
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
    int lines = 0;      // lines of the file read

    // The records left out, each with its reason. A file of faults cannot make
    // the lists grow without end: past MaxListed only the counts go on.
    static constexpr int MaxListed = 10000;
    QList<LegacyReader::Problem> rejected;  // not imported: the record is faulty
    QList<LegacyReader::Problem> skipped;   // left out on purpose (written off, earlier year)
    // Records taken with a number read from the beginning of its text ("3 ADET"
    // as 3), each with what was read: listed, so that no such number goes in unsaid.
    QList<LegacyReader::Problem> read;
    int rejectedCount = 0;
    int skippedCount = 0;
    int readCount = 0;

    bool done() const { return status == Status::Done; }

    // Keeps the reader's refusals and the import's own in record order.
    void reject(int record, int line, const QString &reason)
    {
        if (++rejectedCount <= MaxListed)
            rejected << LegacyReader::Problem{record, line, reason};
    }
    void reject(const LegacyReader::Problem &p) { reject(p.record, p.line, p.reason); }
    void skip(int record, int line, const QString &reason)
    {
        if (++skippedCount <= MaxListed)
            skipped << LegacyReader::Problem{record, line, reason};
    }
    void noteRead(int record, int line, const QString &what)
    {
        if (++readCount <= MaxListed)
            read << LegacyReader::Problem{record, line, what};
    }
    void sortProblems()
    {
        auto byRecord = [](const LegacyReader::Problem &a, const LegacyReader::Problem &b) {
            return a.record < b.record;
        };
        std::stable_sort(rejected.begin(), rejected.end(), byRecord);
        std::stable_sort(skipped.begin(), skipped.end(), byRecord);
        std::stable_sort(read.begin(), read.end(), byRecord);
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

// Answers whether to import a file that looks written in another code page
// than its form's (the question is in Turkish); false: nothing is imported.
using ConfirmEncoding = std::function<bool(const QString &question)>;

// Before anything is written: a file in another code page than its form's
// goes on only when confirm says so. Else out says why: Cancelled when the
// user said no, Failed when there was no one to ask.
inline bool encodingAccepted(const LegacyReader::Source &file, const ConfirmEncoding &confirm, ImportOutcome &out)
{
    const QString problem = file.encodingProblem();
    if (problem.isEmpty())
        return true;
    const QString question = problem
                             + QStringLiteral("\n\nYine de aktarılsın mı?\n(Hayır: hiçbir kayıt aktarılmaz. Dosyayı "
                                              "eski programın aktarma işlemiyle yeniden oluşturunuz.)");
    if (confirm && confirm(question))
        return true;
    out.status = confirm ? ImportOutcome::Status::Cancelled : ImportOutcome::Status::Failed;
    out.error = problem;
    return false;
}

// Called before each record is stored (the window shows the code or number).
// A throw from it stops the import and rolls everything back.
using ImportProgress = std::function<void(const LegacyReader::Record &)>;

// The record-at-a-time hooks of an import: the progress above, and the
// control through which it reports its steps and how far it has come and by
// which the user stops it ("İptal": nothing is written, the status is Cancelled).
struct ImportWatch {
    ImportProgress progress;
    WorkControl *control = nullptr;

    bool stopRequested() const { return control && control->stopRequested(); }
    void step(const QString &text) const
    {
        if (control)
            control->step(text);
    }
    // How far a reading of the file has come, as the part from..to of the whole bar.
    void reading(const LegacyReader::Record &r, qint64 size, double from, double to) const
    {
        if (control && size > 0)
            control->progress(from + (to - from) * std::min(1.0, double(r.end) / double(size)));
    }
};
