#pragma once

#include "maintenance/ImportOutcome.h"
#include "maintenance/LegacyReader.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <mutex>
#include <optional>

struct FlowStep;
class QLabel;
class QTimer;
class WorkControl;
class WorkPanel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

// The frame the three import windows share: the instructions, the folder of
// the old program, the status box, the line counter, the code box, the buttons
// and the list of records that were not imported. A click reads the old file
// from the folder (nothing is written beside it or into the program's folder)
// and imports its records; the member says how. The import runs on a thread
// of its own under a progress bar with "İptal": the window keeps painting,
// and a stop leaves every record as it was.
class ImportWindow : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        QString objectName;
        QString caption;
        QString title;
        // Labels from the top; "{klasöründe}" stands for the folder box's folder ("... Klasöründe").
        QStringList instructions;
        QString codeLabel;      // label over the code box
        QString runCaption;     // Command1
        QString runTip;
        QStringList closingText;  // lines of the text shown when the import is done
        LegacyReader::Layout layout = LegacyReader::Layout::Units;
        bool lineNumberText = false;      // Text3 beside the counter
        bool statusHiddenAtLoad = false;
    };

    ~ImportWindow() override;

    QString folder() const;
    void setFolder(const QString &folder);

    // Imports the file found last again (the converted transfer file of the
    // folder when none was), as a click does.
    void Kaydet();

    // Finds the old version's file in the folder, or the converted transfer
    // file, and starts its import; returns at once.
    void aktar(LegacyReader::Form form);
    bool busy() const { return m_busy; }
    // Tests: waits, the window painting, until the import started last has ended.
    bool waitUntilDone(int timeoutMs = 120000);

    const ImportOutcome &lastOutcome() const { return m_outcome; }
    QString statusText() const;
    QString countsText() const;

protected:
    ImportWindow(const Setup &setup, QWidget *parent);

    // The member's import, made on the window's thread from what its boxes
    // hold; it runs on the import's thread and touches no widget.
    using Import = std::function<ImportOutcome(const LegacyReader::Source &, const ImportProgress &, WorkControl &)>;
    virtual Import prepareImport(LegacyReader::Form form) = 0;
    // Shows the record being stored (the code box, by default its first field).
    virtual void showRecord(const LegacyReader::Record &record);

    // From the import's thread: a question to the user, answered on the window's
    // thread; false when the import was stopped meanwhile.
    bool askOnWindowThread(const std::function<bool()> &question);
    // From the import's thread: a flow's question, answered on the window's thread.
    bool askStep(const FlowStep &step);
    // From the import's thread: whether to import a file in another code page.
    ConfirmEncoding confirmEncoding();
    void setStatus(const QString &text);
    void showCode(const QString &text);

    // A labelled box in the side column, under the code box and above the buttons.
    void addSideField(const QString &label, QWidget *field);
    QPushButton *addButton(const QString &name, const QString &caption, const QString &tip);
    void closeEvent(QCloseEvent *event) override;

private:
    void start(const QString &path, LegacyReader::Form form);
    void showCurrentRecord();
    void showOutcome(const ImportOutcome &outcome);
    void showFolderInInstructions();
    void setBusy(bool busy);

    Setup m_setup;
    QString m_path;  // the file found last
    LegacyReader::Form m_form = LegacyReader::Form::Old;
    ImportOutcome m_outcome;
    bool m_busy = false;

    // The record the import is at, handed from its thread to the window's.
    std::mutex m_currentMutex;
    std::optional<LegacyReader::Record> m_current;
    QTimer *m_showTimer = nullptr;
    WorkPanel *m_work = nullptr;

    QLabel *m_status = nullptr;
    QLabel *m_counts = nullptr;
    QLabel *m_counter = nullptr;
    QLineEdit *m_counterText = nullptr;
    QLabel *m_code = nullptr;
    QLineEdit *m_folder = nullptr;
    QList<QPair<QLabel *, QString>> m_folderLabels;  // labels naming the folder, with their text
    QListWidget *m_problems = nullptr;
    QVBoxLayout *m_side = nullptr;
    int m_sideFieldsEnd = 0;
    QList<QPushButton *> m_buttons;
};
