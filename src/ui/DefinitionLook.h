#pragma once

#include "ui/FormParts.h"
#include "common/PageLayer.h"
#include "ui/PrintService.h"

#include <QColor>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <functional>

class QPushButton;
class QTableView;
class QWidget;

// The look shared by the definition windows (units, chart of accounts,
// material classes): colours, placing controls at twip positions, the status
// overlay and the print button's choices.
namespace DefinitionLook {

inline const QColor Cream{255, 255, 192};
inline const QColor Field{241, 239, 235};
inline const QColor Peach{255, 224, 192};
inline const QColor Purple{128, 0, 128};
inline const QColor Red{255, 0, 0};
inline const QColor Stone{215, 208, 198};

// Twips to pixels at the program's 15 twips to the pixel.
using FormParts::px;
void place(QWidget *w, int x, int y, int width, int height);
void setBackground(QWidget *w, const QColor &color);
QFont lookFont(double pointSize, bool bold = false);

// The grid font of the class lists (Arial in the original layout).
QFont gridFont();

// A grid of the definition windows: whole rows selected, fixed row heights, read only.
void setUpGrid(QTableView *grid);
// Column widths in twips.
void setColumnWidths(QTableView *grid, const QList<int> &twips);

// The print button's choices: preview (from which the user prints), the
// printer, or a PDF file. The actions are named printPreview, printDirect and printPdf.
void attachPrintMenu(QPushButton *button, QWidget *window,
                     std::function<PageLayer::DrawFn()> drawing,
                     std::function<PrintService::Options()> options = {});
enum class PrintTarget { Preview, Printer, Pdf };
void runPrint(QWidget *window, PrintTarget target, const PageLayer::DrawFn &draw,
              const PrintService::Options &options = {});

} // namespace DefinitionLook

// The status box raised over a window: a waiting text on purple while a save
// runs, the result on red after it. It hides when the mouse moves over one of
// the surfaces given to hideOnMouseOver.
class StatusOverlay : public QLabel {
    Q_OBJECT
public:
    explicit StatusOverlay(QWidget *window);
    void showWaiting(const QString &text);
    void showResult(const QString &text, const QColor &background = DefinitionLook::Red);
    // A save that failed: the cursor returns and the box goes away.
    void cancelWaiting();
    void hideOnMouseOver(QWidget *surface);
    // The box as a flow's status: a result text shown in the colour given, an
    // empty one ends the waiting.
    FormParts::FlowRunner::Status flowStatus(const QColor &result = DefinitionLook::Red);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintAs(const QString &text, const QColor &background);
};
