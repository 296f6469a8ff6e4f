/*
 * Shows material classes in a table with three filter boxes and a choice of three orders. Every
 * change of a filter or order leads to rebuild(), which gathers the inputs with filter(), turns
 * them into a query, loads the model and sets headers and widths again. The constructor only
 * creates and connects the widgets; start() has to follow it to install the keys and load the
 * first rows. The table keeps no filtering of its own, so what it shows is the result of the last
 * query.
 */
#include "masterdata/ClassListWindow.h"
#include "ui/WindowEvents.h"

#include "ui/FormParts.h"
#include "data/CodeNameFlow.h"
#include "data/Database.h"
#include "ui/TextRoom.h"
#include "ui/DefinitionLook.h"
#include "data/ListQuery.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using namespace DefinitionLook;

// The filter labels and the outer frame get no text here, and neither the table nor the filter
// frame is put into a layout of the window; only the inside of the filter frame is arranged.
ClassListWindow::ClassListWindow(const QString &name, const QString &caption, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("T"));
    setUpGrid(m_grid);
    m_grid->setFont(gridFont());
    m_model = new ListQueryModel(this);
    m_grid->setModel(m_model);

    m_filterFrame = new QGroupBox(this);
    m_filterFrame->setObjectName(QStringLiteral("Frame3"));
    m_code = new QLineEdit(m_filterFrame);
    m_code->setObjectName(QStringLiteral("HesapNo1"));
    m_name = new QLineEdit(m_filterFrame);
    m_name->setObjectName(QStringLiteral("MalzemeAd1"));
    m_oldCode = new QLineEdit(m_filterFrame);
    m_oldCode->setObjectName(QStringLiteral("EskiKod1"));
    for (QLineEdit *box : {m_code, m_name, m_oldCode}) {
        box->setFont(lookFont(9.75, true));
        box->setStyleSheet(QStringLiteral("background: rgb(192,255,192);"));
        // textChanged also fires when code sets the text, so filling a box from the program
        // reloads the list just as typing does, once for each change.
        connect(box, &QLineEdit::textChanged, this, &ClassListWindow::rebuild);
    }
    m_filterFrame->setFont(lookFont(8.25, true));
    m_orderFrame = new QGroupBox(QStringLiteral("Sütun Sıralama"), m_filterFrame);
    m_orderFrame->setObjectName(QStringLiteral("Fr2"));
    // The three options share m_orderFrame as parent, which is what makes Qt keep just one of them
    // checked.
    m_op1 = new QRadioButton(QStringLiteral("Hesap Kod"), m_orderFrame);
    m_op1->setObjectName(QStringLiteral("Op1"));
    m_op1->setChecked(true);
    m_op2 = new QRadioButton(QStringLiteral("Malzeme Sınıf Adı"), m_orderFrame);
    m_op2->setObjectName(QStringLiteral("Op2"));
    m_op3 = new QRadioButton(QStringLiteral("Eski Sınıf Kod"), m_orderFrame);
    m_op3->setObjectName(QStringLiteral("Op3"));
    for (QRadioButton *op : {m_op1, m_op2, m_op3}) {
        op->setFont(lookFont(9.75));
        // clicked comes once per user action. toggled would fire for the option switched off as
        // well as the one switched on and load the list twice. It also keeps the setChecked()
        // above from triggering a load.
        connect(op, &QRadioButton::clicked, this, &ClassListWindow::rebuild);
    }
    m_codeLabel = new QLabel(m_filterFrame);
    m_codeLabel->setObjectName(QStringLiteral("Label9"));
    m_nameLabel = new QLabel(m_filterFrame);
    m_nameLabel->setObjectName(QStringLiteral("Label8"));
    m_oldCodeLabel = new QLabel(m_filterFrame);
    m_oldCodeLabel->setObjectName(QStringLiteral("Label7"));
    for (QLabel *label : {m_codeLabel, m_nameLabel, m_oldCodeLabel}) {
        label->setFrameShape(QFrame::Box);
        label->setFont(lookFont(9));
    }
    // The filters, each under its caption's row, and the order options under them.
    auto *filters = new QGridLayout(m_filterFrame);
    filters->addWidget(m_codeLabel, 0, 0);
    filters->addWidget(m_code, 0, 1);
    filters->addWidget(m_nameLabel, 1, 0);
    filters->addWidget(m_name, 1, 1);
    filters->addWidget(m_oldCodeLabel, 2, 0);
    filters->addWidget(m_oldCode, 2, 1);
    filters->addWidget(m_orderFrame, 3, 0, 1, 2);
    auto *order = new QVBoxLayout(m_orderFrame);
    for (QRadioButton *op : {m_op1, m_op2, m_op3})
        order->addWidget(op);
}

void ClassListWindow::start()
{
    auto *keys = new KeyMap(this);
    // While a popup is open Esc is reported as not handled, so it can close the popup and not the
    // whole window.
    keys->on(Qt::Key_Escape, [this](const KeyMap::Press &) {
        if (popupOpen())
            return false;
        close();
        return true;
    });
    // Comes after the Esc handler and passes key presses on to windowKey().
    keys->then([this](const KeyMap::Press &p) { return windowKey(p); });
    rebuild();
}

// Texts are passed on as typed, without trimming. Order by code is the fallback when neither of
// the other two options is checked.
ClassFilter ClassListWindow::filter() const
{
    ClassFilter f;
    f.code = m_code->text();
    f.name = m_name->text();
    f.oldCode = m_oldCode->text();
    f.order = m_op2->isChecked()   ? ClassFilter::Order::ByName
              : m_op3->isChecked() ? ClassFilter::Order::ByOldCode
                                   : ClassFilter::Order::ByCode;
    return f;
}

void ClassListWindow::rebuild()
{
    const auto loaded = m_model->load(listQuery(filter()), DbFile::Genel);
    if (!loaded) {
        // Empties the table before the message appears, so rows of the previous filter are not
        // mistaken for the result of the new one. The method then goes on, and headers and widths
        // are set for the empty table too.
        m_model->clear();
        FormParts::FlowRunner(this).tell(FlowMessage::warning(QStringLiteral("Liste getirilemiyor."), loaded.error));
    }
    const QStringList h = headers();
    for (int i = 0; i < h.size(); ++i)
        m_model->setHeaderData(i, Qt::Horizontal, h[i]);
    // The fixed widths come first and widenColumns() adjusts them afterwards; the other way round
    // they would overwrite the widening. Since this runs on every reload, a width the user dragged
    // lasts only until the next filter change.
    setColumnWidths(m_grid, widths());
    TextRoom::widenColumns(m_grid);
}
