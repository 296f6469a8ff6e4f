#pragma once

#include "maintenance/ImportOutcome.h"
#include "maintenance/LegacyReader.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

// The frame the three import windows share: the instructions, the folder of
// the old program, the status box, the line counter, the code box, the buttons
// and the list of records that were not imported. A click reads the old file
// from the folder (nothing is written beside it or into the program's folder)
// and imports its records; the member says how.
class AktarmaPenceresi : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        QString objectName;
        QString caption;
        QString title;
        QStringList instructions;
        QString codeLabel;      // label over the code box
        QString runCaption;     // Command1
        QString runTip;
        QStringList closingText;  // lines of the text shown when the import is done
        LegacyReader::Layout layout = LegacyReader::Layout::Units;
        bool lineNumberText = false;      // Text3 beside the counter
        bool statusHiddenAtLoad = false;
    };

    QString folder() const;
    void setFolder(const QString &folder);

    // Imports the records of the file read last (the click reads it first).
    void Kaydet();

    // Reads the old version's file of the folder, or the converted transfer file, and imports it.
    void aktar(LegacyReader::Form form);

    const ImportOutcome &lastOutcome() const { return m_outcome; }
    QString statusText() const;
    QString countsText() const;

protected:
    AktarmaPenceresi(const Setup &setup, QWidget *parent);

    // The member's import of the records read.
    virtual ImportOutcome importRecords(const LegacyReader::Result &file, LegacyReader::Form form) = 0;
    // Shows the record being stored (the code box, by default its first field).
    virtual void showRecord(const LegacyReader::Record &record);

    // A progress hook for the imports: shows the record now and then and keeps the window painting.
    ImportProgress progress();
    void setStatus(const QString &text);
    void showCode(const QString &text);

    // A labelled box in the side column, under the code box and above the buttons.
    void addSideField(const QString &label, QWidget *field);
    QPushButton *addButton(const QString &name, const QString &caption, const QString &tip);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showOutcome(const ImportOutcome &outcome);
    void setBusy(bool busy);

    Setup m_setup;
    LegacyReader::Result m_file;
    LegacyReader::Form m_form = LegacyReader::Form::Old;
    ImportOutcome m_outcome;
    bool m_busy = false;

    QLabel *m_status = nullptr;
    QLabel *m_counts = nullptr;
    QLabel *m_counter = nullptr;
    QLineEdit *m_counterText = nullptr;
    QLabel *m_code = nullptr;
    QLineEdit *m_folder = nullptr;
    QListWidget *m_problems = nullptr;
    QVBoxLayout *m_side = nullptr;
    int m_sideFieldsEnd = 0;
    QList<QPushButton *> m_buttons;
};
