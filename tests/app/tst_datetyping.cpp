// Dates typed by keys into every kind of date editor of the program: the
// voucher grid, the voucher header, the write-off header, the current
// accounts' movement grid, a report window and a list window. The officer
// writes a date with points (or without them); what is typed is what lands,
// and an impossible date is refused with a message while the editor keeps
// the date it held.

#include "TestSupport.h"
#include "WindowTest.h"

#include "accounts/CariHesap.h"
#include "accounts/CurrentAccountStore.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "app/Startup.h"
#include "ui/Dialogs.h"
#include "common/RunState.h"
#include "ui/WindowRegistry.h"
#include "vouchers/FIS_K.h"
#include "ui/FisIzgarasi.h"
#include "vouchers/VoucherColumns.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace {

const QDate Held(2026, 12, 15);  // what every editor holds before the typing

enum class Kind { VoucherGrid, VoucherHeader, WriteOff, AccountsGrid, Report, List };

using WindowTest::open;

QWidget *focused(QWidget *fallback)
{
    QWidget *f = QApplication::focusWidget();
    return f ? f : fallback;
}

// Sends the text key by key to whatever has the focus; the first key to first.
void type(QWidget *first, const QString &text)
{
    for (int i = 0; i < text.size(); ++i)
        QTest::sendKeyEvent(QTest::Click, i == 0 ? first : focused(first), Qt::Key_unknown, QString(text.at(i)),
                            Qt::NoModifier);
}

void enter(QWidget *fallback)
{
    QTest::keyClick(focused(fallback), Qt::Key_Return);
}

QString heldText()
{
    return Held.toString("dd.MM.yyyy");
}

// One kind of editor opened on a window, holding a date, ready for typing.
struct Editor {
    QPointer<QWidget> window;
    QPointer<QDateEdit> box;      // the header, report and list kinds
    FisIzgarasi *voucherGrid = nullptr;
    QTableWidget *accounts = nullptr;
    QWidget *firstKey = nullptr;  // where the first typed key goes

    // What the editor holds now, as the officer sees it stored.
    QString stored() const
    {
        if (voucherGrid)
            return voucherGrid->text(1, Col::BelgeTarih);
        if (accounts)
            return accounts->item(0, 1) ? accounts->item(0, 1)->text() : QString();
        return box ? box->date().toString("dd.MM.yyyy") : QStringLiteral("(kapandı)");
    }
    bool isGrid() const { return voucherGrid || accounts; }
};

Editor openEditor(Kind kind, const QString &cellText = heldText())
{
    Editor e;
    auto boxIn = [&e](const char *window, const char *name, const ModeValues &values = {}) {
        e.window = open(QString::fromLatin1(window), values);
        e.box = e.window ? e.window->findChild<QDateEdit *>(QString::fromLatin1(name)) : nullptr;
        if (!e.box)
            return;
        e.box->setDate(Held);
        e.box->setFocus(Qt::TabFocusReason);  // entered as the officer enters it: the day is selected
        e.firstKey = e.box;
    };
    switch (kind) {
    case Kind::VoucherGrid: {
        auto *w = qobject_cast<FIS_K *>(open("FIS_K", {{"ilk1", "1"}, {"FCins", "G"}, {"Hangi", "G"}}));
        e.window = w;
        if (!w)
            break;
        e.voucherGrid = w->grid();
        e.voucherGrid->setText(1, Col::BelgeTarih, cellText);
        e.voucherGrid->setCurrent(1, Col::BelgeTarih);
        e.voucherGrid->focusGrid();
        // A digit typed on the grid goes into the date itself.
        e.firstKey = e.voucherGrid->table();
        break;
    }
    case Kind::VoucherHeader:
        boxIn("FIS_K", "Tarih", {{"ilk1", "1"}, {"FCins", "G"}, {"Hangi", "G"}});
        break;
    case Kind::WriteOff:
        boxIn("Dusum", "Tarih");
        break;
    case Kind::AccountsGrid: {
        auto *w = qobject_cast<CariHesap *>(open("CariHesap"));
        e.window = w;
        if (!w)
            break;
        e.accounts = w->movements();
        e.accounts->setItem(0, 1, new QTableWidgetItem(cellText));
        // The date picker lies over the cell once it is clicked.
        const QRect cell = e.accounts->visualRect(e.accounts->model()->index(0, 1));
        QTest::mouseClick(e.accounts->viewport(), Qt::LeftButton, {}, cell.center());
        e.firstKey = qobject_cast<QDateEdit *>(QApplication::focusWidget());
        break;
    }
    case Kind::Report:
        boxIn("DayanikListe", "Tarih");
        break;
    case Kind::List:
        boxIn("FIS_L", "Tarih");
        break;
    }
    return e;
}

// The messages about a typed date (a report window says other things too).
QStringList dateMessages()
{
    QCoreApplication::processEvents();  // a refusal is said right after the key
    QStringList out;
    for (const QString &t : Dialogs::told())
        if (t.contains("tarih"))
            out << t;
    return out;
}

// "5.3.2025" as the message names it: "05.03.2025".
QString typedAsShown(const QString &typed)
{
    QStringList parts = QString(typed).replace(',', '.').split('.');
    for (int i = 0; i < 2 && i < parts.size(); ++i)
        parts[i] = parts[i].rightJustified(2, '0');
    return parts.join('.');
}

const char *kindName(Kind k)
{
    switch (k) {
    case Kind::VoucherGrid: return "voucher grid";
    case Kind::VoucherHeader: return "voucher header";
    case Kind::WriteOff: return "write-off";
    case Kind::AccountsGrid: return "accounts grid";
    case Kind::Report: return "report window";
    case Kind::List: return "list window";
    }
    return "";
}

const QList<Kind> Kinds{Kind::VoucherGrid, Kind::VoucherHeader, Kind::WriteOff,
                        Kind::AccountsGrid, Kind::Report,       Kind::List};

} // namespace

Q_DECLARE_METATYPE(Kind)

class DateTypingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void typedDateLands_data();
    void typedDateLands();
    void emptyGridCell_data();
    void emptyGridCell();
    void partOfADate_data();
    void partOfADate();
    void refusalShownWhileTheCellEditorCloses();
    void accountDateTypedIsStored_data();
    void accountDateTypedIsStored();

private:
    TestDataFolder *m_folder = nullptr;
};

void DateTypingTest::initTestCase()
{
    Startup::registerAllWindows();
}

void DateTypingTest::init()
{
    m_folder = new TestDataFolder;
    QVERIFY2(m_folder->ok(), qPrintable(m_folder->error()));
    RunState::instance().setWorkingYear(Held.year());
    Dialogs::clearTold();
}

void DateTypingTest::cleanup()
{
    WindowRegistry::closeAll(false);
    delete m_folder;
}

void DateTypingTest::typedDateLands_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("lands");  // empty: refused, the editor keeps what it held
    const QList<QPair<QString, QString>> cases{
        {"05.03.2025", "05.03.2025"}, {"5.3.2025", "05.03.2025"},   {"05032025", "05.03.2025"},
        {"1.1.2025", "01.01.2025"},   {"20.11.2024", "20.11.2024"}, {"29.02.2024", "29.02.2024"},
        {"31.1.2025", "31.01.2025"},  {"1,1,2025", "01.01.2025"},   {"31.02.2025", ""},
        {"00.13.2025", ""},           {"29.02.2025", ""},           {"5.13.2025", ""},
    };
    for (Kind kind : Kinds)
        for (const auto &[typed, lands] : cases)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(kindName(kind), typed))) << kind << typed << lands;
}

void DateTypingTest::typedDateLands()
{
    QFETCH(Kind, kind);
    QFETCH(QString, typed);
    QFETCH(QString, lands);
    Editor e = openEditor(kind);
    QVERIFY(e.window && e.firstKey);
    QCOMPARE(e.stored(), heldText());
    Dialogs::clearTold();

    type(e.firstKey, typed);
    const QString held = lands.isEmpty() ? heldText() : lands;
    if (lands.isEmpty()) {
        QCOMPARE(dateMessages().size(), 1);
        QCOMPARE(dateMessages().first(),
                 QString("\"%1\" geçerli bir tarih değil. Tarihi gün.ay.yıl olarak düzeltiniz.").arg(typedAsShown(typed)));
    } else {
        QVERIFY2(dateMessages().isEmpty(), qPrintable(dateMessages().join(" | ")));
    }
    // The editor shows what it holds: the date typed, or what it held.
    auto *editor = qobject_cast<QDateEdit *>(e.firstKey);
    if (!editor && e.voucherGrid)
        editor = e.voucherGrid->dateEditor();
    QVERIFY(editor);
    QCOMPARE(editor->date().toString("dd.MM.yyyy"), held);
    QCOMPARE(editor->text(), held);
    if (e.isGrid())
        enter(e.window);  // leaving the cell keeps it
    QCOMPARE(e.stored(), held);
    QCOMPARE(dateMessages().size(), lands.isEmpty() ? 1 : 0);
}

// A date typed into an empty cell takes the parts not typed from today; a
// refused one leaves the cell empty.
void DateTypingTest::emptyGridCell_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("lands");
    const QDate today = QDate::currentDate();
    for (Kind kind : {Kind::VoucherGrid, Kind::AccountsGrid}) {
        QTest::newRow(qPrintable(QStringLiteral("%1: whole date").arg(kindName(kind))))
            << kind << "5.3.2025" << "05.03.2025";
        QTest::newRow(qPrintable(QStringLiteral("%1: day and month").arg(kindName(kind))))
            << kind << "5.3" << QDate(today.year(), 3, 5).toString("dd.MM.yyyy");
        QTest::newRow(qPrintable(QStringLiteral("%1: impossible").arg(kindName(kind))))
            << kind << "31.02.2025" << "";
    }
}

void DateTypingTest::emptyGridCell()
{
    QFETCH(Kind, kind);
    QFETCH(QString, typed);
    QFETCH(QString, lands);
    Editor e = openEditor(kind, QString());
    QVERIFY(e.window && e.firstKey);
    type(e.firstKey, typed);
    enter(e.window);
    QCOMPARE(e.stored(), lands);
    QCOMPARE(dateMessages().size(), lands.isEmpty() ? 1 : 0);
}

// Part of a date and Enter: the parts not typed stay as they were; a year
// typed in part is no year.
void DateTypingTest::partOfADate_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("lands");
    for (Kind kind : {Kind::VoucherGrid, Kind::AccountsGrid, Kind::VoucherHeader, Kind::Report}) {
        QTest::newRow(qPrintable(QStringLiteral("%1: day").arg(kindName(kind)))) << kind << "7" << "07.12.2026";
        QTest::newRow(qPrintable(QStringLiteral("%1: day and month").arg(kindName(kind))))
            << kind << "7.1" << "07.01.2026";
        QTest::newRow(qPrintable(QStringLiteral("%1: corrected").arg(kindName(kind))))
            << kind << "8\b7.01." << "07.01.2026";
        QTest::newRow(qPrintable(QStringLiteral("%1: impossible day and month").arg(kindName(kind))))
            << kind << "31.02" << "";
        QTest::newRow(qPrintable(QStringLiteral("%1: half a year").arg(kindName(kind))))
            << kind << "7.1.20" << "";
    }
}

void DateTypingTest::partOfADate()
{
    QFETCH(Kind, kind);
    QFETCH(QString, typed);
    QFETCH(QString, lands);
    Editor e = openEditor(kind);
    QVERIFY(e.window && e.firstKey);
    for (int i = 0; i < typed.size(); ++i) {
        QWidget *target = i == 0 ? e.firstKey : focused(e.firstKey);
        if (typed.at(i) == u'\b')
            QTest::keyClick(target, Qt::Key_Backspace);
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(typed.at(i)), Qt::NoModifier);
    }
    QVERIFY(dateMessages().isEmpty());
    enter(e.window);
    QCOMPARE(e.stored(), lands.isEmpty() ? heldText() : lands);
    QCOMPARE(dateMessages().size(), lands.isEmpty() ? 1 : 0);
}

// The refusal's message box takes the focus, and the accounts grid closes its
// cell editor (and deletes it) while the box is up: the program goes on, and
// the cell keeps its date.
void DateTypingTest::refusalShownWhileTheCellEditorCloses()
{
    Editor e = openEditor(Kind::AccountsGrid);
    QVERIFY(e.window && e.firstKey);
    QPointer<QWidget> editor = e.firstKey;
    bool shown = false;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&shown] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            shown = true;
            box->close();
        }
    });
    answer.start(20);
    Dialogs::setTestMode(false);
    type(e.firstKey, "31.02.2025");
    QTRY_VERIFY(shown);
    Dialogs::setTestMode(true);
    QTRY_VERIFY(!editor);
    QCOMPARE(e.stored(), heldText());
}

void DateTypingTest::accountDateTypedIsStored_data()
{
    QTest::addColumn<bool>("storedRow");  // the row holds a stored movement (else an empty row)
    QTest::addColumn<QString>("reach");   // how the date cell is made current: "click", "arrow"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leave");   // "Enter", "Tab"
    QTest::addColumn<QString>("stored");  // the date in the data file
    QTest::newRow("empty row, click") << false << "click" << "15.05.2025" << "Enter" << "2025-05-15";
    QTest::newRow("empty row, click, no points") << false << "click" << "15052025" << "Enter" << "2025-05-15";
    QTest::newRow("empty row, click, short") << false << "click" << "5.5.2025" << "Enter" << "2025-05-05";
    QTest::newRow("empty row, arrow key") << false << "arrow" << "15.05.2025" << "Enter" << "2025-05-15";
    QTest::newRow("empty row, left by Tab") << false << "click" << "15.05.2025" << "Tab" << "2025-05-15";
    QTest::newRow("stored row, click") << true << "click" << "15.05.2025" << "Enter" << "2025-05-15";
    QTest::newRow("stored row, arrow key") << true << "arrow" << "1.12.2024" << "Enter" << "2024-12-01";
    QTest::newRow("stored row, left by Tab") << true << "click" << "29.02.2024" << "Tab" << "2024-02-29";
}

// The card's movement grid typed as the officer types it: the date cell
// clicked (or reached by an arrow key), the date's digits, Enter or Tab; the
// debit typed the same way, F1. What lands in the data file is the date
// typed, never today's; the card's own boxes keep what they hold.
void DateTypingTest::accountDateTypedIsStored()
{
    QFETCH(bool, storedRow);
    QFETCH(QString, reach);
    QFETCH(QString, typed);
    QFETCH(QString, leave);
    QFETCH(QString, stored);
    AccountCard card;
    card.code = "7";
    card.name = QStringLiteral("Güneş Kırtasiye ve Büro Malzemeleri");
    card.adres = QStringLiteral("Atatürk Mah. Cumhuriyet Cad.");
    QVector<AccountMovement> movements;
    if (storedRow)
        movements.append({QDate(2025, 1, 2), "1", QStringLiteral("Kırtasiye alımı"), 12345.67, 0});
    QVERIFY(CurrentAccountStore::save(card, movements));

    auto *w = qobject_cast<CariHesap *>(open("CariHesap"));
    QVERIFY(w);
    auto *code = w->findChild<QLineEdit *>("CariHesapKod");
    code->setText("7");
    code->setFocus();
    enter(w);
    QTableWidget *t3 = w->movements();
    QCOMPARE(w->nameBox()->text(), card.name);
    QStringList boxes;
    for (QLineEdit *box : w->findChildren<QLineEdit *>())
        if (!box->isReadOnly() && box->window() == w && !t3->isAncestorOf(box))
            boxes << box->objectName() + "=" + box->text();

    const int row = 0;
    const auto click = [t3](int r, int c) {
        const QRect cell = t3->visualRect(t3->model()->index(r, c));
        QTest::mouseClick(t3->viewport(), Qt::LeftButton, {}, cell.center());
    };
    if (reach == "click") {
        click(row, 1);
    } else {
        click(row, 2);  // the type cell, then one cell left by the arrow key
        QWidget *f = focused(t3);
        if (f != t3)
            QTest::keyClick(f, Qt::Key_Escape);  // out of the type box, back on the grid
        QCOMPARE(QApplication::focusWidget(), t3);
        QTest::keyClick(t3, Qt::Key_Left);
    }
    QCOMPARE(t3->currentColumn(), 1);
    type(focused(t3), typed);
    if (leave == "Enter")
        enter(w);
    else
        QTest::keyClick(focused(w), Qt::Key_Tab);
    QCOMPARE(t3->item(row, 1)->text(), QDate::fromString(stored, Qt::ISODate).toString("dd.MM.yyyy"));
    if (!storedRow) {
        click(row, 4);
        type(focused(t3), "12345,67");
        enter(w);
    }
    QStringList after;
    for (QLineEdit *box : w->findChildren<QLineEdit *>())
        if (!box->isReadOnly() && box->window() == w && !t3->isAncestorOf(box))
            after << box->objectName() + "=" + box->text();
    QCOMPARE(after, boxes);

    QTest::keyClick(focused(w), Qt::Key_F1);
    QVERIFY2(dateMessages().isEmpty(), qPrintable(dateMessages().join(" | ")));
    const QSqlDatabase okul = Database::connection(DbFile::Okul);
    QCOMPARE(Sql::scalar(okul, "SELECT count(*) FROM CariHesap_Hareket WHERE CariHesapKod = '7'").toInt(), 1);
    QCOMPARE(Sql::scalar(okul, "SELECT Tarih FROM CariHesap_Hareket WHERE CariHesapKod = '7'").toString(), stored);
    QCOMPARE(Sql::scalar(okul, "SELECT BORC FROM CariHesap_Hareket WHERE CariHesapKod = '7'").toDouble(), 12345.67);
    QCOMPARE(Sql::scalar(okul, "SELECT CariHesapAd || '|' || Adres FROM CariHesap_Kart WHERE CariHesapKod = '7'")
                 .toString(),
             card.name + "|" + card.adres);
}

QTEST_MAIN(DateTypingTest)
#include "tst_datetyping.moc"
