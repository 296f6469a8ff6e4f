/*
 * Builds the voucher import window on top of ImportWindow and supplies the parts that differ for
 * vouchers. The texts and the record layout go to the base constructor through setup(); the
 * constructor then adds a year display, a start year box and a second button for files already put
 * in order. prepareImport() turns the start year and the chosen file form into options and returns
 * the function that runs VoucherImport, while showRecord() puts a record's number and year on the
 * window.
 */
#include "maintenance/FisAKTAR.h"

#include "common/Amounts.h"
#include "common/CodeNumber.h"
#include "maintenance/ImportFlow.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

namespace {

ImportWindow::Setup setup()
{
    ImportWindow::Setup s;
    s.objectName = QStringLiteral("FisAKTAR");
    s.caption = QStringLiteral("Makbuz Aktarma 2. Adım");
    s.title = QStringLiteral("Makbuz Aktarma");
    s.instructions = {
        QStringLiteral("Önce Eski Programda(ver 4.6) Aktarma İşlemi Yapınız.(1. Adım) Sonra \"Genel\" "
                       "menüsünden Ünite ve Malzeme Sınıf Kod Aktarma işlemlerini yapınız, en son bu "
                       "alandan makbuzları aktarınız."),
        QStringLiteral("Aktarma İşlemine Başlamadan önce Aktarılan Malzeme Sınıflarını Kontrol Edin. "
                       "Malzeme Sınıf   Tanımlama Alanında,  Tüm Eski Sınıf Kodlarının, Yeni Sistemde "
                       "Karşılığı Hesap Kodları olmalı. Boş Yeni Kod varsa Doldurulmalı."),
        QStringLiteral("Aktarma işlemi sadece Makbuzları aktarır. Ünite ve Diğer Bilgileri Aktarmaz.   "),
        QStringLiteral("Aktarma işlemi eski bazı fişleri Yeni programa aktaramayabilir. Aktarma Sonunda "
                       "Eski ve Yeni Programdaki  \"Depo Takip\" Listelerini karşılaştırınız. "
                       "Aktarılmamış kayıtları Fiş alanından giriniz."),
        QStringLiteral("İşlem 30-40 Dakika Sürebilir."),
        QStringLiteral("Aktarma Sonunda Eski ve Yeni Programdaki \"DEPO TAKİP\" Listelerini  kontrol ediniz. "),
        QStringLiteral("İşleme Başlarken ENVARTA4.TXT Dosyası (Düzenli Dosya Aktarma için ENVARTA5.TXT) "
                       "{klasöründe} olmalı."),
        QStringLiteral("Dosya başka bir klasördeyse, Aşağıdaki Eski Programın Yeri kutusuna o klasörü "
                       "yazınız ya da \"...\" düğmesiyle seçiniz."),
    };
    s.codeLabel = QStringLiteral("Makbuz No");
    s.runCaption = QStringLiteral("Düzenle ve Fiş Aktarma");
    s.runTip = QStringLiteral("Düzenlememiş Dosyadan Aktarma");
    s.closingText = {QString(), QStringLiteral("   Fiş Aktarma Bitti  ...     "),
                     QStringLiteral("     Bilgilerinizi Kontrol Ediniz.   ")};
    s.layout = LegacyReader::Layout::Vouchers;
    s.statusHiddenAtLoad = true;
    return s;
}

} // namespace

FisAKTAR::FisAKTAR(QWidget *parent) : ImportWindow(setup(), parent)
{
    resize(760, 660);

    // The stars stand in the top line of their own, above the counts they would cover.
    auto *stars = new QLabel(QStringLiteral("*****"), this);
    // The cast gives null when the window's layout is not a box layout; the label then stays a
    // child of the window but takes no place in a layout.
    if (auto *outer = qobject_cast<QBoxLayout *>(layout()))
        outer->insertWidget(0, stars);

    m_year = new QLabel(QStringLiteral("Yıl"), this);
    m_year->setObjectName(QStringLiteral("Yil2"));
    addSideField(QStringLiteral("Yıl"), m_year);
    // The box starts with one space, which prepareImport() trims, so an untouched box reads the
    // same as an emptied one.
    m_startYear = new QLineEdit(QStringLiteral(" "), this);
    m_startYear->setObjectName(QStringLiteral("AKTARYIL"));
    m_startYear->setToolTip(QStringLiteral("Bu yıldan önceki kayıtlar aktarılmaz; boş bırakılırsa hepsi aktarılır."));
    addSideField(QStringLiteral("Başla Yıl"), m_startYear);

    QPushButton *transfer = addButton(QStringLiteral("Command3"), QStringLiteral("Düzenli Dosya Aktarma"),
                                      QStringLiteral("Düzenlemiş Dosyadan Aktarma"));
    connect(transfer, &QPushButton::clicked, this, [this] { aktar(LegacyReader::Form::Transfer); });
}

// Takes the text from the same step that the running import asks, so the two wordings cannot drift
// apart.
QString FisAKTAR::missingClassesQuestion(const QList<MissingClass> &missing)
{
    return ImportFlow::missingClassesStep(missing).message.text;
}

ImportWindow::Import FisAKTAR::prepareImport(LegacyReader::Form form)
{
    VoucherImport::Options options;
    // A start year past any count leaves every record out, as any year after the last does.
    const QString startYear = m_startYear->text().trimmed();
    // When wholeNumber() gives no value, the sign of the leading number decides: below zero
    // becomes 0, anything else the largest int, 2147483647.
    options.startYear = Amounts::wholeNumber(startYear).value_or(Amounts::leading(startYear).value < 0 ? 0 : std::numeric_limits<int>::max());
    options.questionMarksAreBlanks = form == LegacyReader::Form::Old;
    // The options are captured by value, so editing the year box later does not change a prepared
    // import. The window is captured by pointer and must outlive the returned function.
    return [this, options](const LegacyReader::Source &file, const ImportProgress &progress, WorkControl &control) {
        // The answer to the question goes back to VoucherImport::run() as the callback's result.
        const VoucherImport::ConfirmMissing confirm = [this](const QList<MissingClass> &missing) {
            return askStep(ImportFlow::missingClassesStep(missing));
        };
        return VoucherImport::run(file, options, confirm, progress, &control, confirmEncoding());
    };
}

void FisAKTAR::showRecord(const LegacyReader::Record &record)
{
    showCode(CodeNumber::of(record.field(0)));
    // Takes four characters from the seventh on, so "17.12.2026" shows "2026"; a field of six
    // characters or fewer leaves the label empty.
    m_year->setText(record.field(4).mid(6, 4));
}
