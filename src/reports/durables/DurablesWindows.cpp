/*
 * Builds two list reports and one preview report on durable goods and hands them to the print
 * code. In the two RaporFormu windows derle reads the choices on the form, fills the list through
 * Durables::buildList or Durables::buildCount and notes what it listed. yazdir then copies the
 * rows out of the list, so paper shows what the last build left there, while the dates are read
 * from the form at the moment of printing. The third window has no list: a pick puts the unit's
 * code in a hidden field, and the report is built from that field and drawn in the print preview.
 */
#include "reports/durables/DurablesWindows.h"

#include "ui/Dialogs.h"
#include "ui/KeyMap.h"
#include "common/Amounts.h"
#include "ui/PrintService.h"
#include "common/RunState.h"
#include "ui/WindowRegistry.h"
#include "reports/ChooserReads.h"
#include "reports/RaporSecici.h"
#include "reports/durables/DurablesBuild.h"
#include "reports/durables/DurablesPrint.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString NoUnitText = QStringLiteral("  Ünite-Birim Kaydı Bulunamadı .. ");
const QString BittiText = QStringLiteral("  Bitti... ");

// Matches headers, widths and alignment by zero-based position. The headers decide how many
// columns there are: surplus widths are ignored and a missing one becomes 1000 twips. With right =
// {2, 5} the third and sixth columns are right-aligned.
QVector<ReportColumn> columns(const QStringList &headers, const QVector<int> &twips,
                            const QSet<int> &right)
{
    QVector<ReportColumn> out;
    for (int i = 0; i < headers.size(); ++i)
        out.append({headers.at(i), right.contains(i) ? Qt::AlignRight : Qt::AlignLeft, twips.value(i, 1000)});
    return out;
}

// Widths of the list's columns in twips (millimetres of the design times 56.7).
const QVector<int> ListeGenislik = {500, 1300, 751, 2801, 3553, 1200, 2699, 2440};

// The button runs the same Toplu as F5. The window is the receiver, so the connection ends with
// it.
QPushButton *yenidenListe(RaporFormu *window)
{
    auto *b = new QPushButton(QStringLiteral("Yeniden Liste"));
    b->setObjectName(QStringLiteral("Command16"));
    b->setToolTip(QStringLiteral("Yeniden Döküm"));
    QObject::connect(b, &QPushButton::clicked, window, &RaporFormu::Toplu);
    return b;
}

// A working year of 0 or less counts as not set, and the current calendar year takes its place.
int calisYil()
{
    const int year = RunState::instance().workingYear();
    return year > 0 ? year : QDate::currentDate().year();
}

// The end date: the default end date at the window's first activation, then
// whatever the user set (a return to the window keeps it).
QDate bitisTarihi(bool &konuldu, const QDate &current)
{
    if (konuldu)
        return current;
    // The flag is a member of the calling window, passed by reference: each window takes the
    // default once, and from the second call on gets back the date it passed in.
    konuldu = true;
    return RunState::defaultEndDate(calisYil(), QDate::currentDate());
}

} // namespace

// ---------------------------------------------------------------- DayanikListe

DayanikListe::DayanikListe(QWidget *parent)
    : RaporFormu(parent)
{
    setObjectName(QStringLiteral("DayanikListe"));
    setWindowTitle(QStringLiteral("Dayanıklı Taşınır Listesi"));
    // The headings of variant D stand only until derle sets those of the variant in force.
    setColumns(columns(Durables::listHeaders(QStringLiteral("D")), ListeGenislik, {2, 5}));
    setOpenWidth(3200);
    setPrintButton(QStringLiteral("F2_ Yaz"), QStringLiteral("Kağıda Yazma."));
    setPrintKeys({Qt::Key_F2, Qt::Key_F3});
    keys()->on(Qt::Key_F5, [this](const KeyMap::Press &) {
        Toplu();
        return true;
    });

    m_baslik = new QLabel;
    m_baslik->setObjectName(QStringLiteral("Baslik"));
    m_baslik->setStyleSheet(QStringLiteral("color: red; font-size: 14pt;"));
    addStripWidget(m_baslik);

    m_uniteAd1 = new RaporSecici(QStringLiteral("UniteAd1"));
    m_uniteAd1->setDoldurucu([] {
        const auto units = Durables::unitChoices();
        // The ok flag and the error of the read travel with the names, so a failed read can be
        // told from an empty list.
        ChooserReads::Choices names{{}, units.ok, units.error};
        for (const Durables::Unit &u : *units)
            names->append(u.name);
        return names;
    });
    m_uniteAd1->setEditText(QString());
    connect(m_uniteAd1, &RaporSecici::secildi, this, [this](const QString &text) {
        // A blank or "0" empties the box and builds nothing. An empty box means every unit at the
        // next build.
        if (text.trimmed().isEmpty() || text == QLatin1String("0")) {
            m_uniteAd1->setEditText(QString());
            return;
        }
        Toplu();
    });
    auto *frame = new QGroupBox(QStringLiteral("Ünite Seçim"));
    auto *fl = new QVBoxLayout(frame);
    fl->addWidget(m_uniteAd1);
    addPanelWidget(frame);
    addPanelWidget(yenidenListe(this));
}

// Every activation lists from the start of the variant's range, unit by unit:
// the chosen unit is let go.
void DayanikListe::aktivasyon()
{
    // Emptied before the base class runs, so a build started from there finds no name and takes
    // every unit.
    m_uniteAd1->setEditText(QString());
    RaporFormu::aktivasyon();
}

void DayanikListe::varsayilanTarihler()
{
    // With working year 2024 the consumption list starts on 01.01.2024, the durable list on
    // 01.01.1900. The start is set afresh on each call, the end date only on the first.
    const QDate start = hangi() == QLatin1String("T") ? QDate(calisYil(), 1, 1) : QDate(1900, 1, 1);
    setDates(start, bitisTarihi(m_bitisKonuldu, endDate()->date()));
}

// Walks the units in one call and stays in the loop while the question is open. Stopping at a unit
// leaves its rows, code and name in place for yazdir; going on clears the list first. With units
// of 3, 0 and 5 lines the question comes after the first and the third, and the second is passed
// over silently.
void DayanikListe::derle()
{
    // Any variant other than "T" is treated as "D", here and in yazdir.
    const QString hangi = this->hangi() == QLatin1String("T") ? QStringLiteral("T") : QStringLiteral("D");
    setWindowTitle(hangi == QLatin1String("T") ? QStringLiteral("Birim Tüketim Liste")
                                               : QStringLiteral("Dayanıklı Taşınır Liste"));
    setColumns(columns(Durables::listHeaders(hangi), ListeGenislik, {2, 5}));
    liste()->clear();

    const QString chosen = m_uniteAd1->currentText().trimmed();
    const auto found = Durables::units(chosen);
    if (!found) {
        Dialogs::tell(this, QStringLiteral("Ünite listesi okunamadı: ") + found.error, windowTitle(),
                      Dialogs::Critical);
        return;
    }
    QVector<Durables::Unit> units = *found;
    if (units.isEmpty()) {
        Dialogs::tell(this, NoUnitText, windowTitle());
        Dialogs::tell(this, BittiText, windowTitle());
        return;
    }
    // The empty result has already returned above, so this can only shorten the vector.
    if (!chosen.isEmpty())
        units.resize(1);  // of two units of the same name, the first
    for (const Durables::Unit &u : units) {
        // Set before the build, so the heading also moves on to units that turn out to have no
        // lines.
        m_uniteKod = u.code;
        m_uniteAd = u.name;
        m_baslik->setText(u.code + QStringLiteral(" - ") + u.name);
        const Durables::ListResult r =
            Durables::buildList({hangi, startDate()->date(), endDate()->date(), u.code});
        if (!r.ok) {
            Dialogs::tell(this, QStringLiteral("Liste hazırlanamadı: ") + r.error, windowTitle(),
                          Dialogs::Critical);
            return;
        }
        if (r.rows.isEmpty())
            continue;
        liste()->setRows(r.rows);
        // A chosen unit with lines ends here, without the question or the closing message.
        if (!chosen.isEmpty())
            return;
        // Answering no keeps the rows on screen, where yazdir can still take them.
        if (!Dialogs::ask(this, QStringLiteral("YENi Birim-Ünite Dökümü devam edecek mi ?"), windowTitle()))
            return;
        liste()->clear();
    }
    // Reached when the units are used up, or when the chosen unit has no lines. The list is empty
    // in both cases.
    Dialogs::tell(this, BittiText, windowTitle());
}

void DayanikListe::yazdir(PageLayer &page)
{
    Durables::ListPrint in;
    in.variant = hangi() == QLatin1String("T") ? QStringLiteral("T") : QStringLiteral("D");
    in.rows = liste()->rows();
    in.unitCode = m_uniteKod;
    in.unitName = m_uniteAd;
    in.from = startDate()->date();
    in.to = endDate()->date();
    // Read before m_baski is raised below: the first printout carries no number, the second 1, the
    // third 2.
    in.printNumber = baskiNo();
    in.fontSize = yaziBoy();
    in.settings = DocumentSettings::load();
    ++m_baski;
    Durables::printList(page, in);
}

// ---------------------------------------------------------------- SayimTutanak

SayimTutanak::SayimTutanak(QWidget *parent)
    : RaporFormu(parent)
{
    setObjectName(QStringLiteral("SayimTutanak"));
    setWindowTitle(QStringLiteral("Sayim Tutanağı"));
    // Twelve widths for the twelve cells of a row. The table on paper uses cells 1 to 11, so
    // moving a cell here means changing printCount too.
    setColumns(columns(Durables::countHeaders(),
                       {300, 1400, 2600, 800, 1000, 1100, 1800, 1500, 1400, 1200, 1200, 1400}, {4, 5, 6, 7}));
    setOpenWidth(3200);
    setPrintButton(QStringLiteral("F2_ Yaz"), QStringLiteral("Kağıda Yazma."));
    setPrintKeys({Qt::Key_F2, Qt::Key_F3});
    keys()->on(Qt::Key_F5, [this](const KeyMap::Press &) {
        Toplu();
        return true;
    });
    // Every class of every account; an empty start proposes the consumables.
    addKodAraligi(true, QStringLiteral("150"));
    addPanelWidget(yenidenListe(this));
}

void SayimTutanak::varsayilanTarihler()
{
    // Unlike the consumption list, the count starts in 1900 whatever the working year is.
    setDates(QDate(1900, 1, 1), bitisTarihi(m_bitisKonuldu, endDate()->date()));
}

void SayimTutanak::derle()
{
    Durables::CountRequest r;
    r.from = startDate()->date();
    r.to = endDate()->date();
    // The two code fields are reached through pointers that may be null; a missing field reads as
    // an empty code.
    const QString bas = baslaKodu() ? baslaKodu()->text() : QString();
    const QString bit = bitisKodu() ? bitisKodu()->currentText() : QString();
    // One end is enough: "150" with an empty end still sets hasRange and passes an empty rangeEnd.
    r.hasRange = !bas.isEmpty() || !bit.isEmpty();
    r.rangeStart = bas;
    r.rangeEnd = bit;
    // Cleared before the build, so a failed read or an empty range does not leave the rows of an
    // earlier build to be printed.
    liste()->clear();
    const Durables::CountResult s = Durables::buildCount(r);
    switch (s.status) {
    case Durables::CountResult::Status::ReadFailed:
        Dialogs::tell(this, QStringLiteral("Sayım tutanağı hazırlanamadı: ") + s.error, windowTitle(),
                      Dialogs::Critical);
        return;
    case Durables::CountResult::Status::NoClasses:
        // The range asked for becomes the message's title: codes 150 and 153 give "150 - 153".
        Dialogs::tell(this, QStringLiteral("  Malzeme Kaydı Bulunamadı .. "),
                      r.hasRange ? bas.trimmed() + QStringLiteral(" - ") + bit.trimmed() : QStringLiteral(" "));
        return;
    case Durables::CountResult::Status::Ok:
        break;
    }
    // Taken over only after a build that succeeded. The class in the printed heading does not come
    // from here: printCount works it out from the rows.
    m_hesapKod = s.lastCode;
    m_hesapAdi = s.lastName;
    m_olcuBirimi = s.lastUnit;
    liste()->setRows(s.rows);
}

void SayimTutanak::yazdir(PageLayer &page)
{
    Durables::CountPrint in;
    in.rows = liste()->rows();
    in.from = startDate()->date();
    in.to = endDate()->date();
    in.printNumber = baskiNo();
    in.fontSize = yaziBoy();
    in.settings = DocumentSettings::load();
    ++m_baski;
    Durables::printCount(page, in);
}

// ---------------------------------------------------------------- Dayanak2

Dayanak2::Dayanak2(QWidget *parent)
    : QWidget(parent)
{
    // Esc closes the window.
    auto *keys = new KeyMap(this);
    keys->on(Qt::Key_Escape, [this](const KeyMap::Press &) {
        close();
        return true;
    });
    setObjectName(QStringLiteral("Dayanak2"));
    setWindowTitle(QStringLiteral("Dayanıklı Liste  Raporlama"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Ünite Seçimi"));
    label->setObjectName(QStringLiteral("Label1"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    m_uniteAd1 = new QComboBox;
    m_uniteAd1->setObjectName(QStringLiteral("UniteAd1"));
    m_uniteAd1->setEditable(true);
    // Typed text does not become an item, so each item keeps the code doldur gave it.
    m_uniteAd1->setInsertPolicy(QComboBox::NoInsert);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(11.25);
    f.setBold(true);
    m_uniteAd1->setFont(f);
    m_uniteAd1->setStyleSheet(QStringLiteral("color: #000080;"));
    layout->addWidget(m_uniteAd1);
    // The code of the unit found last: the report's key, not for the user's eye.
    m_uniteNo = new QLineEdit;
    m_uniteNo->setObjectName(QStringLiteral("UniteNo"));
    m_uniteNo->setReadOnly(true);
    m_uniteNo->hide();
    layout->addWidget(m_uniteNo);
    resize(256, 226);

    // Filled before the signals are connected, so the text changes made while filling reach no
    // handler.
    doldur();
    connect(m_uniteAd1, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        // Emptying the box raises this signal again with an empty text, which matches neither
        // case, so it stops there.
        if (text == QLatin1String(" ") || text == QLatin1String("0"))
            m_uniteAd1->setEditText(QString());
    });
    // activated is raised by the user's picks and not by setCurrentIndex, so sec can set the index
    // without calling itself.
    connect(m_uniteAd1, qOverload<int>(&QComboBox::activated), this, &Dayanak2::sec);
}

void Dayanak2::doldur()
{
    m_uniteAd1->clear();
    const auto units = Durables::unitChoices();
    if (!units) {
        Dialogs::tell(this, QStringLiteral("Ünite listesi okunamadı."), windowTitle(), Dialogs::Critical);
        return;
    }
    // Each name keeps the code of its unit, so a pick never reaches another unit.
    for (const Durables::Unit &u : *units)
        m_uniteAd1->addItem(u.name, u.code);
    // The first item added to an empty combo box becomes current; the text is cleared so that no
    // unit looks chosen.
    m_uniteAd1->setEditText(QString());
}

void Dayanak2::sec(int index)
{
    // sec is public and may be called with any index; one outside the items does nothing.
    if (index < 0 || index >= m_uniteAd1->count())
        return;
    const QString text = m_uniteAd1->itemText(index);
    if (text.trimmed().isEmpty() || text == QLatin1String("0")) {
        m_uniteAd1->setEditText(QString());
        return;
    }
    // A direct caller has not moved the box as a pick does, and the report takes the unit's name
    // from its text.
    m_uniteAd1->setCurrentIndex(index);
    const QString code = m_uniteAd1->itemData(index).toString();
    // A unit that cannot be read is no unit here, as one not stored.
    if (Durables::units(text)->isEmpty() && code.isEmpty()) {
        // Reached only when the name finds no unit and the item has no code either. An item with a
        // code goes on to the report.
        Dialogs::tell(this, NoUnitText, windowTitle());
        return;
    }
    // Must precede the call, which takes the code from this field.
    m_uniteNo->setText(code);
    DayanikRaporGoster();
}

// Takes the code from the hidden field and the name from the box, two separate sources that sec
// keeps in step. A caller that sets one has to set the other, or the report carries the wrong
// name.
void Dayanak2::DayanikRaporGoster()
{
    const QString code = m_uniteNo->text();
    const Durables::OneUnitResult r = Durables::buildOneUnit(code);
    if (!r.ok) {
        Dialogs::tell(this, QStringLiteral("Rapor hazırlanamadı: ") + r.error, windowTitle(), Dialogs::Critical);
        return;
    }
    Durables::OneUnitPrint in;
    in.unitName = m_uniteAd1->currentText();
    in.today = QDate::currentDate();
    for (const Durables::OneUnitLine &s : r.rows)
        in.rows.append({s.date, s.voucherNo, s.description, Amounts::generalForm(s.quantity), s.registryNo});
    in.total = Amounts::generalForm(r.total);
    PrintService::Options options;
    options.title = QStringLiteral("Dayanıklı");
    // The data is captured by value, so the drawing owns its copy and does not depend on this
    // method's locals, however late or often it is run.
    PrintService::preview(this, [in](PageLayer &page) { Durables::printOneUnit(page, in); }, options);
}

// Each factory makes a new window without a parent on every call. The names have to be registered
// before a window is asked for by name.
void registerDurablesWindows()
{
    WindowRegistry::add(QStringLiteral("DayanikListe"), [] { return new DayanikListe; });
    WindowRegistry::add(QStringLiteral("SayimTutanak"), [] { return new SayimTutanak; });
    WindowRegistry::add(QStringLiteral("Dayanak2"), [] { return new Dayanak2; });
}
