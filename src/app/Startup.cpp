#include "app/Startup.h"

#include "common/Dialogs.h"
#include "data/Database.h"
#include "data/InstanceLock.h"
#include "masterdata/MasterdataWindows.h"
#include "voucherdocs/VoucherDocsWindows.h"
#include "vouchers/VouchersWindows.h"

#include <QApplication>
#include <QMainWindow>

namespace Startup {

void registerAllWindows()
{
    registerMasterdataWindows();
    registerVouchersWindows();
    registerVoucherDocsWindows();
}

int run(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Kormelis"));
    QApplication::setOrganizationName(QStringLiteral("Kormelis"));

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

    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Taşınır Mal Yönetimi"));
    main.resize(800, 600);
    main.show();
    const int rc = app.exec();
    Database::closeAll();
    return rc;
}

} // namespace Startup
