/*
 * Places text items on a PageLayer by tab column, keeping one print position (m_x, m_y) and the
 * height of the tallest item on the line. The write methods move m_x along the line, tab jumps to
 * a column or wraps, and endLine moves m_y down. For a paged report the order is setPaging, the
 * first heading, setLineCount, then beforeRow and afterRow around each row. InstitutionBlock
 * prints its lines through the same writer, while singleAccount only scans row data.
 */
#include "reports/ColumnWriter.h"

#include "data/DocumentSettings.h"

#include <algorithm>
#include <cmath>

ColumnWriter::ColumnWriter(PageLayer &page)
    : m_page(page)
{
}

double ColumnWriter::charWidth() const
{
    // Letters and digits in the proportion a report line holds them.
    static const QString sample = QStringLiteral(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    return m_page.textWidth(sample) / sample.size();
}

double ColumnWriter::columnWidth() const
{
    const double width = charWidth();
    return m_columns > 0 ? std::min(width, m_page.pageWidth() / m_columns) : width;
}

void ColumnWriter::fitFont(int columns, double size)
{
    if (size <= 0)
        size = 8.5;
    m_page.setFontSize(size);
    // The unlimited charWidth is measured here, because columnWidth is already capped by m_columns
    // and could hide an overflow. The font must be set before each measurement, since widths come
    // from the page's current font.
    while (size > 5 && columns * charWidth() > m_page.pageWidth()) {
        size -= 0.5;
        m_page.setFontSize(size);
    }
}

void ColumnWriter::tab(int n)
{
    const double target = (std::max(n, 1) - 1) * columnWidth();
    // Half a twip of slack keeps rounding in the summed widths from forcing a new line when the
    // last item ended right at the column.
    if (m_x > target + 0.5)
        endLine();
    m_x = target;
}

void ColumnWriter::write(const QString &text)
{
    m_lineHeight = std::max(m_lineHeight, m_page.lineHeight());
    if (text.isEmpty())
        return;
    m_page.textAt(m_x, m_y, text);
    m_x += m_page.textWidth(text);
}

void ColumnWriter::writeClipped(int n, int columns, const QString &text)
{
    tab(n);
    const double room = columns * columnWidth();
    QString fitting = text;
    while (!fitting.isEmpty() && m_page.textWidth(fitting) > room)
        fitting.chop(1);
    write(fitting);
}

void ColumnWriter::writeRight(int n, int width, const QString &text)
{
    tab(n);
    const QString value = text.trimmed();
    if (value.isEmpty())
        return;
    const double column = columnWidth();
    // With n = 10, width = 5 and a column of 100, the field ends at 1500: a text 300 wide starts
    // at 1200, while one 700 wide starts at 1000 and runs past the end.
    const double start = std::max(m_x + column, (std::max(n, 1) - 1 + 1 + width) * column - m_page.textWidth(value));
    m_x = start;
    write(value);
}

void ColumnWriter::writeRightFitted(int n, int width, const QString &text)
{
    tab(n);
    const QString value = text.trimmed();
    const double column = columnWidth();
    const double end = (std::max(n, 1) + width) * column;
    const double room = end - (m_x + column);
    if (value.isEmpty() || m_page.textWidth(value) <= room) {
        // The second tab(n) inside writeRight finds m_x already on its target, so it does not end
        // the line.
        writeRight(n, width, text);
        return;
    }
    writeFitted(m_x + column, room, value);
}

void ColumnWriter::writeShrunk(int n, int columns, const QString &text)
{
    tab(n);
    const double room = columns * columnWidth();
    if (m_page.textWidth(text) <= room) {
        write(text);
        return;
    }
    writeFitted(m_x, room, text.trimmed());
}

void ColumnWriter::writeFitted(double x, double room, const QString &text)
{
    // The line keeps the height of its own font: the smaller text sits on it.
    m_lineHeight = std::max(m_lineHeight, m_page.lineHeight());
    const QFont font = m_page.font();
    const double lineHeight = m_page.lineHeight();
    double size = font.pointSizeF();
    while (size > 3 && m_page.textWidth(text) > room) {
        size = std::max(3.0, size - 0.25);
        m_page.setFontSize(size);
    }
    const double width = m_page.textWidth(text);
    // On the line's foot, near enough the baseline of its other texts.
    m_page.textAt(x + std::max(0.0, room - width), m_y + lineHeight - m_page.lineHeight(), text);
    m_page.setFont(font);
    // Moves to the field's end, or past it when the text is still too wide at 3 points.
    m_x = x + std::max(room, width);
}

QString ColumnWriter::rule(int columns) const
{
    const double dash = m_page.textWidth(QStringLiteral("-"));
    if (dash <= 0)
        return QString();
    // Never past the paper's edge, when the columns take the whole width.
    const int count = std::min(int(std::ceil(columns * columnWidth() / dash)),
                               int(std::floor(m_page.pageWidth() / dash)));
    return QString(count, u'-');
}

void ColumnWriter::endLine()
{
    // An empty line still moves down by the current font's height.
    m_y += std::max(m_lineHeight, m_page.lineHeight());
    m_lineHeight = 0;
    m_x = 0;
}

void ColumnWriter::setPaging(int pageLines, int pageNumber, Heading heading, int headingLines)
{
    m_pageLines = pageLines;
    m_pageNumber = pageNumber;
    m_heading = std::move(heading);
    m_headingLines = headingLines;
}

void ColumnWriter::beforeRow()
{
    // The page also ends where the paper does: with a large font the report's
    // line count would run past the bottom edge.
    const bool paperFull = m_y + m_page.lineHeight() > m_page.pageHeight();
    // A counter equal to m_pageLines still prints: with 53 lines, the break comes at 54.
    if (m_lineCount <= m_pageLines && !paperFull)
        return;
    m_page.newPage();
    m_x = 0;
    m_y = 0;
    m_lineHeight = 0;
    ++m_pageNumber;
    if (m_heading)
        m_heading(*this);
    // Set after the heading, so it replaces any count the heading itself left.
    m_lineCount = m_headingLines;
}

void InstitutionBlock::write(ColumnWriter &w, const DocumentSettings &s) const
{
    const QString names[4] = {s.ilAdi, s.KurumAdi.trimmed(), QString(), s.MuhasebeBirimiAdi};
    const QString codes[4] = {s.ilKod, s.KurumKod, QString(), s.MuhasebeBirimiKod};
    for (int i = 0; i < 4; ++i) {
        w.write(leftTab, leftLabels.value(i) + names[i]);
        w.write(codeTab, QStringLiteral(" Kod : ") + codes[i]);
        const QString label = rightLabels.value(i);
        if (!label.isEmpty())
            w.write(rightTab, label + rightValues.value(i));
        w.endLine();
    }
}

SingleAccount singleAccount(const QVector<QStringList> &rows)
{
    SingleAccount one;
    bool found = false;
    bool oneUnit = true;
    for (const QStringList &r : rows) {
        const QString code = r.value(1).trimmed();
        if (code.isEmpty())
            continue;
        if (!found) {
            one = {code, r.value(2), r.value(3)};
            found = true;
        } else if (code != one.code) {
            // A second code settles the answer, so the scan stops with all texts empty.
            return {};
        } else if (r.value(3) != one.unit) {
            oneUnit = false;
        }
    }
    if (!oneUnit)
        one.unit.clear();
    return one;
}
