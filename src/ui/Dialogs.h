#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

// Every message box, question, input box and file choice of the program goes
// through here. In test mode nothing is shown: messages are recorded, and
// questions and inputs take the answers a test queued in advance (or "No" /
// cancel when none was queued), so no test ever blocks on a modal box.
namespace Dialogs {

enum Answer { Yes, No, Ok, Cancel };
enum Icon { Information, Warning, Critical, Question };

inline const QString ProgramTitle = QStringLiteral("Kormelis");

void tell(QWidget *parent, const QString &text, const QString &title = ProgramTitle,
          Icon icon = Information);
// Yes/No question; true for Yes. It starts on "Hayır": Enter and Space press
// the button that holds the focus (Tab and Shift+Tab move it), Esc answers "Hayır".
bool ask(QWidget *parent, const QString &text, const QString &title = ProgramTitle,
         Icon icon = Question);
// Text input; ok is false when cancelled.
QString input(QWidget *parent, const QString &prompt, const QString &title = ProgramTitle,
              const QString &initial = QString(), bool *ok = nullptr);
QString openFile(QWidget *parent, const QString &caption, const QString &dir = QString(),
                 const QString &filter = QString());
QString saveFile(QWidget *parent, const QString &caption, const QString &dir = QString(),
                 const QString &filter = QString());
QString existingFolder(QWidget *parent, const QString &caption, const QString &dir = QString());

// ---- test seam ----
void setTestMode(bool on);
bool testMode();
void answerNext(Answer answer);             // next ask()
void answerNextText(const QString &text);   // next input() / file or folder choice; empty = cancel
QStringList told();                         // texts of tell() and ask() so far, oldest first
QString lastTold();
void clearTold();
// The file name (or folder) the last saveFile() offered.
QString lastSuggestedFile();
// True while one of the program's own modal boxes is up (windows that close on
// losing activation ignore that moment).
bool modalOpen();
// Marks a modal moment of the program's own (print dialog, calendar pop-up) for modalOpen().
struct ModalScope {
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope &) = delete;
    ModalScope &operator=(const ModalScope &) = delete;
};

} // namespace Dialogs
