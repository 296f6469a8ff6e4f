#pragma once

#include <QString>

// The institution settings the printed voucher documents show: names and codes
// of the province, institution and accounting unit, and the officers who sign.
// Read from the settings row (Sabit, Anahtar = 1) each time a document is made,
// so a saved change reaches the next document at once.
struct DocumentSettings {
    QString ilAdi, ilKod;                            // province or district
    QString KurumAdi, KurumKod;                      // institution
    QString MuhasebeBirimiAdi, MuhasebeBirimiKod;    // accounting unit
    QString EnvartaMemuru1, EnvartaMemuru2;          // property officer: title, name
    QString AmbarMemur, AmbarMemurAd;                // storekeeper: title, name
    QString HarcamaYetkilisi1, HarcamaYetkilisi2;    // spending authority: title, name
    QString UstYonetici1, UstYonetici2;              // superior: title, name
    QString SayimBaskan, SayimBaskanUnvan;           // counting committee: names and titles
    QString SayimUye1, SayimUyeUnvan1;
    QString SayimUye2, SayimUyeUnvan2;

    // The settings row as stored; every text empty when the row, its table or a
    // column is missing or cannot be read.
    static DocumentSettings load();
};
