#pragma once

#include "maintenance/ImportWindow.h"

// "Malzeme Sınıf Kod Aktarma": the previous version's material classes
// (HES-AK4.TXT) into the class table, by their old codes, without class codes.
class HesAktar : public ImportWindow {
    Q_OBJECT
public:
    explicit HesAktar(QWidget *parent = nullptr);

protected:
    Import prepareImport(LegacyReader::Form form) override;
};
