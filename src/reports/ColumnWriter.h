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
    double sutunGenisligi() const;
    // Sets the font size, made smaller (down to 5 points) until the given
    // number of columns fits the paper's width.
    void yaziSigdir(int columns, double pointSize);
    // Fits that many columns into the page's width: a tab column is then at
    // most the page width divided by columns (0: the font alone decides).
    void sigdir(int columns) { m_columns = columns; }
    // Moves to column n of the line (to the next line when the line has passed it).
    void tab(int n);
    // Prints text at the current position and moves past it.
    void yaz(const QString &text);
    // Tab n, then the text.
    void yaz(int n, const QString &text) { tab(n); yaz(text); }
    // Tab n, then as much of the text as fits in that many columns: a longer
    // text is cut at its end, so the next column keeps its place on the line
    // (capital letters are wider than the average column).
    void yazSigan(int n, int columns, const QString &text);
    // A figure right-aligned in a field of width columns after Tab n: it ends
    // where the same text padded to width with blanks would end in a fixed
    // font, so figures line up on their last digit in any font. The text is
    // printed trimmed; an empty one prints nothing. A text wider than the
    // field starts one column after Tab n.
    void yazSaga(int n, int width, const QString &text);
    // yazSaga for a figure that must keep to its field: a text wider than the
    // field is printed in a smaller font until it fits, so it ends where the
    // field ends and the rest of the line keeps its place. A figure is never cut.
    void yazSagaSigan(int n, int width, const QString &text);
    // Tab n, then the text; a text wider than that many columns is printed in
    // a smaller font until it fits, so the next column keeps its place.
    void yazKucultup(int n, int columns, const QString &text);
    // A rule of "-" across that many columns (no wider than the paper).
    QString cizgi(int columns) const;
    // Ends the line: the next item starts at column 1 of the next line.
    void satirSonu();
    // y of the current line (twips from the top of the printable area).
    double y() const { return m_y; }

    // ---- paging ----
    using Baslik = std::function<void(ColumnWriter &)>;
    // Page length in lines, number of the first page, heading printed after each
    // break and the line count a page has once its heading is printed.
    void sayfalama(int satirSayi, int sayfaNo, Baslik baslik, int baslikSatirlari);
    // The page's line count (the report sets it after its first heading).
    void setSayac(int lines) { m_sayac = lines; }
    int sayac() const { return m_sayac; }
    int sayfaNo() const { return m_sayfaNo; }
    // Before a body row: breaks the page when the counter has passed the page
    // length or the row would not fit on the paper.
    void satirOncesi();
    // After a body row: the counter rises by one.
    void satirSonrasi() { ++m_sayac; }

private:
    // Average character width of the current font (twips).
    double yaziGenisligi() const;
    // Prints the text at x in the largest size up to the current one that
    // keeps it within room twips (3 points at the least: a table already at
    // its smallest font on narrow paper still keeps its figures apart).
    void yazSigar(double x, double room, const QString &text);

    PageLayer &m_page;
    double m_x = 0;
    double m_y = 0;
    double m_lineHeight = 0;  // of the tallest item on the line
    int m_columns = 0;
    int m_satirSayi = 0;
    int m_sayfaNo = 1;
    int m_sayac = 0;
    int m_baslikSatirlari = 0;
    Baslik m_baslik;
};

// The institution block at the head of the report printouts: four lines, each
// a label with its name at Tab 2, " Kod : " with the code at Tab 80, and a
// label of the report's own with its value at Tab 106. The labels keep the
// blanks each printout gives them; the names and codes come from the settings
// row (province, institution trimmed, store with no values, accounting office).
struct InstitutionBlock {
    // The left labels as the ledger prints them; a report may give its own spacing.
    QStringList solEtiketler = {
        QStringLiteral("İl ve İlçenin                     Adı  : "),
        QStringLiteral("Harcama Biriminin       Adı  : "),
        QStringLiteral("Ambarın                          Adı  : "),
        QStringLiteral("Muhasebe Biriminin     Adı  : "),
    };
    // The report's own labels and values on the right (up to four; an empty label prints nothing).
    QStringList sagEtiketler;
    QStringList sagDegerler;
    int solTab = 2;
    int kodTab = 80;
    int sagTab = 106;

    void yaz(ColumnWriter &w, const DocumentSettings &settings) const;
};

// The one account a report printout covers: the code, name and unit (cells 1
// to 3) shared by every row that has a code, so that a heading names an
// account only over a list of that account. Empty texts when the rows name
// none or more than one; the unit is empty too when the rows give it several.
struct SingleAccount {
    QString kod;
    QString ad;
    QString birim;
};
SingleAccount singleAccount(const QVector<QStringList> &rows);
