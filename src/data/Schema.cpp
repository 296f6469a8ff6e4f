#include "data/Schema.h"

#include "data/Sql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

// Every table and index of the program. CREATE ... IF NOT EXISTS statements run
// at each start, so a missing table is made again; changes to existing tables
// go into the upgrade list below with the version they bring a file to.
//
// Each subsystem keeps its own block; money and quantities are REAL, dates ISO
// "yyyy-MM-dd" TEXT.

namespace {

// The lines of one class code in the order of their descriptions, with the
// mark and quantities the movement list filters them by: a class's list reads
// its first screen from here, however many lines the class has.
const char *const ClassLinesIndex = "CREATE INDEX IF NOT EXISTS FIS_HesapKod_Liste"
                                    " ON FIS (HesapKod, Ozellik COLLATE TR, FCinss, Miktar, Cikan)";

const char *const MaterialIndex = "CREATE INDEX IF NOT EXISTS FIS_Malzeme"
                                  " ON FIS (HesapKod, FisNo, Tarih, Satir, IslemTur, Unite, Miktar, Cikan,"
                                  " BirimFiyat, KDV, FCinss, KimeVerildigi, Ozellik, Birimi, KabulTarih)";
// The written-off lines of each class code with what the ledgers complete
// them by: what a line gave out before its mark, the report's number and date.
const char *const ClassMarksIndex = "CREATE INDEX IF NOT EXISTS FIS_Dusum_Malzeme"
                                    " ON FIS (HesapKod, FCinss, OncekiCikan, Miktar, Cikan, KabulSayi, KabulTarih)"
                                    " WHERE FCinss = 'D'";
const char *const UnitIndex = "CREATE INDEX IF NOT EXISTS FIS_Unite_Liste"
                              " ON FIS (Unite, FisNo, Tarih, Satir, HesapKod, FCinss, Miktar, Cikan,"
                              " Ozellik, KimeVerildigi, SicilNo)";
// The written-off lines of each report (year of the report's date, number).
const char *const WriteOffMarkIndex = "CREATE INDEX IF NOT EXISTS FIS_Dusum_Tutanak"
                                      " ON FIS (substr(KabulTarih,1,4), KabulSayi) WHERE FCinss = 'D'";

QStringList genelTables()
{
    return {
        // ---- settings row ----
        // One row, key Anahtar = 1: officers, institution, committee, working period, rates.
        QStringLiteral("CREATE TABLE IF NOT EXISTS Sabit ("
                       "Anahtar INTEGER PRIMARY KEY, "
                       "itaAmiri TEXT, itaAmiriAd TEXT, "
                       "EnvartaMemuru1 TEXT, EnvartaMemuru2 TEXT, "
                       "Muhasebeci1 TEXT, Muhasebeci2 TEXT, "
                       "AmbarMemur TEXT, AmbarMemurAd TEXT, "
                       "SubeMudur1 TEXT, SubeMudur2 TEXT, "
                       "UstYonetici1 TEXT, UstYonetici2 TEXT, "
                       "HarcamaYetkilisi1 TEXT, HarcamaYetkilisi2 TEXT, "
                       "ilAdi TEXT, ilKod TEXT, BirimAd TEXT, BirimKod TEXT, "
                       "MuhasebeBirimiAdi TEXT, MuhasebeBirimiKod TEXT, "
                       "KurumAdi TEXT, KurumKod TEXT, "
                       "SayimBaskan TEXT, SayimBaskanUnvan TEXT, "
                       "SayimUye1 TEXT, SayimUyeUnvan1 TEXT, "
                       "SayimUye2 TEXT, SayimUyeUnvan2 TEXT, "
                       "CalisAy INTEGER, CalisYil INTEGER, "
                       "KDV1 TEXT, DamgaOran1 TEXT)"),

        // ---- master data: units, accounts, material classes ----
        QStringLiteral("CREATE TABLE IF NOT EXISTS Unite_K ("
                       "UniteKod TEXT NOT NULL PRIMARY KEY, UniteAd TEXT)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS Unite_K_UniteAd ON Unite_K(UniteAd)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS HESAP_K ("
                       "HesapKod TEXT NOT NULL PRIMARY KEY, HesapAd TEXT)"),
        // HesapKod is empty (NULL) on classes imported from the previous version
        // and not coded yet; a code may be stored twice in old data.
        QStringLiteral("CREATE TABLE IF NOT EXISTS URUN_K ("
                       "HesapKod TEXT, MalzAdi TEXT, Birimi TEXT, KDV1 TEXT, Barkod TEXT, "
                       "Stok REAL NOT NULL DEFAULT 0, EskiKod TEXT)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS URUN_K_HesapKod ON URUN_K(HesapKod)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS URUN_K_MalzAdi ON URUN_K(MalzAdi)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS URUN_K_EskiKod ON URUN_K(EskiKod)"),

        // ---- choices kept between openings of a window (folders chosen last) ----
        QStringLiteral("CREATE TABLE IF NOT EXISTS Ayar (Ad TEXT NOT NULL PRIMARY KEY, Deger TEXT)"),
    };
}

QStringList envartaTables()
{
    return {
        // ---- vouchers and voucher lines ----
        // A voucher is found by number + kind + year of its date; the year is
        // substr(Tarih,1,4) of the ISO date, indexed as that expression.
        QStringLiteral("CREATE TABLE IF NOT EXISTS FIS_B ("
                       " FisNo INTEGER, Tarih TEXT, KabulSayi TEXT, KabulTarih TEXT,"
                       " TeslimAlan TEXT, NeredenGeldigi TEXT, FCins TEXT, Ozellik TEXT,"
                       " BelgeTarih TEXT, BelgeSayi TEXT, BelgeTur TEXT)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS FIS_B_Anahtar"
                       " ON FIS_B (FCins, substr(Tarih,1,4), FisNo)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS FIS_B_Tarih ON FIS_B (Tarih)"),
        // The voucher list of every year in number order, and the person and
        // source lists of the voucher window, each value read once from the index.
        QStringLiteral("CREATE INDEX IF NOT EXISTS FIS_B_TurNo ON FIS_B (FCins, FisNo)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS FIS_B_TeslimAlan ON FIS_B (FCins, TeslimAlan)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS FIS_B_NeredenGeldigi ON FIS_B (FCins, NeredenGeldigi)"),
        // One row per voucher line. FCinss "D", Cikan, KabulSayi and KabulTarih
        // carry the write-off mark of a line.
        QStringLiteral("CREATE TABLE IF NOT EXISTS FIS ("
                       " FCinss TEXT, Satir INTEGER, Tarih TEXT, FisNo INTEGER, HesapKod TEXT,"
                       " Ozellik TEXT, Birimi TEXT, Miktar REAL, FCins TEXT, BirimFiyat REAL,"
                       " BelgeTarih TEXT, BelgeSayi TEXT, Unite TEXT, IslemTur INTEGER,"
                       " SicilNo TEXT, KDV REAL, Cikan REAL, KimeVerildigi TEXT, AmbarNo REAL,"
                       " OzelKod TEXT, KabulTarih TEXT, KabulSayi TEXT,"
                       " OncekiCikan REAL, OncekiKabulSayi TEXT, OncekiKabulTarih TEXT)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS FIS_Anahtar"
                       " ON FIS (FisNo, FCins, substr(Tarih,1,4), Satir)"),

        // Each index here costs every save of a line a write; each serves
        // lists or reports that name it (the plan test holds them to it).

        // ---- a class's lines: ledgers, schedules, count report, store reports ----
        // The lines of each class code in ledger order (number, date, line)
        // with every column these reports read, straight from the index: one
        // class's ledger is one short run of it, and a report over every line
        // reads it from end to end (in parts side by side, ParallelRead),
        // never the table.
        QString::fromLatin1(MaterialIndex),
        // Its written-off lines, a few in a hundred: a ledger reads a class's
        // marks in one short run here, not line by line from the table.
        QString::fromLatin1(ClassMarksIndex),

        // ---- voucher lists: the orders and starts-with filters of the list windows ----
        // The material-movement list opens sorted by description in Turkish order
        // and finds descriptions by their Turkish upper case (the TR order
        // makes equal what trupper() makes equal).
        // The class code, mark and quantities ride along, so that a filter on
        // them is checked from the index alone while the list walks it in order.
        QStringLiteral("CREATE INDEX IF NOT EXISTS FIS_Ozellik_Liste"
                       " ON FIS (Ozellik COLLATE TR, HesapKod, FCinss, Miktar, Cikan)"),
        // The written-off lines (a few in a hundred), in the same order.
        QStringLiteral("CREATE INDEX IF NOT EXISTS FIS_Dusulen_TR"
                       " ON FIS (Ozellik COLLATE TR, HesapKod, FCinss, Miktar, Cikan) WHERE FCinss = 'D'"),
        QString::fromLatin1(ClassLinesIndex),
        QStringLiteral("CREATE INDEX IF NOT EXISTS FIS_Tarih ON FIS (Tarih)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS FIS_BirimFiyat ON FIS (BirimFiyat)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS FIS_KimeVerildigi_TR ON FIS (KimeVerildigi COLLATE TR)"),
        // The lines given to each unit in voucher order with the columns of
        // its durable-goods and consumption lists; the lists sorted by unit
        // take the same order.
        QString::fromLatin1(UnitIndex),

        // ---- write-off reports ----
        // One row per report, found by number + year of its date. The report's
        // items are the FIS lines that carry its mark (FCinss "D", KabulSayi =
        // number, year of KabulTarih); a marked line keeps the Cikan,
        // KabulSayi and KabulTarih it had before in OncekiCikan,
        // OncekiKabulSayi and OncekiKabulTarih, so a delete can give them back.
        QStringLiteral("CREATE TABLE IF NOT EXISTS DUSUM_B ("
                       " FisNo INTEGER, Tarih TEXT,"
                       " KomisyonBaskaniAdi TEXT, KomisyonBaskaniUnvani TEXT,"
                       " UyeAdi TEXT, UyeUnvani TEXT, FCins TEXT,"
                       " MalzAdi TEXT, Ozellik TEXT, BirimFiyat TEXT, Unite TEXT)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS DUSUM_B_Anahtar"
                       " ON DUSUM_B (substr(Tarih,1,4), FisNo)"),
        QString::fromLatin1(WriteOffMarkIndex),
    };
}

QStringList okulTables()
{
    return {
        // ---- current accounts ----
        // One card per account, every column text as typed (trimmed); the code is the key.
        QStringLiteral("CREATE TABLE IF NOT EXISTS CariHesap_Kart ("
                       "CariHesapKod TEXT NOT NULL PRIMARY KEY, CariHesapAd TEXT, "
                       "VergiKimlikNo TEXT, VergiDaire TEXT, Aciklama TEXT, Telefon TEXT, "
                       "TCNo TEXT, Adres TEXT, Adres2 TEXT)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS CariHesap_Kart_Ad"
                       " ON CariHesap_Kart (CariHesapAd COLLATE TR)"),
        // The dated debit and credit movements of an account, rewritten together
        // by a save; read by account in date order.
        QStringLiteral("CREATE TABLE IF NOT EXISTS CariHesap_Hareket ("
                       "CariHesapKod TEXT NOT NULL, Tarih TEXT, CariTur TEXT, Aciklama TEXT, "
                       "BORC REAL, ALACAK REAL)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS CariHesap_Hareket_Kod"
                       " ON CariHesap_Hareket (CariHesapKod, Tarih)"),
    };
}

QStringList sirketTables()
{
    return {
        // ---- movement types and seasons ----
        // Current-account movement types: data of the institution, read only by the program.
        QStringLiteral("CREATE TABLE IF NOT EXISTS Cari_T (CariTur TEXT, CariTurAdi TEXT)"),
    };
}

struct Upgrade {
    DbFile file;
    int toVersion;
    QStringList statements;
};

// Changes to tables that already exist in users' files, oldest first.
const QList<Upgrade> &upgrades()
{
    static const QList<Upgrade> list = {
        // Write-off: a marked line keeps the values the mark replaced.
        {DbFile::Envarta, 2,
         {QStringLiteral("ALTER TABLE FIS ADD COLUMN OncekiCikan REAL"),
          QStringLiteral("ALTER TABLE FIS ADD COLUMN OncekiKabulSayi TEXT"),
          QStringLiteral("ALTER TABLE FIS ADD COLUMN OncekiKabulTarih TEXT")}},
        // The class history reads the ledger's index (FIS_Defter), the movement
        // list a wider description index: these two are no longer needed.
        {DbFile::Envarta, 3,
         {QStringLiteral("DROP INDEX IF EXISTS FIS_HesapKod_Hareket"),
          QStringLiteral("DROP INDEX IF EXISTS FIS_Ozellik_TR")}},
        // The movement list of one class code in description order.
        {DbFile::Envarta, 4, {QString::fromLatin1(ClassLinesIndex)}},
        // The descriptions kept apart by triggers cost every write of a line
        // more than reading them from the description index saves: gone.
        {DbFile::Envarta, 5,
         {QStringLiteral("DROP TRIGGER IF EXISTS FIS_Ozellikler_Ekle"),
          QStringLiteral("DROP TRIGGER IF EXISTS FIS_Ozellikler_Sil"),
          QStringLiteral("DROP TRIGGER IF EXISTS FIS_Ozellikler_Degis"),
          QStringLiteral("DROP TABLE IF EXISTS FIS_Ozellikler")}},
        // Fewer indexes on the lines, each save writes into fewer: one index
        // of a class's lines serves the ledgers, schedules and store reports;
        // the description filters read the Turkish-ordered index; a unit's
        // lists read an index of their own columns; the write-off marks an
        // index of the marked lines only.
        {DbFile::Envarta, 6,
         {QString::fromLatin1(MaterialIndex), QString::fromLatin1(UnitIndex),
          QString::fromLatin1(WriteOffMarkIndex),
          QStringLiteral("DROP INDEX IF EXISTS FIS_Defter"), QStringLiteral("DROP INDEX IF EXISTS FIS_Cetvel"),
          QStringLiteral("DROP INDEX IF EXISTS FIS_HesapKod"),
          QStringLiteral("DROP INDEX IF EXISTS FIS_Ozellik"), QStringLiteral("DROP INDEX IF EXISTS FIS_Ozellik_Buyuk"),
          QStringLiteral("DROP INDEX IF EXISTS FIS_Unite"), QStringLiteral("DROP INDEX IF EXISTS FIS_Dusum"),
          QStringLiteral("DROP INDEX IF EXISTS FIS_DusumYil")}},
        // The ledgers read a class's written-off lines from an index of their own.
        {DbFile::Envarta, 7, {QString::fromLatin1(ClassMarksIndex)}},
    };
    return list;
}

QStringList tablesOf(DbFile file)
{
    switch (file) {
    case DbFile::Genel: return genelTables();
    case DbFile::Envarta: return envartaTables();
    case DbFile::Okul: return okulTables();
    case DbFile::Sirket: return sirketTables();
    }
    return {};
}

} // namespace

namespace Schema {

int currentVersion()
{
    int v = 1;
    for (const Upgrade &u : upgrades())
        v = std::max(v, u.toVersion);
    return v;
}

Sql::Result ensure(DbFile file, QSqlDatabase &db)
{
    // A file from a newer program is left exactly as it is.
    QSqlQuery version(db);
    const int found = version.exec(QStringLiteral("PRAGMA user_version")) && version.next()
                          ? version.value(0).toInt()
                          : 0;
    version.finish();
    if (found > currentVersion())
        return Sql::Result::failure(QStringLiteral("%1 dosyası programın daha yeni bir sürümüyle yazılmış "
                                                   "(sürüm %2; bu program %3).")
                                        .arg(Database::fileName(file)).arg(found).arg(currentVersion()));
    bool upgraded = false;
    const Sql::Result r = Sql::transaction(db, [&] {
        const int stored = Sql::scalar(db, QStringLiteral("PRAGMA user_version")).toInt();
        // The tables first, then the upgrades that bring an older file's
        // tables to their present columns, then the indexes, which may read
        // a column an upgrade added.
        const QStringList statements = tablesOf(file);
        const auto isTable = [](const QString &statement) {
            return statement.startsWith(QLatin1String("CREATE TABLE"));
        };
        for (const QString &statement : statements)
            if (isTable(statement))
                Sql::exec(db, statement);
        for (const Upgrade &u : upgrades()) {
            if (u.file != file || u.toVersion <= stored || stored == 0)
                continue;  // a new file gets the current tables directly
            for (const QString &statement : u.statements)
                Sql::exec(db, statement);
            upgraded = true;
        }
        for (const QString &statement : statements)
            if (!isTable(statement))
                Sql::exec(db, statement);
        if (stored < currentVersion())
            Sql::exec(db, QStringLiteral("PRAGMA user_version = %1").arg(currentVersion()));
    });
    if (!r)
        return Sql::Result::failure(QStringLiteral("%1 tabloları hazırlanamadı: %2")
                                        .arg(Database::fileName(file), r.error));
    // An index an upgrade added gets its statistics now, not at the first
    // close: until then the planner would weigh it against analysed ones by
    // guesswork.
    if (upgraded)
        Database::keepStatistics(db);
    return r;
}

} // namespace Schema
