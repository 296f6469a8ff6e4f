#include "TestSupport.h"

#include "common/Dialogs.h"
#include "common/PrintService.h"
#include "common/RunState.h"
#include "common/WindowRegistry.h"
#include "data/Database.h"
#include "data/Sql.h"

#include <QProcess>
#include <QSqlQuery>

TestDataFolder::TestDataFolder()
{
    Database::closeAll();
    qputenv("KORMELIS_DATA_DIR", m_dir.path().toUtf8());
    Dialogs::setTestMode(true);
    PrintService::setTestSink({});
    RunState::instance().reset();
    m_ok = m_dir.isValid() && Database::initialize(&m_error);
}

TestDataFolder::~TestDataFolder()
{
    WindowRegistry::closeAll(false);
    Database::closeAll();
    qunsetenv("KORMELIS_DATA_DIR");
}

QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                          path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString queryPlan(DbFile file, const QString &statement, const QVariantList &values)
{
    QSqlQuery q = Sql::exec(Database::connection(file), QStringLiteral("EXPLAIN QUERY PLAN ") + statement, values);
    QString plan;
    while (q.next())
        plan += q.value(3).toString() + QLatin1Char('\n');
    return plan;
}
