// Every index of the voucher tables is there for statements that read it, and
// every save writes into each one: the statements of the lists, the reports
// and the stores are planned on a small file and with the statistics of a file
// of 5,000,000 lines, each must read the index named for it (no walk over the
// whole table, no sort of all it finds unless named), and an index that no
// statement reads fails the test.

#include "TestSupport.h"
#include "voucherdocs/ListFixture.h"

#include "data/ParallelRead.h"
#include "reports/durables/DurablesBuild.h"
#include "reports/ledgers/LedgerSource.h"
#include "reports/schedules/ScheduleEngine.h"
#include "reports/warehouse/WarehouseReport.h"
#include "voucherdocs/MovementListQuery.h"
#include "voucherdocs/VoucherListQuery.h"
#include "vouchers/MovementHistory.h"
#include "vouchers/VoucherLookups.h"
#include "vouchers/VoucherStore.h"
#include "writeoff/WriteOffListQuery.h"
#include "writeoff/WriteOffStore.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <functional>

namespace V = VoucherListQuery;
namespace M = MovementListQuery;
namespace W = WriteOffListQuery;

using QueryBuild = std::function<ListSql::Query()>;
// cases() pairs a builder for each statement with a piece of the query plan that SQLite must give
// for it, and both tests draw on that one table. planReadsItsIndex takes one case at a time: it
// fills the file, builds the statement, plans it, loads the large-file statistics and plans the
// same text again. everyIndexServesAStatement plans all cases in both states, gathers the index
// names found in the plans and holds them against sqlite_master. A new index on FIS or FIS_B
// therefore needs a case here whose plan uses it.
Q_DECLARE_METATYPE(QueryBuild)

class IndexPlansTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this with planReadsItsIndex by the _data suffix, calls it first and then runs
    // the test once for each row it added.
    void planReadsItsIndex_data();
    void planReadsItsIndex();
    void everyIndexServesAStatement();
};

namespace {

struct Case {
    const char *name;
    QueryBuild build;
    // Looked for with contains(), so it has to copy SQLite's wording. With the bracket, as in
    // "FIS_Ozellik_Liste (Ozellik=?)", it demands a search on that column; the bare name also
    // accepts a walk along the index.
    QString expected;     // a piece of the plan
    // True only lifts the ban on a temporary sort; a plan that needs none still passes.
    bool sorts = false;   // a sort of what the statement finds is expected
};

M::Filter movementFilter(M::Sort sort = M::Sort::Ozellik)
{
    M::Filter f;
    f.from = QDate(1900, 1, 1);
    f.to = QDate(2024, 12, 31);
    f.sort = sort;
    return f;
}

QueryBuild movement(const M::Filter &f)
{
    // The filter is captured by value: cases() goes on changing the same m after this returns, and
    // the statement is built only later, when the builder is called.
    return [f] { return M::build(f); };
}

// The one statement an operation of a store runs on the lines that holds a piece.
QueryBuild runBy(const std::function<void()> &operation, const QString &piece)
{
    // The operation runs each time the builder is called, so the file must be filled by then. The
    // first statement holding the piece wins and is returned without values. If none holds it, the
    // empty query makes planReadsItsIndex stop with "no statement".
    return [operation, piece] {
        for (const QString &s : statementsRun(DbFile::Envarta, operation))
            if (s.contains(piece))
                return ListSql::Query{s, {}};
        return ListSql::Query{};
    };
}

Schedule::Request schedule(Schedule::Kind kind)
{
    Schedule::Request r;
    r.kind = kind;
    r.from = QDate(1900, 1, 1);
    r.to = QDate(2024, 12, 31);
    r.workingYear = 2024;
    return r;
}

QueryBuild scheduleLines(const Schedule::Request &r, const ParallelRead::Range &range)
{
    return [r, range] {
        ListSql::Query q;
        // linesStatement returns the text and fills q.values through the pointer, so the
        // placeholders and their values come from the same call.
        q.statement = Schedule::linesStatement(r, range, &q.values);
        return q;
    };
}

// Cases given this range expect a search between two codes. The whole-schedule case passes {}
// instead and expects FIS_Malzeme to be scanned from end to end.
const ParallelRead::Range SomeCodes{QStringLiteral("150 01 02"), QStringLiteral("255")};

QVector<Case> cases()
{
    // The order of the steps below matters: v, m, p and r are changed from one case to the next,
    // and a field that is not reset stays in force for the following cases.
    QVector<Case> out;
    // ---- voucher list and the voucher window's header lists (their few values sorted) ----
    V::Filter v;
    v.kind = "G";
    v.from = QDate(1900, 1, 1);
    v.to = QDate(2024, 12, 31);
    v.year = 2024;
    const auto voucher = [](const V::Filter &f) { return QueryBuild([f] { return V::build(f); }); };
    // SQLite prints an indexed expression as <expr>, since it has no column name to show.
    out.append({"voucher list, working year", voucher(v), "FIS_B_Anahtar (FCins=? AND <expr>=? AND FisNo>?)"});
    v.ozellik = "şek";
    // The bracket closes right after <expr>=?, so a plan that also bounds FisNo, as in the case
    // above, would not match.
    out.append({"voucher list, working year, starts-with", voucher(v), "FIS_B_Anahtar (FCins=? AND <expr>=?)"});
    v.ozellik.clear();
    v.year = 0;
    v.sort = V::Sort::Tarih;
    out.append({"voucher list by date, every year", voucher(v), "FIS_B_Tarih"});
    v.sort = V::Sort::FisNo;
    v.teslimAlan = "ayşe";
    out.append({"voucher list, every year, person", voucher(v), "FIS_B_TurNo (FCins=?)"});
    // Capturing field, a structured binding, in the lambda needs C++20. The statement has two
    // placeholders to fill, and both get the kind "G".
    for (const auto &[field, index] : {std::pair{VoucherLookups::HeaderField::TeslimAlan, "FIS_B_TeslimAlan"},
                                       std::pair{VoucherLookups::HeaderField::NeredenGeldigi, "FIS_B_NeredenGeldigi"}})
        out.append({"voucher window's header list",
                    [field] { return ListSql::Query{VoucherLookups::headerListStatement(field), {"G", "G"}}; },
                    QString::fromLatin1(index), true});

    // ---- material-movement list: its orders and filters ----
    out.append({"movement list", movement(movementFilter()), "FIS_Ozellik_Liste"});
    for (const auto &[sort, index] : {std::pair{M::Sort::Tarih, "FIS_Tarih"},
                                      std::pair{M::Sort::HesapKod, "FIS_HesapKod_Liste"},
                                      std::pair{M::Sort::BirimFiyat, "FIS_BirimFiyat"},
                                      std::pair{M::Sort::Unite, "FIS_Unite_Liste"},
                                      std::pair{M::Sort::KimeVerildigi, "FIS_KimeVerildigi_TR"}})
        out.append({"movement list in another order", movement(movementFilter(sort)), QString::fromLatin1(index)});
    M::Filter m = movementFilter();
    // A code of four parts is expected as an equality on HesapKod; the three-part "150 01 02"
    // further down is expected as a range.
    m.hesapKod = "150 01 02 001";
    m.movement = M::Movement::Gelen;
    out.append({"movement list, one class, Gelen", movement(m), "FIS_HesapKod_Liste (HesapKod=?)"});
    // Found by the code range: sorted from the class-code index, or on a large
    // file read per description from the description index.
    m.hesapKod = "150 01 02";
    // The piece leaves out the index name and the opening bracket, so it matches whichever of the
    // two indexes is chosen, even with another column bound before HesapKod. SQLite prints >= and
    // <= as plain > and < here.
    out.append({"movement list, a few classes, Gelen", movement(m), "HesapKod>? AND HesapKod<?)", true});
    m = movementFilter(M::Sort::FisNo);
    m.ozellik = "şek";
    // The index hands out the matching lines by description while the list is asked for by FisNo,
    // hence the expected sort.
    out.append({"movement list, description starts with", movement(m), "FIS_Ozellik_Liste (Ozellik>? AND Ozellik<?)",
                true});
    m = movementFilter();
    m.tekMalzeme = "şeker";
    out.append({"movement list, one description", movement(m), "FIS_Ozellik_Liste (Ozellik=?)"});
    m = movementFilter();
    m.writeOff = M::WriteOff::Dusulen;
    out.append({"movement list, written off", movement(m), "FIS_Dusulen_TR"});
    out.append({"movement totals of a line", [] { return M::totals("şeker"); }, "FIS_Ozellik_Liste (Ozellik=?)"});
    // COVERING INDEX means the index alone answers and the rows of FIS are not visited. Selecting
    // a column the index lacks would drop that word from the plan and fail the case.
    out.append({"one-item descriptions", [] { return M::descriptions(); },
                "COVERING INDEX FIS_Ozellik_Liste (Ozellik>?)", true});

    // ---- write-off picker ----
    W::Picker::Filter p;
    p.from = QDate(1900, 1, 1);
    p.to = QDate(2024, 12, 31);
    out.append({"write-off picker", [p] { return W::Picker::build(p); }, "FIS_Ozellik_Liste"});
    p.sort = W::Picker::Sort::Unite;
    out.append({"write-off picker by unit", [p] { return W::Picker::build(p); }, "FIS_Unite_Liste"});

    // ---- the voucher window's movement history ----
    out.append({"history by description",
                [] { return ListSql::Query{MovementHistory::listStatement(MovementHistory::By::Ozellik), {"şeker"}}; },
                "FIS_Ozellik_Liste (Ozellik=?)", true});
    out.append({"history by class code",
                [] {
                    return ListSql::Query{MovementHistory::listStatement(MovementHistory::By::HesapKodTumu),
                                          {"150 01 01 001"}};
                },
                "COVERING INDEX FIS_Malzeme (HesapKod=?)"});

    // ---- the stores' reads of the lines ----
    out.append({"voucher load", runBy([] { VoucherStore().load({1, "G", 2023}); }, "ORDER BY Satir"),
                "FIS_Anahtar (FisNo=? AND FCins=? AND <expr>=?)"});
    // The piece must match the store's text to the letter, spaces and quotes included; rewording
    // that condition in the store leaves this builder with nothing to return.
    out.append({"write-off report's lines (its few, sorted)",
                runBy([] { WriteOffStore().lines(1, 2024); }, "FCinss = 'D'"),
                "FIS_Dusum_Tutanak (<expr>=? AND KabulSayi=?)", true});
    out.append({"write-off report's next number", runBy([] { WriteOffStore().nextNumber(2024); }, "KabulSayi"),
                "FIS_Dusum_Tutanak (<expr>=?)"});

    // ---- reports: one material's ledger, and every material's ----
    out.append({"ledger, one material",
                [] {
                    ListSql::Query q{{}, {"150 01 01 001", "1900-01-01", "2024-12-31"}};
                    // The code and the two dates are put in q.values first because the builder is
                    // handed them along with the filters.
                    q.statement = LedgerSource::linesStatement(ReportFilters(), q.values);
                    return q;
                },
                "COVERING INDEX FIS_Malzeme (HesapKod=?)"});
    // One value serves two bound columns: only the class code is passed, and the FCinss term comes
    // from the statement itself. The plan shows =? for a constant too.
    out.append({"ledger, a class's written-off lines",
                [] { return ListSql::Query{LedgerSource::marksStatement(), {"255 01 01 001"}}; },
                "COVERING INDEX FIS_Dusum_Malzeme (HesapKod=? AND FCinss=?)"});
    out.append({"ledger walk",
                [] {
                    ListSql::Query q{{}, {"150", "255 99", "1900-01-01", "2024-12-31"}};
                    q.statement = LedgerSource::walkStatement(ReportFilters(), q.values);
                    return q;
                },
                "COVERING INDEX FIS_Malzeme (HesapKod>? AND HesapKod<?)"});

    // ---- account schedules, whole and in ranges of class codes ----
    out.append({"TMY-13, every line", scheduleLines(schedule(Schedule::Kind::Sayim), {}),
                "SCAN FIS USING COVERING INDEX FIS_Malzeme"});
    out.append({"TM-15, a range of codes", scheduleLines(schedule(Schedule::Kind::Hesap), SomeCodes),
                "COVERING INDEX FIS_Malzeme (HesapKod>? AND HesapKod<?)"});
    Schedule::Request r = schedule(Schedule::Kind::Sayim);
    r.firstLevel = QStringLiteral("150 01");
    // No range of codes is passed, so both bounds in the expected plan have to come from
    // firstLevel.
    out.append({"TMY-13, one first-level account", scheduleLines(r, {}),
                "COVERING INDEX FIS_Malzeme (HesapKod>? AND HesapKod<?)"});
    // Starting from a fresh request drops the firstLevel set for the case before.
    r = schedule(Schedule::Kind::KesinHesap);
    r.mainAccount = QStringLiteral("255");
    out.append({"TMY-17, one main account", scheduleLines(r, SomeCodes),
                "COVERING INDEX FIS_Malzeme (HesapKod>? AND HesapKod<?)"});

    // ---- durable-goods lists and count report ----
    out.append({"TMY-12 count report",
                [] {
                    Durables::CountRequest s;
                    s.from = QDate(1900, 1, 1);
                    s.to = QDate(2024, 12, 31);
                    ListSql::Query q;
                    q.statement = Durables::countStatement(s, SomeCodes, &q.values);
                    return q;
                },
                "COVERING INDEX FIS_Malzeme (HesapKod>? AND HesapKod<?)"});
    for (const char *hangi : {"D", "T"})
        out.append({"a unit's list",
                    [hangi] {
                        Durables::ListRequest l;
                        l.variant = QString::fromLatin1(hangi);
                        l.from = QDate(1900, 1, 1);
                        l.to = QDate(2024, 12, 31);
                        l.unitCode = QStringLiteral("12");
                        return ListSql::Query{Durables::listStatement(l), Durables::listValues(l, {})};
                    },
                    "COVERING INDEX FIS_Unite_Liste (Unite=?)"});
    out.append({"one-unit data report", [] { return ListSql::Query{Durables::oneUnitStatement(), {"12"}}; },
                "COVERING INDEX FIS_Unite_Liste (Unite=?)"});

    // ---- store stock and handover ----
    out.append({"store reports, every description",
                [] {
                    WarehouseReport::Filter f;
                    f.to = QDate(2024, 12, 31);
                    ListSql::Query q;
                    q.statement = WarehouseReport::statement(f, SomeCodes, &q.values);
                    return q;
                },
                "COVERING INDEX FIS_Malzeme (HesapKod>? AND HesapKod<?)"});
    out.append({"store reports, one description",
                [] {
                    WarehouseReport::Filter f;
                    f.to = QDate(2024, 12, 31);
                    // With one description fixed, the search is expected to move from the
                    // class-code index to the description index.
                    f.description = ReportFilter::equal(QStringLiteral("Ozellik"), QStringLiteral("ŞEKER"));
                    ListSql::Query q;
                    q.statement = WarehouseReport::statement(f, {}, &q.values);
                    return q;
                },
                "FIS_Ozellik_Liste (Ozellik=?)"});
    return out;
}

// The plans of every case, on the small file and with a large file's statistics.
QStringList plansOf(const QVector<Case> &all, int pass)
{
    // Nothing here takes the statistics back, so a caller has to ask for pass 0 before pass 1 on
    // the same file.
    if (pass == 1)
        useLargeFileStatistics();
    QStringList plans;
    for (const Case &c : all) {
        const ListSql::Query q = c.build();
        plans << queryPlan(DbFile::Envarta, q.statement, q.values);
    }
    return plans;
}

} // namespace

void IndexPlansTest::planReadsItsIndex_data()
{
    QTest::addColumn<int>("index");
    // No data folder exists yet at this point. That is fine because only the names and the number
    // of cases are used; no builder is called.
    const QVector<Case> all = cases();
    // The row carries just the position, which finds the same case again because cases() always
    // appends in the same order. The position also goes into the row name, since several cases
    // share one, such as "movement list in another order".
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(qPrintable(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(all.at(i).name)).arg(i)))
            << i;
}

void IndexPlansTest::planReadsItsIndex()
{
    QFETCH(int, index);
    TestDataFolder folder;
    ListFixture::fill();
    // The statements are built in the filled file: the movement list counts a
    // class's lines before it chooses its index.
    const Case c = cases().at(index);
    const ListSql::Query q = c.build();
    QVERIFY2(!q.statement.isEmpty(), "no statement");
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1)
            useLargeFileStatistics();
        const QString plan = queryPlan(DbFile::Envarta, q.statement, q.values);
        QVERIFY2(plan.contains(c.expected), qPrintable(plan));
        // The pattern must fill a whole line of the plan, so only a bare walk over the table is
        // refused. "SCAN FIS USING COVERING INDEX FIS_Malzeme" goes on after the table name and
        // passes.
        QVERIFY2(!plan.contains(QRegularExpression("^SCAN FIS(_B)?$", QRegularExpression::MultilineOption)),
                 qPrintable(plan));
        if (!c.sorts)
            QVERIFY2(!plan.contains("TEMP B-TREE FOR ORDER BY") && !plan.contains("TEMP B-TREE FOR GROUP BY"),
                     qPrintable(plan));
    }
}

void IndexPlansTest::everyIndexServesAStatement()
{
    TestDataFolder folder;
    ListFixture::fill();
    const QVector<Case> all = cases();
    QSet<QString> used;
    // Finds the name after both USING INDEX and USING COVERING INDEX; \w+ stops at the space, so
    // "INDEX FIS_Malzeme (HesapKod=?)" gives FIS_Malzeme.
    const QRegularExpression index(QStringLiteral("INDEX (\\w+)"));
    // Being read in either state is enough: an index that SQLite picks only with the large-file
    // statistics still counts as used.
    for (int pass = 0; pass < 2; ++pass)
        for (const QString &plan : plansOf(all, pass))
            for (const QRegularExpressionMatch &match : index.globalMatch(plan))
                used.insert(match.captured(1));
    QStringList unused;
    // Names starting with sqlite_autoindex are left out because SQLite makes those itself for
    // UNIQUE and PRIMARY KEY constraints.
    QSqlQuery q = Sql::exec(Database::connection(DbFile::Envarta),
                            "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name IN ('FIS', 'FIS_B')"
                            " AND name NOT LIKE 'sqlite_autoindex%' ORDER BY name");
    while (q.next())
        if (!used.contains(q.value(0).toString()))
            unused << q.value(0).toString();
    // The names are gathered first so that one failure lists every unread index, not just the
    // first.
    QVERIFY2(unused.isEmpty(), qPrintable(QStringLiteral("no statement reads %1").arg(unused.join(", "))));
}

// Runs on a QCoreApplication, so no display is needed; a case that opened a widget would need
// QTEST_MAIN.
QTEST_GUILESS_MAIN(IndexPlansTest)
#include "tst_indexplans.moc"
