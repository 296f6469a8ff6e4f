/*
 * Measures widgets that are on display and returns one line of text for each place where something
 * is cut off, covered, off the screen or out of the Tab key's reach. A pass over a top window
 * first judges its frame against the screen, then walks its visible descendants, steps over the
 * inner parts of composite controls and hands the rest to checks for text, place and overlap. The
 * text checks share one pattern: work out the room that is left for the text, work out what the
 * text needs, and report when the need is larger. The keyboard pass differs from the others in
 * that it moves the focus and sends key presses to the window. Widgets must be visible to be
 * examined in either pass, so the window has to be shown first.
 */
#include "FitCheck.h"

#include <QAbstractItemView>
#include <QScrollArea>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QApplication>
#include <QSet>
#include <QTest>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>

namespace FitCheck {

namespace {

// Qt draws a line edit's text this far inside its contents on each side.
constexpr int LineEditMargin = 2;
// A column or row this narrow is a hidden one (the grids hide some columns by width).
constexpr int HiddenWidth = 2;

QString sizeText(const QSize &s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// Quotes a text for a report on a single line. Line breaks become a visible \n before the length
// is tested, so each one counts as two characters. A text of 75 characters keeps 57 and gains
// three dots, which makes 60 between the quotes.
QString shown(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    if (t.size() > 60)
        t = t.left(57) + QStringLiteral("...");
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// The window goes by its object name, or by its class name when it has none, with the title in
// brackets if there is one.
QString windowName(const QWidget *w)
{
    const QWidget *top = w->window();
    const QString name = top->objectName().isEmpty() ? QString::fromLatin1(top->metaObject()->className())
                                                     : top->objectName();
    return top->windowTitle().isEmpty() ? name : name + QStringLiteral(" (") + top->windowTitle() + u')';
}

// The control as a path of object names from its window: "FR(0)/Command12".
QString controlName(const QWidget *w)
{
    QStringList parts;
    // The climb stops below the window, so a widget that is itself a window gives an empty path.
    // Ancestors without a name, and those Qt names with a qt_ prefix, are passed over; only the
    // control itself falls back on its class name.
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            parts.prepend(p->objectName());
        else if (p == w)
            parts.prepend(QString::fromLatin1(p->metaObject()->className()));
    }
    return parts.join(u'/');
}

QString finding(const QWidget *w, const QString &what)
{
    return windowName(w) + QStringLiteral(": ") + controlName(w) + u' ' + what;
}

QString tooSmall(const QWidget *w, const QString &kind, const QString &text, const QSize &need, const QSize &given)
{
    // The four values go in with one arg() call, so a percent sign followed by a digit in the
    // shown text is not taken for a placeholder.
    return finding(w, QStringLiteral("%1 %2 needs %3, has %4").arg(kind, shown(text), sizeText(need), sizeText(given)));
}

// True only for the widget a scroll area reports as its viewport, not for the other children of
// that area.
bool isViewport(const QWidget *w)
{
    const auto *area = w->parentWidget() ? qobject_cast<const QAbstractScrollArea *>(w->parentWidget()) : nullptr;
    return area && area->viewport() == w;
}

// Parts a composite control is made of (a spin box's editor, a view's headers
// and scroll bars, a combo box's line): the composite is checked as one.
bool isInternal(const QWidget *w)
{
    // The tests here look at the widget and its direct parent; the loop further down looks at the
    // remaining ancestors. The page of a scroll area has the viewport as its parent, not the area,
    // so it is not caught by them and still gets checked.
    if (isViewport(w))
        return true;
    if (w->parentWidget() && qobject_cast<const QAbstractScrollArea *>(w->parentWidget()))
        return true;  // headers, scroll bars and corner of a view or scroll area
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    // A widget at any depth inside one of these composites counts as a part of it, for example the
    // year box in a calendar's navigation bar.
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p)
            || qobject_cast<const QCalendarWidget *>(p) || qobject_cast<const QAbstractButton *>(p)
            || qobject_cast<const QScrollBar *>(p) || qobject_cast<const QHeaderView *>(p))
            return true;
        // Qt gives a scroll area's viewport a qt_ name too. Without the exception, all the
        // controls on a scrolled page would count as internal and go unchecked.
        if (p->objectName().startsWith(QLatin1String("qt_")) && !isViewport(p))
            return true;
    }
    return false;
}

// Measures the text without wrapping it: line breaks in it add lines and tabs are expanded.
// Callers pass extra text flags where the control treats some characters in its own way.
QSize textSize(const QFont &font, const QString &text, int flags = 0)
{
    return QFontMetrics(font).size(flags | Qt::TextExpandTabs, text);
}

// ---------------------------------------------------------------- labels

QStringList checkLabel(const QLabel *l)
{
    // Works out the rectangle the label leaves for its text, then the size the text takes in one
    // of three ways: wrapped, rich or plain. A wrapped label is judged by height first and by its
    // single words after that.
    QStringList out;
    // A label that shows a picture has no text to measure.
    if (l->text().isEmpty() || !l->pixmap().isNull())
        return out;
    const QFontMetrics fm(l->font());
    // contentsRect() already leaves out the frame; the label's margin comes off on all four sides
    // besides.
    QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    int indent = l->indent();
    // A negative indent is Qt's sign for "choose one": half the width of an x when the label has a
    // frame, otherwise nothing. With an x of 7 px the whole-number division gives 3.
    if (indent < 0)
        indent = l->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    // The indent takes room only on the side the text is aligned to, so centred text keeps the
    // full width.
    if (l->alignment() & Qt::AlignLeft)
        room.setLeft(room.left() + indent);
    if (l->alignment() & Qt::AlignRight)
        room.setRight(room.right() - indent);

    // With AutoText the label decides by the look of the text, so the same Qt test is used here to
    // measure what is really drawn.
    const bool rich = l->textFormat() == Qt::RichText
                      || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    QString plain = l->text();
    QSize need;
    if (rich) {
        // The tags are taken out so that the report and the word check below see the words as the
        // reader does.
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(l->text());
        plain = doc.toPlainText();
    }
    if (l->wordWrap()) {
        // the height the label itself asks for at its width
        const int h = l->heightForWidth(l->width());
        // The height asked for includes frame and margins, so what they take is removed before
        // comparing with the room. A label 40 high with a room of 36 that asks for 54 needs 50 for
        // its text. The width is 0 because wrapped text cannot fail by its line width here.
        need = QSize(0, h - (l->height() - room.height()));
    } else if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(l->text());
        // Rounded up, as part of a pixel still needs a whole one: 101.2 becomes 102.
        need = QSize(int(std::ceil(doc.idealWidth())), int(std::ceil(doc.size().height())));
    } else {
        need = textSize(l->font(), plain);
    }
    if (need.width() > room.width() || need.height() > room.height())
        out << tooSmall(l, QStringLiteral("label"), plain, need, room.size());
    if (l->wordWrap()) {
        // A word wider than the label is broken inside itself ("KURŞU N").
        const QStringList words = plain.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (const QString &word : words) {
            const int w = fm.horizontalAdvance(word);
            if (w > room.width()) {
                out << tooSmall(l, QStringLiteral("label's word"), word, QSize(w, fm.height()), room.size());
                // The first word that is too wide is enough; one such finding is given for a
                // label.
                break;
            }
        }
    }
    return out;
}

// ---------------------------------------------------------------- buttons

QStyleOptionButton buttonOption(const QAbstractButton *b)
{
    // A button's own initStyleOption() is protected, so the option is filled from public getters.
    // The style needs these values to say where the contents lie; the push button flags matter
    // because some styles leave different room for them.
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    if (const auto *p = qobject_cast<const QPushButton *>(b)) {
        if (p->isFlat())
            opt.features |= QStyleOptionButton::Flat;
        if (p->menu())
            opt.features |= QStyleOptionButton::HasMenu;
        if (p->autoDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
        if (p->isDefault())
            opt.features |= QStyleOptionButton::DefaultButton;
    }
    return opt;
}

QStringList checkButton(const QAbstractButton *b)
{
    // The style says which part of the button is left for its contents, and the text is compared
    // with that. Kinds of button not named below give no finding.
    QStringList out;
    if (b->text().isEmpty())
        return out;
    const QStyleOptionButton opt = buttonOption(b);
    QRect room;
    QString kind;
    // With the mnemonic flag the ampersand that marks a shortcut is not measured: "&Print" is as
    // wide as "Print".
    QSize need = textSize(b->font(), b->text(), Qt::TextShowMnemonic);
    if (qobject_cast<const QCheckBox *>(b)) {
        room = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
        kind = QStringLiteral("check box");
    } else if (qobject_cast<const QRadioButton *>(b)) {
        room = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
        kind = QStringLiteral("option button");
    } else if (qobject_cast<const QPushButton *>(b)) {
        room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        kind = QStringLiteral("button");
        // Icon and text share the contents rectangle, so the icon's width and a gap of 4 px are
        // added to the need. A text of 60 px beside a 16 px icon needs 80. A menu arrow adds its
        // width in the same way below.
        if (!b->icon().isNull())
            need.rwidth() += b->iconSize().width() + 4;
        if (opt.features & QStyleOptionButton::HasMenu)
            need.rwidth() += b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, b);
    } else if (const auto *t = qobject_cast<const QToolButton *>(b)) {
        // Such a button does not draw its text, so a long one does no harm.
        if (t->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return out;
        // A fixed border of 3 px on each side is taken off rather than asking the style: a button
        // of 80x24 leaves 74x18.
        room = b->rect().adjusted(3, 3, -3, -3);
        kind = QStringLiteral("tool button");
    } else {
        return out;
    }
    if (need.width() > room.width() || need.height() > room.height())
        out << tooSmall(b, kind, b->text(), need, room.size());
    return out;
}

QStringList checkGroupBox(const QGroupBox *g)
{
    // The style is asked where it would put the title, and that rectangle has to lie wholly inside
    // the box.
    QStringList out;
    if (g->title().isEmpty())
        return out;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    // The check box of a checkable group moves its title along, so it has to be among the
    // sub-controls before the style is asked for the label's place.
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    // The test covers position as well as size: a title that starts left of the box is reported
    // even if it is narrow enough, which is why the message gives its x.
    if (!g->rect().contains(label))
        out << finding(g, QStringLiteral("group title %1 needs %2 from x %3, the frame is %4")
                              .arg(shown(g->title()), sizeText(label.size()))
                              .arg(label.left())
                              .arg(sizeText(g->size())));
    return out;
}

// ---------------------------------------------------------------- boxes

// The room a line edit gives its text (the style's contents less Qt's own margin).
QRect lineRoom(const QLineEdit *e)
{
    QStyleOptionFrame panel;
    panel.initFrom(e);
    // A box without a frame loses nothing to one, so its line width is 0 and the style returns
    // more room.
    panel.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, e) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    if (e->isReadOnly())
        panel.state |= QStyle::State_ReadOnly;
    QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &panel, e);
    // Margins set on the edit itself are not part of the style's answer and come off separately.
    r = r.marginsRemoved(e->textMargins());
    return r.adjusted(LineEditMargin, 0, -LineEditMargin, 0);
}

// A line edit, the editor of a spin or date box, or a combo box's line. The
// text it shows fits; a short box (a code, a number, a date) holds its whole value.
QStringList checkLineEdit(const QLineEdit *e)
{
    QStringList out;
    // The owner is the widget named in the report. For an editor inside a spin, date or combo box
    // that is the box around it, because the editor has no name a reader would know.
    const QWidget *owner = e;
    QString kind = QStringLiteral("box text");
    if (e->parentWidget() && (qobject_cast<const QAbstractSpinBox *>(e->parentWidget())
                              || qobject_cast<const QComboBox *>(e->parentWidget()))) {
        owner = e->parentWidget();
        kind = qobject_cast<const QComboBox *>(owner) ? QStringLiteral("combo box text")
                                                     : QStringLiteral("spin or date box text");
    }
    if (!owner->isVisible())
        return out;
    const QRect room = lineRoom(e);
    const QFontMetrics fm(e->font());
    // displayText() is what is drawn, so a password box is measured by its masking characters and
    // not by its value.
    const QString text = e->displayText();
    if (!text.isEmpty()) {
        const QSize need(fm.horizontalAdvance(text), fm.height());
        if (need.width() > room.width() || need.height() > room.height())
            out << tooSmall(owner, kind, text, need, room.size());
    }
    // Only a box that stands alone is tested for its full length, even when it is empty now. The
    // limit of 20 leaves out boxes without a set length, since Qt's default maximum is 32767. A
    // box of 8 characters with zeros of 7 px needs 56 px.
    if (owner == e && e->maxLength() <= 20 && e->echoMode() == QLineEdit::Normal) {
        const QString widest(e->maxLength(), QLatin1Char('0'));
        const QSize need(fm.horizontalAdvance(widest), fm.height());
        if (need.width() > room.width())
            out << tooSmall(owner, QStringLiteral("box of %1 characters").arg(e->maxLength()), widest, need,
                            room.size());
    }
    return out;
}

QStringList checkCombo(const QComboBox *c)
{
    QStringList out;
    // An editable combo box draws its text in a line edit, which the window pass sends to
    // checkLineEdit() instead.
    if (c->isEditable() || c->currentText().isEmpty())
        return out;
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = false;
    opt.frame = c->hasFrame();
    opt.currentText = c->currentText();
    // The edit field leaves out the arrow and the frame. Only the current entry is compared with
    // it, not the others in the list.
    const QRect room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    const QSize need = textSize(c->font(), c->currentText());
    if (need.width() > room.width() || need.height() > room.height())
        out << tooSmall(c, QStringLiteral("combo box text"), c->currentText(), need, room.size());
    return out;
}

// A description box of several lines: no word is broken inside itself and
// every line is in sight.
QStringList checkPlainText(const QPlainTextEdit *e)
{
    // Two things are tested separately: the width of each word, and the height of the whole text
    // once it is wrapped to the room.
    QStringList out;
    const QString text = e->toPlainText();
    if (text.trimmed().isEmpty())
        return out;
    const QFontMetrics fm(e->font());
    const int margin = int(std::ceil(e->document()->documentMargin()));
    // The document keeps its margin on both sides, hence twice: a viewport of 200x60 with a margin
    // of 4 leaves 192x52.
    const QSize room = e->viewport()->size() - QSize(2 * margin, 2 * margin);
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        const int w = fm.horizontalAdvance(word);
        if (w > room.width()) {
            out << tooSmall(e, QStringLiteral("box's word"), word, QSize(w, fm.height()), room);
            break;
        }
    }
    // The height of 100000 is only a bound that lets the text wrap as far down as it likes. The
    // width is kept at 1 or more so that a box narrower than its margins still gives a usable
    // rectangle.
    const QRect need = fm.boundingRect(QRect(0, 0, std::max(1, room.width()), 100000), Qt::TextWordWrap, text);
    // The need is given with the room's own width, so the report differs in height alone.
    if (need.height() > room.height())
        out << tooSmall(e, QStringLiteral("box text"), text, QSize(room.width(), need.height()), room);
    return out;
}

// ---------------------------------------------------------------- views

QStringList checkHeader(const QAbstractItemView *view, const QHeaderView *h)
{
    // Compares each section's size with the size the style wants for its text. Horizontal headers
    // are checked over all their sections, vertical ones only over the rows in sight, which keeps
    // long tables quick.
    QStringList out;
    if (!h || !h->isVisible() || !view->model())
        return out;
    const QAbstractItemModel *m = view->model();
    const Qt::Orientation o = h->orientation();
    int first = 0;
    int last = h->count() - 1;
    if (o == Qt::Vertical) {
        // logicalIndexAt() gives -1 where there is no section. At the top that becomes row 0; at
        // the bottom it means the rows end before the viewport does, so the last row is taken. An
        // empty header ends with last at -1 and the loop does not run.
        first = std::max(0, h->logicalIndexAt(0));
        const int l = h->logicalIndexAt(h->viewport()->height() - 1);
        last = l < 0 ? h->count() - 1 : l;
    }
    for (int visual = first; visual <= last; ++visual) {
        // For rows the loop bounds are already logical indexes, while for columns the position is
        // turned into one, so findings follow the order on the screen.
        const int section = o == Qt::Vertical ? visual : h->logicalIndex(visual);
        if (section < 0 || h->isSectionHidden(section) || h->sectionSize(section) <= HiddenWidth)
            continue;
        const QString text = m->headerData(section, o, Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        QStyleOptionHeader opt;
        opt.initFrom(h);
        opt.orientation = o;
        opt.section = section;
        opt.text = text;
        const QVariant font = m->headerData(section, o, Qt::FontRole);
        // A model may give a header its own font, for instance bold, and the need has to be
        // measured in that font.
        if (font.canConvert<QFont>())
            opt.fontMetrics = QFontMetrics(qvariant_cast<QFont>(font));
        // The sort arrow takes room beside the text. Either direction would do here, as only its
        // space matters.
        if (h->isSortIndicatorShown() && h->sortIndicatorSection() == section)
            opt.sortIndicator = QStyleOptionHeader::SortDown;
        const QSize need = h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), h);
        // Along the header a section has its own size; across it, all sections share the header's
        // thickness.
        const QSize given = o == Qt::Horizontal ? QSize(h->sectionSize(section), h->height())
                                                : QSize(h->width(), h->sectionSize(section));
        if (need.width() > given.width() || need.height() > given.height())
            out << finding(view, QStringLiteral("%1 header %2 of column %3 needs %4, has %5")
                                     .arg(o == Qt::Horizontal ? QStringLiteral("column") : QStringLiteral("row"),
                                          shown(text))
                                     .arg(section)
                                     .arg(sizeText(need), sizeText(given)));
    }
    return out;
}

QStringList checkCells(const QAbstractItemView *view)
{
    QStringList out;
    const QAbstractItemModel *m = view->model();
    if (!m)
        return out;
    const auto *table = qobject_cast<const QTableView *>(view);
    const auto *tree = qobject_cast<const QTreeView *>(view);
    // Visual rectangles are in viewport coordinates, so this rectangle is what decides whether a
    // row is in sight.
    const QRect area = view->viewport()->rect();
    QModelIndex root = view->rootIndex();
    int faults = 0;
    constexpr int MostCells = 6;  // a column too narrow for one row is usually so for all
    // An entry grid keeps its columns still and shows a cut text whole as the cell's tooltip.
    const bool cutShowsTip = view->property("cutTextTip").toBool();
    // Only rows directly under the root index are walked. The count of findings is tested in both
    // loops, so the check stops at six even in the middle of a row.
    for (int r = 0; r < m->rowCount(root) && faults < MostCells; ++r) {
        if (table && table->isRowHidden(r))
            continue;
        const QRect rowRect = view->visualRect(m->index(r, 0, root));
        // Rows run downwards, so the first one below the viewport ends the search.
        if (rowRect.top() > area.bottom())
            break;
        // An empty rectangle, such as that of a hidden first column, has its bottom at -1 and
        // would look like a row above the view. The height test keeps such a row in, and its other
        // columns are still checked.
        if (rowRect.bottom() < area.top() && rowRect.height() > 0)
            continue;
        for (int c = 0; c < m->columnCount(root) && faults < MostCells; ++c) {
            if ((table && table->isColumnHidden(c)) || (tree && tree->isColumnHidden(c)))
                continue;
            const QModelIndex index = m->index(r, c, root);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.trimmed().isEmpty())
                continue;
            // A widget set on the cell covers the text, so the text's size says nothing about what
            // is seen.
            if (view->indexWidget(index))
                continue;
            const QRect cell = view->visualRect(index);  // a table's leaves out its grid line
            if (cell.width() <= HiddenWidth)
                continue;
            QStyleOptionViewItem opt;
            opt.initFrom(view);
            opt.font = view->font();
            opt.fontMetrics = view->fontMetrics();
            opt.widget = view;
            opt.rect = cell;
            const bool wrap = (table && table->wordWrap()) || (tree && tree->wordWrap());
            if (wrap)
                opt.features |= QStyleOptionViewItem::WrapText;
            // The delegate that draws the cell also says what it needs, so its own margins and
            // decorations are counted.
            QSize need = view->itemDelegateForIndex(index)->sizeHint(opt, index);
            // Wrapped text is allowed to use more lines, so only its height can be too much.
            if (wrap)
                need.setWidth(0);
            // The tooltip excuses a text cut at the side, not one cut in height.
            if ((need.width() > cell.width() && !cutShowsTip) || need.height() > cell.height()) {
                out << finding(view, QStringLiteral("cell (%1, %2) %3 needs %4, has %5")
                                         .arg(r)
                                         .arg(c)
                                         .arg(shown(text), sizeText(need), sizeText(cell.size())));
                ++faults;
            }
        }
    }
    return out;
}

// A list whose columns run past its right edge, in a window that the screen
// leaves room to show them all.
QStringList checkRoom(const QAbstractItemView *view)
{
    QStringList out;
    const QHeaderView *h = nullptr;
    if (const auto *t = qobject_cast<const QTableView *>(view))
        h = t->horizontalHeader();
    else if (const auto *tr = qobject_cast<const QTreeView *>(view))
        h = tr->header();
    // Views without a header, such as plain lists, and empty ones have no columns to complain
    // about.
    if (!h || !view->model() || view->model()->rowCount() == 0)
        return out;
    const QWidget *top = view->window();
    const QScreen *screen = top->screen();
    // A maximised window cannot be made wider, so pointing out spare room would be of no use.
    if (!screen || top->isMaximized())
        return out;
    // Columns of 900 px in a viewport of 840 miss 60. With a screen 1920 wide and a window of 1800
    // there are 120 to spare, so the finding is made; with only 40 to spare it is not, because
    // widening the window would not show them all. One missing pixel is let pass.
    const int missing = h->length() - view->viewport()->width();
    const int room = screen->availableGeometry().width() - top->frameGeometry().width();
    if (missing > 1 && room >= missing)
        out << finding(view, QStringLiteral("columns need %1 px more than the list shows; the screen has %2 px to spare")
                                 .arg(missing)
                                 .arg(room));
    return out;
}

// ---------------------------------------------------------------- places

QRect inWindow(const QWidget *w)
{
    // Window coordinates make widgets with different parents comparable.
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// A plain holder (a frame or an untitled widget) drawn under a control is its background.
bool isBackground(const QWidget *lower, const QWidget *upper)
{
    // geometry() is relative to the parent, so both widgets must be siblings for this comparison
    // to hold.
    const QRect lr = lower->geometry();
    const QRect ur = upper->geometry();
    if (!lr.contains(ur))
        return false;
    if (const auto *g = qobject_cast<const QGroupBox *>(lower)) {
        if (g->title().isEmpty())
            return true;
        // the control must leave the title alone
        return ur.top() > lr.top() + g->fontMetrics().height();
    }
    // The class name is compared exactly, because a cast to QFrame would also accept labels and
    // views, which show something of their own.
    const QString cls = QString::fromLatin1(lower->metaObject()->className());
    if (cls == QLatin1String("QFrame") || cls == QLatin1String("QWidget"))
        return true;
    if (const auto *l = qobject_cast<const QLabel *>(lower))
        return l->text().isEmpty();
    return false;
}

QStringList checkPlace(const QWidget *w)
{
    // Climbs from the control to its window and stops at the first ancestor that settles the
    // matter: one it sticks out of, a scrolled page, a viewport or the window itself. At most one
    // finding comes out of it.
    QStringList out;
    // A page a scroll bar moves about (the guides) reaches outside its area by design.
    if (w->property("scrolledPage").toBool())
        return out;
    const QRect r = inWindow(w);
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (p->property("scrolledPage").toBool()) {
            // The page moves up and down only: what lies on it past the sides of its area is never seen.
            const QRect area = p->parentWidget() ? inWindow(p->parentWidget()) : r;
            if (r.left() < area.left() || r.right() > area.right())
                out << finding(w, QStringLiteral("lies past the sides of the page's area: it is at %1,%2 %3, the area at %4,%5 %6")
                                      .arg(r.x())
                                      .arg(r.y())
                                      .arg(sizeText(r.size()))
                                      .arg(area.x())
                                      .arg(area.y())
                                      .arg(sizeText(area.size())));
            break;
        }
        // What lies in another scroll area may reach past its viewport, since scrolling brings it
        // in sight.
        if (isViewport(p))
            break;
        // A window's own rectangle starts at 0,0, which is the origin inWindow() uses, so both
        // forms can be compared with r.
        const QRect pr = p->isWindow() ? p->rect() : inWindow(p);
        if (!pr.contains(r)) {
            out << finding(w, QStringLiteral("lies outside %1: it is at %2,%3 %4, %1 at %5,%6 %7")
                                  .arg(p->isWindow() ? QStringLiteral("the window") : controlName(p))
                                  .arg(r.x())
                                  .arg(r.y())
                                  .arg(sizeText(r.size()))
                                  .arg(pr.x())
                                  .arg(pr.y())
                                  .arg(sizeText(pr.size())));
            break;
        }
        if (p->isWindow()) {
            // a shaped window (the oval about box) shows only what lies inside its shape
            if (!p->mask().isEmpty() && !QRegion(r).subtracted(p->mask()).isEmpty())
                out << finding(w, QStringLiteral("reaches outside the window's shape: it is at %1,%2 %3")
                                      .arg(r.x())
                                      .arg(r.y())
                                      .arg(sizeText(r.size())));
            break;
        }
    }
    return out;
}

// The side panel of a list or report window (its filters and print buttons)
// is in sight as the window is: a form in a scroll area may reach past the
// screen, its panel may not.
QStringList checkPanelInSight(const QWidget *w)
{
    QStringList out;
    if (w->objectName() != QLatin1String("FR(0)"))
        return out;
    const QRect r = inWindow(w);
    // Starts with the part inside the window and is cut down by each viewport on the way up. A
    // panel of 200x600 in a window 500 high is seen as 200x500 at most, and any difference from
    // the full rectangle is reported.
    QRect seen = r & w->window()->rect();
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (isViewport(p))
            seen &= inWindow(p);
    if (seen != r)
        out << finding(w, QStringLiteral("is out of sight: it is at %1,%2 %3, %4 of it is seen")
                              .arg(r.x())
                              .arg(r.y())
                              .arg(sizeText(r.size()), sizeText(seen.size())));
    return out;
}

// A page scrolled up and down only (a side panel's body) wider than what shows it: its right part is cut.
QStringList checkScrolledWidth(const QWidget *w)
{
    QStringList out;
    const auto *area = qobject_cast<const QScrollArea *>(w);
    // If the horizontal bar can appear, the cut part can be reached, so only areas where it is
    // switched off are looked at.
    if (!area || !area->widget() || area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        return out;
    // The larger of the two counts: a page may be wider than its viewport, or may have been
    // squeezed below the width its contents ask for.
    const int need = std::max(area->widget()->width(), area->widget()->minimumSizeHint().width());
    if (need > area->viewport()->width())
        out << finding(w, QStringLiteral("shows %1 px of its page, which needs %2 px").arg(area->viewport()->width()).arg(need));
    return out;
}

// A form wider than its window, in the scroll area the window puts it in:
// what has to be scrolled sideways to reach its right side.
QStringList checkSideways(const QWidget *w)
{
    QStringList out;
    const auto *area = qobject_cast<const QScrollArea *>(w);
    if (!area || !area->widget() || w->objectName() != QLatin1String("ScreenFitArea"))
        return out;
    const QWidget *page = area->widget();
    const int need = std::max(page->width(), page->minimumSizeHint().width());
    // The scroll bar's range shows how far the page moves now, and the difference shows what a
    // squeezed page would still need. A need of 1000 in a viewport of 940 gives 60. The larger one
    // is reported, and zero or less means nothing has to be scrolled.
    const int over = std::max(area->horizontalScrollBar()->maximum(), need - area->viewport()->width());
    if (over > 0)
        out << windowName(w) + QStringLiteral(": the form is scrolled %1 px sideways (it needs %2 px, the window shows %3)")
                                   .arg(over)
                                   .arg(need)
                                   .arg(area->viewport()->width());
    return out;
}

// Decides what takes part in the overlap test: visible, not a window of its own, and not a piece
// of a composite.
bool isControl(const QWidget *w)
{
    return !w->isWindow() && w->isVisible() && !isInternal(w);
}

QStringList checkSiblings(const QWidget *parent)
{
    // Compares each pair of visible children once, the lower one first, which is why a finding
    // names the lower widget as covered by the upper.
    QStringList out;
    QList<const QWidget *> kids;
    for (const QObject *o : parent->children())
        if (o->isWidgetType() && isControl(static_cast<const QWidget *>(o)))
            kids << static_cast<const QWidget *>(o);
    // children() runs from the bottom of the stack to its top.
    for (int i = 0; i < kids.size(); ++i) {
        for (int j = i + 1; j < kids.size(); ++j) {
            const QRect both = kids[i]->geometry() & kids[j]->geometry();
            // Neighbours that share an edge of one pixel are not counted as overlapping.
            if (both.width() <= 1 || both.height() <= 1)
                continue;
            if (isBackground(kids[i], kids[j]))
                continue;
            out << finding(kids[i], QStringLiteral("lies under %1 (%2 of it covered)")
                                        .arg(controlName(kids[j]), sizeText(both.size())));
        }
    }
    return out;
}

} // namespace

// Checks the contents of one widget according to its class, without regard to where it lies. Line
// edits are not handled here; the window pass does them itself because the inner editors of other
// boxes need them too.
QStringList control(QWidget *w)
{
    // Polishing applies the style and its fonts. Without it, a widget could be measured in a font
    // other than the one it is drawn with.
    w->ensurePolished();
    QStringList out;
    if (const auto *l = qobject_cast<const QLabel *>(w))
        out << checkLabel(l);
    else if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        out << checkButton(b);
    else if (const auto *c = qobject_cast<const QComboBox *>(w))
        out << checkCombo(c);
    else if (const auto *t = qobject_cast<const QPlainTextEdit *>(w))
        out << checkPlainText(t);
    if (const auto *g = qobject_cast<const QGroupBox *>(w))
        out << checkGroupBox(g);
    if (const auto *v = qobject_cast<const QAbstractItemView *>(w)) {
        if (const auto *t = qobject_cast<const QTableView *>(v)) {
            out << checkHeader(v, t->horizontalHeader());
            out << checkHeader(v, t->verticalHeader());
        } else if (const auto *tr = qobject_cast<const QTreeView *>(v)) {
            out << checkHeader(v, tr->header());
        }
        // Headers exist only for tables and trees, but the cells of a list are checked as well.
        out << checkCells(v);
        out << checkRoom(v);
    }
    return out;
}

// Judges the window's frame in two ways: its present size and place, and the smallest size it
// could be given. Without a screen there is nothing to compare with and the result is empty.
QStringList onScreen(QWidget *top)
{
    QStringList out;
    top->ensurePolished();
    if (const QScreen *screen = top->screen()) {
        // At a scale of 125 % a logical pixel more or less is the rounding of the scale.
        const qreal ratio = screen->devicePixelRatio();
        // A whole ratio such as 2 equals its own ceiling and gets no slack; 1.25 rounds up to 2,
        // differs, and gets one pixel on each side.
        const int slack = std::ceil(ratio) == ratio ? 0 : 1;
        const QRect avail = screen->availableGeometry().adjusted(-slack, -slack, slack, slack);
        // The frame with its title bar: a frame no thicker on top than below
        // (offscreen draws none) is taken to have one as high as the style's,
        // but for a maximised window, which the window system fits whole.
        QRect frame = top->frameGeometry();
        const Qt::WindowType type = top->windowType();
        // Only ordinary windows, dialogs and tools with a frame are given the assumed title bar;
        // popups and tooltips are left as they are. With contents starting at y 30 and a title
        // height of 24, the frame's top becomes 6. The smaller top is taken, so a frame is never
        // made less high.
        if ((type == Qt::Window || type == Qt::Dialog || type == Qt::Tool) && !(top->windowFlags() & Qt::FramelessWindowHint)
            && !top->isMaximized() && !top->isFullScreen()
            && top->geometry().top() - frame.top() <= frame.bottom() - top->geometry().bottom())
            frame.setTop(std::min(frame.top(), top->geometry().top()
                                                   - top->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, top)));
        // What the frame adds around the contents, including an assumed title bar; it is used
        // again for the smallest size below.
        const QSize frameSize = frame.size() - top->size();
        // Size comes before place: a frame too large for the screen cannot lie inside it, so the
        // second message is kept for windows that would fit if moved.
        if (frame.width() > avail.width() || frame.height() > avail.height())
            out << windowName(top) + QStringLiteral(": the window is %1, the screen %2")
                                         .arg(sizeText(frame.size()), sizeText(screen->availableGeometry().size()));
        else if (!avail.contains(frame))
            out << windowName(top) + QStringLiteral(": the window at %1,%2 %3 lies off the screen %4")
                                         .arg(frame.x())
                                         .arg(frame.y())
                                         .arg(sizeText(frame.size()), sizeText(screen->availableGeometry().size()));
        // The minimum set on the window may be less than its layout enforces, so the larger of
        // both is taken in each direction, unless the layout is told to put no constraint on the
        // window.
        QSize smallest = top->minimumSize();
        if (top->layout() && top->layout()->sizeConstraint() != QLayout::SetNoConstraint)
            smallest = smallest.expandedTo(top->layout()->totalMinimumSize());
        smallest += frameSize;
        if (smallest.width() > avail.width() || smallest.height() > avail.height())
            out << windowName(top) + QStringLiteral(": the window cannot be made smaller than %1, the screen is %2")
                                         .arg(sizeText(smallest), sizeText(screen->availableGeometry().size()));
    }
    return out;
}

// Runs all the layout checks on a shown window. A hidden one has no visible children, so little
// more than the screen check would be left.
QStringList window(QWidget *top)
{
    QStringList out = onScreen(top);
    out << checkSiblings(top);
    // The search goes through all levels, so overlaps are tested parent by parent as each widget
    // comes up. The top window is not part of its own children, hence its separate call above.
    for (QWidget *w : top->findChildren<QWidget *>()) {
        if (w->isWindow() || !w->isVisible())
            continue;
        if (const auto *e = qobject_cast<const QLineEdit *>(w)) {
            // a spin box's or combo box's line is checked as its owner's text
            const QWidget *p = e->parentWidget();
            // An editor inside a spin or combo box is internal but is let through here, provided
            // that box is not itself a part of something larger, like the year box of a calendar.
            if (!isInternal(w) || (p && (qobject_cast<const QAbstractSpinBox *>(p)
                                          || qobject_cast<const QComboBox *>(p))
                                   && !isInternal(p)))
                out << checkLineEdit(e);
        }
        if (isInternal(w))
            continue;
        out << control(w);
        out << checkPlace(w);
        out << checkPanelInSight(w);
        out << checkScrolledWidth(w);
        out << checkSideways(w);
        out << checkSiblings(w);
    }
    // The same sentence can come from two checks or from two controls that share a path; it is
    // kept once.
    out.removeDuplicates();
    return out;
}

// Presses Tab through the window and reports the controls the focus did not come to. It changes
// the focus and sends real key events, so the window has to be able to take the keyboard focus,
// and the focus is not put back afterwards.
QStringList unreachable(QWidget *top)
{
    QStringList out;
    QList<QWidget *> wanted;
    for (QWidget *w : top->findChildren<QWidget *>()) {
        // A disabled control cannot take the focus, and the inner parts are credited to their
        // composite by the owner lookup below.
        if (w->isWindow() || !w->isVisible() || !w->isEnabled() || isInternal(w))
            continue;
        if (const auto *e = qobject_cast<const QLineEdit *>(w); e && e->isReadOnly())
            continue;
        // A button floating over a grid's cell belongs to the grid, whose keys do what it does.
        bool inGrid = false;
        for (const QWidget *p = w->parentWidget(); p && p != top; p = p->parentWidget())
            inGrid = inGrid || qobject_cast<const QAbstractItemView *>(p);
        if (inGrid && qobject_cast<QAbstractButton *>(w))
            continue;
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
            || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QAbstractItemView *>(w)
            || qobject_cast<QPlainTextEdit *>(w))
            wanted << w;
    }
    if (wanted.isEmpty())
        return out;
    // The focus often lands on a part, such as a box's inner editor. This climbs to the listed
    // control around it, and gives null when there is none, so the reached set may hold a null
    // entry.
    const auto owner = [&wanted, top](QWidget *f) -> QWidget * {
        for (QWidget *p = f; p && p != top; p = p->parentWidget())
            if (wanted.contains(p))
                return p;
        return nullptr;
    };
    QWidget *start = QApplication::focusWidget();
    if (!start || start->window() != top) {
        // When the focus is elsewhere, the first listed control that accepts Tab receives it. If
        // that does not bring the focus into this window, the walk is left out and the listed
        // controls are reported as not reached.
        for (QWidget *w : wanted)
            if (w->focusPolicy() & Qt::TabFocus) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        start = QApplication::focusWidget();
    }
    QSet<QWidget *> reached;
    if (start && start->window() == top) {
        reached << owner(start);
        // A date box takes Tab from its day to its month and year first.
        bool left = false;
        // The limit ends a walk that never comes back to its start, for instance in a text box
        // that keeps Tab for itself. Ten controls allow 60 presses, which leaves room for boxes
        // that take several.
        for (int i = 0; i < 4 * wanted.size() + 20; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            // Coming back to the start ends the round only once the focus has left it. Otherwise a
            // start that uses the first Tab for its own parts would end the walk at once.
            if (!now || now->window() != top || (left && now == start))
                break;
            left = left || now != start;
            reached << owner(now);
        }
    }
    for (QWidget *w : std::as_const(wanted)) {
        if (reached.contains(w))
            continue;
        // Tab stops once at a group of exclusive option buttons and the arrow keys move inside it.
        // So one reached button with the same parent is enough for the others.
        if (const auto *r = qobject_cast<const QRadioButton *>(w); r && r->autoExclusive()) {
            bool groupReached = false;
            for (QWidget *other : std::as_const(reached))
                if (other && other->parentWidget() == w->parentWidget() && qobject_cast<QRadioButton *>(other))
                    groupReached = true;
            if (groupReached)
                continue;
        }
        out << finding(w, QStringLiteral("is never reached by Tab"));
    }
    return out;
}

} // namespace FitCheck
