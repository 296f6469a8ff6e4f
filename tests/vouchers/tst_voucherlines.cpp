// Voucher lines as the officer types them into the real voucher window, by
// keyboard and mouse: the grid's columns hold still while lines fill, a click
// lands in the cell it is aimed at, Enter goes where the kind of voucher
// types, and what is typed and looked up is what F1 stores and a reload shows.

#include "TestSupport.h"
#include "WindowTest.h"

#include "common/Amounts.h"
#include "common/RunState.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "ui/Dialogs.h"
#include "ui/FisIzgarasi.h"
#include "ui/FormParts.h"
#include "ui/WindowRegistry.h"
#include "vouchers/FIS_K.h"
#include "vouchers/VoucherColumns.h"
#include "vouchers/VouchersWindows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolTip>
#include <QtTest>

namespace {

using namespace WindowTest;

const QString LongName = QStringLiteral("Fotokopi Kağıdı A4 Seksen Gramlık Beyaz Top Ambalaj");

// A school's classes and units: a class whose unit is longer than a line
// keeps, a class with a long name, a unit whose code is longer than a line keeps.
void addMasterData()
{
    QSqlDatabase genel = Database::connection(DbFile::Genel);
    const QList<QVariantList> classes = {
        {"150 01 01 001", QStringLiteral("Lazer Yazıcı"), QStringLiteral("Kilogram"), "20"},
        {"150 01 04 001", LongName, QStringLiteral("Paket"), "20"},
        {"253 02 01 001", QStringLiteral("Öğrenci Sırası"), QStringLiteral("ADET"), "18"},
    };
    for (const QVariantList &c : classes)
        Sql::exec(genel, "INSERT INTO URUN_K (HesapKod, MalzAdi, Birimi, KDV1) VALUES (?, ?, ?, ?)", c);
    Sql::exec(genel, "INSERT INTO Unite_K (UniteKod, UniteAd) VALUES ('2', ?), ('31250', ?)",
              {QStringLiteral("Fen Bilgisi Laboratuvarı"), QStringLiteral("Kütüphane")});
}

// Left edge and width of every column of the grid, in the grid's pixels.
QVector<QPair<int, int>> columnPlaces(QTableWidget *t)
{
    QVector<QPair<int, int>> places;
    for (int c = 0; c < t->columnCount(); ++c)
        places << qMakePair(t->columnViewportPosition(c), t->columnWidth(c));
    return places;
}

// The stored line of a voucher, in grid column order, as the data file holds it.
QStringList storedLine(int fisNo, const QString &kind, int satir)
{
    QSqlQuery q = Sql::exec(Database::connection(DbFile::Envarta),
                            "SELECT HesapKod, Ozellik, Birimi, Miktar, BirimFiyat, BelgeTarih, Unite,"
                            " IslemTur, Cikan, KimeVerildigi, AmbarNo, KDV FROM FIS"
                            " WHERE FisNo = ? AND FCins = ? AND Satir = ?",
                            {fisNo, kind, satir});
    if (!q.next())
        return {};
    QStringList out;
    for (int i = 0; i < 12; ++i)
        out << Amounts::storedText(q.value(i));
    out[5] = QDate::fromString(out[5], Qt::ISODate).toString("dd.MM.yyyy");  // dates are kept ISO
    return out;
}

// The same columns of a grid line, as the window shows them.
QStringList shownLine(FisIzgarasi *g, int row)
{
    QStringList out;
    for (int c : {int(Col::HesapKod), int(Col::Ozellik), int(Col::Birimi), int(Col::Miktar),
                  int(Col::BirimFiyat), int(Col::BelgeTarih), int(Col::Unite), int(Col::IslemTur),
                  int(Col::Cikan), int(Col::KimeVerildigi), int(Col::AmbarNo), int(Col::KDV)})
        out << g->text(row, c);
    return out;
}

} // namespace

class VoucherLinesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void columnsHoldStillWhileLinesFill_data();
    void columnsHoldStillWhileLinesFill();
    void enterPassesWhatTheKindDoesNotType_data();
    void enterPassesWhatTheKindDoesNotType();
    void classPickAndTypedCodeEndWhereTheyShould();
    void receiptTypedByKeyboard();
    void issueTypedByKeyboard();
    void lookupShowsWhatReloadShows_data();
    void lookupShowsWhatReloadShows();

private:
    FIS_K *open(const QString &kind);
    void press(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { WindowTest::press(m_w, k, mods); }
    void type(const QString &text) { WindowTest::type(m_w, text); }
    // Clicks the cell of the grid, as the mouse does.
    void clickCell(int row, int col);
    // The class-code list opened with F4 in its box, walked with the arrows, the item taken with Enter.
    void pickCode(const QString &code);
    // From a line's last column to the class code of the next line, by the arrows.
    void nextLine();
    // A class code typed and Enter (the name), Enter on the name and in its box: the description is next.
    void typeCode(const QString &code);
    // The voucher saved with F1 and brought back by its number and Enter.
    void saveAndReload();
    // The lines on screen are the typed ones; F1 stores them cell by cell and a reload shows them.
    void checkSavedAsTyped(const QString &kind, const QList<QStringList> &typed);
    QWidget *focused() const { return QApplication::focusWidget(); }

    TestDataFolder *m_folder = nullptr;
    FIS_K *m_w = nullptr;
};

void VoucherLinesTest::init()
{
    m_folder = new TestDataFolder;
    QVERIFY2(m_folder->ok(), qPrintable(m_folder->error()));
    RunState::instance().setWorkingYear(QDate::currentDate().year());
    RunState::instance().setWorkingMonth(QDate::currentDate().month());
    registerVouchersWindows();
    addMasterData();
}

void VoucherLinesTest::cleanup()
{
    m_w = nullptr;
    WindowRegistry::closeAll(true);
    delete m_folder;
    m_folder = nullptr;
}

FIS_K *VoucherLinesTest::open(const QString &kind)
{
    ModeValues values{{"ilk1", "1"}, {"FCins", kind}, {"Hangi", kind}};
    if (kind == QLatin1String("C")) {
        values.insert("Label2", QStringLiteral("Ambardan Çıkış"));
        values.insert("IslemTur", "10");
    }
    m_w = WindowTest::open<FIS_K>("FIS_K", values);
    if (!m_w)
        qFatal("FIS_K not opened");
    return m_w;
}

void VoucherLinesTest::clickCell(int row, int col)
{
    QTableWidget *t = m_w->grid()->table();
    const QRect cell = t->visualRect(t->model()->index(row - 1, col));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
}

void VoucherLinesTest::pickCode(const QString &code)
{
    QComboBox *codes = m_w->grid()->comboEditor(Col::HesapKod);
    QCOMPARE(focused(), codes);
    press(Qt::Key_F4);
    QTRY_VERIFY(codes->view()->isVisible());
    const int wanted = codes->findText(code, Qt::MatchStartsWith);
    QVERIFY(wanted >= 0);
    for (int i = 0; i <= codes->count() && codes->view()->currentIndex().row() != wanted; ++i)
        QTest::keyClick(codes->view(), Qt::Key_Down);
    QCOMPARE(codes->view()->currentIndex().row(), wanted);
    QTest::keyClick(codes->view(), Qt::Key_Return);
    QTRY_VERIFY(!codes->view()->isVisible());
}

void VoucherLinesTest::nextLine()
{
    press(Qt::Key_Down);
    press(Qt::Key_Home);
    press(Qt::Key_Right);
}

void VoucherLinesTest::typeCode(const QString &code)
{
    type(code);
    press(Qt::Key_Return);
    QCOMPARE(m_w->grid()->col(), int(Col::SinifAdi));
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    QCOMPARE(m_w->grid()->col(), int(Col::Ozellik));
}

void VoucherLinesTest::saveAndReload()
{
    Dialogs::clearTold();
    press(Qt::Key_F1);
    QVERIFY2(Dialogs::told().isEmpty(), qPrintable(Dialogs::told().join(" | ")));
    QCOMPARE(WindowTest::child<QLabel>(m_w, "Picture3")->text().trimmed(), QStringLiteral("Kayıt Yapıldı .."));
    auto *number = WindowTest::child<QLineEdit>(m_w, "FisNo");
    number->setFocus();
    press(Qt::Key_Return);
}

// The columns keep the widths they were given while a line gets a class with
// a long name, a description and the rest: a name longer than its column is
// cut in its cell and shown whole as the cell's tooltip; afterwards a click
// aimed at any cell of the line, or of the next, lands in that cell.
void VoucherLinesTest::columnsHoldStillWhileLinesFill_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("receipt") << "G";
    QTest::newRow("issue") << "C";
}

void VoucherLinesTest::columnsHoldStillWhileLinesFill()
{
    QFETCH(QString, kind);
    open(kind);
    FisIzgarasi *g = m_w->grid();
    QTableWidget *t = g->table();
    const auto before = columnPlaces(t);
    QCOMPARE(t->columnWidth(Col::SinifAdi), FormParts::px(2500));

    clickCell(1, Col::HesapKod);
    pickCode("150 01 04 001");
    QCOMPARE(g->text(1, Col::SinifAdi), LongName);
    type(QStringLiteral("a4 fotokopi kağıdı, 500 yaprak, 80 gr"));
    press(Qt::Key_Return);
    clickCell(1, Col::BirimFiyat);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {},
                       t->visualRect(t->model()->index(0, Col::BirimFiyat)).center());
    type("145.75");
    press(Qt::Key_Return);
    QCOMPARE(columnPlaces(t), before);

    // the long name, cut in its cell, is whole in the cell's tooltip
    const QRect nameCell = t->visualRect(t->model()->index(0, Col::SinifAdi));
    QVERIFY(t->fontMetrics().horizontalAdvance(LongName) > nameCell.width());
    QHelpEvent help(QEvent::ToolTip, nameCell.center(), t->viewport()->mapToGlobal(nameCell.center()));
    QApplication::sendEvent(t->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), LongName);
    QToolTip::hideText();

    for (int row = 1; row <= 2; ++row) {
        for (int col = Col::HesapKod; col <= Col::KDV; ++col) {
            if (t->columnWidth(col) < 10)
                continue;  // the incoming quantity of an issue voucher, all but hidden
            clickCell(row, col);
            QCOMPARE(g->row(), row);
            QCOMPARE(g->col(), col);
            QCOMPARE(columnPlaces(t), before);
            if (col == Col::BelgeTarih) {
                // the date editor over its cell shows the whole date and its button
                QVERIFY(g->dateEditor()->isVisible());
                QVERIFY2(g->dateEditor()->width() >= g->dateEditor()->sizeHint().width(),
                         qPrintable(QStringLiteral("%1 < %2").arg(g->dateEditor()->width())
                                        .arg(g->dateEditor()->sizeHint().width())));
            }
        }
    }
    // A price typed after a click on the price of line 1 is the price.
    clickCell(1, Col::BirimFiyat);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {},
                       t->visualRect(t->model()->index(0, Col::BirimFiyat)).center());
    m_w->grid()->textEditor()->selectAll();
    type("150");
    press(Qt::Key_Return);
    QCOMPARE(g->text(1, Col::BirimFiyat), QStringLiteral("150"));
    QCOMPARE(g->text(1, Col::IslemTur), kind == QLatin1String("C") ? QStringLiteral("10") : QString());
}

// Enter with the grid on the description, and in the editor of the unit of
// measure, lands on the next column the voucher's kind types in: an issue
// voucher stores no incoming quantity, so Enter passes its narrow column.
void VoucherLinesTest::enterPassesWhatTheKindDoesNotType_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("afterDescription");
    QTest::addColumn<int>("afterUnitEditor");
    QTest::newRow("receipt") << "G" << int(Col::Miktar) << int(Col::Miktar);
    QTest::newRow("issue") << "C" << int(Col::BirimFiyat) << int(Col::BirimFiyat);
}

void VoucherLinesTest::enterPassesWhatTheKindDoesNotType()
{
    QFETCH(QString, kind);
    QFETCH(int, afterDescription);
    QFETCH(int, afterUnitEditor);
    open(kind);
    FisIzgarasi *g = m_w->grid();
    clickCell(1, Col::HesapKod);
    pickCode("253 02 01 001");
    QCOMPARE(g->col(), int(Col::Ozellik));
    QCOMPARE(focused(), g->table());
    press(Qt::Key_Return);
    QCOMPARE(g->col(), afterDescription);

    g->setCurrent(2, Col::Birimi);
    g->focusGrid();
    type("kg");
    QCOMPARE(focused(), g->textEditor());
    press(Qt::Key_Return);
    QCOMPARE(g->col(), afterUnitEditor);
    QCOMPARE(g->text(2, Col::Birimi), QStringLiteral("KGADET"));
}

// A class taken from the class-code list (F4, arrows, Enter) fills the line
// and ends on the description; a code typed and Enter ends on the class
// name; in both the grid has the keyboard.
void VoucherLinesTest::classPickAndTypedCodeEndWhereTheyShould()
{
    open("G");
    FisIzgarasi *g = m_w->grid();
    clickCell(1, Col::HesapKod);
    pickCode("150 01 01 001");
    QCOMPARE(g->text(1, Col::SinifAdi), QStringLiteral("Lazer Yazıcı"));
    QCOMPARE(g->row(), 1);
    QCOMPARE(g->col(), int(Col::Ozellik));
    QCOMPARE(focused(), g->table());

    clickCell(2, Col::HesapKod);
    type("150 01 01 001");
    press(Qt::Key_Return);
    QCOMPARE(g->text(2, Col::SinifAdi), QStringLiteral("Lazer Yazıcı"));
    QCOMPARE(g->row(), 2);
    QCOMPARE(g->col(), int(Col::SinifAdi));
    QCOMPARE(focused(), g->table());
    // the line goes on as the hint line says: Enter on the name, Enter in its box, the description
    press(Qt::Key_Return);
    QCOMPARE(focused(), g->comboEditor(Col::SinifAdi));
    press(Qt::Key_Return);
    QCOMPARE(g->col(), int(Col::Ozellik));
    QCOMPARE(focused(), g->table());
}

// Three receipt lines typed with the keyboard alone, as the hint line says
// (Enter moves right, the arrows move anywhere), then F1: the data file holds
// every cell as the grid showed it.
void VoucherLinesTest::receiptTypedByKeyboard()
{
    open("G");
    FisIzgarasi *g = m_w->grid();
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    g->setCurrent(1, Col::Sira);
    g->focusGrid();

    // line 1: a code typed, its name, a description, the class's unit, quantity, price, the kind
    press(Qt::Key_Right);
    typeCode("150 01 01 001");
    type("siyah toner, hp 85a");
    press(Qt::Key_Return);            // the unit: ADET
    press(Qt::Key_Right);             // the quantity
    type("4");
    press(Qt::Key_Return);            // the price
    type("1250.50");
    press(Qt::Key_Return);            // the invoice date
    press(Qt::Key_Return);            // today
    press(Qt::Key_Right);             // the receiving unit: none, the goods stay in store
    press(Qt::Key_Right);             // the kind
    type("1");
    press(Qt::Key_Return);
    QCOMPARE(focused(), g->table());
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Right);         // the VAT rate
    type("20");
    press(Qt::Key_Return);

    // line 2: a class from the list, its unit and VAT rate with it
    nextLine();
    type(" ");                         // into the code box
    pickCode("150 01 04 001");
    type("a4 80 gr");
    press(Qt::Key_Return);            // the unit, as the line keeps it
    press(Qt::Key_Right);
    type("25");
    press(Qt::Key_Return);
    type("89.90");
    press(Qt::Key_Return);
    press(Qt::Key_Return);            // today
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    type("6");
    press(Qt::Key_Return);

    // line 3: receipt given straight to a unit
    nextLine();
    typeCode("253 02 01 001");
    type("çift kişilik, ahşap");
    press(Qt::Key_Return);
    press(Qt::Key_Right);
    type("30");
    press(Qt::Key_Return);
    type("2100");
    press(Qt::Key_Return);
    press(Qt::Key_Return);            // today
    press(Qt::Key_Right);
    type("2");                         // the unit's code
    press(Qt::Key_Return);            // the kind
    QCOMPARE(g->col(), int(Col::IslemTur));
    QCOMPARE(focused(), g->table());
    type("1");
    press(Qt::Key_Return);
    press(Qt::Key_Right);             // the quantity given out
    type("30");
    press(Qt::Key_Return);            // to whom
    type("Mehmet Öztürk");
    press(Qt::Key_Return);            // the store
    type("1");
    press(Qt::Key_Return);            // the VAT rate
    type("18");
    press(Qt::Key_Return);

    // line 2's rate came with its class
    const QList<QStringList> typed = {
        {"150 01 01 001", "SİYAH TONER, HP 85A", "ADET", "4", "1250.50", today, "", "1", "", "", "", "20"},
        {"150 01 04 001", "A4 80 GR", "PAKET", "25", "89.90", today, "", "6", "", "", "", "20"},
        {"253 02 01 001", "ÇİFT KİŞİLİK, AHŞAP", "ADET", "30", "2100", today, "2", "1", "30",
         "MEHMET ÖZTÜRK", "1", "18"},
    };
    checkSavedAsTyped("G", typed);
}

// Two issue lines typed with the keyboard alone. The unit code typed and
// Enter leave the grid on the kind with the keyboard: Enter or the arrow goes
// on to the quantity given out, and nothing typed lands in the kind.
void VoucherLinesTest::issueTypedByKeyboard()
{
    open("C");
    FisIzgarasi *g = m_w->grid();
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    QCOMPARE(g->text(1, Col::IslemTur), QStringLiteral("10"));
    g->setCurrent(1, Col::Sira);
    g->focusGrid();

    // line 1: a class from the list; Enter on the description passes the incoming quantity
    press(Qt::Key_Right);
    type(" ");
    pickCode("150 01 04 001");
    QCOMPARE(g->col(), int(Col::Ozellik));
    press(Qt::Key_Return);
    QCOMPARE(g->col(), int(Col::BirimFiyat));
    type("89.90");
    press(Qt::Key_Return);            // the document date
    press(Qt::Key_Return);            // today
    press(Qt::Key_Right);             // the receiving unit
    type("2");
    press(Qt::Key_Return);
    QCOMPARE(g->col(), int(Col::IslemTur));
    QCOMPARE(focused(), g->table());
    press(Qt::Key_Return);            // past the preset kind, to the quantity given out
    QCOMPARE(g->col(), int(Col::Cikan));
    QCOMPARE(g->text(1, Col::IslemTur), QStringLiteral("10"));
    type("3");
    press(Qt::Key_Return);
    type("Ayşe Yılmaz");
    press(Qt::Key_Return);
    type("1");
    press(Qt::Key_Return);

    // line 2: a typed code, the description typed and Enter onto the unit, the rest
    nextLine();
    typeCode("150 01 01 001");
    type("hp 85a");
    press(Qt::Key_Return);            // the unit of measure: ADET
    press(Qt::Key_Return);            // on to the price
    QCOMPARE(g->col(), int(Col::BirimFiyat));
    type("1250.50");
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_Right);
    type("2");
    press(Qt::Key_Return);            // the kind, with the keyboard on the grid
    type("10");                        // typed here it goes into the kind box
    press(Qt::Key_Return);
    QCOMPARE(g->col(), int(Col::IslemTur));
    press(Qt::Key_Right);
    type("1");
    press(Qt::Key_Return);
    type("Fen Bilgisi Zümresi");
    press(Qt::Key_Return);
    press(Qt::Key_Return);            // past the store, to the VAT rate
    type("20");
    press(Qt::Key_Return);

    // line 1's unit of measure came with its class and was never stepped on
    const QList<QStringList> typed = {
        {"150 01 04 001", "", "Paket", "", "89.90", today, "2", "10", "3", "AYŞE YILMAZ", "1", "20"},
        {"150 01 01 001", "HP 85A", "ADET", "", "1250.50", today, "2", "10", "1", "FEN BİLGİSİ ZÜMRESİ", "", "20"},
    };
    checkSavedAsTyped("C", typed);
}

void VoucherLinesTest::checkSavedAsTyped(const QString &kind, const QList<QStringList> &typed)
{
    FisIzgarasi *g = m_w->grid();
    for (int r = 1; r <= typed.size(); ++r)
        QCOMPARE(shownLine(g, r), typed.at(r - 1));
    const int fisNo = WindowTest::child<QLineEdit>(m_w, "FisNo")->text().toInt();
    saveAndReload();
    for (int r = 1; r <= typed.size(); ++r) {
        // Quantities, price, kind, store and rate are kept as numbers (an
        // empty kind or store as 0) and shown again as the number.
        QStringList stored = typed.at(r - 1);
        for (int i : {3, 4, 7, 8, 10, 11}) {
            if (!stored[i].isEmpty())
                stored[i] = Amounts::generalForm(Amounts::amount(stored[i]));
            else if (i == 7 || i == 10)
                stored[i] = QStringLiteral("0");
        }
        QCOMPARE(storedLine(fisNo, kind, r), stored);
        QCOMPARE(shownLine(g, r), stored);
    }
    QVERIFY(storedLine(fisNo, kind, int(typed.size()) + 1).isEmpty());
}

// What a lookup writes into a cell is what the line keeps and a reload
// shows: the class's unit cut to the line's unit, the class name as the
// class table spells it, a unit's code cut to the line's code.
void VoucherLinesTest::lookupShowsWhatReloadShows_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("shown");
    QTest::newRow("unit of a class picked") << "pick" << int(Col::Birimi) << "Kilogra";
    QTest::newRow("name of a class picked") << "pick" << int(Col::SinifAdi) << "Lazer Yazıcı";
    QTest::newRow("name of a code typed") << "typed" << int(Col::SinifAdi) << "Lazer Yazıcı";
    QTest::newRow("code of a unit picked") << "unit" << int(Col::Unite) << "3125";
}

void VoucherLinesTest::lookupShowsWhatReloadShows()
{
    QFETCH(QString, how);
    QFETCH(int, col);
    QFETCH(QString, shown);
    open("G");
    FisIzgarasi *g = m_w->grid();
    clickCell(1, Col::HesapKod);
    if (how == QLatin1String("typed")) {
        type("150 01 01 001");
        press(Qt::Key_Return);
        press(Qt::Key_Right);
    } else {
        pickCode("150 01 01 001");
    }
    if (how == QLatin1String("unit")) {
        clickCell(1, Col::Unite);
        QComboBox *units = g->comboEditor(Col::Unite);
        QCOMPARE(focused(), units);
        press(Qt::Key_F4);
        QTRY_VERIFY(units->view()->isVisible());
        const int wanted = units->findText(QStringLiteral("Kütüphane"));
        while (units->view()->currentIndex().row() != wanted)
            QTest::keyClick(units->view(), Qt::Key_Down);
        QTest::keyClick(units->view(), Qt::Key_Return);
        QTRY_VERIFY(!units->view()->isVisible());
        clickCell(1, Col::KDV);
    }
    // moving about the line changes no looked-up cell
    clickCell(1, Col::SinifAdi);
    clickCell(1, Col::Ozellik);
    QCOMPARE(g->text(1, col), shown);
    saveAndReload();
    QCOMPARE(g->text(1, col), shown);
    clickCell(1, col);
    QCOMPARE(FisIzgarasi::upper(g->text(1, col)), FisIzgarasi::upper(shown));
}

QTEST_MAIN(VoucherLinesTest)
#include "tst_voucherlines.moc"
