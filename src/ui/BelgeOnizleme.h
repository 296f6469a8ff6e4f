#pragma once

#include "common/PageLayer.h"

#include <QImage>
#include <QPointF>
#include <QVector>
#include <QWidget>

#include <functional>

class KeyMap;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The keys of a page shown before it is printed: F2 prints (once a press, not
// again while held down), Esc closes (an open pop-up keeps its own Esc),
// Enter on the print button prints.
void addPreviewKeys(KeyMap *keys, QWidget *window, QWidget *printButton, const std::function<void()> &print);

// The print preview of an official document (voucher, requisition, assignment,
// write-off report): the page as it will print, in a scrollable picture, a
// panel of buttons at the right, F2 prints, Esc closes. The user may put dots
// on the page with the left mouse button; they print with it. A member window
// sets the drawing (setDocument) and adds its own controls to the panel.
class BelgeOnizleme : public QWidget {
    Q_OBJECT
public:
    explicit BelgeOnizleme(const QString &caption, QWidget *parent = nullptr);

    // What the page shows. Drawn again whenever refresh() is called.
    void setDocument(PageLayer::DrawFn draw);
    void refresh();
    // The drawing with the user's dots, as it goes to the printer or a PDF.
    PageLayer::DrawFn pageDrawing() const;

    // Prints the page once on the default printer; a failure says so and offers a PDF.
    bool printPage();

    // Dots put on the page, in twips from the corner of the printable area.
    const QVector<QPointF> &marks() const { return m_marks; }
    void addMark(const QPointF &twips);

    // The panel at the right: member controls go above the buttons.
    void addPanelWidget(QWidget *widget);
    // A button inserted before "Esc_Çıkış".
    QPushButton *addButton(const QString &objectName, const QString &caption,
                           const QString &toolTip);

    QWidget *pageWidget() const { return m_page; }
    QPushButton *printButton() const { return m_print; }
    // The page is shown at its real size: 96 pixels to the inch, 15 twips to a pixel.
    static constexpr double ScreenDpi = 96.0;
    static constexpr double TwipsPerPixel = 1440.0 / ScreenDpi;


private:
    friend class BelgeSayfa;
    void renderPage();
    void wireKeys();

    PageLayer::DrawFn m_draw;
    QVector<QPointF> m_marks;
    QImage m_image;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_page = nullptr;
    QVBoxLayout *m_panel = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_close = nullptr;
    QString m_caption;
    bool m_printing = false;
};
