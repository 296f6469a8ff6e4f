/*
 * Tests the pick lists of the voucher grid and header, and what a pick or a typed text writes into
 * a line. The first half calls the VoucherLookups functions directly: they read the class and unit
 * tables and return a description of the cells to write, without touching a window. The second
 * half opens FIS_K on the same fixture and checks that the combo editors carry those results into
 * the grid, the focus and the name fields. Picks and typing are kept apart throughout, since the
 * same text can have a different effect depending on how it was entered.
 */
#include "TestSupport.h"

#include "common/RunState.h"
#include "ui/WindowRegistry.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "vouchers/FIS_K.h"
#include "ui/FisIzgarasi.h"
#include "vouchers/VoucherColumns.h"
#include "vouchers/VoucherLookups.h"
#include "vouchers/VouchersWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

using namespace VoucherLookups;

namespace {

// The smallest master data that shows the list rules: three coded classes (one
// name with an apostrophe, one starting with "İ"), one class not yet coded,
// two classes sharing a name, two units.
void addFixture()
{
    // Classes and units live in the Genel file, while the voucher headers used further down are in
    // Envarta, so the tests open a connection to each as needed.
    QSqlDatabase genel = Database::connection(DbFile::Genel);
    Sql::exec(genel, "CREATE TABLE IF NOT EXISTS URUN_K (HesapKod TEXT, MalzAdi TEXT, Birimi TEXT,"
                     " KDV1 TEXT, Barkod TEXT, Stok REAL, EskiKod TEXT)");
    Sql::exec(genel, "CREATE TABLE IF NOT EXISTS Unite_K (UniteKod TEXT, UniteAd TEXT)");
    // The order of the rows matters: "Zımba" is stored first with code 150 03 01 001 and rate 18,
    // then with 150 03 01 002 and rate 1, so a lookup by name shows which row it took. The blanks
    // after the second "ADET" check that the unit is trimmed.
    const QList<QVariantList> classes = {
        {"150 01 01 001", "Kalem", "ADET", "18"},
        {"253 02 01 001", "O'Neil Masa", "ADET  ", "8"},
        {"150 02 01 001", QString::fromUtf8("İnce Kağıt"), "TOP", ""},
        {QVariant(), "Bant", "ADET", "18"},
        {"150 03 01 001", "Zımba", "ADET", "18"},
        {"150 03 01 002", "Zımba", "ADET", "1"},
    };
    for (const QVariantList &c : classes)
        Sql::exec(genel, "INSERT INTO URUN_K (HesapKod, MalzAdi, Birimi, KDV1) VALUES (?, ?, ?, ?)", c);
    // The blanks at the end are deliberate: the unit list shows the name without them, yet picking
    // that name must still find this row.
    Sql::exec(genel, "INSERT INTO Unite_K (UniteKod, UniteAd) VALUES ('1', ?)",
              {QString::fromUtf8("Müdür Odası  ")});
    Sql::exec(genel, "INSERT INTO Unite_K (UniteKod, UniteAd) VALUES ('2', ?)",
              {QString::fromUtf8("Öğretmen'ler Odası")});
}

// The voucher window on the fixture, line 1 current in the given column.
FIS_K *openVoucherWindow(int column)
{
    // The working year and month are set before the window is opened, so that it starts in the
    // current period.
    RunState::instance().setWorkingYear(QDate::currentDate().year());
    RunState::instance().setWorkingMonth(QDate::currentDate().month());
    registerVouchersWindows();
    auto *w = qobject_cast<FIS_K *>(WindowRegistry::open("FIS_K", {{"FCins", "G"}, {"Hangi", "G"}, {"ilk1", "1"}}));
    // QVERIFY expands to a bare return and cannot stand in a function that returns a value. The
    // helper therefore gives back nullptr and each test checks the pointer itself.
    if (!w)
        return nullptr;
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w))
        qWarning("window not active");
    w->grid()->setCurrent(1, column);
    w->grid()->focusGrid();
    return w;
}

// A pick from a combo's list, as the mouse or an arrow key makes it.
void choose(QComboBox *combo, const QString &item)
{
    // findText needs the list to be filled already, so a box that builds its list on focus must be
    // focused before this is called. A failed check leaves only this helper, and the calling test
    // goes on.
    const int index = combo->findText(item);
    QVERIFY2(index >= 0, qPrintable(item));
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so the
    // signal is sent by hand.
    Q_EMIT combo->activated(index);
}

// A pick the way the user makes it: the box's list opened, the item taken
// with Enter; the list closing gives the box its focus back.
void pickFromOpenList(QComboBox *combo, const QString &item)
{
    // The focus comes first because some boxes fill their list only then; the search for the item
    // below would otherwise find nothing.
    combo->setFocus();
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    const int index = combo->findText(item);
    QVERIFY2(index >= 0, qPrintable(item));
    // This only moves the highlight in the open list. The pick itself is made by the Enter key
    // sent to the view on the next line.
    combo->view()->setCurrentIndex(combo->model()->index(index, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QTRY_VERIFY(!combo->view()->isVisible());
}

} // namespace

// The slots up to emptyTablesGiveEmptyLists need no window. A slot named like a function of
// VoucherLookups, such as unitList or typedCode, hides it inside the class, so those calls carry
// the namespace.
class LookupsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listRule_data();
    void listRule();
    void classLists();
    void unitList();
    void headerListsByKind();
    void codeChoice_data();
    void codeChoice();
    void typedCode_data();
    void typedCode();
    void nameChoice_data();
    void nameChoice();
    void unitChoice_data();
    void unitChoice();
    void kindChoice();
    void emptyTablesGiveEmptyLists();
    // on the voucher window
    void windowClassListsAtLoad();
    void windowCodeChoiceAndTypedCode();
    void windowNameChoice();
    void windowUnitChoiceAndTypedCode();
    void windowKindChoiceAndTypedText();
    void windowHeaderListOnFocus();
    void windowPicksFromOpenLists();
};

// The rule compares a value only with the one before it, starting from an empty text. In "A",
// missing, "A" the gap sets the remembered value back to empty, so the second "A" is new again and
// both are listed. Repeats that stand apart also stay, so a list is free of duplicates only if its
// rows come in sorted.
void LookupsTest::listRule_data()
{
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QStringList>("items");
    const QVariant missing;
    QTest::newRow("distinct") << QVariantList{"A", "B"} << QStringList{"A", "B"};
    QTest::newRow("consecutive duplicate") << QVariantList{"A", "A", "B"} << QStringList{"A", "B"};
    QTest::newRow("apart duplicate kept") << QVariantList{"A", "B", "A"} << QStringList{"A", "B", "A"};
    QTest::newRow("missing skipped") << QVariantList{missing, "A"} << QStringList{"A"};
    QTest::newRow("first empty skipped") << QVariantList{"", "A"} << QStringList{"A"};
    QTest::newRow("missing resets to empty") << QVariantList{"A", missing, "A"} << QStringList{"A", "A"};
}

void LookupsTest::listRule()
{
    QFETCH(QVariantList, values);
    QFETCH(QStringList, items);
    QVector<ListRow> rows;
    // A missing value and an empty one both turn into an empty text, so the raw value is passed
    // along with it to keep the two apart.
    for (const QVariant &v : values)
        rows.append({v, v.toString(), {}});
    QCOMPARE(applyListRule(rows), items);
}

// In plain byte order "İ" would sort after "Z" and put "İnce Kağıt" last; here it has to come
// before "Kalem". The code list follows the order of the names too, which is why 150 02 stands
// before 150 01.
void LookupsTest::classLists()
{
    TestDataFolder folder;
    QVERIFY2(folder.ok(), qPrintable(folder.error()));
    addFixture();
    // Name order the Turkish way ("İ" between "I" and "K"); the uncoded class
    // "Bant" is in the name list only; "Zımba", stored under two codes, is
    // twice in the code list and once in the name list.
    QCOMPARE(classCodeList(),
             (QStringList{QString::fromUtf8("150 02 01 001 İnce Kağıt"), "150 01 01 001 Kalem",
                          "253 02 01 001 O'Neil Masa", QString::fromUtf8("150 03 01 001 Zımba"),
                          QString::fromUtf8("150 03 01 002 Zımba")}));
    QCOMPARE(classNameList(),
             (QStringList{"Bant", QString::fromUtf8("İnce Kağıt"), "Kalem", "O'Neil Masa",
                          QString::fromUtf8("Zımba")}));
}

void LookupsTest::unitList()
{
    TestDataFolder folder;
    addFixture();
    QCOMPARE(VoucherLookups::unitList(),
             (QStringList{QString::fromUtf8("Müdür Odası"), QString::fromUtf8("Öğretmen'ler Odası")}));
}

// Each list belongs to one voucher kind. For "G" the receivers are Veli, Ali, Ali and O'Neil,
// which gives three sorted names; the sources are "Market", "Market " and "Depo" plus a missing
// one, which gives two once blanks are trimmed.
void LookupsTest::headerListsByKind()
{
    TestDataFolder folder;
    QSqlDatabase envarta = Database::connection(DbFile::Envarta);
    Sql::exec(envarta, "CREATE TABLE IF NOT EXISTS FIS_B (FisNo INTEGER, Tarih TEXT, KabulSayi TEXT,"
                       " KabulTarih TEXT, TeslimAlan TEXT, NeredenGeldigi TEXT, FCins TEXT, Ozellik TEXT,"
                       " BelgeTarih TEXT, BelgeSayi TEXT, BelgeTur TEXT)");
    const QList<QVariantList> headers = {
        {1, "2023-01-05", "Veli", "Market", "G"},
        {2, "2024-02-05", "Ali", "Market ", "G"},
        {3, "2024-03-05", "Ali", QVariant(), "G"},
        {4, "2024-03-06", QString::fromUtf8("Ayşe"), "Depo", "C"},
        {5, "2024-03-07", "O'Neil", "Depo", "G"},
    };
    for (const QVariantList &h : headers)
        Sql::exec(envarta, "INSERT INTO FIS_B (FisNo, Tarih, TeslimAlan, NeredenGeldigi, FCins)"
                           " VALUES (?, ?, ?, ?, ?)", h);
    QCOMPARE(headerList(HeaderField::TeslimAlan, "G"), (QStringList{"Ali", "O'Neil", "Veli"}));
    QCOMPARE(headerList(HeaderField::TeslimAlan, "C"), QStringList{QString::fromUtf8("Ayşe")});
    QCOMPARE(headerList(HeaderField::NeredenGeldigi, "G"), (QStringList{"Depo", "Market"}));
    // The kind is matched as a plain value, so the quotes in it cannot widen the condition and no
    // voucher is found.
    QCOMPARE(headerList(HeaderField::TeslimAlan, "x' OR '1'='1"), QStringList{});
    // Each value is one step in the index of kind and value, never a walk over the vouchers.
    for (HeaderField field : {HeaderField::TeslimAlan, HeaderField::NeredenGeldigi}) {
        // The statement takes two values, and the kind is given for both.
        const QString plan = queryPlan(DbFile::Envarta, VoucherLookups::headerListStatement(field), {"G", "G"});
        // The pattern wants equality on the kind and "greater than" on the value, which lets each
        // step jump past all vouchers with the name just found: after "Ali" comes "O'Neil",
        // however many vouchers "Ali" has.
        QVERIFY2(plan.contains(QRegularExpression("COVERING INDEX FIS_B_(TeslimAlan|NeredenGeldigi) \\(FCins=\\? AND \\w+>\\?\\)")),
                 qPrintable(plan));
        QVERIFY2(!plan.contains(QRegularExpression("SCAN FIS_B(\\s|$)")), qPrintable(plan));
    }
}

// The item is the text shown in the list, code and name together, and the lookup has to get the
// code out of it: "253 02 01 001 O'Neil Masa" must lead to 253 02 01 001.
void LookupsTest::codeChoice_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("vat");
    // the unit as the line keeps it: trimmed, cut to its width
    QTest::newRow("apostrophe") << "253 02 01 001 O'Neil Masa" << true << "253 02 01 001"
                                << "O'Neil Masa" << "ADET" << "8";
    QTest::newRow("turkish letter, empty rate") << QString::fromUtf8("150 02 01 001 İnce Kağıt") << true
                                                << "150 02 01 001" << QString::fromUtf8("İnce Kağıt")
                                                << "TOP" << "";
    QTest::newRow("unknown code") << "999 99 99 999 Yok" << false << "" << "" << "" << "";
}

void LookupsTest::codeChoice()
{
    QFETCH(QString, item);
    QFETCH(bool, found);
    TestDataFolder folder;
    addFixture();
    const LineWrite w = chooseCode(item);
    QCOMPARE(w.found, found);
    // An unknown code writes no cell, and -1 means that the current column stays as it is. The
    // remaining columns are fetched only when there is something to compare.
    if (!found) {
        QVERIFY(w.cells.isEmpty());
        QCOMPARE(w.nextColumn, -1);
        return;
    }
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, unit);
    QFETCH(QString, vat);
    QCOMPARE(w.cells.value(KodSutun), code);
    QCOMPARE(w.cells.value(AdSutun), name);
    QCOMPARE(w.cells.value(BirimSutun), unit);
    QCOMPARE(w.cells.value(KdvSutun), vat);
    // value() returns an empty text for a cell that is not in the map, so the count is what shows
    // that an empty VAT rate is really written, clearing an older one, and not just left out.
    QCOMPARE(w.cells.size(), 4);
    QCOMPARE(w.nextColumn, int(OzellikSutun));
    QVERIFY(w.gridFocus);
}

// The typed text has to equal a stored code exactly; even one blank in front makes it unknown.
void LookupsTest::typedCode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("name");
    QTest::newRow("known") << "150 01 01 001" << true << "Kalem";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("not trimmed") << " 150 01 01 001" << false << "";
    QTest::newRow("quote is harmless") << "150' OR '1'='1" << false << "";
}

void LookupsTest::typedCode()
{
    QFETCH(QString, typed);
    QFETCH(bool, found);
    QFETCH(QString, name);
    TestDataFolder folder;
    addFixture();
    const LineWrite w = VoucherLookups::typedCode(typed);
    QCOMPARE(w.found, found);
    if (!found) {
        QVERIFY(w.cells.isEmpty());
        return;
    }
    // Only code and name: a typed code brings neither unit nor VAT rate.
    QCOMPARE(w.cells.keys(), (QList<int>{KodSutun, AdSutun}));
    QCOMPARE(w.cells.value(KodSutun), typed);
    QCOMPARE(w.cells.value(AdSutun), name);
}

// The name shared by two classes resolves to the one stored first, so "Zımba" gives 150 03 01 001
// with rate 18 and not 150 03 01 002 with rate 1.
void LookupsTest::nameChoice_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("vat");
    QTest::newRow("apostrophe") << "O'Neil Masa" << "253 02 01 001" << "8";
    QTest::newRow("turkish letter") << QString::fromUtf8("İnce Kağıt") << "150 02 01 001" << "";
    QTest::newRow("shared name: first stored") << QString::fromUtf8("Zımba") << "150 03 01 001" << "18";
}

void LookupsTest::nameChoice()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, vat);
    TestDataFolder folder;
    addFixture();
    const LineWrite w = chooseName(name);
    QVERIFY(w.found);
    QCOMPARE(w.cells.value(AdSutun), name);
    QCOMPARE(w.cells.value(KodSutun), code);
    QCOMPARE(w.cells.value(KdvSutun), vat);
    // A pick by name brings code and rate but leaves the unit alone, and it moves neither the
    // column nor the focus. A pick by code does all of these.
    QVERIFY(!w.cells.contains(BirimSutun));
    QCOMPARE(w.nextColumn, -1);
    QVERIFY(!w.gridFocus);

    // An uncoded class leaves the code cell alone.
    const LineWrite uncoded = chooseName("Bant");
    // keys() of a QMap come in ascending order, so the comparison depends on the column numbers
    // and not on the order in which the cells were written.
    QCOMPARE(uncoded.cells.keys(), (QList<int>{AdSutun, KdvSutun}));
}

// The name passed in is the trimmed one from the list, while the text shown afterwards is the name
// as stored, trailing blanks included. An unknown name stays visible as it was given.
void LookupsTest::unitChoice_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("shown");
    QTest::newRow("trailing blanks stored") << QString::fromUtf8("Müdür Odası") << "1"
                                            << QString::fromUtf8("Müdür Odası  ");
    QTest::newRow("apostrophe") << QString::fromUtf8("Öğretmen'ler Odası") << "2"
                                << QString::fromUtf8("Öğretmen'ler Odası");
    QTest::newRow("unknown") << "Yok" << "" << "Yok";
}

void LookupsTest::unitChoice()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, shown);
    TestDataFolder folder;
    addFixture();
    const UnitChoice c = chooseUnit(name);
    // The unit cell is written in every case. For an unknown name it receives an empty code, so
    // the code of an earlier unit does not remain in the line.
    QCOMPARE(c.write.cells.keys(), QList<int>{UniteSutun});
    QCOMPARE(c.write.cells.value(UniteSutun), code);
    QCOMPARE(c.editorText, shown);
    QCOMPARE(c.unitName, shown);
}

// The cell takes a number and not the position in the list: position 0 gives "1". Valid positions
// run from 0 to 18, so 19 is the first one past the end and must write nothing.
void LookupsTest::kindChoice()
{
    QCOMPARE(kindLabels().size(), 19);
    QCOMPARE(kindLabels().first(), QString::fromUtf8("SatınAlma"));
    QCOMPARE(kindLabels().last(), QString::fromUtf8("Devretme/Bağışlama"));
    const int tuketim = int(kindLabels().indexOf(QString::fromUtf8("Tüketim")));
    QCOMPARE(chooseKind(tuketim).cells, (QMap<int, QString>{{IslemSutun, "10"}}));
    QCOMPARE(chooseKind(0).cells.value(IslemSutun), QString("1"));
    QVERIFY(chooseKind(19).cells.isEmpty());
}

void LookupsTest::emptyTablesGiveEmptyLists()
{
    TestDataFolder folder;
    // No tables at all: every list is empty and no lookup writes anything.
    Sql::exec(Database::connection(DbFile::Genel), "DROP TABLE IF EXISTS URUN_K");
    Sql::exec(Database::connection(DbFile::Genel), "DROP TABLE IF EXISTS Unite_K");
    QVERIFY(classCodeList().isEmpty());
    QVERIFY(classNameList().isEmpty());
    QVERIFY(VoucherLookups::unitList().isEmpty());
    QVERIFY(!VoucherLookups::typedCode("150 01 01 001").found);
    QVERIFY(!chooseCode("150 01 01 001 Kalem").found);
}

void LookupsTest::windowClassListsAtLoad()
{
    TestDataFolder folder;
    addFixture();
    FIS_K *w = openVoucherWindow(Col::HesapKod);
    QVERIFY(w);
    QComboBox *code = w->grid()->comboEditor(Col::HesapKod);
    QComboBox *name = w->grid()->comboEditor(Col::SinifAdi);
    // Both lists have five entries by different ways: six classes less the uncoded "Bant" for the
    // codes, and six less the second "Zımba" for the names.
    QCOMPARE(code->count(), 5);
    QCOMPARE(code->itemText(0), QString::fromUtf8("150 02 01 001 İnce Kağıt"));
    QCOMPARE(name->count(), 5);
    QCOMPARE(name->itemText(0), QString("Bant"));
    // The window is closed while the data folder still exists, because the local folder object is
    // destroyed only when the test returns.
    WindowRegistry::closeAll(true);
}

void LookupsTest::windowCodeChoiceAndTypedCode()
{
    TestDataFolder folder;
    addFixture();
    FIS_K *w = openVoucherWindow(Col::HesapKod);
    QVERIFY(w);
    FisIzgarasi *grid = w->grid();
    QComboBox *code = grid->comboEditor(Col::HesapKod);

    // Typing is not a choice: nothing reaches the line until Enter.
    code->setFocus();
    QTest::keyClicks(code, "150 01 01 001");
    QCOMPARE(grid->text(1, Col::SinifAdi), QString());
    QTest::keyClick(code, Qt::Key_Return);
    // Enter looks the typed code up, writes code and name, and moves on to the name column.
    QCOMPARE(grid->text(1, Col::HesapKod), QString("150 01 01 001"));
    // The name came in as stored, and stays so under the editor placed over it on column 2.
    QCOMPARE(grid->text(1, Col::SinifAdi), QString("Kalem"));
    QCOMPARE(grid->text(1, Col::KDV), QString());  // a typed code brings no VAT rate
    QCOMPARE(grid->col(), int(Col::SinifAdi));

    // A choice on line 2 fills code, name, unit and rate and moves on to the description.
    grid->setCurrent(2, Col::HesapKod);
    choose(code, "253 02 01 001 O'Neil Masa");
    QCOMPARE(grid->text(2, Col::HesapKod), QString("253 02 01 001"));
    QCOMPARE(grid->text(2, Col::SinifAdi), QString("O'Neil Masa"));
    QCOMPARE(grid->text(2, Col::Birimi), QString("ADET"));
    QCOMPARE(grid->text(2, Col::KDV), QString("8"));
    QCOMPARE(grid->row(), 2);
    QCOMPARE(grid->col(), int(Col::Ozellik));
    WindowRegistry::closeAll(true);
}

void LookupsTest::windowNameChoice()
{
    TestDataFolder folder;
    addFixture();
    FIS_K *w = openVoucherWindow(Col::SinifAdi);
    QVERIFY(w);
    FisIzgarasi *grid = w->grid();
    QComboBox *name = grid->comboEditor(Col::SinifAdi);
    name->setFocus();
    // A name typed in full is no choice: Enter only moves on.
    QTest::keyClicks(name, "Kalem");
    QTest::keyClick(name, Qt::Key_Return);
    // "Kalem" has the code 150 01 01 001 in the fixture, so the empty cell proves that typing the
    // name started no lookup.
    QCOMPARE(grid->text(1, Col::HesapKod), QString());
    QCOMPARE(grid->col(), int(Col::Ozellik));

    grid->setCurrent(1, Col::SinifAdi);
    name->setFocus();
    choose(name, QString::fromUtf8("İnce Kağıt"));
    QCOMPARE(grid->text(1, Col::SinifAdi), QString::fromUtf8("İnce Kağıt"));
    QCOMPARE(grid->text(1, Col::HesapKod), QString("150 02 01 001"));
    QCOMPARE(grid->text(1, Col::KDV), QString());
    // The column does not move after a pick by name, unlike a pick by code, which goes on to the
    // description.
    QCOMPARE(grid->col(), int(Col::SinifAdi));
    WindowRegistry::closeAll(true);
}

void LookupsTest::windowUnitChoiceAndTypedCode()
{
    TestDataFolder folder;
    addFixture();
    FIS_K *w = openVoucherWindow(Col::Unite);
    QVERIFY(w);
    FisIzgarasi *grid = w->grid();
    QComboBox *unit = grid->comboEditor(Col::Unite);
    unit->setFocus();  // the list is built now
    QCOMPARE(unit->count(), 2);
    choose(unit, QString::fromUtf8("Öğretmen'ler Odası"));
    // The grid keeps the unit's code, while its name goes to the header field, to the information
    // kept for the line and to the label; all of them have to agree after one pick.
    QCOMPARE(grid->text(1, Col::Unite), QString("2"));
    QCOMPARE(w->findChild<QLineEdit *>("UniteAd2")->text(), QString::fromUtf8("Öğretmen'ler Odası"));
    QCOMPARE(grid->info(1).unitName, QString::fromUtf8("Öğretmen'ler Odası"));
    QCOMPARE(w->findChild<QLabel *>("Label20")->text(), QString::fromUtf8("Öğretmen'ler Odası"));

    // A code typed into the editor stands in the cell at once.
    unit->setEditText(QString());
    QTest::keyClicks(unit, "1");
    // No Enter was sent before this check: the unit column takes each typed character directly,
    // whereas the code column waits for Enter.
    QCOMPARE(grid->text(1, Col::Unite), QString("1"));
    WindowRegistry::closeAll(true);
}

void LookupsTest::windowKindChoiceAndTypedText()
{
    TestDataFolder folder;
    addFixture();
    FIS_K *w = openVoucherWindow(Col::IslemTur);
    QVERIFY(w);
    FisIzgarasi *grid = w->grid();
    QComboBox *kind = grid->comboEditor(Col::IslemTur);
    kind->setFocus();
    choose(kind, QString::fromUtf8("Tüketim"));
    QCOMPARE(grid->text(1, Col::IslemTur), QString("10"));
    // The editor goes on showing the label although the cell below it holds "10".
    QCOMPARE(kind->currentText(), QString::fromUtf8("Tüketim"));
    // The box is emptied first, since the keys would otherwise be added to the label it still
    // shows.
    kind->setEditText(QString());
    QTest::keyClicks(kind, "fire");
    QCOMPARE(grid->text(1, Col::IslemTur), QString("fire"));
    // Enter leaves the kind column current and gives the grid the focus; the
    // typed text is not taken for the matching label.
    QTest::keyClick(kind, Qt::Key_Return);
    QCOMPARE(grid->col(), int(Col::IslemTur));
    QCOMPARE(grid->text(1, Col::IslemTur), QString("fire"));
    QVERIFY(grid->table()->hasFocus());
    WindowRegistry::closeAll(true);
}

void LookupsTest::windowHeaderListOnFocus()
{
    TestDataFolder folder;
    addFixture();
    QSqlDatabase envarta = Database::connection(DbFile::Envarta);
    // addFixture creates only the class and unit tables, so this insert relies on FIS_B being in
    // the data folder already. "Can" belongs to kind "C" and must not appear in a window opened
    // for "G".
    Sql::exec(envarta, "INSERT INTO FIS_B (FisNo, Tarih, TeslimAlan, FCins) VALUES"
                       " (1, '2023-01-05', 'Veli', 'G'), (2, '2024-01-05', 'Ali', 'G'), (3, '2024-01-06', 'Can', 'C')");
    FIS_K *w = openVoucherWindow(Col::HesapKod);
    QVERIFY(w);
    auto *box = w->findChild<QComboBox *>("TeslimAlan");
    box->setEditText("Al");
    // Focusing the box fills its list. "Al" is the beginning of "Ali", so a fill that selected or
    // completed an entry would show up in the text checked below.
    box->setFocus();
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(0), QString("Ali"));
    QCOMPARE(box->itemText(1), QString("Veli"));
    QCOMPARE(box->currentText(), QString("Al"));  // the box keeps its text
    WindowRegistry::closeAll(true);
}

// Repeats picks on three boxes through the real popup, where focus moves to the list and back, a
// path that choose skips by sending the signal itself.
void LookupsTest::windowPicksFromOpenLists()
{
    TestDataFolder folder;
    addFixture();
    Sql::exec(Database::connection(DbFile::Envarta),
              "INSERT INTO FIS_B (FisNo, Tarih, TeslimAlan, FCins) VALUES (1, '2024-01-05', 'Ali', 'G')");
    FIS_K *w = openVoucherWindow(Col::Unite);
    QVERIFY(w);
    FisIzgarasi *grid = w->grid();
    pickFromOpenList(grid->comboEditor(Col::Unite), QString::fromUtf8("Öğretmen'ler Odası"));
    QCOMPARE(grid->text(1, Col::Unite), QString("2"));
    QCOMPARE(w->findChild<QLineEdit *>("UniteAd2")->text(), QString::fromUtf8("Öğretmen'ler Odası"));

    grid->setCurrent(1, Col::IslemTur);
    pickFromOpenList(grid->comboEditor(Col::IslemTur), QString::fromUtf8("Tüketim"));
    QCOMPARE(grid->text(1, Col::IslemTur), QString("10"));

    auto *box = w->findChild<QComboBox *>("TeslimAlan");
    pickFromOpenList(box, "Ali");
    // The box gets the focus again when its list closes, and the picked name has to be still there
    // after that.
    QCOMPARE(box->currentText(), QString("Ali"));
    WindowRegistry::closeAll(true);
}

QTEST_MAIN(LookupsTest)
#include "tst_lookups.moc"
