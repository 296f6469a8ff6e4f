/*
 * Places parts side by side and breaks them into further lines when the width runs out. fill()
 * decides the breaks, the widths and the line heights; arrange() turns these into positions or
 * merely measures them, so heightForWidth() and setGeometry() follow the same breaks. Hidden parts
 * are left out by shown() before any of this. The height last measured is remembered until
 * invalidate() drops it, so a change to the parts or to m_oneLine has to be followed by that call.
 * oneLineWidth() turns the breaking off for a moment to measure a whole form.
 */
#include "ui/PartsRow.h"

#include <QWidget>

#include <algorithm>

namespace {

// The height a part asks for at a width.
int heightAt(const QLayoutItem *item, int width)
{
    const int h = item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
    // The upper bound is raised to the minimum where the maximum is smaller, because std::clamp
    // needs its bounds in order.
    return std::clamp(h, item->minimumSize().height(), std::max(item->minimumSize().height(), item->maximumSize().height()));
}

} // namespace

PartsRow::PartsRow(QWidget *parent) : QLayout(parent) {}

PartsRow::~PartsRow()
{
    // The layout items belong to the row and QLayout does not delete them. The widgets stay with
    // their parent widget, as deleting a widget's item leaves the widget alone.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void PartsRow::addPart(QWidget *part, int stretch, Qt::Alignment alignment)
{
    // Gives the widget the right parent; the item made below only refers to it.
    addChildWidget(part);
    auto *item = new QWidgetItemV2(part);
    item->setAlignment(alignment);
    m_parts.append({item, stretch});
    invalidate();
}

void PartsRow::addPart(QLayout *part, int stretch)
{
    addChildLayout(part);
    m_parts.append({part, stretch});
    invalidate();
}

// The way in for QLayout's own addWidget(), which makes the item itself; such a part has no
// stretch.
void PartsRow::addItem(QLayoutItem *item)
{
    m_parts.append({item, 0});
    invalidate();
}

int PartsRow::count() const
{
    return int(m_parts.size());
}

QLayoutItem *PartsRow::itemAt(int index) const
{
    // Null past the end is how Qt's walks over a layout know where to stop.
    return index >= 0 && index < m_parts.size() ? m_parts.at(index).item : nullptr;
}

QLayoutItem *PartsRow::takeAt(int index)
{
    if (index < 0 || index >= m_parts.size())
        return nullptr;
    QLayoutItem *item = m_parts.takeAt(index).item;
    // The caller owns what it takes. A nested layout must also lose this row as its QObject
    // parent, or the row would delete it a second time.
    if (QLayout *l = item->layout())
        l->setParent(nullptr);
    invalidate();
    return item;
}

// Line::first counts in this list, not in m_parts, so fill() and arrange() must both work from it,
// with no part shown or hidden in between.
QList<PartsRow::Part> PartsRow::shown() const
{
    QList<Part> out;
    for (const Part &p : m_parts)
        if (!p.item->isEmpty())
            out << p;
    return out;
}

Qt::Orientations PartsRow::expandingDirections() const
{
    Qt::Orientations out = Qt::Horizontal;  // a row takes the whole width it is given
    for (const Part &p : shown())
        out |= p.item->expandingDirections() & Qt::Vertical;
    return out;
}

bool PartsRow::hasHeightForWidth() const
{
    // The number of lines, and with it the height, depends on the width.
    return true;
}

QList<PartsRow::Line> PartsRow::fill(int width) const
{
    const QList<Part> items = shown();
    // spacing() may be negative when the style gives no single value.
    const int space = std::max(0, spacing());
    QList<Line> lines;
    for (int i = 0; i < items.size();) {
        Line line;
        line.first = i;
        int used = 0;
        for (int j = i; j < items.size(); ++j) {
            const int need = (j == i ? 0 : used + space) + items.at(j).item->minimumSize().width();
            // A line takes its first part even if that is too wide, so the outer loop always moves
            // on. With width 500, spacing 10 and smallest widths 200, 250 and 100, the sums are
            // 200, 460 and 570: the third part starts a new line.
            if (j > i && need > width && !m_oneLine)
                break;
            used = need;
            ++line.count;
        }
        // Each part its smallest width, then towards the width it asks for,
        // then what is left to the parts that stretch or grow.
        int left = width - used;
        int wanted = 0;
        for (int k = 0; k < line.count; ++k) {
            const QLayoutItem *item = items.at(i + k).item;
            line.widths << item->minimumSize().width();
            wanted += std::max(0, item->sizeHint().width() - item->minimumSize().width());
        }
        if (left > 0 && wanted > 0) {
            // If the room falls short, each part gets a share by what it lacks: 40 pixels for
            // lacks of 30 and 40 give 17 and 22. The pixel lost in rounding stays in left for the
            // next step.
            const int given = std::min(left, wanted);
            int handed = 0;
            for (int k = 0; k < line.count; ++k) {
                const QLayoutItem *item = items.at(i + k).item;
                const int more = std::max(0, item->sizeHint().width() - item->minimumSize().width());
                const int share = int(qint64(more) * given / wanted);
                line.widths[k] += share;
                handed += share;
            }
            left -= handed;
        }
        if (left > 0) {
            QList<int> weights;
            int total = 0;
            for (int k = 0; k < line.count; ++k) {
                weights << items.at(i + k).stretch;
                total += items.at(i + k).stretch;
            }
            // Stretch given to any part of the line comes first; the parts' own size policies
            // count only when there is none.
            if (total == 0)
                for (int k = 0; k < line.count; ++k) {
                    weights[k] = items.at(i + k).item->expandingDirections() & Qt::Horizontal ? 1 : 0;
                    total += weights[k];
                }
            if (total > 0) {
                const int spare = left;
                for (int k = 0; k < line.count; ++k)
                    line.widths[k] += int(qint64(spare) * weights.at(k) / total);
            }
        }
        for (int k = 0; k < line.count; ++k) {
            const QLayoutItem *item = items.at(i + k).item;
            // Width cut off at a part's maximum is not handed to the others. The height is asked
            // for after this, since it may depend on the final width.
            line.widths[k] = std::min(line.widths[k], std::max(item->minimumSize().width(), item->maximumSize().width()));
            line.height = std::max(line.height, heightAt(item, line.widths[k]));
        }
        lines << line;
        i += line.count;
    }
    return lines;
}

QList<int> PartsRow::lines(int width) const
{
    QList<int> out;
    for (const Line &l : fill(width))
        out << l.count;
    return out;
}

// Without apply the rectangle's height is not used and no part is moved. The result includes the
// margins, as Qt expects from heightForWidth().
int PartsRow::arrange(const QRect &rect, bool apply) const
{
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const QList<Part> items = shown();
    const int space = std::max(0, spacing());
    int y = inner.top();
    QList<Line> all = fill(inner.width());
    // Height to spare goes to the lines whose parts grow downwards (a list).
    if (apply) {
        int spare = inner.height() - (int(all.size()) - 1) * space;
        QList<int> growing;
        for (int n = 0; n < all.size(); ++n) {
            spare -= all.at(n).height;
            for (int k = 0; k < all.at(n).count; ++k)
                if (items.at(all.at(n).first + k).item->expandingDirections() & Qt::Vertical) {
                    // A line is entered once, however many of its parts grow, so that it gets one
                    // share.
                    growing << n;
                    break;
                }
        }
        // The first lines take the remainder: 10 spare pixels over 3 lines give 4, 3 and 3. With
        // no growing line the loop does not run, which also avoids dividing by zero.
        for (int i = 0; spare > 0 && i < growing.size(); ++i)
            all[growing.at(i)].height += spare / int(growing.size()) + (i < spare % int(growing.size()) ? 1 : 0);
    }
    for (int n = 0; n < all.size(); ++n) {
        const Line &line = all.at(n);
        if (n > 0)
            y += space;
        int x = inner.left();
        for (int k = 0; k < line.count && apply; ++k) {
            QLayoutItem *item = items.at(line.first + k).item;
            const int w = line.widths.at(k);
            // A widget takes the line's height as far as it grows (a panel
            // as tall as the line), a block of boxes the height it asks for.
            const bool whole = (item->widget() && !(item->alignment() & Qt::AlignVertical_Mask))
                               || (item->expandingDirections() & Qt::Vertical);
            // A part that fills the line has nothing left to shift, so the alignment below matters
            // for the lower ones; without a vertical alignment they stay at the top.
            const int h = whole ? line.height : std::min(heightAt(item, w), line.height);
            int top = y;
            if (item->alignment() & Qt::AlignVCenter)
                top += (line.height - h) / 2;
            else if (item->alignment() & Qt::AlignBottom)
                top += line.height - h;
            item->setGeometry(QRect(x, top, w, h));
            x += w + space;
        }
        y += line.height;
    }
    return y - inner.top() + contentsMargins().top() + contentsMargins().bottom();
}

int PartsRow::heightForWidth(int width) const
{
    // Qt asks for the same width repeatedly during one layout pass, and each answer would
    // otherwise need a full fill().
    if (width != m_hfwWidth) {
        m_hfwWidth = width;
        m_hfwHeight = arrange(QRect(0, 0, width, 0), false);
    }
    return m_hfwHeight;
}

// Smallest widths 200, 250 and 100 with spacing 10 give 250 when lines may break, but 570 in
// one-line mode. The height is that of the tallest part alone; what further lines need comes from
// heightForWidth().
QSize PartsRow::minimumSize() const
{
    const QList<Part> items = shown();
    const int space = std::max(0, spacing());
    QSize out(0, 0);
    for (int i = 0; i < items.size(); ++i) {
        const QSize m = items.at(i).item->minimumSize();
        if (m_oneLine)
            out.rwidth() += (i ? space : 0) + m.width();
        else
            out.setWidth(std::max(out.width(), m.width()));
        out.setHeight(std::max(out.height(), m.height()));
    }
    const QMargins margins = contentsMargins();
    return out + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize PartsRow::sizeHint() const
{
    const QList<Part> items = shown();
    const int space = std::max(0, spacing());
    QSize out(0, 0);
    for (int i = 0; i < items.size(); ++i) {
        // A hint below the part's minimum is raised to it. The preferred size has the parts on one
        // line, whatever m_oneLine says.
        const QSize h = items.at(i).item->sizeHint().expandedTo(items.at(i).item->minimumSize());
        out.rwidth() += (i ? space : 0) + h.width();
        out.setHeight(std::max(out.height(), h.height()));
    }
    const QMargins margins = contentsMargins();
    return out + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void PartsRow::setGeometry(const QRect &rect)
{
    // The base class stores the rectangle that geometry() returns.
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

void PartsRow::invalidate()
{
    // No real width matches -1, so the next question measures again.
    m_hfwWidth = -1;
    QLayout::invalidate();
}

// Returns 0 for no window, no layout or no rows in it.
int PartsRow::oneLineWidth(QWidget *window)
{
    QLayout *form = window ? window->layout() : nullptr;
    const QList<PartsRow *> rows = window ? window->findChildren<PartsRow *>() : QList<PartsRow *>();
    if (!form || rows.isEmpty())
        return 0;
    const auto setAll = [&](bool oneLine) {
        for (PartsRow *row : rows)
            row->m_oneLine = oneLine;
        // Layouts and widget items remember their sizes. Unless these are dropped after each
        // switch, the form would answer with the width of the other mode.
        for (QLayout *l : window->findChildren<QLayout *>())
            l->invalidate();
        for (QWidget *w : window->findChildren<QWidget *>())
            w->updateGeometry();
    };
    setAll(true);
    const int width = form->totalMinimumSize().width();
    // Must be undone before returning, or the rows would stop breaking into lines.
    setAll(false);
    return width;
}
