/*
 * Drives the three windows that import the old program's unit, class and voucher files, and checks
 * both what the windows say and which rows end up in the databases. Each test runs between init(),
 * which makes a new data folder and a second folder for the old files, and cleanup(), which
 * deletes both. The usual path is to write an old file as raw bytes, point the window at its
 * folder, click Command1, wait for the import to end, then compare texts, lists and tables.
 * Questions pass through the shared Dialogs state, so an answer is queued before the click that
 * raises the question.
 */
#include "LegacyFixtures.h"
#include "TestSupport.h"
#include "WindowTest.h"

#include "app/Menu.h"
#include "app/Startup.h"
#include "ui/Dialogs.h"
#include "ui/WindowRegistry.h"
#include "data/DataFolder.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "maintenance/BilgiAktar.h"
#include "maintenance/FisAKTAR.h"
#include "maintenance/HesAktar.h"
#include "masterdata/SinifTani.h"

#include <memory>

#include <QAction>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using WindowTest::child;

// The connection is asked for at each use and not kept in a variable, because the data folder
// changes with every init().
QSqlDatabase genel() { return Database::connection(DbFile::Genel); }
QSqlDatabase envarta() { return Database::connection(DbFile::Envarta); }

// Opened without QIODevice::Text, so "\r\n" and the bytes of the old code page reach the disk
// exactly as given. The file is closed when f goes out of scope, before a window reads it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failed QVERIFY in a helper returns from the helper alone. The test is marked as failed,
    // but its next lines still run.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Names, sizes, times and contents of every file under the folder.
QStringList fingerprint(const QString &folder)
{
    // Hidden files are included, so a leftover dot file would show up too. Comparing two of these
    // lists reveals a file that was added, removed, renamed, changed or merely written again.
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(QDir(folder).relativeFilePath(path))
                   .arg(QFileInfo(path).size())
                   .arg(QFileInfo(path).lastModified().toMSecsSinceEpoch())
                   .arg(QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex()));
    }
    // QDirIterator promises no order, so without the sort two lists of the same folder could
    // differ.
    out.sort();
    return out;
}

// No converted transfer file anywhere the program might have put one.
void noTransferFiles(const QStringList &folders)
{
    for (const QString &folder : folders) {
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // Upper case makes the test independent of how the name was written: "Envarta5.txt"
            // becomes "ENVARTA5.TXT" and fails the check.
            const QString name = QFileInfo(it.next()).fileName().toUpper();
            QVERIFY2(!name.endsWith(QStringLiteral("5.TXT")), qPrintable(folder + "/" + name));
        }
    }
}

// Builds one old voucher record with quantity 2 and price 1000000; fields not set here keep the
// defaults of OldVoucherLine. The date decides what the price becomes: on a 2004 voucher the
// import stores it as 1.0.
QByteArray voucherLine(const QString &fisNo, const QString &satir, const QString &date, const QString &oldCode)
{
    OldVoucherLine l;
    l.fisNo = fisNo;
    l.satir = satir;
    l.tarih = date;
    l.oldCode = oldCode;
    l.miktar = "2";
    l.fiyat = "1000000";
    return l.bytes();
}

} // namespace

// Qt Test finds the private slots by name and runs them in the order declared. A slot ending in
// _data fills the table for the test of the same name, which then runs once per row, with init()
// and cleanup() around every row.
class ImportWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void genelMenuOpensTheWindows();
    void unitWindowImportsAndLeavesTheOldFileAlone();
    void classWindowImports();
    void missingOldFile();
    void voucherWindowAsksOnceAndCancelWritesNothing();
    void voucherWindowTransferFileAndStartYear();
    void escapeCloses();
    void instructionsNameTheFolderOfTheBox_data();
    void instructionsNameTheFolderOfTheBox();
    void folderBoxKeepsTheLastFolderUsed();
    void stopLeavesEverythingAsBefore();
    void migrationThroughTheWindows();
    void voucherWindowSaysWhatIsLeftOut_data();
    void voucherWindowSaysWhatIsLeftOut();
    void voucherWindowNamesEveryNumberReadFromItsBeginning_data();
    void voucherWindowNamesEveryNumberReadFromItsBeginning();

private:
    // Both folders are made in init() and deleted in cleanup(), so no test or data row sees the
    // files of an earlier one. m_folder holds the program's own data, m_old the files of the old
    // program.
    TestDataFolder *m_folder = nullptr;
    QTemporaryDir *m_old = nullptr;
};

void ImportWindowsTest::init()
{
    m_folder = new TestDataFolder;
    QVERIFY2(m_folder->ok(), qPrintable(m_folder->error()));
    m_old = new QTemporaryDir;
    // The record of messages is shared by all windows and outlives a test. Clearing it lets the
    // tests count questions from zero.
    Dialogs::clearTold();
}

// Windows that a test holds as local variables are already destroyed when this runs, so they no
// longer use the folders being deleted.
void ImportWindowsTest::cleanup()
{
    delete m_old;
    delete m_folder;
}

void ImportWindowsTest::genelMenuOpensTheWindows()
{
    Startup::registerAllWindows();
    Menu menu;
    const QList<QPair<QString, QString>> items = {
        {"UA1", "BilgiAktar"}, {"MSK", "HesAktar"}, {"MA", "FisAKTAR"}};
    for (const auto &[control, window] : items) {
        // The action is looked up by its object name and must be enabled before trigger(), because
        // triggering a disabled action does nothing and the failure would then seem to lie in the
        // window.
        QAction *a = menu.findChild<QAction *>(control);
        QVERIFY(a);
        QVERIFY2(a->isEnabled(), qPrintable(control));
        a->trigger();
        QWidget *w = WindowRegistry::find(window);
        QVERIFY2(w && w->isVisible(), qPrintable(window));
    }
    QCOMPARE(WindowRegistry::find("BilgiAktar")->windowTitle(), QStringLiteral("Ünite Kod Aktarme"));
    QCOMPARE(WindowRegistry::find("FisAKTAR")->windowTitle(), QStringLiteral("Makbuz Aktarma 2. Adım"));
    // These windows belong to the registry and not to this function, so they are closed here and
    // do not stay open into the next test.
    WindowRegistry::closeAll(true);
}

// Three records go in and the second has one field only. So 01 and 03 are added, record 2 is
// listed as not transferred, and Picture4 shows 3 because it counts the refused record as well.
void ImportWindowsTest::unitWindowImportsAndLeavesTheOldFileAlone()
{
    // Written by the old program in lower case; a record with one field only.
    writeFile(m_old->filePath("yer-ak4.txt"), "&01&'&DEPO&\r\n&02&\r\n&03&'&K\x9E\x98 OF\x8DS&\r\n");
    // Taken after the file is written and before the import starts. It holds modification times,
    // so rewriting the old file with the same contents would be noticed too.
    const QStringList before = fingerprint(m_old->path());
    BilgiAktar w;
    w.show();
    child<QLineEdit>(&w, "Text2")->setText(m_old->path());
    QTest::mouseClick(child<QPushButton>(&w, "Command1"), Qt::LeftButton);
    // The import goes on after the click has returned, so results may be read only after this
    // wait.
    QVERIFY(w.waitUntilDone());

    QCOMPARE(w.statusText(), QStringLiteral("\n Ünite - Birim  Aktarma Bitti  ...     \n Bilgilerinizi Kontrol Ediniz.   "));
    QVERIFY2(w.countsText().contains(QStringLiteral("Eklenen: 2")), qPrintable(w.countsText()));
    QVERIFY(w.countsText().contains(QStringLiteral("Aktarılmayan: 1")));
    QCOMPARE(child<QLabel>(&w, "Picture4")->text(), QStringLiteral("3"));
    auto *list = child<QListWidget>(&w, "Hatalar");
    QCOMPARE(list->count(), 1);
    QVERIFY(list->item(0)->text().startsWith(QStringLiteral("Kayıt 2 (satır 2)")));
    // Shows that the old code page was decoded: byte 9E came out as Ş, 98 as İ and 8D as ı. In the
    // literal above, the escape \x8D ends before the S because S is not a hexadecimal digit.
    QCOMPARE(Sql::scalar(genel(), "SELECT UniteAd FROM Unite_K WHERE UniteKod = '03'").toString(),
             QStringLiteral("KŞİ OFıS"));

    QCOMPARE(fingerprint(m_old->path()), before);
    // Looks in the old folder, the data folder and the folder of the executable.
    noTransferFiles({m_old->path(), DataFolder::path(), QCoreApplication::applicationDirPath()});

    // A second click over the same file changes nothing.
    const QStringList rows = [] {
        // Runs at once and keeps the rows left by the first import, so that their number can be
        // compared after the second one.
        QStringList r;
        QSqlQuery q = Sql::exec(genel(), "SELECT rowid, UniteKod, UniteAd FROM Unite_K ORDER BY rowid");
        while (q.next())
            r << q.value(0).toString() + q.value(1).toString() + q.value(2).toString();
        return r;
    }();
    QTest::mouseClick(child<QPushButton>(&w, "Command1"), Qt::LeftButton);
    QVERIFY(w.waitUntilDone());
    // Both good records now match what is stored, so they count as unchanged and not as added or
    // updated.
    QVERIFY(w.countsText().contains(QStringLiteral("Değişmeyen: 2")));
    QCOMPARE(w.lastOutcome().added + w.lastOutcome().updated, 0);
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM Unite_K").toInt(), rows.size());
}

// The first record has spaces inside its marks, "& A1 &". Finding it as 'A1' in the table proves
// that codes are trimmed. HesapKod stays NULL, since the old file carries no new class code; the
// class window supplies it later.
void ImportWindowsTest::classWindowImports()
{
    writeFile(m_old->filePath("HES-AK4.TXT"), "& A1 &'&MASA&\r\n&A2&'&DOLAP&\r\n");
    HesAktar w;
    w.show();
    w.setFolder(m_old->path());
    QTest::mouseClick(child<QPushButton>(&w, "Command1"), Qt::LeftButton);
    QVERIFY(w.waitUntilDone());
    QCOMPARE(w.statusText(), QStringLiteral(" Hesap Kod Aktarma Bitti  ...     \n Bilgilerinizi Kontrol Ediniz.   "));
    QCOMPARE(child<QLineEdit>(&w, "Text3")->text(), QStringLiteral("2"));
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM URUN_K WHERE HesapKod IS NULL AND EskiKod IN ('A1','A2')").toInt(), 2);
}

void ImportWindowsTest::missingOldFile()
{
    // A row is put in beforehand so that the final count of 1 shows that a failed import neither
    // empties nor changes the size of the table.
    Sql::exec(genel(), "INSERT INTO Unite_K (UniteKod, UniteAd) VALUES ('01', 'DEPO')");
    BilgiAktar w;
    w.show();
    const QString folder = m_old->filePath("yok");
    w.setFolder(folder);
    QTest::mouseClick(child<QPushButton>(&w, "Command1"), Qt::LeftButton);
    QVERIFY(w.waitUntilDone());
    QCOMPARE(w.statusText(), QStringLiteral("  Aktarma İşlemi Başarısız .. "));
    QCOMPARE(Dialogs::lastTold(), QDir::toNativeSeparators(folder + "/YER-AK4.TXT") + " Dosyası Bulunamadı. ");
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM Unite_K").toInt(), 1);
    // The button must come back after a failure, or the user could not correct the folder and try
    // again.
    QVERIFY(child<QPushButton>(&w, "Command1")->isEnabled());
}

// Of the four records, the first is good, the second and fourth use E7, which no class has, and
// the third is dated 31 February. E7 appears twice but is asked about once, with "2 satır" in the
// question.
void ImportWindowsTest::voucherWindowAsksOnceAndCancelWritesNothing()
{
    Sql::exec(genel(), "INSERT INTO URUN_K (HesapKod, MalzAdi, EskiKod) VALUES ('255 02 01 001', 'MASA', 'E1')");
    writeFile(m_old->filePath("ENVARTA4.TXT"),
              voucherLine("1", "1", "15.03.2004", "E1") + voucherLine("1", "2", "15.03.2004", "E7")
                  + voucherLine("2", "1", "31.02.2004", "E1") + voucherLine("3", "1", "16.03.2004", "E7"));
    FisAKTAR w;
    w.show();
    QVERIFY(!child<QLabel>(&w, "Picture1")->isVisible());
    w.setFolder(m_old->path());

    // Queued before the click, because the question comes up while the import is under way and
    // takes the waiting answer.
    Dialogs::answerNext(Dialogs::No);
    QTest::mouseClick(child<QPushButton>(&w, "Command1"), Qt::LeftButton);
    QVERIFY(w.waitUntilDone());
    QCOMPARE(Dialogs::told().size(), 1);
    QVERIFY(Dialogs::lastTold().contains(QStringLiteral("   E7   (2 satır; bu eski kodlu sınıf yok)")));
    QCOMPARE(w.lastOutcome().status, ImportOutcome::Status::Cancelled);
    // "No" drops the whole import, so even the first record, which has nothing wrong with it, must
    // not be stored.
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS").toInt(), 0);
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS_B").toInt(), 0);

    Dialogs::answerNext(Dialogs::Yes);
    QTest::mouseClick(child<QPushButton>(&w, "Command1"), Qt::LeftButton);
    QVERIFY(w.waitUntilDone());
    QVERIFY(w.lastOutcome().done());
    QCOMPARE(w.statusText(), QStringLiteral("\n   Fiş Aktarma Bitti  ...     \n     Bilgilerinizi Kontrol Ediniz.   "));
    // The price 1000000 on a voucher of 15.03.2004 is in old lira and is divided by a million,
    // which gives 1.0.
    QCOMPARE(Sql::scalar(envarta(), "SELECT BirimFiyat FROM FIS").toDouble(), 1.0);
    QCOMPARE(child<QLabel>(&w, "Picture3")->text(), QStringLiteral("3"));
    auto *list = child<QListWidget>(&w, "Hatalar");
    // The list follows the order of the file: records 2, 3 and 4. The bad date therefore stands at
    // index 1.
    QCOMPARE(list->count(), 3);
    QVERIFY(list->item(1)->text().contains(QStringLiteral("31.02.2004")));
    QVERIFY(w.countsText().contains(QStringLiteral("Eklenen: 1")));
    QVERIFY(w.countsText().contains(QStringLiteral("Aktarılmayan: 3")));
}

// Command3 reads the already converted transfer file, where Command1 reads the old one. With 2005
// as the start year, the voucher of 2004 is skipped and that of 2006 is stored.
void ImportWindowsTest::voucherWindowTransferFileAndStartYear()
{
    Sql::exec(genel(), "INSERT INTO URUN_K (HesapKod, MalzAdi, EskiKod) VALUES ('255 02 01 001', 'MASA', 'E1')");
    QByteArray transfer = voucherLine("1", "1", "15.03.2004", "E1") + voucherLine("2", "1", "15.03.2006", "E1");
    // Turns the old marks into those of the transfer file: &1&'&2& becomes "1","2". The
    // replacement runs over all the bytes, so a & or ' inside a value would be changed as well.
    transfer.replace('&', '"').replace('\'', ',');
    writeFile(m_old->filePath("Envarta5.txt"), transfer);
    FisAKTAR w;
    w.show();
    w.setFolder(m_old->path());
    child<QLineEdit>(&w, "AKTARYIL")->setText("2005");
    QTest::mouseClick(child<QPushButton>(&w, "Command3"), Qt::LeftButton);
    QVERIFY(w.waitUntilDone());
    QVERIFY(w.lastOutcome().done());
    QCOMPARE(w.lastOutcome().added, 1);
    // A record before the start year counts as skipped, which the outcome keeps apart from
    // rejected.
    QCOMPARE(w.lastOutcome().skipped.size(), 1);
    // The stored voucher keeps its number 2 from the file; it is not renumbered to 1 for being the
    // first to be stored.
    QCOMPARE(Sql::scalar(envarta(), "SELECT FisNo FROM FIS").toInt(), 2);
    QCOMPARE(child<QLabel>(&w, "Yil2")->text(), QStringLiteral("2006"));
}

void ImportWindowsTest::escapeCloses()
{
    FisAKTAR w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The key goes to the year box and not to the window itself, so the test passes only if Escape
    // also works while a field has the focus.
    QTest::keyClick(child<QLineEdit>(&w, "AKTARYIL"), Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

void ImportWindowsTest::instructionsNameTheFolderOfTheBox_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("file");
    QTest::newRow("units") << "BilgiAktar" << "YER-AK4.TXT";
    QTest::newRow("classes") << "HesAktar" << "HES-AK4.TXT";
    QTest::newRow("vouchers") << "FisAKTAR" << "ENVARTA4.TXT";
}

void ImportWindowsTest::instructionsNameTheFolderOfTheBox()
{
    QFETCH(QString, window);
    QFETCH(QString, file);
    // Held through the common base class, so the rest of the test is the same for all three
    // windows. The last branch takes whatever name is left, so a new row for a fourth window would
    // need a branch of its own.
    std::unique_ptr<ImportWindow> w;
    if (window == "BilgiAktar")
        w = std::make_unique<BilgiAktar>();
    else if (window == "HesAktar")
        w = std::make_unique<HesAktar>();
    else
        w = std::make_unique<FisAKTAR>();
    // Reads the labels again at each call, because their texts change as the box is edited. The
    // prefix "Label" leaves out the labels that show results, such as Picture4.
    auto instructions = [&] {
        QStringList texts;
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->objectName().startsWith("Label"))
                texts << l->text();
        return texts.join('\n');
    };
    // Nothing of another platform's drives; the folder named is the box's.
    auto *box = child<QLineEdit>(w.get(), "Text2");
    // With an empty box the check for box->text() + " Klasöründe" would look for no folder at all,
    // so a default folder is required first.
    QVERIFY(!box->text().isEmpty());
    for (const QString &foreign : {QStringLiteral("C:"), QStringLiteral("D Sürücü"), QStringLiteral("C olan yeri")})
        QVERIFY2(!instructions().contains(foreign), qPrintable(instructions()));
    QVERIFY2(instructions().contains(file + " Dosyası") && instructions().contains(box->text() + " Klasöründe"),
             qPrintable(instructions()));
    // Where the cursor stands does not matter: the expected text is read back from the box after
    // typing.
    QTest::keyClicks(box, "/yedek");
    QVERIFY(instructions().contains(box->text() + " Klasöründe"));
    // With no folder to name, the instructions must point to the box itself.
    box->clear();
    QVERIFY(instructions().contains("Eski Programın Yeri kutusuna yazılan klasörde"));
}

// Each short-lived window, such as HesAktar(), shows the folder stored at the moment it is
// constructed. That is how the test sees what another window has kept.
void ImportWindowsTest::folderBoxKeepsTheLastFolderUsed()
{
    // The default before any use: a folder in the home folder.
    QCOMPARE(BilgiAktar().folder(), QDir::toNativeSeparators(QDir::home().filePath("ENVARTA4")));

    // A folder without the file is not kept; the folder an import read is, for every import window.
    writeFile(m_old->filePath("YER-AK4.TXT"), "&01&'&DEPO&\r\n");
    {
        BilgiAktar w;
        w.show();
        w.setFolder(m_old->filePath("yok"));
        QTest::mouseClick(child<QPushButton>(&w, "Command1"), Qt::LeftButton);
        QVERIFY(w.waitUntilDone());
        QCOMPARE(w.statusText(), QStringLiteral("  Aktarma İşlemi Başarısız .. "));
        // The failed try with "yok" must leave the stored folder alone, so a newly made window
        // still shows the default.
        QCOMPARE(HesAktar().folder(), QDir::toNativeSeparators(QDir::home().filePath("ENVARTA4")));
        w.setFolder(m_old->path());
        QTest::mouseClick(child<QPushButton>(&w, "Command1"), Qt::LeftButton);
        QVERIFY(w.waitUntilDone());
        QVERIFY(w.lastOutcome().done());
    }
    QCOMPARE(HesAktar().folder(), QDir::toNativeSeparators(m_old->path()));
    QCOMPARE(FisAKTAR().folder(), QDir::toNativeSeparators(m_old->path()));

    // A folder chosen with "..." is kept at once, and stays after the program's files are closed and opened again.
    QTemporaryDir chosen;
    {
        FisAKTAR w;
        // Stands in for the folder the user would pick and must be queued before click(), which
        // opens the choice. The window is never shown here; click() works on a hidden button too.
        Dialogs::answerNextText(chosen.path());
        child<QPushButton>(&w, "KlasorSec")->click();
        QCOMPARE(w.folder(), QDir::toNativeSeparators(chosen.path()));
    }
    // Closes the databases so that the next window has to find the folder in what was saved and
    // not in a connection left open.
    Database::closeAll();
    QCOMPARE(BilgiAktar().folder(), QDir::toNativeSeparators(chosen.path()));
}

// Stops a running import in two ways, with the button and by closing the window, and requires the
// same tables as before after each.
void ImportWindowsTest::stopLeavesEverythingAsBefore()
{
    Sql::exec(genel(), "INSERT INTO URUN_K (HesapKod, MalzAdi, EskiKod) VALUES ('255 02 01 001', 'MASA', 'E1')");
    Sql::exec(envarta(), "INSERT INTO FIS (FisNo, FCins, Tarih, Satir, Ozellik) VALUES (1, 'G', '2006-03-15', 1, 'ONCEKI')");
    // 10000 vouchers of 4 lines make 40000 records, enough work for the import to be still running
    // when the test presses the stop button.
    QByteArray big;
    for (int v = 1; v <= 10000; ++v)
        for (int s = 1; s <= 4; ++s)
            big += voucherLine(QString::number(v), QString::number(s), "15.03.2006", "E1");
    writeFile(m_old->filePath("ENVARTA4.TXT"), big);
    // Takes the first three columns of each row in rowid order, so a row added, removed or put in
    // another place changes the list.
    auto tables = [] {
        QStringList rows;
        for (const char *table : {"FIS", "FIS_B"}) {
            QSqlQuery q = Sql::exec(envarta(), QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
            while (q.next())
                rows << q.value(0).toString() + q.value(1).toString() + q.value(2).toString();
        }
        return rows;
    };
    const QStringList before = tables();

    FisAKTAR w;
    w.show();
    w.setFolder(m_old->path());
    auto *bar = w.findChild<QProgressBar *>("IslemCubugu");
    auto *stop = child<QPushButton>(&w, "Iptal");
    QVERIFY(bar && stop);
    QVERIFY(!stop->isVisible());
    QTest::mouseClick(child<QPushButton>(&w, "Command1"), Qt::LeftButton);
    // The window answers while the import runs: the bar moves, the buttons wait, "İptal" stands ready.
    QVERIFY(w.busy());
    QVERIFY(!child<QPushButton>(&w, "Command1")->isEnabled());
    // Waits up to 20 seconds while events are handled, so that progress can reach the bar. A value
    // above 0 shows that the import is really under way.
    QTRY_VERIFY_WITH_TIMEOUT(bar->value() > 0, 20000);
    // Checked again after the wait: had the import already ended, the click below would stop
    // nothing.
    QVERIFY(w.busy());
    QVERIFY(stop->isVisible() && stop->isEnabled());
    QTest::mouseClick(stop, Qt::LeftButton);
    QVERIFY(w.waitUntilDone());
    QCOMPARE(w.lastOutcome().status, ImportOutcome::Status::Cancelled);
    QCOMPARE(w.statusText(), QStringLiteral("Aktarma yapılmadı. Hiçbir kayıt değişmedi."));
    // Everything done up to the stop must be undone, not just the record being worked on.
    QCOMPARE(tables(), before);
    QVERIFY(child<QPushButton>(&w, "Command1")->isEnabled());
    QVERIFY(!stop->isVisible());

    // Closing the window while an import runs asks; "Evet" stops it and nothing changes.
    QTest::mouseClick(child<QPushButton>(&w, "Command1"), Qt::LeftButton);
    QVERIFY(w.busy());
    // close() raises its question before it returns, so the answer has to be waiting. When close()
    // is back, the import must have ended as well, which the check of busy() right after it
    // requires.
    Dialogs::answerNext(Dialogs::Yes);
    QVERIFY(w.close());
    QVERIFY(!w.busy());
    QVERIFY(Dialogs::lastTold().contains("İşlem sürüyor"));
    QCOMPARE(w.lastOutcome().status, ImportOutcome::Status::Cancelled);
    QCOMPARE(tables(), before);
}

// The road from the older version as the windows tell it, through the main
// window's menu: units, classes, each imported class given its code in the
// class window by keys, then the vouchers. Every line lands with the class
// code of its old code, and no line is left out for want of one.
void ImportWindowsTest::migrationThroughTheWindows()
{
    writeFile(m_old->filePath("YER-AK4.TXT"), oldLine({"01", "DEPO"}) + oldLine({"12", "FEN LAB"}));
    writeFile(m_old->filePath("HES-AK4.TXT"),
              oldLine({"E1", "MASA"}) + oldLine({"E2", "DOLAP"}) + oldLine({"E3", "KALEM"}));
    const QMap<QString, QString> codeOf{
        {"E1", "255 01 03 001"}, {"E2", "255 01 03 002"}, {"E3", "150 01 01 001"}};
    // Nine lines on three vouchers, every class on more than one of them.
    QByteArray vouchers;
    const QList<QPair<int, QString>> lines{{1, "E1"}, {1, "E2"}, {1, "E3"}, {1, "E1"}, {2, "E2"},
                                           {2, "E3"}, {2, "E1"}, {3, "E3"}, {3, "E2"}};
    // Counts lines per voucher. A missing key starts at 0, so the four lines of voucher 1 get 1 to
    // 4 and the first line of voucher 2 starts again at 1.
    QMap<int, int> lineNo;
    for (const auto &[fisNo, old] : lines) {
        OldVoucherLine l;
        l.fisNo = QString::number(fisNo);
        l.satir = QString::number(++lineNo[fisNo]);
        l.oldCode = old;
        // The voucher number becomes the second digit of the day: voucher 1 is dated 11.03.2006
        // and voucher 3 is dated 13.03.2006.
        l.tarih = QStringLiteral("1%1.03.2006").arg(fisNo);
        // Unit 12 is the one named FEN LAB in the unit file, which is imported before the
        // vouchers.
        l.unite = "12";
        vouchers += l.bytes();
    }
    writeFile(m_old->filePath("ENVARTA4.TXT"), vouchers);

    Startup::registerAllWindows();
    Menu menu;
    // Does one import as a user would: menu action, folder, button. A failed check in here leaves
    // the lambda alone, and the test goes on with its next line. "Bitti" is part of the final
    // status of all three windows, so waiting for it suits each of them.
    auto runImport = [&](const char *action, const char *window) {
        menu.findChild<QAction *>(action)->trigger();
        auto *w = qobject_cast<ImportWindow *>(WindowRegistry::find(window));
        QVERIFY2(w, window);
        w->setFolder(m_old->path());
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        QTRY_VERIFY2(w->statusText().contains("Bitti"), qPrintable(w->statusText()));
        QVERIFY(w->lastOutcome().done());
        QVERIFY2(w->lastOutcome().rejected.isEmpty(), window);
        w->close();
    };
    runImport("UA1", "BilgiAktar");
    QCOMPARE(Sql::scalar(genel(), "SELECT UniteAd FROM Unite_K WHERE UniteKod = '12'").toString(), QString("FEN LAB"));
    runImport("MSK", "HesAktar");
    // The classes arrive without a new code. If the vouchers were imported now, none of their
    // lines could be given one.
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM URUN_K WHERE HesapKod IS NULL").toInt(), 3);

    // Each class in "Malzeme Sınıf Tanımla": its row found by the old-code
    // filter, a double-click, the code typed, F1.
    menu.findChild<QAction *>("MT")->trigger();
    auto *classes = qobject_cast<SinifTani *>(WindowRegistry::find("SinifTani"));
    QVERIFY(classes);
    // The clicks below use positions in the grid, which are right only once the window is on
    // screen and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(classes));
    auto *grid = child<QTableView>(classes, "T");
    auto *oldFilter = child<QLineEdit>(classes, "EskiKod1");
    auto *code = child<QLineEdit>(classes, "HesapNo");
    for (auto it = codeOf.begin(); it != codeOf.end(); ++it) {
        oldFilter->setFocus();
        // Selecting the old text first makes the typed code replace the previous filter; otherwise
        // E2 would be added to E1 and match no class.
        oldFilter->selectAll();
        QTest::keyClicks(oldFilter, it.key());
        QCOMPARE(grid->model()->rowCount(), 1);
        // visualRect() gives a position inside the viewport, so the mouse events are sent to the
        // viewport and not to the grid itself.
        const QPoint at = grid->visualRect(grid->model()->index(0, 2)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        // Makes sure the double-click loaded the intended class before a code is typed and F1
        // stores it.
        QCOMPARE(child<QLineEdit>(classes, "EskiKod")->text(), it.key());
        code->setFocus();
        QTest::keyClicks(code, it.value());
        QTest::keyClick(code, Qt::Key_F1);
    }
    classes->close();
    // Still three rows: giving a class its code changes the row that was imported and adds no
    // second one.
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM URUN_K").toInt(), 3);
    for (auto it = codeOf.begin(); it != codeOf.end(); ++it)
        QCOMPARE(Sql::scalar(genel(), "SELECT HesapKod FROM URUN_K WHERE EskiKod = ?", {it.key()}).toString(),
                 it.value());

    // Drops earlier messages, so the check below speaks of the voucher import alone. No question
    // may come up, since each old code now has a class with a code.
    Dialogs::clearTold();
    runImport("MA", "FisAKTAR");
    QVERIFY2(Dialogs::told().isEmpty(), qPrintable(Dialogs::told().join(" | ")));
    QSqlQuery q = Sql::exec(envarta(), "SELECT FisNo, Satir, HesapKod FROM FIS ORDER BY FisNo, Satir");
    int landed = 0;
    QMap<int, int> seen;
    while (q.next()) {
        // The rows come sorted by voucher and line, and lines was written in that same order, so
        // the position in the result is also the position in lines. The counter seen repeats the
        // numbering used to build the file.
        const auto &[fisNo, old] = lines.at(landed++);
        QCOMPARE(q.value(0).toInt(), fisNo);
        QCOMPARE(q.value(1).toInt(), ++seen[fisNo]);
        QCOMPARE(q.value(2).toString(), codeOf.value(old));
    }
    QCOMPARE(landed, int(lines.size()));
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS_B").toInt(), 3);
}

void ImportWindowsTest::voucherWindowSaysWhatIsLeftOut_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("asked");     // one question, answered "Hayır" (code page) or "Evet" (missing codes)
    QTest::addColumn<int>("lines");      // stored
    QTest::addColumn<int>("headers");
    QTest::addColumn<QString>("status");  // the status box holds it
    QTest::addColumn<QString>("counts");  // the counts line holds it
    QTest::addColumn<QString>("listed");  // an entry of the list holds it; empty: the list is empty
    QTest::addColumn<QString>("told");    // the question holds it

    // Holds 300 vouchers of one line each, so stored lines and headers are both expected to be
    // 300.
    const QByteArray file = oldVoucherFile(300);
    QByteArray between = file;
    // Lands just before the first mark of record 101, between two records. A reader that stopped
    // at the mark would store 100 vouchers and not 300.
    between.insert(file.indexOf("&101&"), '\x1A');
    QByteArray inside = file;
    // Two bytes past the start of "&150&" is after the 1, so the number is split into 1 and 50 by
    // the mark. Record 150 is refused and the other 299 are stored.
    inside.insert(file.indexOf("&150&") + 2, '\x1A');
    const QString done = "Fiş Aktarma Bitti";
    const QString notDone = "Aktarma yapılmadı. Hiçbir kayıt değişmedi.";
    QTest::newRow("end-of-file mark between records") << between << false << 300 << 300 << done
                                                      << "Eklenen: 300   Güncellenen: 0   Değişmeyen: 0   Aktarılmayan: 0"
                                                      << "" << "";
    QTest::newRow("end-of-file mark at the very end") << file + "\x1A" << false << 300 << 300 << done
                                                      << "Eklenen: 300   Güncellenen: 0   Değişmeyen: 0   Aktarılmayan: 0"
                                                      << "" << "";
    QTest::newRow("end-of-file mark inside record 150") << inside << false << 299 << 299 << done
                                                        << "Eklenen: 299   Güncellenen: 0   Değişmeyen: 0   Aktarılmayan: 1"
                                                        << "Kayıt 150 (satır 150): Kaydın içinde dosya sonu işareti (1A) var"
                                                        << "";
    // In the three rows with a wrong code page the question is answered "No", so nothing may be
    // stored. Their empty counts text is contained in any string, which leaves the counts line
    // unchecked for them.
    QTest::newRow("UTF-8") << oldVoucherFile(300, "UTF-8") << true << 0 << 0 << notDone << "" << ""
                           << "ENVARTA4.TXT dosyası eski programın DOS Türkçe kod sayfasında (IBM857) yazılmamış, "
                              "UTF-8 olarak kaydedilmiş görünüyor.";
    QTest::newRow("Windows-1254") << oldVoucherFile(300, "windows-1254") << true << 0 << 0 << notDone << "" << ""
                                  << "Windows Türkçe (1254) ya da Latin kod sayfasında kaydedilmiş görünüyor.";
    QTest::newRow("Latin-1") << oldVoucherFile(300, "ISO-8859-1") << true << 0 << 0 << notDone << "" << ""
                             << "Windows Türkçe (1254) ya da Latin kod sayfasında kaydedilmiş görünüyor.";
    // Both lines of voucher 1 use E7, so after "Yes" no header is written for it either. Voucher 2
    // alone remains, with one line and one header.
    QTest::newRow("every line of a voucher refused")
        << voucherLine("1", "1", "15.03.2006", "E7") + voucherLine("1", "2", "15.03.2006", "E7")
               + voucherLine("2", "1", "15.03.2006", "E1")
        << true << 1 << 1 << done << "Eklenen: 1   Güncellenen: 0   Değişmeyen: 0   Aktarılmayan: 2"
        << "Kayıt 1 (satır 1): Eski sınıf kodu \"E7\" için yeni sistemde hesap kodu yok. Fişin hiçbir satırı "
           "aktarılmadığından fiş de yazılmadı."
        << "   E7   (2 satır; bu eski kodlu sınıf yok)";
}

void ImportWindowsTest::voucherWindowSaysWhatIsLeftOut()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, asked);
    QFETCH(int, lines);
    QFETCH(int, headers);
    QFETCH(QString, status);
    QFETCH(QString, counts);
    QFETCH(QString, listed);
    QFETCH(QString, told);
    Sql::exec(genel(), "INSERT INTO URUN_K (HesapKod, MalzAdi, EskiKod) VALUES ('255 02 01 001', 'MASA', 'E1')");
    writeFile(m_old->filePath("ENVARTA4.TXT"), file);
    FisAKTAR w;
    w.show();
    w.setFolder(m_old->path());
    // The text "satır;" occurs in the question about missing codes alone, where "Yes" goes on
    // without those lines. The questions about the code page get "No".
    if (asked)
        Dialogs::answerNext(told.contains("satır;") ? Dialogs::Yes : Dialogs::No);
    QTest::mouseClick(child<QPushButton>(&w, "Command1"), Qt::LeftButton);
    QVERIFY(w.waitUntilDone());

    // Checked in both directions: a row without a question must not raise one, and a row with a
    // question must raise it exactly once.
    QCOMPARE(Dialogs::told().size(), asked ? 1 : 0);
    if (asked)
        QVERIFY2(Dialogs::lastTold().contains(told), qPrintable(Dialogs::lastTold()));
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS").toInt(), lines);
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS_B").toInt(), headers);
    QVERIFY2(w.statusText().contains(status), qPrintable(w.statusText()));
    QVERIFY2(w.countsText().contains(counts), qPrintable(w.countsText()));
    auto *list = child<QListWidget>(&w, "Hatalar");
    if (listed.isEmpty()) {
        QCOMPARE(list->count(), 0);
    } else {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        QVERIFY2(items.join(u'\n').contains(listed), qPrintable(items.join(u'\n')));
    }
    // The highest number shows that the file was read to its end: 300 for the large files, even
    // when record 150 is refused, and 2 for the small one. With nothing stored there is no maximum
    // to compare.
    if (lines > 0)
        QCOMPARE(Sql::scalar(envarta(), "SELECT max(FisNo) FROM FIS").toInt(), lines > 1 ? 300 : 2);
}

void ImportWindowsTest::voucherWindowNamesEveryNumberReadFromItsBeginning_data()
{
    QTest::addColumn<QString>("field");   // miktar, fiyat or cikan
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("stored");  // of voucher 2; an invalid one: the record is refused
    QTest::addColumn<QString>("listed");   // the list's one entry; empty: the list is empty

    // Two different kinds of nothing: an invalid QVariant means that no row may exist, while a
    // null double is valid and means that the row exists with NULL in the column.
    const QVariant refused;
    const QVariant empty(QMetaType::fromType<double>());
    // The word "aktarıldı" marks an entry whose record was stored all the same. The test looks for
    // that word to tell such entries from refusals, so it must not appear in a refusal text.
    auto read = [](const QString &what) { return QStringLiteral("Kayıt 2 (satır 2), aktarıldı: ") + what; };
    auto refusal = [](const QString &why) { return QStringLiteral("Kayıt 2 (satır 2): ") + why; };
    const QString y2006 = "15.03.2006";
    const QString y2003 = "15.03.2003";
    // Read whole: stored, nothing listed.
    QTest::newRow("quantity 12") << "miktar" << y2006 << "12" << QVariant(12.0) << "";
    QTest::newRow("quantity 12,5") << "miktar" << y2006 << "12,5" << QVariant(12.5) << "";
    // With both signs present, the dot separates thousands and the comma starts the decimals,
    // which gives 1250.75.
    QTest::newRow("quantity 1.250,75") << "miktar" << y2006 << "1.250,75" << QVariant(1250.75) << "";
    QTest::newRow("quantity empty") << "miktar" << y2006 << "" << empty << "";
    // A price of 2003 is divided by a million: 2500000 becomes 2.5. Read whole, it is not listed.
    QTest::newRow("2003 price 2500000") << "fiyat" << y2003 << "2500000" << QVariant(2.5) << "";
    // The leading number, and the record listed with it.
    QTest::newRow("quantity 12abc") << "miktar" << y2006 << "12abc" << QVariant(12.0)
                                    << read("Miktar \"12abc\" 12 olarak okundu.");
    // A lone dot after the 1 is read as a decimal sign, and reading stops at the second dot, which
    // leaves 1.2.
    QTest::newRow("quantity 1.2.3") << "miktar" << y2006 << "1.2.3" << QVariant(1.2)
                                    << read("Miktar \"1.2.3\" 1,2 olarak okundu.");
    QTest::newRow("quantity 1,2,3") << "miktar" << y2006 << "1,2,3" << QVariant(1.2)
                                    << read("Miktar \"1,2,3\" 1,2 olarak okundu.");
    QTest::newRow("quantity 3 ADET") << "miktar" << y2006 << "3 ADET" << QVariant(3.0)
                                     << read("Miktar \"3 ADET\" 3 olarak okundu.");
    // The exponent is understood, giving 100000, yet the record is listed because the value is
    // easily not what the text was meant to say.
    QTest::newRow("quantity 1e5") << "miktar" << y2006 << "1e5" << QVariant(100000.0)
                                  << read("Miktar \"1e5\" 100000 olarak okundu.");
    // The text has 16 characters. The first 14 are the 1, the comma and twelve decimals, which
    // give 1.123456789012.
    QTest::newRow("quantity cut at 14 characters") << "miktar" << y2006 << "1,12345678901234"
                                                   << QVariant(1.123456789012)
                                                   << read("Miktar \"1,12345678901234\" 1,123456789012 olarak okundu.");
    QTest::newRow("price 12abc") << "fiyat" << y2006 << "12abc" << QVariant(12.0)
                                 << read("Birim Fiyat \"12abc\" 12 olarak okundu.");
    // The list names both steps: 2500000 is what was read before the letters, and 2,5 is what was
    // written after the division.
    QTest::newRow("2003 price 2500000abc") << "fiyat" << y2003 << "2500000abc" << QVariant(2.5)
                                           << read("Birim Fiyat \"2500000abc\" 2500000 olarak okundu, eski lira: "
                                                   "2,5 yazıldı.");
    QTest::newRow("quantity out 5 KG") << "cikan" << y2006 << "5 KG" << QVariant(5.0)
                                       << read("Çıkan \"5 KG\" 5 olarak okundu.");
    // No number at the beginning, or one past what the program keeps: refused.
    QTest::newRow("quantity ADET") << "miktar" << y2006 << "ADET 3" << refused
                                   << refusal("Miktar \"ADET 3\" bir sayıyla başlamıyor.");
    QTest::newRow("quantity a sign") << "miktar" << y2006 << "-" << refused
                                     << refusal("Miktar \"-\" bir sayıyla başlamıyor.");
    QTest::newRow("price abc") << "fiyat" << y2006 << "abc" << refused
                               << refusal("Birim Fiyat \"abc\" bir sayıyla başlamıyor.");
    QTest::newRow("2003 price abc") << "fiyat" << y2003 << "abc" << refused
                                    << refusal("Birim Fiyat \"abc\" bir sayıyla başlamıyor.");
    // 1e400 is beyond even the range of a double, while 1e13 in the next row fits a double but is
    // above the stated limit. Both must be refused with the same message, not stored as some other
    // number.
    QTest::newRow("quantity out 1e400") << "cikan" << y2006 << "1e400" << refused
                                        << refusal("Çıkan \"1e400\" çok büyük; bir tutar en çok "
                                                   "999.999.999.999,99 olabilir.");
    QTest::newRow("price 1e13") << "fiyat" << y2006 << "1e13" << refused
                                << refusal("Birim Fiyat \"1e13\" çok büyük; bir tutar en çok "
                                           "999.999.999.999,99 olabilir.");
}

void ImportWindowsTest::voucherWindowNamesEveryNumberReadFromItsBeginning()
{
    QFETCH(QString, field);
    QFETCH(QString, date);
    QFETCH(QString, text);
    QFETCH(QVariant, stored);
    QFETCH(QString, listed);
    Sql::exec(genel(), "INSERT INTO URUN_K (HesapKod, MalzAdi, EskiKod) VALUES ('255 02 01 001', 'MASA', 'E1')");
    // A record left at its defaults goes first and must be imported each time, so a problem in the
    // second record is shown not to hold back the first.
    OldVoucherLine good;
    OldVoucherLine tried;
    tried.fisNo = "2";
    tried.tarih = date;
    // A reference into tried, so the assignment below changes the record itself. It has to happen
    // before tried.bytes() is called.
    QString &cell = field == "miktar" ? tried.miktar : field == "fiyat" ? tried.fiyat : tried.cikan;
    cell = text;
    writeFile(m_old->filePath("ENVARTA4.TXT"), good.bytes() + tried.bytes());
    FisAKTAR w;
    w.show();
    w.setFolder(m_old->path());
    QTest::mouseClick(child<QPushButton>(&w, "Command1"), Qt::LeftButton);
    QVERIFY(w.waitUntilDone());
    QVERIFY2(w.lastOutcome().done(), qPrintable(w.lastOutcome().error));
    QCOMPARE(Dialogs::told().size(), 0);

    // A column name cannot be bound as a query value, so it is chosen here and put into the SQL
    // text.
    const QString column = field == "miktar" ? "Miktar" : field == "fiyat" ? "BirimFiyat" : "Cikan";
    QSqlQuery q = Sql::exec(envarta(), QStringLiteral("SELECT %1 FROM FIS WHERE FisNo = 2").arg(column));
    const bool stores = stored.isValid();
    // For a refused record the query must find no row. For the others the row must exist, even if
    // its value is NULL.
    QCOMPARE(q.next(), stores);
    if (stores) {
        QCOMPARE(q.value(0).isNull(), stored.isNull());
        if (!stored.isNull())
            QCOMPARE(q.value(0).toDouble(), stored.toDouble());
    }
    // True for a refused record only. "12abc" gives false: 2 added, 0 not transferred, 1 read in
    // part. "abc" gives true: 1 added, 1 not transferred.
    const bool named = !listed.isEmpty() && !listed.contains("aktarıldı");
    QVERIFY2(w.countsText().contains(QStringLiteral("Eklenen: %1").arg(stores ? 2 : 1)), qPrintable(w.countsText()));
    QVERIFY2(w.countsText().contains(QStringLiteral("Aktarılmayan: %1").arg(named ? 1 : 0)), qPrintable(w.countsText()));
    QCOMPARE(w.countsText().contains(QStringLiteral("Sayısı kısmen okunan: 1")), listed.contains("aktarıldı"));
    QStringList items;
    auto *list = child<QListWidget>(&w, "Hatalar");
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    // The whole list is compared, so the good record must leave no entry and the tried one no more
    // than the one expected.
    QCOMPARE(items, listed.isEmpty() ? QStringList() : QStringList{listed});
}

// Creates the application object the widgets need and runs the tests. The .moc include after it is
// needed because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(ImportWindowsTest)
#include "tst_importwindows.moc"
