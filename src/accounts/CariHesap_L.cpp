/*
 * Shows the current accounts with their debit and credit totals and balances, using one query
 * built from two filter boxes and the sort tick. The same query feeds the screen, the drawn page
 * and the printout, so a print follows the filters as they stand at that moment. Choosing a row
 * hands its code to the CariHesap window, which then loads it, and F2 or the print button sends
 * the list to the printer.
 */
#include "accounts/CariHesap_L.h"

#include "accounts/AccountPrints.h"
#include "accounts/CariHesap.h"
#include "accounts/CurrentAccountStore.h"
#include "ui/Dialogs.h"
#include "ui/PrintService.h"
#include "common/RunState.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

CariHesap_L::CariHesap_L(QWidget *parent) : ListeFormu(parent)
{
    setObjectName(QStringLiteral("CariHesap_L"));
    addKeys();
    setWindowTitle(QStringLiteral("Cari Hesap Liste"));
    resize(1029, 762);
    // These eight columns are matched by position with those balanceListQuery selects. T and
    // Toplam get empty text from it, and one of the two balance columns is NULL in each row, so a
    // change of order has to be made in both places.
    setColumns({
        {QStringLiteral("\nNo "), 430, ListeModel::Format::Text},
        {QStringLiteral("\nCariHesap Adı"), 2200, ListeModel::Format::Text},
        {QStringLiteral("\nT"), 1100, ListeModel::Format::Text},
        {QStringLiteral("\nToplam"), 1300, ListeModel::Format::Text},
        {QStringLiteral("\nBorç"), 1300, ListeModel::Format::Number},
        {QStringLiteral("\nAlacak"), 1300, ListeModel::Format::Number},
        {QStringLiteral("Borç\nBakiye"), 1300, ListeModel::Format::Number},
        {QStringLiteral("Alacak\nBakiye"), 1300, ListeModel::Format::Number},
    });
    grid()->setToolTip(QStringLiteral("Cari Hesap Çağırmak için Çift Tıklanır veya Enter."));
    setRelistOnEveryChange(true);
    setCollapsible(false);
    hideDateRange();
    hideSortFrame();
    setPanelWidths(3000, 3000);

    filterFrame()->setTitle(QStringLiteral("Arama"));
    // The object names given here are the keys listQuery passes to filterText, so a renamed box
    // has to be renamed there too.
    QLineEdit *name = addFilterBox(QStringLiteral("CariHesapAd"), QStringLiteral("Cari Ad Arama"));
    name->setToolTip(QStringLiteral("Belirtilen harften sonrasını getirir."));
    QLineEdit *code = addFilterBox(QStringLiteral("CariHesapKod"), QStringLiteral("  CariKod"));
    code->setToolTip(QStringLiteral("Belirtilen No 'dan sonrasını getirir."));

    m_mo = new QCheckBox(QStringLiteral("Ad Sıralı Liste"));
    m_mo->setObjectName(QStringLiteral("MO"));
    m_mo->setToolTip(QStringLiteral("Ada göre Sıralama."));
    connect(m_mo, &QCheckBox::clicked, this, [this] { Guncelle(); });
    addPanelWidget(m_mo);

    auto *printer = new QGroupBox(QStringLiteral("Yazıcı"));
    printer->setObjectName(QStringLiteral("Frame4"));
    printer->setToolTip(QStringLiteral("Kağıt Konumunu Değiştirmeyiniz."));
    auto *layout = new QVBoxLayout(printer);
    m_opDik = new QRadioButton(QStringLiteral("Dikey"), printer);
    m_opDik->setObjectName(QStringLiteral("OpDik"));
    m_opDik->setToolTip(QStringLiteral("Kağıda Dikey Alınabilir."));
    m_opDik->setChecked(true);
    m_opYat = new QRadioButton(QStringLiteral("Yatay"), printer);
    m_opYat->setObjectName(QStringLiteral("OpYat"));
    m_opYat->setToolTip(QStringLiteral("Kağıda Yatay Alınabilir."));
    auto *cmdYaz = new QPushButton(QStringLiteral("Yazdır"), printer);
    cmdYaz->setObjectName(QStringLiteral("CmdYaz"));
    cmdYaz->setToolTip(QStringLiteral("Ekranı Kağıda Yazdırır."));
    cmdYaz->setFocusPolicy(Qt::NoFocus);
    connect(cmdYaz, &QPushButton::clicked, this, &CariHesap_L::print);
    layout->addWidget(m_opDik);
    layout->addWidget(m_opYat);
    layout->addWidget(cmdYaz);
    addPanelWidget(printer);

    command12()->hide();
    command13()->setObjectName(QStringLiteral("c8"));
    command13()->setText(QStringLiteral("Esc_Çık"));
}

ListSql::Query CariHesap_L::listQuery() const
{
    return CurrentAccountStore::balanceListQuery(filterText(QStringLiteral("CariHesapKod")),
                                                 filterText(QStringLiteral("CariHesapAd")),
                                                 m_mo->isChecked());
}

bool CariHesap_L::writeBack(int row)
{
    // Column 0 holds the code; a row without one is refused with false before any window is
    // touched.
    const QString code = model()->text(row, 0);
    if (code.isEmpty())
        return false;
    auto *card = dynamic_cast<CariHesap *>(WindowRegistry::instance(QStringLiteral("CariHesap")));
    if (card) {
        // The code goes in before Getir, which takes no argument and so has only the window's own
        // state to tell it which account to load.
        card->keyBox()->setText(code);
        card->Getir();
    }
    WindowRegistry::open(QStringLiteral("CariHesap"));
    return true;
}

void CariHesap_L::addKeys()
{
    keys()->on(Qt::Key_F2, [this](const KeyMap::Press &) {
        print();
        return false;
    });
}

void CariHesap_L::drawList(PageLayer &page) const
{
    // A failed read draws nothing and is not reported here; print does its own read and shows the
    // error.
    const auto read = AccountPrints::readBalanceGrid(listQuery());
    if (read)
        AccountPrints::drawBalanceList(page, RunState::instance().title(), *read.value);
}

void CariHesap_L::print()
{
    Dialogs::ModalScope modal;
    PrintService::Options o;
    o.title = QStringLiteral("Cari Hesap Rapor");
    o.orientation = m_opYat->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    // Read before the print service is called, so a failed query ends in a message instead of an
    // empty printout.
    const auto read = AccountPrints::readBalanceGrid(listQuery());
    if (!read) {
        Dialogs::tell(this, QStringLiteral("Cari hesap listesi okunamadı.\n%1").arg(read.error),
                      Dialogs::ProgramTitle, Dialogs::Warning);
        return;
    }
    // A reference into read, which the drawing lambda captures by reference in turn; read must
    // stay alive until printDirect has finished drawing.
    const TablePrintGrid &grid = *read.value;
    PrintService::printDirect(
        this, [&grid](PageLayer &p) { AccountPrints::drawBalanceList(p, RunState::instance().title(), grid); }, o);
}
