/*
 * Builds a report window with a list on the left under a strip of choosers, and a side panel on
 * the right with the date range and print controls. Activation, a finished date, Enter in a date
 * box and an accepted chooser selection all lead to Toplu, which runs derle; the print button, the
 * print keys and the PDF button lead to yazdirma, which has yazdir draw the pages. The flags
 * m_derleniyor, m_yaziyor and m_kapaniyor keep builds, prints and closing from overlapping, so new
 * entry points should go through these two methods. Chooser selections are kept in m_kisit, whose
 * rules decide whether a choice calls for a new build.
 */
#include "reports/RaporFormu.h"

#include "ui/Dialogs.h"
#include "common/Amounts.h"
#include "ui/FormParts.h"
#include "ui/PrintService.h"
#include "ui/SidePanel.h"
#include "common/RunState.h"
#include "ui/TextRoom.h"
#include "ui/WindowEvents.h"
#include "reports/RaporSecici.h"
#include "reports/ChooserReads.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using FormParts::px;

void tighten(QLayout *layout)
{
    layout->setContentsMargins(6, 3, 6, 3);
    layout->setSpacing(3);
}

// The frame belongs to parent and takes over the widget, so the widget is deleted with its frame.
// This is why callers can create their boxes without a parent.
QGroupBox *framed(const QString &caption, QWidget *widget, QWidget *parent)
{
    auto *frame = new QGroupBox(caption, parent);
    auto *l = new QVBoxLayout(frame);
    tighten(l);
    widget->setParent(frame);
    l->addWidget(widget);
    return frame;
}

} // namespace

RaporFormu::RaporFormu(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    // Must be set before wireKeys runs at the end of the constructor, because that registers
    // whatever this list holds.
    m_printKeys = {Qt::Key_F3};

    // A hidden copy of the variant for display only: code reads m_hangi, and setHangi keeps the
    // two in step.
    m_hangiBox = new QLineEdit(this);
    m_hangiBox->setObjectName(QStringLiteral("Hangi"));
    m_hangiBox->setMaxLength(8);
    m_hangiBox->setText(QStringLiteral(" "));
    m_hangiBox->hide();

    m_liste = new ReportListModel(this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("lstRapor"));
    m_view->setModel(m_liste);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setWordWrap(false);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have one fixed height, the font's height plus 4 pixels, so a long text never makes its
    // row taller.
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 4);
    m_view->horizontalHeader()->setHighlightSections(false);

    auto *stripWidget = new QWidget(this);
    m_strip = new QHBoxLayout(stripWidget);
    m_strip->setContentsMargins(2, 0, 2, 0);
    // This stretch has to stay the last item of the strip: addStripFrame and addStripWidget insert
    // just before it, which keeps the choosers packed to the left.
    m_strip->addStretch(1);

    auto *left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(stripWidget);
    left->addWidget(m_view, 1);

    SidePanel::Shape shape{QMargins(4, 4, 4, 4)};
    shape.wideButton = true;
    shape.topLineUp = false;
    m_panel = new SidePanel(QStringLiteral(" Gizle >>"), shape, this);
    m_panel->setBackground(QColor(255, 255, 225));  // the tool-tip background
    m_panel->setButtonCaptions(QStringLiteral(" Gizle >>"), QStringLiteral(" <<"));
    m_panel->setWidths(500, 2000);
    m_panel->button()->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgb(0, 0, 255); color: rgb(255, 255, 0);"
        " border: 1px solid black; font-weight: bold; text-align: left; padding: 0 2px; }"));
    m_panelBody = m_panel->body();
    m_bodyLayout = m_panel->bodyLayout();

    auto makeDate = [this](const QString &name, const QString &toolTip) {
        QDateEdit *edit = FormParts::dateBox(name);
        edit->setMinimumDate(QDate(1900, 1, 1));
        edit->setDate(QDate::currentDate());
        edit->setToolTip(toolTip);
        // A date counts once the user has finished it, not at every key: the
        // key that finishes a date never answers the question its build asks.
        edit->setKeyboardTracking(false);
        // Connected after the starting date is set, so filling in today's date does not count as a
        // change by the user.
        FormParts::whenDateFinished(edit, [this] { tarihDegisti(); });
        return edit;
    };
    m_tarih = makeDate(QStringLiteral("Tarih"),
                       QStringLiteral("Tarihleri Değiştirerek Yeni Döküm Alabilirsiniz."));
    m_tarih1 = makeDate(QStringLiteral("Tarih1"), QStringLiteral("Tarihler değişirse döküm yeniden başlar."));
    m_bodyLayout->addWidget(framed(QStringLiteral("Başlama Tarihi"), m_tarih, m_panelBody));
    m_bodyLayout->addWidget(framed(QStringLiteral("Bitiş Tarihi"), m_tarih1, m_panelBody));

    // ---- print frame ----
    m_yaziciFrame = new QGroupBox(QStringLiteral("Yazıcı"), m_panelBody);
    auto *yl = new QVBoxLayout(m_yaziciFrame);
    tighten(yl);
    auto *yon = new QGroupBox(QStringLiteral("Kağıt Yönü"), m_yaziciFrame);
    auto *yonl = new QHBoxLayout(yon);
    tighten(yonl);
    m_opYat = new QRadioButton(QStringLiteral("Yatay"), yon);
    m_opYat->setObjectName(QStringLiteral("OpYat"));
    m_opYat->setToolTip(QStringLiteral("A4 Kağıdına Yatay Alınabilir."));
    m_opYat->setChecked(true);
    m_opDik = new QRadioButton(QStringLiteral("Dikey"), yon);
    m_opDik->setObjectName(QStringLiteral("OpDik"));
    m_opDik->setToolTip(QStringLiteral("Geniş Kağıda Dikey Alınabilir."));
    yonl->addWidget(m_opYat);
    yonl->addWidget(m_opDik);
    yl->addWidget(yon);

    m_yaziBoy = new QSpinBox;
    m_yaziBoy->setObjectName(QStringLiteral("YaziBoy"));
    m_yaziBoy->setRange(7, 12);
    m_yaziBoy->setValue(8);
    m_yaziBoy->setToolTip(QStringLiteral("7 ile 12 Arası Rakam olmalı."));
    yl->addWidget(framed(QStringLiteral("Yazı Boyutu"), m_yaziBoy, m_yaziciFrame));

    m_satirSayi = new QSpinBox;
    m_satirSayi->setObjectName(QStringLiteral("SatirSayi"));
    m_satirSayi->setRange(45, 56);
    m_satirSayi->setValue(53);
    m_satirSayi->setToolTip(QStringLiteral("45 ile 56 Arası Rakam olmalı."));
    m_satirFrame = framed(QStringLiteral("Sayfa SatırSayı"), m_satirSayi, m_yaziciFrame);
    yl->addWidget(m_satirFrame);

    m_sayfaRow = new QWidget(m_yaziciFrame);
    auto *sl = new QHBoxLayout(m_sayfaRow);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->addWidget(new QLabel(QStringLiteral("Sayfa No"), m_sayfaRow));
    m_sayfaNo = new QLineEdit(QStringLiteral("1"), m_sayfaRow);
    m_sayfaNo->setObjectName(QStringLiteral("SayfaNo"));
    m_sayfaNo->setToolTip(QStringLiteral("Dökümün Kaldığı Sayfa."));
    m_sayfaNo->setValidator(new QIntValidator(0, 999999, m_sayfaNo));
    sl->addWidget(m_sayfaNo);
    yl->addWidget(m_sayfaRow);

    m_sat = new QLineEdit(m_yaziciFrame);
    m_sat->setObjectName(QStringLiteral("Sat"));
    m_sat->setToolTip(QStringLiteral("Dökümün Kaldığı Sayfa."));
    m_sat->setReadOnly(true);
    m_sat->setFocusPolicy(Qt::NoFocus);
    yl->addWidget(m_sat);

    m_command12 = new QPushButton(QStringLiteral("F3_ Ekranı Yaz"), m_yaziciFrame);
    m_command12->setObjectName(QStringLiteral("Command12"));
    m_command12->setToolTip(QStringLiteral("Yandaki Listede Görünenleri Kağıda Yazdırma."));
    connect(m_command12, &QPushButton::clicked, this, &RaporFormu::YaziciT);
    yl->addWidget(m_command12);
    m_pdf = new QPushButton(QStringLiteral("PDF Kaydet"), m_yaziciFrame);
    m_pdf->setObjectName(QStringLiteral("CmdPdf"));
    m_pdf->setToolTip(QStringLiteral("Yandaki Listeyi PDF Dosyasına Yazma."));
    connect(m_pdf, &QPushButton::clicked, this, &RaporFormu::pdfKaydet);
    yl->addWidget(m_pdf);
    m_bodyLayout->addWidget(m_yaziciFrame);
    // Both page controls start hidden, and a report that uses them turns them on. The call has to
    // follow the creation of the three widgets it hides.
    setPageControls(false, false);

    m_command13 = new QPushButton(QStringLiteral("Çıkış"), m_panelBody);
    m_command13->setObjectName(QStringLiteral("Command13"));
    m_command13->setToolTip(QStringLiteral("Çıkış"));
    connect(m_command13, &QPushButton::clicked, this, &QWidget::close);
    m_bodyLayout->addWidget(m_command13);
    m_bodyLayout->addStretch(1);

    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addLayout(left, 1);
    root->addWidget(m_panel);
    // Gives the panel its open width before the window is first shown; from then on Boyutlandir
    // sets the panel's state.
    m_panel->setFixedWidth(px(m_panel->openTwips()));

    resize(px(15360), 700);
    wireKeys();
}

RaporFormu::~RaporFormu()
{
    // Covers a window that is destroyed without having been closed: the build, print and
    // activation handlers test this flag and return.
    m_kapaniyor = true;
}

// Esc closes, the print keys print, Enter in a date box builds; no key while a
// build or a print runs. Members add their own keys.
void RaporFormu::wireKeys()
{
    m_keys = new KeyMap(this);
    // The condition is evaluated through the flags at the time of a key press, so Esc cannot close
    // the window in the middle of a build or a print.
    m_keys->pauseWhile([this] { return m_kapaniyor || m_derleniyor || m_yaziyor; });
    m_keys->on(Qt::Key_Escape, [this](const KeyMap::Press &) {
        close();
        return true;
    });
    setPrintKeys(m_printKeys);
    m_keys->then([this](const KeyMap::Press &p) {
        if (!p.isEnter())
            return false;
        // Enter anywhere but in the two date boxes returns false, which leaves the key unhandled
        // here.
        QDateEdit *edit = p.in(m_tarih) ? m_tarih : p.in(m_tarih1) ? m_tarih1 : nullptr;
        if (!edit)
            return false;
        // The typed date counts first; its change builds, else Enter does: one build.
        const int before = m_derlemeSayisi;
        if (!FormParts::takeTypedDate(edit))
            return true;  // refused: the box keeps its date
        // The counter rises only when Toplu gets past its guards. If it was 4 and the typed date
        // started a build, it is now 5 and Enter adds nothing; if it is still 4, the date was
        // unchanged and Enter builds the list again.
        if (m_derlemeSayisi == before)
            Toplu();
        return true;
    });
}

// ---------------------------------------------------------------- variant

void RaporFormu::setModeValues(const ModeValues &values)
{
    // Values without this key leave the current variant as it is.
    if (values.contains(QStringLiteral("Hangi")))
        setHangi(values.value(QStringLiteral("Hangi")).toString());
}

QString RaporFormu::hangi() const
{
    return m_hangi;
}

void RaporFormu::setHangi(const QString &variant)
{
    // Cut to the same 8 characters the hidden box accepts, so the field and the box cannot differ.
    // Changing the variant does not build; the next Toplu works with it.
    m_hangi = variant.left(8);
    m_hangiBox->setText(m_hangi);
}

// ---------------------------------------------------------------- setup

void RaporFormu::setColumns(const QVector<ReportColumn> &columns)
{
    // The model needs its columns first, because the view can only size columns that exist. Toplu
    // may widen these starting widths after each build.
    m_liste->setColumns(columns);
    for (int i = 0; i < columns.size(); ++i)
        m_view->setColumnWidth(i, px(columns.at(i).widthTwips));
}

void RaporFormu::setOpenWidth(int twips)
{
    m_panel->setWidths(500, twips);
    Boyutlandir();
}

void RaporFormu::setPrintButton(const QString &caption, const QString &toolTip)
{
    m_command12->setText(caption);
    if (!toolTip.isEmpty())
        m_command12->setToolTip(toolTip);
}

void RaporFormu::setPrintKeys(const QList<int> &keys)
{
    // The old keys are dropped first, otherwise they would go on printing beside the new ones. On
    // the call from wireKeys, keys is m_printKeys itself, so the list must not be cleared before
    // it is read.
    for (int key : std::as_const(m_printKeys))
        m_keys->remove(key);
    m_printKeys = keys;
    for (int key : keys)
        m_keys->on(key, [this](const KeyMap::Press &) {
            YaziciT();
            return true;
        });
}

void RaporFormu::setPageControls(bool satirSayi, bool sayfaNo)
{
    m_satirFrame->setVisible(satirSayi);
    m_sayfaRow->setVisible(sayfaNo);
    // The line count box goes with the lines-per-page setting and has no switch of its own.
    m_sat->setVisible(satirSayi);
}

QGroupBox *RaporFormu::addStripFrame(const QString &caption, QWidget *widget)
{
    QGroupBox *frame = framed(caption, widget, this);
    // The last index belongs to the stretch: with two frames in the strip the count is 3, so the
    // new frame goes in at 2, to the right of the earlier ones.
    m_strip->insertWidget(m_strip->count() - 1, frame);
    return frame;
}

void RaporFormu::addStripWidget(QWidget *widget)
{
    widget->setParent(this);
    m_strip->insertWidget(m_strip->count() - 1, widget);
}

void RaporFormu::addPanelWidget(QWidget *widget)
{
    widget->setParent(m_panelBody);
    // Looks up the print frame's position each time, so added widgets stand between the date boxes
    // and the print frame in the order they were added.
    m_bodyLayout->insertWidget(m_bodyLayout->indexOf(m_yaziciFrame), widget);
}

void RaporFormu::setDates(const QDate &start, const QDate &end)
{
    // Both boxes are silenced while the range changes, otherwise the first new date could start a
    // build with the second one still old. The caller has to build afterwards. An invalid date
    // leaves its box unchanged.
    const QSignalBlocker b1(m_tarih);
    const QSignalBlocker b2(m_tarih1);
    if (start.isValid())
        m_tarih->setDate(start);
    if (end.isValid())
        m_tarih1->setDate(end);
}

// ---------------------------------------------------------------- print setup

int RaporFormu::yaziBoy() const
{
    return m_yaziBoy->value();
}

int RaporFormu::satirSayi() const
{
    return m_satirSayi->value();
}

int RaporFormu::sayfaNo() const
{
    // An empty text, one that is not a whole number, and zero or less all give page 1. The check
    // is needed because the box's validator accepts 0 and lets the text be empty while it is
    // edited.
    const int n = Amounts::wholeNumber(m_sayfaNo->text()).value_or(0);
    return n > 0 ? n : 1;
}

void RaporFormu::setSayfaNo(int number)
{
    m_sayfaNo->setText(QString::number(number));
}

bool RaporFormu::yatay() const
{
    return m_opYat->isChecked();
}

void RaporFormu::setSat(int lines)
{
    m_sat->setText(QString::number(lines));
}

// ---------------------------------------------------------------- dates

void RaporFormu::varsayilanAralik(const QString &hangi, int calisYil, const QDate &today,
                                  QDate &start, QDate &end)
{
    // Only the variants "D" and "T" have a default range; for any other value start and end stay
    // as the caller passed them.
    if (hangi == u"D") {
        start = QDate(1900, 1, 1);
        end = today;
    } else if (hangi == u"T") {
        // A working year of 0 or less means none is set, and today's year is used: with 0 and a
        // date in 2025, the range starts on 1 January 2025.
        const int year = calisYil > 0 ? calisYil : today.year();
        start = QDate(year, 1, 1);
        end = RunState::defaultEndDate(year, today);
    }
}

void RaporFormu::varsayilanTarihler()
{
    // Starts from the dates in the boxes, so a variant without a default range gets its own dates
    // written back.
    QDate start = m_tarih->date();
    QDate end = m_tarih1->date();
    varsayilanAralik(m_hangi, RunState::instance().workingYear(), QDate::currentDate(), start, end);
    setDates(start, end);
}

void RaporFormu::aktivasyon()
{
    // The dates must be in place before the build, because Toplu records the range it finds in the
    // boxes.
    varsayilanTarihler();
    Toplu();
}

void RaporFormu::tarihDegisti()
{
    // Only a date the user changed builds, and only once for the same range
    // (Enter in the box has built it already).
    if (!m_aktiflesti || m_derleniyor || m_kapaniyor)
        return;
    // Compares with the range of the last build, which Toplu stores. Leaving a date box without a
    // change therefore costs no new build.
    if (m_tarih->date() == m_sonBaslangic && m_tarih1->date() == m_sonBitis)
        return;
    Toplu();
}

// ---------------------------------------------------------------- build and print

void RaporFormu::Toplu()
{
    // A request that arrives during a build, a print or closing is dropped, not queued.
    if (m_derleniyor || m_yaziyor || m_kapaniyor)
        return;
    m_derleniyor = true;
    ++m_derlemeSayisi;
    // Stored before derle runs, so a date signal that repeats this range afterwards is recognised
    // as already built.
    m_sonBaslangic = m_tarih->date();
    m_sonBitis = m_tarih1->date();
    // Only a visible window is maximized, so a build started before the window is shown does not
    // bring it up.
    if (!isMaximized() && isVisible())
        showMaximized();
    derle();
    // Runs after derle, so it works on the new rows, and while the build flag is still set, so
    // nothing can start a second build in between.
    TextRoom::widenColumns(m_view);
    m_derleniyor = false;
}

void RaporFormu::yazdirma(bool pdf)
{
    if (m_derleniyor || m_yaziyor || m_kapaniyor)
        return;
    // Holds off builds, further prints and closing while the pages are drawn, since drawing uses
    // this window's data.
    m_yaziyor = true;
    Dialogs::ModalScope modal;
    PrintService::Options options;
    options.title = yaziciBasligi();
    options.orientation = yatay() ? QPageLayout::Landscape : QPageLayout::Portrait;
    // Paper and PDF share this one drawing function, so both outputs get the same pages.
    const auto draw = [this](PageLayer &page) { yazdir(page); };
    if (pdf) {
        PrintService::savePdf(this, draw, options);
    } else if (PrintService::printDirect(this, draw, options)) {
        // Cleared before yazdirildi is called, because a build started from there would otherwise
        // be refused by Toplu. A PDF, or a print for which printDirect returns false, does not
        // reach yazdirildi.
        m_yaziyor = false;
        yazdirildi();
    }
    m_yaziyor = false;
}

void RaporFormu::YaziciT()
{
    yazdirma(false);
}

void RaporFormu::pdfKaydet()
{
    yazdirma(true);
}

// ---------------------------------------------------------------- panel

void RaporFormu::Boyutlandir()
{
    m_panel->applyFlag();
}

void RaporFormu::togglePanel()
{
    m_panel->toggle();
}

// ---------------------------------------------------------------- choosers

RaporSecici *RaporFormu::lineValueChooser(const QString &name, const QString &frame, int widthTwips,
                                          QString (*statement)(const QString &),
                                          bool (ReportFilters::*rule)(const QString &),
                                          const QString &emptyMessage)
{
    auto *box = new RaporSecici(name);
    box->setEditText(QStringLiteral(" "));
    box->setMinimumWidth(px(widthTwips));
    // The statement is made when the box is filled, not here, so it uses the variant set by then
    // even if setHangi is called after the chooser was added.
    box->setDoldurucu(
        [this, statement] { return ChooserReads::values(DbFile::Envarta, statement(m_hangi), 0); },
        emptyMessage);
    // The rule is a member function of m_kisit: it takes the chosen text and returns whether the
    // list has to be built again.
    connect(box, &RaporSecici::secildi, this, [this, rule](const QString &text) {
        if ((m_kisit.*rule)(text))
            Toplu();
    });
    addStripFrame(frame, box);
    return box;
}

RaporSecici *RaporFormu::addOzellikSecici()
{
    // The pointer is kept because kisitlariHazirla reads this box; it stays null in a report that
    // never adds the chooser.
    m_ozellik = lineValueChooser(QStringLiteral("Ozellik"), QStringLiteral("Özellik-Marka"), 2000,
                                 &ChooserStatements::descriptions, &ReportFilters::descriptionChosen,
                                 QStringLiteral("  Özellik-Marka Kaydı Bulunamadı .. "));
    return m_ozellik;
}

void RaporFormu::addKodAraligi(bool tumSiniflar, const QString &baslangic)
{
    auto *holder = new QWidget;
    auto *l = new QHBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    m_hesapKod5 = new QLineEdit;
    m_hesapKod5->setObjectName(QStringLiteral("HesapKod5"));
    m_hesapKod5->setMaxLength(8);
    m_hesapKod5->setMinimumWidth(px(1000));
    TextRoom::holdChars(m_hesapKod5, 8);
    // Minimum and maximum are made equal, so the box keeps the width found for 8 characters and
    // does not stretch with the strip.
    m_hesapKod5->setMaximumWidth(m_hesapKod5->minimumWidth());
    m_hesapKod6 = new RaporSecici(QStringLiteral("HesapKod6"));
    m_hesapKod6->setMinimumWidth(px(2400));
    // With tumSiniflar the end codes do not depend on the variant; without it they are read for
    // the variant current at filling time.
    m_hesapKod6->setDoldurucu([this, tumSiniflar] {
        return ChooserReads::codes(tumSiniflar ? ChooserStatements::endCodes() : ChooserStatements::endCodes(m_hangi));
    });
    connect(m_hesapKod6, &RaporSecici::dolduruldu, this, [this, tumSiniflar, baslangic] {
        const QString oneri = tumSiniflar ? baslangic : ChooserStatements::proposedStartCode(m_hangi);
        // The proposed start code only goes into an empty box, so a code the user has typed
        // survives a refill of the end list.
        if (!oneri.isEmpty() && m_hesapKod5->text().isEmpty())
            m_hesapKod5->setText(oneri);
    });
    connect(m_hesapKod6, &RaporSecici::secildi, this, [this](const QString &text) {
        // The box is cut to the first 13 characters before the rule reads it back, so a choice 20
        // characters long is passed on as 13. With the two steps swapped, the rule would see the
        // full text.
        m_hesapKod6->setEditText(text.left(13));
        if (m_kisit.endCodeChosen(m_hesapKod5->text(), m_hesapKod6->currentText()))
            Toplu();
    });
    l->addWidget(framed(QStringLiteral("Başla"), m_hesapKod5, holder));
    l->addWidget(framed(QStringLiteral("Bitiş Hesap Kod"), m_hesapKod6, holder));
    addStripWidget(holder);
}

RaporSecici *RaporFormu::addKimeSecici()
{
    m_kime = lineValueChooser(QStringLiteral("KimeVerildigi"), QStringLiteral("Kime Verildiği"), 2400,
                              &ChooserStatements::persons, &ReportFilters::personChosen,
                              QStringLiteral("  Kime Verildigi Kaydı Bulunamadı .. "));
    return m_kime;
}

RaporSecici *RaporFormu::addUniteSecici()
{
    m_unite = new RaporSecici(QStringLiteral("UniteAd"));
    m_unite->setDoldurucu([] {
        return ChooserReads::values(DbFile::Genel, ChooserStatements::units(), 1);
    });
    connect(m_unite, &QComboBox::editTextChanged, this, [this](const QString &text) {
        const QString kept = m_kisit.unitBoxChanged(text);
        // The rule returns the text the box may hold. Writing it back with signals blocked keeps
        // this handler from being called again by its own correction.
        if (kept != text) {
            const QSignalBlocker block(m_unite);
            m_unite->setEditText(kept);
        }
    });
    connect(m_unite, &RaporSecici::secildi, this, [this](const QString &text) {
        QString code;
        // An empty choice skips the lookup and passes an empty code on to unitChosen.
        if (!ReportFilters::choiceText(text).isEmpty()) {
            // A unit whose code cannot be read is no "every unit": nothing is
            // built, and the box no longer names a unit the list is not for.
            const auto found = ChooserReads::unitCode(text);
            if (!found) {
                m_unite->setEditText(QString());
                Dialogs::tell(this, found.error, windowTitle(), Dialogs::Critical);
                return;
            }
            code = *found;
        }
        if (m_kisit.unitChosen(text, code))
            Toplu();
    });
    addPanelWidget(framed(QStringLiteral("Ünite Seçim"), m_unite, m_panelBody));
    return m_unite;
}

void RaporFormu::kisitlariHazirla()
{
    // A chooser the report did not add counts as an empty text. The description is trimmed, since
    // its box starts with a single blank, while the two codes are passed just as they stand in
    // their boxes.
    m_kisit.atBuildStart(m_ozellik ? m_ozellik->currentText().trimmed() : QString(),
                           m_hesapKod5 ? m_hesapKod5->text() : QString(),
                           m_hesapKod6 ? m_hesapKod6->currentText() : QString());
}

// ---------------------------------------------------------------- activation and events

void RaporFormu::gercekAktivasyon()
{
    // Called from a zero timer, so a build, a print or closing may have started since it was
    // queued; the flags are tested again for that reason.
    if (m_kapaniyor || m_derleniyor || m_yaziyor)
        return;
    m_aktiflesti = true;
    aktivasyon();
}

void RaporFormu::nereyeGitti()
{
    // Remembers that the user went to another program, so that coming back counts as a new
    // activation. Returning from one of this program's own windows does not, and the list is left
    // alone.
    if (!m_kapaniyor && anotherProgramWindowActive(this))
        m_baskaPencerede = true;
}

void RaporFormu::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        Boyutlandir();
    if (event->type() == QEvent::ActivationChange && !m_kapaniyor) {
        if (isActiveWindow()) {
            if (!m_aktiflesti || m_baskaPencerede) {
                m_baskaPencerede = false;
                // Set before the timer fires, so a second activation event arriving in between
                // does not queue a second build. It also lets tarihDegisti react to dates from now
                // on.
                m_aktiflesti = true;
                QTimer::singleShot(0, this, &RaporFormu::gercekAktivasyon);
            }
        } else {
            // Delayed until the event loop runs again, because at this moment the window that
            // takes over may not be active yet.
            QTimer::singleShot(0, this, &RaporFormu::nereyeGitti);
        }
    }
    QWidget::changeEvent(event);
}

void RaporFormu::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Boyutlandir();
}

void RaporFormu::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A minimized window has no useful size to lay the panel out for, so the panel keeps its state
    // until the window is restored.
    if (!isMinimized())
        Boyutlandir();
}

void RaporFormu::closeEvent(QCloseEvent *event)
{
    // Closing is refused while derle or yazdir is still running on this window, since both work
    // with its widgets and data.
    if (m_derleniyor || m_yaziyor) {
        event->ignore();
        return;
    }
    // Set before kapanirken, so nothing that is triggered during closing can start a build or a
    // print.
    m_kapaniyor = true;
    kapanirken();
    QWidget::closeEvent(event);
}
