/*
 * Builds a list window from a grid and a side panel, and runs its life from first listing to pick
 * and close. A derived class fills in columns, filters and sort options; the controls' values then
 * go through its listQuery() into Guncelle(), which runs the query in the model and sets the grid
 * up afresh. A pick takes the current row through Getir() to writeBack(). Signals of the controls
 * start no listing until m_activated is set by the first activation. Once m_closing is set it
 * stays set, and listings, picks and window keys are turned away.
 */
#include "ui/ListeFormu.h"

#include "ui/Dialogs.h"
#include "ui/FormParts.h"
#include "common/GridPrint.h"
#include "common/Amounts.h"
#include "ui/PrintService.h"
#include "ui/SidePanel.h"
#include "common/RunState.h"
#include "ui/TextRoom.h"
#include "common/TurkishText.h"
#include "ui/ViewPrintGrid.h"
#include "ui/WindowEvents.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {


using FormParts::px;

// The panel holds many frames in a window's height: frames keep narrow margins.
void tighten(QLayout *layout)
{
    layout->setContentsMargins(6, 3, 6, 3);
    layout->setSpacing(3);
}

} // namespace

// ---------------------------------------------------------------- ListeFormu

ListeFormu::ListeFormu(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // The derived part does not exist yet while this constructor runs, so nothing here may reach
    // listQuery() or another virtual of the derived class.
    m_model = new ListeModel(this);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("T"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height comes from the font: a font 16 pixels high gives rows of 22.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->horizontalHeader()->setHighlightSections(false);
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            lineClicked(i.row());
    });
    // The first click of a double click has already gone to lineClicked() by the time this runs.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            lineDoubleClicked(i.row());
    });

    m_panel = new SidePanel(QStringLiteral(" Gizle  >>"), {QMargins(6, 3, 6, 6)}, this);
    m_panel->setWidths(500, 2775);
    // An empty caption, which is what boyutCaption() gives by default, skips the resizing here as
    // well as the new button text.
    connect(m_panel, &SidePanel::toggled, this, [this](bool collapsed) {
        const QString caption = boyutCaption(collapsed);
        if (!caption.isEmpty()) {
            m_panel->button()->setText(caption);
            Boyutlandir();
        }
    });
    m_panelBody = m_panel->body();
    m_bodyLayout = m_panel->bodyLayout();

    // The frame comes back through the reference, so the caller's member is set along with the
    // returned picker.
    auto makeDate = [this](const QString &name, const QString &frameCaption, QGroupBox *&frame) {
        frame = new QGroupBox(frameCaption, m_panelBody);
        auto *l = new QVBoxLayout(frame);
        tighten(l);
        QDateEdit *edit = FormParts::dateBox(name, frame);
        edit->setMinimumDate(QDate(1900, 1, 1));
        // Set before the signal is connected, so it starts no listing. setDefaultDates() moves the
        // end date alone; the start stays at this day until a derived class changes it.
        edit->setDate(QDate(1900, 1, 1));
        // Never narrower than the whole date, so the year is not cut.
        edit->setMinimumWidth(edit->sizeHint().width());
        l->addWidget(edit);
        connect(edit, &QDateEdit::dateChanged, this, [this] {
            if (m_activated && !m_closing)
                dateChanged();
        });
        return edit;
    };
    m_tarih = makeDate(QStringLiteral("Tarih"), QStringLiteral("Başlama Tarihi"), m_startFrame);
    m_tarih1 = makeDate(QStringLiteral("Tarih1"), QStringLiteral("Bitiş Tarihi"), m_endFrame);
    m_bodyLayout->addWidget(m_startFrame);
    m_bodyLayout->addWidget(m_endFrame);

    m_filterFrame = new QGroupBox(QStringLiteral("Arama - Sıralama"), m_panelBody);
    m_filterLayout = new QFormLayout(m_filterFrame);
    tighten(m_filterLayout);
    m_bodyLayout->addWidget(m_filterFrame);

    m_sortFrame = new QGroupBox(QStringLiteral("Sütun Sıralama"), m_panelBody);
    m_sortLayout = new QGridLayout(m_sortFrame);
    tighten(m_sortLayout);
    m_sortGroup = new QButtonGroup(this);
    m_sortGroup->setExclusive(true);
    // buttonClicked comes from a click and not from setChecked(), so a derived class can preselect
    // an option silently. Unlike the filter boxes, a click here lists whatever m_relistOnChange
    // says.
    connect(m_sortGroup, &QButtonGroup::buttonClicked, this, [this] {
        if (m_activated)
            Guncelle();
    });
    m_check1 = new QCheckBox(QStringLiteral("Artan Sıra"), m_sortFrame);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setChecked(true);
    connect(m_check1, &QCheckBox::clicked, this, [this] {
        if (m_activated)
            Guncelle();
    });
    m_sortLayout->addWidget(m_check1, 0, 0);
    m_bodyLayout->addWidget(m_sortFrame);

    m_command12 = new QPushButton(QStringLiteral("Yazdır"), m_panelBody);
    m_command12->setObjectName(QStringLiteral("Command12"));
    m_command12->setToolTip(QStringLiteral("Ekranı Kağıda Yazdırır."));
    connect(m_command12, &QPushButton::clicked, this, &ListeFormu::yazdir);
    m_command13 = new QPushButton(QStringLiteral("Exit"), m_panelBody);
    m_command13->setObjectName(QStringLiteral("Command13"));
    m_command13->setToolTip(QStringLiteral("Çıkış"));
    connect(m_command13, &QPushButton::clicked, this, &QWidget::close);
    m_bodyLayout->addWidget(m_command12);
    m_bodyLayout->addWidget(m_command13);
    m_bodyLayout->addStretch(1);

    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_leftLayout = new QVBoxLayout;
    m_leftLayout->setContentsMargins(0, 0, 0, 0);
    m_leftLayout->setSpacing(0);
    m_leftLayout->addWidget(m_grid, 1);
    root->addLayout(m_leftLayout, 1);
    root->addWidget(m_panel);
    // The panel is measured once its own buttons and frames are in place, since their captions
    // count towards its width.
    fitPanel();
    wireKeys();
}

ListeFormu::~ListeFormu()
{
    // The derived part is already gone here, so a listing started now would end in the pure
    // virtual listQuery(). The flag makes the guards turn it away.
    m_closing = true;
}

void ListeFormu::wireKeys()
{
    using Press = KeyMap::Press;
    // Made last, so the map's constructor finds all the controls built above. Those a derived
    // class adds later are picked up through ChildAdded, and again when the window is shown.
    m_keys = new KeyMap(this);
    m_keys->pauseWhile([this] { return m_closing; });
    // The result is false even after a successful pick, so the focused control still gets Enter.
    m_keys->on({Qt::Key_Return, Qt::Key_Enter}, [this](const Press &) {
        Getir();
        return false;
    });
    m_keys->on(Qt::Key_Escape, [this](const Press &) {
        // Set before close(), because closing takes the activation away and checkStillActive()
        // would otherwise try to close the window a second time.
        m_closing = true;
        close();
        return true;
    });
    // The key still goes to the control it was pressed in. In the grid it moves the row at once;
    // in a filter box this press moves the focus, and the row follows from the next press on.
    m_keys->on({Qt::Key_Up, Qt::Key_Down}, [this](const Press &) {
        m_grid->setFocus();
        return false;
    });
}

void ListeFormu::setModeValues(const ModeValues &values)
{
    // Stored before the hook runs, so modeValuesChanged() can already read the new values through
    // mode().
    m_mode = values;
    modeValuesChanged();
}

void ListeFormu::setColumns(const QVector<ListeModel::Column> &columns)
{
    m_model->setColumns(columns);
}

void ListeFormu::setPanelWidths(int collapsedTwips, int openTwips)
{
    m_panel->setWidths(collapsedTwips, openTwips);
    fitPanel();
}

void ListeFormu::setPrintTitle(const QString &titleLine, const QString &gridTitle)
{
    // The printout puts the date straight after this text with no separator, so the title line has
    // to bring its own closing space.
    m_printTitleLine = titleLine;
    m_printGridTitle = gridTitle;
}

QLineEdit *ListeFormu::addFilterBox(const QString &name, const QString &label)
{
    auto *box = new QLineEdit(m_filterFrame);
    box->setObjectName(name);
    box->setToolTip(QStringLiteral("Liste Belirtilen Rakam veya Harfden başlar."));
    m_filterLayout->addRow(new QLabel(label, m_filterFrame), box);
    m_filters.insert(name, box);
    // textChanged also fires when code calls setText(); relistIfLive() keeps a box filled before
    // the first activation from listing.
    connect(box, &QLineEdit::textChanged, this, &ListeFormu::relistIfLive);
    return box;
}

QRadioButton *ListeFormu::addSortOption(const QString &name, const QString &caption, int sortId)
{
    auto *option = new QRadioButton(caption, m_sortFrame);
    option->setObjectName(name);
    option->setToolTip(QStringLiteral("Liste, seçtiğiniz sutuna göre yeniden yapılır.."));
    // Give ids of 0 or more: QButtonGroup replaces -1 with an id of its own, and sortId() returns
    // -1 when no option is checked.
    m_sortGroup->addButton(option, sortId);
    m_sortOptions.append(option);
    placeSortOptions();
    return option;
}

void ListeFormu::setSortColumns(int columns)
{
    // placeSortOptions() divides by this number, so it may not fall below 1.
    m_sortColumns = std::max(1, columns);
    placeSortOptions();
}

void ListeFormu::placeSortOptions()
{
    // Places run row by row. Three options in two columns take (0,0), (0,1) and (1,0), and the
    // order box takes (1,1). Adding a widget the layout already holds moves it, so this can be
    // repeated after each change.
    int i = 0;
    for (QRadioButton *option : std::as_const(m_sortOptions)) {
        m_sortLayout->addWidget(option, i / m_sortColumns, i % m_sortColumns);
        ++i;
    }
    m_sortLayout->addWidget(m_check1, i / m_sortColumns, i % m_sortColumns);
}

void ListeFormu::setPanelLook(const QString &caption, const QColor &background)
{
    m_panel->setLook(caption, background);
}

void ListeFormu::addBesideBoyut(QWidget *widget)
{
    m_panel->addBesideButton(widget);
}

void ListeFormu::setCommandButtonsInRow()
{
    auto *row = new QWidget(m_panelBody);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    // The row takes the place of the print button, so that place must be looked up before the
    // button moves into the row; afterwards indexOf() would not find it.
    m_bodyLayout->insertWidget(m_bodyLayout->indexOf(m_command12), row);
    l->addWidget(m_command12);
    l->addWidget(m_command13);
    l->addStretch(1);
}

void ListeFormu::addPanelWidget(QWidget *widget)
{
    widget->setParent(m_panelBody);
    // After setCommandButtonsInRow() the button's parent is the row, so the row serves as the
    // anchor. Each widget goes just above the anchor, which keeps several of them in the order of
    // the calls.
    QWidget *commands = m_command12->parentWidget() == m_panelBody ? m_command12
                                                                   : m_command12->parentWidget();
    m_bodyLayout->insertWidget(m_bodyLayout->indexOf(commands), widget);
}

void ListeFormu::moveDatesIntoFilterFrame()
{
    auto *row = new QWidget(m_filterFrame);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    // Adding the frames here takes them out of the panel's own layout. hideDateRange() still works
    // on them, as it hides the frames themselves.
    l->addWidget(m_startFrame);
    l->addWidget(m_endFrame);
    m_filterLayout->insertRow(0, row);
}

void ListeFormu::setTopWidget(QWidget *widget)
{
    widget->setParent(this);
    // Index 0 means that a second top widget lands above the first one.
    m_leftLayout->insertWidget(0, widget);
}

void ListeFormu::addBelowGrid(QLayout *line)
{
    m_leftLayout->addLayout(line);
}

void ListeFormu::hideDateRange()
{
    // Hidden pickers keep their dates, so a query that reads startDate() or endDate() still gets
    // values.
    m_startFrame->hide();
    m_endFrame->hide();
}

void ListeFormu::hideSortFrame()
{
    m_sortFrame->hide();
}

void ListeFormu::setCollapsible(bool on)
{
    m_panel->setCollapsible(on);
}

QString ListeFormu::filterText(const QString &name) const
{
    const QLineEdit *box = m_filters.value(name);
    // An unknown name gives an empty text, just like an empty box, so a misspelt name shows up as
    // a filter that does nothing.
    return box ? box->text().trimmed() : QString();
}

QLineEdit *ListeFormu::filterBox(const QString &name) const
{
    return m_filters.value(name);
}

int ListeFormu::sortId() const
{
    return m_sortGroup->checkedId();
}

bool ListeFormu::ascending() const
{
    return m_check1->isChecked();
}

QDate ListeFormu::varsayilanBitisTarihi(int calisYil, const QDate &today)
{
    return RunState::defaultEndDate(calisYil, today);
}

int ListeFormu::currentRow() const
{
    const QModelIndex i = m_grid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void ListeFormu::relistIfLive()
{
    if (m_relistOnChange && m_activated && !m_closing)
        Guncelle();
}

void ListeFormu::widenToContents()
{
    // A column keeps its width unless a text of the rows on screen (or its
    // header) needs more: the user reads whole numbers and names, never "FTR-2026…".
    TextRoom::widenColumns(m_grid);
}

void ListeFormu::Guncelle()
{
    // A call that arrives during a listing, say from afterListing(), is dropped and not made up
    // for later.
    if (m_listing || m_closing)
        return;
    m_listing = true;
    const auto listed = m_model->run(listFile(), listQuery());
    const auto &columns = m_model->columns();
    // Each listing starts from the set widths, so widths dragged by the user are lost.
    // widenToContents() comes after this and after afterListing(), or its work would be
    // overwritten.
    for (int i = 0; i < columns.size(); ++i)
        m_grid->setColumnWidth(i, px(columns.at(i).widthTwips));
    // An empty list gets no current row; currentRow() then gives -1 and Getir() does nothing.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    afterListing();
    widenToContents();
    // Cleared before the message, whose box runs its own event loop, so that a listing asked for
    // meanwhile is not dropped. A failed listing has gone through afterListing() too.
    m_listing = false;
    if (!listed)
        Dialogs::tell(this, QStringLiteral("Liste alınamadı.\n%1").arg(listed.error), Dialogs::ProgramTitle,
                      Dialogs::Warning);
}

void ListeFormu::Getir()
{
    const int row = currentRow();
    if (row < 0 || m_closing)
        return;
    // When writeBack() returns false the list stays open and usable, since m_closing is set only
    // after a successful pick.
    if (writeBack(row)) {
        m_closing = true;
        close();
    }
}

void ListeFormu::Boyutlandir()
{
    m_panel->applyFlag();
}

void ListeFormu::fitPanel()
{
    m_panel->fit();
}

QPushButton *ListeFormu::boyutButton() const
{
    return m_panel->button();
}

void ListeFormu::togglePanel()
{
    m_panel->toggle();
}

void ListeFormu::setDefaultDates(int calisYil)
{
    m_tarih->setToolTip(QStringLiteral("Tarihleri Değiştirerek Yeni Döküm Alabilirsiniz."));
    m_tarih1->setToolTip(QStringLiteral("Tarihler değişirse döküm yeniden başlar."));
    // Blocks dateChanged while the date is set, so an already active window does not list from
    // here.
    const QSignalBlocker block(m_tarih1);
    m_tarih1->setDate(varsayilanBitisTarihi(calisYil));
}

QString ListeFormu::Printout::EveryRow::text(int row, int col) const
{
    const QString t = m_inner.text(row, col);
    // Row 0 is the header and stays as it is, because pages() reads an empty header text as the
    // end of the list. In row 3 an empty column 1 becomes a single space.
    return row > 0 && col == 1 && t.isEmpty() ? QStringLiteral(" ") : t;
}

// m_grid keeps a reference to m_view, so m_view has to be declared, and thereby built, before it.
ListeFormu::Printout::Printout(const ListeFormu &list, const QDate &today)
    : m_view(list.m_grid),
      m_grid(m_view),
      m_titleLine(list.m_printTitleLine + TurkishText::formatDate(today)),
      m_gridTitle(list.m_printGridTitle)
{
    m_options.title = list.windowTitle();
    m_options.orientation = GridPrint::orientationFor(m_grid);
    // The callback holds this object's address, so the options may be used only while the printout
    // lives; this is also why it cannot be copied.
    m_options.pages = [this](const PageLayer &page) { return pages(page); };
}

int ListeFormu::Printout::pages(const PageLayer &page) const
{
    // A header without a key ends the list after itself.
    if (m_grid.text(0, 1).isEmpty())
        return 1;
    const int rows = m_grid.knownRows();
    // A negative row count means the end has not been read yet, and is passed on as -1 instead of
    // being counted into pages.
    return rows < 0 ? -1 : GridPrint::pageCount(page, rows);
}

void ListeFormu::Printout::draw(PageLayer &page) const
{
    page.setFontSize(8.5);
    page.textAt(0, 0, m_titleLine);
    GridPrint::gridYazdir2(page, m_gridTitle, m_grid);
}

void ListeFormu::yazdir()
{
    Dialogs::ModalScope modal;
    const Printout printout(*this);
    // The drawing callback refers to the local printout, so it is valid only until this function
    // returns.
    PrintService::printDirect(this, [&](PageLayer &page) { printout.draw(page); }, printout.options());
}

void ListeFormu::runFirstActivation()
{
    // Both showEvent() and changeEvent() lead here; whichever comes first does the work.
    if (m_activated || m_closing)
        return;
    // Set before the hook, so that a second activation during a slow first listing does not start
    // it again.
    m_activated = true;
    firstActivation();
}

void ListeFormu::checkStillActive()
{
    if (!m_closeOnDeactivate || m_closing || !anotherProgramWindowActive(this))
        return;
    m_closing = true;
    close();
}

void ListeFormu::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitPanel();
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            // 220 of 255 is about 86 percent opaque.
            if (m_translucent)
                setWindowOpacity(220.0 / 255.0);
            runFirstActivation();
        } else {
            // Waits one turn of the event loop, so that the window taking over is active by the
            // time of the check. If this window is deleted first, the timer call is dropped.
            QTimer::singleShot(0, this, &ListeFormu::checkStillActive);
        }
    }
    QWidget::changeEvent(event);
}

void ListeFormu::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_translucent)
        setWindowOpacity(220.0 / 255.0);
    if (m_panelFlagAtOpen)
        Boyutlandir();
    else
        fitPanel();
    // Covers a window that is shown without becoming active: its first listing still runs, once
    // the show event is done.
    QTimer::singleShot(0, this, &ListeFormu::runFirstActivation);
}

void ListeFormu::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A minimized window has no useful size to fit the panel to.
    if (m_panelFlagAtOpen && !isMinimized())
        Boyutlandir();
}
