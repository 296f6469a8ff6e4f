#pragma once

// Columns of the write-off grid (row 0 is the header row, rows 1 to 25 the lines).
namespace DusumCol {
enum : int {
    Unite = 0,       // receiving unit of the line
    HesapKod = 1,    // class code
    SinifAdi = 2,    // class name (not stored)
    Ozellik = 3,     // item description and brand
    Birimi = 4,      // unit of measure
    Miktar = 5,      // quantity written off
    BirimFiyat = 6,  // unit price
    Tarih = 7,       // date of the voucher the line belongs to
    FisNo = 8,       // number of that voucher
    Yil = 9,         // its year
    Satir = 10,      // line number on that voucher
    SicilNo = 11,    // registry number
    KDV = 15,        // VAT rate in per cent (typed or copied down)
    Count = 17
};
}

// Lines a write-off report shows and prints.
inline constexpr int WriteOffMaxLines = 25;
