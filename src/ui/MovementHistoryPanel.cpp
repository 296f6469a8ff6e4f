/*
 * Shows stored movement lines in a list that floats over its host window, and prints them with
 * their totals. The current grid line goes through route(), which picks a search by description or
 * by class code; both searches end in open(), where the source reads the lines and returns their
 * totals. Those stay in m_totals, so printList() can work after the panel has closed. The focus on
 * the list decides how long the panel stays: open() gives it, and eventFilter() calls closePanel()
 * when it leaves. Signals tell the host of opening, closing and Esc.
 */
#include "ui/MovementHistoryPanel.h"

#include "ui/Dialogs.h"
#include "common/GridPrint.h"
#include "common/Amounts.h"
#include "common/TurkishText.h"
#include "ui/PrintService.h"
#include "ui/ViewPrintGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

// Places are kept in twips, as the window is laid out; 15 twips make a pixel.
QRect twips(int x, int y, int w, int h)
{
    // Integer division: 390 twips become 26 pixels, and a measure that is no multiple of 15 would
    // lose its fraction.
    return QRect(x / 15, y / 15, w / 15, h / 15);
}

// The panel's corner on the voucher window; its children are placed from there.
constexpr int PanelX = 7290;
constexpr int PanelY = 1200;

// Takes a place measured on the window, not on the panel: x 8640, y 10125 becomes 1350, 8925 from
// the panel's corner, which is pixel 90, 595.
QRect inPanel(int x, int y, int w, int h)
{
    return twips(x - PanelX, y - PanelY, w, h);
}

QLineEdit *totalBox(QWidget *parent, const char *name, const QRect &place)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setGeometry(place);
    return box;
}

} // namespace

// The current column must hold the key it asks for. A line with just a description gives Ozellik
// in column 3 but Nothing in column 1, and column 0 gives Nothing even when both texts are filled.
MovementHistoryPanel::Route MovementHistoryPanel::route(int currentColumn, const QString &code,
                                                        const QString &description)
{
    if (code.isEmpty() && description.isEmpty())
        return Route::NoKey;
    if (!description.isEmpty() && currentColumn == 3)
        return Route::Ozellik;
    if (!code.isEmpty() && (currentColumn == 1 || currentColumn == 2))
        return Route::HesapKod;
    return Route::Nothing;
}

QString MovementHistoryPanel::printTitle(const QString &lineNoText, const QString &code, const QDate &voucherDate)
{
    // The text goes through a number and back, so the title shows the number in general form, not
    // the cell's text as typed.
    const double lineNo = Amounts::leadingNumber(lineNoText);
    return Amounts::generalForm(lineNo) + QStringLiteral(" - ") + code + QStringLiteral("      Tarih :")
        + TurkishText::formatDate(voucherDate);
}

QString MovementHistoryPanel::printTotals(const HistorySource::Totals &t)
{
    // One arg() call with the three texts fills the places in a single pass, so an inserted text
    // is not searched for place marks again.
    return QStringLiteral("Toplam :  Gelen : %1   Çıkan : %2   Kalan : %3")
        .arg(Amounts::generalForm(t.gelen), Amounts::generalForm(t.cikan), Amounts::generalForm(t.kalan()));
}

MovementHistoryPanel::MovementHistoryPanel(QWidget *host, HistorySource *source)
    : QWidget(host), m_source(source)
{
    setObjectName(QStringLiteral("HareketPaneli"));
    setFocusPolicy(Qt::NoFocus);
    setGeometry(twips(PanelX, PanelY, 10335, 10845 - PanelY));

    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("TxtKisi"));
    m_title->setReadOnly(true);
    m_title->setGeometry(inPanel(7290, 1200, 6135, 420));

    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("L3"));
    m_list->setToolTip(
        QStringLiteral("Liste dışında herhangibir yere tıklarsanız, Hareket Listesi Kaybolur."));
    m_list->setFont(QFont(QStringLiteral("Liberation Sans Narrow")));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The model is set once, here; open() has the source read again and does not set another.
    m_list->setModel(m_source->lines());
    m_list->setGeometry(inPanel(7290, 1590, 10335, 9255));
    m_list->installEventFilter(this);

    // The list reaches down to the panel's bottom edge (390 + 9255 = 9645 twips), so these boxes
    // lie over its lower part. They must be created after it, since later siblings are stacked on
    // top.
    m_gelen = totalBox(this, "Gelen", inPanel(8640, 10125, 1455, 390));
    m_cikan = totalBox(this, "Cikan", inPanel(10560, 10125, 1095, 390));
    m_kalan = totalBox(this, "Kalan", inPanel(12240, 10125, 1095, 420));

    m_topEleGecen = new QLabel(this);
    m_topEleGecen->setObjectName(QStringLiteral("TopEleGecen"));
    m_topEleGecen->setGeometry(inPanel(8160, 6960, 1095, 375));

    hide();
}

void MovementHistoryPanel::historyAction(const Line &line, bool gridFocused)
{
    switch (route(line.column, line.code, line.description)) {
    case Route::NoKey:
        Dialogs::tell(parentWidget(), NoKeyMessage);
        // closed() goes out here with no opened() before it, so a host must not count on the two
        // coming in pairs.
        Q_EMIT closed();
        return;
    case Route::Ozellik:
        OzellikHareket(line.description);
        return;
    case Route::HesapKod:
        HesapHareket(line.code, line.className);
        return;
    case Route::Nothing:
        // F9 on the grid itself asks for the class-code history of the line.
        if (gridFocused)
            HesapHareket(line.code, line.className);
        return;
    }
}

bool MovementHistoryPanel::OzellikHareket(const QString &description)
{
    return open(HistorySource::Key::Description, description, description);
}

// The class name goes into the title alone; the search is by code. This check also catches the
// focused grid's request from historyAction(), which arrives here with an empty code when the line
// has just a description.
bool MovementHistoryPanel::HesapHareket(const QString &code, const QString &className)
{
    if (code.isEmpty()) {
        Dialogs::tell(parentWidget(), NoCodeMessage);
        Q_EMIT closed();
        return false;
    }
    return open(HistorySource::Key::ClassCode, code, code + QLatin1Char(' ') + className);
}

bool MovementHistoryPanel::open(HistorySource::Key key, const QString &value, const QString &title)
{
    const auto read = m_source->open(key, value);
    if (!read)
        return false;  // the data file cannot be read: nothing opens
    const HistorySource::Totals t = *read;

    // Replaced after a successful read only; the totals printed later are those of the last list
    // that opened.
    m_totals = t;
    const QVector<int> widths = m_source->widthsTwips();
    for (int c = 0; c < widths.size(); ++c)
        m_list->setColumnWidth(c, widths.at(c) / 15);
    m_title->setText(title);
    m_gelen->setText(Amounts::generalForm(t.gelen));
    m_cikan->setText(Amounts::generalForm(t.cikan));
    m_kalan->setText(Amounts::generalForm(t.kalan()));

    Q_EMIT opened();
    show();
    raise();
    const QAbstractItemModel *lines = m_source->lines();
    // With no rows there is no cell to make current, but the panel still opens and shows its
    // totals.
    if (lines->rowCount() > 0)
        m_list->setCurrentIndex(lines->index(0, 1));
    // Needed for closing as well as for the keys: without the focus the list would get no
    // FocusOut, and the panel would stay open when the user clicks elsewhere.
    m_list->setFocus(Qt::OtherFocusReason);
    return true;
}

void MovementHistoryPanel::closePanel()
{
    if (m_closing || isHidden())
        return;
    // Hiding the list while it has the focus sends it a FocusOut, which leads back into this
    // method. The flag stops that second run, so closed() is emitted once for a closing.
    m_closing = true;
    hide();
    Q_EMIT closed();
    m_closing = false;
}

bool MovementHistoryPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list) {
        if (event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            // If the host moves the focus in answer to this signal, FocusOut has already closed
            // the panel, and the call below finds it hidden and returns.
            Q_EMIT escaped();
            closePanel();
            return true;
        }
        if (event->type() == QEvent::FocusOut)
            closePanel();
    }
    return QWidget::eventFilter(watched, event);
}

void MovementHistoryPanel::printList(const QString &lineNo, const QString &code, const QDate &voucherDate)
{
    const QString title = printTitle(lineNo, code, voucherDate);
    const bool listed = m_source->isListed();
    // The drawing gets its own copies of the title, the totals and the listed flag, but reads the
    // rows from the live view.
    const HistorySource::Totals t = m_totals;
    const QTableView *view = m_list;
    PrintService::Options options;
    options.title = QStringLiteral("Hareket Listesi");
    PrintService::printDirect(window(), [view, title, t, listed](PageLayer &page) {
        GridPrint::gridYazdir(page, title, ViewPrintGrid(view));
        if (!listed || page.failed())
            return;
        // The totals go one line below the last line printed.
        double lastY = 0;
        // Heights start again on a new page, so just the texts of the current page count. The
        // largest y is taken because the last text recorded need not be the lowest.
        for (const PageLayer::TextItem &item : page.texts())
            if (item.page == page.currentPage())
                lastY = std::max(lastY, item.y);
        // In millimetres: a last line at 100 puts the totals at 105, and they stay on this page if
        // 110 still fits its height. Otherwise they go to the top of a new page.
        double yMm = lastY / PageLayer::TwipsPerMm + 5;
        if ((yMm + 5) * PageLayer::TwipsPerMm > page.pageHeight()) {
            page.newPage();
            yMm = 5;
        }
        page.setUnderline(false);
        page.setFontSize(9);
        GridPrint::konumaYaz(page, 5, yMm, printTotals(t));
    }, options);
}
