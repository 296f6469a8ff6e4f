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
    QString tarih;         // ISO date
    QString fisNo;
    QVariant islemTur;     // transaction-kind code as stored (may be null)
    QString unite;         // receiving unit's code
    double miktar = 0;     // received quantity
    double cikan = 0;      // issued (or written-off) quantity
    double birimFiyat = 0;
    double kdv = 0;        // VAT rate in per cent
    bool dusum = false;    // the line carries the write-off mark (FCinss "D")
    QString kimeVerildigi;
    QString ozellik;
};

struct Options {
    QString kind = QStringLiteral("T");  // "T" or "D"
    bool kdvEkle = true;                 // "Ekle": the VAT is added to the unit price
};

struct Incoming {
    int sira = 0;
    QString tarih, fisNo, islemTurAdi;
    double miktar = 0, birimFiyat = 0, tutar = 0;
};

struct Outgoing {
    int sira = 0;
    QString tarih, fisNo, uniteAdi;
    double miktar = 0, birimFiyat = 0, tutar = 0;
    QString kimeVerildigi;
    QString islem;  // "Tüketim", or "Düşüm" for a write-off
};

struct Row {
    std::optional<Incoming> giris;
    std::optional<Outgoing> cikis;
    QString ozellik;  // shared by both halves: the entry written last
};

struct Page {
    QVector<Row> rows;
    double girisMiktar = 0, girisTutar = 0;
    double cikisMiktar = 0, cikisTutar = 0;
    bool hasTotals() const { return girisMiktar != 0 || cikisMiktar != 0; }
};

// ---- the figures of the columns, each by its rule ----
// Without "Ekle" an amount is the line's amount (quantity × price to the
// kuruş, Amounts::lineAmount) and the totals add those amounts. With "Ekle"
// the figures with VAT keep their own rules, rounded half to even
// (Amounts::roundHalfEven), and the totals add the amounts unrounded.
// Incoming unit price: with "Ekle" the price with VAT added (Amounts::withVat), not rounded.
double girisBirimFiyat(double birimFiyat, double kdv, bool kdvEkle);
// Incoming amount: with "Ekle" price × quantity to 3 decimals.
double girisTutar(double birimFiyat, double miktar, bool kdvEkle);
// Outgoing unit price: with "Ekle" the price with VAT added, to 2 decimals.
double cikisBirimFiyat(double birimFiyat, double kdv, bool kdvEkle);
// Outgoing amount: with "Ekle" the rounded price × quantity, to 2 decimals.
double cikisTutar(double birimFiyat, double miktar, bool kdvEkle);

// Label of a transaction-kind code ("1" "SatınAlma" ... "19"); empty for any other.
QString islemTurAdi(const QVariant &code);
// Turkish name of a month given as two digits ("01" "Ocak"); empty for any other.
QString ayAdi(const QString &ayNo);

// Builds the ledger of one class from its lines; unit names by code.
Page build(const QVector<Line> &lines, const Options &options,
           const QHash<QString, QString> &unitNames);

// ---- formatting: the ledger as the 17 columns of the report list ----
QString miktarMetni(double value);  // "#####,###.#0"
QString toplamMetni(double value);  // "##,###,###.#0"
QString tarihMetni(const QString &isoDate);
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
