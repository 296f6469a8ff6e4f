/*
 * Runs one report window for three kinds of schedule; the kind given at construction fixes the
 * columns, captions, selectors and print numbering. Picks, buttons and F5 call Toplu() of the base
 * form, while derle() turns the current choices into a request, has Schedule::build compute the
 * result and fills the list. Printing does not build again: it takes the rows back from the list,
 * with the restriction text that derle() stored. The print counters are shared by all windows of
 * the same kind.
 */
#include "reports/schedules/CetvelFormu.h"

#include "ui/Dialogs.h"
#include "common/RunState.h"
#include "ui/WindowRegistry.h"
#include "reports/RaporSecici.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using Schedule::Kind;

namespace {

// The print counters, one per schedule, for the whole run of the program.
int &counter(Kind kind)
{
    // Indexed by the enum's number, so the kinds must stay within 0 to 2; a further kind needs a
    // longer array. The reference handed out lets yazdir() count up in place.
    static int counters[3] = {0, 0, 0};
    return counters[int(kind)];
}

// The texts are UTF-8 literals with Turkish letters, so they must pass through QString::fromUtf8.
// The widths are matched by position to Schedule::headers.
struct Look {
    const char *title;      // caption at design
    const char *built;      // caption after a build ("" keeps it)
    int openWidth;          // panel width in twips
    QVector<int> widths;    // list columns in twips
};

Look look(Kind kind)
{
    switch (kind) {
    case Kind::Sayim:
        return {"Sayım ve Döküm Cetveli    TMY-13", "Sayım ve Döküm Cetveli", 1800,
                {350, 1100, 2500, 800, 1140, 1600, 1200, 1600, 1200, 1600, 1200, 1600, 1200, 1600}};
    case Kind::Hesap:
        return {"Hesap Cetveli TM-15", "Hesap Cetveli TM-15", 2300,
                {350, 1100, 2500, 800, 1140, 1600, 1200, 1600, 1200, 1600, 1200, 1600, 1200, 1600}};
    // Leaves for the return after the switch, so that the function ends in a return whatever the
    // value.
    case Kind::KesinHesap:
        break;
    }
    return {"Kesin Hesap İcmal Cetveli TMY-17", "", 2055,
            {350, 1000, 2500, 730, 1140, 1600, 1200, 1600, 1200, 1750, 1200, 1600, 1200, 1800}};
}

const QString NoAccountText = QStringLiteral("  Malzeme Kaydı Bulunamadı .. ");

} // namespace

CetvelFormu::CetvelFormu(Kind kind, QWidget *parent)
    : RaporFormu(parent)
    , m_kind(kind)
{
    const Look l = look(kind);
    setObjectName(kind == Kind::Sayim ? QStringLiteral("SayimCetveli")
                  : kind == Kind::Hesap ? QStringLiteral("HesapCetveli")
                                        : QStringLiteral("KesinHesap"));
    setWindowTitle(QString::fromUtf8(l.title));
    const QStringList headers = Schedule::headers(kind);
    QVector<ReportColumn> columns;
    // The headers decide how many columns there are. value(i) gives 0 past the end of the widths,
    // so a header without a width does not read out of range. Columns 0 to 3 are aligned left,
    // those from 4 on right.
    for (int i = 0; i < headers.size(); ++i)
        columns.append({headers.at(i), i >= 4 ? Qt::AlignRight : Qt::AlignLeft, l.widths.value(i)});
    setColumns(columns);
    setOpenWidth(l.openWidth);
    setPrintButton(QStringLiteral("F2_ Yaz"), QStringLiteral("Kağıda Yazma."));
    setPrintKeys({Qt::Key_F2, Qt::Key_F3});
    keys()->on(Qt::Key_F5, [this](const KeyMap::Press &) {
        Toplu();
        return true;
    });
    // The summary gets the main account table and the other two kinds the first-level selector, so
    // m_hesapNo4 has to be tested for null before use.
    if (kind == Kind::KesinHesap) {
        addAnaHesaplar();
        addKesinHesapPanel();
    } else {
        addBirinciDuzey();
    }
    if (kind == Kind::Sayim)
        addUniteSecici();
}

void CetvelFormu::addBirinciDuzey()
{
    m_hesapNo4 = new RaporSecici(QStringLiteral("HesapNo4"));
    m_hesapNo4->setDoldurucu([] { return Schedule::firstLevelChoices(); });
    m_hesapNo4->setEditText(QString());
    m_hesapNo4->setMinimumWidth(260);
    // A pick builds at once; text typed in takes effect at the next build.
    connect(m_hesapNo4, &RaporSecici::secildi, this, [this](const QString &text) {
        // A blank pick does not build; the list stays as it is until something else calls Toplu().
        if (!text.trimmed().isEmpty())
            Toplu();
    });
    addStripFrame(QStringLiteral("1.Detay Kod"), m_hesapNo4);
}

void CetvelFormu::addAnaHesaplar()
{
    m_t2 = new QTableWidget(4, 2);
    m_t2->setObjectName(QStringLiteral("T2"));
    m_t2->setToolTip(QStringLiteral("Tıklayarak Cetvel Dökümü için Ana Hesap Kod belirleyiniz. "));
    m_t2->horizontalHeader()->hide();
    m_t2->verticalHeader()->hide();
    m_t2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_t2->setSelectionBehavior(QAbstractItemView::SelectRows);
    const char *rows[4][2] = {{"150", "İlkmadde-Malzeme"}, {"253", "Tesis-Cihazlar"},
                              {"254", "Taşıtlar"}, {"255", "Demirbaşlar"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c)
            m_t2->setItem(r, c, new QTableWidgetItem(QString::fromUtf8(rows[r][c])));
    m_t2->setColumnWidth(0, 40);
    m_t2->setColumnWidth(1, 140);
    // The height is four rows plus 4 pixels, so rows of 30 pixels give 124. A fifth account needs
    // the 4 changed here, in the table's size and in the loop.
    m_t2->setFixedSize(190, 4 * m_t2->rowHeight(0) + 4);
    connect(m_t2, &QTableWidget::cellClicked, this, [this](int row, int) {
        // Both members must be set before Toplu(), because the request takes the code and the
        // restriction text takes the name from them.
        m_anaHesap = m_t2->item(row, 0)->text();
        m_anaHesapAdi = m_t2->item(row, 1)->text();
        Toplu();
    });
    addStripWidget(m_t2);
}

// The side-panel controls of the summary: each builds again and changes no
// figure (the schedules hold no store restriction and no VAT).
void CetvelFormu::addKesinHesapPanel()
{
    auto *sonraki = new QPushButton(QStringLiteral("F5_ Sonraki Sayfayı"));
    sonraki->setObjectName(QStringLiteral("Command3"));
    sonraki->setToolTip(QStringLiteral("Kağıda Yazma."));
    connect(sonraki, &QPushButton::clicked, this, &RaporFormu::Toplu);
    addPanelWidget(sonraki);

    auto *kdv = new QGroupBox(QStringLiteral("KDV"));
    auto *kl = new QVBoxLayout(kdv);
    auto *ekle = new QRadioButton(QStringLiteral("Ekle"), kdv);
    ekle->setObjectName(QStringLiteral("Option1"));
    ekle->setChecked(true);
    auto *ekleme = new QRadioButton(QStringLiteral("Ekleme"), kdv);
    ekleme->setObjectName(QStringLiteral("Option2"));
    kl->addWidget(ekle);
    kl->addWidget(ekleme);
    // clicked comes once for a user's click; toggled would come from both buttons of the pair and
    // build twice, and setChecked would raise it too.
    for (QRadioButton *b : {ekle, ekleme})
        connect(b, &QRadioButton::clicked, this, &RaporFormu::Toplu);
    addPanelWidget(kdv);

    auto *bos = new QCheckBox(QStringLiteral("Boşları Gösterme"));
    bos->setObjectName(QStringLiteral("Check1"));
    bos->setChecked(true);
    addPanelWidget(bos);
    auto *ambar = new QCheckBox(QStringLiteral("Tüm Ambarlar"));
    ambar->setObjectName(QStringLiteral("Check2"));
    ambar->setChecked(true);
    connect(ambar, &QCheckBox::clicked, this, &RaporFormu::Toplu);
    addPanelWidget(ambar);
    auto *yeniden = new QPushButton(QStringLiteral("Yeniden Liste"));
    yeniden->setObjectName(QStringLiteral("Command16"));
    yeniden->setToolTip(QStringLiteral("Yeniden Döküm"));
    connect(yeniden, &QPushButton::clicked, this, &RaporFormu::Toplu);
    addPanelWidget(yeniden);
}

int CetvelFormu::baskiSayaci() const
{
    return counter(m_kind);
}

void CetvelFormu::varsayilanTarihler()
{
    // The first activation sets the range; the count schedule goes back to
    // 01.01.1900 at every activation, the others keep what the user set.
    if (!m_tarihlerKonuldu) {
        m_tarihlerKonuldu = true;
        setDates(QDate(1900, 1, 1),
                 RunState::defaultEndDate(RunState::instance().workingYear(), QDate::currentDate()));
    } else if (m_kind == Kind::Sayim) {
        // The end date is passed back unchanged, so only the start is reset here.
        setDates(QDate(1900, 1, 1), endDate()->date());
    }
}

Schedule::Request CetvelFormu::request() const
{
    Schedule::Request r;
    r.kind = m_kind;
    r.from = startDate()->date();
    r.to = endDate()->date();
    const int year = RunState::instance().workingYear();
    // Without a working year the year of the end date stands in: year 0 with an end of 31.12.2024
    // gives 2024. r.to must therefore be filled first.
    r.workingYear = year > 0 ? year : r.to.year();
    if (m_hesapNo4)
        r.firstLevel = Schedule::firstLevelOf(m_hesapNo4->currentText());
    if (m_kind == Kind::Sayim && uniteSecici()) {
        // The cast is needed because this method is const and kisitlar() is not.
        const ReportFilter &unite = const_cast<CetvelFormu *>(this)->kisitlar().unit;
        if (!unite.isEmpty())
            r.unitCode = unite.value;
    }
    r.mainAccount = m_anaHesap;
    return r;
}

void CetvelFormu::derle()
{
    const Schedule::Request r = request();
    // Names only the restrictions in force, for the printout; a click on the first account row
    // gives "Ana Hesap 150 İlkmadde-Malzeme".
    QStringList kisit;
    if (r.firstLevel)
        kisit << QStringLiteral("1.Düzey Kod ") + m_hesapNo4->currentText().trimmed();
    if (!r.unitCode.isEmpty())
        kisit << QStringLiteral("Ünite ") + uniteSecici()->currentText().trimmed();
    if (!r.mainAccount.isEmpty())
        kisit << QStringLiteral("Ana Hesap ") + m_anaHesap + u' ' + m_anaHesapAdi;
    m_kisit = kisit.join(QStringLiteral(", "));

    const Schedule::Result result = Schedule::build(r);
    // Cleared before the status is looked at, so a failed or empty build does not leave earlier
    // rows under the new restriction text.
    liste()->clear();
    switch (result.status) {
    case Schedule::Result::Status::ReadFailed:
        Dialogs::tell(this, QStringLiteral("Cetvel hazırlanamadı: ") + result.error, windowTitle(),
                      Dialogs::Critical);
        break;
    case Schedule::Result::Status::NoAccounts:
        Dialogs::tell(this, NoAccountText, windowTitle());
        break;
    case Schedule::Result::Status::Ok:
        // Set only on success; after the other two outcomes the code and name of the last good
        // build remain.
        m_aktifHesapKod = result.lastCode;
        m_hesapAdi = result.lastName;
        liste()->setRows(result.cells());
        break;
    }
    // Done after any outcome, and after the messages, which still carry the earlier caption. The
    // summary's empty text keeps its title.
    const QString built = QString::fromUtf8(look(m_kind).built);
    if (!built.isEmpty())
        setWindowTitle(built);
}

Schedule::PrintInput CetvelFormu::baskiBilgisi(const QString &baskiNo) const
{
    Schedule::PrintInput in;
    in.kind = m_kind;
    in.rows = liste()->rows();
    in.firstLevel = m_hesapNo4 ? m_hesapNo4->currentText().trimmed() : QString();
    in.printNumber = baskiNo;
    in.restrictions = m_kisit;
    in.fontSize = yaziBoy();
    in.today = QDate::currentDate();
    // Loaded anew for each printout, so changed settings apply without reopening the window.
    in.settings = DocumentSettings::load();
    return in;
}

void CetvelFormu::yazdir(PageLayer &page)
{
    // TMY-13 and TMY-17 print the count of earlier printouts (none the first
    // time); TM-15 counts its own printout first.
    int &n = counter(m_kind);
    QString number;
    if (m_kind == Kind::Hesap) {
        ++n;
        number = QString::number(n);
    } else {
        number = n > 0 ? QString::number(n) : QString();
        ++n;
    }
    Schedule::print(page, baskiBilgisi(number));
}

void CetvelFormu::yazdirildi()
{
    lstRapor()->hide();
}

void registerScheduleWindows()
{
    // The three registry names are the same strings the constructor sets as object names.
    WindowRegistry::add(QStringLiteral("SayimCetveli"), [] { return new SayimCetveli; });
    WindowRegistry::add(QStringLiteral("HesapCetveli"), [] { return new HesapCetveli; });
    WindowRegistry::add(QStringLiteral("KesinHesap"), [] { return new KesinHesap; });
}
