#include "VoucherDataGenerator.h"

#include "data/Database.h"
#include "data/Sql.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <random>

namespace {

struct ClassDef {
    const char *code;
    const char *name;
    const char *unit;
    const char *vat;
};

// A store of a school: consumables (150) and durables (253, 254, 255).
const ClassDef Classes[] = {
    {"150 01 01 001", "Fotokopi Kağıdı", "PAKET", "18"},
    {"150 01 01 002", "Dosya", "ADET", "18"},
    {"150 01 01 003", "Tükenmez Kalem", "ADET", "18"},
    {"150 01 01 004", "Toner", "ADET", "18"},
    {"150 01 02 001", "Temizlik Deterjanı", "LİTRE", "18"},
    {"150 01 02 002", "Çöp Torbası", "RULO", "18"},
    {"150 01 03 001", "Ampul", "ADET", "18"},
    {"150 01 04 001", "Tebeşir", "KUTU", "8"},
    {"150 02 01 001", "Motorin", "LİTRE", "18"},
    {"150 03 01 001", "Ekmek", "ADET", "1"},
    {"253 01 01 001", "Öğrenci Sırası", "ADET", "18"},
    {"253 01 01 002", "Öğretmen Masası", "ADET", "18"},
    {"253 01 01 003", "Sandalye", "ADET", "18"},
    {"253 01 02 001", "Dosya Dolabı", "ADET", "18"},
    {"253 01 02 002", "Kitaplık", "ADET", "18"},
    {"253 02 01 001", "Yazı Tahtası", "ADET", "18"},
    {"253 02 02 001", "Projeksiyon Cihazı", "ADET", "18"},
    {"253 03 01 001", "Bilgisayar", "ADET", "18"},
    {"253 03 01 002", "Dizüstü Bilgisayar", "ADET", "18"},
    {"253 03 02 001", "Yazıcı", "ADET", "18"},
    {"253 03 03 001", "Tarayıcı", "ADET", "18"},
    {"254 01 01 001", "Servis Aracı", "ADET", "18"},
    {"255 01 01 001", "Buzdolabı", "ADET", "18"},
    {"255 01 02 001", "Çamaşır Makinesi", "ADET", "18"},
    {"255 02 01 001", "Klima", "ADET", "18"},
    {"255 03 01 001", "Spor Malzemesi Seti", "TAKIM", "18"},
    {"255 04 01 001", "Mikroskop", "ADET", "18"},
    {"255 05 01 001", "Müzik Aleti", "ADET", "18"},
};

const char *const Units[][2] = {
    {"1", "Müdür Odası"},          {"2", "Müdür Yardımcısı Odası"}, {"3", "Öğretmenler Odası"},
    {"4", "Bilgisayar Sınıfı"},    {"5", "Fizik Laboratuvarı"},     {"6", "Kimya Laboratuvarı"},
    {"7", "Kütüphane"},            {"8", "Spor Salonu"},            {"9", "Yemekhane"},
    {"10", "Konferans Salonu"},    {"11", "Rehberlik Servisi"},     {"12", "Memur Odası"},
    {"13", "9-A Sınıfı"},          {"14", "9-B Sınıfı"},            {"15", "10-A Sınıfı"},
    {"16", "10-B Sınıfı"},         {"17", "11-A Sınıfı"},           {"18", "12-A Sınıfı"},
    {"19", "Pansiyon"},            {"20", "Kazan Dairesi"},
};

const char *const Brands[] = {"ARÇELİK", "VESTEL", "HP", "CANON", "EPSON", "KOLTUKSAN", "MEB",
                              "FABER", "STABİLO", "PHILIPS", "SAMSUNG", "LENOVO", "YERLİ",
                              "ÇELİK", "AHŞAP", "A4 80GR", "MAVİ", "KIRMIZI", "BÜYÜK BOY", "KÜÇÜK"};

const char *const People[] = {"AHMET YILMAZ", "AYŞE KAYA", "MEHMET DEMİR", "FATMA ÇELİK",
                              "ALİ ŞAHİN", "ZEYNEP ARSLAN", "HÜSEYİN DOĞAN", "EMİNE KILIÇ"};

const char *const Sources[] = {"MİLLİ EĞİTİM MÜDÜRLÜĞÜ", "OKUL AİLE BİRLİĞİ", "BAĞIŞ", "İHALE",
                               "DOĞRUDAN TEMİN", "DEVİR"};

void prepare(QSqlQuery &q, const QString &sql)
{
    if (!q.prepare(sql))
        throw Sql::Error(q.lastError().text().toStdString());
}

void run(QSqlQuery &q)
{
    if (!q.exec())
        throw Sql::Error(q.lastError().text().toStdString());
}

} // namespace

QStringList VoucherDataGenerator::classCodes()
{
    QStringList out;
    for (const ClassDef &c : Classes)
        out << QString::fromUtf8(c.code);
    return out;
}

VoucherDataGenerator::Result VoucherDataGenerator::generate(const Options &o)
{
    Result r;
    QElapsedTimer timer;
    timer.start();
    std::mt19937 rng(o.seed);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };

    QSqlDatabase genel = Database::connection(DbFile::Genel);
    const Sql::Result g = Sql::transaction(genel, [&] {
        Sql::exec(genel, QStringLiteral("CREATE TABLE IF NOT EXISTS URUN_K (HesapKod TEXT, MalzAdi TEXT, Birimi TEXT, KDV1 TEXT)"));
        Sql::exec(genel, QStringLiteral("CREATE TABLE IF NOT EXISTS Unite_K (UniteKod TEXT, UniteAd TEXT)"));
        for (const ClassDef &c : Classes) {
            Sql::exec(genel, QStringLiteral("INSERT INTO URUN_K (HesapKod, MalzAdi, Birimi, KDV1) VALUES (?,?,?,?)"),
                      {QString::fromUtf8(c.code), QString::fromUtf8(c.name), QString::fromUtf8(c.unit),
                       QString::fromUtf8(c.vat)});
            ++r.classes;
        }
        for (const auto &u : Units) {
            Sql::exec(genel, QStringLiteral("INSERT OR IGNORE INTO Unite_K (UniteKod, UniteAd) VALUES (?,?)"),
                      {QString::fromUtf8(u[0]), QString::fromUtf8(u[1])});
            ++r.units;
        }
    });
    if (!g) {
        r.error = g.error;
        return r;
    }

    QSqlDatabase db = Database::connection(DbFile::Envarta);
    const int classCount = int(std::size(Classes));
    const int unitCount = int(std::size(Units));
    const Sql::Result e = Sql::transaction(db, [&] {
        QSqlQuery header(db), line(db);
        prepare(header, QStringLiteral(
            "INSERT INTO FIS_B (FisNo, Tarih, KabulSayi, KabulTarih, TeslimAlan, NeredenGeldigi, FCins,"
            " Ozellik, BelgeTarih, BelgeSayi, BelgeTur) VALUES (?,?,?,?,?,?,?,?,?,?,?)"));
        prepare(line, QStringLiteral(
            "INSERT INTO FIS (FCinss, Satir, Tarih, FisNo, HesapKod, Ozellik, Birimi, Miktar, FCins,"
            " BirimFiyat, BelgeTarih, BelgeSayi, Unite, IslemTur, SicilNo, KDV, Cikan, KimeVerildigi,"
            " AmbarNo, OzelKod, KabulTarih, KabulSayi) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));

        const int perYear = (o.lines + o.years - 1) / o.years;
        for (int y = 0; y < o.years && r.lines < o.lines; ++y) {
            const int year = o.firstYear + y;
            int yearLines = 0;
            int numbers[2] = {0, 0};
            const int days = QDate(year, 1, 1).daysInYear();
            // Dates rise through the year as the numbers do.
            int dayCursor = 0;
            while (yearLines < perYear && r.lines < o.lines) {
                const int k = pick(10) < 6 ? 0 : 1;
                const QString kind = k == 0 ? QStringLiteral("G") : QStringLiteral("C");
                const int no = ++numbers[k];
                dayCursor = std::min(days - 1, dayCursor + (pick(3) == 0 ? 1 : 0));
                const QDate date = QDate(year, 1, 1).addDays(dayCursor);
                const QString iso = date.toString(Qt::ISODate);
                int count = 1 + pick(o.maxLinesPerVoucher);
                count = std::min(count, o.lines - r.lines);
                const QString belgeSayi = QString::number(1000 + pick(9000));
                const QString person = QString::fromUtf8(People[pick(int(std::size(People)))]);
                const QString source = k == 0 ? QString::fromUtf8(Sources[pick(int(std::size(Sources)))]) : QString();
                QString firstDesc;
                for (int s = 1; s <= count; ++s) {
                    const ClassDef &c = Classes[pick(classCount)];
                    const QString code = QString::fromUtf8(c.code);
                    const QString desc = (QString::fromUtf8(c.name) + u' '
                                          + QString::fromUtf8(Brands[pick(int(std::size(Brands)))]))
                                             .toUpper()
                                             .left(30);
                    if (s == 1)
                        firstDesc = desc;
                    const double qty = 1 + pick(40);
                    const double price = (100 + pick(500000)) / 100.0;
                    const QString unit = k == 1 ? QString::fromUtf8(Units[pick(unitCount)][0]) : QString();
                    const QString sicil = QString(code).remove(u' ') + QString::number(year)
                                          + QString::number(no) + QString::number(s);
                    const QVariantList values = {
                        QStringLiteral(""), s, iso, no, code, desc, QString::fromUtf8(c.unit),
                        k == 0 ? QVariant(qty) : QVariant(QMetaType::fromType<double>()), kind, price, iso,
                        belgeSayi, unit, k == 0 ? 1 + pick(8) : 9 + pick(11), sicil,
                        QString::fromUtf8(c.vat).toInt(), k == 1 ? QVariant(qty) : QVariant(QMetaType::fromType<double>()),
                        k == 1 ? person : QString(), 0, QStringLiteral(""), iso, belgeSayi};
                    for (int i = 0; i < values.size(); ++i)
                        line.bindValue(i, values.at(i));
                    run(line);
                }
                const QVariantList hv = {no, iso, belgeSayi, iso, person, source, kind, firstDesc, iso,
                                         belgeSayi, k == 0 ? QStringLiteral("Fatura") : QStringLiteral("İstekBelgesi")};
                for (int i = 0; i < hv.size(); ++i)
                    header.bindValue(i, hv.at(i));
                run(header);
                if (r.vouchers % 97 == 0)
                    r.sample << VoucherRef{no, kind, year, count};
                ++r.vouchers;
                r.lines += count;
                yearLines += count;
            }
        }
    });
    if (!e) {
        r.error = e.error;
        return r;
    }
    Sql::exec(db, QStringLiteral("ANALYZE"));
    r.ok = true;
    r.seconds = timer.elapsed() / 1000.0;
    return r;
}
