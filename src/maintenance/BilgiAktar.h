#pragma once

#include "maintenance/ImportWindow.h"

// "Ünite Aktarma": the previous version's units (YER-AK4.TXT) into the units table.
class BilgiAktar : public ImportWindow {
    Q_OBJECT
public:
    explicit BilgiAktar(QWidget *parent = nullptr);

protected:
    Import prepareImport(LegacyReader::Form form) override;
};
