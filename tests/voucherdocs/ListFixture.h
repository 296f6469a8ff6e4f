/*
 * Fills the Envarta database with a fixed set of voucher heads (FIS_B) and voucher lines (FIS) for
 * list tests. Calling fill() is enough: it creates both tables, then inserts through two small
 * helpers on the same connection. Nothing is cleared beforehand and the tables have no unique key,
 * so a second fill on the same database doubles every row.
 */
#pragma once

#include "data/Database.h"
#include "data/Sql.h"

#include <QVariant>

// A small set of vouchers and voucher lines over two years, both kinds, the
// three write-off marks ("", none, "D"), a quantity typed with a comma and
// texts with an apostrophe, "%" and "_".
namespace ListFixture {

// The handle is passed by value, but copies of a QSqlDatabase refer to the same connection.
inline void createTables(QSqlDatabase db)
{
    Sql::exec(db, "CREATE TABLE IF NOT EXISTS FIS_B ("
                  " FisNo INTEGER, Tarih TEXT, KabulSayi TEXT, KabulTarih TEXT,"
                  " TeslimAlan TEXT, NeredenGeldigi TEXT, FCins TEXT, Ozellik TEXT,"
                  " BelgeTarih TEXT, BelgeSayi TEXT, BelgeTur TEXT)");
    // Two columns differ by one letter: FCinss takes the write-off mark, FCins the voucher kind.
    Sql::exec(db, "CREATE TABLE IF NOT EXISTS FIS ("
                  " FCinss TEXT, Satir INTEGER, Tarih TEXT, FisNo INTEGER, HesapKod TEXT,"
                  " Ozellik TEXT, Birimi TEXT, Miktar REAL, FCins TEXT, BirimFiyat REAL,"
                  " BelgeTarih TEXT, BelgeSayi TEXT, Unite TEXT, IslemTur INTEGER,"
                  " SicilNo TEXT, KDV REAL, Cikan REAL, KimeVerildigi TEXT, AmbarNo REAL,"
                  " OzelKod TEXT, KabulTarih TEXT, KabulSayi TEXT)");
}

// The date is text written year first, so comparing strings also orders by time. KabulSayi,
// KabulTarih and BelgeTur are not set and stay NULL.
inline void header(QSqlDatabase db, int no, const char *date, const char *kind, const QString &ozellik,
                   const QString &teslimAlan, const QString &nereden, const QString &belgeSayi)
{
    Sql::exec(db, "INSERT INTO FIS_B (FisNo, Tarih, FCins, Ozellik, TeslimAlan, NeredenGeldigi,"
                  " BelgeTarih, BelgeSayi) VALUES (?,?,?,?,?,?,?,?)",
              {no, QString(date), QString(kind), ozellik, teslimAlan, nereden,
               QString("01.01.2024"), belgeSayi});
}

// Quantity, issued amount and price are variants so that a caller can pass a number, text or NULL.
inline void line(QSqlDatabase db, int no, const char *date, const char *kind, int satir,
                 const QVariant &mark, const QString &ozellik, const QString &hesapKod,
                 const QVariant &miktar, const QVariant &cikan, const QVariant &fiyat,
                 const QString &unite = QString(), const QString &kime = QString(),
                 double kdv = 18)
{
    // The values are bound by position and must follow the column list: mark comes first, kind
    // ninth, and cikan last although it is an earlier parameter.
    Sql::exec(db, "INSERT INTO FIS (FCinss, Satir, Tarih, FisNo, HesapKod, Ozellik, Birimi,"
                  " Miktar, FCins, BirimFiyat, BelgeTarih, Unite, KimeVerildigi, KDV, Cikan)"
                  " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
              {mark, satir, QString(date), no, hesapKod, ozellik, QString("ADET"), miktar,
               QString(kind), fiyat, QString("05.01.2024"), unite, kime, kdv, cikan});
}

inline void fill()
{
    QSqlDatabase db = Database::connection(DbFile::Envarta);
    createTables(db);
    const QVariant none{};  // NULL
    // A number alone does not identify a voucher: 1 is a "G" of 2023 and a "C" of 2024, while 2 is
    // a "G" of 2024 and a "C" of 2023. Numbers 15 and 16 tell numeric order from text order, where
    // "15" comes before "2".
    header(db, 1, "2023-03-01", "G", "KALEM", "ALİ", "DEPO", "A1");
    header(db, 2, "2024-02-10", "G", "ŞEKER", "Ayşe", "O'NEIL LTD", "B%2");
    header(db, 3, "2024-05-05", "G", "ÇAY 100%", "ali veli", "MARKET", "A_3");
    header(db, 15, "2024-06-01", "G", "DEFTER", "MEHMET", "DEPO", "C4");
    header(db, 16, "2024-07-01", "G", "ŞEMSİYE", "ÇAĞLA", "ÇARŞI", "C5");
    header(db, 1, "2024-01-05", "C", "ŞEKER", "ZEKİ", "", "D1");
    header(db, 2, "2023-09-09", "C", "KALEM", "ZEKİ", "", "D2");

    line(db, 1, "2023-03-01", "G", 1, QString(""), "KALEM", "150 01 01 001", 10, 0, 2.5);
    // The quantity is bound as the text "2,5", not as the number 2.5.
    line(db, 2, "2024-02-10", "G", 1, none, "ŞEKER", "150 01 02 001", QString("2,5"), 0, 30);
    // Received 5 and issued 5, so nothing is left, whereas the first line still has all 10.
    line(db, 3, "2024-05-05", "G", 1, QString(""), "O'NEIL KAHVE", "150 01 02 002", 5, 5, 100);
    line(db, 15, "2024-06-01", "G", 1, QString("D"), "DOLAP", "255 01 01 001", 1, 1, 500,
         QString(), "ALİ");
    // An issue has no received quantity, only 1 issued. It shares account 150 01 02 001 with
    // receipt 2, so grouping by account brings both kinds together.
    line(db, 1, "2024-01-05", "C", 1, QString(""), "ŞEKER", "150 01 02 001", none, 1, 30,
         "12", "AYŞE");
    // Number 20 has no head, while heads 16 and the "C" 2 have no lines, so a join of the two
    // tables drops rows from either side.
    line(db, 20, "2024-08-08", "G", 1, none, "ÇAY 100%", "150 01 03 001", 3, 0, 1);
}

} // namespace ListFixture
