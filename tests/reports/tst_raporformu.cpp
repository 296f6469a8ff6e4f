#include "TestSupport.h"
#include "WindowTest.h"

#include "ui/Dialogs.h"
#include "ui/PrintService.h"
#include "common/RunState.h"
#include "ui/WindowRegistry.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "reports/RaporFormu.h"
#include "reports/ReportListModel.h"
#include "reports/RaporSecici.h"
#include "reports/ChooserReads.h"
#include "reports/ColumnWriter.h"

#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

// The smallest member: one column, a build that counts and lists the
// restrictions it was given, a printout of the rows.
class OrnekRapor : public RaporFormu {
public:
    OrnekRapor()
    {
        setWindowTitle("Örnek");
        setColumns({{" ", Qt::AlignLeft, 339}, {"Değer", Qt::AlignLeft, 2000}});
        setOpenWidth(2000);
        setPageControls(true, true);
        addOzellikSecici();
        addKodAraligi();
        addKimeSecici();
        addUniteSecici();
    }
    QStringList kisitYazilari;
    int yazdirmaSayisi = 0;

protected:
    void derle() override
    {
        kisitlariHazirla();
        kisitYazilari << kisitlar().text();
        liste()->clear();
        liste()->addRow({"1", startDate()->date().toString("dd.MM.yyyy")});
    }
    void yazdir(PageLayer &page) override
    {
        ++yazdirmaSayisi;
        ColumnWriter w(page);
        for (const QStringList &row : liste()->rows())
            w.write(1, row.value(1));
    }
};

class RaporFormuTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { m_folder.reset(); }
    void defaultRange_data();
    void defaultRange();
    void activationBuildsOncePerRealActivation();
    void datesTypedSurviveOwnDialogs();
    void enterInDateBuildsOnce();
    void dateBuildsOnceFinished_data();
    void dateBuildsOnceFinished();
    void keysPrintAndClose();
    void panelSharedFlag();
    void printSetupRanges();
    void choosersRefillAndRestrict();
    void unitLookupFailureSaid();
    void rowsWrittenWhenAskedFor();

private:
    OrnekRapor *open(const QString &hangi);
    std::unique_ptr<TestDataFolder> m_folder;
};

void RaporFormuTest::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    QVERIFY2(m_folder->ok(), qPrintable(m_folder->error()));
    RunState::instance().setWorkingYear(2020);
    WindowRegistry::add("OrnekRapor", [] { return new OrnekRapor; });
}

OrnekRapor *RaporFormuTest::open(const QString &hangi)
{
    auto *w = WindowTest::open<OrnekRapor>("OrnekRapor", {{"Hangi", hangi}});
    if (w)
        QTest::qWait(10);
    return w;
}

void RaporFormuTest::defaultRange_data()
{
    QTest::addColumn<QString>("hangi");
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    const QDate keep(2001, 2, 3);
    QTest::newRow("D") << "D" << 2020 << QDate(2024, 5, 6) << QDate(1900, 1, 1) << QDate(2024, 5, 6);
    QTest::newRow("T earlier year") << "T" << 2020 << QDate(2024, 5, 6) << QDate(2020, 1, 1) << QDate(2020, 12, 31);
    QTest::newRow("T same year") << "T" << 2024 << QDate(2024, 5, 6) << QDate(2024, 1, 1) << QDate(2024, 5, 6);
    QTest::newRow("T later year") << "T" << 2025 << QDate(2024, 2, 29) << QDate(2025, 1, 1) << QDate(2025, 2, 28);
    QTest::newRow("other keeps") << " " << 2024 << QDate(2024, 5, 6) << keep << keep;
}

void RaporFormuTest::defaultRange()
{
    QFETCH(QString, hangi);
    QFETCH(int, year);
    QFETCH(QDate, today);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QDate s(2001, 2, 3), e(2001, 2, 3);
    RaporFormu::varsayilanAralik(hangi, year, today, s, e);
    QCOMPARE(s, start);
    QCOMPARE(e, end);
}

void RaporFormuTest::activationBuildsOncePerRealActivation()
{
    OrnekRapor *w = open("T");
    QVERIFY(w);
    QTRY_COMPARE(w->derlemeSayisi(), 1);
    QCOMPARE(w->startDate()->date(), QDate(2020, 1, 1));
    QCOMPARE(w->findChild<QLineEdit *>("Hangi")->text(), QString("T"));

    // One of the window's own dialogs comes and goes: no activation.
    {
        QDialog box(w);
        box.setModal(true);
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.close();
    }
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::qWait(30);
    QCOMPARE(w->derlemeSayisi(), 1);

    // Another window of the program, then back: one more build.
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTest::qWait(10);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTRY_COMPARE(w->derlemeSayisi(), 2);
    QTest::qWait(30);
    QCOMPARE(w->derlemeSayisi(), 2);

    // The opener's other variant on an open window rebuilds for it.
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTest::qWait(10);
    WindowRegistry::open("OrnekRapor", {{"Hangi", "D"}});
    QTRY_COMPARE(w->derlemeSayisi(), 3);
    QCOMPARE(w->startDate()->date(), QDate(1900, 1, 1));
}

void RaporFormuTest::datesTypedSurviveOwnDialogs()
{
    OrnekRapor *w = open("T");
    QVERIFY(w);
    QTRY_COMPARE(w->derlemeSayisi(), 1);
    // A date the user sets builds once.
    w->startDate()->setDate(QDate(2020, 3, 1));
    QCOMPARE(w->derlemeSayisi(), 2);
    {
        Dialogs::ModalScope modal;
        QWidget box;
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QTest::qWait(10);
    }
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::qWait(30);
    QCOMPARE(w->startDate()->date(), QDate(2020, 3, 1));
    QCOMPARE(w->derlemeSayisi(), 2);
}

void RaporFormuTest::enterInDateBuildsOnce()
{
    OrnekRapor *w = open("D");
    QVERIFY(w);
    QTRY_COMPARE(w->derlemeSayisi(), 1);
    QDateEdit *tarih = w->startDate();
    tarih->setFocus();
    tarih->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(tarih, "15");  // a typed day: the date is not finished yet
    QCOMPARE(w->derlemeSayisi(), 1);
    QTest::keyClick(tarih, Qt::Key_Return);
    QCOMPARE(tarih->date(), QDate(1900, 1, 15));
    QCOMPARE(w->derlemeSayisi(), 2);
    w->endDate()->setFocus();  // leaving the box finishes the date: already built
    QTest::qWait(10);
    QCOMPARE(w->derlemeSayisi(), 2);
}

// A date changed by keys builds once it is finished (Enter, Tab, a click
// elsewhere), never at a key: not at the year's last digit, not at each
// step of the arrow keys.
void RaporFormuTest::dateBuildsOnceFinished_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");    // typed; "U" an Up arrow (a step of the part)
    QTest::addColumn<QString>("finish");  // "Enter", "Tab", "click": on the list
    QTest::addColumn<QDate>("built");     // the date the build sees
    for (const QString finish : {"Enter", "Tab", "click"}) {
        QTest::newRow(qPrintable("whole date, " + finish)) << "Tarih" << "20.08.2020" << finish << QDate(2020, 8, 20);
        QTest::newRow(qPrintable("digits only, " + finish)) << "Tarih" << "20082020" << finish << QDate(2020, 8, 20);
        QTest::newRow(qPrintable("end date, " + finish)) << "Tarih1" << "5.9.2020" << finish << QDate(2020, 9, 5);
        QTest::newRow(qPrintable("stepped up, " + finish)) << "Tarih" << "UUU" << finish << QDate(1900, 1, 4);
    }
}

void RaporFormuTest::dateBuildsOnceFinished()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, finish);
    QFETCH(QDate, built);
    OrnekRapor *w = open("D");
    QVERIFY(w);
    QTRY_COMPARE(w->derlemeSayisi(), 1);
    auto *edit = w->findChild<QDateEdit *>(box);
    edit->setFocus(Qt::TabFocusReason);
    edit->setSelectedSection(QDateTimeEdit::DaySection);
    for (const QChar k : keys) {
        if (k == u'U')
            QTest::keyClick(edit, Qt::Key_Up);
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(k), Qt::NoModifier);
        QCOMPARE(w->derlemeSayisi(), 1);
    }
    QCOMPARE(edit->date(), built);
    if (finish == "Enter")
        QTest::keyClick(edit, Qt::Key_Return);
    else if (finish == "Tab")
        QTest::keyClick(edit, Qt::Key_Tab);
    else
        QTest::mouseClick(w->lstRapor()->viewport(), Qt::LeftButton);
    QVERIFY(!edit->hasFocus() || finish == "Enter");
    QCOMPARE(w->derlemeSayisi(), 2);
    const int column = box == "Tarih" ? 1 : -1;
    if (column > 0)
        QCOMPARE(w->liste()->cell(0, column), built.toString("dd.MM.yyyy"));
    // Leaving the box again builds nothing more for the same range.
    w->lstRapor()->setFocus();
    QTest::qWait(10);
    QCOMPARE(w->derlemeSayisi(), 2);
}

void RaporFormuTest::keysPrintAndClose()
{
    int printed = 0;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    PrintService::setTestSink([&](const PageLayer &page) {
        ++printed;
        orientation = page.pageWidth() > page.pageHeight() ? QPageLayout::Landscape : QPageLayout::Portrait;
    });
    OrnekRapor *w = open("D");
    QVERIFY(w);
    QTRY_COMPARE(w->derlemeSayisi(), 1);
    QTest::keyClick(w->lstRapor(), Qt::Key_F2);
    QCOMPARE(printed, 0);
    QTest::keyClick(w->lstRapor(), Qt::Key_F3);
    QCOMPARE(printed, 1);
    QCOMPARE(orientation, QPageLayout::Landscape);
    QCOMPARE(w->derlemeSayisi(), 1);
    QPointer<QWidget> alive = w;
    QTest::keyClick(w->lstRapor(), Qt::Key_Escape);
    QTRY_VERIFY(alive.isNull());
}

void RaporFormuTest::panelSharedFlag()
{
    OrnekRapor *w = open("D");
    QVERIFY(w);
    auto *panel = w->findChild<QFrame *>("FR(0)");
    auto *boyut = w->findChild<QPushButton *>("Boyut");
    QCOMPARE(boyut->text(), QString(" Gizle >>"));
    // 2000 twips, or wider when a caption in it needs more room
    QCOMPARE(panel->width(), std::max(133, panel->sizeHint().width()));
    const int openWidth = panel->width();
    boyut->click();
    QVERIFY(RunState::instance().panelHidden());
    QCOMPARE(boyut->text(), QString(" <<"));
    QCOMPARE(panel->width(), std::max(33, panel->sizeHint().width()));
    QVERIFY(panel->width() < openWidth);
    QPointer<QWidget> alive = w;
    w->close();
    QTRY_VERIFY(alive.isNull());
    // The next window opens collapsed.
    w = open("D");
    QVERIFY(w);
    QCOMPARE(w->findChild<QFrame *>("FR(0)")->width(),
             std::max(33, w->findChild<QFrame *>("FR(0)")->sizeHint().width()));
    QCOMPARE(w->findChild<QPushButton *>("Boyut")->text(), QString(" <<"));
    w->findChild<QPushButton *>("Boyut")->click();
    QVERIFY(!RunState::instance().panelHidden());
}

void RaporFormuTest::printSetupRanges()
{
    OrnekRapor *w = open("D");
    QVERIFY(w);
    auto *yaziBoy = w->findChild<QSpinBox *>("YaziBoy");
    auto *satirSayi = w->findChild<QSpinBox *>("SatirSayi");
    QCOMPARE(w->yaziBoy(), 8);
    QCOMPARE(w->satirSayi(), 53);
    yaziBoy->setValue(40);
    satirSayi->setValue(3);
    QCOMPARE(w->yaziBoy(), 12);
    QCOMPARE(w->satirSayi(), 45);
    auto *sayfaNo = w->findChild<QLineEdit *>("SayfaNo");
    QCOMPARE(sayfaNo->text(), QString("1"));
    sayfaNo->clear();
    QCOMPARE(w->sayfaNo(), 1);
    QTest::keyClicks(sayfaNo, "7x");
    QCOMPARE(sayfaNo->text(), QString("7"));
}

void RaporFormuTest::choosersRefillAndRestrict()
{
    QSqlDatabase env = Database::connection(DbFile::Envarta);
    QSqlDatabase gen = Database::connection(DbFile::Genel);
    Sql::exec(env, "INSERT INTO FIS (HesapKod, KimeVerildigi, Ozellik, Tarih) VALUES ('253 01', 'ALİ', 'MASA', '2024-01-01')");
    Sql::exec(env, "INSERT INTO FIS (HesapKod, KimeVerildigi, Ozellik, Tarih) VALUES ('253 01', ' ALİ ', 'MASA', '2024-01-02')");
    Sql::exec(env, "INSERT INTO FIS (HesapKod, KimeVerildigi, Ozellik, Tarih) VALUES ('150 01', 'VELİ', 'KALEM', '2024-01-02')");
    Sql::exec(gen, "INSERT INTO URUN_K (HesapKod, MalzAdi) VALUES ('253 01 01 001', 'MASA'), ('150 01 04 001', 'KALEM')");
    Sql::exec(gen, "INSERT INTO Unite_K (UniteKod, UniteAd) VALUES ('U2', 'MUTFAK'), ('U1', 'İDARE')");

    OrnekRapor *w = open("D");
    QVERIFY(w);
    QTRY_COMPARE(w->derlemeSayisi(), 1);
    auto *kime = w->findChild<RaporSecici *>("KimeVerildigi");
    kime->setFocus(Qt::TabFocusReason);
    QCOMPARE(kime->count(), 1);
    QCOMPARE(kime->itemText(0), QString("ALİ"));
    QCOMPARE(kime->currentText(), QString(" "));  // the text it held is kept
    Q_EMIT kime->activated(0);
    QCOMPARE(w->derlemeSayisi(), 2);
    QCOMPARE(w->kisitYazilari.last(), QString("KimeVerildigi : ALİ"));

    // The end-code chooser proposes the start code and keeps only the code of the item.
    auto *bitis = w->findChild<RaporSecici *>("HesapKod6");
    auto *basla = w->findChild<QLineEdit *>("HesapKod5");
    bitis->setFocus(Qt::TabFocusReason);
    QCOMPARE(basla->text(), QString("253"));
    QCOMPARE(bitis->count(), 1);
    QCOMPARE(bitis->itemText(0), QString("253 01 01 001 MASA"));
    Q_EMIT bitis->activated(0);
    QCOMPARE(bitis->currentText(), QString("253 01 01 001"));
    QCOMPARE(w->kisitYazilari.last(), QString("HesapKod : 253 .. 253 01 01 001"));

    // A unit chosen by name filters on its code; the code range stays while its boxes hold text.
    auto *unite = w->findChild<RaporSecici *>("UniteAd");
    unite->setFocus(Qt::TabFocusReason);
    QCOMPARE(unite->count(), 2);
    QCOMPARE(unite->itemText(0), QString("İDARE"));
    unite->setEditText("İDARE");
    Q_EMIT unite->activated(0);
    QCOMPARE(w->kisitYazilari.last(), QString("HesapKod : 253 .. 253 01 01 001  Unite : U1"));

    // Back from one of the program's dialogs (a PDF file chooser): the chooser
    // offers what is stored now and keeps its text; its own drop-down closing
    // changes nothing.
    Sql::exec(gen, "INSERT INTO Unite_K (UniteKod, UniteAd) VALUES ('U3', 'ARŞİV')");
    QFocusEvent fromPopup(QEvent::FocusIn, Qt::PopupFocusReason);
    QApplication::sendEvent(unite, &fromPopup);
    QCOMPARE(unite->count(), 2);
    QFocusEvent fromDialog(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(unite, &fromDialog);
    QCOMPARE(unite->count(), 3);
    QCOMPARE(unite->currentText(), QString("İDARE"));

    // No person for the consumables: the chooser says so once and stays empty.
    w->setHangi("T");
    Dialogs::clearTold();
    w->findChild<QDateEdit *>("Tarih")->setFocus();
    Sql::exec(env, "DELETE FROM FIS WHERE HesapKod LIKE '150%'");
    kime->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(Dialogs::told(), QStringList{"  Kime Verildigi Kaydı Bulunamadı .. "});
    QCOMPARE(kime->count(), 0);
    // The focus back from that message box refills without saying it again.
    QApplication::sendEvent(kime, &fromDialog);
    QTest::qWait(20);
    QCOMPARE(Dialogs::told(), QStringList{"  Kime Verildigi Kaydı Bulunamadı .. "});
}

// A unit chosen whose code cannot be read: the window says so and builds
// nothing (not a list of every unit).
void RaporFormuTest::unitLookupFailureSaid()
{
    Sql::exec(Database::connection(DbFile::Genel),
              "INSERT INTO Unite_K (UniteKod, UniteAd) VALUES ('U2', 'MUTFAK'), ('U1', 'İDARE')");
    QCOMPARE(ChooserReads::unitCode("İDARE").value, QString("U1"));

    OrnekRapor *w = open("D");
    QVERIFY(w);
    QTRY_COMPARE(w->derlemeSayisi(), 1);
    auto *unite = w->findChild<RaporSecici *>("UniteAd");
    unite->setFocus(Qt::TabFocusReason);
    QCOMPARE(unite->count(), 2);

    damageTables(DbFile::Genel, {"Unite_K"});
    const Sql::Value<QString> failed = ChooserReads::unitCode("İDARE");
    QVERIFY(!failed.ok);
    QVERIFY(failed->isEmpty());
    Dialogs::clearTold();
    unite->setEditText("İDARE");
    Q_EMIT unite->activated(0);
    QVERIFY2(!Dialogs::told().isEmpty() && Dialogs::told().first().startsWith("Ünite kodu okunamadı; liste yapılmadı."),
             qPrintable(Dialogs::told().join('\n')));
    QTest::qWait(20);
    QCOMPARE(w->derlemeSayisi(), 1);
    QCOMPARE(w->kisitYazilari.size(), 1);
    QCOMPARE(unite->currentText(), QString());
}

// A list of many rows from a source: each row is written once, when shown,
// read, changed or printed, and holds the same cells as a list given them all.
void RaporFormuTest::rowsWrittenWhenAskedFor()
{
    ReportListModel list;
    list.setColumns({{" ", Qt::AlignLeft, 339}, {"A", Qt::AlignLeft, 1000}, {"B", Qt::AlignLeft, 1000}});
    QVector<int> asked;
    list.setRows(1000, [&asked](int row) {
        asked << row;
        return QStringList{QString::number(row), QStringLiteral("r%1").arg(row)};
    });
    QCOMPARE(list.rowCount(), 1000);
    QVERIFY(asked.isEmpty());

    QCOMPARE(list.data(list.index(500, 1)).toString(), QString("r500"));
    QCOMPARE(list.cell(500, 0), QString("500"));
    QCOMPARE(list.cell(500, 2), QString());  // padded to the columns
    QCOMPARE(asked, QVector<int>{500});

    // A changed cell keeps the rest of its row.
    list.setCell(7, 2, "x");
    QCOMPARE(list.cell(7, 1), QString("r7"));
    QCOMPARE(list.cell(7, 2), QString("x"));

    const int added = list.addRow({"son"});
    QCOMPARE(added, 1000);

    const QVector<QStringList> &all = list.rows();
    QCOMPARE(all.size(), 1001);
    QCOMPARE(asked.size(), 1000);  // every source row once
    QCOMPARE(all.at(999), (QStringList{"999", "r999", ""}));
    QCOMPARE(all.at(7), (QStringList{"7", "r7", "x"}));
    QCOMPARE(all.at(1000), (QStringList{"son", "", ""}));

    // Rows given at once, or cleared, leave nothing of the source behind.
    list.setRows(3, [&asked](int row) {
        asked << row;
        return QStringList{"y"};
    });
    list.setRows(QVector<QStringList>{{"a"}});
    QCOMPARE(list.rows(), (QVector<QStringList>{{"a", "", ""}}));
    list.clear();
    QCOMPARE(list.rowCount(), 0);
    QCOMPARE(asked.size(), 1000);
}

QTEST_MAIN(RaporFormuTest)
#include "tst_raporformu.moc"
