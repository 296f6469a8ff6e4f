/*
 * Builds voucher screens from short text rows, passes them to VoucherFlow and checks the plans,
 * outcomes and stored rows that come back. Control follows the window's own order: a plan is made
 * first and lists the questions and refusals, then save or remove carries it out. Saves and
 * deletes are therefore checked twice, once for what the plan says and once for what reaches the
 * data file. Qt Test runs init and cleanup around every data row, so a row starts from its own
 * data folder and whatever it needs stored must be stored by the test itself. Flows that must not
 * write are held to it by comparing the bytes of the data file before and after.
 */
#include "TestSupport.h"

#include "common/Amounts.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "vouchers/VoucherColumns.h"
#include "vouchers/VoucherFlow.h"

#include <QtTest>

// The voucher window's save, load and delete, driven as the window drives
// them but without it: the steps each asks and tells, what it stores, and
// what it says when the data file cannot be read.
class VoucherFlowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before and cleanup after each data row, not once per test function, so no
    // voucher carries over from one row to the next.
    void init();
    void cleanup();
    // A slot ending in _data fills the table for the slot of the same name and runs before init,
    // so it cannot use the members that init sets.
    void saveSteps_data();
    void saveSteps();
    void saveLoadDelete();
    void numbersPastTheirRange_data();
    void numbersPastTheirRange();
    void failedReadIsSaid_data();
    void failedReadIsSaid();
    void unsavedWork_data();
    void unsavedWork();

private:
    // Owned by the test: created in init and deleted in cleanup.
    TestDataFolder *m_folder = nullptr;
    int m_year = 0;
    // Read once per data row, with m_year taken from it, so the date and the year used inside a
    // row agree even if midnight passes while it runs.
    QDate m_today;
};

namespace {

// A grid line from "code|description|quantity|price"; origin is the stored line it came from.
VoucherGridRow line(const QString &cellsText, int origin = 0)
{
    // Parts that are missing come back from value() as empty text, so "" gives an empty grid line
    // and "A|B|1" a line without a price. "|KODSUZ||" gives a line with a description but no code.
    const QStringList parts = cellsText.split(u'|');
    VoucherGridRow r;
    // The list must have its full length before cells are set by column. Columns not named here
    // stay empty, which leaves the flow to fill in defaults such as the document date.
    r.cells = QStringList(Col::Count);
    r.cells[Col::HesapKod] = parts.value(0);
    r.cells[Col::Ozellik] = parts.value(1);
    r.cells[Col::Miktar] = parts.value(2);
    r.cells[Col::BirimFiyat] = parts.value(3);
    // 0 marks a line that came from no stored line. Stored lines count from 1.
    r.origin = origin;
    return r;
}

// Pads the grid to VoucherMaxLines, as value() gives empty text and origin 0 past the end of
// either list. Position matters: in {"a", "", "b"} the last line sits in grid row 3 and is stored
// under that number.
QVector<VoucherGridRow> grid(const QStringList &lines, const QList<int> &origins = {})
{
    QVector<VoucherGridRow> rows;
    for (int i = 0; i < VoucherMaxLines; ++i)
        rows << line(lines.value(i), origins.value(i));
    return rows;
}

// A screen that by itself raises no question: its month is today's, no stored voucher is marked as
// shown, and both header dates fall on the first of the month in the given year. Tests change one
// field afterwards to provoke one particular step.
VoucherFlow::Screen screen(const QString &number, const QVector<VoucherGridRow> &rows, int year, const QDate &today)
{
    VoucherFlow::Screen s;
    s.number = number;
    s.kind = QStringLiteral("G");
    s.mode = QStringLiteral("G");
    s.month = QString::number(today.month());
    s.workingYear = year;
    s.header.tarih = QDate(year, today.month(), 1);
    s.header.kabulTarih = s.header.tarih;
    s.header.teslimAlan = QStringLiteral("AYŞE KAYA");
    s.rows = rows;
    return s;
}

// Direct access to the voucher tables, for states the flows are not used to create here, such as a
// written-off line, and for counting what is left.
QSqlDatabase envarta()
{
    return Database::connection(DbFile::Envarta);
}

// Voucher 3 of the year, stored by the flow with two lines; line 2 written off by report 7.
void storeVoucherThree(int year, const QDate &today)
{
    // The rows carry no origin and number 3 is still free in the fresh folder, so the plan must
    // come back without a step. A question here would mean the setup itself is off.
    VoucherFlow::SavePlan plan =
        VoucherFlow::planSave(screen("3", grid({"253 01 01 001|MASA|1|100", "253 01 01 002|DOLAP|1|50"}), year, today),
                              today);
    QVERIFY(plan.steps.isEmpty());
    QVERIFY(VoucherFlow::save(plan, today).saved);
    // The write-off is set by SQL on the stored line. The flows name the report by KabulSayi and
    // the year of KabulTarih, so these values read as "7/" followed by the year.
    Sql::exec(envarta(), "UPDATE FIS SET FCinss = 'D', KabulSayi = '7', KabulTarih = ? WHERE FisNo = 3 AND Satir = 2",
              {QString("%1-05-05").arg(year)});
}

} // namespace

void VoucherFlowTest::init()
{
    // Must come before any call that touches the data files, since the vouchers are to be stored
    // in this folder.
    m_folder = new TestDataFolder;
    m_today = QDate::currentDate();
    m_year = m_today.year();
}

void VoucherFlowTest::cleanup()
{
    delete m_folder;
    m_folder = nullptr;
}

void VoucherFlowTest::saveSteps_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("otherMonth");
    QTest::addColumn<QStringList>("lines");
    // With "hidden" the screen does not know of voucher 3, so saving would replace something the
    // user has not seen. With "shown" the screen holds its key, and only lost lines are worth a
    // question.
    QTest::addColumn<QString>("stored");  // "": nothing stored; "hidden" / "shown": voucher 3 stored, on screen or not
    QTest::addColumn<QList<int>>("origins");
    // True once the voucher number is accepted, even if a later step refuses the save. Only the
    // rows with a missing, zero or too large number expect false.
    QTest::addColumn<bool>("started");
    QTest::addColumn<QStringList>("steps");  // what each step begins with

    const QStringList one{"253 01 01 001|MASA|1|100"};
    // The space after the colon belongs to the message text. The refusals below have none.
    const QString month = "ask: Bilgisayar Tarihi, Çalışılan Aydan Farklı.";
    const QString notANumber =
        "refuse:Şu hücrelerdeki sayılar kaydedilemez; fiş kaydedilmedi:\n1. satır, Miktarı: \"İKİ\" bir sayı değil";
    QTest::newRow("no number") << "" << false << one << "" << QList<int>{} << false
                               << QStringList{"refuse:Fiş No Yazınız."};
    // A typed 0 gets the same answer as an empty box: it does not count as a voucher number.
    QTest::newRow("number 0") << "0" << false << one << "" << QList<int>{} << false
                              << QStringList{"refuse:Fiş No Yazınız."};
    QTest::newRow("past the largest number") << "3000000000" << false << one << "" << QList<int>{} << false
                                             << QStringList{"refuse:Fiş No en çok 2147483647 olabilir."};
    QTest::newRow("a new voucher") << "5" << false << one << "" << QList<int>{} << true << QStringList{};
    QTest::newRow("another month") << "5" << true << one << "" << QList<int>{} << true << QStringList{month};
    QTest::newRow("a quantity that is no number")
        << "5" << false << QStringList{"253 01 01 001|MASA|İKİ|100"} << "" << QList<int>{} << true
        << QStringList{notANumber};
    QTest::newRow("a price beyond what the program keeps")
        << "5" << false << QStringList{"253 01 01 001|MASA|1|99999999999999999999999"} << "" << QList<int>{} << true
        << QStringList{"refuse:Şu hücrelerdeki sayılar kaydedilemez; fiş kaydedilmedi:\n1. satır, BirimFiyat: "
                       "\"99999999999999999999999\" çok büyük; bir tutar en çok 999.999.999.999,99 olabilir"};
    // Fixes the order: the month question comes first and the refusal second, and the plan holds
    // both instead of stopping at the first.
    QTest::newRow("another month, then no number")
        << "5" << true << QStringList{"253 01 01 001|MASA|İKİ|100"} << "" << QList<int>{} << true
        << QStringList{month, notANumber};
    // The second line has a description but no code, so it would be lost in the save. The question
    // names it by its grid row, counted from 1.
    QTest::newRow("a line without class code")
        << "5" << false << QStringList{"253 01 01 001|MASA|1|100", "|KODSUZ||"} << "" << QList<int>{} << true
        << QStringList{"ask:2. satırda 3.Detay Kod yok; bu satırlar kaydedilmeyecek."};
    // The year is taken from the clock because this function runs before init has set m_year.
    QTest::newRow("a stored voucher not on screen")
        << "3" << false << one << "hidden" << QList<int>{} << true
        << QStringList{QString("ask:3 numaralı fiş %1 yılında kayıtlı ve ekrana getirilmedi.").arg(QDate::currentDate().year())};
    QTest::newRow("the stored voucher shown, lines kept")
        << "3" << false << QStringList{"253 01 01 001|MASA|1|100", "253 01 01 002|DOLAP|1|50"} << "shown"
        << QList<int>{1, 2} << true << QStringList{};
    QTest::newRow("the stored voucher shown, a written-off line dropped")
        << "3" << false << one << "shown" << QList<int>{1} << true
        << QStringList{"ask:Kayıtlı fişin kayıttan düşülmüş satırları silinecek"};
}

// What a save asks and refuses before anything is written, in the order asked.
void VoucherFlowTest::saveSteps()
{
    QFETCH(QString, number);
    QFETCH(bool, otherMonth);
    QFETCH(QStringList, lines);
    QFETCH(QString, stored);
    QFETCH(QList<int>, origins);
    QFETCH(bool, started);
    QFETCH(QStringList, steps);
    if (!stored.isEmpty())
        storeVoucherThree(m_year, m_today);
    VoucherFlow::Screen s = screen(number, grid(lines, origins), m_year, m_today);
    // Gives the following month and wraps at the year's end: 6 becomes 7, and 12 % 12 + 1 becomes
    // 1. The result is a valid month that differs from today's.
    if (otherMonth)
        s.month = QString::number(m_today.month() % 12 + 1);
    // The key needs number, kind and year to match the stored voucher. With it set, saving over
    // voucher 3 no longer asks about a voucher that is not on screen.
    if (stored == "shown")
        s.shown = VoucherKey{3, "G", m_year};
    // Taken after the setup has stored its voucher, so that a difference at the end can only come
    // from planning.
    const QByteArray before = dataFileBytes(DbFile::Envarta);
    const VoucherFlow::SavePlan plan = VoucherFlow::planSave(s, m_today);
    QCOMPARE(plan.started, started);
    const QStringList got = describeSteps(plan.steps);
    // The sizes are compared first: an unexpected extra step fails here, and the loop below cannot
    // read past the end of got.
    QCOMPARE(got.size(), steps.size());
    for (int i = 0; i < steps.size(); ++i)
        QVERIFY2(got.at(i).startsWith(steps.at(i)), qPrintable(got.at(i)));
    // A replaced voucher's written-off line is named with its report.
    if (stored == "hidden")
        QVERIFY2(got.last().contains(QString("Kayıttan Düşme Tutanağı: 7/%1").arg(m_year)), qPrintable(got.last()));
    QCOMPARE(dataFileBytes(DbFile::Envarta), before);
}

// A voucher saved, loaded back and deleted through the flows.
void VoucherFlowTest::saveLoadDelete()
{
    // Lines in grid rows 1 and 3; their document dates and the rate of the counted line left empty.
    QVector<VoucherGridRow> rows = grid({"253 01 01 001|MASA|2|12,50", "", "150 01 04 001|KAĞIT|1|"});
    // The empty row 2 raises no question, unlike a row that has text but lacks its code.
    const VoucherFlow::SavePlan plan = VoucherFlow::planSave(screen("4", rows, m_year, m_today), m_today);
    QVERIFY(plan.steps.isEmpty());
    const VoucherFlow::SaveOutcome saved = VoucherFlow::save(plan, m_today);
    QVERIFY(saved.saved);
    QCOMPARE(saved.status, VoucherFlow::SavedStatus);
    QVERIFY(saved.focusNumber);
    // The two empty document dates are filled differently: the 253 line gets the first of January
    // of the working year, the 150 line today's date. The outcome returns the filled rows so the
    // grid can show what was stored.
    QCOMPARE(saved.rows.at(0).cells.at(Col::BelgeTarih), QString("01.01.%1").arg(m_year));
    QCOMPARE(saved.rows.at(2).cells.at(Col::BelgeTarih), m_today.toString("dd.MM.yyyy"));
    QCOMPARE(saved.rows.at(0).cells.at(Col::KDV), QString("18"));
    // After a save the rows carry the numbers they were stored under, so a second save can tell
    // which stored lines are still present. The empty row in between keeps 0.
    QCOMPARE((QList<int>{saved.rows.at(0).origin, saved.rows.at(1).origin, saved.rows.at(2).origin}),
             (QList<int>{1, 0, 3}));

    // Spaces and leading zeros do not matter: " 004 " finds voucher 4, and the key returned holds
    // the plain number.
    VoucherFlow::LoadOutcome loaded = VoucherFlow::load(" 004 ", "G", m_year);
    QCOMPARE(loaded.result, VoucherFlow::LoadOutcome::Result::Found);
    QCOMPARE(loaded.key.fisNo, 4);
    QCOMPARE(loaded.voucher.header.teslimAlan, QString("AYŞE KAYA"));
    // Loading returns just the two stored lines, without the gap. The second still carries its row
    // number 3, from which its place in the grid can be restored.
    QCOMPARE(loaded.voucher.rows.size(), 2);
    QCOMPARE(loaded.voucher.rows.at(1).cells.at(Col::Sira), QString("3"));
    QVERIFY(loaded.status.isEmpty());
    QVERIFY(loaded.message.isEmpty());
    QCOMPARE(VoucherFlow::load("", "G", m_year).result, VoucherFlow::LoadOutcome::Result::NoNumber);
    // The kind is part of what identifies a voucher: number 4 exists as "G" but not as "C".
    QCOMPARE(VoucherFlow::load("4", "C", m_year).result, VoucherFlow::LoadOutcome::Result::NotFound);

    // The delete names the report that wrote a line off; "Hayır" leaves the status as it was.
    Sql::exec(envarta(), "UPDATE FIS SET FCinss = 'D', KabulSayi = '9', KabulTarih = ? WHERE FisNo = 4 AND Satir = 3",
              {QString("%1-06-01").arg(m_year)});
    // A number of 0 leaves nothing to delete and is reported by the flag, not as a refusal.
    QVERIFY(VoucherFlow::planDelete("0", "G", m_year).nothing);
    const VoucherFlow::DeletePlan del = VoucherFlow::planDelete("4", "G", m_year);
    QCOMPARE(del.steps.size(), 1);
    QCOMPARE(del.steps.first().kind, FlowStep::Kind::Ask);
    QCOMPARE(del.steps.first().message.title, QString(" Siliniyor. "));
    QVERIFY2(del.steps.first().message.text.contains(QString("Kayıttan Düşme Tutanağı: 9/%1").arg(m_year)),
             qPrintable(del.steps.first().message.text));
    QVERIFY(!del.steps.first().status.has_value());
    // remove carries out the plan without checking that its question was answered, so a caller
    // must put the steps to the user first and call it only after a yes.
    const VoucherFlow::DeleteOutcome gone = VoucherFlow::remove(del);
    QVERIFY(gone.deleted);
    QCOMPARE(gone.status, VoucherFlow::DeletedStatus);
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS").toInt(), 0);
    QCOMPARE(VoucherFlow::load("4", "G", m_year).result, VoucherFlow::LoadOutcome::Result::NotFound);
    // The same plan run again finds no voucher. This must be reported as not deleted, so that a
    // voucher removed in the meantime does not pass for a successful delete.
    const VoucherFlow::DeleteOutcome again = VoucherFlow::remove(del);
    QVERIFY(!again.deleted);
    QCOMPARE(again.status, VoucherFlow::NotDeletedStatus);
    QVERIFY2(again.message.text.contains("bulunamadı"), qPrintable(again.message.text));
}

void VoucherFlowTest::numbersPastTheirRange_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("limit");  // what the refusal begins with; empty: the number is taken
    const QString most = "Fiş No en çok 2147483647 olabilir.";
    const QString least = "Fiş No en az -2147483648 olabilir.";
    QTest::newRow("1e10") << "1e10" << most;
    QTest::newRow("one past the largest") << "2147483648" << most;
    QTest::newRow("twenty digits") << "99999999999999999999" << most;
    // Too large even for a double, yet it must get the same refusal as a number just past the
    // limit.
    QTest::newRow("past a double") << "1e400" << most;
    QTest::newRow("-1e10") << "-1e10" << least;
    QTest::newRow("the largest") << "2147483647" << "";
    // Exponent notation is accepted as a number: "1e3" means voucher 1000.
    QTest::newRow("1e3") << "1e3" << "";
}

// A number past what the window counts with is refused by the save, the load
// and the delete, never wrapped round to another voucher's number.
void VoucherFlowTest::numbersPastTheirRange()
{
    QFETCH(QString, number);
    QFETCH(QString, limit);
    // Gives the file a voucher that a wrongly converted number could hit, and so gives the byte
    // comparison below something to detect.
    storeVoucherThree(m_year, m_today);
    const QByteArray before = dataFileBytes(DbFile::Envarta);

    const VoucherFlow::SavePlan save =
        VoucherFlow::planSave(screen(number, grid({"253 01 01 001|MASA|1|100"}), m_year, m_today), m_today);
    const VoucherFlow::LoadOutcome load = VoucherFlow::load(number, "G", m_year);
    const VoucherFlow::DeletePlan del = VoucherFlow::planDelete(number, "G", m_year);
    // Accepted numbers take this branch and return. None of them is stored, so the load finds
    // nothing, while the delete still asks its question: planDelete does not need the voucher to
    // exist.
    if (limit.isEmpty()) {
        QVERIFY(save.started);
        QVERIFY(save.steps.isEmpty());
        QCOMPARE(save.header.fisNo, int(Amounts::val(number)));
        QCOMPARE(load.result, VoucherFlow::LoadOutcome::Result::NotFound);
        QCOMPARE(del.steps.size(), 1);
        QCOMPARE(del.steps.first().kind, FlowStep::Kind::Ask);
        QCOMPARE(del.key.fisNo, int(Amounts::val(number)));
        return;
    }
    QVERIFY(!save.started);
    // Save and delete add their own sentence to the shared limit text, while the load shows it
    // alone. The comparison is exact, so a second step would fail it too.
    QCOMPARE(describeSteps(save.steps), QStringList{"refuse:" + limit + " Fiş kaydedilmedi."});
    QVERIFY(save.steps.first().focusNumber);

    // Nothing on screen changes: the load says it as a read that did not happen.
    QCOMPARE(load.result, VoucherFlow::LoadOutcome::Result::Failed);
    QCOMPARE(load.message.text, limit);

    // An out-of-range number must not be treated like an empty one, or the delete would end
    // without telling the user why.
    QVERIFY(!del.nothing);
    QCOMPARE(describeSteps(del.steps), QStringList{"refuse:" + limit + " Fiş silinmedi."});
    QCOMPARE(del.steps.first().status, std::optional<QString>(VoucherFlow::NotDeletedStatus));
    QVERIFY(del.steps.first().focusNumber);
    QCOMPARE(dataFileBytes(DbFile::Envarta), before);

    // A working month past any count differs from today's: the save asks.
    VoucherFlow::Screen s = screen("5", grid({"253 01 01 001|MASA|1|100"}), m_year, m_today);
    s.month = number;
    // value(0) yields empty text if there are no steps, so a missing question fails the check and
    // prints the list instead of reading past its end.
    QVERIFY2(describeSteps(VoucherFlow::planSave(s, m_today).steps).value(0).startsWith(
                 "ask: Bilgisayar Tarihi, Çalışılan Aydan Farklı."),
             qPrintable(describeSteps(VoucherFlow::planSave(s, m_today).steps).join(u'|')));
}

void VoucherFlowTest::failedReadIsSaid_data()
{
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("said");
    // The expected texts end in a line break because the cause follows on the next line. The test
    // looks there for the name of the data file.
    QTest::newRow("save") << "save" << "Kayıtlı fiş okunamadı; fiş kaydedilmedi.\n";
    QTest::newRow("load") << "load" << "Fiş okunamadı.\n";
    QTest::newRow("delete") << "delete" << "Fiş okunamadı; fiş silinmedi.\n";
    // "write" and "remove" run a finished plan on the damaged file, while "save" and "delete" make
    // their plan on it. The messages differ because the failure comes at a different stage.
    QTest::newRow("save, the write") << "write" << "Fiş kaydedilemedi; kayıtlı fiş olduğu gibi duruyor.\n";
    QTest::newRow("delete, the write") << "remove" << "Fiş silinemedi; kayıtlı fiş olduğu gibi duruyor.\n";
    QTest::newRow("next number") << "next" << "Fiş numarası önerilemedi.\n";
}

// A voucher file that cannot be read: each flow says so and writes nothing,
// where taking the failure for "no such voucher" would replace a stored
// voucher unasked, or delete written-off lines without the warning.
void VoucherFlowTest::failedReadIsSaid()
{
    QFETCH(QString, flow);
    QFETCH(QString, said);
    storeVoucherThree(m_year, m_today);
    // The writes run plans made while the file could still be read.
    const VoucherFlow::SavePlan savePlan =
        VoucherFlow::planSave(screen("3", grid({"253 01 01 001|SANDALYE|1|10"}), m_year, m_today), m_today);
    const VoucherFlow::DeletePlan deletePlan = VoucherFlow::planDelete("3", "G", m_year);
    // Must come after both plans are made and before the bytes are read: earlier, planning would
    // fail too, and later, the damage itself would count as a change.
    damageTables(DbFile::Envarta, {"FIS_B", "FIS"});
    const QByteArray before = dataFileBytes(DbFile::Envarta);
    FlowMessage message;
    if (flow == "write") {
        const VoucherFlow::SaveOutcome out = VoucherFlow::save(savePlan, m_today);
        QVERIFY(!out.saved);
        QCOMPARE(out.status, VoucherFlow::NotSavedStatus);
        message = out.message;
    } else if (flow == "remove") {
        const VoucherFlow::DeleteOutcome out = VoucherFlow::remove(deletePlan);
        QVERIFY(!out.deleted);
        QCOMPARE(out.status, VoucherFlow::NotDeletedStatus);
        message = out.message;
    } else if (flow == "next") {
        const VoucherFlow::Proposal p = VoucherFlow::nextNumber("G", m_year);
        // 0 means that no number is proposed. Suggesting 1 after a failed read could lead the user
        // onto a number already in use.
        QCOMPARE(p.number, 0);
        message = p.message;
    } else if (flow == "save") {
        const VoucherFlow::SavePlan plan =
            VoucherFlow::planSave(screen("3", grid({"253 01 01 001|SANDALYE|1|10"}), m_year, m_today), m_today);
        // The failed read must be the only step, and a refusal: a question could be answered with
        // yes and let the save go ahead.
        QCOMPARE(plan.steps.size(), 1);
        QCOMPARE(plan.steps.first().kind, FlowStep::Kind::Refuse);
        QCOMPARE(plan.steps.first().status, std::optional<QString>(VoucherFlow::NotSavedStatus));
        message = plan.steps.first().message;
    } else if (flow == "load") {
        const VoucherFlow::LoadOutcome out = VoucherFlow::load("3", "G", m_year);
        QCOMPARE(out.result, VoucherFlow::LoadOutcome::Result::Failed);
        message = out.message;
    } else {
        const VoucherFlow::DeletePlan plan = VoucherFlow::planDelete("3", "G", m_year);
        // A failed read must not look like "nothing to delete", which would give the user no
        // message.
        QVERIFY(!plan.nothing);
        QCOMPARE(plan.steps.size(), 1);
        QCOMPARE(plan.steps.first().kind, FlowStep::Kind::Refuse);
        QCOMPARE(plan.steps.first().status, std::optional<QString>(VoucherFlow::NotDeletedStatus));
        message = plan.steps.first().message;
    }
    QVERIFY2(message.text.startsWith(said), qPrintable(message.text));
    QVERIFY2(message.text.contains("ENVARTA.db"), qPrintable(message.text));
    QCOMPARE(message.icon, FlowMessage::Icon::Critical);
    QCOMPARE(dataFileBytes(DbFile::Envarta), before);
}

void VoucherFlowTest::unsavedWork_data()
{
    // What the window matched in the store, and what it holds now: the two
    // dates, the header texts and the grid lines ("description|quantity").
    QTest::addColumn<QStringList>("savedDates");
    QTest::addColumn<QStringList>("savedTexts");
    QTest::addColumn<QStringList>("savedLines");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("unsaved");
    const QStringList today{"10.03.2025", "10.03.2025"};
    // Five empty strings, one for each header text. The lists compared must have the same length
    // and order.
    const QStringList noTexts(5);
    const QStringList stored{"", "AYŞE KAYA", "FATURA", "", ""};
    QTest::newRow("new, untouched") << today << noTexts << QStringList{} << today << noTexts << QStringList{} << false;
    QTest::newRow("new, voucher date changed") << today << noTexts << QStringList{} << QStringList{"01.03.2025", "10.03.2025"}
                                               << noTexts << QStringList{} << true;
    QTest::newRow("new, acceptance date changed") << today << noTexts << QStringList{} << QStringList{"10.03.2025", "09.03.2025"}
                                                  << noTexts << QStringList{} << true;
    QTest::newRow("new, a header text") << today << noTexts << QStringList{} << today
                                        << QStringList{"", "", "", "F-12", ""} << QStringList{} << true;
    QTest::newRow("new, a line") << today << noTexts << QStringList{} << today << noTexts << QStringList{"masa|1"} << true;
    QTest::newRow("stored, untouched") << today << stored << QStringList{"MASA|1"} << today << stored << QStringList{"MASA|1"}
                                       << false;
    QTest::newRow("stored, only its date changed") << today << stored << QStringList{"MASA|1"} << QStringList{"11.03.2025", "10.03.2025"}
                                                   << stored << QStringList{"MASA|1"} << true;
    QTest::newRow("stored, a quantity changed") << today << stored << QStringList{"MASA|1"} << today << stored
                                                << QStringList{"MASA|2"} << true;
    // Texts are compared without outer spaces and without regard to case: " masa " equals "MASA",
    // so such an edit raises no question.
    QTest::newRow("stored, case and spaces only") << today << stored << QStringList{"MASA|1"} << today
                                                  << QStringList{"", " AYŞE KAYA ", "FATURA", "", ""}
                                                  << QStringList{" masa |1"} << false;
    // With the dates unchanged, an emptied window holds nothing worth keeping, so there is no
    // question although it differs from what was stored. The rows above show that a changed date
    // alone does count.
    QTest::newRow("stored, emptied") << today << stored << QStringList{"MASA|1"} << today << noTexts << QStringList{}
                                     << false;
}

// The question before a window's work is dropped (Esc, "Esc_Çıkış", another
// voucher, the main window's "Çıkış"): the dates count as much as any box.
void VoucherFlowTest::unsavedWork()
{
    QFETCH(QStringList, savedDates);
    QFETCH(QStringList, savedTexts);
    QFETCH(QStringList, savedLines);
    QFETCH(QStringList, dates);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, lines);
    QFETCH(bool, unsaved);
    // Goes through grid so that both sides have the same number of rows, with empty lines as
    // padding, and differ only where the test data differs.
    auto rows = [](const QStringList &lines) {
        QVector<QStringList> out;
        for (const VoucherGridRow &r : grid(lines))
            out << r.cells;
        return out;
    };
    // "description|quantity" through the grid helper's "code|description|quantity|price".
    auto coded = [](const QStringList &lines) {
        QStringList out;
        for (const QString &l : lines)
            out << "253 01 01 001|" + l;
        return out;
    };
    const VoucherFlow::Work saved = VoucherFlow::workOf(savedDates, savedTexts, rows(coded(savedLines)));
    const VoucherFlow::Work now = VoucherFlow::workOf(dates, texts, rows(coded(lines)));
    QCOMPARE(VoucherFlow::unsaved(saved, now), unsaved);
}

// Runs without a GUI application, which is enough because the flows are called without a window.
// The moc output is included below it because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_GUILESS_MAIN(VoucherFlowTest)
#include "tst_voucherflow.moc"
