#pragma once

#include "maintenance/ImportWindow.h"
#include "maintenance/VoucherImport.h"

class QLabel;
class QLineEdit;

// "Makbuz Aktarma 2. Adım": the previous version's vouchers (ENVARTA4.TXT, or a
// converted ENVARTA5.TXT with "Düzenli Dosya Aktarma") into the voucher headers
// and lines, from the start year on. Old class codes without a class code are
// listed in one question before anything is written.
class FisAKTAR : public ImportWindow {
    Q_OBJECT
public:
    explicit FisAKTAR(QWidget *parent = nullptr);

    // The question about old codes without a class code, as the user reads it.
    static QString missingClassesQuestion(const QList<MissingClass> &missing);

protected:
    Import prepareImport(LegacyReader::Form form) override;
    void showRecord(const LegacyReader::Record &record) override;

private:
    QLabel *m_year = nullptr;
    QLineEdit *m_startYear = nullptr;
};
