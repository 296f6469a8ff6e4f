#pragma once

#include "maintenance/AktarmaPenceresi.h"

// "Ünite Aktarma": the previous version's units (YER-AK4.TXT) into the units table.
class BilgiAktar : public AktarmaPenceresi {
    Q_OBJECT
public:
    explicit BilgiAktar(QWidget *parent = nullptr);

protected:
    Import prepareImport(LegacyReader::Form form) override;
};
