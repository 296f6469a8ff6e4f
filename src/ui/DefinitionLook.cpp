/*
 * Gives windows their colours, fonts and grid settings, sends a chosen print target to
 * PrintService, and runs the status box laid over a window. The box works in pairs: showWaiting
 * puts a wait cursor on the application's cursor stack, and showResult or cancelWaiting has to
 * follow to take it off. flowStatus wraps these two endings in one callback for a flow. The print
 * menu asks for its drawing and options at the moment of choice, not when it is attached.
 */
#include "ui/DefinitionLook.h"
#include "ui/FormParts.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace DefinitionLook {


void place(QWidget *w, int x, int y, int width, int height)
{
    w->setGeometry(px(x), px(y), px(width), px(height));
}

void setBackground(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    // Both roles are set because push buttons paint with Button and plain widgets and frames with
    // Window. A child widget also needs autoFillBackground, or its parent's colour shows through.
    p.setColor(QPalette::Button, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QFont lookFont(double pointSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

QFont gridFont()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(9);
    f.setBold(false);
    return f;
}

void setUpGrid(QTableView *grid)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->setWordWrap(false);
    grid->horizontalHeader()->setHighlightSections(false);
}

void setColumnWidths(QTableView *grid, const QList<int> &twips)
{
    // The position in the list is the column number; columns beyond the end of the list keep their
    // width.
    for (int i = 0; i < twips.size(); ++i)
        grid->setColumnWidth(i, px(twips[i]));
}

void runPrint(QWidget *window, PrintTarget target, const PageLayer::DrawFn &draw,
              const PrintService::Options &options)
{
    switch (target) {
    case PrintTarget::Preview: PrintService::preview(window, draw, options); break;
    case PrintTarget::Printer: PrintService::print(window, draw, options); break;
    case PrintTarget::Pdf: PrintService::savePdf(window, draw, options); break;
    }
}

void attachPrintMenu(QPushButton *button, QWidget *window, std::function<PageLayer::DrawFn()> drawing,
                     std::function<PrintService::Options()> options)
{
    // setMenu does not take ownership, so the button is made the menu's parent.
    auto *menu = new QMenu(button);
    const struct {
        const char *name;
        QString text;
        PrintTarget target;
    } choices[] = {
        {"printPreview", QStringLiteral("Baskı Önizleme"), PrintTarget::Preview},
        {"printDirect", QStringLiteral("Yazıcıya Gönder"), PrintTarget::Printer},
        {"printPdf", QStringLiteral("PDF Olarak Kaydet"), PrintTarget::Pdf},
    };
    for (const auto &c : choices) {
        QAction *a = menu->addAction(c.text);
        a->setObjectName(QString::fromLatin1(c.name));
        const PrintTarget target = c.target;
        // The lambda outlives the choices array, so the target is captured by value. With window
        // as the context object the connection ends when the window is destroyed. An empty options
        // function must not be called, so default options stand in for it.
        QObject::connect(a, &QAction::triggered, window, [=] {
            runPrint(window, target, drawing(), options ? options() : PrintService::Options{});
        });
    }
    button->setMenu(menu);
}

} // namespace DefinitionLook

StatusOverlay::StatusOverlay(QWidget *window) : QLabel(window)
{
    setObjectName(QStringLiteral("Picture2"));
    setFont(DefinitionLook::lookFont(18, true));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    setMargin(4);
    // The box may stay up after a save, but a click on a control under it reaches the control.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // An explicit hide keeps the box down when its window is shown; paintAs brings it up.
    hide();
}

void StatusOverlay::paintAs(const QString &text, const QColor &background)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    setText(text);
    show();
    // Lifts the box above sibling controls, including those created after it.
    raise();
}

void StatusOverlay::showWaiting(const QString &text)
{
    paintAs(text, DefinitionLook::Purple);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Paints at once. A save that blocks the event loop would hold back an ordinary update until
    // it was over, and the text would never be seen in time.
    repaint();
}

void StatusOverlay::showResult(const QString &text, const QColor &background)
{
    // A result may come without a wait before it, so the cursor is restored only if one is set.
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    paintAs(text, background);
}

void StatusOverlay::cancelWaiting()
{
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    hide();
}

FormParts::FlowRunner::Status StatusOverlay::flowStatus(const QColor &result)
{
    // No value leaves box and cursor as they are, an empty text ends the wait, and any other text
    // is shown as the result. The callback holds this, so it must not outlive the overlay.
    return [this, result](const std::optional<QString> &status) {
        if (!status)
            return;
        if (status->isEmpty())
            cancelWaiting();
        else
            showResult(*status, result);
    };
}

void StatusOverlay::hideOnMouseOver(QWidget *surface)
{
    // A scroll area, such as a table, receives its mouse events in the viewport. Tracking is
    // needed for moves with no button pressed to arrive.
    QWidget *target = surface;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(surface))
        target = area->viewport();
    target->setMouseTracking(true);
    target->installEventFilter(this);
}

bool StatusOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove && isVisible())
        hide();
    // The move is passed on after hiding, so the surface still reacts to it.
    return QLabel::eventFilter(watched, event);
}
