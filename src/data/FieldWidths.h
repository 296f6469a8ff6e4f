#pragma once

#include <QString>

// How many characters a stored text field keeps, by table and column. The
// stores cut a text to its width and every entry box of the field takes no
// more (QLineEdit::setMaxLength), so what a box shows is what is stored: one
// table, so the two cannot drift apart. A field not named here keeps its
// text whole.
namespace FieldWidths {

// A text as its field keeps it: without blanks at its ends, cut to the width.
inline QString kept(const QString &text, int width)
{
    return text.trimmed().left(width);
}

// Voucher header (ENVARTA)
namespace FIS_B {
inline constexpr int TeslimAlan = 32;
inline constexpr int NeredenGeldigi = 25;
inline constexpr int Ozellik = 35;  // line 1's description, for the voucher list
inline constexpr int BelgeSayi = 12;
inline constexpr int BelgeTur = 10;
} // namespace FIS_B

// Voucher line (ENVARTA)
namespace FIS {
inline constexpr int HesapKod = 20;
inline constexpr int Ozellik = 30;
inline constexpr int Birimi = 7;
inline constexpr int Unite = 4;
inline constexpr int KimeVerildigi = 30;
inline constexpr int AmbarNo = 7;  // the number the first 7 characters give
inline constexpr int OzelKod = 7;
} // namespace FIS

// Write-off report header (ENVARTA): a copy of its first line for the report list
namespace DUSUM_B {
inline constexpr int MalzAdi = 25;
inline constexpr int Ozellik = 25;
inline constexpr int BirimFiyat = 20;
inline constexpr int Unite = 6;
} // namespace DUSUM_B

// Material class (GENEL)
namespace URUN_K {
inline constexpr int MalzAdi = 50;
inline constexpr int Birimi = 8;
inline constexpr int KDV1 = 5;
inline constexpr int Barkod = 25;
} // namespace URUN_K

// Unit or department (GENEL)
namespace Unite_K {
inline constexpr int UniteKod = 15;
inline constexpr int UniteAd = 40;
} // namespace Unite_K

// Chart of accounts (GENEL); the code has no limit
namespace HESAP_K {
inline constexpr int HesapAd = 50;
} // namespace HESAP_K

// Current-account card (OKUL); the code and TCNo have no limit
namespace CariHesap_Kart {
inline constexpr int CariHesapAd = 40;
inline constexpr int VergiKimlikNo = 40;
inline constexpr int VergiDaire = 40;
inline constexpr int Aciklama = 50;
inline constexpr int Telefon = 15;
inline constexpr int Adres = 30;
inline constexpr int Adres2 = 30;
} // namespace CariHesap_Kart

} // namespace FieldWidths
