#pragma once

#include "common/FlowStep.h"
#include "maintenance/ImportOutcome.h"
#include "maintenance/VoucherImport.h"

#include <QString>
#include <QStringList>

// The import windows' questions and their closing display, without a window:
// what the user is asked while an import runs, and what the window shows and
// tells once it has ended.
namespace ImportFlow {

extern const QString ConvertingStatus;  // " Aktarma Dosyası Düzenleniyor. Bekleyiniz.. "
extern const QString StartedStatus;     // " Aktarma Başladı . Bekleyiniz.. "
extern const QString FailedStatus;      // "  Aktarma İşlemi Başarısız .. "
extern const QString NotDoneStatus;     // "Aktarma yapılmadı. Hiçbir kayıt değişmedi."

// The old file is not in the folder: the status box and the message.
struct NotFound {
    QString status;
    FlowMessage message;
};
NotFound notFound(const QString &path);

// The question about a file in another code page than its form's.
FlowStep encodingStep(const QString &question);
// The question about old class codes without a class code of this program.
FlowStep missingClassesStep(const QList<MissingClass> &missing);

// What the window shows once an import has ended.
struct Shown {
    QString status;
    bool finishedLook = false;  // the yellow box of a finished import, kept while the window is open
    QString counts;             // "Eklenen: ...", empty when nothing was imported
    QStringList listed;         // the records not imported, in record order
    FlowMessage message;        // told when there is one
};
Shown shown(const ImportOutcome &outcome, const QStringList &closingText);

} // namespace ImportFlow
