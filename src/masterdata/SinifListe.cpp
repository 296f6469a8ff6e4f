#include "masterdata/SinifListe.h"

#include "common/Dialogs.h"
#include "data/Database.h"
#include "masterdata/ColumnListPrint.h"
#include "masterdata/DefinitionLook.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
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
    place(listFrame, 0, 0, 9615, 11055);
    setBackground(listFrame, Stone);
    listFrame->setFont(lookFont(9.75, true));
    m_grid->setParent(listFrame);
    place(m_grid, 30, 240, 9495, 10695);

    m_filterFrame->setTitle(QStringLiteral("Liste Sıralama Kriterleri"));
    m_filterFrame->setToolTip(QStringLiteral("Belirtilen kritere göre Listelenir"));
    setBackground(m_filterFrame, Cream);
    place(m_filterFrame, 9720, 120, 3615, 3495);
    const struct {
        QLabel *label;
        QString text;
        int y;
        QLineEdit *box;
    } rows[] = {{m_codeLabel, QStringLiteral("Hesap Kod"), 360, m_code},
                {m_nameLabel, QStringLiteral("Malzeme SınıfAdı"), 720, m_name},
                {m_oldCodeLabel, QStringLiteral("Eski Sınıf Kod"), 1080, m_oldCode}};
    for (const auto &r : rows) {
        r.label->setText(r.text);
        place(r.label, 120, r.y, 1575, 375);
        place(r.box, 1680, r.y, 1815, 375);
    }
    place(m_orderFrame, 120, 1680, 2415, 1575);
    place(m_op1, 240, 360, 1695, 255);
    place(m_op2, 240, 720, 2055, 375);
    place(m_op3, 240, 1200, 1815, 255);

    auto *buttons = new QFrame(this);
    buttons->setObjectName(QStringLiteral("Picture1"));
    setBackground(buttons, Cream);
    place(buttons, 9720, 4920, 2085, 2295);
    auto *print = new QPushButton(QStringLiteral("F2  Yaz"), buttons);
    print->setObjectName(QStringLiteral("CmdYaz"));
    print->setFocusPolicy(Qt::NoFocus);
    place(print, 120, 120, 1815, 975);
    setBackground(print, Stone);
    QFont printFont(QStringLiteral("Liberation Sans"));
    printFont.setPointSizeF(9);
    printFont.setBold(true);
    print->setFont(printFont);
    auto *close = new QPushButton(QStringLiteral("Esc_ Çık"), buttons);
    close->setObjectName(QStringLiteral("c9"));
    close->setFocusPolicy(Qt::NoFocus);
    place(close, 120, 1170, 1815, 975);
    setBackground(close, Stone);
    close->setFont(lookFont(8.25));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    attachPrintMenu(print, this, [this] { return PageLayer::DrawFn([this](PageLayer &p) { drawList(p); }); },
                    printOptions);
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
    return {1260, 3000, 4000, 1200};
}

bool SinifListe::windowKey(const KeyMap::Press &press)
{
    if (press.key != Qt::Key_F2)
        return false;
    PrintService::printDirect(this, [this](PageLayer &p) { drawList(p); }, printOptions());
    return true;
}

void SinifListe::drawList(PageLayer &page)
{
    QVector<QStringList> rows{headers()};
    try {
        const ListQuery q = listQuery(filter());
        QSqlQuery r = Sql::exec(Database::connection(DbFile::Genel), q.sql, q.binds);
        while (r.next())
            rows.append(QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                                    r.value(3).toString()});
    } catch (const Sql::Error &e) {
        Dialogs::tell(this, QStringLiteral("Liste getirilemiyor.\n") + QString::fromUtf8(e.what()),
                      Dialogs::ProgramTitle, Dialogs::Warning);
        return;
    }
    ColumnListPrint::Layout layout;
    layout.rowCells = {{2, 0}, {25, 30}, {60, 34}, {100, 0}};
    layout.laterHeaderColumns = {1, 25, 60, 100};
    layout.pointSize = 7.5;
    ColumnListPrint::print(page, rows, layout);
}
