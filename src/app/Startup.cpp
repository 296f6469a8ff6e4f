#include "app/Startup.h"

#include "accounts/AccountsWindows.h"
#include "app/AppWindows.h"
#include "app/Menu.h"

#include "common/Dialogs.h"
#include "common/WindowRegistry.h"
#include "data/Database.h"
#include "data/InstanceLock.h"
#include "maintenance/MaintenanceWindows.h"
#include "maintenance/ImportWindows.h"
#include "masterdata/MasterdataWindows.h"
#include "reports/schedules/CetvelFormu.h"
#include "voucherdocs/VoucherDocsWindows.h"
#include "vouchers/VouchersWindows.h"
#include "writeoff/WriteOffWindows.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Startup {

void registerAllWindows()
{
    registerAppWindows();
    registerMasterdataWindows();
    registerVouchersWindows();
    registerVoucherDocsWindows();
    registerWriteOffWindows();
    registerAccountsWindows();
    registerMaintenanceWindows();
    registerImportWindows();
    registerScheduleWindows();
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
    QString error;
    if (!lock.acquire(&error)) {
        Dialogs::tell(nullptr, error, Dialogs::ProgramTitle, Dialogs::Critical);
        return 1;
    }
    if (!Database::initialize(&error)) {
        Dialogs::tell(nullptr, error, Dialogs::ProgramTitle, Dialogs::Critical);
        return 1;
    }
    registerAllWindows();

    QApplication::setQuitOnLastWindowClosed(false);  // the main window ends the program
    int rc = 0;
    {
        Menu main;
        main.show();
        rc = app.exec();
        WindowRegistry::closeAll();
    }
    Database::closeAll();
    return rc;
}

} // namespace Startup
