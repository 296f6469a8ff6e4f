#include "TestSupport.h"
#include "WriteOffFixture.h"

#include "data/Database.h"
#include "data/Sql.h"
#include "writeoff/WriteOffFlow.h"
#include "writeoff/WriteOffStore.h"

#include <QtTest>

using namespace WriteOffFixture;

// The write-off window's save, load and delete, driven as the window drives
// them but without it: the steps each asks and tells, what it stores, and
// what it says when the data file cannot be read.
class WriteOffFlowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void saveSteps_data();
    void saveSteps();
    void saveLoadDelete();
    void numbersPastTheirRange_data();
    void numbersPastTheirRange();
    void failedReadIsSaid_data();
    void failedReadIsSaid();
    void storedReportReplacedOnlyAfterAsking_data();
    void storedReportReplacedOnlyAfterAsking();

private:
    TestDataFolder *m_folder = nullptr;
    int m_year = 0;
    QDate m_today;
    Line m_line;
};

namespace {

int markedLines()
{
    return Sql::scalar(envarta(), "SELECT count(*) FROM FIS WHERE FCinss = 'D'").toInt();
}

} // namespace

void WriteOffFlowTest::init()
{
    m_folder = new TestDataFolder;
    QVERIFY2(m_folder->ok(), qPrintable(m_folder->error()));
    m_today = QDate::currentDate();
    m_year = m_today.year();
    m_line.tarih = QStringLiteral("%1-01-10").arg(m_year);
    m_line.unite = QString();
    addLine(m_line);
}

void WriteOffFlowTest::cleanup()
{
    delete m_folder;
    m_folder = nullptr;
}

// A screen with report number, month and one row writing off 2 of the line's 5.
static WriteOffFlow::Screen screenOf(const QString &number, const QString &month, int year, const Line &l)
{
    WriteOffFlow::Screen s;
    s.number = number;
    s.month = month;
    s.year = year;
    s.header.tarih = QDate(year, 1, 20);
    s.header.komisyonBaskaniAdi = QStringLiteral("ALİ VELİ");
    s.header.uyeAdi = QStringLiteral("AYŞE");
    s.rows << row(l, QStringLiteral("2"));
    while (s.rows.size() < WriteOffMaxLines)
        s.rows << WriteOffRow{QStringList(DusumCol::Count), QString()};
    return s;
}

void WriteOffFlowTest::saveSteps_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("otherMonth");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QStringList>("steps");
    const QString month = QStringLiteral(" Bilgisayar Tarihi, Çalışılan Aydan Farklı. Kayda Devam edilecek mi ?. \r"
                                         " (Çalışma Ay 'ını Sabit Bilgiler 'den Değiştiriniz.)");
    QTest::newRow("no number") << "" << false << false << QStringList{"refuse:Fiş No Yazınız. "};
    QTest::newRow("number 0") << "0" << true << false << QStringList{"refuse:Fiş No Yazınız. "};
    QTest::newRow("this month") << "1" << false << true << QStringList{};
    QTest::newRow("another month") << "1" << true << true << QStringList{"ask:" + month};
}

void WriteOffFlowTest::saveSteps()
{
    QFETCH(QString, number);
    QFETCH(bool, otherMonth);
    QFETCH(bool, started);
    QFETCH(QStringList, steps);
    const int month = otherMonth ? m_today.month() % 12 + 1 : m_today.month();
    const WriteOffFlow::SavePlan plan =
        WriteOffFlow::planSave(screenOf(number, QString::number(month), m_year, m_line), m_today);
    QCOMPARE(plan.started, started);
    QCOMPARE(describeSteps(plan.steps), steps);
    if (!started) {
        QVERIFY(plan.steps.first().focusNumber);
        QVERIFY(!plan.steps.first().status.has_value());  // the status box stays as it was
    } else {
        QCOMPARE(plan.header.fisNo, number.toInt());
        QCOMPARE(plan.year, m_year);
    }
}

void WriteOffFlowTest::saveLoadDelete()
{
    // Saved: the line carries the mark, the window is told and shows the status.
    const WriteOffFlow::SavePlan plan =
        WriteOffFlow::planSave(screenOf("4", QString::number(m_today.month()), m_year, m_line), m_today);
    QVERIFY(plan.steps.isEmpty());
    const WriteOffFlow::SaveOutcome saved = WriteOffFlow::save(plan);
    QVERIFY2(saved.saved, qPrintable(saved.message.text));
    QCOMPARE(saved.status, WriteOffFlow::SavedStatus);
    QCOMPARE(saved.message.text, QString("   Kayıt Tamam..   "));
    QCOMPARE(markedLines(), 1);

    // Loaded: header and the marked line.
    WriteOffFlow::LoadOutcome loaded = WriteOffFlow::load(" 4 ", m_year);
    QCOMPARE(loaded.result, WriteOffFlow::LoadOutcome::Result::Found);
    QCOMPARE(loaded.header.fisNo, 4);
    QCOMPARE(loaded.header.komisyonBaskaniAdi, QString("ALİ VELİ"));
    QCOMPARE(loaded.rows.size(), 1);
    QCOMPARE(loaded.rows.first().cells.value(DusumCol::Miktar), QString("2"));
    QVERIFY(loaded.message.isEmpty());
    QCOMPARE(WriteOffFlow::nextNumber(m_year).number, 5);

    // A refused save is told and writes nothing.
    WriteOffFlow::SavePlan bad = plan;
    bad.rows[0].cells[DusumCol::Miktar] = "9";
    const WriteOffFlow::SaveOutcome refused = WriteOffFlow::save(bad);
    QVERIFY(!refused.saved);
    QVERIFY(refused.status.isEmpty());
    QCOMPARE(refused.message.icon, FlowMessage::Icon::Critical);
    QCOMPARE(WriteOffFlow::load("4", m_year).rows.first().cells.value(DusumCol::Miktar), QString("2"));

    // Nothing to load: the empty box says nothing, another number is no report.
    QCOMPARE(WriteOffFlow::load("  ", m_year).result, WriteOffFlow::LoadOutcome::Result::NoNumber);
    loaded = WriteOffFlow::load("5", m_year);
    QCOMPARE(loaded.result, WriteOffFlow::LoadOutcome::Result::NotFound);
    QCOMPARE(loaded.message.text, QString("Veri tabanına böyle bir kayıt işlenmemiştir!"));

    // Delete: no number asks nothing; a number asks, then deletes and frees the line.
    QVERIFY(WriteOffFlow::planDelete("", m_year).nothing);
    const WriteOffFlow::DeletePlan del = WriteOffFlow::planDelete("4", m_year);
    QCOMPARE(describeSteps(del.steps), QStringList{"ask:Bu Fişi Silmek istiyor musunuz ?"});
    QVERIFY(!del.steps.first().status.has_value());
    const WriteOffFlow::DeleteOutcome gone = WriteOffFlow::remove(del);
    QVERIFY(gone.deleted);
    QCOMPARE(gone.status, WriteOffFlow::DeletedStatus);
    QCOMPARE(markedLines(), 0);
    const WriteOffFlow::DeleteOutcome again = WriteOffFlow::remove(del);
    QVERIFY(!again.deleted);
    QCOMPARE(again.message.icon, FlowMessage::Icon::Information);
    QVERIFY2(again.message.text.contains("bulunamadı"), qPrintable(again.message.text));
}

void WriteOffFlowTest::numbersPastTheirRange_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("limit");  // what the refusal begins with
    QTest::newRow("1e10") << "1e10" << "Tutanak No en çok 2147483647 olabilir.";
    QTest::newRow("one past the largest") << "2147483648" << "Tutanak No en çok 2147483647 olabilir.";
    QTest::newRow("past a double") << "1e400" << "Tutanak No en çok 2147483647 olabilir.";
    QTest::newRow("-1e10") << "-1e10" << "Tutanak No en az -2147483648 olabilir.";
}

// A report number past what the window counts with is refused by the save,
// the load and the delete, never wrapped round to another report's number.
void WriteOffFlowTest::numbersPastTheirRange()
{
    QFETCH(QString, number);
    QFETCH(QString, limit);
    const QByteArray before = dataFileBytes(DbFile::Envarta);
    const WriteOffFlow::SavePlan save =
        WriteOffFlow::planSave(screenOf(number, QString::number(m_today.month()), m_year, m_line), m_today);
    QVERIFY(!save.started);
    QCOMPARE(describeSteps(save.steps), QStringList{"refuse:" + limit + " Tutanak kaydedilmedi."});
    QVERIFY(save.steps.first().focusNumber);

    const WriteOffFlow::LoadOutcome load = WriteOffFlow::load(number, m_year);
    QCOMPARE(load.result, WriteOffFlow::LoadOutcome::Result::Failed);
    QCOMPARE(load.message.text, limit);

    const WriteOffFlow::DeletePlan del = WriteOffFlow::planDelete(number, m_year);
    QVERIFY(!del.nothing);
    QCOMPARE(describeSteps(del.steps), QStringList{"refuse:" + limit + " Tutanak silinmedi."});
    QCOMPARE(dataFileBytes(DbFile::Envarta), before);

    // A working month past any count differs from today's: the save asks.
    const WriteOffFlow::SavePlan other = WriteOffFlow::planSave(screenOf("1", number, m_year, m_line), m_today);
    QCOMPARE(other.steps.size(), 1);
    QCOMPARE(other.steps.first().kind, FlowStep::Kind::Ask);
}

void WriteOffFlowTest::failedReadIsSaid_data()
{
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QStringList>("damaged");
    QTest::addColumn<QString>("said");
    QTest::newRow("save") << "save" << QStringList{"DUSUM_B", "FIS"} << "Tutanak kaydedilemedi;";
    QTest::newRow("save, the stored report not read") << "plan" << QStringList{"DUSUM_B"}
                                                      << "Kayıtlı tutanak okunamadı; tutanak kaydedilmedi.\n";
    QTest::newRow("load, the report") << "load" << QStringList{"DUSUM_B"} << "Tutanak okunamadı.\n";
    QTest::newRow("load, its lines") << "load" << QStringList{"FIS"} << "Tutanak okunamadı.\n";
    QTest::newRow("delete") << "delete" << QStringList{"DUSUM_B", "FIS"} << "Tutanak silinemedi;";
    QTest::newRow("next number") << "next" << QStringList{"DUSUM_B"} << "Sonraki tutanak numarası okunamadı.\n";
}

// A data file that cannot be read: each flow says so and writes nothing.
// Taken for "no such report", a load would clear the window and a reload
// would show a report without its lines.
void WriteOffFlowTest::failedReadIsSaid()
{
    QFETCH(QString, flow);
    QFETCH(QStringList, damaged);
    QFETCH(QString, said);
    const WriteOffFlow::Screen screen = screenOf("4", QString::number(m_today.month()), m_year, m_line);
    QVERIFY(WriteOffFlow::save(WriteOffFlow::planSave(screen, m_today)).saved);
    damageTables(DbFile::Envarta, damaged);
    const QByteArray before = dataFileBytes(DbFile::Envarta);
    FlowMessage message;
    if (flow == "save") {
        const WriteOffFlow::SaveOutcome out = WriteOffFlow::save(WriteOffFlow::planSave(screen, m_today));
        QVERIFY(!out.saved);
        message = out.message;
    } else if (flow == "load") {
        const WriteOffFlow::LoadOutcome out = WriteOffFlow::load("4", m_year);
        QCOMPARE(out.result, WriteOffFlow::LoadOutcome::Result::Failed);
        message = out.message;
    } else if (flow == "plan") {
        // Not read, the report under the number could be replaced unasked.
        const WriteOffFlow::SavePlan plan = WriteOffFlow::planSave(screen, m_today);
        QCOMPARE(plan.steps.size(), 1);
        QCOMPARE(plan.steps.first().kind, FlowStep::Kind::Refuse);
        message = plan.steps.first().message;
    } else if (flow == "delete") {
        const WriteOffFlow::DeleteOutcome out = WriteOffFlow::remove(WriteOffFlow::planDelete("4", m_year));
        QVERIFY(!out.deleted);
        QVERIFY(out.status.isEmpty());
        message = out.message;
    } else {
        const NumberProposal p = WriteOffFlow::nextNumber(m_year);
        QCOMPARE(p.number, 0);
        message = p.message;
    }
    QVERIFY2(message.text.startsWith(said), qPrintable(message.text));
    QVERIFY2(message.text.contains("ENVARTA.db"), qPrintable(message.text));
    QCOMPARE(message.icon, FlowMessage::Icon::Critical);
    QCOMPARE(dataFileBytes(DbFile::Envarta), before);
}

void WriteOffFlowTest::storedReportReplacedOnlyAfterAsking_data()
{
    QTest::addColumn<QString>("shown");  // the report the window shows: "none", "4", or "4 last year"
    QTest::addColumn<bool>("asks");
    QTest::newRow("no report on screen") << "none" << true;
    QTest::newRow("report 4 on screen") << "4" << false;
    QTest::newRow("report 4 of another year on screen") << "4 last year" << true;
}

// Report 4 is stored with line 1; a screen holding line 2 under number 4
// replaces it (line 1 loses its mark) only when report 4 is the one shown,
// or after a question.
void WriteOffFlowTest::storedReportReplacedOnlyAfterAsking()
{
    QFETCH(QString, shown);
    QFETCH(bool, asks);
    const QString month = QString::number(m_today.month());
    QVERIFY(WriteOffFlow::save(WriteOffFlow::planSave(screenOf("4", month, m_year, m_line), m_today)).saved);
    Line other = m_line;
    other.satir = 2;
    addLine(other);

    WriteOffFlow::Screen screen = screenOf("4", month, m_year, other);
    if (shown == "4")
        screen.shown = WriteOffFlow::WriteOffKey{4, m_year};
    else if (shown == "4 last year")
        screen.shown = WriteOffFlow::WriteOffKey{4, m_year - 1};
    const WriteOffFlow::SavePlan plan = WriteOffFlow::planSave(screen, m_today);
    const QString question = QString("4 numaralı tutanak %1 yılında kayıtlı ve ekrana getirilmedi. Ekrandaki tutanak "
                                     "onun yerine kaydedilirse kayıtlı tutanağın satırları kayıttan düşülmemiş olur."
                                     "\n\nKayıtlı tutanağın yerine kaydedilsin mi?")
                                 .arg(m_year);
    QCOMPARE(describeSteps(plan.steps), asks ? QStringList{"ask:" + question} : QStringList());
    if (asks)
        QCOMPARE(plan.steps.first().status, std::optional<QString>(QString()));  // "Hayır" hides the waiting text

    // Saved (on screen, or "Evet"): report 4 now writes off line 2 alone.
    QVERIFY(WriteOffFlow::save(plan).saved);
    const WriteOffFlow::LoadOutcome loaded = WriteOffFlow::load("4", m_year);
    QCOMPARE(loaded.rows.size(), 1);
    QCOMPARE(loaded.rows.first().cells.value(DusumCol::Satir), QString("2"));
}

QTEST_GUILESS_MAIN(WriteOffFlowTest)
#include "tst_writeoffflow.moc"
