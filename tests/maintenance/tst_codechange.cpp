/*
 * Checks ClassCodeChange, which gives the voucher lines of one class and description a new class
 * code. The change spans two databases: the class is a row of URUN_K in GENEL, the lines are rows
 * of FIS in ENVARTA, and the class is committed before the lines. The tests stop the work at
 * different points, by triggers, by an exception and by ending a child process, and check that no
 * line is left with a code that has no class and that running again completes the change. A last
 * pair of slots runs the statement that lists lines to pick from.
 */
#include "TestSupport.h"

#include "data/Database.h"
#include "data/Sql.h"
#include "maintenance/ClassCodeChange.h"

#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

#include <cstdlib>

namespace {

// Ask for the connection on each use, as here, and keep none between tests: each test works in a
// data folder of its own.
QSqlDatabase envarta() { return Database::connection(DbFile::Envarta); }
QSqlDatabase genel() { return Database::connection(DbFile::Genel); }

// Writes one voucher line. The document date fills both Tarih and BelgeTarih, and mark goes to
// FCinss. Every line starts with the registry number ESKI, so one that was not renumbered can be
// told at once.
void line(int fisNo, const QString &fcins, int satir, const QString &code, const QString &ozellik,
          const QString &belgeTarih = "2024-03-15", const QString &mark = QString())
{
    Sql::exec(envarta(),
              "INSERT INTO FIS (FisNo, FCins, Tarih, Satir, HesapKod, Ozellik, BelgeTarih, FCinss, SicilNo, Miktar) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'ESKI', 1)",
              {fisNo, fcins, belgeTarih, satir, code, ozellik, belgeTarih, mark});
}

// "code|sicil" of every line in rowid order.
QStringList lines()
{
    // An update keeps the rowid, so a list taken before a change and one taken after it can be
    // compared entry by entry, in the order the lines were added.
    QStringList out;
    QSqlQuery q = Sql::exec(envarta(), "SELECT HesapKod, SicilNo FROM FIS ORDER BY rowid");
    while (q.next())
        out << q.value(0).toString() + "|" + q.value(1).toString();
    return out;
}

// Codes of lines that no class in URUN_K has.
QStringList codesWithoutClass()
{
    // The classes and the lines are in separate databases, so the classes are read into a list
    // first and compared here. An empty result means that every line's code has its class.
    QStringList classes;
    QSqlQuery c = Sql::exec(genel(), "SELECT HesapKod FROM URUN_K");
    while (c.next())
        classes << c.value(0).toString();
    QStringList out;
    QSqlQuery q = Sql::exec(envarta(), "SELECT DISTINCT HesapKod FROM FIS ORDER BY HesapKod");
    while (q.next())
        if (!classes.contains(q.value(0).toString()))
            out << q.value(0).toString();
    return out;
}

// Five lines, of which three match both the code and the description that request() names. Only
// 255 01 01 001 gets a class here; a test that expects codesWithoutClass() to be empty must add
// 255 01 01 009 itself.
void fixture()
{
    line(12, "G", 3, "255 01 01 001", "MASA O'NEIL");                  // changes
    line(4, "C", 1, "255 01 01 001", "MASA O'NEIL", "2023-01-02");     // issue voucher, another year: changes
    line(7, "G", 2, "255 01 01 001", "MASA O'NEIL", "", "D");          // written off, no document date: changes
    line(12, "G", 4, "255 01 01 001", "SANDALYE");                     // another description: stays
    line(13, "G", 1, "255 01 01 009", "MASA O'NEIL");                  // another class: stays
    Sql::exec(genel(), "INSERT INTO URUN_K (HesapKod, MalzAdi, Birimi, KDV1) VALUES ('255 01 01 001', 'MOBİLYA', 'ADET', '18')");
}

// A request that apply() accepts; tests spoil or empty single fields of it. The unit has 11
// letters on purpose for the width check, which expects the first 8 of them to be stored.
ClassCodeChange::Request request(const QString &newCode = "255 01 02 003")
{
    return {"255 01 01 001", "MASA O'NEIL", newCode, "ÇALIŞMA MASASI", "ADETLERİMİZ", "18,50"};
}

} // namespace

// Qt Test runs initTestCase() before the other slots, and the kill test relies on that: the same
// program, started as a child, does its work there and ends before any test begins.
class CodeChangeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void refused_data();
    void refused();
    void changesEveryLineOfTheDescriptionAndClass();
    void existingClassIsOverwritten();
    void failureInLinesChangesNoLineAndRunningAgainCompletes();
    void failureInClassChangesNothing();
    void failureBetweenTheFilesLeavesOnlyTheClassAndRunningAgainCompletes();
    void killBetweenTheFilesLeavesOnlyTheClassAndRunningAgainCompletes();
    void listQuery_data();
    void listQuery();
};

// Started again as a child by the kill test: makes the change on the data
// folder it was given and dies, as a killed program would, once the class is
// committed and before the lines are.
void CodeChangeTest::initTestCase()
{
    // In an ordinary run the variable is not set and the tests follow.
    if (!qEnvironmentVariableIsSet("KORMELIS_CHANGE_AND_DIE"))
        return;
    // The exit codes tell the parent how far the child came: 2 when the data could not be opened,
    // 9 when it stopped between the two commits, 3 when apply() returned without having stopped
    // there.
    if (!Database::initialize().ok)
        std::_Exit(2);
    // _Exit ends the process without running destructors or exit handlers, so nothing gets the
    // chance to commit or roll back in an orderly way.
    ClassCodeChange::apply(request(), [] { std::_Exit(9); });
    std::_Exit(3);
}

// Each row spoils one field and leaves the others valid, so the piece of message in "says" belongs
// to that field. A code must be four groups of digits with single blanks between them.
void CodeChangeTest::refused_data()
{
    QTest::addColumn<QString>("oldCode");
    QTest::addColumn<QString>("newCode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("says");
    QTest::newRow("no line picked") << "" << "255 01 02 003" << "MASA" << "çift tıklayınız";
    QTest::newRow("blank code") << "255 01 01 001" << "   " << "MASA" << "NNN NN NN NNN";
    QTest::newRow("short code") << "255 01 01 001" << "255 01 02" << "MASA" << "NNN NN NN NNN";
    QTest::newRow("no blanks") << "255 01 01 001" << "2550102003" << "MASA" << "NNN NN NN NNN";
    QTest::newRow("letters") << "255 01 01 001" << "255 01 02 00A" << "MASA" << "NNN NN NN NNN";
    // A name made of blanks only counts as no name.
    QTest::newRow("no name") << "255 01 01 001" << "255 01 02 003" << "  " << "Sınıf Adını";
}

void CodeChangeTest::refused()
{
    TestDataFolder folder;
    fixture();
    const QStringList before = lines();
    // Counted before the call, so that a refused request is shown to have added no class as well
    // as to have moved no line.
    const int classes = Sql::scalar(genel(), "SELECT count(*) FROM URUN_K").toInt();
    QFETCH(QString, oldCode);
    QFETCH(QString, newCode);
    QFETCH(QString, name);
    QFETCH(QString, says);
    ClassCodeChange::Request r = request(newCode);
    r.oldCode = oldCode;
    r.newName = name;
    const ClassCodeChange::Result result = ClassCodeChange::apply(r);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(says), qPrintable(result.error));
    QCOMPARE(lines(), before);
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM URUN_K").toInt(), classes);
}

void CodeChangeTest::changesEveryLineOfTheDescriptionAndClass()
{
    TestDataFolder folder;
    fixture();
    const ClassCodeChange::Result result = ClassCodeChange::apply(request());
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.lines, 3);
    const QStringList expected{
        "255 01 02 003|25501020032024123",   // code digits, document year, voucher 12, line 3
        "255 01 02 003|2550102003202341",
        "255 01 02 003|255010200372",        // no document date: no year
        "255 01 01 001|ESKI",
        "255 01 01 009|ESKI",
    };
    QCOMPARE(lines(), expected);
    // The new class, with the unit and rate cut to their widths; the old class stays.
    QSqlQuery q = Sql::exec(genel(), "SELECT MalzAdi, Birimi, KDV1 FROM URUN_K WHERE HesapKod = '255 01 02 003'");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("ÇALIŞMA MASASI"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("ADETLERİ"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("18,50"));
    // The old class is still needed: the line with the description SANDALYE keeps its code.
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM URUN_K WHERE HesapKod = '255 01 01 001'").toInt(), 1);
    // The write-off mark stays on its line.
    QCOMPARE(Sql::scalar(envarta(), "SELECT FCinss FROM FIS WHERE FisNo = 7").toString(), QStringLiteral("D"));
}

void CodeChangeTest::existingClassIsOverwritten()
{
    TestDataFolder folder;
    fixture();
    Sql::exec(genel(), "INSERT INTO URUN_K (HesapKod, MalzAdi, Birimi, KDV1, Stok) VALUES ('255 01 02 003', 'ESKİ AD', 'KG', '8', 5)");
    ClassCodeChange::Request r = request();
    // An empty rate is a value like any other: it replaces the 8 stored before instead of leaving
    // it.
    r.vat.clear();
    QVERIFY(ClassCodeChange::apply(r).ok);
    // The row is changed in place; a second row for the same code would make this 2.
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM URUN_K WHERE HesapKod = '255 01 02 003'").toInt(), 1);
    QSqlQuery q = Sql::exec(genel(), "SELECT MalzAdi, KDV1, Stok FROM URUN_K WHERE HesapKod = '255 01 02 003'");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("ÇALIŞMA MASASI"));
    QCOMPARE(q.value(1).toString(), QString());
    // The request carries no stock, so the 5 must survive; deleting the row and adding it anew
    // would lose it.
    QCOMPARE(q.value(2).toInt(), 5);
}

void CodeChangeTest::failureInLinesChangesNoLineAndRunningAgainCompletes()
{
    TestDataFolder folder;
    fixture();
    const QStringList before = lines();
    // The third line cannot be written: none of them changes.
    Sql::exec(envarta(), "CREATE TRIGGER boz BEFORE UPDATE ON FIS WHEN OLD.FisNo = 7 "
                         "BEGIN SELECT RAISE(ABORT, 'yazılamadı'); END");
    const ClassCodeChange::Result failed = ClassCodeChange::apply(request());
    QVERIFY(!failed.ok);
    QVERIFY2(failed.error.contains("hiçbir satır değişmedi"), qPrintable(failed.error));
    QCOMPARE(lines(), before);
    // With the lines refused, the new class must not stay behind either, and the result has to say
    // so.
    QVERIFY(!failed.classSaved);
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM URUN_K WHERE HesapKod = '255 01 02 003'").toInt(), 0);
    // Nothing was left half done: the next run makes the class and moves the lines.
    Sql::exec(envarta(), "DROP TRIGGER boz");
    QVERIFY(ClassCodeChange::apply(request()).ok);
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS WHERE HesapKod = '255 01 02 003'").toInt(), 3);
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM URUN_K WHERE HesapKod = '255 01 02 003'").toInt(), 1);
}

// The opposite case: the lines could be written but the class cannot. The trigger is made after
// fixture(), so its own class is in the table already and is the 1 counted at the end.
void CodeChangeTest::failureInClassChangesNothing()
{
    TestDataFolder folder;
    fixture();
    const QStringList before = lines();
    Sql::exec(genel(), "CREATE TRIGGER boz BEFORE INSERT ON URUN_K BEGIN SELECT RAISE(ABORT, 'yazılamadı'); END");
    QVERIFY(!ClassCodeChange::apply(request()).ok);
    QCOMPARE(lines(), before);
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM URUN_K").toInt(), 1);
}

void CodeChangeTest::failureBetweenTheFilesLeavesOnlyTheClassAndRunningAgainCompletes()
{
    TestDataFolder folder;
    fixture();
    // Gives the line of voucher 13 its class. Without it codesWithoutClass() would list 255 01 01
    // 009 from the start and could not show what the change itself does.
    Sql::exec(genel(), "INSERT INTO URUN_K (HesapKod, MalzAdi) VALUES ('255 01 01 009', 'DOLAP')");
    const QStringList before = lines();
    QCOMPARE(codesWithoutClass(), QStringList());

    // The class is committed, then the work stops before the lines are.
    const ClassCodeChange::Result failed
        = ClassCodeChange::apply(request(), [] { throw std::runtime_error("kesildi"); });
    // The exception thrown between the commits does not leave apply(); it comes back as a failed
    // result.
    QVERIFY(!failed.ok);
    // Tells this failure from one in which nothing was saved, and the message must tell the user
    // the same: class saved, no line changed, do it again.
    QVERIFY(failed.classSaved);
    QVERIFY2(failed.error.contains("255 01 02 003 kodlu malzeme sınıfı kaydedildi"), qPrintable(failed.error));
    QVERIFY2(failed.error.contains("hiçbir satır değişmedi"), qPrintable(failed.error));
    QVERIFY2(failed.error.contains("yeniden yapınız"), qPrintable(failed.error));
    QCOMPARE(lines(), before);
    QCOMPARE(Sql::scalar(genel(), "SELECT MalzAdi FROM URUN_K WHERE HesapKod = '255 01 02 003'").toString(),
             QStringLiteral("ÇALIŞMA MASASI"));
    // This is what the order of the commits is for: an interruption leaves a class without lines,
    // not lines without a class.
    QCOMPARE(codesWithoutClass(), QStringList());

    // The same change again finds the class and moves the lines.
    const ClassCodeChange::Result again = ClassCodeChange::apply(request());
    QVERIFY2(again.ok, qPrintable(again.error));
    // The class saved by the first attempt is found and used, so it is not reported as added,
    // while all three lines still move.
    QVERIFY(!again.classAdded);
    QCOMPARE(again.lines, 3);
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM URUN_K WHERE HesapKod = '255 01 02 003'").toInt(), 1);
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS WHERE HesapKod = '255 01 02 003'").toInt(), 3);
    QCOMPARE(codesWithoutClass(), QStringList());
}

void CodeChangeTest::killBetweenTheFilesLeavesOnlyTheClassAndRunningAgainCompletes()
{
    TestDataFolder folder;
    fixture();
    Sql::exec(genel(), "INSERT INTO URUN_K (HesapKod, MalzAdi) VALUES ('255 01 01 009', 'DOLAP')");
    const QStringList before = lines();

    QProcess child;
    // The child gets a copy of this process's environment, with the variable that initTestCase()
    // looks for added to it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KORMELIS_CHANGE_AND_DIE", "1");
    child.setProcessEnvironment(env);
    // "refused" is the name of a slot of this class and has to change with it.
    child.start(QCoreApplication::applicationFilePath(), {"refused"});  // initTestCase runs first
    QVERIFY(child.waitForFinished(60000));
    // Only 9 shows that the child died between the commits; with another code the checks below
    // would prove nothing about that moment.
    QCOMPARE(child.exitCode(), 9);

    // The class stands, no line moved, and every line's code has its class.
    QCOMPARE(lines(), before);
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM URUN_K WHERE HesapKod = '255 01 02 003'").toInt(), 1);
    QCOMPARE(codesWithoutClass(), QStringList());
    const ClassCodeChange::Result again = ClassCodeChange::apply(request());
    QVERIFY2(again.ok, qPrintable(again.error));
    QVERIFY(!again.classAdded);
    QCOMPARE(again.lines, 3);
    QCOMPARE(codesWithoutClass(), QStringList());
}

void CodeChangeTest::listQuery_data()
{
    QTest::addColumn<QString>("fisNo");
    QTest::addColumn<QString>("birimFiyat");
    QTest::addColumn<QString>("ozellik");
    QTest::addColumn<QString>("hesapKod");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("expected");   // descriptions in list order
    // Later than every voucher date in listQuery(), so the date leaves nothing out.
    const QDate all(2030, 1, 1);
    // Ç sorts before D, as in the Turkish alphabet; by plain character value ÇEKMECE would come
    // last. BOŞ KOD is missing because its line has no class code.
    QTest::newRow("all, by description") << "" << "" << "" << "" << all
                                         << QStringList{"ÇEKMECE", "DOLAP", "MASA O'NEIL", "MASA O'NEIL"};
    QTest::newRow("date range") << "" << "" << "" << "" << QDate(2023, 12, 31) << QStringList{"DOLAP", "MASA O'NEIL"};
    // A voucher number replaces the date range and lifts the demand for a class code: vouchers 13
    // and 20 are from 2024 and 31 has no code, yet all are listed. Voucher 12 itself is not above
    // 12.
    QTest::newRow("voucher numbers above 12") << "12" << "" << "" << "" << QDate(2023, 12, 31)
                                              << QStringList{"BOŞ KOD", "ÇEKMECE", "DOLAP", "MASA O'NEIL"};
    // As text "10" sorts before "5" and the line priced 10 would be lost. DOLAP costs exactly 5
    // and is not above it.
    QTest::newRow("prices above 5 as numbers") << "" << "5" << "" << "" << all << QStringList{"ÇEKMECE", "MASA O'NEIL"};
    // The typed text is matched without regard to case.
    QTest::newRow("description with a quote") << "" << "" << "masa o'" << "" << all
                                              << QStringList{"MASA O'NEIL", "MASA O'NEIL"};
    // With both filled in, the description is ignored; applied together, they would leave no line,
    // since DOLAP has a code under 253.
    QTest::newRow("code wins over description") << "" << "" << "DOLAP" << "255 01 01" << all
                                                << QStringList{"ÇEKMECE", "MASA O'NEIL", "MASA O'NEIL"};
    // As a wildcard the sign would match every description; as a character it occurs in none.
    QTest::newRow("percent is literal") << "" << "" << "%" << "" << all << QStringList{};
}

void CodeChangeTest::listQuery()
{
    TestDataFolder folder;
    // The description is a QVariant so that voucher 32 can store NULL, which an ordinary text
    // argument would not express as plainly.
    auto add = [](int fisNo, const QString &date, const QString &code, const QVariant &ozellik, double price) {
        Sql::exec(envarta(),
                  "INSERT INTO FIS (FisNo, FCins, Tarih, Satir, HesapKod, Ozellik, BirimFiyat) VALUES (?, 'G', ?, 1, ?, ?, ?)",
                  {fisNo, date, code, ozellik, price});
    };
    add(12, "2023-05-01", "255 01 01 001", "MASA O'NEIL", 10);
    add(20, "2024-05-01", "255 01 01 002", "MASA O'NEIL", 4);
    add(13, "2024-06-01", "255 01 01 003", "ÇEKMECE", 60);
    add(30, "2023-07-01", "253 01 01 001", "DOLAP", 5);
    add(31, "2023-07-01", "", "BOŞ KOD", 1);          // no class code
    add(32, "2023-07-01", "255 01 01 001", QVariant(), 1);  // no description: never listed
    QFETCH(QString, fisNo);
    QFETCH(QString, birimFiyat);
    QFETCH(QString, ozellik);
    QFETCH(QString, hesapKod);
    QFETCH(QDate, to);
    QFETCH(QStringList, expected);
    ClassCodeChange::Filter f;
    // Earlier than every voucher date, so only the upper end of the range varies between rows.
    f.from = QDate(1900, 1, 1);
    f.to = to;
    f.fisNo = fisNo;
    f.birimFiyat = birimFiyat;
    f.ozellik = ozellik;
    f.hesapKod = hesapKod;
    const ListSql::Query q = ClassCodeChange::listQuery(f);
    QStringList got;
    // The statement and its values travel separately and meet only here, where the values are
    // bound.
    QSqlQuery r = Sql::exec(envarta(), q.statement, q.values);
    while (r.next())
        got << r.value(ClassCodeChange::Ozellik).toString();
    // Compares the order as well as the content, so the sorting of the list is checked in each row
    // too.
    QCOMPARE(got, expected);
    QVERIFY(!q.statement.contains("O'NEIL") && !q.statement.contains("DOLAP"));
}

QTEST_MAIN(CodeChangeTest)
#include "tst_codechange.moc"
