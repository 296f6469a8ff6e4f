#pragma once

#include "ui/KeyMap.h"
#include "masterdata/ClassStore.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class ListQueryModel;
class QTableView;

// A read-only list of the material classes: a grid filled from a statement
// built from three starts-with filter boxes (code, name, old code; the last
// filled one is in force) and three order options. It hands nothing back to
// its opener and stays open when it loses activation. The detailed class list
// and the class browse list are its members.
class ClassListWindow : public QWidget {
    Q_OBJECT
public:
    void rebuild();  // the list statement again, from the boxes and the order
    ClassFilter filter() const;
    QTableView *grid() const { return m_grid; }

protected:
    ClassListWindow(const QString &name, const QString &caption, QWidget *parent = nullptr);
    // Call at the end of the member's constructor.
    void start();

    virtual ListQuery listQuery(const ClassFilter &filter) const = 0;
    virtual QStringList headers() const = 0;
    virtual QList<int> widths() const = 0;
    // Window keys beyond Esc, seen before the control that has the focus; true when used up.
    virtual bool windowKey(const KeyMap::Press &) { return false; }

    QTableView *m_grid = nullptr;
    ListQueryModel *m_model = nullptr;
    QGroupBox *m_filterFrame = nullptr;
    QLineEdit *m_code = nullptr;     // HesapNo1
    QLineEdit *m_name = nullptr;     // MalzemeAd1
    QLineEdit *m_oldCode = nullptr;  // EskiKod1
    // Framed captions of the three boxes; the member gives their texts and places.
    QLabel *m_codeLabel = nullptr;     // Label9
    QLabel *m_nameLabel = nullptr;     // Label8
    QLabel *m_oldCodeLabel = nullptr;  // Label7
    QGroupBox *m_orderFrame = nullptr;
    QRadioButton *m_op1 = nullptr;
    QRadioButton *m_op2 = nullptr;
    QRadioButton *m_op3 = nullptr;
};
