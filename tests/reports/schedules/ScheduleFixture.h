#pragma once

#include "data/Database.h"
#include "data/Sql.h"

#include <QVariant>

// Accounts and voucher lines for the schedule tests, written straight into the
// test's own data folder.
namespace ScheduleFixture {

inline void account(const QString &code, const QString &name)
{
    Sql::exec(Database::connection(DbFile::Genel),
              QStringLiteral("INSERT INTO HESAP_K (HesapKod, HesapAd) VALUES (?, ?)"), {code, name});
}

// One voucher line; dates ISO, an empty date stored as none. A line with a
// quantity in is a receipt ("G"), one without an issue ("C"); mark and
// kabulTarih are the write-off mark and the write-off report's date.
inline void line(int fisNo, const QString &tarih, const QString &hesapKod, const QString &birimi,
                 const QVariant &miktar, const QVariant &cikan, const QVariant &fiyat,
                 const QString &mark = QString(), const QString &kabulTarih = QString(),
                 const QString &unite = QString(), int satir = 1)
{
    const auto orNull = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    Sql::exec(Database::connection(DbFile::Envarta),
              QStringLiteral("INSERT INTO FIS (FisNo, FCins, Satir, Tarih, HesapKod, Birimi, Miktar,"
                             " Cikan, BirimFiyat, FCinss, KabulTarih, Unite)"
                             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {fisNo, miktar.isValid() ? QStringLiteral("G") : QStringLiteral("C"), satir,
               orNull(tarih), hesapKod, birimi, miktar, cikan, fiyat, mark, orNull(kabulTarih), unite});
}

// The chart of accounts of the worked example: two consumable classes and one
// durable class, with their first-level accounts, a main account and a
// third-level code that no schedule lists.
inline void accounts()
{
    account(QStringLiteral("150"), QStringLiteral("İlk Madde ve Malzemeler"));
    account(QStringLiteral("150 01"), QStringLiteral("Kırtasiye ve Temizlik"));
    account(QStringLiteral("150 01 01"), QStringLiteral("Kırtasiye Malzemeleri"));
    account(QStringLiteral("150 01 02"), QStringLiteral("Temizlik Malzemeleri"));
    account(QStringLiteral("150 01 01 001"), QStringLiteral("Kurşun Kalem"));
    account(QStringLiteral("255 01"), QStringLiteral("Büro ve Bilgisayar"));
    account(QStringLiteral("255 01 03"), QStringLiteral("Büro Mobilyaları"));
}

// The six lines over 2022-2024:
//   1  2022  150 01 01  100 ADET in at 2,50
//   2  2023  150 01 01   40 ADET issued
//   3  2024  150 01 02   20 KUTU in at 12,75
//   4  2024  150 01 02    5 KUTU issued
//   5  2023  255 01 03    3 ADET in at 1.500
//   6  2024  255 01 03    2 TAKIM in at 1.800, one written off on 20.11.2024
inline void workedExample()
{
    accounts();
    line(1, "2022-03-01", "150 01 01 001", "ADET", 100, {}, 2.5);
    line(2, "2023-05-10", "150 01 01 001", "ADET", {}, 40, 2.5);
    line(3, "2024-02-01", "150 01 02 001", "KUTU", 20, {}, 12.75);
    line(4, "2024-06-15", "150 01 02 001", "KUTU", {}, 5, 12.75);
    line(5, "2023-09-01", "255 01 03 001", "ADET", 3, {}, 1500);
    line(6, "2024-04-01", "255 01 03 002", "TAKIM", 2, 1, 1800, "D", "2024-11-20");
}

} // namespace ScheduleFixture
