/*
 * Lists stored vouchers on top of ListeFormu and loads the picked one into the window registered
 * as FIS_K. The constructor sets up columns, filter boxes, sort options and default dates;
 * listQuery() turns their state and the mode values into a VoucherListQuery filter; writeBack()
 * takes the chosen row to the voucher window. The working year in m_year goes into each query
 * until dateChanged() sets it to 0 and asks for a new listing.
 */
#include "voucherdocs/FIS_L.h"

#include "common/RunState.h"
#include "common/TurkishText.h"
#include "voucherdocs/VoucherListQuery.h"
#include "voucherdocs/VoucherPort.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using VoucherListQuery::Sort;

FIS_L::FIS_L(QWidget *parent)
    : ListeFormu(parent)
{
    setObjectName(QStringLiteral("FIS_L"));
    const int year = RunState::instance().workingYear();
    setWindowTitle(QStringLiteral("Fiş Listesi - %1").arg(year));
    resize(1080, 739);
    move(71, 20);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(215, 208, 198));
    setPalette(pal);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(9);
    font.setBold(true);
    setFont(font);
    setPanelLook(QStringLiteral("Arama-Sıralama Kriterleri"), QColor(255, 255, 192));
    boyutButton()->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgb(0, 0, 255); color: rgb(255, 255, 0);"
        " border: 1px solid black; font: bold 9.75pt 'DejaVu Sans'; text-align: left; padding: 0 2px; }"));
    boyutButton()->setMinimumSize(67, 21);
    setTranslucent(true);
    setRelistOnEveryChange(true);
    setPanelWidths(500, 2775);

    using F = ListeModel::Format;
    setColumns({{QStringLiteral("FişNo"), 650, F::Number},
                {QStringLiteral("Tarih"), 1300, F::Date},
                {QStringLiteral("Özellik-Marka"), 2900, F::Text},
                {QStringLiteral("Teslim Alan"), 2100, F::Text},
                {QStringLiteral("BelgeTarih"), 1300, F::Date},
                {QStringLiteral("BelgeSayı"), 1100, F::Text},
                {QStringLiteral("NeredenGeldigi"), 3000, F::Text},
                {QStringLiteral("Fcins"), 550, F::Text}});

    addFilterBox(QStringLiteral("FisNo"), QStringLiteral("Fiş No"));
    addFilterBox(QStringLiteral("Ozellik"), QStringLiteral("Özellik Marka"));
    addFilterBox(QStringLiteral("TeslimAlan"), QStringLiteral("Teslim Alan"));
    addFilterBox(QStringLiteral("NeredenGeldigi"), QStringLiteral("NeredenGeldiği"));
    addFilterBox(QStringLiteral("BelgeSayi"), QStringLiteral("Belge Sayı"));

    // The Sort values serve as the option ids, so listQuery() can cast sortId() straight back to
    // Sort. The first option is checked here to give the list a starting order.
    addSortOption(QStringLiteral("Op1"), QStringLiteral("FişNo"), int(Sort::FisNo))->setChecked(true);
    addSortOption(QStringLiteral("Op2"), QStringLiteral("Tarih"), int(Sort::Tarih));
    addSortOption(QStringLiteral("Op3"), QStringLiteral("Özellik Marka"), int(Sort::Ozellik));
    addSortOption(QStringLiteral("Op4"), QStringLiteral("Teslim Alan"), int(Sort::TeslimAlan));
    addSortOption(QStringLiteral("Op7"), QStringLiteral("Nereden Geldiği"), int(Sort::NeredenGeldigi));

    command12()->setText(QStringLiteral("Yazdır"));
    command13()->setText(QStringLiteral("Exit"));
    command12()->setFixedSize(113, 65);
    command13()->setFixedSize(113, 65);
    setPrintTitle(QStringLiteral("  Fiş Listesi    "), QStringLiteral("  Fiş Listesi    "));

    setDefaultDates(year);
    // Set after the default dates, so that a dateChanged() raised while those are filled in could
    // not leave the restriction at 0.
    m_year = year;

    auto *hint = new QLabel(QStringLiteral("Çift Tıklayarak Fiş Seçebilirsiniz."));
    hint->setObjectName(QStringLiteral("Label5"));
    hint->setWordWrap(true);
    addPanelWidget(hint);
}

ListSql::Query FIS_L::listQuery() const
{
    VoucherListQuery::Filter f;
    // FCins1 wins whenever it is not empty. The test comes before the trimming, so a value of
    // blanks counts as given and FCins is not consulted.
    f.kind = mode(QStringLiteral("FCins1"));
    if (f.kind.isEmpty())
        f.kind = mode(QStringLiteral("FCins"));
    f.kind = f.kind.trimmed();
    f.fisNo = filterText(QStringLiteral("FisNo"));
    f.ozellik = filterText(QStringLiteral("Ozellik"));
    f.teslimAlan = filterText(QStringLiteral("TeslimAlan"));
    f.neredenGeldigi = filterText(QStringLiteral("NeredenGeldigi"));
    f.belgeSayi = filterText(QStringLiteral("BelgeSayi"));
    f.from = startDate()->date();
    f.to = endDate()->date();
    f.year = m_year;
    // A negative id means that no sort option is chosen; the list then falls back to the voucher
    // number.
    f.sort = sortId() < 0 ? Sort::FisNo : Sort(sortId());
    f.ascending = ascending();
    return VoucherListQuery::build(f);
}

bool FIS_L::writeBack(int row)
{
    using C = VoucherListQuery::Column;
    // Number, kind and year together identify the voucher, and all three are taken from the row
    // itself, not from the filters.
    const int number = model()->value(row, C::FisNo).toInt();
    const QString kind = model()->value(row, C::Fcins).toString();
    // The voucher's own year: a voucher of another year is that voucher, not
    // the one with the same number in the working year.
    const int year = TurkishText::fromIsoDate(model()->value(row, C::Tarih).toString()).year();
    if (auto *voucher = WindowRegistry::findAs<VoucherPort>(QStringLiteral("FIS_K")))
        voucher->loadVoucher(number, kind, year);
    if (QWidget *window = WindowRegistry::find(QStringLiteral("FIS_K")))
        window->activateWindow();
    return true;
}

void FIS_L::dateChanged()
{
    // The year has to go before Guncelle(), or a query built there would still carry it: with
    // working year 2024, a start date in December 2023 would bring no rows of 2023.
    m_year = 0;
    Guncelle();
}

QString FIS_L::boyutCaption(bool collapsed) const
{
    return collapsed ? QStringLiteral(" <<") : QStringLiteral(" Gizle >>");
}
