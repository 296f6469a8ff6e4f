/*
 * Describes the window that imports the old program's units: setup() gives the base class its
 * fixed texts and file layout, and prepareImport() returns the import as a callable that ends in
 * MasterImport::units.
 */
#include "maintenance/BilgiAktar.h"

#include "maintenance/MasterImport.h"

namespace {

ImportWindow::Setup setup()
{
    ImportWindow::Setup s;
    s.objectName = QStringLiteral("BilgiAktar");
    s.caption = QStringLiteral("Ünite Kod Aktarme");
    s.title = QStringLiteral("     Ünite Kod Aktarma");
    s.instructions = {
        QStringLiteral("Önce Eski Programda(ver 4.6) Aktarma İşlemi Yapınız.(1. Adım)"),
        QStringLiteral("Aktarma Sonunda Ünite Tanımla Alanından Aktarılan Bilgileri kontrol ediniz. "),
        QStringLiteral("Aktarma işlemi sadece Ünite Bilgilerini aktarır. "),
        QStringLiteral("İşlem 5-10 Dakika Sürebilir."),
        QStringLiteral("İşleme Başlarken YER-AK4.TXT Dosyası {klasöründe} olmalı."),
        QStringLiteral("Dosya başka bir klasördeyse, Aşağıdaki Eski Programın Yeri kutusuna o klasörü "
                       "yazınız ya da \"...\" düğmesiyle seçiniz."),
    };
    s.codeLabel = QStringLiteral("Ünite Kod");
    s.runCaption = QStringLiteral("Ünite Aktar");
    s.closingText = {QString(), QStringLiteral(" Ünite - Birim  Aktarma Bitti  ...     "),
                     QStringLiteral(" Bilgilerinizi Kontrol Ediniz.   ")};
    // Goes with MasterImport::units in prepareImport(): the records are laid out as units here and
    // stored as units there, so the two change together.
    s.layout = LegacyReader::Layout::Units;
    return s;
}

} // namespace

BilgiAktar::BilgiAktar(QWidget *parent) : ImportWindow(setup(), parent)
{
    resize(680, 580);
}

ImportWindow::Import BilgiAktar::prepareImport(LegacyReader::Form)
{
    // confirmEncoding() is called now, and the callable keeps its result. It captures nothing
    // else, not even the window, so running it later reads no member of this object.
    return [confirm = confirmEncoding()](const LegacyReader::Source &file, const ImportProgress &progress,
                                         WorkControl &control) {
        return MasterImport::units(file, progress, &control, confirm);
    };
}
