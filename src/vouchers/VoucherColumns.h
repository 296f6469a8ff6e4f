#pragma once

// Columns of the voucher grid (row 0 is the header row, rows 1 to 25 the lines).
namespace Col {
enum : int {
    Sira = 0,        // stored line number of a loaded line
    HesapKod = 1,    // class code
    SinifAdi = 2,    // class name (not stored)
    Ozellik = 3,     // item description and brand
    Birimi = 4,      // unit of measure
    Miktar = 5,      // incoming quantity
    BirimFiyat = 6,  // unit price
    BelgeTarih = 7,  // document date
    Unite = 8,       // receiving unit code
    IslemTur = 9,    // transaction kind
    Cikan = 10,      // outgoing quantity
    KimeVerildigi = 11,
    AmbarNo = 12,
    KDV = 13,        // VAT rate in per cent
    OzelKod = 14,
    Count = 17
};
}

// Lines a voucher holds: one per grid row 1 to 25.
inline constexpr int VoucherMaxLines = 25;
