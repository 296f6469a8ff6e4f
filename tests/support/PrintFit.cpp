/*
 * Checks a recorded printout by plain geometry: each text becomes a box in twips, which is
 * compared with the page's edges, the rules and the other texts, and each hit becomes one line of
 * text. check() works on what the PageLayer recorded and renders nothing, while savePdf() replays
 * the same records into a PDF for the eye. The geometry tests share one tolerance, Slack, so that
 * rounding alone does not make neighbouring texts count as overlapping.
 */
#include "PrintFit.h"

#include <QFont>

#include <algorithm>

namespace PrintFit {

namespace {

// Twips of slack: measures and positions are rounded on the way.
constexpr double Slack = 1;

struct Box {
    double x1, y1, x2, y2;
};

Box boxOf(const PageLayer::TextItem &t)
{
    return {t.x, t.y, t.x + t.width, t.y + t.height};
}

QString where(const PageLayer::TextItem &t)
{
    return QStringLiteral("page %1: \"%2\" at (%3, %4)-(%5, %6)")
        .arg(t.page + 1)
        .arg(t.text)
        .arg(t.x, 0, 'f', 0)
        .arg(t.y, 0, 'f', 0)
        .arg(t.x + t.width, 0, 'f', 0)
        .arg(t.y + t.height, 0, 'f', 0);
}

QString ruleText(const PageLayer::LineItem &l)
{
    return QStringLiteral("(%1, %2)-(%3, %4)")
        .arg(l.x1, 0, 'f', 0)
        .arg(l.y1, 0, 'f', 0)
        .arg(l.x2, 0, 'f', 0)
        .arg(l.y2, 0, 'f', 0);
}

// A rule through the text. A rule along the top of the line touches its
// capitals' accents and counts; the room under the baseline may hold a rule.
bool crosses(const PageLayer::LineItem &l, const Box &b)
{
    // The rule must stand more than Slack inside both sides: with a box from x 100 to 200, one at
    // 100.5 passes and one at 150 counts if it also reaches into the box's height. A rule may be
    // recorded from either end, hence max and min.
    if (qAbs(l.x1 - l.x2) < Slack)  // vertical
        return l.x1 > b.x1 + Slack && l.x1 < b.x2 - Slack && std::max(l.y1, l.y2) > b.y1 + Slack
               && std::min(l.y1, l.y2) < b.y2 - Slack;
    // The band is shifted upwards: for a box from y 100 to 300, a rule at 99.5 counts and one at
    // 298 does not.
    if (qAbs(l.y1 - l.y2) < Slack)  // horizontal
        return l.y1 > b.y1 - Slack && l.y1 < b.y2 - 2 * Slack && std::max(l.x1, l.x2) > b.x1 + Slack
               && std::min(l.x1, l.x2) < b.x2 - Slack;
    // A slanted rule is never reported.
    return false;
}

bool overlap(const Box &a, const Box &b)
{
    // Boxes must share more than Slack in both directions: spans 0-100 and 99-200 do not overlap,
    // 0-100 and 98-200 do.
    return a.x1 < b.x2 - Slack && b.x1 < a.x2 - Slack && a.y1 < b.y2 - Slack && b.y1 < a.y2 - Slack;
}

bool blank(const PageLayer::TextItem &t)
{
    return t.text.trimmed().isEmpty();
}

} // namespace

QStringList check(const PageLayer &page, const Options &options)
{
    QStringList out;
    const QVector<PageLayer::TextItem> &texts = page.texts();
    // A page counts as used through a text that is not blank or through a picture; rules alone
    // leave it empty. Texts before firstText count here too.
    QVector<bool> used(page.pageCount(), false);
    for (const PageLayer::TextItem &t : texts)
        if (!blank(t) && t.page >= 0 && t.page < used.size())
            used[t.page] = true;
    for (const PageLayer::ImageItem &i : page.images())
        if (i.page >= 0 && i.page < used.size())
            used[i.page] = true;
    for (int p = 0; p < used.size(); ++p)
        if (!used[p])
            out << QStringLiteral("page %1 of %2 is empty").arg(p + 1).arg(used.size());

    for (qsizetype i = options.firstText; i < texts.size(); ++i) {
        const PageLayer::TextItem &t = texts.at(i);
        if (blank(t))
            continue;
        const Box b = boxOf(t);
        if (t.cut)
            out << where(t) + QStringLiteral(" is cut at its box");
        if (b.x1 < -Slack || b.y1 < -Slack || b.x2 > page.pageWidth() + Slack || b.y2 > page.pageHeight() + Slack)
            out << where(t) + QStringLiteral(" leaves the printable area (%1 x %2)")
                                  .arg(page.pageWidth(), 0, 'f', 0)
                                  .arg(page.pageHeight(), 0, 'f', 0);
        for (const PageLayer::LineItem &l : page.lines())
            if (l.page == t.page && crosses(l, b))
                out << where(t) + QStringLiteral(" is crossed by the rule ") + ruleText(l);
        // These edges are compared without looking at their page, since they stand for every page.
        for (const PageLayer::LineItem &l : options.columns)
            if (crosses(l, b))
                out << where(t) + QStringLiteral(" is crossed by its column's edge ") + ruleText(l);
        // Starts at 0, not at i + 1, so that the captions before firstText are met as obstacles.
        // With firstText 2, texts 2 and 5 are compared at i = 2 and skipped at i = 5, while
        // caption 0 is compared with both.
        for (qsizetype j = 0; j < texts.size(); ++j) {
            const PageLayer::TextItem &o = texts.at(j);
            if (j == i || o.page != t.page || blank(o))
                continue;
            if (j >= options.firstText && j < i)
                continue;  // said once, from the first of the two
            if (overlap(b, boxOf(o)))
                out << where(t) + QStringLiteral(" covers ") + where(o);
        }
    }
    // Positions are printed as whole twips, so a rule recorded twice at one place gives equal
    // lines; one is kept.
    out.removeDuplicates();
    return out;
}

bool savePdf(const PageLayer &page, const QString &path)
{
    const bool landscape = page.pageWidth() > page.pageHeight();
    return PageLayer::renderPdf(
        path,
        [&page](PageLayer &out) {
            // The number of the page being drawn on. It moves only when a later page is due, so no
            // empty page is added after the last one.
            int at = 0;
            for (int p = 0; p < page.pageCount(); ++p) {
                for (; at < p; ++at)
                    out.newPage();
                for (const PageLayer::LineItem &l : page.lines())
                    if (l.page == p)
                        out.line(l.x1, l.y1, l.x2, l.y2);
                for (const PageLayer::TextItem &t : page.texts()) {
                    if (t.page != p)
                        continue;
                    QFont f(t.family.isEmpty() ? QStringLiteral("Liberation Sans") : t.family);
                    f.setPointSizeF(t.pointSize > 0 ? t.pointSize : 9);
                    f.setBold(t.bold);
                    f.setUnderline(t.underline);
                    out.setFont(f);
                    // Asked after setFont(), so that the line height is that of this text's font.
                    // With a line of 240 the limit is 360: a box 480 high is wrapped, one 240 high
                    // is drawn as a single line.
                    if (t.height > 1.5 * out.lineHeight())
                        out.textInBox(t.x, t.y, t.width, t.height, t.text, Qt::AlignLeft | Qt::AlignTop, true);
                    else
                        out.textAt(t.x, t.y, t.text);
                }
            }
        },
        landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

} // namespace PrintFit
