// Every printout of the program, printed as the officer prints it from its
// window over data with long values (ProgramWindows, and long names and titles
// of the signers): no text is crossed by a rule, covers another, is cut short
// where it has room (a name or a figure set smaller keeps every character) or
// leaves the printable area, and no page is left empty (PrintFit).

#include "PrintFit.h"
#include "ProgramWindows.h"
#include "TestSupport.h"

#include "app/Menu.h"
#include "app/Startup.h"
#include "ui/PrintService.h"
#include "common/RunState.h"
#include "ui/WindowRegistry.h"
#include "data/Database.h"
#include "data/Sql.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

// A button that prints: its caption or its tip says paper. (Its PDF button
// draws the same pages into a file.)
bool prints(const QAbstractButton *b)
{
    static const QRegularExpression words(QStringLiteral("Yazdır|Kağıda|\\bYaz\\b|HesapYaz"));
    return b->isVisible() && b->isEnabled()
           && (words.match(b->text()).hasMatch() || words.match(b->toolTip()).hasMatch());
}

QString buttonName(const QAbstractButton *b)
{
    return b->objectName() + QStringLiteral(" \"") + QString(b->text()).replace(u'\n', u' ') + u'"';
}

// With KORMELIS_PRINT_SHOTS set, each page as recorded (texts and rules at
// their places) is saved as a picture there, and the printout as a PDF, to look at.
void savePages(const PageLayer &page, const QString &name)
{
    const QString folder = qEnvironmentVariable("KORMELIS_PRINT_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    constexpr double Scale = 0.08;  // pixels a twip
    for (int p = 0; p < page.pageCount(); ++p) {
        QImage image(int(page.pageWidth() * Scale) + 1, int(page.pageHeight() * Scale) + 1, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 0));
        for (const PageLayer::LineItem &l : page.lines())
            if (l.page == p)
                painter.drawLine(QPointF(l.x1, l.y1) * Scale, QPointF(l.x2, l.y2) * Scale);
        for (const PageLayer::TextItem &t : page.texts()) {
            if (t.page != p)
                continue;
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setPixelSize(std::max(1, int(t.pointSize * 20 * Scale)));
            f.setBold(t.bold);
            painter.setFont(f);
            painter.drawText(QRectF(t.x * Scale, t.y * Scale, t.width * Scale + 40, t.height * Scale),
                             Qt::AlignLeft | Qt::AlignVCenter, t.text);
        }
        painter.end();
        image.save(QStringLiteral("%1/%2-%3.png").arg(folder, name).arg(p + 1));
    }
    PrintFit::savePdf(page, QStringLiteral("%1/%2.pdf").arg(folder, name));
}

// The people who sign the forms, with names and titles as long as officers
// give them, on top of the program's long data.
void fillSigners()
{
    const QString name = QStringLiteral("Mehmet Ali Büyükşahinoğlu");
    const QString title = QStringLiteral("İlçe Milli Eğitim Müdür Yardımcısı");
    QStringList columns{QStringLiteral("EnvartaMemuru1"), QStringLiteral("AmbarMemur"),
                        QStringLiteral("HarcamaYetkilisi1"), QStringLiteral("UstYonetici1"),
                        QStringLiteral("SayimBaskanUnvan"), QStringLiteral("SayimUyeUnvan1"),
                        QStringLiteral("SayimUyeUnvan2")};
    QVariantList values(columns.size(), title);
    for (const char *c : {"EnvartaMemuru2", "AmbarMemurAd", "HarcamaYetkilisi2", "UstYonetici2", "SayimBaskan",
                          "SayimUye1", "SayimUye2"}) {
        columns << QString::fromLatin1(c);
        values << name;
    }
    QString statement = QStringLiteral("UPDATE Sabit SET ");
    for (int i = 0; i < columns.size(); ++i)
        statement += (i ? QStringLiteral(", ") : QString()) + columns.at(i) + QStringLiteral(" = ?");
    Sql::exec(Database::connection(DbFile::Genel), statement + QStringLiteral(" WHERE Anahtar = 1"), values);
}

} // namespace

class PrintFitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void printoutFits_data();
    void printoutFits();

private:
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<Menu> m_menu;
};

void PrintFitTest::initTestCase()
{
    m_folder = std::make_unique<TestDataFolder>();
    QVERIFY2(m_folder->ok(), qPrintable(m_folder->error()));
    ProgramWindows::fillData(QDate::currentDate().year());
    fillSigners();
    RunState::instance().reset();
    Startup::registerAllWindows();
}

void PrintFitTest::cleanupTestCase()
{
    WindowRegistry::closeAll(false);
    m_menu.reset();
    PrintService::setTestSink({});
    m_folder.reset();
}

void PrintFitTest::cleanup()
{
    WindowRegistry::closeAll(false);
    m_menu.reset();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    RunState::instance().setPanelHidden(false);
}

void PrintFitTest::printoutFits_data()
{
    QTest::addColumn<int>("index");
    const QList<ProgramWindows::Case> all = ProgramWindows::cases();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(qPrintable(all[i].name)) << i;
}

void PrintFitTest::printoutFits()
{
    QFETCH(int, index);
    const ProgramWindows::Case c = ProgramWindows::cases().at(index);
    m_menu = std::make_unique<Menu>();
    m_menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_menu.get()));
    QWidget *w = c.open ? c.open() : m_menu.get();
    QVERIFY2(w && w->isVisible(), qPrintable(c.name + QStringLiteral(" did not open")));

    QStringList found;
    QStringList pressed;
    const QList<QAbstractButton *> buttons = w->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons) {
        if (!prints(b))
            continue;
        QStringList faults;
        int printouts = 0;
        PrintService::setTestSink([&](const PageLayer &page) {
            ++printouts;
            savePages(page, QString(c.name + u'-' + b->objectName() + u'-' + QString::number(printouts))
                                .replace(u' ', u'_'));
            for (const QString &f : PrintFit::check(page))
                faults << f;
        });
        // A button with a menu of printouts prints each of them.
        auto *withMenu = qobject_cast<QPushButton *>(b);
        if (withMenu && withMenu->menu()) {
            for (QAction *a : withMenu->menu()->actions())
                if (!a->isSeparator() && !a->menu() && a->isEnabled())
                    a->trigger();
        } else {
            QTest::mouseClick(b, Qt::LeftButton);
        }
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(10);
        }
        PrintService::setTestSink({});
        pressed << buttonName(b) + QStringLiteral(": %1 printout(s)").arg(printouts);
        for (const QString &f : std::as_const(faults))
            found << buttonName(b) + QStringLiteral(": ") + f;
        if (!w->isVisible())
            break;  // the print closed its window
    }
    for (const QString &p : std::as_const(pressed))
        qInfo().noquote() << p;
    found.removeDuplicates();
    for (const QString &f : std::as_const(found))
        qInfo().noquote() << f;
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 faults on the printouts (listed above)").arg(found.size())));
}

QTEST_MAIN(PrintFitTest)
#include "tst_printfit.moc"
