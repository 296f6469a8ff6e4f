/*
 * Supplies the window texts and the file layout for importing material classes, and the callable
 * that does the work. ImportWindow finds the file and runs that callable on its work thread, where
 * MasterImport::classes reads and stores the records.
 */
#include "maintenance/HesAktar.h"

#include "maintenance/MasterImport.h"

namespace {

ImportWindow::Setup setup()
{
    ImportWindow::Setup s;
    s.objectName = QStringLiteral("HesAktar");
    s.caption = QStringLiteral("Malzeme Sınıf Hesap Kod  Aktarma");
    s.title = QStringLiteral("Malzeme Sınıf Hesap Kod  Aktarma");
    // The text with {klasöründe} is rewritten by ImportWindow whenever the folder box changes; a
    // mark spelled differently would stay on screen as it is.
    s.instructions = {
        QStringLiteral("Önce Eski Programda(ver 4.6) Aktarma İşlemi Yapınız.(1. Adım)"),
        QStringLiteral("Aktarma işlemi sadece Malzeme Sınıf Bilgilerini aktarır. "),
        QStringLiteral("Aktarma Sonunda bütün Aktarılan Bilgileri Malzeme Sınıf Tanımla Alanından kontrol ediniz. "),
        QStringLiteral("İşlem 5-10 Dakika Sürebilir."),
        QStringLiteral("İşleme Başlarken HES-AK4.TXT Dosyası {klasöründe} olmalı."),
        QStringLiteral("Dosya başka bir klasördeyse, Aşağıdaki Eski Programın Yeri kutusuna o klasörü "
                       "yazınız ya da \"...\" düğmesiyle seçiniz."),
    };
    s.codeLabel = QStringLiteral("Malzeme Sınıf Kod");
    s.runCaption = QStringLiteral("Hesap Kod Aktar");
    s.closingText = {QStringLiteral(" Hesap Kod Aktarma Bitti  ...     "),
                     QStringLiteral(" Bilgilerinizi Kontrol Ediniz.   ")};
    s.layout = LegacyReader::Layout::Classes;
    s.lineNumberText = true;
    return s;
}

} // namespace

HesAktar::HesAktar(QWidget *parent) : ImportWindow(setup(), parent)
{
    resize(680, 580);
}

ImportWindow::Import HesAktar::prepareImport(LegacyReader::Form)
{
    // Built on the window thread, but called later on the work thread. The form needs no handling
    // here, because the source passed in was already made with it.
    return [confirm = confirmEncoding()](const LegacyReader::Source &file, const ImportProgress &progress,
                                         WorkControl &control) {
        return MasterImport::classes(file, progress, &control, confirm);
    };
}
