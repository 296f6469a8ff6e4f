/*
 * Fills the databases with made-up but repeatable inventory data: accounts, classes and units in
 * one, vouchers with their lines and write-off reports in the other. The catalogue is built once
 * from the tables below, and generate draws every line from it with a single seeded random
 * generator. Reports are planned first, lines are then assigned to them as they are written, and
 * report headers come last, when it is known which reports received lines. readBack rebuilds the
 * counts of vouchers and lines and the voucher sample from a file that already holds such data.
 */
#include "VoucherDataGenerator.h"

#include "common/Amounts.h"
#include "common/TurkishText.h"
#include "data/Database.h"
#include "data/Sql.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <random>

namespace {

// The chart of accounts above the classes: main accounts and first details.
const char *const Accounts[][2] = {
    {"150", "İlk Madde ve Malzemeler"},
    {"150 01", "Büro ve Eğitim Malzemeleri"},
    {"150 02", "Akaryakıt ve Yakacaklar"},
    {"150 03", "Yiyecek Malzemeleri"},
    {"150 04", "Giyecek Malzemeleri"},
    {"150 05", "Laboratuvar Malzemeleri"},
    {"150 06", "Yapı ve Onarım Malzemeleri"},
    {"150 07", "Sağlık Malzemeleri"},
    {"253", "Tesis, Makine ve Cihazlar"},
    {"253 01", "Mobilya ve Mefruşat"},
    {"253 02", "Eğitim Cihazları"},
    {"253 03", "Bilgi İşlem Cihazları"},
    {"253 04", "Atölye Makineleri"},
    {"253 05", "Isıtma ve Enerji Tesisleri"},
    {"254", "Taşıtlar"},
    {"254 01", "Kara Taşıtları"},
    {"254 02", "İş Makineleri"},
    {"255", "Demirbaşlar"},
    {"255 01", "Mutfak Demirbaşları"},
    {"255 02", "İklimlendirme Demirbaşları"},
    {"255 03", "Spor Demirbaşları"},
    {"255 04", "Laboratuvar Demirbaşları"},
    {"255 05", "Müzik Demirbaşları"},
    {"255 06", "Kütüphane Demirbaşları"},
    {"255 07", "Güvenlik Demirbaşları"},
    {"255 08", "Büro Makineleri"},
};

// Second-detail accounts with the classes coded under them: the items (an item
// may name its own unit of measure after a colon) and the variants that give
// further classes of the same item ("Sandalye Metal").
struct Group {
    // Both a row of HESAP_K and the front part of the code of each class made from this group.
    const char *account;
    const char *name;
    // The unit for items that do not name their own.
    const char *unit;
    // Kept as text for URUN_K and turned into a number for the voucher lines.
    const char *vat;
    // Separated by "|". The order matters: the first ones become the common items, and the last
    // ones may fall beyond the class limit.
    const char *items;
    // Separated by "|" as well; each is appended to the item names in a further pass.
    const char *variants;
};

// The codes must differ from group to group, as class numbers start again at 001 in each. Adding,
// removing or moving an entry changes the class indexes, and with them the data a given seed
// produces.
const Group Groups[] = {
    {"150 01 01", "Kırtasiye Malzemeleri", "ADET", "18",
     "Fotokopi Kağıdı:PAKET|Dosya|Tükenmez Kalem|Toner|Kurşun Kalem|Silgi|Zımba|Zımba Teli|Ataş|Zarf|Defter|Bant|Yapıştırıcı|Makas|Cetvel|Klasör|Boya Kalemi|Kartuş|Mürekkep|Not Kağıdı",
     "Büyük|Küçük"},
    {"150 01 02", "Temizlik Malzemeleri", "ADET", "18",
     "Temizlik Deterjanı:LİTRE|Çöp Torbası:RULO|Sıvı Sabun:LİTRE|Çamaşır Suyu:LİTRE|Yüzey Temizleyici|Cam Sil|Tuvalet Kağıdı|Kağıt Havlu|Paspas|Süpürge|Faraş|Kova|Eldiven|Sünger",
     "Endüstriyel"},
    {"150 01 03", "Elektrik Malzemeleri", "ADET", "18",
     "Ampul|Floresan|Priz|Anahtar|Sigorta|Kablo|Uzatma Kablosu|Pil|Duy|Led Panel",
     "Tip 1|Tip 2"},
    {"150 01 04", "Eğitim Malzemeleri", "KUTU", "8",
     "Tebeşir|Tahta Kalemi|Tahta Silgisi|Harita|Yaz-Sil Kalemi|Resim Kağıdı|Karton|Oyun Hamuru|Sulu Boya|Pastel Boya",
     "Renkli"},
    {"150 02 01", "Akaryakıt", "LİTRE", "18",
     "Motorin|Benzin|Kalorifer Yakıtı|Madeni Yağ|Antifriz",
     "Yazlık|Kışlık"},
    {"150 02 02", "Yakacaklar", "KİLOGRAM", "18",
     "Kömür|Odun|Pelet|Çıra",
     "Torbalı"},
    {"150 03 01", "Unlu Mamuller", "ADET", "1",
     "Ekmek|Un:KİLOGRAM|Makarna|Bulgur|Pirinç|Yufka",
     "Paket"},
    {"150 03 02", "Bakliyat", "KİLOGRAM", "1",
     "Kuru Fasulye|Nohut|Mercimek|Barbunya",
     "Kırmızı|Yeşil"},
    {"150 03 03", "Et ve Süt Ürünleri", "KİLOGRAM", "1",
     "Tavuk Eti|Dana Eti|Süt:LİTRE|Yoğurt|Peynir|Yumurta:ADET|Tereyağı",
     "Paket"},
    {"150 03 04", "Sebze ve Meyve", "KİLOGRAM", "1",
     "Domates|Patates|Soğan|Elma|Portakal|Muz|Havuç",
     "Yerli"},
    {"150 04 01", "Giyim Malzemeleri", "ADET", "18",
     "Önlük|İş Elbisesi|Eşofman|Mont|Bere",
     "Büyük Beden|Küçük Beden"},
    {"150 04 02", "Ayakkabı", "ÇİFT", "18",
     "İş Ayakkabısı|Spor Ayakkabı|Terlik|Çizme",
     "Büyük Numara|Küçük Numara"},
    {"150 05 01", "Laboratuvar Kimyasalları", "LİTRE", "18",
     "Alkol|Tuz Ruhu|Sülfürik Asit|Turnusol Kağıdı|Saf Su",
     "Analitik"},
    {"150 05 02", "Cam Malzemeler", "ADET", "18",
     "Deney Tüpü|Beher|Erlenmayer|Pipet|Mezür|Petri Kabı",
     "Büyük Boy|Küçük Boy"},
    {"150 06 01", "Boya Malzemeleri", "KİLOGRAM", "18",
     "İç Cephe Boyası|Dış Cephe Boyası|Yağlı Boya|Astar|Tiner|Fırça|Rulo",
     "Beyaz|Renkli"},
    {"150 06 02", "Hırdavat", "ADET", "18",
     "Vida|Çivi|Dübel|Menteşe|Kilit|Kapı Kolu|Silikon",
     "Paket"},
    {"150 06 03", "Tesisat Malzemeleri", "ADET", "18",
     "Musluk|Boru|Dirsek|Vana|Sifon|Klozet Kapağı",
     "1/2 Parmak|3/4 Parmak"},
    {"150 07 01", "İlk Yardım Malzemeleri", "KUTU", "8",
     "Sargı Bezi|Yara Bandı|Batikon|Pamuk|İlk Yardım Çantası|Termometre",
     "Steril"},
    {"253 01 01", "Masa ve Oturma Grupları", "ADET", "18",
     "Öğrenci Sırası|Öğretmen Masası|Sandalye|Toplantı Masası|Bilgisayar Masası|Koltuk|Tabure|Kanepe",
     "Tekli|İkili|Metal|Ahşap"},
    {"253 01 02", "Dolap ve Raflar", "ADET", "18",
     "Dosya Dolabı|Kitaplık|Elbise Dolabı|Çelik Raf|Vestiyer|Çekmeceli Dolap",
     "Camlı|Kapaklı"},
    {"253 01 03", "Mefruşat", "ADET", "18",
     "Perde|Halı|Yatak|Battaniye|Yastık|Nevresim Takımı",
     "Tek Kişilik|Çift Kişilik"},
    {"253 02 01", "Tahtalar", "ADET", "18",
     "Yazı Tahtası|Akıllı Tahta|Mantar Pano|Kara Tahta",
     "Büyük|Küçük"},
    {"253 02 02", "Görüntü Cihazları", "ADET", "18",
     "Projeksiyon Cihazı|Televizyon|Perde Ekran|Belge Kamerası|Fotoğraf Makinesi",
     "Taşınabilir"},
    {"253 02 03", "Ses Cihazları", "ADET", "18",
     "Anfi|Hoparlör|Mikrofon|Ses Mikseri|Müzik Seti",
     "Kablosuz"},
    {"253 03 01", "Bilgisayarlar", "ADET", "18",
     "Bilgisayar|Dizüstü Bilgisayar|Tablet Bilgisayar|Sunucu|Monitör|Klavye|Fare",
     "Tip 1|Tip 2"},
    {"253 03 02", "Yazıcılar", "ADET", "18",
     "Yazıcı|Fotokopi Makinesi|Faks Cihazı|Çizici",
     "Renkli|Siyah Beyaz"},
    {"253 03 03", "Tarayıcılar", "ADET", "18",
     "Tarayıcı|Barkod Okuyucu|Kart Okuyucu",
     "Masaüstü"},
    {"253 03 04", "Ağ Cihazları", "ADET", "18",
     "Ağ Anahtarı|Kablosuz Erişim Noktası|Modem|Güvenlik Duvarı|Kesintisiz Güç Kaynağı",
     "8 Portlu|24 Portlu"},
    {"253 04 01", "Tezgahlar", "ADET", "18",
     "Torna Tezgahı|Freze Tezgahı|Matkap Tezgahı|Zımpara Tezgahı|Kaynak Makinesi",
     "Sanayi Tipi"},
    {"253 04 02", "Elektrikli El Aletleri", "ADET", "18",
     "Matkap|Taşlama Makinesi|Dekupaj Testere|Vidalama Makinesi|Planya",
     "Akülü|Kablolu"},
    {"253 05 01", "Isıtma Tesisleri", "ADET", "18",
     "Kalorifer Kazanı|Kombi|Radyatör|Sirkülasyon Pompası|Brülör",
     "Doğalgazlı"},
    {"253 05 02", "Jeneratörler", "ADET", "18",
     "Jeneratör|Regülatör|Trafo",
     "Dizel"},
    {"254 01 01", "Otomobil ve Minibüsler", "ADET", "18",
     "Servis Aracı|Otomobil|Minibüs|Midibüs",
     "Dizel|Benzinli"},
    {"254 01 02", "Kamyonet ve Kamyonlar", "ADET", "18",
     "Kamyonet|Kamyon|Pikap",
     "Kapalı Kasa|Açık Kasa"},
    {"254 01 03", "Bisiklet ve Motosikletler", "ADET", "18",
     "Bisiklet|Motosiklet|Elektrikli Bisiklet",
     "Çocuk|Yetişkin"},
    {"254 02 01", "İş Makineleri", "ADET", "18",
     "Traktör|Forklift|Kar Küreme Aracı|Çim Biçme Traktörü",
     "Dizel"},
    {"255 01 01", "Soğutucular", "ADET", "18",
     "Buzdolabı|Derin Dondurucu|Su Sebili|Soğuk Hava Dolabı",
     "Büyük|Küçük"},
    {"255 01 02", "Yıkama Makineleri", "ADET", "18",
     "Çamaşır Makinesi|Bulaşık Makinesi|Kurutma Makinesi|Halı Yıkama Makinesi",
     "Sanayi Tipi"},
    {"255 01 03", "Pişirme Cihazları", "ADET", "18",
     "Ocak|Fırın|Mikrodalga Fırın|Semaver|Çay Makinesi|Tost Makinesi",
     "Elektrikli|Gazlı"},
    {"255 01 04", "Mutfak Takımları", "TAKIM", "18",
     "Tencere Takımı|Çatal Bıçak Takımı|Tabak Takımı|Bardak Takımı|Kepçe Takımı",
     "Çelik|Porselen"},
    {"255 02 01", "Klimalar", "ADET", "18",
     "Klima|Salon Tipi Klima|Nem Alma Cihazı",
     "9000 Btu|18000 Btu"},
    {"255 02 02", "Vantilatörler", "ADET", "18",
     "Vantilatör|Aspiratör|Isıtıcı|Elektrikli Soba",
     "Ayaklı|Duvar Tipi"},
    {"255 03 01", "Spor Setleri", "TAKIM", "18",
     "Spor Malzemesi Seti|Masa Tenisi Seti|Satranç Takımı|Badminton Seti",
     "Okul Tipi"},
    {"255 03 02", "Toplar", "ADET", "18",
     "Futbol Topu|Basketbol Topu|Voleybol Topu|Hentbol Topu|Sağlık Topu",
     "Deri|Sentetik"},
    {"255 03 03", "Jimnastik Aletleri", "ADET", "18",
     "Atlama Sehpası|Minder|Paralel Bar|Denge Aleti|Basketbol Potası",
     "Okul Tipi"},
    {"255 04 01", "Mikroskoplar", "ADET", "18",
     "Mikroskop|Stereo Mikroskop|Büyüteç|Teleskop",
     "Öğrenci Tipi|Öğretmen Tipi"},
    {"255 04 02", "Modeller", "ADET", "18",
     "İnsan İskelet Modeli|Torso Modeli|Dünya Küresi|Atom Modeli|Göz Modeli",
     "Büyük Boy"},
    {"255 04 03", "Ölçü Aletleri", "ADET", "18",
     "Terazi|Hassas Terazi|Multimetre|Osiloskop|Dinamometre|Kumpas",
     "Dijital|Analog"},
    {"255 05 01", "Müzik Aletleri", "ADET", "18",
     "Müzik Aleti|Piyano|Org|Bağlama|Gitar|Keman|Flüt|Davul",
     "Öğrenci Tipi"},
    {"255 05 02", "Müzik Yardımcı Malzemeleri", "ADET", "18",
     "Nota Sehpası|Metronom|Enstrüman Çantası",
     "Katlanır"},
    {"255 06 01", "Kitaplar", "ADET", "8",
     "Hikaye Kitabı|Roman|Ders Kitabı|Sözlük|Ansiklopedi|Atlas",
     "Cilt 1|Cilt 2"},
    {"255 07 01", "Güvenlik Demirbaşları", "ADET", "18",
     "Yangın Söndürücü|Yangın Dolabı|Güvenlik Kamerası|Kayıt Cihazı|Alarm Paneli|Duman Dedektörü",
     "6 kg|12 kg"},
    {"255 08 01", "Büro Makineleri", "ADET", "18",
     "Hesap Makinesi|Kağıt İmha Makinesi|Ciltleme Makinesi|Laminasyon Makinesi|Para Sayma Makinesi",
     "Masaüstü"},
};

// Classes per second-detail account: every item, then its variants, up to this many.
constexpr int ClassesPerAccount = 13;
// Items listed first under their account are the ones a store handles most:
// the first CommonItems of each account get CommonShare of the lines.
constexpr int CommonItems = 3;
// The remaining 40 percent are drawn from the whole catalogue, common items included, so the
// common ones end up with somewhat more than 60.
constexpr int CommonSharePercent = 60;

// One class of goods as a voucher line needs it. durable decides whether a received line may be
// written off later, and common whether the class takes part in the favoured draw.
struct ClassDef {
    QString code;
    QString name;
    QString unit;
    QString vat;
    bool durable = false;
    bool common = false;
};

// Built on the first call and kept for the rest of the program, so references and indexes into it
// stay valid. generate and classCodes therefore see the same classes in the same order.
const QVector<ClassDef> &catalogue()
{
    static const QVector<ClassDef> list = [] {
        QVector<ClassDef> out;
        for (const Group &g : Groups) {
            const QStringList items = QString::fromUtf8(g.items).split(u'|');
            // Without SkipEmptyParts a group with no variants would yield one empty variant, and
            // its items would come a second time with a trailing blank.
            const QStringList variants = QString::fromUtf8(g.variants).split(u'|', Qt::SkipEmptyParts);
            const QString account = QString::fromUtf8(g.account);
            int number = 0;
            // Pass -1 takes the plain items, and each later pass takes all items with one variant.
            // "Yakacaklar" has four items and one variant: 001 is "Kömür", 004 "Çıra", 005 "Kömür
            // Torbalı", and it ends at 008. "Kırtasiye Malzemeleri" has twenty items, so it stops
            // at 013 in the first pass and its variants are not reached.
            for (int v = -1; v < variants.size() && number < ClassesPerAccount; ++v) {
                for (int i = 0; i < items.size() && number < ClassesPerAccount; ++i) {
                    const QStringList parts = items.at(i).split(u':');
                    ClassDef c;
                    // Padded to three digits, as in "150 02 02 005", so that codes sorted as text
                    // follow the numbers.
                    c.code = account + u' ' + QStringLiteral("%1").arg(++number, 3, 10, QLatin1Char('0'));
                    c.name = v < 0 ? parts.at(0) : parts.at(0) + u' ' + variants.at(v);
                    // "Un:KİLOGRAM" splits into the name "Un" and its own unit; "Makarna" has no
                    // colon and takes the group's "ADET". A variant such as "Un Paket" keeps the
                    // unit of its item.
                    c.unit = parts.size() > 1 ? parts.at(1) : QString::fromUtf8(g.unit);
                    c.vat = QString::fromUtf8(g.vat);
                    // Everything outside main account 150 counts as durable, which makes its
                    // receipt lines candidates for a write-off.
                    c.durable = !account.startsWith(QLatin1String("150"));
                    // Only the plain items qualify; "Kömür" is common, "Kömür Torbalı" is not.
                    c.common = v < 0 && i < CommonItems;
                    out << c;
                }
            }
        }
        return out;
    }();
    return list;
}

// Code and name. Both go into Unite_K, while a voucher line stores only the code.
const char *const Units[][2] = {
    {"1", "Müdür Odası"},          {"2", "Müdür Yardımcısı Odası"}, {"3", "Öğretmenler Odası"},
    {"4", "Bilgisayar Sınıfı"},    {"5", "Fizik Laboratuvarı"},     {"6", "Kimya Laboratuvarı"},
    {"7", "Kütüphane"},            {"8", "Spor Salonu"},            {"9", "Yemekhane"},
    {"10", "Konferans Salonu"},    {"11", "Rehberlik Servisi"},     {"12", "Memur Odası"},
    {"13", "9-A Sınıfı"},          {"14", "9-B Sınıfı"},            {"15", "10-A Sınıfı"},
    {"16", "10-B Sınıfı"},         {"17", "11-A Sınıfı"},           {"18", "12-A Sınıfı"},
    {"19", "Pansiyon"},            {"20", "Kazan Dairesi"},         {"21", "Biyoloji Laboratuvarı"},
    {"22", "Müzik Sınıfı"},        {"23", "Resim Atölyesi"},        {"24", "Teknoloji Tasarım Atölyesi"},
    {"25", "Revir"},               {"26", "Arşiv"},                 {"27", "Ambar"},
    {"28", "Kantin"},              {"29", "Bahçe"},                 {"30", "Güvenlik Kulübesi"},
    {"31", "9-C Sınıfı"},          {"32", "10-C Sınıfı"},           {"33", "11-B Sınıfı"},
    {"34", "11-C Sınıfı"},         {"35", "12-B Sınıfı"},           {"36", "12-C Sınıfı"},
    {"37", "Anasınıfı"},           {"38", "Fen Bilimleri Zümresi"}, {"39", "Okul Aile Birliği"},
    {"40", "Servis Garajı"},
};

// Appended to the class name to form a line's description, so that lines of one class differ in
// their text.
const char *const Brands[] = {"ARÇELİK", "VESTEL", "HP", "CANON", "EPSON", "KOLTUKSAN", "MEB",
                              "FABER", "STABİLO", "PHILIPS", "SAMSUNG", "LENOVO", "YERLİ",
                              "ÇELİK", "AHŞAP", "A4 80GR", "MAVİ", "KIRMIZI", "BÜYÜK BOY", "KÜÇÜK"};

// Drawn once per voucher: the header always gets the name, the lines only on outgoing vouchers.
const char *const People[] = {"AHMET YILMAZ", "AYŞE KAYA", "MEHMET DEMİR", "FATMA ÇELİK",
                              "ALİ ŞAHİN", "ZEYNEP ARSLAN", "HÜSEYİN DOĞAN", "EMİNE KILIÇ"};

// Used for incoming vouchers; outgoing ones leave the source empty.
const char *const Sources[] = {"MİLLİ EĞİTİM MÜDÜRLÜĞÜ", "OKUL AİLE BİRLİĞİ", "BAĞIŞ", "İHALE",
                               "DOĞRUDAN TEMİN", "DEVİR"};

// Write-off commissions: chair and member with their titles.
const char *const Commission[][4] = {
    {"HASAN ÖZTÜRK", "MÜDÜR YARDIMCISI", "ELİF AYDIN", "ÖĞRETMEN"},
    {"MUSTAFA KARA", "MÜDÜR YARDIMCISI", "SEDA KOÇ", "MEMUR"},
    {"İBRAHİM ÇETİN", "MÜDÜR BAŞYARDIMCISI", "GÜL YILDIZ", "ÖĞRETMEN"},
};

// Throws instead of returning a status, so that a failure leaves the transaction body at once and
// reaches the caller as the transaction's error. Going on would let the counters run ahead of the
// rows.
void prepare(QSqlQuery &q, const QString &sql)
{
    if (!q.prepare(sql))
        throw Sql::Error(q.lastError().text().toStdString());
}

// Executes with the values bound at that moment. The statement stays prepared, so the same query
// is bound and run again for the next row.
void run(QSqlQuery &q)
{
    if (!q.exec())
        throw Sql::Error(q.lastError().text().toStdString());
}

// The write-off reports of every year, planned before the lines: ReportsPerYear
// reports dated twice a month, numbered from 1 in each year.
constexpr int ReportsPerYear = 24;

// A report collects its contents while the lines are written. lines counts those assigned to it,
// and the name, description and price are copied from the first of them for the report's header.
// With no lines the report gets no header.
struct Report {
    int number = 0;
    QDate date;
    int lines = 0;
    QString firstName, firstDesc, firstUnit;
    double firstPrice = 0;
};

} // namespace

// Needs no database: the codes come from the catalogue, in its order.
QStringList VoucherDataGenerator::classCodes()
{
    QStringList out;
    for (const ClassDef &c : catalogue())
        out << c.code;
    return out;
}

// Describes existing data in the form generate returns, as far as the vouchers go. The counts of
// accounts, classes, units, reports and written-off lines are not filled in.
VoucherDataGenerator::Result VoucherDataGenerator::readBack()
{
    Result r;
    QSqlDatabase db = Database::connection(DbFile::Envarta);
    QElapsedTimer timer;
    timer.start();
    // The queries share one attempt, so a failure in any of them ends the reading and its error is
    // handed on.
    const Sql::Result read = Sql::attempt([&] {
        r.vouchers = int(Sql::scalar(db, QStringLiteral("SELECT count(*) FROM FIS_B")).toLongLong());
        r.lines = int(Sql::scalar(db, QStringLiteral("SELECT count(*) FROM FIS")).toLongLong());
        // The headers went in in the order the vouchers were made: every 97th from the first.
        QSqlQuery q = Sql::exec(db, QStringLiteral(
            "SELECT b.FisNo, b.FCins, substr(b.Tarih,1,4),"
            " (SELECT count(*) FROM FIS WHERE FisNo = b.FisNo AND FCins = b.FCins"
            "  AND substr(Tarih,1,4) = substr(b.Tarih,1,4))"
            " FROM FIS_B b WHERE (b.rowid - (SELECT min(rowid) FROM FIS_B)) % 97 = 0 ORDER BY b.rowid"));
        // The columns are number, kind, year and line count. Lines are matched by all three keys
        // because numbers start again each year and for each kind.
        while (q.next())
            r.sample << VoucherRef{int(q.value(0).toLongLong()), q.value(1).toString(), q.value(2).toInt(),
                                   int(q.value(3).toLongLong())};
        return Sql::Result::success();
    });
    if (!read) {
        r.error = read.error;
        return r;
    }
    // The first header is always part of the sample, so an empty sample means there are no headers
    // at all.
    r.ok = !r.sample.isEmpty();
    if (!r.ok)
        r.error = QStringLiteral("no vouchers");
    r.seconds = timer.elapsed() / 1000.0;
    return r;
}

// Works in two transactions, one per database: first the accounts, classes and units, then the
// vouchers and reports. If the second fails, the rows of the first stay. Options must give at
// least one year and one line per voucher, because both are used as divisors.
VoucherDataGenerator::Result VoucherDataGenerator::generate(const Options &o)
{
    Result r;
    QElapsedTimer timer;
    timer.start();
    // The order of the draws is part of the result. The same seed and options give the same data,
    // and one extra or missing draw changes everything after it.
    std::mt19937 rng(o.seed);
    // Gives 0 to n - 1; n must be above zero.
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    const QVector<ClassDef> &classes = catalogue();
    // Indexes into the catalogue, so a common class is drawn without copying its definition.
    QVector<int> common;
    for (int i = 0; i < classes.size(); ++i)
        if (classes.at(i).common)
            common << i;

    QSqlDatabase genel = Database::connection(DbFile::Genel);
    // Accounts and units already in the file are kept as they are through OR IGNORE, and the
    // counters include them too. Classes use a plain INSERT, so a conflict there is reported and
    // not passed over.
    const Sql::Result g = Sql::transaction(genel, [&] {
        for (const auto &a : Accounts) {
            Sql::exec(genel, QStringLiteral("INSERT OR IGNORE INTO HESAP_K (HesapKod, HesapAd) VALUES (?,?)"),
                      {QString::fromUtf8(a[0]), QString::fromUtf8(a[1])});
            ++r.accounts;
        }
        for (const Group &gr : Groups) {
            Sql::exec(genel, QStringLiteral("INSERT OR IGNORE INTO HESAP_K (HesapKod, HesapAd) VALUES (?,?)"),
                      {QString::fromUtf8(gr.account), QString::fromUtf8(gr.name)});
            ++r.accounts;
        }
        for (const ClassDef &c : classes) {
            Sql::exec(genel, QStringLiteral("INSERT INTO URUN_K (HesapKod, MalzAdi, Birimi, KDV1) VALUES (?,?,?,?)"),
                      {c.code, c.name, c.unit, c.vat});
            ++r.classes;
        }
        for (const auto &u : Units) {
            Sql::exec(genel, QStringLiteral("INSERT OR IGNORE INTO Unite_K (UniteKod, UniteAd) VALUES (?,?)"),
                      {QString::fromUtf8(u[0]), QString::fromUtf8(u[1])});
            ++r.units;
        }
    });
    // Stops before any voucher is written, since the lines refer to these class and unit codes.
    if (!g) {
        r.error = g.error;
        return r;
    }

    // Reports over all years in date order; a written-off line goes to one of
    // the next reports after its own date.
    QVector<Report> reports;
    for (int y = 0; y < o.years; ++y)
        for (int n = 1; n <= ReportsPerYear; ++n) {
            Report rep;
            rep.number = n;
            // Numbers 1 and 2 fall on 10 and 25 January, 3 and 4 on the same days of February, and
            // 24 on 25 December. The list is thus in date order, which the search for the next
            // report relies on.
            rep.date = QDate(o.firstYear + y, (n + 1) / 2, n % 2 ? 10 : 25);
            reports << rep;
        }

    QSqlDatabase db = Database::connection(DbFile::Envarta);
    // A large page cache while the lines go in: the index pages of millions
    // of lines stay in memory instead of being read and written again.
    const QVariant cacheBefore = Sql::scalar(db, QStringLiteral("PRAGMA cache_size"));
    // SQLite reads a negative size as KiB, so this is 512 MiB. The earlier value is put back after
    // the transaction.
    Sql::exec(db, QStringLiteral("PRAGMA cache_size = -524288"));
    const int unitCount = int(std::size(Units));
    // One transaction for all vouchers spares a commit per row, and a failure does not leave a
    // file with part of the vouchers.
    const Sql::Result e = Sql::transaction(db, [&] {
        // Both statements are prepared once and run many times with new values.
        QSqlQuery header(db), line(db);
        prepare(header, QStringLiteral(
            "INSERT INTO FIS_B (FisNo, Tarih, KabulSayi, KabulTarih, TeslimAlan, NeredenGeldigi, FCins,"
            " Ozellik, BelgeTarih, BelgeSayi, BelgeTur) VALUES (?,?,?,?,?,?,?,?,?,?,?)"));
        // A file whose lines keep what a write-off mark replaced gets those values too.
        const bool keepsReplaced =
            Sql::scalar(db, QStringLiteral("SELECT count(*) FROM pragma_table_info('FIS') WHERE name = 'OncekiCikan'"))
                .toInt()
            > 0;
        // The two placeholders are filled together: either both stay empty and there are 22
        // columns and 22 marks, or both add three. A column added here needs its mark and its
        // value at the same position.
        prepare(line, QStringLiteral(
            "INSERT INTO FIS (FCinss, Satir, Tarih, FisNo, HesapKod, Ozellik, Birimi, Miktar, FCins,"
            " BirimFiyat, BelgeTarih, BelgeSayi, Unite, IslemTur, SicilNo, KDV, Cikan, KimeVerildigi,"
            " AmbarNo, OzelKod, KabulTarih, KabulSayi%1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?%2)")
                          .arg(keepsReplaced ? QStringLiteral(", OncekiCikan, OncekiKabulSayi, OncekiKabulTarih")
                                             : QString(),
                               keepsReplaced ? QStringLiteral(",?,?,?") : QString()));

        // Rounded up so that the years together hold enough: 100000 lines over 3 years give 33334
        // a year, and the last year gets what is left.
        const int perYear = (o.lines + o.years - 1) / o.years;
        int nextReport = 0;  // the first report dated after the current voucher
        for (int y = 0; y < o.years && r.lines < o.lines; ++y) {
            const int year = o.firstYear + y;
            int yearLines = 0;
            // One series for each kind, started again every year. A voucher is therefore known by
            // number, kind and year together, not by its number alone.
            int numbers[2] = {0, 0};
            const int days = QDate(year, 1, 1).daysInYear();
            // Dates rise through the year as the numbers do.
            int dayCursor = 0;
            while (yearLines < perYear && r.lines < o.lines) {
                // About six vouchers in ten are incoming ("G"), the others outgoing ("C"). From
                // here on k stands for that choice: 0 incoming, 1 outgoing.
                const int k = pick(10) < 6 ? 0 : 1;
                const QString kind = k == 0 ? QStringLiteral("G") : QStringLiteral("C");
                const int no = ++numbers[k];
                // One voucher in three, on average, moves on by a day. The cap at the last day
                // keeps the date inside the year whose number series the voucher belongs to.
                dayCursor = std::min(days - 1, dayCursor + (pick(3) == 0 ? 1 : 0));
                const QDate date = QDate(year, 1, 1).addDays(dayCursor);
                const QString iso = date.toString(Qt::ISODate);
                // Moves only forward, which is enough because voucher dates and report dates both
                // rise. A report on the voucher's own day is passed as well, so a write-off is
                // dated later than the receipt.
                while (nextReport < reports.size() && reports.at(nextReport).date <= date)
                    ++nextReport;
                // From 1 to the allowed maximum. The next step trims the last voucher so that the
                // total meets the requested number exactly; a year's share may be exceeded by part
                // of a voucher.
                int count = 1 + pick(o.maxLinesPerVoucher);
                count = std::min(count, o.lines - r.lines);
                const QString belgeSayi = QString::number(1000 + pick(9000));
                const QString person = QString::fromUtf8(People[pick(int(std::size(People)))]);
                const QString source = k == 0 ? QString::fromUtf8(Sources[pick(int(std::size(Sources)))]) : QString();
                QString firstDesc;
                for (int s = 1; s <= count; ++s) {
                    // The first draw decides between the common classes and the full catalogue,
                    // the second picks the class. The common list holds indexes, hence the double
                    // lookup.
                    const ClassDef &c = pick(100) < CommonSharePercent ? classes.at(common.at(pick(int(common.size()))))
                                                                       : classes.at(pick(int(classes.size())));
                    const QString desc =
                        TurkishText::toUpper(c.name + u' ' + QString::fromUtf8(Brands[pick(int(std::size(Brands)))]))
                            .left(30);
                    // Kept for the header, which shows the description of the voucher's first
                    // line.
                    if (s == 1)
                        firstDesc = desc;
                    // Whole quantities from 1 to 40.
                    const double qty = 1 + pick(40);
                    // Drawn in hundredths, from 1.00 to 5000.99.
                    const double price = (100 + pick(500000)) / 100.0;
                    const QString unit = k == 1 ? QString::fromUtf8(Units[pick(unitCount)][0]) : QString();
                    const QString sicil = QString(c.code).remove(u' ') + QString::number(year)
                                          + QString::number(no) + QString::number(s);
                    // Some durable receipt lines were written off later: marked "D" with the
                    // quantity written off and the report's number and date.
                    Report *off = nullptr;
                    // The random draw comes last, so it is made only for durable incoming lines
                    // with a report still ahead. The report is one of the next 36, a year and a
                    // half at 24 a year, or of as many as are left.
                    if (k == 0 && c.durable && nextReport < reports.size()
                        && pick(1000) < o.writeOffPerMille)
                        off = &reports[nextReport + pick(std::min<int>(36, int(reports.size()) - nextReport))];
                    // A null that still has a type; it is stored as NULL, which keeps "no
                    // quantity" apart from zero.
                    const QVariant noNumber(QMetaType::fromType<double>());
                    QVariant cikan = k == 1 ? QVariant(qty) : noNumber;
                    QString mark = QStringLiteral(""), kabulTarih = iso, kabulSayi = belgeSayi;
                    // An unmarked line has replaced nothing, so its three extra columns are NULL.
                    QVariantList replaced = {noNumber, QVariant(QMetaType::fromType<QString>()),
                                             QVariant(QMetaType::fromType<QString>())};
                    if (off) {
                        // Has to be taken before the lines below overwrite these three values. For
                        // a receipt that means an empty quantity, the document number and the
                        // voucher's date.
                        replaced = {cikan, kabulSayi, kabulTarih};
                        mark = QStringLiteral("D");
                        // Between 1 and the quantity received: of 5 received, 1 to 5 are written
                        // off, never more than there were.
                        cikan = double(1 + pick(int(qty)));
                        kabulTarih = off->date.toString(Qt::ISODate);
                        kabulSayi = QString::number(off->number);
                        // The old count is 0 only for the first line assigned to the report, and
                        // that line supplies the header's texts and price.
                        if (off->lines++ == 0) {
                            off->firstName = c.name;
                            off->firstDesc = desc;
                            off->firstPrice = price;
                        }
                        ++r.writtenOff;
                    }
                    // In the order of the INSERT's columns. An incoming line has its quantity in
                    // Miktar, an outgoing one in Cikan, and the other stays NULL unless a
                    // write-off filled Cikan. IslemTur is 1 to 8 for incoming and 9 to 19 for
                    // outgoing lines.
                    QVariantList values = {
                        mark, s, iso, no, c.code, desc, c.unit,
                        k == 0 ? QVariant(qty) : QVariant(QMetaType::fromType<double>()), kind, price, iso,
                        belgeSayi, unit, k == 0 ? 1 + pick(8) : 9 + pick(11), sicil,
                        c.vat.toInt(), cikan, k == 1 ? person : QString(), 0, QStringLiteral(""), kabulTarih,
                        kabulSayi};
                    // Must follow the same test as the statement text, or the number of values
                    // would not match the number of marks.
                    if (keepsReplaced)
                        values += replaced;
                    // Bound by position; each run replaces all the values of the line before.
                    for (int i = 0; i < values.size(); ++i)
                        line.bindValue(i, values.at(i));
                    run(line);
                }
                // Written after its lines, because firstDesc is known only then. The order is
                // again that of the columns in the INSERT.
                const QVariantList hv = {no, iso, belgeSayi, iso, person, source, kind, firstDesc, iso,
                                         belgeSayi, k == 0 ? QStringLiteral("Fatura") : QStringLiteral("İstekBelgesi")};
                for (int i = 0; i < hv.size(); ++i)
                    header.bindValue(i, hv.at(i));
                run(header);
                // Tested before the counter goes up, so vouchers 0, 97, 194 and so on are sampled.
                // readBack uses the same step on the rowids; change both together.
                if (r.vouchers % 97 == 0)
                    r.sample << VoucherRef{no, kind, year, count};
                ++r.vouchers;
                // The total ends both loops when the requested lines are reached, and the year's
                // count moves on to the next year.
                r.lines += count;
                yearLines += count;
            }
        }

        // The write-off report headers, where the file has their table: the
        // columns it has of those a report is saved with.
        QSet<QString> columns;
        // A table that does not exist gives no rows here instead of an error.
        QSqlQuery info = Sql::exec(db, QStringLiteral("SELECT name FROM pragma_table_info('DUSUM_B')"));
        while (info.next())
            columns << info.value(0).toString();
        // Leaves only the transaction's body, so the vouchers are still kept and the report count
        // stays as it was.
        if (columns.isEmpty())
            return;
        int c = 0;
        for (const Report &rep : reports) {
            // Skipped reports keep their numbers, so the numbers stored for a year may have gaps.
            if (rep.lines == 0)
                continue;
            // The commissions take turns over the reports actually written: the fourth one has the
            // first commission again.
            const char *const *members = Commission[c++ % int(std::size(Commission))];
            const QList<std::pair<QString, QVariant>> all = {
                {QStringLiteral("FisNo"), rep.number},
                {QStringLiteral("Tarih"), rep.date.toString(Qt::ISODate)},
                {QStringLiteral("KomisyonBaskaniAdi"), QString::fromUtf8(members[0])},
                {QStringLiteral("KomisyonBaskaniUnvani"), QString::fromUtf8(members[1])},
                {QStringLiteral("UyeAdi"), QString::fromUtf8(members[2])},
                {QStringLiteral("UyeUnvani"), QString::fromUtf8(members[3])},
                {QStringLiteral("FCins"), QStringLiteral("")},
                {QStringLiteral("MalzAdi"), rep.firstName.left(25)},
                {QStringLiteral("Ozellik"), rep.firstDesc.left(25)},
                {QStringLiteral("BirimFiyat"), Amounts::generalForm(rep.firstPrice).left(20)},
                {QStringLiteral("Unite"), rep.firstUnit},
            };
            QStringList names, marks;
            QVariantList values;
            // Name, mark and value are added together or not at all, so the three lists stay in
            // step whatever columns the table has.
            for (const auto &[name, value] : all) {
                if (!columns.contains(name))
                    continue;
                names << name;
                marks << QStringLiteral("?");
                values << value;
            }
            Sql::exec(db, QStringLiteral("INSERT INTO DUSUM_B (%1) VALUES (%2)")
                              .arg(names.join(u','), marks.join(u',')), values);
            ++r.reports;
        }
    });
    // Done before the result is looked at, so that the connection gets its old cache size back
    // after a failure too.
    Sql::exec(db, QStringLiteral("PRAGMA cache_size = %1").arg(cacheBefore.toLongLong()));
    if (!e) {
        r.error = e.error;
        return r;
    }
    // No full ANALYZE: the statistics are those the program keeps after a
    // large write (and at close), so that a benchmark measures a file as a
    // user has it.
    Database::keepStatistics(DbFile::Genel);
    Database::keepStatistics(DbFile::Envarta);
    // Reached only when both transactions succeeded; the earlier returns carry an error instead.
    r.ok = true;
    // Includes the time spent on the statistics.
    r.seconds = timer.elapsed() / 1000.0;
    return r;
}
