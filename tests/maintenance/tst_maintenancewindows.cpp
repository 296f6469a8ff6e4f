/*
 * Drives the maintenance windows through their own buttons, fields and keys, and checks what the
 * user is told together with what is left on disk and in the tables. Each test first makes a
 * TestDataFolder, then opens a window by name. Answers to dialogs are queued in Dialogs before the
 * click or close that asks for them, and the messages are read back from there afterwards. Backup
 * and compaction outlast the click, so a test waits for the window to finish before it looks at
 * the results.
 */
#include "TestSupport.h"
#include "WindowTest.h"

#include "ui/Dialogs.h"
#include "ui/WindowRegistry.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "maintenance/HesapDeg2.h"
#include "masterdata/MasterdataWindows.h"
#include "maintenance/MaintenanceWindows.h"
#include "maintenance/Onarma.h"
#include "maintenance/Yedekle.h"
#include "maintenance/Yenile.h"
#include "common/RunState.h"

#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using WindowTest::child;
using WindowTest::open;

} // namespace

class MaintenanceWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the first test, so the registration is in place before a
    // window is opened by name.
    void initTestCase() { registerMaintenanceWindows(); }
    void backupIntoChosenFolder();
    void compactionButtonsTellTheTruth();
    void stoppedFromTheWindowLeavesTheFiles_data();
    void stoppedFromTheWindowLeavesTheFiles();
    void updateGuideOpensNoAddress();
    void codeChangePickAndSave();
    void codeChangeLabelFoldsThePanel();
};

void MaintenanceWindowsTest::backupIntoChosenFolder()
{
    TestDataFolder folder;
    QTemporaryDir target;
    QWidget *w = open("Yedekle");
    QVERIFY(w);
    // Queued before the click, because the click asks for the folder while it is still being
    // handled.
    Dialogs::answerNextText(target.path());
    child<QPushButton>(w, "Sec")->click();
    QCOMPARE(child<QLineEdit>(w, "Surucu")->text(), target.path());
    // The destination ends in a folder named after the day: on 5 March 2026 it would end in
    // 05-03-26.
    QVERIFY(child<QLineEdit>(w, "Destinationpath")->text().endsWith(QDate::currentDate().toString("dd-MM-yy")));
    child<QPushButton>(w, "Copy")->click();
    // The copy goes on after the click returns. Without this wait the message and the files would
    // be checked too early.
    QVERIFY(dynamic_cast<Yedekle *>(w)->waitUntilDone());
    QVERIFY(Dialogs::lastTold().contains("Klasörüne Dosya Yedeklendi."));
    const QDir day(QDir(target.path()).filePath(QDate::currentDate().toString("dd-MM-yy")));
    // The four database files must lie directly in the day's folder. The name is passed as the
    // failure text, so a missing file is named in the test output.
    for (const char *name : {"GENEL.db", "ENVARTA.db", "OKUL.db", "SIRKET.db"})
        QVERIFY2(QFile::exists(day.filePath(name)), name);

    // Into the data folder itself: refused, nothing written there.
    child<QLineEdit>(w, "Surucu")->setText(folder.path());
    // There is no wait after this click: the refusal has to be told within the click itself,
    // before a copy starts.
    child<QPushButton>(w, "Copy")->click();
    QVERIFY(Dialogs::lastTold().contains("veri klasörünün içinde olamaz"));
    QVERIFY(!QDir(folder.path()).exists(QDate::currentDate().toString("dd-MM-yy")));
    // The key goes to the field and not to the window, so this also shows that Escape still closes
    // the window while the field has the focus.
    QTest::keyClick(child<QLineEdit>(w, "Surucu"), Qt::Key_Escape);
    // Polled, since the window need not leave the registry at the moment the key is handled.
    QTRY_VERIFY(!WindowRegistry::find("Yedekle"));
}

void MaintenanceWindowsTest::compactionButtonsTellTheTruth()
{
    TestDataFolder folder;
    auto *w = dynamic_cast<Onarma *>(open("Onarma"));
    QVERIFY(w);
    child<QPushButton>(w, "Onar")->click();
    QVERIFY(w->waitUntilDone());
    QCOMPARE(Dialogs::lastTold(), QStringLiteral("Onarma İşlemi Tamam. "));
    QVERIFY(QFile::exists(QDir(folder.path()).filePath("ENVARTAy.db")));
    // A folder now occupies the name of the temporary safety copy, so no file can be written
    // there. This makes the next run fail at its safety copy, and the window has to say so instead
    // of reporting success.
    QVERIFY(QDir().mkpath(QDir(folder.path()).filePath("GENELy.db.yeni")));
    child<QPushButton>(w, "Command1")->click();
    QVERIFY(w->waitUntilDone());
    QVERIFY(Dialogs::lastTold().contains("güvenlik kopyası alınamadı"));
    // Started right after the failed run, so it also shows that a failure leaves the window able
    // to do another job.
    child<QPushButton>(w, "Command3")->click();
    QVERIFY(w->waitUntilDone());
    QCOMPARE(Dialogs::lastTold(), QStringLiteral("Cari Hesap Bilgi Onarma İşlemi Tamam. "));
    w->close();
}

void MaintenanceWindowsTest::stoppedFromTheWindowLeavesTheFiles_data()
{
    // Two windows times two ways of stopping give four rows, and each runs the whole test on a
    // fresh data folder.
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("byClosing");  // stopped by closing the window ("Evet"), not by "İptal"
    QTest::newRow("backup, İptal") << "Yedekle" << false;
    QTest::newRow("backup, window closed") << "Yedekle" << true;
    QTest::newRow("compaction, İptal") << "Onarma" << false;
    QTest::newRow("compaction, window closed") << "Onarma" << true;
}

void MaintenanceWindowsTest::stoppedFromTheWindowLeavesTheFiles()
{
    QFETCH(QString, window);
    QFETCH(bool, byClosing);
    TestDataFolder folder;
    QTemporaryDir target;
    const QSqlDatabase envarta = Database::connection(DbFile::Envarta);
    // 4000 rows of 500 characters are about 2 MB of text. The bulk gives the second run enough
    // work to be still going when the test checks busy() and stops it.
    const QString text(500, QLatin1Char('A'));
    // One transaction for all the rows: they are committed together, and the engine does not have
    // to commit 4000 times.
    Sql::transaction(envarta, [&] {
        for (int i = 1; i <= 4000; ++i)
            Sql::exec(envarta, "INSERT INTO FIS (FisNo, FCins, Tarih, Satir, Ozellik) VALUES (?, 'G', '2026-03-01', 1, ?)",
                      {i, text});
    });
    // Every file under a folder with its bytes; in the data folder, the voucher file and its safety copy.
    auto files = [](const QString &path, bool all) {
        // A QMap keeps its keys sorted, so the names can be compared with a fixed list whatever
        // order the folder is walked in.
        QMap<QString, QByteArray> out;
        QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            const QString name = QDir(path).relativeFilePath(f.fileName());
            // Names with ".yeni" are taken in as well, so a temporary copy left behind shows up as
            // an extra key. A file that cannot be opened counts as empty.
            if (all || name.startsWith("ENVARTA") || name.contains(".yeni"))
                out.insert(name, f.open(QIODevice::ReadOnly) ? f.readAll() : "");
        }
        // What the engine and the start keep beside the file, not the file's copies.
        out.remove("ENVARTA.db-wal");
        out.remove("ENVARTA.db-shm");
        out.remove("ENVARTA.db-kimlik");
        return out;
    };

    QWidget *w = open(window);
    QVERIFY(w);
    const bool backup = window == "Yedekle";
    auto *start = child<QPushButton>(w, backup ? "Copy" : "Onar");
    // The two window classes are reached by separate casts, so this and the next lambda choose the
    // class by the row being run.
    auto busy = [&] { return backup ? dynamic_cast<Yedekle *>(w)->busy() : dynamic_cast<Onarma *>(w)->busy(); };
    auto wait = [&] {
        return backup ? dynamic_cast<Yedekle *>(w)->waitUntilDone() : dynamic_cast<Onarma *>(w)->waitUntilDone();
    };
    // An earlier backup of the day, or an earlier safety copy, and then the data changes.
    if (backup)
        child<QLineEdit>(w, "Surucu")->setText(target.path());
    // The first run goes through to its end. It leaves a finished backup or safety copy, which the
    // stopped second run must not damage.
    start->click();
    QVERIFY(wait());
    // Leaves vouchers 1 to 100, so the live data now differs from the copy of the first run. A
    // second run that replaced the copy would therefore change its bytes.
    Sql::exec(envarta, "DELETE FROM FIS WHERE FisNo > 100");
    // Moves the delete out of the write-ahead log into ENVARTA.db before the bytes are taken.
    // Otherwise a later checkpoint could change the file during the second run and look like
    // damage.
    Sql::exec(envarta, "PRAGMA wal_checkpoint(TRUNCATE)");
    const QMap<QString, QByteArray> data = files(folder.path(), false);
    const QMap<QString, QByteArray> backups = files(target.path(), true);
    // A backup leaves nothing new in the data folder, while a compaction leaves its safety copy
    // ENVARTAy.db. The exact list also proves that the finished run left no ".yeni" file.
    QCOMPARE(data.keys(), backup ? QStringList{"ENVARTA.db"} : QStringList({"ENVARTA.db", "ENVARTAy.db"}));

    // Empties the list, so that entry 0 further down is the first message of the second run.
    Dialogs::clearTold();
    start->click();
    // Checked straight after the click, without waiting. If the job were already over, the rest of
    // the test would stop nothing.
    QVERIFY(busy());
    auto *stop = child<QPushButton>(w, "Iptal");
    QVERIFY(stop->isVisible() && stop->isEnabled());
    QVERIFY(!start->isEnabled());
    if (byClosing) {
        // Closing during a job asks first, and close() does not return before the answer, so the
        // answer has to be ready.
        Dialogs::answerNext(Dialogs::Yes);
        QVERIFY(w->close());
        QVERIFY(Dialogs::told().value(0).contains("İşlem sürüyor"));
    } else {
        QTest::mouseClick(stop, Qt::LeftButton);
        // The click only asks the job to stop. The buttons are back in their resting state once it
        // has really ended.
        QVERIFY(wait());
        QVERIFY(!stop->isVisible());
        QVERIFY(start->isEnabled());
    }
    // On the closing path nothing has waited for the job, so close() itself must have brought it
    // to an end.
    QVERIFY(!busy());
    const QString told = Dialogs::lastTold();
    QVERIFY2(told.contains(backup ? "Yedekleme durduruldu" : "olduğu gibi duruyor"), qPrintable(told));
    // The data folder and the backup folder byte for byte as before, no temporary copy left.
    QCOMPARE(files(folder.path(), false), data);
    QCOMPARE(files(target.path(), true), backups);
    // Reads through the connection opened before both runs, so the connection too must have
    // survived them.
    QCOMPARE(Sql::scalar(envarta, "SELECT count(*) FROM FIS").toInt(), 100);
    // On the other path the window was already closed in the middle of the job.
    if (!byClosing)
        w->close();
    QTRY_VERIFY(!WindowRegistry::find(window));
}

void MaintenanceWindowsTest::updateGuideOpensNoAddress()
{
    TestDataFolder folder;
    QWidget *w = open("Yenile");
    // Cleared so that the count of one below covers this click alone.
    Dialogs::clearTold();
    child<QPushButton>(w, "Command1")->click();
    // No address: the user is told how a new version is built and started, and that the data stays.
    QCOMPARE(Dialogs::told().size(), 1);
    const QString told = Dialogs::lastTold();
    for (const QString &part : {QStringLiteral("indirme sayfası yoktur"), QStringLiteral("./run.sh"),
                                QStringLiteral("./test.sh"), QDir::toNativeSeparators(folder.path()),
                                QStringLiteral("ilk açılışında")})
        QVERIFY2(told.contains(part), qPrintable(told));
    QVERIFY(!told.contains("http"));
    // The labels must be free of an address as well as the message, so every label in the window
    // is looked at.
    for (QLabel *l : w->findChildren<QLabel *>())
        QVERIFY2(!l->text().contains("http") && !l->text().contains("Çalıştır 'ı"), qPrintable(l->text()));
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_VERIFY(!WindowRegistry::find("Yenile"));
}

void MaintenanceWindowsTest::codeChangePickAndSave()
{
    TestDataFolder folder;
    const QSqlDatabase envarta = Database::connection(DbFile::Envarta);
    Sql::exec(envarta, "INSERT INTO FIS (FisNo, FCins, Tarih, Satir, HesapKod, Ozellik, Birimi, BelgeTarih) "
                       "VALUES (12, 'G', '2026-03-15', 3, '255 01 01 001', 'MASA', 'ADET', '2026-03-15')");
    // The class name lives in another database file than the voucher line. The two belong together
    // through the same HesapKod.
    Sql::exec(Database::connection(DbFile::Genel),
              "INSERT INTO URUN_K (HesapKod, MalzAdi) VALUES ('255 01 01 001', 'MOBİLYA')");
    auto *w = dynamic_cast<HesapDeg2 *>(open("HesapDeg2"));
    QVERIFY(w);
    auto *grid = w->findChild<QTableView *>("T");
    // Polled, as the list may still be filling when open returns.
    QTRY_COMPARE(grid->model()->rowCount(), 1);

    // A click shows the class name; a double-click picks the line.
    const QRect cell = grid->visualRect(grid->model()->index(0, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(grid->model()->index(0, 10).data().toString(), QStringLiteral("MOBİLYA"));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(child<QLineEdit>(w, "EHesapKod")->text(), QStringLiteral("255 01 01 001"));
    QCOMPARE(child<QPlainTextEdit>(w, "Ozellik1")->toPlainText(), QStringLiteral("MASA"));
    QCOMPARE(child<QLineEdit>(w, "Birimi")->text(), QStringLiteral("ADET"));

    child<QPlainTextEdit>(w, "MalzAdi1")->setPlainText("ÇALIŞMA MASASI");
    // The last group of three digits is missing, so F1 must refuse the code and leave the stored
    // line as it was.
    child<QLineEdit>(w, "HesapNo")->setText("255 01 02");
    QTest::keyClick(child<QLineEdit>(w, "HesapNo"), Qt::Key_F1);
    QVERIFY(Dialogs::lastTold().contains("NNN NN NN NNN"));
    QCOMPARE(Sql::scalar(envarta, "SELECT HesapKod FROM FIS").toString(), QStringLiteral("255 01 01 001"));
    child<QLineEdit>(w, "HesapNo")->setText("255 01 02 003");
    QTest::keyClick(child<QLineEdit>(w, "HesapNo"), Qt::Key_F1);
    // The number is made of the code without blanks, the year, the voucher number and the line:
    // 2550102003, 2026, 12 and 3 give 25501020032026123.
    QCOMPARE(Sql::scalar(envarta, "SELECT HesapKod || '|' || SicilNo FROM FIS").toString(),
             QStringLiteral("255 01 02 003|25501020032026123"));
    // Another window becoming active does not close it.
    QVERIFY(w->isVisible());

    // The class window opened from here sends its class code back and closes.
    registerMasterdataWindows();
    child<QPushButton>(w, "cc2")->click();
    QWidget *classes = WindowTest::shown("SinifTani");
    QVERIFY(classes);
    child<QLineEdit>(classes, "HesapNo")->setText("255 01 02 004");
    child<QPushButton>(classes, "Command2")->click();
    QCOMPARE(child<QLineEdit>(w, "HesapNo")->text(), QStringLiteral("255 01 02 004"));
    // Either end is accepted, removed from the registry or only hidden. The second lookup runs
    // only if the first one found the window.
    QTRY_VERIFY(!WindowRegistry::find("SinifTani") || !WindowRegistry::find("SinifTani")->isVisible());
    w->close();
}

// A click on "Eski Hesap Kod" folds the side panel and a second one opens it,
// as clicks on its button do; the state is the one all the lists share.
void MaintenanceWindowsTest::codeChangeLabelFoldsThePanel()
{
    TestDataFolder folder;
    // This state outlives a window, so it is set before opening. Otherwise the first click could
    // unfold the panel instead of folding it.
    RunState::instance().setPanelHidden(false);
    auto *w = dynamic_cast<HesapDeg2 *>(open("HesapDeg2"));
    QVERIFY(w);
    auto *label = child<QLabel>(w, "Label13");
    auto *boyut = child<QPushButton>(w, "Boyut");
    QVERIFY(label && boyut);
    QCOMPARE(label->text(), QStringLiteral("Eski Hesap Kod"));
    QWidget *panel = boyut->parentWidget();
    // Climbs from the button to the panel around it, however deeply the button is nested. The
    // class is matched by name, so its header is not needed here.
    while (panel && !panel->inherits("SidePanel"))
        panel = panel->parentWidget();
    QVERIFY(panel);
    const int atOpening = panel->width();

    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(RunState::instance().panelHidden());
    QCOMPARE(boyut->text(), QStringLiteral(" <<"));
    const int folded = panel->width();
    QVERIFY(folded < atOpening);
    // The button does the same, back and forth.
    QTest::mouseClick(boyut, Qt::LeftButton);
    QVERIFY(!RunState::instance().panelHidden());
    // From here on this name hides the function open in this scope.
    const int open = panel->width();
    QVERIFY(open > folded);
    QTest::mouseClick(boyut, Qt::LeftButton);
    QCOMPARE(panel->width(), folded);
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(!RunState::instance().panelHidden());
    QCOMPARE(boyut->text(), QStringLiteral(" Gizle >>"));
    // Folding from the button and unfolding from the label must return to exactly the same width,
    // so both work on one state.
    QCOMPARE(panel->width(), open);
    // The right button does nothing.
    QTest::mouseClick(label, Qt::RightButton);
    QVERIFY(!RunState::instance().panelHidden());
    w->close();
}

// Widgets need a QApplication, which this macro creates. The moc file is included below because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(MaintenanceWindowsTest)
#include "tst_maintenancewindows.moc"
