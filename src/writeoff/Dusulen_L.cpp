/*
 * Lists the stored write-off reports with filter boxes and sort options, and hands a picked one to
 * the open write-off window. The constructor sets up columns, boxes and options; listQuery reads
 * them back by the same names and builds the query. afterListing shows a notice over an empty
 * grid, and the event filter takes it away at the next mouse move. writeBack passes the picked
 * row's number and year to Dusum::loadReport.
 */
#include "writeoff/Dusulen_L.h"

#include "common/RunState.h"
#include "common/TurkishText.h"
#include "writeoff/Dusum.h"
#include "writeoff/WriteOffListQuery.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace R = WriteOffListQuery::Reports;

Dusulen_L::Dusulen_L(QWidget *parent)
    : ListeFormu(parent)
{
    setObjectName(QStringLiteral("Dusulen_L"));
    const int year = RunState::instance().workingYear();
    setWindowTitle(QStringLiteral("Düşüm Tutanak Listesi - %1").arg(year));
    resize(939, 702);
    move(81, 49);
    setTranslucent(true);
    setRelistOnEveryChange(true);
    setCollapsible(false);

    using F = ListeModel::Format;
    setColumns({{QStringLiteral("Ünite"), 950, F::Text},
                {QStringLiteral("Malzeme Adi"), 2030, F::Text},
                {QStringLiteral("Özellik"), 1700, F::Text},
                {QStringLiteral("TutankNo"), 900, F::Number},
                {QStringLiteral("Tarih"), 1100, F::Date},
                {QStringLiteral("BirimFiyat"), 1000, F::Text},
                {QStringLiteral("KomisyonBaşkanı"), 2100, F::Text}});

    const QString tip = QStringLiteral("Liste Belirtilen Rakam veya Harfden başlar.");
    filterFrame()->setTitle(QStringLiteral("Sıralama Başlama"));
    filterFrame()->setToolTip(tip);
    // These names are the keys listQuery hands to filterText. Renaming a box here without the
    // other place cuts its filter off from the query.
    for (const auto &[name, caption] :
         {std::pair{"FisNo", "Tutanak No"}, std::pair{"KomisyonBaskaniAdi", "KomisyonBşk"},
          std::pair{"MalzAdi", "Malzeme Ad"}, std::pair{"Ozellik", "Özellik"}, std::pair{"Unite", "Ünite"}})
        addFilterBox(QString::fromUtf8(name), QString::fromUtf8(caption))->setToolTip(tip);

    const std::tuple<const char *, const char *, R::Sort> sorts[] = {
        {"Op1", "Tutanak No", R::Sort::FisNo}, {"Op2", "Tarih", R::Sort::Tarih},
        {"Op3", "Malzeme Adı", R::Sort::MalzAdi}, {"Op4", "Özellik", R::Sort::Ozellik},
        {"Op5", "Ünite", R::Sort::Unite}, {"Op6", "Birim Fiyat", R::Sort::BirimFiyat}};
    // The sort travels as its int value and listQuery casts it back, so the ids must stay values
    // of R::Sort.
    for (const auto &[name, caption, sort] : sorts) {
        QRadioButton *b = addSortOption(QString::fromLatin1(name), QString::fromUtf8(caption), int(sort));
        b->setToolTip(QStringLiteral("Liste, seçtiğiniz sutuna göre yeniden yapılır.."));
        if (sort == R::Sort::FisNo)
            b->setChecked(true);
    }

    command12()->setText(QStringLiteral("Yazdır"));
    command12()->setToolTip(QStringLiteral("Ekranı Kağıda Yazdırır."));
    command13()->setText(QStringLiteral("Exit"));
    command13()->setToolTip(QStringLiteral("Çıkış"));
    setPrintTitle(QStringLiteral("  Fiş Listesi    "), QStringLiteral("  Fiş Listesi    "));

    setDefaultDates(year);
    auto *hint = new QLabel(QStringLiteral("Çift Tıklayarak Tutanak Seçebilirsiniz."));
    hint->setObjectName(QStringLiteral("Label5"));
    hint->setWordWrap(true);
    addPanelWidget(hint);

    m_picture3 = new QLabel(grid());
    m_picture3->setObjectName(QStringLiteral("Picture3"));
    m_picture3->setStyleSheet(QStringLiteral("background: #ff8000; font-weight: bold; font-size: 18pt;"));
    // Integer division by 15 turns these into pixels: x 296, y 192, width 353, height 66.
    m_picture3->setGeometry(4440 / 15, 2880 / 15, 5295 / 15, 2 * 495 / 15);
    m_picture3->hide();
    // Without tracking, the viewport reports moves only while a button is held, and the notice
    // would stay until then.
    grid()->viewport()->setMouseTracking(true);
    grid()->viewport()->installEventFilter(this);
}

ListSql::Query Dusulen_L::listQuery() const
{
    R::Filter f;
    f.fisNo = filterText(QStringLiteral("FisNo"));
    f.komisyonBaskaniAdi = filterText(QStringLiteral("KomisyonBaskaniAdi"));
    f.malzAdi = filterText(QStringLiteral("MalzAdi"));
    f.ozellik = filterText(QStringLiteral("Ozellik"));
    f.unite = filterText(QStringLiteral("Unite"));
    f.from = startDate()->date();
    f.to = endDate()->date();
    // A negative id means no option is chosen; the list then goes by report number.
    f.sort = sortId() < 0 ? R::Sort::FisNo : R::Sort(sortId());
    return R::build(f);
}

bool Dusulen_L::writeBack(int row)
{
    // The report of its own year, not the one with the same number in the
    // year the write-off window shows.
    const int number = model()->value(row, R::FisNo).toInt();
    const int year = TurkishText::fromIsoDate(model()->value(row, R::Tarih).toString()).year();
    // With no write-off window found, the row is not loaded anywhere.
    if (auto *dusum = WindowRegistry::findAs<Dusum>(QStringLiteral("Dusum")))
        dusum->loadReport(number, year);
    return false;  // Enter leaves the list open
}

void Dusulen_L::lineDoubleClicked(int row)
{
    Q_UNUSED(row);
    // Enter leaves the list open, so the double-click has to close it itself, after the report has
    // been handed over.
    Getir();
    close();
}

void Dusulen_L::afterListing()
{
    if (model()->rowCount() == 0) {
        m_picture3->setText(QStringLiteral("\n    Kayıt Bulunamadı ..     "));
        m_picture3->show();
        // The notice is a child of the grid and must be raised to lie above the viewport.
        m_picture3->raise();
    } else {
        m_picture3->hide();
    }
}

bool Dusulen_L::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid()->viewport() && event->type() == QEvent::MouseMove)
        m_picture3->hide();
    // The move is passed on, so the grid still handles it as usual.
    return ListeFormu::eventFilter(watched, event);
}
