#pragma once

#include <QFrame>
#include <QMargins>
#include <QString>
#include <QVector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The side panel `FR(0)` on the right of a list or report window: its button
// `Boyut` (and a double click on the panel) folds it to a narrow strip and opens
// it again. Whether it is folded is the program's one panel flag (RunState),
// shared by every window that has such a panel.
//
// Layout: an optional caption, the top line (the button, then widgets placed
// beside it), then the body, which a window fills through bodyLayout().
class SidePanel : public QFrame
{
    Q_OBJECT
public:
    struct Shape {
        QMargins margins;
        // The button spans the top line (else it keeps its own width, on the left).
        bool wideButton = false;
        // Folded, the top line stays at the top (else it sits where the layout puts it).
        bool topLineUp = true;
    };

    SidePanel(const QString &buttonCaption, const Shape &shape, QWidget *parent);

    QPushButton *button() const { return m_boyut; }
    QWidget *body() const { return m_body; }
    QVBoxLayout *bodyLayout() const { return m_bodyLayout; }

    // Widths in twips, open and folded.
    void setWidths(int collapsedTwips, int openTwips);
    int openTwips() const { return m_openTwips; }
    // A caption above the top line (hidden when empty) and the background colour.
    void setLook(const QString &caption, const QColor &background);
    void setBackground(const QColor &background);
    // The button's caption set on each layout, open and folded (none: kept as it is).
    void setButtonCaptions(const QString &open, const QString &collapsed);
    // A widget on the top line beside the button, hidden while folded.
    void addBesideButton(QWidget *widget);
    // A panel that does not fold: no button, a double click does nothing.
    void setCollapsible(bool on);
    bool collapsible() const { return m_collapsible; }

    // Folds or opens the panel by the shared flag, then sets its width.
    void applyFlag();
    // Inverts the shared flag, then lays the panel out; emits toggled.
    void toggle();
    // Sets the width: its own (open or folded), or what its captions need.
    void fit();

signals:
    void toggled(bool collapsed);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_caption = nullptr;
    QPushButton *m_boyut = nullptr;
    QHBoxLayout *m_topLine = nullptr;
    QWidget *m_body = nullptr;
    QScrollArea *m_bodyArea = nullptr;  // holds the body, scrolled when the window is lower
    QVBoxLayout *m_bodyLayout = nullptr;
    QVector<QWidget *> m_besideButton;
    QString m_openCaption;
    QString m_collapsedCaption;
    int m_collapsedTwips = 500;
    int m_openTwips = 2000;
    bool m_collapsible = true;
};
