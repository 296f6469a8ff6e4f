#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

// The two-sided materials ledger of one material class (TMY-1 for consumables,
// kind "T"; TMY-2 for durable goods, kind "D"): its receipts on the incoming
// half, its issues on the outgoing half, each half with its own running
// numbers, and the totals. Built from the class's voucher lines in the order
// number, date, line; no widgets, no formatting (formatLedger does that).
namespace Ledger {

// One voucher line as the ledger reads it.
struct Line {
    QString date;          // ISO date (Tarih)
    QString voucherNo;     // FisNo
    QVariant kind;         // transaction-kind code as stored (IslemTur, may be null)
    QString unit;          // receiving unit's code (Unite)
    double received = 0;   // received quantity (Miktar)
    double issued = 0;     // issued quantity (Cikan; a written-off line's as it stood before its mark)
    double unitPrice = 0;  // BirimFiyat
    double vat = 0;        // VAT rate in per cent
    QString person;        // KimeVerildigi
    QString description;   // Ozellik
    // The line's own date lies in the ledger's range: its own entries are
    // shown. A line read only for its write-off has none.
    bool own = true;
    // Its write-off, when the report's date lies in the ledger's range: an
    // outgoing entry of its own on that date, under the report's number.
    QString writeOffDate;   // ISO date (KabulTarih); empty: no write-off to show
    QString writeOffNo;     // the report's number (KabulSayi)
    double writtenOff = 0;  // the quantity written off (Cikan of the marked line)
};

struct Options {
    QString kind = QStringLiteral("T");  // "T" or "D"
    bool addVat = true;                  // "Ekle": the VAT is added to the unit price
};

struct Incoming {
    int number = 0;
    QString date, voucherNo, kindName;
    double quantity = 0, unitPrice = 0, amount = 0;
};

struct Outgoing {
    int number = 0;
    QString date, voucherNo, unitName;
    double quantity = 0, unitPrice = 0, amount = 0;
    QString person;
    QString entry;  // "Tüketim", or "Düşüm" for a write-off
};

struct Row {
    std::optional<Incoming> incoming;
    std::optional<Outgoing> outgoing;
    QString description;  // shared by both halves: the entry written last
};

struct Page {
    QVector<Row> rows;
    double incomingQuantity = 0, incomingAmount = 0;
    double outgoingQuantity = 0, outgoingAmount = 0;
    bool hasTotals() const { return incomingQuantity != 0 || outgoingQuantity != 0; }
};

// ---- the figures of the columns, each by its rule ----
// Without "Ekle" an amount is the line's amount (quantity × price to the
// kuruş, Amounts::lineAmount) and the totals add those amounts. With "Ekle"
// the figures with VAT keep their own rules, rounded half to even
// (Amounts::roundHalfEven), and the totals add the amounts unrounded.
// Incoming unit price: with "Ekle" the price with VAT added (Amounts::withVat), not rounded.
double incomingUnitPrice(double unitPrice, double vat, bool addVat);
// Incoming amount: with "Ekle" price × quantity to 3 decimals.
double incomingAmount(double unitPrice, double quantity, bool addVat);
// Outgoing unit price: with "Ekle" the price with VAT added, to 2 decimals.
double outgoingUnitPrice(double unitPrice, double vat, bool addVat);
// Outgoing amount: with "Ekle" the rounded price × quantity, to 2 decimals.
double outgoingAmount(double unitPrice, double quantity, bool addVat);

// Label of a transaction-kind code ("1" "SatınAlma" ... "19"); empty for any other.
QString kindName(const QVariant &code);
// Turkish name of a month given as two digits ("01" "Ocak"); empty for any other.
QString monthName(const QString &month);

// Builds the ledger of one class from its lines; unit names by code. The
// write-offs go out on their reports' dates, in the outgoing half's order
// (number, then date) among the issues; the list grows by a row when its
// outgoing half needs one.
Page build(const QVector<Line> &lines, const Options &options,
           const QHash<QString, QString> &unitNames);

// ---- formatting: the ledger as the 17 columns of the report list ----
QString quantityText(double value);  // "#####,###.#0"
QString totalText(double value);     // "##,###,###.#0"
QString dateText(const QString &isoDate);
QVector<QStringList> format(const Page &page);

// The same text a row at a time (the totals row last): a window writes only
// the rows it shows.
class Formatter {
public:
    explicit Formatter(Page page);
    int rowCount() const;
    QStringList row(int index);

private:
    const QString &mask(double value);  // a page repeats its prices and quantities

    Page m_page;
    QHash<double, QString> m_masks;
};

} // namespace Ledger
