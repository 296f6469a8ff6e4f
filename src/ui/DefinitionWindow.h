#pragma once

#include "ui/FormParts.h"
#include "ui/KeyMap.h"
#include "data/CodeNameFlow.h"
#include "data/ListQuery.h"

#include <QWidget>

#include <functional>

class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ListQueryModel;
class QTableView;
class QToolButton;
class StatusOverlay;

// The definition window: a key box with the next-code proposal and stepping,
// a name box, a list grid narrowed by two filter boxes and ordered by one of
// two options, the keys F1 save, F4 new, F5 delete and Esc close, buttons that
// name the same keys, and a status overlay. A member (the unit window, the
// current-account card, the chart of accounts) names its controls, places
// them and fills in the operations; the key handling here is the family's and
// a member overrides only where its own keys differ.
class DefinitionWindow : public QWidget {
    Q_OBJECT
public:
    struct Names {
        QString window;          // form name
        QString caption;
        QString keyBox, nameBox;
        int keyMaxLength = 0;    // 0: no limit
        int nameMaxLength = 40;
        QString codeFilter, nameFilter;
        QString orderByCode, orderByName;  // option captions
        QString listFrame;
    };

    // The operations of the family, in their slot order.
    virtual void Guncelle();       // rebuilds the list from the filters and the order
    virtual void Kaydet() = 0;     // saves the record on screen
    virtual void Getir() = 0;      // loads the record whose key is on screen
    virtual void GorevGetir() {}
    virtual void Sil() = 0;        // deletes it after a question
    virtual void Temizle();        // empties the fields, rebuilds the list, proposes a code
    virtual void Temizle2();       // empties the fields only
    virtual void Sonk() {}         // writes the next-code proposal into the key box

    QLineEdit *keyBox() const { return m_key; }
    QLineEdit *nameBox() const { return m_name; }
    QTableView *grid() const { return m_grid; }
    StatusOverlay *status() const { return m_status; }

protected:
    explicit DefinitionWindow(const Names &names, QWidget *parent = nullptr);

    // Call at the end of the member's constructor: turns on the key preview
    // for every control, runs Guncelle, then Sonk.
    void start();

    // The key box with the up-down control beside it, for the member's layout.
    QHBoxLayout *keyWithStepper();

    // The member's list statement for the current filters and order, and the file it reads.
    virtual ListQuery listQuery() const = 0;
    virtual DbFile listFile() const { return DbFile::Genel; }
    virtual QStringList listHeaders() const = 0;
    virtual QList<int> listWidths() const = 0;  // twips

    // Keys, seen before the control that has the focus: the window's own,
    // then those of the key box, the name box, the list and the member's
    // other controls. Each returns true when it used the key up.
    virtual bool windowKey(const KeyMap::Press &press);
    virtual bool keyBoxKey(const KeyMap::Press &press);
    virtual bool nameBoxKey(const KeyMap::Press &press);
    virtual bool gridKey(const KeyMap::Press &press);
    virtual bool controlKey(const KeyMap::Press &) { return false; }
    virtual void gridDoubleClicked();
    virtual void stepUp();    // up arrow of BT
    virtual void stepDown();  // down arrow of BT
    virtual void nameChanged();
    virtual void newRecord();  // F4 and c1

    // PgDn / PgUp: the key read as a number plus or minus one; false when the step does not apply.
    bool stepKey(int delta);
    QString currentRowCode() const;
    QString text(int row, int col) const;
    QString keyText() const;
    QString nameText() const;
    void setKeyText(const QString &text);
    void setNameText(const QString &text);
    bool orderByName() const;
    QString codeFilterText() const;
    QString nameFilterText() const;
    // A message box for a failed database step; the window stays usable.
    void failed(const QString &message, const QString &detail);
    // The record of the key box in a code-and-name store; a read that failed is said here.
    CodeNameFlow::LoadOutcome loadRecord(const CodeNameStore &store);
    // Shows the window's flows: the status overlay, the key box focused when a step asks for it.
    FormParts::FlowRunner runner();

    // The save steps every member shares: a warning and the key box focused
    // when the key is empty, the waiting box, the store call, a message when
    // it fails. True when it saved; the member then shows its result.
    bool saveRecord(const QString &emptyKeyMessage, const QString &waiting,
                    const CodeNameFlow::Write &save);
    // The delete steps: nothing unless the record exists, then the question,
    // the store call, and on success an empty window with the key box focused.
    // True when it deleted.
    bool deleteRecord(const std::function<bool()> &exists, const QString &question,
                      const QString &failedMessage, const CodeNameFlow::Write &remove);
    // The same for the record of the key box in a code-and-name store.
    bool deleteRecord(const CodeNameStore &store, const QString &question, const QString &failedMessage);

    // Controls, created here, named and placed by the member.
    QFrame *m_entryPanel = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_keyLabel = nullptr;
    QLineEdit *m_key = nullptr;
    QWidget *m_bt = nullptr;
    QToolButton *m_btUp = nullptr;
    QToolButton *m_btDown = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_name = nullptr;
    QFrame *m_buttonPanel = nullptr;
    QPushButton *m_save = nullptr;    // c2
    QPushButton *m_print = nullptr;   // CmdYaz
    QPushButton *m_new = nullptr;     // c1
    QPushButton *m_delete = nullptr;  // c5
    QPushButton *m_close = nullptr;   // c9
    QGroupBox *m_filterFrame = nullptr;
    QLabel *m_codeFilterLabel = nullptr;
    QLineEdit *m_codeFilter = nullptr;
    QLabel *m_nameFilterLabel = nullptr;
    QLineEdit *m_nameFilter = nullptr;
    QGroupBox *m_orderFrame = nullptr;
    QRadioButton *m_op1 = nullptr;
    QRadioButton *m_op2 = nullptr;
    QGroupBox *m_listFrame = nullptr;
    QTableView *m_grid = nullptr;
    ListQueryModel *m_model = nullptr;
    StatusOverlay *m_status = nullptr;

};
