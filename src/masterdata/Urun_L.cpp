/*
 * Sets up a class list window with its own captions, colours and layout around the widgets of
 * ClassListWindow. The base asks for the query, headers and widths through the overrides here, and
 * these must keep the same column order: code, name, old code. F3 rebuilds the list through
 * UrunListele.
 */
#include "masterdata/Urun_L.h"

#include "ui/DefinitionLook.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QRadioButton>
#include <QTableView>

using namespace DefinitionLook;

Urun_L::Urun_L(QWidget *parent)
    : ClassListWindow(QStringLiteral("Urun_L"), QStringLiteral("Malzeme Sınıf Liste"), parent)
{
    move(px(1065), px(840));
    resize(px(10695), px(10215));
    setBackground(this, QColor(255, 255, 192));
    m_filterFrame->setTitle(QStringLiteral("Malzeme Sınıf Listesi- Sıralama Kriterleri"));
    m_filterFrame->setToolTip(QStringLiteral("Belirtilen kritere göre Listelenir"));
    // One row for each filter line, so that a label and its box get the same tip.
    const struct {
        QLabel *label;
        QString text;
        QString tip;
        QLineEdit *box;
    } rows[] = {
        {m_codeLabel, QStringLiteral("Hesap Kod"), QStringLiteral("Belirtilen HesapNo Listelenir"), m_code},
        {m_nameLabel, QStringLiteral("MalzemeSınıf Adı"), QStringLiteral("Belirtilen HesapAdı Listelenir"), m_name},
        {m_oldCodeLabel, QStringLiteral("Eski Sınıf Kod"), QStringLiteral("Belirtilen AnaHesapNo Listelenir"),
         m_oldCode},
    };
    for (const auto &r : rows) {
        r.label->setText(r.text);
        r.label->setToolTip(r.tip);
        r.box->setToolTip(r.tip);
    }
    auto *exit = new QPushButton(QStringLiteral("Esc_ Exit"), this);
    exit->setObjectName(QStringLiteral("Command13"));
    exit->setToolTip(QStringLiteral("Çıkış"));
    // Keeps the button out of the tab chain set below and leaves the focus in its box when the
    // button is clicked.
    exit->setFocusPolicy(Qt::NoFocus);
    exit->setMinimumSize(px(2055), px(975));
    setBackground(exit, QColor(192, 192, 255));
    exit->setFont(lookFont(11.25, true));
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    auto *right = new QVBoxLayout;
    right->addWidget(m_filterFrame);
    right->addWidget(exit, 0, Qt::AlignCenter);
    right->addStretch(1);
    auto *root = new QHBoxLayout(this);
    root->addWidget(m_grid, 1);
    root->addLayout(right);

    // The old-code box comes first in the tab order and has the focus at opening.
    setTabOrder(m_oldCode, m_op1);
    // Each call puts its second widget right after its first, so the calls must follow the chain
    // from the old-code box to the grid.
    setTabOrder(m_op1, m_op2);
    setTabOrder(m_op2, m_op3);
    setTabOrder(m_op3, m_code);
    setTabOrder(m_code, m_name);
    setTabOrder(m_name, m_grid);
    m_oldCode->setFocus();
    // Comes last, because the overrides of this class can be reached only from its own constructor
    // on.
    start();
}

ListQuery Urun_L::listQuery(const ClassFilter &filter) const
{
    return ClassStore::browseListQuery(filter);
}

QStringList Urun_L::headers() const
{
    return {QStringLiteral("3.DetayKod"), QStringLiteral("Malzeme Adı"), QStringLiteral("EskiKod")};
}

QList<int> Urun_L::widths() const
{
    return {1260, 4000, 1200};
}

bool Urun_L::windowKey(const KeyMap::Press &press)
{
    // False leaves the key to the caller; true reports it as used.
    if (press.key != Qt::Key_F3)
        return false;
    UrunListele();
    return true;
}
