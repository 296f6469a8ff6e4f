/*
 * Runs an import of an old program's file and shows its course and result; derived windows supply
 * the texts and, through prepareImport, the work itself. aktar finds the file and start hands the
 * import to the WorkPanel's thread. That thread leaves its latest record in m_current under a
 * mutex, and a timer on the window thread takes it from there to the labels. Questions from the
 * import go back through askOnWindowThread. When the work ends, the outcome is copied into the
 * window and shown, and the controls are enabled again.
 */
#include "maintenance/ImportWindow.h"

#include "ui/Dialogs.h"
#include "ui/FormParts.h"
#include "ui/KeyMap.h"
#include "ui/WorkPanel.h"
#include "data/Preferences.h"
#include "maintenance/ImportFlow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Where an instruction names the folder of the folder box.
const QString FolderMark = QStringLiteral("{klasöründe}");

QFont statusFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(18);
    f.setBold(true);
    return f;
}

} // namespace

ImportWindow::ImportWindow(const Setup &setup, QWidget *parent)
    : QWidget(parent, Qt::Window), m_setup(setup)
{
    setObjectName(setup.objectName);
    setWindowTitle(setup.caption);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto *outer = new QVBoxLayout(this);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Picture1"));
    m_status->setFont(statusFont());
    m_status->setWordWrap(true);
    m_status->setMinimumHeight(90);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_status->setFrameShape(QFrame::Box);
    m_status->setAutoFillBackground(true);
    m_status->setStyleSheet(QStringLiteral("color: red;"));
    // When hidden at load, the box appears with the first call of setStatus.
    m_status->setVisible(!setup.statusHiddenAtLoad);
    outer->addWidget(m_status);
    m_counts = new QLabel(this);
    m_counts->setObjectName(QStringLiteral("Sayilar"));
    QFont bold = font();
    bold.setBold(true);
    m_counts->setFont(bold);
    outer->addWidget(m_counts);
    m_work = new WorkPanel(this);
    outer->addWidget(m_work);
    m_showTimer = new QTimer(this);
    // Records may pass far faster than anyone can read, so the display is renewed at most about
    // ten times a second.
    m_showTimer->setInterval(100);
    connect(m_showTimer, &QTimer::timeout, this, &ImportWindow::showCurrentRecord);

    auto *middle = new QHBoxLayout;
    outer->addLayout(middle, 1);

    auto *left = new QVBoxLayout;
    middle->addLayout(left, 1);
    QFont titleFont = font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    auto *title = new QLabel(setup.title, this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setFont(titleFont);
    left->addWidget(title);
    for (int i = 0; i < setup.instructions.size(); ++i) {
        auto *l = new QLabel(setup.instructions.at(i), this);
        // Label1 is the title, so the first instruction becomes Label2.
        l->setObjectName(QStringLiteral("Label%1").arg(i + 2));
        l->setWordWrap(true);
        left->addWidget(l);
        // The text is kept with its mark, since the label's own text loses the mark at the first
        // replacement.
        if (setup.instructions.at(i).contains(FolderMark))
            m_folderLabels.append({l, setup.instructions.at(i)});
    }
    left->addStretch(1);
    left->addWidget(new QLabel(QStringLiteral("Eski Programın Yeri"), this));
    auto *folderRow = new QHBoxLayout;
    // The folder used last, in any of the three windows: the old program's files lie together.
    m_folder = new QLineEdit(Preferences::text(Preferences::OldProgramFolder,
                                               QDir::toNativeSeparators(QDir::home().filePath(QStringLiteral("ENVARTA4")))),
                             this);
    m_folder->setObjectName(QStringLiteral("Text2"));
    connect(m_folder, &QLineEdit::textChanged, this, &ImportWindow::showFolderInInstructions);
    // The box got its text before the signal was connected, so the first filling has to be called
    // for.
    showFolderInInstructions();
    folderRow->addWidget(m_folder, 1);
    auto *choose = new QPushButton(QStringLiteral("..."), this);
    choose->setObjectName(QStringLiteral("KlasorSec"));
    choose->setToolTip(QStringLiteral("Eski Programın Klasörünü Seç"));
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString chosen = Dialogs::existingFolder(this, QStringLiteral("Eski Programın Yeri"), folder());
        // An empty answer means no folder was chosen, and both the box and the stored preference
        // stay as they were.
        if (!chosen.isEmpty()) {
            setFolder(chosen);
            // Read back from the box, so the stored text has the same trimmed, native form that a
            // later run would use.
            Preferences::setText(Preferences::OldProgramFolder, folder());
        }
    });
    m_buttons << choose;
    folderRow->addWidget(choose);
    left->addLayout(folderRow);

    m_side = new QVBoxLayout;
    middle->addLayout(m_side);
    m_side->addWidget(new QLabel(QStringLiteral(" Satır No"), this));
    m_counter = new QLabel(this);
    m_counter->setObjectName(QStringLiteral("Picture4"));
    m_counter->setFrameShape(QFrame::Box);
    m_counter->setMinimumWidth(120);
    m_side->addWidget(m_counter);
    if (setup.lineNumberText) {
        m_counterText = new QLineEdit(this);
        m_counterText->setObjectName(QStringLiteral("Text3"));
        m_side->addWidget(m_counterText);
    }
    m_side->addWidget(new QLabel(setup.codeLabel, this));
    m_code = new QLabel(this);
    m_code->setObjectName(QStringLiteral("Picture3"));
    m_code->setFrameShape(QFrame::Box);
    m_side->addWidget(m_code);
    // Remembers the place below the code box. Fields added later go in here, above the gap and the
    // buttons, even though those already exist by then.
    m_sideFieldsEnd = m_side->count();
    m_side->addSpacing(12);

    // This first button also brings the exit button with it, see addButton.
    QPushButton *run = addButton(QStringLiteral("Command1"), setup.runCaption, setup.runTip);
    connect(run, &QPushButton::clicked, this, [this] { aktar(LegacyReader::Form::Old); });

    auto *problemsLabel = new QLabel(QStringLiteral("Aktarılmayan ve Kontrol Edilecek Kayıtlar"), this);
    outer->addWidget(problemsLabel);
    m_problems = new QListWidget(this);
    m_problems->setObjectName(QStringLiteral("Hatalar"));
    m_problems->setMinimumHeight(110);
    outer->addWidget(m_problems);

    // Esc closes the window, but not while an import runs.
    auto *keys = new KeyMap(this);
    keys->on(Qt::Key_Escape, [this](const KeyMap::Press &) {
        if (!m_busy)
            close();
        return true;
    });
}

// As a child, m_work would otherwise be deleted by the base class, after m_current and its mutex
// were already gone.
ImportWindow::~ImportWindow()
{
    // The import's thread writes into this window's members: it ends first.
    delete m_work;
}

// Label and field go in at the remembered place, which moves on by two. Without the extra line
// number box it starts at 4, so the first pair takes 4 and 5 and the next one 6 and 7. The window
// takes ownership of the field through the layout.
void ImportWindow::addSideField(const QString &label, QWidget *field)
{
    m_side->insertWidget(m_sideFieldsEnd++, new QLabel(label, this));
    m_side->insertWidget(m_sideFieldsEnd++, field);
}

// The exit button is looked up by its object name: the first call finds none and makes it, later
// calls move it back to the end. The name must therefore stay as it is and be used for no other
// button.
QPushButton *ImportWindow::addButton(const QString &name, const QString &caption, const QString &tip)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setMinimumHeight(36);
    m_side->addWidget(b);
    // Buttons in this list are disabled while an import runs, whichever class added them.
    m_buttons << b;
    // The exit button stays last, under whatever a member adds.
    if (QPushButton *exit = findChild<QPushButton *>(QStringLiteral("cmdcikis"))) {
        m_side->removeWidget(exit);
        m_side->addWidget(exit);
    } else {
        auto *close = new QPushButton(QStringLiteral("Çıkış"), this);
        close->setObjectName(QStringLiteral("cmdcikis"));
        close->setToolTip(QStringLiteral("Çıkış"));
        close->setMinimumHeight(36);
        connect(close, &QPushButton::clicked, this, &QWidget::close);
        m_side->addWidget(close);
        m_side->addStretch(1);
        m_buttons << close;
    }
    return b;
}

// Spaces around a typed path are dropped here, so a box with nothing but spaces counts as empty.
QString ImportWindow::folder() const { return m_folder->text().trimmed(); }

void ImportWindow::setFolder(const QString &folder) { m_folder->setText(QDir::toNativeSeparators(folder)); }

// Starts from the stored text each time. With D:\ESKI in the box, "{klasöründe}" becomes "D:\ESKI
// Klasöründe"; with an empty box the words point to the box instead.
void ImportWindow::showFolderInInstructions()
{
    const QString where = folder().isEmpty()
                              ? QStringLiteral("Eski Programın Yeri kutusuna yazılan klasörde")
                              : QDir::toNativeSeparators(folder()) + QStringLiteral(" Klasöründe");
    for (const auto &[label, text] : std::as_const(m_folderLabels))
        label->setText(QString(text).replace(FolderMark, where));
}

QString ImportWindow::statusText() const { return m_status->text(); }

QString ImportWindow::countsText() const { return m_counts->text(); }

void ImportWindow::setStatus(const QString &text)
{
    m_status->setVisible(true);
    m_status->setText(text);
    // Painted at once, because the caller may go on working on the window thread, as aktar does
    // while it looks for the file, before waiting events are handled.
    m_status->repaint();
}

void ImportWindow::showCode(const QString &text) { m_code->setText(text); }

// Shows the first field of the record; a window whose records are better known by something else
// overrides this.
void ImportWindow::showRecord(const LegacyReader::Record &record) { showCode(record.field(0)); }

void ImportWindow::setBusy(bool busy)
{
    m_busy = busy;
    for (QPushButton *b : std::as_const(m_buttons))
        b->setEnabled(!busy);
    m_folder->setEnabled(!busy);
    // Searching the children also reaches boxes that a derived window has added. The line number
    // box is left out because it shows the progress of the run.
    for (QLineEdit *box : findChildren<QLineEdit *>())
        if (box != m_counterText)
            box->setEnabled(!busy);
}

// For the import's thread, which must not touch widgets: the question runs where dialogs are
// allowed, and the answer comes back as the return value.
bool ImportWindow::askOnWindowThread(const std::function<bool()> &question)
{
    return m_work->ask(question);
}

bool ImportWindow::askStep(const FlowStep &step)
{
    return askOnWindowThread([this, step] { return FormParts::ask(this, step.message); });
}

// The callable keeps a pointer to this window, so it must not be used after the window is gone;
// the destructor sees to that by ending the work first.
ConfirmEncoding ImportWindow::confirmEncoding()
{
    return [this](const QString &question) { return askStep(ImportFlow::encodingStep(question)); };
}

bool ImportWindow::waitUntilDone(int timeoutMs)
{
    return m_work->waitUntilDone(timeoutMs);
}

// The window frame's own close button gets past the disabled exit button and the Esc test, so the
// running work is asked here as well.
void ImportWindow::closeEvent(QCloseEvent *event)
{
    if (!m_work->mayClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void ImportWindow::showCurrentRecord()
{
    std::optional<LegacyReader::Record> current;
    {
        const std::lock_guard<std::mutex> lock(m_currentMutex);
        // The swap takes the record and leaves m_current empty, so a tick without a new record
        // ends below. The lock is held for this one step only, and the import does not wait while
        // labels are drawn.
        current.swap(m_current);
    }
    if (!current)
        return;
    showRecord(*current);
    m_counter->setText(QString::number(current->line));
    if (m_counterText)
        m_counterText->setText(QString::number(current->line));
}

void ImportWindow::aktar(LegacyReader::Form form)
{
    // Guards against a second start, since both runs would write to the same members.
    if (m_busy)
        return;
    m_problems->clear();
    m_counts->clear();
    // The form chooses between the old program's own file and the converted transfer file of the
    // same layout.
    const QString name = form == LegacyReader::Form::Old ? LegacyReader::oldFileName(m_setup.layout)
                                                         : LegacyReader::transferFileName(m_setup.layout);
    setStatus(ImportFlow::ConvertingStatus);
    const QString path = LegacyReader::findFile(QDir::fromNativeSeparators(folder()), name);
    if (path.isEmpty()) {
        // The search gave back no path, so the one named in the message is put together from the
        // folder and the expected name.
        const ImportFlow::NotFound nf = ImportFlow::notFound(QDir(QDir::fromNativeSeparators(folder())).filePath(name));
        setStatus(nf.status);
        FormParts::FlowRunner(this).tell(nf.message);
        return;
    }
    // A typed folder is remembered only once the file has been found in it, so a mistyped one is
    // not offered next time.
    Preferences::setText(Preferences::OldProgramFolder, folder());
    start(path, form);
}

// Before any file has been found this looks for the transfer file; afterwards it repeats the last
// run with the same path and form, without searching again. A call during a run does nothing, as
// aktar tests for that itself.
void ImportWindow::Kaydet()
{
    if (m_path.isEmpty())
        aktar(LegacyReader::Form::Transfer);
    else if (!m_busy)
        start(m_path, m_form);
}

void ImportWindow::start(const QString &path, LegacyReader::Form form)
{
    m_path = path;
    m_form = form;
    // Called on the window thread and before the controls are disabled, so a derived window can
    // read its boxes here and hand the values to the import.
    const Import import = prepareImport(form);
    const LegacyReader::Source source = LegacyReader::Source::file(path, {m_setup.layout, form});
    setBusy(true);
    setStatus(ImportFlow::StartedStatus);
    // The record the import is at, for the window to show (its timer takes it now and then).
    const ImportProgress progress = [this](const LegacyReader::Record &r) {
        // Called on the import's thread. Each record replaces the one before it, so those that
        // come and go between two ticks are never shown.
        const std::lock_guard<std::mutex> lock(m_currentMutex);
        m_current = r;
    };
    // Shared by the work and the closing step, so it lives on after this method has returned,
    // which happens while the import is still running.
    auto result = std::make_shared<ImportOutcome>();
    m_showTimer->start();
    // Everything is captured by value for the same reason: the local variables are gone long
    // before the import ends.
    m_work->start([import, source, progress, result](WorkControl &control) {
        *result = import(source, progress, control);
    },
                  [this, result] {
                      m_showTimer->stop();
                      // Takes the record that arrived after the last tick, so the display does not
                      // stop short of the end.
                      showCurrentRecord();
                      m_outcome = *result;
                      // A finished import shows the number of lines read. After a cancel or a
                      // failure the counter stays at the last record reached.
                      if (m_outcome.done()) {
                          m_counter->setText(QString::number(m_outcome.lines));
                          if (m_counterText)
                              m_counterText->setText(QString::number(m_outcome.lines));
                      }
                      // The controls come back before the outcome is shown, because showing it may
                      // open a message that waits for the user.
                      setBusy(false);
                      showOutcome(m_outcome);
                  });
}

void ImportWindow::showOutcome(const ImportOutcome &outcome)
{
    const ImportFlow::Shown shown = ImportFlow::shown(outcome, m_setup.closingText);
    m_problems->clear();
    m_problems->addItems(shown.listed);
    // Once done, the box keeps the yellow of a finished import while the window stays open.
    if (shown.finishedLook)
        m_status->setStyleSheet(QStringLiteral("background: rgb(255,255,0); color: palette(button-text);"));
    setStatus(shown.status);
    // Empty after a cancel or a failure, so no figures stand beside a run that changed nothing.
    m_counts->setText(shown.counts);
    // Told last, when status, list and counts are already in place behind the message.
    if (!shown.message.isEmpty())
        FormParts::FlowRunner(this).tell(shown.message);
}
