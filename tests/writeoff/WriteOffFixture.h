/*
 * Stores voucher lines with plain SQL and builds the grid rows that refer to them, so a write-off
 * test can start from known data without opening a voucher window. One Line supplies both sides:
 * addLine inserts its values and row turns the same values into grid text, which keeps the grid's
 * number, year, line and kind in step with the database. The insert copies the fields as they are
 * at that moment, so a test changes them before calling addLine. Connections are fetched by file
 * on each call, so the data folder has to be in place first.
 */
#pragma once

#include "data/Database.h"
#include "data/Sql.h"
#include "writeoff/WriteOff.h"

#include <QDate>
#include <QString>

// Voucher lines and master data written straight into the data files, as the
// voucher window would have stored them.
namespace WriteOffFixture {

inline QSqlDatabase envarta()
{
    return Database::connection(DbFile::Envarta);
}

// The defaults make a receipt line of five pieces at 100 with nothing issued. A test that needs a
// second line copies the first and changes satir, so that the two stay distinct.
struct Line {
    int fisNo = 1;
    QString kind = QStringLiteral("G");
    QString tarih = QStringLiteral("2025-02-10");
    int satir = 1;
    QString code = QStringLiteral("255 01 02 003");
    QString ozellik = QStringLiteral("MASA");
    // QVariant instead of a number, so that the column can also be left without a value: the issue
    // line below has no miktar, a plain receipt no cikan.
    QVariant miktar = 5;
    QVariant fiyat = 100;
    QVariant cikan;            // null
    QString kabulSayi = QStringLiteral("45");
    QVariant kabulTarih = QStringLiteral("2025-02-09");
    QVariant fcinss = QStringLiteral("");
    QString unite = QStringLiteral("12");
    QVariant kdv;              // null
};

inline void addLine(const Line &l)
{
    // Sixteen columns but fifteen bound values, as Birimi is fixed in the text; the list must keep
    // the column order. SicilNo is built from kind, number and line, for example S-C-1-4.
    Sql::exec(envarta(),
              QStringLiteral("INSERT INTO FIS (FisNo, FCins, Tarih, Satir, HesapKod, Ozellik, Birimi, Miktar,"
                             " BirimFiyat, Cikan, KabulSayi, KabulTarih, FCinss, Unite, SicilNo, KDV)"
                             " VALUES (?,?,?,?,?,?,'ADET',?,?,?,?,?,?,?,?,?)"),
              {l.fisNo, l.kind, l.tarih, l.satir, l.code, l.ozellik, l.miktar, l.fiyat, l.cikan, l.kabulSayi,
               l.kabulTarih, l.fcinss, l.unite,
               QStringLiteral("S-%1-%2-%3").arg(l.kind).arg(l.fisNo).arg(l.satir), l.kdv});
}

// Five computers received on receipt line 2 (into the store) and some of
// them issued to unit 02 on issue line 1 of the same year; both stored.
struct ReceiptAndIssue {
    Line receipt;
    Line issue;
};
inline ReceiptAndIssue addReceiptAndIssue(int year, const QVariant &issued)
{
    ReceiptAndIssue r;
    r.receipt.tarih = QStringLiteral("%1-01-10").arg(year);
    r.receipt.satir = 2;
    r.receipt.ozellik = QStringLiteral("HP BİLGİSAYAR");
    r.receipt.unite = QString();
    // Copied once the shared values are set, so both lines agree on number, code, description and
    // price; only what differs is changed below.
    r.issue = r.receipt;
    r.issue.kind = QStringLiteral("C");
    r.issue.satir = 1;
    r.issue.tarih = QStringLiteral("%1-03-01").arg(year);
    r.issue.miktar = QVariant();
    r.issue.cikan = issued;
    r.issue.unite = QStringLiteral("02");
    addLine(r.receipt);
    addLine(r.issue);
    return r;
}

inline void addClass(const QString &code, const QString &name)
{
    Sql::exec(Database::connection(DbFile::Genel),
              QStringLiteral("INSERT INTO URUN_K (HesapKod, MalzAdi, Birimi) VALUES (?,?,'ADET')"), {code, name});
}

// A grid row naming a stored line, as the picker writes it.
inline WriteOffRow row(const Line &l, const QString &quantity)
{
    WriteOffRow r;
    r.cells = QStringList(DusumCol::Count);
    // The store keeps ISO text and the grid shows day first: 2025-02-10 becomes 10.02.2025, with
    // 2025 in the year cell.
    const QDate d = QDate::fromString(l.tarih, QStringLiteral("yyyy-MM-dd"));
    r.cells[DusumCol::Unite] = l.unite;
    r.cells[DusumCol::HesapKod] = l.code;
    r.cells[DusumCol::Ozellik] = l.ozellik;
    r.cells[DusumCol::Birimi] = QStringLiteral("ADET");
    r.cells[DusumCol::Miktar] = quantity;
    r.cells[DusumCol::BirimFiyat] = l.fiyat.toString();
    r.cells[DusumCol::Tarih] = d.toString(QStringLiteral("dd.MM.yyyy"));
    r.cells[DusumCol::FisNo] = QString::number(l.fisNo);
    r.cells[DusumCol::Yil] = QString::number(d.year());
    r.cells[DusumCol::Satir] = QString::number(l.satir);
    // The kind has no cell of its own, so it travels beside them.
    r.kind = l.kind;
    return r;
}

} // namespace WriteOffFixture
