#include "ui/PrintService.h"

#include "ui/ScreenFit.h"

#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QStandardPaths>
#include <algorithm>

namespace {

std::function<void(const PageLayer &)> &testSink()
{
    static std::function<void(const PageLayer &)> sink;
    return sink;
}


void setUp(QPrinter &printer, const PrintService::Options &options)
{
    printer.setDocName(options.title);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(options.orientation);
}

bool drawOn(QPrinter &printer, const PageLayer::DrawFn &draw)
{
    PageLayer layer(&printer);
    if (!layer.failed())
        draw(layer);
    return layer.end();
}

// How far a print of many pages has come ("Sayfa 120 / 13740"), with a button
// that stops it; shown only when the print takes a while. While the pages in
// all are not known, the pages drawn ("Sayfa 120") with a bar that only moves.
// The pages drawn before the stop have gone to the printer already.
class Progress {
public:
    Progress(QWidget *parent, const PrintService::Options &options) : m_parent(parent), m_options(options) {}

    // The drawing, followed page by page.
    PageLayer::DrawFn follow(const PageLayer::DrawFn &draw)
    {
        if (!m_options.pages)
            return draw;
        return [this, draw](PageLayer &page) {
            int pages = m_options.pages(page);
            if (pages >= 0 && pages < 2) {
                draw(page);
                return;
            }
            auto label = [&pages](int pageNo) {
                return pages < 0 ? QStringLiteral("Sayfa %1 yazdırılıyor...").arg(pageNo)
                                 : QStringLiteral("Sayfa %1 / %2 yazdırılıyor...").arg(pageNo).arg(pages);
            };
            // A range of 0 to 0 is a bar without an end.
            QProgressDialog dialog(label(1), QStringLiteral("Durdur"), 0, std::max(pages, 0), m_parent);
            dialog.setObjectName(QStringLiteral("YazdirmaDurumu"));
            dialog.setWindowTitle(m_options.title);
            // Nothing else of the program runs while the list is read and printed.
            dialog.setWindowModality(Qt::ApplicationModal);
            dialog.setMinimumDuration(500);
            dialog.setAutoClose(false);
            dialog.setAutoReset(false);
            dialog.setValue(0);
            page.setPageStarted([&](int pageNo) {
                if (pages < 0) {
                    pages = m_options.pages(page);
                    if (pages >= 0)
                        dialog.setRange(0, pages);
                }
                dialog.setLabelText(label(pageNo + 1));
                dialog.setValue(pages < 0 ? pageNo : std::min(pageNo, pages));
                QCoreApplication::processEvents();
                m_stopped = dialog.wasCanceled();
                return !m_stopped;
            });
            draw(page);
            page.setPageStarted({});
        };
    }
    bool stopped() const { return m_stopped; }

private:
    QWidget *m_parent;
    const PrintService::Options &m_options;
    bool m_stopped = false;
};

// In test mode: the drawing recorded (with its progress) and handed to the test.
bool recordForTest(QWidget *parent, const PageLayer::DrawFn &draw, const PrintService::Options &options)
{
    PageLayer layer(options.orientation);
    Progress progress(parent, options);
    progress.follow(draw)(layer);
    layer.end();
    if (testSink())
        testSink()(layer);
    return true;
}

// A failed print is reported once; the user may keep the document as a PDF instead.
bool failed(QWidget *parent, const PageLayer::DrawFn &draw, const PrintService::Options &options)
{
    if (Dialogs::ask(parent,
                     QStringLiteral("Belge yazdırılamıyor..\nBelge PDF dosyası olarak "
                                    "kaydedilsin mi?"),
                     Dialogs::ProgramTitle, Dialogs::Critical))
        PrintService::savePdf(parent, draw, options);
    return false;
}

} // namespace

namespace PrintService {

bool print(QWidget *parent, const PageLayer::DrawFn &draw, const Options &options)
{
    if (Dialogs::testMode())
        return recordForTest(parent, draw, options);
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, options);
    {
        Dialogs::ModalScope modal;
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    Progress progress(parent, options);
    if (!printer.isValid() || !drawOn(printer, progress.follow(draw)))
        return !progress.stopped() && failed(parent, draw, options);
    return true;
}

bool printDirect(QWidget *parent, const PageLayer::DrawFn &draw, const Options &options)
{
    if (Dialogs::testMode())
        return recordForTest(parent, draw, options);
    if (QPrinterInfo::defaultPrinter().isNull())
        return failed(parent, draw, options);
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    setUp(printer, options);
    Progress progress(parent, options);
    if (!printer.isValid() || !drawOn(printer, progress.follow(draw)))
        return !progress.stopped() && failed(parent, draw, options);
    return true;
}

void preview(QWidget *parent, const PageLayer::DrawFn &draw, const Options &options)
{
    if (Dialogs::testMode()) {
        recordForTest(parent, draw, options);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, options);
    Dialogs::ModalScope modal;
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(options.title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter *p) { drawOn(*p, draw); });
    dialog.resize(900, 1000);
    ScreenFit::fit(&dialog);
    dialog.exec();
}

bool savePdf(QWidget *parent, const PageLayer::DrawFn &draw, const Options &options)
{
    QString path = Dialogs::saveFile(parent, QStringLiteral("PDF olarak kaydet"),
                                     PrintService::suggestedPdfPath(options.title),
                                     QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return false;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    QString error;
    Progress progress(parent, options);
    if (!PageLayer::renderPdf(path, progress.follow(draw), options.orientation, &error, options.title)) {
        // A file stopped halfway is no document.
        if (progress.stopped())
            QFile::remove(path);
        else
            Dialogs::tell(parent, error, Dialogs::ProgramTitle, Dialogs::Critical);
        return false;
    }
    return true;
}

QString suggestedPdfPath(const QString &title)
{
    // The document's own title, every letter kept ("Fiş Yazdırma Önİzleme.pdf");
    // only the characters no file name may hold give way to "-".
    QString name = title.trimmed();
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar &c : name)
        if (forbidden.contains(c) || c.unicode() < 32)
            c = u'-';
    if (name.isEmpty())
        name = QStringLiteral("Kormelis");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

void setTestSink(std::function<void(const PageLayer &)> sink)
{
    testSink() = std::move(sink);
}

} // namespace PrintService
