#pragma once

#include "common/PageLayer.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

struct DocumentSettings;

// The column printer of the report printouts, on the page layer: a printed line
// is a run of items placed at "Tab n" columns, a column being the average
// character width of the current font (column 1 at the left margin; Tab 0 and
// below count as column 1). An item whose column the line has already passed
// goes to that column of the next line; items without a tab between them follow
// each other directly.
//
// Paging: the report says how many lines a page holds (SatirSayi), the number
// of its first page (SayfaNo) and how to print a page heading. Before each body
// row the printer checks the page's line counter: once it has passed the page
// length, a new page starts, the page number rises by one and the heading is
// printed again; a page also ends before a row that would run past the paper's
// bottom edge. The break comes before a row, so no page ends up holding only
// a heading.
class ColumnWriter {
public:
    explicit ColumnWriter(PageLayer &page);

    PageLayer &page() { return m_page; }

    // Width of one tab column in twips (average character width of the current font).
    double columnWidth() const;
    // Sets the font size, made smaller (down to 5 points) until the given
    // number of columns fits the paper's width.
    void fitFont(int columns, double pointSize);
    // Fits that many columns into the page's width: a tab column is then at
    // most the page width divided by columns (0: the font alone decides).
    void fitColumns(int columns) { m_columns = columns; }
    // Moves to column n of the line (to the next line when the line has passed it).
    void tab(int n);
    // Prints text at the current position and moves past it.
    void write(const QString &text);
    // Tab n, then the text.
    void write(int n, const QString &text) { tab(n); write(text); }
    // Tab n, then as much of the text as fits in that many columns: a longer
    // text is cut at its end, so the next column keeps its place on the line
    // (capital letters are wider than the average column).
    void writeClipped(int n, int columns, const QString &text);
    // A figure right-aligned in a field of width columns after Tab n: it ends
    // where the same text padded to width with blanks would end in a fixed
    // font, so figures line up on their last digit in any font. The text is
    // printed trimmed; an empty one prints nothing. A text wider than the
    // field starts one column after Tab n.
    void writeRight(int n, int width, const QString &text);
    // writeRight for a figure that must keep to its field: a text wider than the
    // field is printed in a smaller font until it fits, so it ends where the
    // field ends and the rest of the line keeps its place. A figure is never cut.
    void writeRightFitted(int n, int width, const QString &text);
    // Tab n, then the text; a text wider than that many columns is printed in
    // a smaller font until it fits, so the next column keeps its place.
    void writeShrunk(int n, int columns, const QString &text);
    // A rule of "-" across that many columns (no wider than the paper).
    QString rule(int columns) const;
    // Ends the line: the next item starts at column 1 of the next line.
    void endLine();
    // y of the current line (twips from the top of the printable area).
    double y() const { return m_y; }

    // ---- paging ----
    using Heading = std::function<void(ColumnWriter &)>;
    // Page length in lines, number of the first page, heading printed after each
    // break and the line count a page has once its heading is printed.
    void setPaging(int pageLines, int pageNumber, Heading heading, int headingLines);
    // The page's line count (the report sets it after its first heading).
    void setLineCount(int lines) { m_lineCount = lines; }
    int lineCount() const { return m_lineCount; }
    int pageNumber() const { return m_pageNumber; }
    // Before a body row: breaks the page when the counter has passed the page
    // length or the row would not fit on the paper.
    void beforeRow();
    // After a body row: the counter rises by one.
    void afterRow() { ++m_lineCount; }

private:
    // Average character width of the current font (twips).
    double charWidth() const;
    // Prints the text at x in the largest size up to the current one that
    // keeps it within room twips (3 points at the least: a table already at
    // its smallest font on narrow paper still keeps its figures apart).
    void writeFitted(double x, double room, const QString &text);

    PageLayer &m_page;
    double m_x = 0;
    double m_y = 0;
    double m_lineHeight = 0;  // of the tallest item on the line
    int m_columns = 0;
    int m_pageLines = 0;
    int m_pageNumber = 1;
    int m_lineCount = 0;
    int m_headingLines = 0;
    Heading m_heading;
};

// The institution block at the head of the report printouts: four lines, each
// a label with its name at Tab 2, " Kod : " with the code at Tab 80, and a
// label of the report's own with its value at Tab 106. The labels keep the
// blanks each printout gives them; the names and codes come from the settings
// row (province, institution trimmed, store with no values, accounting office).
struct InstitutionBlock {
    // The left labels as the ledger prints them; a report may give its own spacing.
    QStringList leftLabels = {
        QStringLiteral("İl ve İlçenin                     Adı  : "),
        QStringLiteral("Harcama Biriminin       Adı  : "),
        QStringLiteral("Ambarın                          Adı  : "),
        QStringLiteral("Muhasebe Biriminin     Adı  : "),
    };
    // The report's own labels and values on the right (up to four; an empty label prints nothing).
    QStringList rightLabels;
    QStringList rightValues;
    int leftTab = 2;
    int codeTab = 80;
    int rightTab = 106;

    void write(ColumnWriter &w, const DocumentSettings &settings) const;
};

// The one account a report printout covers: the code, name and unit (cells 1
// to 3) shared by every row that has a code, so that a heading names an
// account only over a list of that account. Empty texts when the rows name
// none or more than one; the unit is empty too when the rows give it several.
struct SingleAccount {
    QString code;
    QString name;
    QString unit;
};
SingleAccount singleAccount(const QVector<QStringList> &rows);
