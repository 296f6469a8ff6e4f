// The reads the report windows offer their choices from and build their lists
// on: a read that fails says why, naming the file that could not be read, and
// never passes for an empty list ("Kayıt Bulunamadı").

#include "TestSupport.h"
#include "durables/DurablesFixture.h"

#include "data/Database.h"
#include "data/Sql.h"
#include "reports/ChooserReads.h"
#include "reports/ReportFilter.h"
#include "reports/durables/DurablesBuild.h"
#include "reports/ledgers/LedgerSource.h"
#include "reports/schedules/ScheduleEngine.h"
#include "reports/warehouse/WarehouseReport.h"

#include <QtTest>

// Runs each named read twice against the same test data, first intact and then with one table
// damaged. The data function supplies the read's name, the database file, the table to damage and
// the start of the expected message. The name is matched in run(), which reduces the differently
// typed results to one Outcome so that a single test body can check them all.
class FailedReadsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void failureIsSaid_data();
    void failureIsSaid();
};

namespace {

// The defaults describe a failure with no message and no items, which is what run() returns for a
// name it does not know.
struct Outcome {
    bool ok = false;
    QString error;
    qsizetype items = 0;
};

template <typename T>
Outcome outcome(const Sql::Value<T> &read)
{
    // The size is taken even when the read failed, so the test can check that no partial rows come
    // with the error.
    return {read.ok, read.error, read->size()};
}

Outcome run(const QString &read)
{
    const QDate from(2024, 1, 1);
    const QDate to(2024, 12, 31);
    if (read == "unit chooser")
        return outcome(ChooserReads::values(DbFile::Genel, ChooserStatements::units(), 1));
    if (read == "end code chooser")
        return outcome(ChooserReads::codes(ChooserStatements::endCodes()));
    if (read == "first-level chooser")
        return outcome(Schedule::firstLevelChoices());
    if (read == "ledger classes")
        return outcome(LedgerSource::materials(QStringLiteral("D"), ReportFilters()));
    if (read == "ledger lines")
        return outcome(LedgerSource::lines(QStringLiteral("255 01 03 001"), from, to, ReportFilters()));
    if (read == "durable-goods units")
        return outcome(Durables::units(QString()));
    if (read == "unit choices")
        return outcome(Durables::unitChoices());
    if (read == "store stock") {
        WarehouseReport::Filter filter;
        filter.to = to;
        return outcome(WarehouseReport::read(filter, true));
    }
    // A data row whose name matches no branch ends here with ok false, so it stops at the first
    // check on the intact data instead of passing as the expected failure.
    return {};
}

} // namespace

void FailedReadsTest::failureIsSaid_data()
{
    QTest::addColumn<QString>("read");
    QTest::addColumn<int>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("said");
    const int genel = int(DbFile::Genel);
    const int envarta = int(DbFile::Envarta);
    const QString genelDamaged = QStringLiteral("GENEL.db dosyası bozuk.");
    const QString envartaDamaged = QStringLiteral("ENVARTA.db dosyası bozuk.");
    // The first string labels the row in the test output; the second is the key run() compares, so
    // it must match a branch there exactly.
    QTest::newRow("unit chooser") << "unit chooser" << genel << "Unite_K" << genelDamaged;
    QTest::newRow("end code chooser") << "end code chooser" << genel << "URUN_K" << genelDamaged;
    QTest::newRow("first-level chooser") << "first-level chooser" << genel << "HESAP_K" << genelDamaged;
    QTest::newRow("ledger classes") << "ledger classes" << genel << "URUN_K" << genelDamaged;
    QTest::newRow("ledger lines") << "ledger lines" << envarta << "FIS" << envartaDamaged;
    QTest::newRow("durable-goods units") << "durable-goods units" << genel << "Unite_K" << genelDamaged;
    QTest::newRow("unit choices") << "unit choices" << genel << "Unite_K" << genelDamaged;
    // This read puts a sentence of its own before the file message, so the expected start spans
    // both lines.
    QTest::newRow("store stock") << "store stock" << envarta << "FIS"
                                 << "Liste alınamadı; veri dosyası okunamıyor.\n" + envartaDamaged;
}

void FailedReadsTest::failureIsSaid()
{
    QFETCH(QString, read);
    QFETCH(int, file);
    QFETCH(QString, table);
    QFETCH(QString, said);
    TestDataFolder folder;
    QVERIFY(folder.ok());
    DurablesFixture::build();
    // Puts an account into HESAP_K, the table damaged for the first-level chooser, since every
    // read must return items before the damage.
    Sql::exec(Database::connection(DbFile::Genel), "INSERT INTO HESAP_K (HesapKod, HesapAd) VALUES (?, ?)",
              {"255 01", "Büro Mefruşatı"});
    // Must run before the damage: a read that already failed or came back empty would make the
    // later checks prove nothing.
    const Outcome sound = run(read);
    QVERIFY2(sound.ok, qPrintable(sound.error));
    QVERIFY(sound.items > 0);

    damageTables(DbFile(file), {table});
    const Outcome failed = run(read);
    QVERIFY(!failed.ok);
    // Only the start is compared, so further detail may follow the expected text.
    QVERIFY2(failed.error.startsWith(said), qPrintable(failed.error));
    QCOMPARE(failed.items, 0);
}

QTEST_GUILESS_MAIN(FailedReadsTest)
#include "tst_failedreads.moc"
