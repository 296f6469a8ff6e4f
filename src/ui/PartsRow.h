#pragma once

#include <QLayout>
#include <QList>

// The parts of a form (a block of boxes with their captions, a title, a panel
// of buttons) side by side, in their order, while the form is wide enough for
// them; the parts a narrower form (a laptop at 125 %) has no room for go on
// to the next line, the first part staying where it was. A form made of such
// rows is never wider than its widest part: on a low screen it grows
// downwards and scrolls up and down (ScreenFit), never sideways.
class PartsRow : public QLayout {
    Q_OBJECT
public:
    explicit PartsRow(QWidget *parent = nullptr);
    ~PartsRow() override;

    // A part; stretch is its share of the width a line has left over (a part
    // with none takes the width it asks for, unless it grows by its own policy).
    void addPart(QWidget *part, int stretch = 0, Qt::Alignment alignment = {});
    void addPart(QLayout *part, int stretch = 0);

    // The lines the parts take at the given width of the row (after its margins):
    // the number of parts on each.
    QList<int> lines(int width) const;

    // A window whose rows are all on one line at this width: the smallest
    // width its form has with every part beside the one before it.
    static int oneLineWidth(QWidget *window);

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

private:
    struct Part {
        QLayoutItem *item;
        int stretch;
    };
    // Lays the parts out in the rectangle (or only measures when apply is
    // false); the height the lines take.
    int arrange(const QRect &rect, bool apply) const;
    struct Line {
        int first = 0;
        int count = 0;
        QList<int> widths;
        int height = 0;
    };
    // The parts shown, in their lines at the given inner width.
    QList<Line> fill(int width) const;
    QList<Part> shown() const;

    QList<Part> m_parts;
    bool m_oneLine = false;  // every part on one line, whatever the width (see oneLineWidth)
    mutable int m_hfwWidth = -1;
    mutable int m_hfwHeight = -1;
};
