/*
 * Turns filter boxes, dates and a sort choice into a query, and a chosen result row into a row of
 * the write-off grid. The constructor creates the widgets and columns, listQuery reads the widgets
 * back by name, and writeBack reads the row by the positions in P. Box names, sort ids and column
 * order therefore have to agree across the three. The write-off window is looked up at the moment
 * of the pick, so no pointer to it is kept here.
 */
#include "writeoff/Dusum_L1.h"

#include "common/RunState.h"
#include "common/TurkishText.h"
#include "vouchers/VoucherStore.h"
#include "writeoff/Dusum.h"
#include "writeoff/WriteOffListQuery.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace P = WriteOffListQuery::Picker;

Dusum_L1::Dusum_L1(QWidget *parent)
    : ListeFormu(parent)
{
    setObjectName(QStringLiteral("Dusum_L1"));
    // Read once, for both the title and the default dates, so an open list keeps its year if the
    // working year changes.
    const int year = RunState::instance().workingYear();
    setWindowTitle(QStringLiteral("Dayanıklı-Demirbaş Malzeme Liste - %1").arg(year));
    resize(980, 702);
    move(51, 23);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 192, 255));
    setPalette(pal);
    setPanelLook(QStringLiteral("Sıralama Kriterleri"), QColor(255, 255, 192));
    setRelistOnEveryChange(true);
    setPanelWidths(500, 2775);

    using F = ListeModel::Format;
    // The order must match the positions in P that writeBack uses. The last three columns have
    // width 0: they carry the registry number, kind and VAT rate to the pick without taking room
    // on screen.
    setColumns({{QStringLiteral("Ünite"), 600, F::Text},
                {QStringLiteral("Özellik-Marka"), 2600, F::Text},
                {QStringLiteral("FaturaTarihi"), 1000, F::Date},
                {QStringLiteral("FişNo"), 600, F::Number},
                {QStringLiteral("Fiş Tarihi"), 1000, F::Date},
                {QStringLiteral("Kime Verildiği"), 2400, F::Text},
                {QStringLiteral("B.Fiyat"), 990, F::Number},
                {QStringLiteral("Birimi"), 650, F::Text},
                {QStringLiteral("HesapKod"), 1300, F::Text},
                {QStringLiteral("Satir"), 400, F::Number},
                {QStringLiteral("SicilNo"), 0, F::Text},
                {QStringLiteral("Fcins"), 0, F::Text},
                {QStringLiteral("KDV"), 0, F::Number}});

    const QString tip = QStringLiteral("Liste Belirtilen Rakam veya Harfden başlar.");
    filterFrame()->setTitle(QStringLiteral("Sıralama Başlama"));
    filterFrame()->setToolTip(tip);
    // The first of each pair is the key that listQuery passes to filterText, so renaming a box
    // here means renaming it there; TeslimAlan feeds the kimeVerildigi filter.
    for (const auto &[name, caption] : {std::pair{"Ozellik", "Özellik"}, std::pair{"HesapKod", "HesapKod"},
                                        std::pair{"FisNo", "Fiş No"}, std::pair{"Unite", "Ünite"},
                                        std::pair{"TeslimAlan", "KimeVerildiği"}})
        addFilterBox(QString::fromUtf8(name), QString::fromUtf8(caption))->setToolTip(tip);

    const std::tuple<const char *, const char *, P::Sort> sorts[] = {
        {"Op4", "Özellik-Marka", P::Sort::Ozellik}, {"Op7", "HesapKod", P::Sort::HesapKod},
        {"Op1", "FişNo", P::Sort::FisNo},           {"Op2", "Tarih", P::Sort::Tarih},
        {"Op3", "Belge Tarih", P::Sort::BelgeTarih}, {"Op5", "Ünite", P::Sort::Unite},
        {"Op6", "Birim Fiyat", P::Sort::BirimFiyat}, {"Op8", "KimeVerildiği", P::Sort::KimeVerildigi}};
    // The enum value itself is the button id, which listQuery casts back, so the buttons can stand
    // in any order on screen.
    for (const auto &[name, caption, sort] : sorts) {
        QRadioButton *b = addSortOption(QString::fromLatin1(name), QString::fromUtf8(caption), int(sort));
        b->setToolTip(QStringLiteral("Liste, seçtiğiniz sutuna göre yeniden yapılır.."));
        if (sort == P::Sort::Ozellik)
            b->setChecked(true);
    }

    command12()->setText(QStringLiteral("Yazdır"));
    command12()->setToolTip(QStringLiteral("Ekranı Kağıda Yazdırır."));
    command13()->setText(QStringLiteral("Çıkış"));
    command13()->setToolTip(QStringLiteral("Çıkış"));
    setPrintTitle(QStringLiteral("  Makbuz Kayıtları Listesi    "), QStringLiteral("  "));

    setDefaultDates(year);
    auto *hint = new QLabel(QStringLiteral("Çift Tıklayarak Fiş Seçebilirsiniz."));
    hint->setObjectName(QStringLiteral("Label5"));
    hint->setToolTip(hint->text());
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("background: yellow;"));
    addPanelWidget(hint);
}

ListSql::Query Dusum_L1::listQuery() const
{
    P::Filter f;
    f.fisNo = filterText(QStringLiteral("FisNo"));
    f.kimeVerildigi = filterText(QStringLiteral("TeslimAlan"));
    f.ozellik = filterText(QStringLiteral("Ozellik"));
    f.unite = filterText(QStringLiteral("Unite"));
    f.hesapKod = filterText(QStringLiteral("HesapKod"));
    f.from = startDate()->date();
    f.to = endDate()->date();
    // A negative id has no matching sort, so it falls back to Ozellik, the choice the constructor
    // checks at the start.
    f.sort = sortId() < 0 ? P::Sort::Ozellik : P::Sort(sortId());
    return P::build(f);
}

bool Dusum_L1::writeBack(int row)
{
    // With no write-off window open, nothing is written, but the result is the same as after a
    // successful pick.
    auto *dusum = WindowRegistry::findAs<Dusum>(QStringLiteral("Dusum"));
    if (!dusum)
        return true;
    // Parsed from the raw ISO value, not the display text. It fills two cells: 2023-05-14 gives
    // the formatted date and the year 2023, while an invalid date leaves both empty.
    const QDate date = TurkishText::fromIsoDate(model()->value(row, P::Tarih).toString());
    WriteOffRow line;
    // Starts with one empty text per grid column, so the cells can be set by index and those not
    // set below stay empty.
    line.cells = QStringList(DusumCol::Count);
    const QString code = model()->value(row, P::HesapKod).toString();
    line.cells[DusumCol::Unite] = model()->text(row, P::Unite).trimmed();
    line.cells[DusumCol::HesapKod] = code.trimmed();
    // The lookup gets the code as stored, while the grid cell above gets it trimmed.
    line.cells[DusumCol::SinifAdi] = VoucherStore::className(code);
    line.cells[DusumCol::Ozellik] = model()->text(row, P::Ozellik).trimmed();
    line.cells[DusumCol::Birimi] = model()->text(row, P::Birimi);
    line.cells[DusumCol::BirimFiyat] = model()->text(row, P::BirimFiyat);
    line.cells[DusumCol::Tarih] = date.isValid() ? TurkishText::formatDate(date) : QString();
    line.cells[DusumCol::FisNo] = model()->text(row, P::FisNo).trimmed();
    line.cells[DusumCol::Yil] = date.isValid() ? QString::number(date.year()) : QString();
    line.cells[DusumCol::Satir] = model()->text(row, P::Satir);
    line.cells[DusumCol::SicilNo] = model()->text(row, P::SicilNo);
    line.cells[DusumCol::KDV] = model()->text(row, P::KDV);
    // The kind has no grid cell, so it travels beside the cells.
    line.kind = model()->value(row, P::FCins).toString();
    dusum->writePickedLine(line);
    // writePickedLine has put the cursor on the quantity; activating the window lets the user type
    // it at once.
    dusum->activateWindow();
    return true;
}

QString Dusum_L1::boyutCaption(bool collapsed) const
{
    return collapsed ? QStringLiteral(" <<") : QStringLiteral(" Gizle >>");
}
