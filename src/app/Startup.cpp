#include "app/Startup.h"

#include "accounts/AccountsWindows.h"
#include "app/AppWindows.h"
#include "app/Menu.h"

#include "ui/Dialogs.h"
#include "ui/WindowRegistry.h"
#include "data/Database.h"
#include "data/InstanceLock.h"
#include "data/Preferences.h"
#include "maintenance/DataSafety.h"
#include "maintenance/MaintenanceWindows.h"
#include "maintenance/ImportWindows.h"
#include "masterdata/MasterdataWindows.h"
#include "reports/durables/DurablesWindows.h"
#include "reports/ledgers/LedgersWindows.h"
#include "reports/schedules/CetvelFormu.h"
#include "reports/warehouse/WarehouseWindows.h"
#include "voucherdocs/VoucherDocsWindows.h"
#include "vouchers/VouchersWindows.h"
#include "writeoff/WriteOffWindows.h"

#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include <memory>

namespace Startup {

void registerAllWindows()
{
    registerAppWindows();
    registerMasterdataWindows();
    registerVouchersWindows();
    registerVoucherDocsWindows();
    registerLedgersWindows();
    registerWriteOffWindows();
    registerAccountsWindows();
    registerMaintenanceWindows();
    registerWarehouseWindows();
    registerImportWindows();
    registerScheduleWindows();
    registerDurablesWindows();
}

bool openDataFolder(InstanceLock &lock)
{
    InstanceLock::Outcome taken = lock.acquire();
    if (taken.state == InstanceLock::State::LeftByOther) {
        if (!Dialogs::ask(nullptr, taken.message, Dialogs::ProgramTitle, Dialogs::Warning))
            return false;
        taken = lock.takeOver();
    }
    if (!taken.taken()) {
        Dialogs::tell(nullptr, taken.message, Dialogs::ProgramTitle, Dialogs::Critical);
        return false;
    }
    // A file of an older version gets its new tables and indexes now; on a
    // large file that takes a while, and the officer is told so instead of
    // looking at nothing.
    std::unique_ptr<QLabel> wait;
    auto tellWait = [&wait] {
        wait = std::make_unique<QLabel>(QStringLiteral(
            "Veri dosyaları programın bu sürümüne göre düzenleniyor.\n"
            "Büyük bir dosyada bu birkaç dakika sürebilir; lütfen programı kapatmayınız."));
        wait->setObjectName(QStringLiteral("SurumDuzenleme"));
        wait->setWindowTitle(Dialogs::ProgramTitle);
        wait->setMargin(24);
        wait->show();
        QCoreApplication::processEvents();
    };
    // A data file of zero bytes, or missing beside the others, is named with
    // its backups and any log left beside it; only the user's yes makes it a
    // new empty file. A log beside a file it was not written for is named
    // too; only the user's yes puts it aside.
    const auto askToGoOn = [](const QString &said) {
        return Dialogs::ask(nullptr, said, Dialogs::ProgramTitle, Dialogs::Warning);
    };
    const auto opened = Database::initialize(tellWait, askToGoOn);
    wait.reset();
    if (!opened) {
        if (!opened.error.isEmpty())  // empty: the user said no to an empty or missing file, and was told why
            Dialogs::tell(nullptr, opened.error, Dialogs::ProgramTitle, Dialogs::Critical);
        return false;
    }
    // What a killed compaction or backup left behind: a checked backup set is
    // put in place, unfinished copies go.
    DataSafety::removeDataFolderLeftovers();
    const QString backupRoot = Preferences::text(Preferences::BackupFolder);
    // Left beside the data files too: with GENEL.db gone, a start still names the backups.
    Preferences::rememberBackupFolder(backupRoot);
    DataSafety::removeBackupLeftovers(backupRoot);
    return true;
}

int run(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Kormelis"));
    QApplication::setOrganizationName(QStringLiteral("Kormelis"));

    // Qt's own buttons and file dialogs speak Turkish too ("Tamam", "Kaydet");
    // without the translation file they stay in English.
    QTranslator qtTurkish;
    if (qtTurkish.load(QStringLiteral("qtbase_tr"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTurkish);

    InstanceLock lock;
    if (!openDataFolder(lock))
        return 1;
    registerAllWindows();

    QApplication::setQuitOnLastWindowClosed(false);  // the main window ends the program
    int rc = 0;
    {
        Menu main;
        main.show();
        // The files are read whole in the background; a damaged one is named as
        // soon as its check ends (until then a save into it waits for the check).
        Database::startWholeCheck();
        QTimer checkWatch;
        checkWatch.setInterval(250);
        QObject::connect(&checkWatch, &QTimer::timeout, &main, [&checkWatch, &main] {
            if (!Database::wholeCheckFinished())
                return;
            checkWatch.stop();
            const QString damage = Database::damageFound();
            if (!damage.isEmpty())
                Dialogs::tell(&main, damage, Dialogs::ProgramTitle, Dialogs::Critical);
        });
        checkWatch.start();
        rc = app.exec();
        WindowRegistry::closeAll();
    }
    Database::closeAll();
    return rc;
}

} // namespace Startup
