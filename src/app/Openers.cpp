/*
 * Holds the tables that say what the main window offers: the button grid, the menu commands and
 * the menu bar that groups them. An Opener ties a control name to a caption and an action, which
 * is to open a registered window with given mode values, pop up a menu, or leave the program. The
 * bar refers to commands by control name, and find() turns such a name back into its Opener.
 * available() and openTarget() ask WindowRegistry whether the target exists. The lists are static
 * and built on first use, so references and pointers into them stay valid for the whole run.
 */
#include "app/Openers.h"

namespace {

using S = QStringList;

// The literals hold Turkish letters, so they are decoded as UTF-8.
QString t(const char *text)
{
    return QString::fromUtf8(text);
}

// The fields are filled by position, so the order must match the Opener struct here and in the two
// helpers below.
Opener open(const char *control, const char *caption, const char *target,
            const ModeValues &values = {}, const char *toolTip = "")
{
    return {t(control), t(caption), t(toolTip), Opener::Open, t(target), values};
}

Opener popup(const char *control, const char *caption, const char *menu, const char *toolTip = "")
{
    return {t(control), t(caption), t(toolTip), Opener::Popup, t(menu), {}};
}

Opener exitProgram(const char *control, const char *caption, const char *toolTip = "")
{
    return {t(control), t(caption), t(toolTip), Opener::Exit, QString(), {}};
}

ModeValues receiptVoucher()
{
    // A receipt asked for while the window still shows an issue voucher gets
    // its own caption back (and with its kind, its fields).
    return {{"ilk1", "1"}, {"FCins", "G"}, {"Hangi", "G"}, {"Label2", t("Giriş ve Birime Çıkış")}};
}

// Opens the same target as receiptVoucher() but with C in place of G for FCins and Hangi, its own
// Label2 caption, and IslemTur as an extra value.
ModeValues issueVoucher()
{
    return {{"Label2", t("Ambardan Çıkış")}, {"ilk1", "1"}, {"FCins", "C"}, {"Hangi", "C"},
            {"IslemTur", "10"}};
}

// Lets one window serve several entries: DefTuketim2 is opened with T by "BDe" and with D by
// "YD1", and DayanikListe likewise by "BTL" and "SL".
ModeValues hangi(const char *value)
{
    return {{"Hangi", t(value)}};
}

} // namespace

namespace Openers {

// The order is the layout, as buttonRow() and buttonColumn() work from the index. Moving an entry
// moves its button, and the exit entry has to stay at index 16 to keep the bottom right corner.
// The third argument of a popup entry must be a control name from menuBar() that has items.
const QList<Opener> &buttons()
{
    static const QList<Opener> list = {
        open("Command13", "Taşınır   Fişi", "FIS_K", receiptVoucher(),
             "Kuruma Alınan Malzeme için Taşınır Fişi Hazırlama.Giriş ve Çıkış İşlemleri."),
        open("CmdCikis", "Ambardan Çıkış", "FIS_K", issueVoucher(),
             "Ambarda Kalan Malzemeyi Birimlere Vermek için Evrak Hazırlama.Çıkış İşlemleri."),
        open("Command1", "Kayıttan Düşme", "Dusum", {},
             "Hasarlı, Kullanım Dışı, Satılmış vs Malzemeyi Kayıttan düşmek için Evrak hazırlama. "),
        popup("Command16", "Defterler", "MDe", "Demirbaş ve Tüketim Envarta Defterleri."),
        popup("Command9", "Cetvel Liste", "Rp",
              "Dayanıklı Taşınır Liste, Depor Takip, Sayım Cetveli, Kesin Hesap Cetveli."),
        open("Command7", "Ünite Demirbaş Liste", "DayanikListe", hangi("D"),
             "Bütün Malzeme-Taşınır Kayıtlarını Listeleme."),
        open("Command6", "Depo Takip", "DepoTakip", {}, "Depoda ve Kurumda Kalan Malzeme."),
        open("Command2", "Malzeme Liste", "Malzeme_L", {},
             "Bütün Malzeme-Taşınır Kayıtlarını Listeleme."),
        open("cmd2", "Hesap Planı", "HESAP_K", {}, "Tek Düzen Hesap Planı İzleme-Değiştirme."),
        open("Command5", "Malzeme Sınıf Tanım", "SinifTani", {}, "Malzeme Tanımlama İşlemleri ."),
        popup("cd5", "Genel", "m6", "Tanımlama, Sabit Bilgiler vs."),
        open("Command15", "Yedekle", "Yedekle", {},
             " Dataları Yedekleme. Sıkıştırmalı(ZIP) Yedekleme."),
        open("Command14", "Sabit Bilgiler", "Sabit", {},
             "Çalışma Ay-Yıl, Yetkililer, Kurum Bilgiler."),
        open("Command3", "Ünite Tanımla", "Unite_TANI", {}, "Birim-Ünite Tanımlama."),
        popup("Command4", "Klavuz", "KLV", "Fiş, Defter, Rapor ve Cetvel Dökümleri için Klavuz."),
        open("Command10", "Cari Hesap", "CariHesap", {},
             " Kurum ile Şahıslar(Kurumlar) arası Cari Hesap İşlemler."),
        exitProgram("Cd8", "Çıkış", "Çıkış"),
    };
    return list;
}

// The first 15 entries fill three rows of five: index 13 gives row 13 / 5 = 2 and column 13 % 5 =
// 3. All later ones go on the fourth row.
int buttonRow(int index)
{
    return index < 15 ? index / 5 : 3;
}

int buttonColumn(int index)
{
    if (index < 15)
        return index % 5;
    // The fourth row has two places, index 15 at the far left and index 16 at the far right. Any
    // higher index would land on the same cell as 16, so a longer list needs a new rule here.
    return index == 15 ? 0 : 4;
}

// Commands for the menu bar and its menus, looked up by control name, so their order here doesn't
// matter for display. Different names may share a target: "SB" and "SB2" both open Sabit.
const QList<Opener> &menuItems()
{
    static const QList<Opener> list = {
        // The menu command only asks for a fresh number; the window keeps its kind.
        open("TF2", "Taşınır Fiş", "FIS_K", {{"ilk1", "1"}}),
        open("MT", "Malzeme Sınıf", "SinifTani"),
        open("SL", "Dayanıklı Taşınır Liste                     TMY-8", "DayanikListe", hangi("D")),
        open("DTa", "Depo Takip", "DepoTakip"),
        open("MBP", "Sayım Tutanağı                             TMY-12", "SayimTutanak", hangi("D")),
        open("HSR", "Sayim ve Döküm Cetveli                TMY-13", "SayimCetveli", hangi("D")),
        open("HC", "Hesap Cetveli                               TMY-15", "HesapCetveli"),
        open("KHC", "Kesin Hesap Cetveli                       TMY-17", "KesinHesap"),
        open("DYL2", "Dayanıklı Taşınır Liste 2                  TMY-8", "Dayanak2"),
        open("AMT", "Ambar Devir ve Teslim Tutanağı      TMY-11", "DevirTeslim"),
        open("BTL", "Birim Tüketim Liste           ", "DayanikListe", hangi("T")),
        open("BDe", "Tüketim Malzemeleri Defteri  TMY-1", "DefTuketim2", hangi("T")),
        open("YD1", "Dayaklı Taşınır Defteri           TMY-2", "DefTuketim2", hangi("D")),
        open("CH3", "Cari Hesap Kart ve Hareket", "CariHesap"),
        open("CHR", "Cari Hesap Rapor", "CariHesap_L"),
        open("m631", "Ünite Tanımlama", "Unite_TANI"),
        open("BT", "Hesap Kod Değiştirme", "HesapDeg2"),
        open("MSK", "Malzeme Sınıf Kod Aktarma", "HesAktar"),
        open("UA1", "Ünite Aktarma", "BilgiAktar"),
        open("MA", "Makbuz Aktarma", "FisAKTAR"),
        open("SB2", "Sabit Bilgiler", "Sabit"),
        open("PY", "Programı Yenile", "Yenile"),
        open("DMS", "Detaylı Malzeme Sınıf Liste", "SinifListe"),
        open("ON", "Onarma", "Onarma"),
        open("m64", "Fiş Klavuz", "Klavuz"),
        open("Kla", "Defter Cetvel Klavuz", "Klavuz2"),
        open("SB", "SabitBilgi", "Sabit"),
        open("YD", "Yedekle", "Yedekle"),
        open("m68", "Hakkında", "Hakkinda"),
        exitProgram("Ck", "Çıkış"),
    };
    return list;
}

// The order here is the order on screen, both along the bar and within each menu. Each item, and
// each entry without items, has to match a control name in menuItems(). For an entry without items
// the text shown comes from that Opener, so its caption is changed there; the caption given here
// is shown only for entries that drop down a menu.
const QList<MenuBarEntry> &menuBar()
{
    static const QList<MenuBarEntry> list = {
        {"TF2", t("Taşınır Fiş"), {}},
        {"MT", t("Malzeme Sınıf"), {}},
        {"Rp", t("Cetvel-Liste"), S{"SL", "DTa", "MBP", "HSR", "HC", "KHC", "DYL2", "AMT", "BTL"}},
        {"MDe", t("Defterler"), S{"BDe", "YD1"}},
        {"CHe", t("Cari Hesap"), S{"CH3", "CHR"}},
        {"m6", t("Genel"), S{"m631", "BT", "MSK", "UA1", "MA", "SB2", "PY", "DMS", "ON"}},
        {"KLV", t("Klavuz"), S{"m64", "Kla"}},
        {"SB", t("SabitBilgi"), {}},
        {"YD", t("Yedekle"), {}},
        {"m68", t("Hakkında"), {}},
        {"Ck", t("Çıkış"), {}},
    };
    return list;
}

// Buttons are searched before menu items, and the first match wins, so a control name should be
// used once across both lists. Names that only open a menu on the bar, such as "Rp", are in
// neither and give null.
const Opener *find(const QString &control)
{
    for (const QList<Opener> *list : {&buttons(), &menuItems()})
        for (const Opener &o : *list)
            if (o.control == control)
                return &o;
    return nullptr;
}

// Popup and Exit need no registered window and are always available.
bool available(const Opener &opener)
{
    return opener.kind != Opener::Open || WindowRegistry::has(opener.target);
}

// Returns true only if the registry handed back a window. The target is checked again here, so a
// call for an unregistered window ends in false whatever state the button was in.
bool openTarget(const Opener &opener)
{
    if (opener.kind != Opener::Open || !WindowRegistry::has(opener.target))
        return false;
    return WindowRegistry::open(opener.target, opener.values) != nullptr;
}

} // namespace Openers
