#pragma once

#include "common/PageLayer.h"

#include <QPageLayout>
#include <QString>
#include <functional>

class QWidget;

// Sends a drawing (a function that draws on the page layer) to the printer, to
// the print preview or to a PDF file. A failed print says so once and offers a
// PDF instead. In test mode (Dialogs::setTestMode) nothing is shown: the
// drawing is recorded and handed to the test sink.
namespace PrintService {

struct Options {
    QString title = QStringLiteral("Kormelis");
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // Pages the drawing takes on a layer (a long list): the print then shows
    // how far it has come. -1 while not yet known (a list whose rows are read
    // as its pages are drawn): the print shows the pages drawn, and asks again
    // as each page begins, so the answer must come without reading ahead.
    std::function<int(const PageLayer &)> pages;
};

// Print dialog, then the printer. False when cancelled or failed.
bool print(QWidget *parent, const PageLayer::DrawFn &draw, const Options &options = {});
// Print straight to the default printer, no dialog (the program's F2 keys). False on failure.
bool printDirect(QWidget *parent, const PageLayer::DrawFn &draw, const Options &options = {});
// Print preview window; the user prints from there.
void preview(QWidget *parent, const PageLayer::DrawFn &draw, const Options &options = {});
// Asks for a file name and writes a PDF. False when cancelled or failed.
bool savePdf(QWidget *parent, const PageLayer::DrawFn &draw, const Options &options = {});

// The file a PDF of this title is offered under: the title as it is, Turkish
// letters included, in the user's documents folder.
QString suggestedPdfPath(const QString &title);

// ---- test seam ----
// In test mode every print, direct print, preview and PDF is recorded and handed here.
void setTestSink(std::function<void(const PageLayer &)> sink);

} // namespace PrintService
