/*
 * Writes a small, fixed set of units, material classes and voucher lines for the report tests to
 * compare with known figures. Units and classes go to the Genel database and voucher lines to
 * Envarta, tied together only by their codes. A test calls build() for the whole set or the single
 * inserters for rows of its own. The functions only insert, so the tables must exist beforehand,
 * and the expected rows in the tests depend on the exact values given here.
 */
#pragma once

#include "data/Database.h"
#include "data/Sql.h"

#include <QVariant>

// Three units, six classes (one code stored twice) and twenty voucher lines,
// with empty quantities, write-off marks and lines outside the dates.
namespace DurablesFixture {

inline void unit(const QString &code, const QString &name)
{
    Sql::exec(Database::connection(DbFile::Genel),
              QStringLiteral("INSERT INTO Unite_K (UniteKod, UniteAd) VALUES (?, ?)"), {code, name});
}

inline void materialClass(const QString &code, const QString &name, const QString &unit)
{
    Sql::exec(Database::connection(DbFile::Genel),
              QStringLiteral("INSERT INTO URUN_K (HesapKod, MalzAdi, Birimi) VALUES (?, ?, ?)"),
              {code, name, unit});
}

// The kind FCins is not passed in but derived from miktar: a valid received quantity makes a G
// line, an invalid one a C line. So 0 still gives G, {} gives C, and a line with both quantities
// empty is a C line.
inline void line(int fisNo, int satir, const QString &tarih, const QVariant &hesapKod, const QString &unite,
                 const QVariant &miktar, const QVariant &cikan, const QString &mark = QString(),
                 const QString &ozellik = QString(), const QString &sicil = QString(),
                 const QString &kime = QString())
{
    Sql::exec(Database::connection(DbFile::Envarta),
              QStringLiteral("INSERT INTO FIS (FisNo, FCins, Satir, Tarih, HesapKod, Unite, Miktar, Cikan,"
                             " FCinss, Ozellik, SicilNo, KimeVerildigi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {fisNo, miktar.isValid() ? QStringLiteral("G") : QStringLiteral("C"), satir, tarih, hesapKod,
               unite, miktar, cikan, mark, ozellik, sicil, kime});
}

inline void build()
{
    unit(QStringLiteral("01"), QStringLiteral("Müdürlük"));
    unit(QStringLiteral("02"), QStringLiteral("Muhasebe"));
    unit(QStringLiteral("03"), QStringLiteral("Arşiv"));
    materialClass(QStringLiteral("150 01 01 001"), QStringLiteral("Kurşun Kalem"), QStringLiteral("ADET"));
    materialClass(QStringLiteral("150 01 02 001"), QStringLiteral("Temizlik Bezi"), QStringLiteral("KUTU"));
    materialClass(QStringLiteral("253 02 01 001"), QStringLiteral("Klima"), QStringLiteral("ADET"));
    materialClass(QStringLiteral("255 01 03 001"), QStringLiteral("Çalışma Masası"), QStringLiteral("ADET"));
    // Same code as the row above under another name. The tests expect the name inserted first, so
    // the two must keep this order.
    materialClass(QStringLiteral("255 01 03 001"), QStringLiteral("Masa (eski kayıt)"), QStringLiteral("ADET"));
    materialClass(QStringLiteral("255 02 01 001"), QStringLiteral("Dolap"), QStringLiteral("ADET"));
    materialClass(QStringLiteral("255 09 09 001"), QStringLiteral("Hiç Hareketsiz"), QStringLiteral("ADET"));

    // 150 01 01 001: receipts 10 and 2,5, issue 4 -> 8,5
    line(1, 1, "2024-01-10", "150 01 01 001", "", 10, {});
    line(2, 1, "2024-02-10", "150 01 01 001", "", 2.5, {});
    line(3, 1, "2024-03-10", "150 01 01 001", "01", {}, 4, "", "Mavi", "", "Ali");
    // 255 01 03 001: receipt 5, issue 2, write-off 1 -> 4
    line(4, 1, "2024-01-15", "255 01 03 001", "", 5, {}, "", "Meşe");
    line(5, 1, "2024-04-01", "255 01 03 001", "01", {}, 2, "", "Meşe", "S-1", "Ayşe");
    line(6, 1, "2024-05-01", "255 01 03 001", "01", {}, 1, "D", "Meşe", "S-2", "Veli");
    // 150 01 02 001: receipt 6, issue 3 marked written off (counted once) -> 3
    line(7, 1, "2024-01-20", "150 01 02 001", "", 6, {});
    line(8, 1, "2024-06-01", "150 01 02 001", "02", {}, 3, "D");
    // 253 02 01 001: receipts cancel out with an empty quantity line -> 0
    line(9, 1, "2024-02-01", "253 02 01 001", "02", 2, {}, "", "Split", "K-1", "Mehmet");
    line(9, 2, "2024-02-01", "253 02 01 001", "02", {}, {}, "", "Boş");
    line(10, 1, "2024-07-01", "253 02 01 001", "02", {}, 2, "D", "Split", "K-1");
    // 255 09 09 001: only outside the dates (2023); a line without a class code
    line(11, 1, "2023-05-05", "255 09 09 001", "03", 1, {});
    line(12, 1, "2024-05-05", QVariant(), "03", 7, {});
    // unit 01, further lines for the lists
    line(13, 1, "2024-08-01", "255 02 01 001", "01", 3, 0, "", "Ceviz", "S-3", "Zeynep");
    // An unmarked issue outside class 150: the unit's list shows it as 0,5, but the book quantity
    // stays at 3.
    line(13, 2, "2024-08-01", "255 02 01 001", "01", {}, 0.5, "", "Ceviz", "S-4", "Zeynep");
    line(14, 1, "2025-09-01", "150 01 01 001", "01", {}, 1.5, "", "Kırmızı", "", "Ali");
    // One day past the 2024 range, so the dated reports leave it out while the one-unit report,
    // which takes no dates, counts the 9.
    line(15, 1, "2025-01-01", "255 01 03 001", "01", 9, {}, "", "Sonraki yıl");
    // A stored 0 and an empty quantity differ in the list: voucher 16 prints 0, while voucher 17
    // issues 0, falls back to its empty Miktar and prints a blank.
    line(16, 1, "2024-10-01", "150 01 02 001", "03", 0, {});
    line(17, 1, "2024-10-02", "150 01 02 001", "03", {}, 0);
}

} // namespace DurablesFixture
