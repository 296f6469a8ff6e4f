#pragma once

#include "common/Amounts.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "vouchers/VoucherStore.h"
#include "writeoff/WriteOffStore.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVector>

// A school's store over two years, entered through the stores the voucher and
// write-off windows use: receipts in 2025 and 2026 with kuruş prices and VAT,
// issues to three units, and one write-off report that takes part of a
// receipt line, a whole issue line and the last item of a description, beside
// two write-offs the program refuses. Every report reads the same lines, so
// the reports can be compared with each other and with the figures worked out
// by hand (the table in tst_crossreports.cpp).
//
//   receipt 1/2025 (10.02.2025)            issue 1/2025 (05.03.2025)
//     1 A4 FOTOKOPİ KAĞIDI  40 PAKET   87,45  20%    1 HP BİLGİSAYAR        3 to 02
//     2 HP BİLGİSAYAR        5 ADET 18.750,33 20%    2 A4 FOTOKOPİ KAĞIDI  15 to 01
//     3 MEŞE ÇALIŞMA MASASI  4 ADET  2.340,50 10%    3 MEŞE ÇALIŞMA MASASI  2 to 01
//     4 KLİMA 12000 BTU      2 ADET 15.999,99 20%    4 KLİMA 12000 BTU      1 to 03
//   receipt 1/2026 (20.01.2026)            issue 1/2026 (15.02.2026)
//     1 CANON YAZICI         3 ADET  4.999,90 20%    1 CANON YAZICI         2 to 02
//     2 TONER                6 ADET  1.250,75 20%    2 TONER                4 to 02
//     3 HP BİLGİSAYAR        2 ADET 19.500,10 20%    3 HP BİLGİSAYAR        1 to 01
//   receipt 2/2026 (25.02.2026), amounts below a kuruş (line amounts 0,01 0,01 0,01 2,81 3.703,70)
//     1-3 ZIMBA TELİ          1 ADET      0,005  20%    issue 2/2026 (01.03.2026)
//     4 SIVI YAPIŞTIRICI   2,5 LİTRE     1,125  20%      1 ZIMBA TELİ           1 to 03
//     5 DOSYA DOLABI         3 ADET  1.234,5675 10%  (a price as the older version's files bring it)
//   write-off report 1/2026 (10.03.2026)
//     receipt 1/2025 line 2, 1 of the 5 computers (2 left in the store after it)
//     issue 1/2025 line 3, the 2 desks of unit 01, whole
//     receipt 1/2026 line 1, 1 printer: the store's last
//   write-off report 3/2026 (10.03.2026)
//     receipt 2/2026 line 5, 1 of the 3 filing cabinets (1.234,57)
//   refused, nothing written:
//     receipt 1/2025 line 3, 3 desks: the store holds 2 (the others are at unit 01)
//     issue 1/2025 line 1, 1 of the 3 computers of unit 02: an issue line leaves whole
// and, entered by the tests that ask for it (laterWriteOff), a report of the
// next year that takes lines of 2026:
//   write-off report 1/2027 (20.03.2027)
//     receipt 1/2026 line 3, 1 of the 2 computers left in the store
//     issue 1/2026 line 1, the 2 printers of unit 02, whole
namespace CrossReportFixture {

inline const QDate WriteOffDate{2026, 3, 10};
inline const QDate LaterWriteOffDate{2027, 3, 20};

struct Unit {
    const char *code;
    const char *name;
};
inline const Unit Units[] = {{"01", "Müdürlük"}, {"02", "Bilgisayar Sınıfı"}, {"03", "Kütüphane"}};

// One voucher line as typed into the voucher grid.
struct Line {
    const char *code;
    const char *ozellik;
    const char *birimi;
    const char *quantity;  // received on a receipt, given out on an issue
    const char *price;
    const char *rate;
    const char *unit;
    const char *person;
};

inline void masterData()
{
    QSqlDatabase genel = Database::connection(DbFile::Genel);
    for (const Unit &u : Units)
        Sql::exec(genel, QStringLiteral("INSERT INTO Unite_K (UniteKod, UniteAd) VALUES (?, ?)"),
                  {QString::fromUtf8(u.code), QString::fromUtf8(u.name)});
    const char *accounts[][2] = {
        {"150", "İlk Madde ve Malzemeler"},     {"150 01", "Kırtasiye ve Büro Malzemeleri"},
        {"150 01 01", "Kırtasiye Malzemeleri"}, {"253", "Tesis Makine ve Cihazlar"},
        {"253 02", "İklimlendirme Cihazları"},  {"253 02 01", "Klimalar"},
        {"255", "Demirbaşlar"},                 {"255 01", "Büro ve Bilgisayar Donanımı"},
        {"255 01 02", "Bilgisayarlar ve Yazıcılar"}, {"255 01 03", "Büro Mobilyaları"}};
    for (const auto &a : accounts)
        Sql::exec(genel, QStringLiteral("INSERT INTO HESAP_K (HesapKod, HesapAd) VALUES (?, ?)"),
                  {QString::fromUtf8(a[0]), QString::fromUtf8(a[1])});
    const char *classes[][3] = {{"150 01 01 001", "Fotokopi Kağıdı", "PAKET"},
                                {"150 01 01 002", "Toner", "ADET"},
                                {"253 02 01 001", "Split Klima", "ADET"},
                                {"255 01 02 001", "Masaüstü Bilgisayar", "ADET"},
                                {"255 01 02 002", "Lazer Yazıcı", "ADET"},
                                {"255 01 03 001", "Çalışma Masası", "ADET"},
                                {"150 01 01 003", "Zımba Teli", "ADET"},
                                {"150 01 01 004", "Yapıştırıcı", "LİTRE"},
                                {"255 01 03 002", "Dosya Dolabı", "ADET"}};
    for (const auto &c : classes)
        Sql::exec(genel, QStringLiteral("INSERT INTO URUN_K (HesapKod, MalzAdi, Birimi) VALUES (?, ?, ?)"),
                  {QString::fromUtf8(c[0]), QString::fromUtf8(c[1]), QString::fromUtf8(c[2])});
}

// Saves a voucher as the voucher window does; kind "G" receipt, "C" issue.
inline VoucherStore::SaveResult voucher(int fisNo, const QString &kind, const QDate &date,
                                        const QVector<Line> &lines)
{
    VoucherHeader h;
    h.fisNo = fisNo;
    h.kind = kind;
    h.tarih = date;
    h.kabulTarih = date;
    h.kabulSayi = QString::number(100 + fisNo);
    h.teslimAlan = QStringLiteral("ŞÜKRÜ GÜNEŞ");
    QVector<VoucherGridRow> rows;
    for (const Line &l : lines) {
        VoucherGridRow r;
        r.cells = QStringList(Col::Count);
        r.cells[Col::HesapKod] = QString::fromUtf8(l.code);
        r.cells[Col::Ozellik] = QString::fromUtf8(l.ozellik);
        r.cells[Col::Birimi] = QString::fromUtf8(l.birimi);
        r.cells[kind == QLatin1String("G") ? Col::Miktar : Col::Cikan] = QString::fromUtf8(l.quantity);
        r.cells[Col::BirimFiyat] = QString::fromUtf8(l.price);
        r.cells[Col::KDV] = QString::fromUtf8(l.rate);
        r.cells[Col::BelgeTarih] = date.toString(QStringLiteral("dd.MM.yyyy"));
        r.cells[Col::Unite] = QString::fromUtf8(l.unit);
        r.cells[Col::IslemTur] = kind == QLatin1String("G") ? QStringLiteral("1") : QStringLiteral("10");
        r.cells[Col::KimeVerildigi] = QString::fromUtf8(l.person);
        rows << r;
    }
    return VoucherStore().save(h, kind == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("G"), rows,
                               date.year());
}

// A write-off grid row naming a stored line, with the cells the item picker
// writes (its VAT rate included) and the quantity typed.
inline WriteOffRow picked(int fisNo, const QString &kind, int year, int satir, const QString &quantity)
{
    WriteOffRow row;
    row.cells = QStringList(DusumCol::Count);
    row.kind = kind;
    QSqlQuery q = Sql::exec(Database::connection(DbFile::Envarta),
                            QStringLiteral("SELECT Unite, HesapKod, Ozellik, Birimi, BirimFiyat, Tarih, SicilNo,"
                                           " KDV FROM FIS WHERE FisNo = ? AND FCins = ? AND substr(Tarih,1,4) = ?"
                                           " AND Satir = ?"),
                            {fisNo, kind, QString::number(year), satir});
    if (!q.next())
        return row;
    const QDate date = QDate::fromString(q.value(5).toString(), QStringLiteral("yyyy-MM-dd"));
    row.cells[DusumCol::Unite] = q.value(0).toString();
    row.cells[DusumCol::HesapKod] = q.value(1).toString();
    row.cells[DusumCol::Ozellik] = q.value(2).toString();
    row.cells[DusumCol::Birimi] = q.value(3).toString();
    row.cells[DusumCol::Miktar] = quantity;
    row.cells[DusumCol::BirimFiyat] = Amounts::generalForm(q.value(4).toDouble());
    row.cells[DusumCol::Tarih] = date.toString(QStringLiteral("dd.MM.yyyy"));
    row.cells[DusumCol::FisNo] = QString::number(fisNo);
    row.cells[DusumCol::Yil] = QString::number(date.year());
    row.cells[DusumCol::Satir] = QString::number(satir);
    row.cells[DusumCol::SicilNo] = q.value(6).toString();
    row.cells[DusumCol::KDV] = q.value(7).toString();
    return row;
}

inline WriteOffHeader writeOffHeader(int fisNo, const QDate &date = WriteOffDate)
{
    WriteOffHeader h;
    h.fisNo = fisNo;
    h.tarih = date;
    h.komisyonBaskaniAdi = QStringLiteral("AYŞE YILMAZ");
    h.komisyonBaskaniUnvani = QStringLiteral("Müdür Yardımcısı");
    h.uyeAdi = QStringLiteral("HASAN KAYA");
    h.uyeUnvani = QStringLiteral("Bilişim Öğretmeni");
    return h;
}

// What building the scenario answered; every save but the refused ones is ok.
struct Outcome {
    QStringList failures;  // saves that should have worked, with their messages
    WriteOffStore::Result refusedFromStore;
    WriteOffStore::Result refusedIssuePart;
};

// The vouchers of the scenario, by number, kind and year.
struct VoucherKeyOf {
    int no;
    const char *kind;
    int year;
};
inline const VoucherKeyOf Vouchers[] = {{1, "G", 2025}, {1, "C", 2025}, {1, "G", 2026},
                                        {1, "C", 2026}, {2, "G", 2026}, {2, "C", 2026}};

inline Outcome build()
{
    Outcome out;
    masterData();
    auto check = [&out](const QString &what, bool ok, const QString &message) {
        if (!ok)
            out.failures << what + QStringLiteral(": ") + message;
    };
    const struct {
        int no;
        const char *kind;
        QDate date;
        QVector<Line> lines;
    } vouchers[] = {
        {1, "G", QDate(2025, 2, 10),
         {{"150 01 01 001", "A4 FOTOKOPİ KAĞIDI", "PAKET", "40", "87,45", "20", "", ""},
          {"255 01 02 001", "HP BİLGİSAYAR", "ADET", "5", "18.750,33", "20", "", ""},
          {"255 01 03 001", "MEŞE ÇALIŞMA MASASI", "ADET", "4", "2.340,50", "10", "", ""},
          {"253 02 01 001", "KLİMA 12000 BTU", "ADET", "2", "15.999,99", "20", "", ""}}},
        {1, "C", QDate(2025, 3, 5),
         {{"255 01 02 001", "HP BİLGİSAYAR", "ADET", "3", "18.750,33", "20", "02", "AHMET YILMAZ"},
          {"150 01 01 001", "A4 FOTOKOPİ KAĞIDI", "PAKET", "15", "87,45", "20", "01", "ZEYNEP AK"},
          {"255 01 03 001", "MEŞE ÇALIŞMA MASASI", "ADET", "2", "2.340,50", "10", "01", "AYŞE KAYA"},
          {"253 02 01 001", "KLİMA 12000 BTU", "ADET", "1", "15.999,99", "20", "03", "MEHMET ÖZ"}}},
        {1, "G", QDate(2026, 1, 20),
         {{"255 01 02 002", "CANON YAZICI", "ADET", "3", "4.999,90", "20", "", ""},
          {"150 01 01 002", "TONER", "ADET", "6", "1.250,75", "20", "", ""},
          {"255 01 02 001", "HP BİLGİSAYAR", "ADET", "2", "19.500,10", "20", "", ""}}},
        {1, "C", QDate(2026, 2, 15),
         {{"255 01 02 002", "CANON YAZICI", "ADET", "2", "4.999,90", "20", "02", "AHMET YILMAZ"},
          {"150 01 01 002", "TONER", "ADET", "4", "1.250,75", "20", "02", "AHMET YILMAZ"},
          {"255 01 02 001", "HP BİLGİSAYAR", "ADET", "1", "19.500,10", "20", "01", "ZEYNEP AK"}}},
        {2, "G", QDate(2026, 2, 25),
         {{"150 01 01 003", "ZIMBA TELİ", "ADET", "1", "0,005", "20", "", ""},
          {"150 01 01 003", "ZIMBA TELİ", "ADET", "1", "0,005", "20", "", ""},
          {"150 01 01 003", "ZIMBA TELİ", "ADET", "1", "0,005", "20", "", ""},
          {"150 01 01 004", "SIVI YAPIŞTIRICI", "LİTRE", "2,5", "1,125", "20", "", ""},
          {"255 01 03 002", "DOSYA DOLABI", "ADET", "3", "1.234,5675", "10", "", ""}}},
        {2, "C", QDate(2026, 3, 1),
         {{"150 01 01 003", "ZIMBA TELİ", "ADET", "1", "0,005", "20", "03", "FATMA DEMİR"}}},
    };
    for (const auto &v : vouchers) {
        const VoucherStore::SaveResult r = voucher(v.no, QString::fromLatin1(v.kind), v.date, v.lines);
        check(QStringLiteral("fiş %1 %2 %3").arg(v.no).arg(QString::fromLatin1(v.kind)).arg(v.date.year()),
              r.ok(), r.message);
    }

    WriteOffStore store;
    const WriteOffStore::Result saved =
        store.save(writeOffHeader(1),
                   {picked(1, QStringLiteral("G"), 2025, 2, QStringLiteral("1")),
                    picked(1, QStringLiteral("C"), 2025, 3, QStringLiteral("2")),
                    picked(1, QStringLiteral("G"), 2026, 1, QStringLiteral("1"))},
                   WriteOffDate.year());
    check(QStringLiteral("tutanak 1"), saved.ok(), saved.message);
    const WriteOffStore::Result third =
        store.save(writeOffHeader(3), {picked(2, QStringLiteral("G"), 2026, 5, QStringLiteral("1"))},
                   WriteOffDate.year());
    check(QStringLiteral("tutanak 3"), third.ok(), third.message);
    out.refusedFromStore =
        store.save(writeOffHeader(2), {picked(1, QStringLiteral("G"), 2025, 3, QStringLiteral("3"))},
                   WriteOffDate.year());
    out.refusedIssuePart =
        store.save(writeOffHeader(2), {picked(1, QStringLiteral("C"), 2025, 1, QStringLiteral("1"))},
                   WriteOffDate.year());
    return out;
}

// Write-off report 1/2027, dated in the year after the lines it takes.
inline WriteOffStore::Result laterWriteOff()
{
    return WriteOffStore().save(writeOffHeader(1, LaterWriteOffDate),
                                {picked(1, QStringLiteral("G"), 2026, 3, QStringLiteral("1")),
                                 picked(1, QStringLiteral("C"), 2026, 1, QStringLiteral("2"))},
                                LaterWriteOffDate.year());
}

} // namespace CrossReportFixture
