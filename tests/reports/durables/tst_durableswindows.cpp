#include "DurablesFixture.h"
#include "TestSupport.h"

#include "common/Dialogs.h"
#include "common/PrintService.h"
#include "common/RunState.h"
#include "common/WindowRegistry.h"
#include "reports/durables/DurablesWindows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

class DurablesWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { m_folder.reset(); }
    void unitListGoesUnitByUnit();
    void countReportBuildsAndPrints();
    void oneUnitReportFromThePick();

private:
    template <typename W> W *open(const QString &name, const QString &hangi);
    std::unique_ptr<TestDataFolder> m_folder;
};

void DurablesWindowsTest::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    QVERIFY2(m_folder->ok(), qPrintable(m_folder->error()));
    RunState::instance().setCalisYil(2024);
    registerDurablesWindows();
    DurablesFixture::build();
}

template <typename W> W *DurablesWindowsTest::open(const QString &name, const QString &hangi)
{
    ModeValues mode;
    mode.insert(QStringLiteral("Hangi"), hangi);
    auto *w = dynamic_cast<W *>(WindowRegistry::open(name, mode));
    if (!w || !QTest::qWaitForWindowActive(w))
        return nullptr;
    if (!QTest::qWaitFor([w] { return w->derlemeSayisi() > 0; }))
        return nullptr;
    return w;
}

// No unit chosen: the first unit with lines, then the question; No keeps it.
// Printouts count from nothing, then 1.
void DurablesWindowsTest::unitListGoesUnitByUnit()
{
    Dialogs::answerNext(Dialogs::No);
    auto *w = open<DayanikListe>(QStringLiteral("DayanikListe"), QStringLiteral("D"));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Dayanıklı Taşınır Liste"));
    QCOMPARE(w->aktifUniteKod(), QStringLiteral("01"));
    QCOMPARE(w->liste()->rows().size(), 5);  // four lines (one of 2025) and the totals row
    QCOMPARE(w->liste()->rows().last().value(5), QStringLiteral("12,00"));
    QVERIFY(Dialogs::told().contains(QStringLiteral("YENi Birim-Ünite Dökümü devam edecek mi ?")));
    QVERIFY(!Dialogs::told().contains(QStringLiteral("  Bitti... ")));

    QStringList titles;
    PrintService::setTestSink([&titles](const PageLayer &page) { titles << page.textsOnPage(0).value(0); });
    w->YaziciT();
    w->YaziciT();
    PrintService::setTestSink({});
    QCOMPARE(titles.size(), 2);
    QVERIFY(titles.at(0).endsWith(QStringLiteral("Müdürlük             ")));
    QVERIFY(titles.at(1).endsWith(QStringLiteral("Müdürlük             1")));
    QCOMPARE(w->liste()->rows().size(), 5);
    QVERIFY(w->lstRapor()->isVisible());

    // Every unit answered Yes: the list ends empty with "Bitti...".
    Dialogs::clearTold();
    for (int i = 0; i < 3; ++i)
        Dialogs::answerNext(Dialogs::Yes);
    w->Toplu();
    QVERIFY(w->liste()->rows().isEmpty());
    QCOMPARE(Dialogs::lastTold(), QStringLiteral("  Bitti... "));
}

void DurablesWindowsTest::countReportBuildsAndPrints()
{
    auto *w = open<SayimTutanak>(QStringLiteral("SayimTutanak"), QStringLiteral("D"));
    QVERIFY(w);
    const QVector<QStringList> rows = w->liste()->rows();
    QVERIFY(!rows.isEmpty());
    QCOMPARE(rows.last().value(3), QStringLiteral("GenelToplam"));
    QVERIFY(rows.last().value(4) != QStringLiteral("0,00"));
    QCOMPARE(w->aktifHesapKod(), QStringLiteral("255 09 09 001"));

    QStringList texts;
    PrintService::setTestSink([&texts](const PageLayer &page) {
        for (int p = 0; p < page.pageCount(); ++p)
            texts << page.textsOnPage(p);
    });
    w->YaziciT();
    PrintService::setTestSink({});
    QVERIFY(texts.contains(QStringLiteral("TMY Örnek. 12")));
    QVERIFY(texts.contains(QStringLiteral("GenelTo")));  // the unit column prints 7 characters
    QVERIFY(w->lstRapor()->isVisible());
}

// The pick keeps the unit's code; the report shows that unit's lines.
void DurablesWindowsTest::oneUnitReportFromThePick()
{
    auto *w = qobject_cast<Dayanak2 *>(WindowRegistry::open(QStringLiteral("Dayanak2"), {}));
    QVERIFY(w);
    QCOMPARE(w->uniteAd1()->count(), 3);
    QCOMPARE(w->uniteNo()->text(), QStringLiteral("Text1"));
    QStringList texts;
    int pages = 0;
    PrintService::setTestSink([&](const PageLayer &page) {
        pages = page.pageCount();
        texts = page.textsOnPage(0);
    });
    w->sec(w->uniteAd1()->findText(QStringLiteral("Müdürlük")));
    PrintService::setTestSink({});
    QCOMPARE(w->uniteNo()->text(), QStringLiteral("01"));
    QCOMPARE(pages, 1);
    QVERIFY(texts.contains(QStringLiteral("1 / 1")));
    QVERIFY(texts.contains(QStringLiteral("12")));
    QVERIFY(texts.contains(QStringLiteral("Müdürlük")));
}

QTEST_MAIN(DurablesWindowsTest)
#include "tst_durableswindows.moc"
