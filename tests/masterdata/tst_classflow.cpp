/*
 * Runs the flows for classes, units and chart accounts against a real database file, with no
 * window open. A flow first makes a plan whose steps hold the refusals or questions, and a second
 * call then carries the plan out. The test plays the window's part: it reads the steps as text,
 * goes on where the user would agree and looks into the tables afterwards. Every data row starts
 * with a new folder and the same four classes, so the expected names and counts do not depend on
 * the order of the tests.
 */
#include "TestSupport.h"

#include "data/Database.h"
#include "data/Sql.h"
#include "masterdata/ClassFlow.h"
#include "data/CodeNameFlow.h"
#include "masterdata/CodeNameTables.h"

#include <QtTest>

// The class window's save and deletes, and the definition windows' flow over
// units and chart accounts, driven as the windows drive them but without them.
class ClassFlowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void classSave_data();
    void classSave();
    void classDelete();
    void failedReadIsSaid_data();
    void failedReadIsSaid();
    void codeNameStores_data();
    void codeNameStores();

private:
    // Made in init and deleted in cleanup. Qt Test calls both around every data row, not just once
    // for each test.
    TestDataFolder *m_folder = nullptr;
};

namespace {

// Fetched anew on each call and not kept, because the data folder behind it changes from row to
// row.
QSqlDatabase genel() { return Database::connection(DbFile::Genel); }

// Gives 0 both for an empty old code and for one that is not stored, since a null result converts
// to 0. The save flow gets that 0 when no class is on screen, and the delete test uses it to see
// that a row is gone.
qint64 rowOf(const QString &oldCode)
{
    if (oldCode.isEmpty())
        return 0;
    return Sql::scalar(genel(), "SELECT rowid FROM URUN_K WHERE EskiKod = ?", {oldCode}).toLongLong();
}

// The inner query fixes the order by rowid, so names under a shared code come out in the order
// they were inserted. A code nobody holds gives an empty string.
QString namesUnder(const QString &code)
{
    return Sql::scalar(genel(), "SELECT group_concat(MalzAdi, '|') FROM "
                                "(SELECT MalzAdi FROM URUN_K WHERE HesapKod = ? ORDER BY rowid)",
                       {code})
        .toString();
}

const QString Taken = QStringLiteral("255 01 03 004");
const QString Twice = QStringLiteral("150 01 01 001");

} // namespace

void ClassFlowTest::init()
{
    m_folder = new TestDataFolder;
    QVERIFY2(m_folder->ok(), qPrintable(m_folder->error()));
    // An imported class without a code, a class coded by hand, and a code an
    // old file holds twice.
    Sql::exec(genel(), "INSERT INTO URUN_K (HesapKod, MalzAdi, EskiKod) VALUES "
                       "(NULL, 'DOLAP', 'E2'), (?, 'Dolap (elle)', 'E9'), (?, 'Kalem', 'K1'), (?, 'Kalem (eski)', 'K0')",
              {Taken, Twice, Twice});
}

void ClassFlowTest::cleanup()
{
    delete m_folder;
    // Reset so that no pointer to the deleted folder stays behind.
    m_folder = nullptr;
}

void ClassFlowTest::classSave_data()
{
    QTest::addColumn<QString>("onScreen");  // old code of the class on screen, or none
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refused");   // the refusal, or empty when it saves
    QTest::addColumn<QString>("under");     // the names stored under the code afterwards
    const QString taken = QStringLiteral("255 01 03 004 kodu \"Dolap (elle)\" Malzeme Sınıfına verilmiş (Eski Kod: E9). "
                                         "Bir kod yalnız bir Malzeme Sınıfına verilir; kayıt yapılmadı.");
    QTest::newRow("imported class onto a taken code") << "E2" << Taken << "DOLAP" << taken << "Dolap (elle)";
    // The blanks around the code must be cut off before it is looked up. Otherwise the taken code
    // would pass as free or as malformed.
    QTest::newRow("coded class onto a taken code") << "K1" << " " + Taken + " " << "Kalem" << taken << "Dolap (elle)";
    QTest::newRow("malformed code") << "E2" << "abc" << "DOLAP"
                                    << "3. Detay Hesap Kod  ;    XXX XX XX XXX formunda olmalı. " << "";
    // The ten digits alone are refused: the blanks are not put in for the user.
    QTest::newRow("code without its blanks") << "" << "1500101001" << "DOLAP"
                                             << "3. Detay Hesap Kod  ;    XXX XX XX XXX formunda olmalı. " << "";
    QTest::newRow("empty name") << "" << "150 01 02 001" << "   "
                                << "Malzeme Sınıfı Adı boş. Kaydetmek için Malzeme Sınıfı Adını yazınız." << "";
    QTest::newRow("free code on the imported class's own row") << "E2" << "255 01 03 005" << "DOLAP" << ""
                                                               << "DOLAP";
    // K0 shares its code with K1, yet keeping the code it already has is no conflict. Only the
    // second name changes, and K1 stays as it was.
    QTest::newRow("a class re-saved under its own code") << "K0" << Twice << "Kalem (yeni)" << ""
                                                         << "Kalem|Kalem (yeni)";
    // With no class on screen, a taken code means the class that holds it. That row is renamed
    // from "Dolap (elle)" to "Dolap", and no row is added.
    QTest::newRow("the code typed with no class on screen") << "" << Taken << "Dolap" << "" << "Dolap";
}

void ClassFlowTest::classSave()
{
    QFETCH(QString, onScreen);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, refused);
    QFETCH(QString, under);
    const ClassInput input{code, name, "ADET", "20", "", "", onScreen};
    const ClassFlow::SavePlan plan = ClassFlow::planSave(input, rowOf(onScreen));
    // A plan that may be saved has no steps at all. A refused one has exactly one, written as
    // "refuse:" and its message.
    QCOMPARE(describeSteps(plan.steps), refused.isEmpty() ? QStringList() : QStringList{"refuse:" + refused});
    if (refused.isEmpty()) {
        const ClassFlow::SaveOutcome out = ClassFlow::save(plan);
        QVERIFY2(out.saved, qPrintable(out.message.text));
        // The save must land on the row that was on screen, not on a new one or on another with
        // the same code.
        if (!onScreen.isEmpty())
            QCOMPARE(out.row, rowOf(onScreen));
    }
    // For a refused row this shows that the planning alone changed nothing.
    QCOMPARE(namesUnder(code.trimmed()), under);
    // No class is added, none loses its code.
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM URUN_K").toInt(), 4);
    // One separator means two names, so both classes under the doubled code still have it.
    QCOMPARE(namesUnder(Twice).count('|'), 1);
}

void ClassFlowTest::classDelete()
{
    // Nobody holds this code, so the plan says there is nothing to delete and no question is
    // needed.
    QVERIFY(ClassFlow::planDelete("150 01 09 001").nothing);
    const ClassFlow::DeletePlan plan = ClassFlow::planDelete(Twice);
    QCOMPARE(describeSteps(plan.steps),
             QStringList{"ask: Bu Malzeme Fişlerde Kullanılmış ise Silindikten sonra , Defter ve Raporlarda "
                         "görülmeyecek. \nSilmek istiyor musunuz ?"});
    QVERIFY(ClassFlow::remove(plan).deleted);
    // Deleting goes by code, so both classes that share it are gone, not just the first.
    QCOMPARE(namesUnder(Twice), QString());

    // The uncoded classes go only with an empty code box.
    ClassFlow::UncodedPlan uncoded = ClassFlow::planDeleteUncoded(Taken, "DOLAP", "E2");
    QCOMPARE(describeSteps(uncoded.steps), QStringList{"ask:  Silmek istiyor musunuz ?"});
    QVERIFY(!ClassFlow::removeUncoded(uncoded).deleted);
    QVERIFY(rowOf("E2") > 0);
    // The name is matched without the blanks around it.
    uncoded = ClassFlow::planDeleteUncoded("", " DOLAP ", "E2");
    QVERIFY(ClassFlow::removeUncoded(uncoded).deleted);
    QCOMPARE(rowOf("E2"), 0);
    // The same plan is run a second time. Its row is gone by now, and the outcome has to say so
    // instead of reporting a delete.
    const ClassFlow::DeleteOutcome none = ClassFlow::removeUncoded(uncoded);
    QVERIFY(!none.deleted);
    QCOMPARE(none.message.text, QString("Bu ad ve eski kodla kodsuz Malzeme Kaydı bulunamadı."));
}

void ClassFlowTest::failedReadIsSaid_data()
{
    // Chooses the branch of the test that runs. Each branch calls one flow and leaves its message
    // in "said".
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("told");
    const QString notRead = QStringLiteral("Kayıt getirilemiyor.\n");
    QTest::newRow("save of a class on screen") << "save" << notRead;
    QTest::newRow("delete") << "delete" << notRead;
    QTest::newRow("load") << "load" << notRead;
    QTest::newRow("unit load") << "unit" << notRead;
    QTest::newRow("next class code") << "next" << "Sıradaki Malzeme Sınıf Kodu bulunamadı.\n";
}

// A data file that cannot be read: each flow says so and writes nothing; a
// class not read is never taken for a free code or for no class, and no
// class code is proposed from classes that could not be read.
void ClassFlowTest::failedReadIsSaid()
{
    QFETCH(QString, flow);
    QFETCH(QString, told);
    // Read before the tables are damaged, since the lookup needs URUN_K to be readable.
    const qint64 row = rowOf("E2");
    damageTables(DbFile::Genel, {"URUN_K", "Unite_K"});
    // Taken after the damage, so the comparison at the end shows only what the flow itself wrote.
    const QByteArray before = dataFileBytes(DbFile::Genel);
    FlowMessage said;
    if (flow == "save") {
        const ClassFlow::SavePlan plan = ClassFlow::planSave({"255 01 03 005", "DOLAP", "", "", "", "", "E2"}, row);
        QCOMPARE(plan.steps.size(), 1);
        QCOMPARE(plan.steps.first().kind, FlowStep::Kind::Refuse);
        said = plan.steps.first().message;
    } else if (flow == "delete") {
        const ClassFlow::DeletePlan plan = ClassFlow::planDelete(Twice);
        // "Nothing to delete" would claim that the class does not exist, which a failed read
        // cannot know.
        QVERIFY(!plan.nothing);
        QCOMPARE(plan.steps.size(), 1);
        QCOMPARE(plan.steps.first().kind, FlowStep::Kind::Refuse);
        said = plan.steps.first().message;
    } else if (flow == "load") {
        const ClassFlow::LoadOutcome out = ClassFlow::load(Twice);
        QCOMPARE(out.result, ClassFlow::LoadOutcome::Result::Failed);
        said = out.message;
    } else if (flow == "unit") {
        const CodeNameFlow::LoadOutcome out = CodeNameFlow::load(CodeNameTables::units(), "1");
        QCOMPARE(out.result, CodeNameFlow::LoadOutcome::Result::Failed);
        said = out.message;
    } else {
        const ClassFlow::CodeProposal proposal = ClassFlow::nextCode("150 01 01");
        // Offering 001 here would treat unreadable classes as an empty account.
        QVERIFY(proposal.code.isEmpty());
        said = proposal.message;
    }
    // Only the beginning is compared: text may follow the line break, and it is printed if the
    // check fails.
    QVERIFY2(said.text.startsWith(told), qPrintable(said.text));
    QCOMPARE(dataFileBytes(DbFile::Genel), before);
}

void ClassFlowTest::codeNameStores_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    // " Fen " has 5 characters, blanks included, and 45 follow, 50 in all. Cut at 40, 35 of the 45
    // remain, and the leading blank is kept.
    QTest::newRow("unit: the name as typed, cut at 40") << "units" << " Fen " + QString(45, 'x')
                                                          << " Fen " + QString(35, 'x');
    QTest::newRow("account: the name trimmed, cut at 50") << "accounts" << "  Kırtasiye  " << "Kırtasiye";
}

// Units and chart accounts share one store and one flow: save, load, the
// empty key refused, the delete asked once and only for a stored code.
void ClassFlowTest::codeNameStores()
{
    QFETCH(QString, store);
    QFETCH(QString, name);
    QFETCH(QString, stored);
    const CodeNameStore &s = store == "units" ? CodeNameTables::units() : CodeNameTables::accounts();
    const QString empty = QStringLiteral("Kod boş.");
    QCOMPARE(describeSteps(CodeNameFlow::planSave("  ", empty)), QStringList{"refuse:" + empty});
    QVERIFY(CodeNameFlow::planSave(" 150 01", empty).isEmpty());
    // Saved with blanks around the code and loaded below without them, so the key is trimmed on
    // its way into the store.
    QVERIFY(CodeNameFlow::save(s, " 150 01 ", name).done);
    QVERIFY(CodeNameFlow::save(s, "150 01", name).done);  // the same code again: one row
    const CodeNameFlow::LoadOutcome loaded = CodeNameFlow::load(s, "150 01");
    QCOMPARE(loaded.result, CodeNameFlow::LoadOutcome::Result::Found);
    // Names of tables and columns cannot be bound as parameters, so they are put into the text
    // from the store's own description.
    QCOMPARE(Sql::scalar(genel(), QString("SELECT %1 FROM %2").arg(s.table().nameColumn, s.table().table)).toString(),
             stored);
    // The save refuses a blank key by itself too, not only through planSave.
    QVERIFY(!CodeNameFlow::save(s, "  ", name).done);

    QVERIFY(CodeNameFlow::planDelete(s, "150 02", "Silinsin mi?").nothing);
    const CodeNameFlow::DeletePlan plan = CodeNameFlow::planDelete(s, "150 01", "Silinsin mi?");
    QCOMPARE(describeSteps(plan.steps), QStringList{"ask:Silinsin mi?"});
    // The flow is handed the delete as a callable together with a text for failure, so it does not
    // need to know the store.
    QVERIFY(CodeNameFlow::remove([&] { return s.remove("150 01"); }, "silinemedi").done);
    QCOMPARE(CodeNameFlow::load(s, "150 01").result, CodeNameFlow::LoadOutcome::Result::NotFound);
}

// Qt's database drivers are loaded as plugins and need an application object, which this macro
// provides.
QTEST_MAIN(ClassFlowTest)
#include "tst_classflow.moc"
