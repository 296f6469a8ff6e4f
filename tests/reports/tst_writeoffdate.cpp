// A write-off counts at its report's date: each way a report reads a line
// (its own columns, the index it reads with KabulTarih or without) takes a
// marked line the same way at a given end date.
#include "TestSupport.h"

#include "data/Database.h"
#include "data/Sql.h"
#include "reports/WriteOffDate.h"

#include <QSqlQuery>
#include <QtTest>

// One body serves all data rows: it stores a single line in FIS, then reads it in SQL with each
// Kabul, from the columns as text, and as it stood before the mark.
class WriteOffDateTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lineAtEnd_data();
    void lineAtEnd();
};

void WriteOffDateTest::lineAtEnd_data()
{
    // The first five columns are bound into the INSERT as they come, so a null QVariant is stored
    // as NULL and stays distinct from an empty text.
    QTest::addColumn<QVariant>("fcinss");
    QTest::addColumn<QVariant>("kabulTarih");
    QTest::addColumn<QVariant>("miktar");
    QTest::addColumn<QVariant>("cikan");
    QTest::addColumn<QVariant>("oncekiCikan");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("cikanAtEnd");  // "" for none
    QTest::addColumn<bool>("writtenOff");
    const QVariant none;
    // The report date 2026-03-10 lies between these two ends, so the same line is pending at the
    // first and written off at the second.
    const QDate before(2025, 12, 31), after(2026, 12, 31);
    QTest::newRow("receipt") << QVariant("") << QVariant("2025-02-10") << QVariant(5) << none << none << before
                             << "" << false;
    // A comparison with a NULL FCinss is NULL in SQL and NOT keeps it NULL, which would drop the
    // line from the count below; this row guards against that.
    QTest::newRow("receipt, no mark at all") << none << none << QVariant(5) << none << none << before << "" << false;
    QTest::newRow("issue") << QVariant("") << QVariant("2025-03-05") << none << QVariant(3) << none << before << "3"
                           << false;
    // Nothing is kept in OncekiCikan, so before the report date the 1 in Cikan does not count and
    // the line has given out nothing.
    QTest::newRow("receipt written off later: in the store")
        << QVariant("D") << QVariant("2026-03-10") << QVariant(5) << QVariant(1) << none << before << "" << false;
    QTest::newRow("receipt written off") << QVariant("D") << QVariant("2026-03-10") << QVariant(5) << QVariant(1)
                                         << none << after << "1" << true;
    // The end date is included: a report of 2026-12-31 counts at 2026-12-31.
    QTest::newRow("receipt written off on the end date")
        << QVariant("D") << QVariant("2026-12-31") << QVariant(5) << QVariant(1) << none << after << "1" << true;
    // While the mark is pending the kept 0.5 is the answer, not the 2 in Cikan.
    QTest::newRow("receipt that had gone out, written off later")
        << QVariant("D") << QVariant("2026-03-10") << QVariant(5) << QVariant(2) << QVariant(0.5) << before << "0.5"
        << false;
    QTest::newRow("issue written off later: at its unit")
        << QVariant("D") << QVariant("2026-03-10") << none << QVariant(2) << QVariant(2) << before << "2" << false;
    QTest::newRow("issue written off") << QVariant("D") << QVariant("2026-03-10") << none << QVariant(2)
                                       << QVariant(2) << after << "2" << true;
    // An issue with no kept value falls back to its own Cikan, 3, where a receipt in the same
    // state gives none.
    QTest::newRow("issue marked before the kept values, written off later")
        << QVariant("D") << QVariant("2026-03-10") << none << QVariant(3) << none << before << "3" << false;
    QTest::newRow("mark without a report date: from the line's own date")
        << QVariant("D") << none << QVariant(5) << QVariant(1) << none << before << "1" << true;
    QTest::newRow("mark with an empty report date")
        << QVariant("D") << QVariant("") << QVariant(5) << QVariant(1) << none << before << "1" << true;
}

void WriteOffDateTest::lineAtEnd()
{
    QFETCH(QVariant, fcinss);
    QFETCH(QVariant, kabulTarih);
    QFETCH(QVariant, miktar);
    QFETCH(QVariant, cikan);
    QFETCH(QVariant, oncekiCikan);
    QFETCH(QDate, end);
    QFETCH(QString, cikanAtEnd);
    QFETCH(bool, writtenOff);
    TestDataFolder folder;
    QVERIFY2(folder.ok(), qPrintable(folder.error()));
    QSqlDatabase db = Database::connection(DbFile::Envarta);
    Sql::exec(db,
              "INSERT INTO FIS (FisNo, FCins, Tarih, Satir, HesapKod, Unite, FCinss, KabulTarih, Miktar, Cikan,"
              " OncekiCikan) VALUES (1, 'G', '2025-02-10', 1, '255 01 02 001', '01', ?, ?, ?, ?, ?)",
              {fcinss, kabulTarih, miktar, cikan, oncekiCikan});

    using WriteOffDate::Kabul;
    const QVariant e = WriteOffDate::end(end);
    for (const Kabul kabul : {Kabul::InIndex, Kabul::LookedUp}) {
        // Each of the two expressions takes one placeholder, so the end date is bound twice.
        QSqlQuery q = Sql::exec(db,
                                QStringLiteral("SELECT %1, %2 FROM FIS")
                                    .arg(WriteOffDate::cikan(kabul), WriteOffDate::writtenOff(kabul)),
                                {e, e});
        QVERIFY(q.next());
        // A NULL becomes a null QString, which compares equal to the empty text of the data rows;
        // a stored 0 would give "0" and fail.
        QCOMPARE(q.value(0).isNull() ? QString() : QString::number(q.value(0).toDouble()), cikanAtEnd);
        QCOMPARE(q.value(1).toInt() != 0, writtenOff);
        // A report that leaves out the written-off lines keeps the others, unmarked lines too.
        QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT count(*) FROM FIS WHERE NOT %1").arg(WriteOffDate::writtenOff(kabul)),
                             {e})
                     .toInt(),
                 writtenOff ? 0 : 1);
    }
    // The same line as a report that reads the columns itself takes it.
    const QByteArray mark = fcinss.toString().toUtf8(), kabulText = kabulTarih.toString().toUtf8();
    const bool marked = mark == "D";
    // With the report date 2026-03-10 and the end 2025-12-31 pending is true, so the mark does not
    // count yet.
    const bool counts = marked && !WriteOffDate::pending(mark, kabulText, e.toString().toUtf8());
    QCOMPARE(counts, writtenOff);
    // An empty report date falls back to the second argument, which repeats the Tarih of the
    // INSERT.
    if (counts)
        QCOMPARE(QString::fromUtf8(WriteOffDate::leaves(kabulText, QByteArrayView("2025-02-10"))),
                 kabulText.isEmpty() ? QString("2025-02-10") : QString::fromUtf8(kabulText));
    // What the line gave out before any mark.
    QSqlQuery before = Sql::exec(db, QStringLiteral("SELECT %1 FROM FIS").arg(WriteOffDate::cikanBeforeMark()));
    QVERIFY(before.next());
    // Written-off rows are left out because they expect the quantity with the mark: 1 for the
    // receipt of 5 that had given out nothing before it.
    if (!writtenOff)
        QCOMPARE(before.value(0).isNull() ? QString() : QString::number(before.value(0).toDouble()), cikanAtEnd);
}

QTEST_MAIN(WriteOffDateTest)
#include "tst_writeoffdate.moc"
