/*
 * Builds and draws the current-account prints: one account's statement with its totals, the list
 * of account cards and the list of balances. The drawing functions put their titles and a ready
 * grid on the PageLayer they are given, and GridPrint lays out the rows. Only the balance grid is
 * read from the database here, so the rows of the other two prints come from the caller. In the
 * statement the grid must be drawn before the totals, because their position is measured from the
 * text already on the page.
 */
#include "accounts/AccountPrints.h"

#include "common/Amounts.h"
#include "common/TurkishText.h"
#include "data/Database.h"

#include <QSqlQuery>

namespace {

// The line above the list's title starts where the title does, clear of the
// paper's edge.
constexpr double LineLeftMm = 10;

// The first text drawn on the last page after the grid: where the statement's totals go.
double nextLineAfter(const PageLayer &page)
{
    double y = 0;
    for (const PageLayer::TextItem &t : page.texts())
        if (t.page == page.currentPage())
            y = std::max(y, t.y);
    return y + 5 * PageLayer::TwipsPerMm;
}

} // namespace

namespace AccountPrints {

QString amountText(double value)
{
    return Amounts::generalForm(value);
}

TablePrintGrid movementGrid()
{
    // Holds the heading row alone. The point fills the first cell because an empty first cell ends
    // a list.
    return TablePrintGrid({QStringLiteral("."), QStringLiteral("Tarih"), QStringLiteral("Tür"),
                           QStringLiteral("Açıklama"), QStringLiteral("Borç"), QStringLiteral("Alacak")},
                          {500, 1200, 1000, 2500, 1450, 1450});  // row numbers up to four digits
}

void drawStatement(PageLayer &page, const QString &institutionTitle, const QString &accountName,
                   const PrintGrid &movements, const AccountBalance &totals, const QDate &today)
{
    const QString date = TurkishText::formatDate(today);
    page.setFontSize(9);
    page.textAtMm(LineLeftMm, 0, accountName + QStringLiteral("   Cari Hesap Rapor          Tarih :") + date);
    GridPrint::gridYazdir(page,
                          institutionTitle + QStringLiteral(" _ ") + accountName
                              + QStringLiteral("   Cari Rapor          Tarih :") + date,
                          movements);
    // Totals are left out after a failure, and the caller can still ask page.failed().
    if (page.failed())
        return;
    // The grid was drawn on the same page object, so the text settings are set again before the
    // width is measured and the totals are drawn.
    page.setUnderline(false);
    page.setFontSize(9);
    const double pitch = 5 * PageLayer::TwipsPerMm;
    double y = nextLineAfter(page) + pitch;  // a blank line first
    // The four totals stay together on one page. With the lowest text at 100 mm they start at 110
    // mm and need room down to 130 mm; on a shorter page all four move to a new one, without the
    // blank line.
    if (y + 4 * pitch > page.pageHeight()) {
        page.newPage();
        y = 5 * PageLayer::TwipsPerMm;
    }
    const double x = page.textWidth(QStringLiteral("    "));  // print column 5
    // A balance without a value keeps its label and prints no amount, where a zero would be
    // printed as a number.
    auto side = [](const std::optional<double> &v) {
        return v ? Amounts::SagaYasla(amountText(*v), 15) : Amounts::SagaYasla(QString(), 15);
    };
    const QStringList lines{
        QStringLiteral("AlacakToplam : ") + Amounts::SagaYasla(amountText(totals.credit), 15),
        QStringLiteral(" Borç Toplam : ") + Amounts::SagaYasla(amountText(totals.debit), 15),
        QStringLiteral("AlacakBakiye : ") + side(totals.creditBalance),
        QStringLiteral(" Borç Bakiye : ") + side(totals.debitBalance),
    };
    for (const QString &line : lines) {
        page.textAt(x, y, line);
        y += pitch;
    }
}

void drawCardList(PageLayer &page, const QString &institutionTitle, const PrintGrid &cards, const QDate &today)
{
    const QString title = institutionTitle + QStringLiteral(" - ")
                          + QStringLiteral("Cari Hesap Listesi       Tarih :") + TurkishText::formatDate(today);
    page.setFontSize(9);
    page.textAtMm(LineLeftMm, 0, title);
    GridPrint::gridYazdir(page, title, cards);
}

TablePrintGrid balanceGrid(const ListSql::Query &query)
{
    // Row 0 carries "Borç" and "Alacak" over the balance columns; its first
    // cell holds a blank so that the list does not end at it.
    TablePrintGrid grid({QStringLiteral(" "), QString(), QString(), QString(), QString(), QString(),
                         QStringLiteral("Borç"), QStringLiteral("Alacak")},
                        {700, 2200, 1100, 1300, 1300, 1300, 1300, 1300});  // codes of six digits
    // This second heading row completes the first: "Borç" above "Bakiye" names the debit balance,
    // "Alacak" above "Bakiye" the credit balance.
    grid.addRow({QStringLiteral("No "), QStringLiteral("CariHesap Adı"), QStringLiteral("T"),
                 QStringLiteral("Toplam"), QStringLiteral("Borç"), QStringLiteral("Alacak"),
                 QStringLiteral("Bakiye"), QStringLiteral("Bakiye")});
    QSqlQuery q = Sql::exec(Database::connection(DbFile::Okul), query.statement, query.values);
    // Reads from the row q stands on. NULL gives an empty cell, while a stored zero is formatted
    // as an amount.
    auto amount = [&q](int i) { return q.value(i).isNull() ? QString() : amountText(Amounts::stored(q.value(i))); };
    // Columns are taken by position, so the statement must keep its order: code, name, and the
    // four amounts in 4 to 7. Column 0 must not be empty, or the printed list ends at that row.
    while (q.next())
        grid.addRow({q.value(0).toString(), q.value(1).toString(), QString(), QString(), amount(4),
                     amount(5), amount(6), amount(7)});
    return grid;
}

Sql::Value<std::optional<TablePrintGrid>> readBalanceGrid(const ListSql::Query &query)
{
    // The statement is run and read to its last row inside this one call, so no query is left open
    // when the grid is drawn.
    return Sql::read([&] { return std::optional<TablePrintGrid>(balanceGrid(query)); });
}

void drawBalanceList(PageLayer &page, const QString &institutionTitle, const PrintGrid &accounts,
                     const QDate &today)
{
    GridPrint::gridYazdir(page,
                          institutionTitle + QStringLiteral(" - ") + QStringLiteral("Cari Hesap Rapor        Tarih :")
                              + TurkishText::formatDate(today),
                          accounts);
}

} // namespace AccountPrints
