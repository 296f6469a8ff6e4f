#pragma once

#include "common/FlowStep.h"
#include "data/ListSql.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

// Moving the stored voucher lines of one item description from one material
// class to another: the new class is made or updated in URUN_K (GENEL.db), then
// every line with that description and the old code gets the new code and a
// rebuilt registry number (ENVARTA.db), in every voucher of every year.
//
// The two files cannot share one transaction. The lines are changed first in
// their transaction, the class is stored and committed inside it, and only
// then are the lines committed: a failure before the class stands leaves
// everything as it was, and a failure or a kill after it leaves the class with
// no line under it yet. No line ever carries a code that has no class, and
// running the change again for the same line completes it.
namespace ClassCodeChange {

struct Request {
    QString oldCode;       // of the picked line
    QString description;   // of the picked line, matched exactly
    QString newCode;       // "NNN NN NN NNN"
    QString newName;
    QString unit;          // Birimi, at most 8 characters stored
    QString vat;           // KDV1, at most 5 characters stored
};

// Empty when the request can run, else what is missing or wrong (Turkish).
QString check(const Request &request);

struct Result {
    bool ok = false;
    bool classSaved = false;  // the class stands, even when the lines failed
    bool classAdded = false;  // a new class row, else the stored one of the new code
    int lines = 0;            // lines given the new code
    QString error;            // what was done and what was not (Turkish), when not ok
};
// afterClass runs once the class is committed and before the lines are: a
// throw from it is a failure between the two files (tests stop there).
Result apply(const Request &request, const std::function<void()> &afterClass = {});

// ---- the window's change (F1), without the window ----
extern const QString WaitStatus;   // "    Lütfen Bekleyin ..   "
extern const QString SavedStatus;  // "    Kayıt Başarılı  ..  "

struct Plan {
    bool nothing = false;   // a blank new code or name: nothing is shown, nothing written
    QList<FlowStep> steps;  // the refusal of a request that cannot run
    Request request;
};
Plan plan(const Request &request);

struct Outcome {
    bool saved = false;
    QString status;         // the status box when saved
    FlowMessage message;    // told when not saved: what was written and what was not
    Result result;
};
// Runs the plan's change; call it only when no step stopped it.
Outcome run(const Plan &plan, const std::function<void()> &afterClass = {});

// The name of the class of that code, for a clicked line; none when no class
// has the code or it could not be read (the line keeps what it showed).
std::optional<QString> className(const QString &code);

// ---- the line list ----
enum Column { Ozellik, HesapKod, BirimFiyat, Miktar, Birimi, Cikan, FisNo, Tarih, Unite,
              KimeVerildigi, MalzemeSinifi, ColumnCount };
enum class Sort { Ozellik, SinifAdi, HesapKod, Tarih, FisNo, BirimFiyat, Unite, KimeVerildigi };

struct Filter {
    QDate from;                // no bound when invalid
    QDate to;
    QString fisNo;             // voucher numbers above this one
    QString birimFiyat;        // unit prices above this one
    QString unite;             // starts-with filters
    QString kimeVerildigi;
    QString ozellik;
    QString hesapKod;
    Sort sort = Sort::Ozellik;
};

// Lines with a description; the dates and "has a class code" apply while no
// text box is filled; of the boxes only the last filled one (in the order
// voucher number, price, unit, person, description, class code) counts.
ListSql::Query listQuery(const Filter &filter);

} // namespace ClassCodeChange
