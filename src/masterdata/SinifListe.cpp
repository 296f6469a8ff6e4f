/*
 * Shows and prints the detailed class list on top of ClassListWindow, whose grid, filter frame and
 * labels the constructor dresses and lays out beside a print and a close button. listQuery turns a
 * filter into the statement, and drawList passes it the current filter, so the paper follows the
 * same criteria as the window. F2 and the print button's menu both end in drawList.
 */
#include "masterdata/SinifListe.h"

#include "ui/FormParts.h"
#include "data/CodeNameFlow.h"
#include "data/Database.h"
#include "masterdata/ColumnListPrint.h"
#include "ui/DefinitionLook.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace DefinitionLook;

namespace {

PrintService::Options printOptions()
{
    PrintService::Options o;
    o.title = QStringLiteral("Detaylı Sınıf Liste");
    return o;
}

} // namespace

SinifListe::SinifListe(QWidget *parent)
    : ClassListWindow(QStringLiteral("SinifListe"), QStringLiteral("Detaylı Sınıf Liste"), parent)
{
    move(px(465), px(345));
    resize(px(13470), px(11010));
    setBackground(this, Peach);
    auto *listFrame = new QGroupBox(QStringLiteral(" Malzeme Sınıf Listesi"), this);
    listFrame->setObjectName(QStringLiteral("Frame2"));
    setBackground(listFrame, Stone);
    listFrame->setFont(lookFont(9.75, true));
    (new QVBoxLayout(listFrame))->addWidget(m_grid);

    m_filterFrame->setTitle(QStringLiteral("Liste Sıralama Kriterleri"));
    m_filterFrame->setToolTip(QStringLiteral("Belirtilen kritere göre Listelenir"));
    setBackground(m_filterFrame, Cream);
    m_codeLabel->setText(QStringLiteral("Hesap Kod"));
    m_nameLabel->setText(QStringLiteral("Malzeme SınıfAdı"));
    m_oldCodeLabel->setText(QStringLiteral("Eski Sınıf Kod"));

    auto *buttons = new QFrame(this);
    buttons->setObjectName(QStringLiteral("Picture1"));
    setBackground(buttons, Cream);
    auto *print = new QPushButton(QStringLiteral("F2  Yaz"), buttons);
    print->setObjectName(QStringLiteral("CmdYaz"));
    // Without focus, a click on the button leaves the cursor in the filter box being typed in.
    print->setFocusPolicy(Qt::NoFocus);
    setBackground(print, Stone);
    QFont printFont(QStringLiteral("Liberation Sans"));
    printFont.setPointSizeF(9);
    printFont.setBold(true);
    print->setFont(printFont);
    auto *close = new QPushButton(QStringLiteral("Esc_ Çık"), buttons);
    close->setObjectName(QStringLiteral("c9"));
    close->setFocusPolicy(Qt::NoFocus);
    setBackground(close, Stone);
    close->setFont(lookFont(8.25));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto *buttonColumn = new QVBoxLayout(buttons);
    for (QPushButton *b : {print, close}) {
        b->setMinimumSize(px(1815), px(975));
        buttonColumn->addWidget(b);
    }
    auto *right = new QVBoxLayout;
    right->addWidget(m_filterFrame);
    right->addWidget(buttons, 0, Qt::AlignLeft);
    right->addStretch(1);
    auto *root = new QHBoxLayout(this);
    root->addWidget(listFrame, 1);
    root->addLayout(right);
    // The menu gets a function that makes the draw function; the rows are read when drawList runs,
    // so filters changed before then count.
    attachPrintMenu(print, this, [this] { return PageLayer::DrawFn([this](PageLayer &p) { drawList(p); }); },
                    printOptions);
    // Called last, when the base class's widgets have their texts and places.
    start();
}

ListQuery SinifListe::listQuery(const ClassFilter &filter) const
{
    return ClassStore::detailedListQuery(filter);
}

QStringList SinifListe::headers() const
{
    return {QStringLiteral("3.Detay Kod"), QStringLiteral("2.Detay Hesap Adı"),
            QStringLiteral("Malzeme Sınıf Adı"), QStringLiteral("Eski Kod")};
}

QList<int> SinifListe::widths() const
{
    // In the order of headers(): code, account name, class name, old code.
    return {1260, 3000, 4000, 1200};
}

// Takes F2 and returns false for other keys, which leaves them to the caller.
bool SinifListe::windowKey(const KeyMap::Press &press)
{
    if (press.key != Qt::Key_F2)
        return false;
    PrintService::printDirect(this, [this](PageLayer &p) { drawList(p); }, printOptions());
    return true;
}

void SinifListe::drawList(PageLayer &page)
{
    // The captions form the first row and the classes follow; when the read fails, the method
    // returns before anything is drawn.
    QVector<QStringList> rows{headers()};
    const auto read = readRows(listQuery(filter()), {0, 1, 2, 3});
    if (!read) {
        FormParts::FlowRunner(this).tell(FlowMessage::warning(QStringLiteral("Liste getirilemiyor."), read.error));
        return;
    }
    rows += *read;
    ColumnListPrint::Layout layout;
    // One entry per column read, in the same order: the code sits at print column 2, the account
    // name at 25, the class name at 60 and the old code at 100.
    layout.rowCells = {{2, 0}, {25, 30}, {60, 34}, {100, 0}};
    layout.laterHeaderColumns = {1, 25, 60, 100};
    layout.pointSize = 7.5;
    ColumnListPrint::print(page, rows, layout);
}
