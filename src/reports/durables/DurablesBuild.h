#pragma once

#include "data/ParallelRead.h"
#include "data/Sql.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

// The figures of the durable-goods lists and the count report, read from the
// stored voucher lines without any window. Each build reads the classes (or
// units) once and the voucher lines in one query whose values are all bound,
// and merges the two in memory.
namespace Durables {

struct Unit {
    QString code;
    QString name;
};

// The units of the given name (blanks around it ignored), or every unit when
// the name is empty, in code order.
Sql::Value<QVector<Unit>> units(const QString &name);
// The units as a chooser offers them: in code order, a name offered once while
// the units beside it in that order carry the same name.
Sql::Value<QVector<Unit>> unitChoices();

// ---- the durable-goods list (TMY-8, "D") and the unit consumption list ("T") ----
struct ListRequest {
    QString variant = QStringLiteral("D");  // "D" durable goods, "T" consumables (codes "150...")
    QDate from;
    QDate to;
    QString unitCode;
};

struct ListResult {
    bool ok = true;
    QString error;
    int lineCount = 0;            // lines listed (the totals row not counted)
    double total = 0;             // the quantities the rows show
    // Eight cells a row: No, Tarih, FişNo, class name, Özellik, Miktar,
    // Kime Verildiği, Sicil No ("" in mode T); the totals row last when the
    // total is not 0.
    QVector<QStringList> rows;
};

// The unit's lines are read in spans of voucher numbers side by side;
// Mode::Single reads them in one go, with the same result.
ListResult buildList(const ListRequest &request, ParallelRead::Mode mode = ParallelRead::Mode::Parallel);
// Its statement; the values are those of listValues() for the whole span.
QString listStatement(const ListRequest &request);
// The statement of one span of voucher numbers and its values.
QString listStatement(const ListRequest &request, const ParallelRead::Range &part);
QVariantList listValues(const ListRequest &request, const ParallelRead::Range &part);
// The spans of the unit's voucher numbers a parallel read takes (one whole span for Single).
QVector<ParallelRead::Range> listParts(const ListRequest &request, ParallelRead::Mode mode);
QStringList listHeaders(const QString &variant);

// ---- the count report (TMY-12) ----
struct CountRequest {
    QDate from;
    QDate to;
    bool hasRange = false;  // a code range is set: only classes from rangeStart to rangeEnd (as text)
    QString rangeStart;
    QString rangeEnd;
};

struct CountResult {
    enum class Status {
        Ok,          // rows (possibly none) and the closing row
        NoClasses,   // no material class in the code range
        ReadFailed,  // a data file could not be read: error says why
    };
    Status status = Status::Ok;
    QString error;
    // Twelve cells a row: "", code, name, unit (as the schedules spell it,
    // TurkishText::unitSpelling), the book quantity four times,
    // four empty cells; the closing row "GenelToplam" last with the total of
    // the book quantities.
    QVector<QStringList> rows;
    double total = 0;
    // The last class of the selection, also when it has no row.
    QString lastCode;
    QString lastName;
    QString lastUnit;
};

// The lines are read in ranges of class codes side by side (ParallelRead);
// Mode::Single reads them in one go, with the same result.
CountResult buildCount(const CountRequest &request, ParallelRead::Mode mode = ParallelRead::Mode::Parallel);
// The statement that sums the lines of one range of class codes, with its values.
QString countStatement(const CountRequest &request, const ParallelRead::Range &range, QVariantList *values);
QStringList countHeaders();

// ---- the one-unit data report ----
struct OneUnitLine {
    QString date;  // dd.MM.yyyy
    QString voucherNo;
    QString description;
    double quantity = 0;
    QString registryNo;
};

struct OneUnitResult {
    bool ok = true;
    QString error;
    QVector<OneUnitLine> rows;
    double total = 0;
};

// Every durable-goods line given to the unit, of every date, written-off ones
// included, by voucher number, date and line. A line's quantity is what it
// received, or on an issue line what it gave out.
OneUnitResult buildOneUnit(const QString &unitCode);
// Its statement; the value is the unit's code.
QString oneUnitStatement();

} // namespace Durables
