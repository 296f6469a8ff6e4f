/*
 * Takes one drawing function and runs it on a printer, in a preview, into a PDF file or, in test
 * mode, on a recording layer handed to the test sink. Printing and preview set up a QPrinter and
 * share drawOn(), while savePdf() goes through PageLayer::renderPdf(). A failed print can lead on
 * to savePdf() with the same function, and a preview may ask for its pages again, so draw must
 * give the same document each time it is called.
 */
#include "common/PrintService.h"

#include "common/Dialogs.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace {

std::function<void(const PageLayer &)> &testSink()
{
    // Made on first use and empty until setTestSink() fills it; recordForTest() checks for that
    // before calling.
    static std::function<void(const PageLayer &)> sink;
    return sink;
}

bool recordForTest(const PageLayer::DrawFn &draw, const PrintService::Options &options)
{
    PageLayer layer(options.orientation);
    draw(layer);
    // Ended before the sink sees it, so failed() and errorText() are final there.
    layer.end();
    if (testSink())
        testSink()(layer);
    return true;
}

void setUp(QPrinter &printer, const PrintService::Options &options)
{
    // Runs before a dialog opens, so these are the values the user starts from, and before a
    // painter is active on the printer.
    printer.setDocName(options.title);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(options.orientation);
}

bool drawOn(QPrinter &printer, const PageLayer::DrawFn &draw)
{
    PageLayer layer(&printer);
    if (!layer.failed())
        draw(layer);
    // One answer covers a printer that would not open, a failure while drawing and one on closing.
    return layer.end();
}

// A failed print is reported once; the user may keep the document as a PDF instead.
bool failed(QWidget *parent, const PageLayer::DrawFn &draw, const PrintService::Options &options)
{
    // The answer stays false even when the PDF is saved, because nothing was printed as asked.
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
        return recordForTest(draw, options);
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, options);
    {
        // The inner block destroys the dialog before the pages are drawn or a failure is reported.
        Dialogs::ModalScope modal;
        QPrintDialog dialog(&printer, parent);
        // Cancelling also gives false, but without the failure question.
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    if (!printer.isValid() || !drawOn(printer, draw))
        return failed(parent, draw, options);
    return true;
}

bool printDirect(QWidget *parent, const PageLayer::DrawFn &draw, const Options &options)
{
    if (Dialogs::testMode())
        return recordForTest(draw, options);
    // Without a default printer there is nothing to set up, so the PDF offer comes straight away.
    if (QPrinterInfo::defaultPrinter().isNull())
        return failed(parent, draw, options);
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    setUp(printer, options);
    if (!printer.isValid() || !drawOn(printer, draw))
        return failed(parent, draw, options);
    return true;
}

void preview(QWidget *parent, const PageLayer::DrawFn &draw, const Options &options)
{
    if (Dialogs::testMode()) {
        recordForTest(draw, options);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, options);
    Dialogs::ModalScope modal;
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(options.title);
    // The signal comes whenever the preview needs its pages, for example after the orientation is
    // changed, and each time a new layer draws the whole document. Capturing by reference works
    // because exec() returns before draw goes out of scope.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter *p) { drawOn(*p, draw); });
    dialog.resize(900, 1000);
    dialog.exec();
}

bool savePdf(QWidget *parent, const PageLayer::DrawFn &draw, const Options &options)
{
    QString path = Dialogs::saveFile(parent, QStringLiteral("PDF olarak kaydet"),
                                     PrintService::suggestedPdfPath(options.title),
                                     QStringLiteral("PDF (*.pdf)"));
    // An empty path means no file was chosen: false, with no message.
    if (path.isEmpty())
        return false;
    // "liste" becomes "liste.pdf", while "liste.PDF" stays as typed.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    QString error;
    if (!PageLayer::renderPdf(path, draw, options.orientation, &error, options.title)) {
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
    // "Kasa 01/02" becomes "Kasa 01-02"; control characters, such as a line break, are replaced as
    // well.
    for (QChar &c : name)
        if (forbidden.contains(c) || c.unicode() < 32)
            c = u'-';
    if (name.isEmpty())
        name = QStringLiteral("Kormelis");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system may name a documents folder that does not exist; the home folder is then
    // suggested.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

void setTestSink(std::function<void(const PageLayer &)> sink)
{
    testSink() = std::move(sink);
}

} // namespace PrintService
