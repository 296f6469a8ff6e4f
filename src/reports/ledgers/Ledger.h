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

// ---- the rounding rules, one per column that rounds ----
// Rounds to the given decimals on the decimal value, an exact half to the even neighbour.
double roundHalfEven(double value, int decimals);
// Incoming unit price: with "Ekle" price + price / 100 × VAT, not rounded.
double girisBirimFiyat(double birimFiyat, double kdv, bool kdvEkle);
// Incoming amount: price × quantity, to 3 decimals (half to even).
double girisTutar(double birimFiyat, double miktar);
// Outgoing unit price: with "Ekle" the same price rounded to 2 decimals (half to even).
double cikisBirimFiyat(double birimFiyat, double kdv, bool kdvEkle);
// Outgoing amount: rounded price × quantity, to 2 decimals (half to even).
double cikisTutar(double birimFiyat, double miktar);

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

} // namespace Ledger
