/*
 * Shows the ledgers of materials one at a time and prints the one left on screen. derle walks the
 * materials that pass the restrictions and asks after each ledger shown whether to go on; a no
 * ends the walk with that ledger in the list. The code of the last material taken is kept in
 * m_sonHesapKod, from which the next-page commands continue and which a fresh listing clears.
 * yazdir prints the rows in the list under the heading members set by derle, and gives the last
 * page number back to the window so that numbering can run on.
 */
#include "reports/ledgers/DefTuketim2.h"

#include "ui/Dialogs.h"
#include "common/Amounts.h"
#include "common/TurkishText.h"
#include "reports/RaporSecici.h"
#include "reports/ledgers/Ledger.h"
#include "reports/ledgers/LedgerPrint.h"
#include "reports/ledgers/LedgerSource.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString Soru = QStringLiteral("  YENi Malzeme Dökümü Devam Edecek mi ?  ");
const QString Bitti = QStringLiteral("  Bitti... ");

} // namespace

DefTuketim2::DefTuketim2(QWidget *parent)
    : RaporFormu(parent)
{
    setObjectName(QStringLiteral("DefTuketim2"));
    setWindowTitle(QStringLiteral("Tüketim Defteri 2"));
    setOpenWidth(2000);
    setPageControls(true, true);
    setPrintButton(QStringLiteral("F3_ Ekranı Yaz"));
    setPrintKeys({Qt::Key_F3});
    keys()->on(Qt::Key_F4, [this](const KeyMap::Press &) {
        sonrakiSayfayiYaz();
        return true;
    });
    keys()->on(Qt::Key_F5, [this](const KeyMap::Press &) {
        sonrakiSayfa();
        return true;
    });
    keys()->on(Qt::Key_F2, [](const KeyMap::Press &) { return true; });  // no F2 in this window

    // Only turns the flag into the Qt::Alignment type; the value stays the same.
    const auto l = [](Qt::Alignment a) { return a; };
    // Two groups of columns side by side. Tarih, FişNo, Miktar, BirimFiyat and Tutar occur in
    // both, so a heading does not identify a column; its index does: Miktar is 4 on the left and
    // 11 on the right.
    setColumns({{QStringLiteral(" "), l(Qt::AlignLeft), 339},
                {QStringLiteral("Tarih"), l(Qt::AlignLeft), 1150},
                {QStringLiteral("FişNo"), l(Qt::AlignRight), 650},
                {QStringLiteral("İşlemTür"), l(Qt::AlignLeft), 900},
                {QStringLiteral("Miktar"), l(Qt::AlignRight), 780},
                {QStringLiteral("BirimFiyat"), l(Qt::AlignRight), 1000},
                {QStringLiteral("Tutar"), l(Qt::AlignRight), 1200},
                {QStringLiteral("Sıra"), l(Qt::AlignLeft), 400},
                {QStringLiteral("Tarih"), l(Qt::AlignLeft), 1150},
                {QStringLiteral("FişNo"), l(Qt::AlignLeft), 650},
                {QStringLiteral("Ünite"), l(Qt::AlignLeft), 1090},
                {QStringLiteral("Miktar"), l(Qt::AlignRight), 851},
                {QStringLiteral("BirimFiyat"), l(Qt::AlignRight), 1100},
                {QStringLiteral("Tutar"), l(Qt::AlignRight), 1200},
                {QStringLiteral("Kime Verildiği"), l(Qt::AlignLeft), 1800},
                {QStringLiteral("Özellik-Marka"), l(Qt::AlignLeft), 2000},
                {QStringLiteral("İşlem"), l(Qt::AlignLeft), 1000}});

    // The title strip: code and name of the material being built.
    m_baslik = new QLabel;
    m_baslik->setObjectName(QStringLiteral("Baslik"));
    QFont f = m_baslik->font();
    f.setPointSize(14);
    m_baslik->setFont(f);
    m_baslik->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    m_baslik->setWordWrap(true);
    addStripWidget(m_baslik);
    // Hidden holder of the current material's name, read by malzemeAdi, baslik and yazdir. It
    // starts as one blank until derle takes a material.
    m_fcins2 = new QLineEdit(QStringLiteral(" "), this);
    m_fcins2->setObjectName(QStringLiteral("FCins2"));
    m_fcins2->hide();

    addOzellikSecici();
    addKodAraligi();
    addKimeSecici();

    auto *command3 = new QPushButton(QStringLiteral("F5_ Sonraki Sayfa"));
    command3->setObjectName(QStringLiteral("Command3"));
    command3->setToolTip(QStringLiteral("Kağıda Yazma."));
    connect(command3, &QPushButton::clicked, this, &DefTuketim2::sonrakiSayfa);
    auto *command16 = new QPushButton(QStringLiteral("Yeniden Liste"));
    command16->setObjectName(QStringLiteral("Command16"));
    command16->setToolTip(QStringLiteral("Yeniden Döküm"));
    connect(command16, &QPushButton::clicked, this, &DefTuketim2::yenidenListe);
    auto *pair = new QWidget;
    auto *pl = new QHBoxLayout(pair);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(command3);
    pl->addWidget(command16);
    addPanelWidget(pair);
    auto *command1 = new QPushButton(QStringLiteral("F4_ Sonraki Sayfayı Yaz"));
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setToolTip(QStringLiteral("Kağıda Yazma."));
    connect(command1, &QPushButton::clicked, this, &DefTuketim2::sonrakiSayfayiYaz);
    addPanelWidget(command1);

    addUniteSecici();

    m_check1 = new QCheckBox(QStringLiteral("Boşları Gösterme"));
    m_check1->setObjectName(QStringLiteral("Check1"));
    // Not connected to a rebuild: derle reads the box each time it meets a material without lines.
    m_check1->setChecked(true);
    addPanelWidget(m_check1);

    auto *kdv = new QGroupBox(QStringLiteral("KDV"));
    auto *kl = new QHBoxLayout(kdv);
    kl->setContentsMargins(4, 2, 4, 2);
    m_option1 = new QRadioButton(QStringLiteral("Ekle"), kdv);
    m_option1->setObjectName(QStringLiteral("Option1"));
    m_option1->setChecked(true);
    m_option2 = new QRadioButton(QStringLiteral("Ekleme"), kdv);
    m_option2->setObjectName(QStringLiteral("Option2"));
    kl->addWidget(m_option1);
    kl->addWidget(m_option2);
    // clicked answers to the user alone. toggled would fire for both buttons on one change and
    // build twice.
    connect(m_option1, &QRadioButton::clicked, this, &RaporFormu::Toplu);
    connect(m_option2, &QRadioButton::clicked, this, &RaporFormu::Toplu);
    addPanelWidget(kdv);
}

QString DefTuketim2::malzemeAdi() const
{
    return m_fcins2->text();
}

// The order matters: the page number and the restriction are set before the build, and the build
// comes before printing, which takes its rows from the list. After a ledger that ended on page 3
// the next one starts on page 4.
void DefTuketim2::sonrakiSayfayiYaz()
{
    setSayfaNo(sayfaNo() + 1);
    kisitlar().continueAfter(m_sonHesapKod);
    Toplu();
    YaziciT();
}

// Goes on after the last material taken without printing, so the page number stays as it is.
void DefTuketim2::sonrakiSayfa()
{
    kisitlar().continueAfter(m_sonHesapKod);
    Toplu();
}

void DefTuketim2::yenidenListe()
{
    kisitlar().clearCode();
    // Without this, a build that finds no material would leave the next-page commands continuing
    // after a code from the earlier walk.
    m_sonHesapKod.clear();
    Toplu();
}

// Code on the first line, name on the second. Both members must already hold the new material.
void DefTuketim2::baslik()
{
    // As wide as the class's name where the screen has room, on more lines where it has not.
    m_baslik->setText(m_aktifHesapKod + u'\n' + m_fcins2->text());
}

QString DefTuketim2::basligiYaz() const
{
    QString caption = hangi() == u"D" ? QStringLiteral("Dayanıklı Malzeme Defteri        ")
                                      : QStringLiteral("Tüketim Malzemeleri Defteri      ");
    caption += TurkishText::formatDate(startDate()->date()) + QStringLiteral(" - ")
               + TurkishText::formatDate(endDate()->date());
    // kisitlar() is not callable on a const object, hence the cast; only its text is read here.
    const QString restrictions = const_cast<DefTuketim2 *>(this)->kisitlar().text();
    if (!restrictions.isEmpty())
        caption += QStringLiteral("   ") + restrictions;
    return caption + QStringLiteral("   ") + m_aktifHesapKod + QStringLiteral("  ") + hangi();
}

void DefTuketim2::derle()
{
    // Has to come before kisitlar() is read for the query and for the walk's request.
    kisitlariHazirla();
    liste()->clear();
    const QString kind = hangi();
    const auto found = LedgerSource::materials(kind, kisitlar());
    if (!found) {
        Dialogs::tell(this, QStringLiteral("Malzeme kayıtları okunamadı.\n%1").arg(found.error),
                      Dialogs::ProgramTitle, Dialogs::Warning);
        return;
    }
    const QVector<LedgerSource::Material> &materials = *found;
    if (materials.isEmpty()) {
        // The message's title names the restrictions that left nothing, the code and the
        // continuation joined by two blanks, or the program when neither is set.
        QStringList codes;
        for (const ReportFilter *k : {&kisitlar().code, &kisitlar().continuation})
            if (!k->isEmpty())
                codes << k->text();
        const QString title = codes.isEmpty() ? Dialogs::ProgramTitle : codes.join(QStringLiteral("  "));
        Dialogs::tell(this, QStringLiteral("  Malzeme Kaydı Bulunamadı .. "), title);
        Dialogs::tell(this, Bitti);
        return;
    }
    // Every material's lines are read once, in code order, a few ledgers
    // ahead of the one on screen.
    LedgerWalk::Request request;
    request.materials = materials;
    // The dates and the VAT choice are read once, so all ledgers of one walk are built on the same
    // ones.
    request.from = startDate()->date();
    request.to = endDate()->date();
    request.restrictions = kisitlar();
    request.options.kind = kind;
    request.options.addVat = m_option1->isChecked();
    request.unitNames = LedgerSource::unitNames();
    LedgerWalk walk(request);
    for (;;) {
        // Declared inside the loop because its page is moved out below; each turn needs a fresh
        // one.
        LedgerWalk::Sheet sheet;
        // Three outcomes: a failed read, which ends the build with its error; a successful read
        // holding false, which means no material is left; and true, with the sheet filled.
        const auto taken = walk.take(&sheet);
        if (!taken) {
            Dialogs::tell(this, taken.error, Dialogs::ProgramTitle, Dialogs::Warning);
            return;
        }
        if (!*taken)
            break;
        const LedgerSource::Material &m = sheet.material;
        m_fcins2->setText(m.name);
        m_aktifHesapKod = m.code;
        // Set before the check for lines, so a material that is skipped still counts as taken and
        // a continuation starts after it.
        m_sonHesapKod = m.code;
        m_olcuBirimi = m.unit;
        // The strip and the window title are made from the members just set, so these calls must
        // follow them.
        baslik();
        setWindowTitle(basligiYaz());

        if (sheet.lines == 0) {
            // Skipped without a question. With the box unchecked the user is told, and the
            // question follows over an empty list.
            if (m_check1->isChecked())
                continue;
            Dialogs::tell(this, QStringLiteral(" Kayıt Bulunamadı .. "));
        } else {
            // Rows are written as the list shows them: a busy material's
            // ledger of thousands of rows is on screen at once.
            auto text = std::make_shared<Ledger::Formatter>(std::move(sheet.page));
            // The list gets the row count now and fetches rows through the lambda later. The
            // shared pointer inside it keeps the formatter alive after this turn of the loop ends.
            liste()->setRows(text->rowCount(), [text](int row) { return text->row(row); });
            // Characters 3 and 4 of the date text are the month: "05.03.2024" gives "03". Where no
            // month name results, the earlier one is kept.
            const QString ay = Ledger::monthName(Ledger::dateText(sheet.firstDate).mid(3, 2));
            if (!ay.isEmpty())
                m_ayAdi = ay;
        }
        // A no leaves the rows, the heading and m_sonHesapKod as they are, ready for printing or
        // for the next-page commands. A yes after the last material leads to an empty list and the
        // closing message.
        if (!Dialogs::ask(this, Soru))
            return;
        liste()->clear();
    }
    Dialogs::tell(this, Bitti);
}

// Prints what the list holds, with the code, name and unit of measure noted by derle, but with the
// dates on the form at the time of printing.
void DefTuketim2::yazdir(PageLayer &page)
{
    LedgerPrint::Input in;
    in.kind = hangi();
    in.classCode = m_aktifHesapKod;
    in.className = m_fcins2->text();
    in.unitOfMeasure = m_olcuBirimi;
    in.from = startDate()->date();
    in.to = endDate()->date();
    in.firstPage = sayfaNo();
    in.pageLines = satirSayi();
    in.fontSize = yaziBoy();
    in.settings = DocumentSettings::load();
    in.rows = liste()->rows();
    const LedgerPrint::Result r = LedgerPrint::draw(page, in);
    // The window's page number becomes the last page drawn: a ledger that starts on page 1 and
    // ends on page 3 leaves 3, which sonrakiSayfayiYaz raises to 4.
    setSayfaNo(r.lastPage);
    setSat(r.lineCount);
}
