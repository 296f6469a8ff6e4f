// The program's windows as the officer reaches them, over data with long
// values of every kind (full class codes, the largest amounts and quantities,
// long names): shared by the checks that look at every window and printout.

#include "ProgramWindows.h"

#include "app/Openers.h"
#include "ui/WindowRegistry.h"
#include "data/Database.h"
#include "data/Sql.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

namespace {

// Long values of every kind the windows show: full class codes, the largest
// amounts and quantities, long names and descriptions of the length officers type.
const QString LongName = QStringLiteral("Mehmet Ali Büyükşahinoğlu");
const QString LongUnit = QStringLiteral("MÜDÜR YARDIMCILIĞI ODASI VE ARŞİV");
const QString LongDescription = QStringLiteral("ÇALIŞMA MASASI ÖĞRETMEN İÇİN GÜMÜŞ");
const QString LongClass = QStringLiteral("Öğretmen Çalışma Masası ve Sandalyesi");
const QString LongSupplier = QStringLiteral("GÜNEŞ KIRTASİYE VE BÜRO MALZEMELERİ");

} // namespace

// Has to run before the openers built by cases() are called, because they load records by the
// exact keys written here: unit 1111, chart account 253 02 01, voucher 90001, write-off report 1
// and account 111. Changing one of these keys means changing the matching literal further down.
void ProgramWindows::fillData(int year)
{
    // The settings row has the fixed key 1 and replaces one already present. The inserts after it
    // are plain, so a second run on the same databases would add the rows again or run into a key
    // constraint.
    QSqlDatabase genel = Database::connection(DbFile::Genel);
    Sql::exec(genel, QStringLiteral("INSERT OR REPLACE INTO Sabit (Anahtar, KurumAdi, ilAdi, ilKod, KurumKod,"
                                    " MuhasebeBirimiAdi, MuhasebeBirimiKod, CalisYil, CalisAy) VALUES"
                                    " (1, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {QStringLiteral("Şehit Öğretmen Ömer Üçüncüoğlu Mesleki ve Teknik Anadolu Lisesi"),
               QStringLiteral("KAHRAMANMARAŞ / AFŞİN"), QStringLiteral("46.05"), QStringLiteral("99999999"),
               QStringLiteral("Afşin Malmüdürlüğü Muhasebe Birimi"), QStringLiteral("46.05.01"),
               QString::number(year), QStringLiteral("12")});
    // Codes are multiples of 1111, from 1111 to 13332. Unit 1111 gets the long name; it is also
    // the unit stored on every voucher line and the one opened by the "unit loaded" case.
    for (int u = 1; u <= 12; ++u)
        Sql::exec(genel, QStringLiteral("INSERT INTO Unite_K (UniteKod, UniteAd) VALUES (?, ?)"),
                  {QString::number(u * 1111), u == 1 ? LongUnit : QStringLiteral("Fen Laboratuvarı %1").arg(u)});
    // Two branches of three levels, where each code extends the one before it. The third level is
    // the prefix of the class codes made below.
    const QStringList accounts{QStringLiteral("150"), QStringLiteral("150 01"), QStringLiteral("150 01 04"),
                               QStringLiteral("253"), QStringLiteral("253 02"), QStringLiteral("253 02 01")};
    for (const QString &a : accounts)
        Sql::exec(genel, QStringLiteral("INSERT INTO HESAP_K (HesapKod, HesapAd) VALUES (?, ?)"),
                  {a, QStringLiteral("Büro ve Öğretim Mefruşatı Demirbaşları ") + a});
    // Odd numbers give durable codes and even ones consumable codes: c = 1 makes "253 02 01 901"
    // and c = 2 makes "150 01 04 902". The voucher lines use exactly these two, so the loop must
    // keep producing them. All twelve share one name and differ only by code.
    for (int c = 1; c <= 12; ++c) {
        const QString code = (c % 2 ? QStringLiteral("253 02 01 ") : QStringLiteral("150 01 04 "))
                             + QString::number(900 + c);
        Sql::exec(genel, QStringLiteral("INSERT INTO URUN_K (HesapKod, MalzAdi, Birimi, KDV1) VALUES (?, ?, ?, ?)"),
                  {code, LongClass, QStringLiteral("KİLOGRAM"), QStringLiteral("20")});
    }

    QSqlDatabase envarta = Database::connection(DbFile::Envarta);
    // Vouchers 90001 to 90003 are dated the 11th to the 13th of December of the given year.
    for (int v = 1; v <= 3; ++v) {
        const QString date = QStringLiteral("%1-12-%2").arg(year).arg(10 + v);
        // The receipt (G) and the issue (C) share a voucher number, so FisNo alone does not
        // identify a voucher; FCins has to be part of any lookup, as in the write-off update
        // below.
        for (const QString &kind : {QStringLiteral("G"), QStringLiteral("C")}) {
            Sql::exec(envarta, QStringLiteral("INSERT INTO FIS_B (FisNo, Tarih, KabulSayi, KabulTarih, TeslimAlan,"
                                              " NeredenGeldigi, FCins, BelgeTarih, BelgeSayi, BelgeTur)"
                                              " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {90000 + v, date, QStringLiteral("2024/99999"), date, LongName, LongSupplier, kind, date,
                       QStringLiteral("FTR-2024-0000099999"), QStringLiteral("Fatura")});
            // Six vouchers of 25 lines make 150 rows. Odd lines are durable, which is 13 of the
            // 25.
            for (int s = 1; s <= 25; ++s) {
                const bool durable = s % 2;
                Sql::exec(envarta,
                          QStringLiteral("INSERT INTO FIS (FCinss, Satir, Tarih, FisNo, HesapKod, Ozellik, Birimi,"
                                         " Miktar, FCins, BirimFiyat, BelgeTarih, BelgeSayi, Unite, IslemTur,"
                                         " SicilNo, KDV, Cikan, KimeVerildigi) VALUES"
                                         " ('', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {s, date, 90000 + v,
                           durable ? QStringLiteral("253 02 01 901") : QStringLiteral("150 01 04 902"),
                           LongDescription, QStringLiteral("KİLOGRAM"), kind == u"G" ? 99999 : 0, kind,
                           1234567.89, date, QStringLiteral("FTR-2024-0000099999"), QStringLiteral("1111"),
                           kind == u"G" ? 1 : 19, QStringLiteral("253.02.01.901-%1").arg(90000 + s), 20,
                           kind == u"C" ? 99999 : 0, LongName});
            }
        }
    }
    // Report 1 writes off three durable lines of the first receipt.
    Sql::exec(envarta, QStringLiteral("UPDATE FIS SET FCinss = 'D', Cikan = 99999, KabulSayi = '1', KabulTarih = ?"
                                      " WHERE FisNo = 90001 AND FCins = 'G' AND Satir IN (1, 3, 5)"),
              {QStringLiteral("%1-12-20").arg(year)});
    // The report header carries number 1 and the 20th of December, the same number and date that
    // the update above wrote into KabulSayi and KabulTarih of the three lines. writeOff() loads it
    // by that number.
    Sql::exec(envarta, QStringLiteral("INSERT INTO DUSUM_B (FisNo, Tarih, KomisyonBaskaniAdi, KomisyonBaskaniUnvani,"
                                      " UyeAdi, UyeUnvani) VALUES (1, ?, ?, ?, ?, ?)"),
              {QStringLiteral("%1-12-20").arg(year), LongName, QStringLiteral("Müdür Yardımcısı"), LongName,
               QStringLiteral("Teknik Öğretmen")});

    QSqlDatabase okul = Database::connection(DbFile::Okul);
    // Account codes are multiples of 111, from 111 to 1332; account() loads the first.
    for (int a = 1; a <= 12; ++a)
        Sql::exec(okul, QStringLiteral("INSERT INTO CariHesap_Kart (CariHesapKod, CariHesapAd, VergiKimlikNo,"
                                       " VergiDaire, Aciklama, Telefon, TCNo, Adres, Adres2)"
                                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QString::number(a * 111), LongName, QStringLiteral("1234567890"),
                   QStringLiteral("Kahramanmaraş Vergi Dairesi"), LongSupplier, QStringLiteral("0 (344) 712 34 56"),
                   QStringLiteral("12345678901"), QStringLiteral("Atatürk Mahallesi Cumhuriyet Cad."),
                   QStringLiteral("No: 123/45 Afşin")});
    // All 120 movements belong to account 111, so the other accounts stay without any. Odd rows
    // are debts and even rows credits, 60 of each: 74,074,073.40 against 74,814,813.00, which
    // leaves a credit balance of 740,739.60.
    for (int m = 1; m <= 120; ++m)
        Sql::exec(okul, QStringLiteral("INSERT INTO CariHesap_Hareket (CariHesapKod, Tarih, CariTur, Aciklama,"
                                       " BORC, ALACAK) VALUES ('111', ?, '1', ?, ?, ?)"),
                  {QStringLiteral("%1-12-17").arg(year), LongSupplier, m % 2 ? 1234567.89 : 0,
                   m % 2 ? 0 : 1246913.55});
}

namespace {

QWidget *shownWindow(const QString &name)
{
    // Gives null both when no window is registered under the name and when it is not exposed
    // before the wait times out, so callers see one kind of failure.
    QWidget *w = WindowRegistry::find(name);
    if (!w || !QTest::qWaitForWindowExposed(w))
        return nullptr;
    // Keyboard focus works only in the active window, so this comes before any key a caller sends.
    QApplication::setActiveWindow(w);
    // Five rounds of about 10 ms let work that the window queued while opening, such as layout and
    // painting, finish before the caller touches it.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
    return w;
}

QWidget *openByEntry(const Opener &o)
{
    // The target's name serves twice: the entry opens it, then shownWindow() looks it up in the
    // registry.
    if (!Openers::openTarget(o))
        return nullptr;
    return shownWindow(o.target);
}

template <typename T = QWidget>
T *child(QWidget *w, const char *name)
{
    // A null window passes through as null, so helpers can be chained without checking each step.
    // The result is also null when the named child exists but is not a T.
    return w ? w->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

void press(QWidget *target, Qt::Key key)
{
    // With no target the key is skipped and only the event rounds below run.
    if (target) {
        target->setFocus();
        QTest::keyClick(target, key);
    }
    // Work that the key set off may be queued, so it gets time to finish before the caller looks
    // at the result or searches for a new window.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
}

// Types a value into a box and presses Enter, as the officer loads a record.
QWidget *load(QWidget *w, const char *box, const QString &value)
{
    // Null here means that the window did not open or has no such box.
    auto *e = child<QLineEdit>(w, box);
    if (!e)
        return nullptr;
    // setText() replaces what the box held but sends no key events; the Enter that follows is what
    // asks for the record. The window is returned whether or not a record was found.
    e->setText(value);
    press(e, Qt::Key_Return);
    return w;
}

void doubleClickFirstRow(QAbstractItemView *view)
{
    // An empty view has no first cell to aim at, so nothing is clicked.
    if (!view || !view->model() || view->model()->rowCount() == 0)
        return;
    // visualRect() is in viewport coordinates, which is why the clicks go to the viewport and not
    // to the view itself.
    const QRect cell = view->visualRect(view->model()->index(0, 0));
    // An item view takes a double click on a cell that was not pressed before as a plain press, so
    // a single click on the same cell goes first.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
}

// The window a button or key of another window opens.
QWidget *openedFrom(QWidget *w, const std::function<void(QWidget *)> &act, const QString &name)
{
    if (!w)
        return nullptr;
    // The action has to return before the lookup starts, so this suits windows that are shown
    // without a blocking dialog loop. If the action opens nothing, the lookup by name is what
    // reports it.
    act(w);
    return shownWindow(name);
}

QWidget *voucher(const QString &entry)
{
    // The entry must be one that Openers::find() knows, since its result is dereferenced at once.
    // The number typed next exists as both receipt and issue, so the entry decides which kind is
    // loaded.
    QWidget *w = openByEntry(*Openers::find(entry));
    return load(w, "FisNo", QStringLiteral("90001"));
}

QWidget *writeOff()
{
    QWidget *w = openByEntry(*Openers::find(QStringLiteral("Command1")));
    return load(w, "FisNo", QStringLiteral("1"));
}

QWidget *account()
{
    QWidget *w = openByEntry(*Openers::find(QStringLiteral("Command10")));
    return load(w, "CariHesapKod", QStringLiteral("111"));
}

} // namespace

QList<ProgramWindows::Case> ProgramWindows::cases()
{
    QList<Case> list;
    // The menu has an empty opener because no helper here opens it; a caller must test for that
    // before calling.
    list.append({QStringLiteral("Menu"), {}});
    QSet<QString> seen;
    // Buttons come first, so when a button and a menu item lead to the same window, the button's
    // entry is kept.
    for (const QList<Opener> *entries : {&Openers::buttons(), &Openers::menuItems()}) {
        for (const Opener &o : *entries) {
            if (o.kind != Opener::Open)
                continue;
            // One target opened with different Hangi or FCins values counts as separate windows: a
            // target X gives "XG" and "XC". A missing value adds an empty string, which leaves the
            // target alone as the key.
            const QString key = o.target + o.values.value(QStringLiteral("Hangi")).toString()
                                + o.values.value(QStringLiteral("FCins")).toString();
            if (seen.contains(key))
                continue;
            seen.insert(key);
            // The closure holds its own copy of the entry, as it runs after this loop has ended.
            const Opener copy = o;
            list.append({o.control + QStringLiteral(" ") + o.target, [copy] { return openByEntry(copy); }});
        }
    }
    // What the officer reaches from there: records loaded, the windows they open.
    const auto pressIn = [](const char *name, Qt::Key key) {
        // When the window has no child of that name, the key goes to the window itself.
        return [name, key](QWidget *w) { press(child(w, name) ? child(w, name) : w, key); };
    };
    const auto clickIn = [](const char *name) {
        return [name](QWidget *w) {
            // A missing button is passed over silently; the failure then shows as null from the
            // window lookup.
            if (auto *b = child<QAbstractButton>(w, name))
                QTest::mouseClick(b, Qt::LeftButton);
        };
    };
    // Each case from here on starts again from a menu entry, so none depends on a window left by
    // the one before.
    list.append({QStringLiteral("receipt voucher loaded"), [] { return voucher(QStringLiteral("Command13")); }});
    list.append({QStringLiteral("issue voucher loaded"), [] { return voucher(QStringLiteral("CmdCikis")); }});
    // The helpers are captured by value because the case runs after cases() has returned and its
    // locals are gone. The names they hold are string literals, which live as long as the program.
    list.append({QStringLiteral("voucher list"),
                 [=] { return openedFrom(voucher(QStringLiteral("Command13")), clickIn("Command3"), "FIS_L"); }});
    list.append({QStringLiteral("material list of the voucher (F10)"),
                 [=] { return openedFrom(voucher(QStringLiteral("Command13")), pressIn("FisNo", Qt::Key_F10), "Malzeme_L"); }});
    list.append({QStringLiteral("voucher document"),
                 [=] { return openedFrom(voucher(QStringLiteral("Command13")), pressIn("FisNo", Qt::Key_F2), "FisYaz"); }});
    list.append({QStringLiteral("requisition document"),
                 [=] { return openedFrom(voucher(QStringLiteral("CmdCikis")), pressIn("FisNo", Qt::Key_F7), "IstekYaz"); }});
    list.append({QStringLiteral("assignment document"),
                 [=] { return openedFrom(voucher(QStringLiteral("CmdCikis")), clickIn("Command1"), "ZimmetYaz"); }});
    list.append({QStringLiteral("write-off report loaded"), [] { return writeOff(); }});
    list.append({QStringLiteral("write-off report on a class code"), [] {
                     // The class-code cell shows the "Malzeme Ara" button beside it.
                     QWidget *w = writeOff();
                     auto *t = child<QTableWidget>(w, "T");
                     // Without the table the window is still returned, so it gets looked at in its
                     // loaded state.
                     if (!t)
                         return w;
                     const QRect cell = t->visualRect(t->model()->index(0, 1));
                     QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
                     QCoreApplication::processEvents();
                     return w;
                 }});
    list.append({QStringLiteral("write-off item picker"),
                 [=] { return openedFrom(writeOff(), clickIn("Command8"), "Dusum_L1"); }});
    list.append({QStringLiteral("write-off report list"),
                 [=] { return openedFrom(writeOff(), clickIn("Command3"), "Dusulen_L"); }});
    list.append({QStringLiteral("write-off document"),
                 [=] { return openedFrom(writeOff(), pressIn("FisNo", Qt::Key_F2), "DusumYaz"); }});
    list.append({QStringLiteral("account loaded"), [] { return account(); }});
    list.append({QStringLiteral("account movement date in edit"), [] {
                     QWidget *w = account();
                     auto *t3 = child<QTableWidget>(w, "T3");
                     if (!t3)
                         return w;
                     t3->setFocus();
                     // Row 11 is the twelfth, well within the 120 movements of account 111. The
                     // cell must become current first, because edit() is given the current index.
                     t3->setCurrentCell(11, 1);
                     t3->edit(t3->currentIndex());
                     QCoreApplication::processEvents();
                     return w;
                 }});
    list.append({QStringLiteral("account list from the card"),
                 [=] { return openedFrom(account(), clickIn("c3"), "CariHesap_L"); }});
    list.append({QStringLiteral("unit loaded"), [] {
                     return load(openByEntry(*Openers::find(QStringLiteral("Command3"))), "UniteKod", "1111");
                 }});
    list.append({QStringLiteral("account of the chart loaded"), [] {
                     return load(openByEntry(*Openers::find(QStringLiteral("cmd2"))), "HesapKod", "253 02 01");
                 }});
    list.append({QStringLiteral("code change with a line picked"), [] {
                     QWidget *w = openByEntry(*Openers::find(QStringLiteral("BT")));
                     // The window is returned even if its list is empty, in which case no line
                     // gets picked.
                     doubleClickFirstRow(child<QAbstractItemView>(w, "T"));
                     return w;
                 }});
    list.append({QStringLiteral("class list of the code change"),
                 [=] { return openedFrom(openByEntry(*Openers::find(QStringLiteral("BT"))), clickIn("Image1"), "Urun_L"); }});
    return list;
}
