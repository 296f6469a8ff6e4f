// Every entry box whose field keeps a fixed number of characters takes no
// more than that: typed too long, the box stops at the width, and what F1
// stores is what the box shows. The widths come from the one table the
// stores cut to (data/FieldWidths.h).

#include "TestSupport.h"
#include "WindowTest.h"

#include "app/Startup.h"
#include "common/RunState.h"
#include "data/Database.h"
#include "data/FieldWidths.h"
#include "data/Sql.h"
#include "ui/Dialogs.h"
#include "ui/FisIzgarasi.h"
#include "ui/WindowRegistry.h"
#include "vouchers/FIS_K.h"
#include "vouchers/VoucherColumns.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace {

using namespace WindowTest;

// A long school text: a supplier, a document number, a person or a name
// longer than any field; each row types as much of it as it needs.
const QString Long = QStringLiteral("ÖZGÜVEN KIRTASİYE VE BÜRO MALZEMELERİ TİCARET LİMİTED ŞİRKETİ ÇANKIRI ŞUBESİ");

struct Window {
    const char *name;
    ModeValues values;
    DbFile file;
    const char *table;
};

const Window Windows[] = {
    {"FIS_K", {{"ilk1", "1"}, {"FCins", "G"}, {"Hangi", "G"}}, DbFile::Envarta, nullptr},
    {"Unite_TANI", {}, DbFile::Genel, "Unite_K"},
    {"HESAP_K", {}, DbFile::Genel, "HESAP_K"},
    {"SinifTani", {}, DbFile::Genel, "URUN_K"},
    {"CariHesap", {}, DbFile::Okul, "CariHesap_Kart"},
    {"HesapDeg2", {}, DbFile::Genel, nullptr},
};

const Window *windowNamed(const QString &name)
{
    for (const Window &w : Windows)
        if (name == QLatin1String(w.name))
            return &w;
    return nullptr;
}

// The box by its name: a text box, or the text part of a list box.
QLineEdit *boxOf(QWidget *window, const QString &name)
{
    for (QObject *o : window->findChildren<QObject *>(name)) {
        if (auto *line = qobject_cast<QLineEdit *>(o))
            return line;
        if (auto *combo = qobject_cast<QComboBox *>(o))
            return combo->lineEdit();
    }
    return nullptr;
}

} // namespace

class FieldWidthsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void boxTakesItsWidth_data();
    void boxTakesItsWidth();
    void documentKindShownAsStored();

private:
    // Opens the window with the fields filled that a save needs.
    QWidget *openReady(const Window &w);
    std::unique_ptr<TestDataFolder> m_folder;
};

void FieldWidthsTest::initTestCase()
{
    Startup::registerAllWindows();
}

void FieldWidthsTest::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    QVERIFY2(m_folder->ok(), qPrintable(m_folder->error()));
    RunState::instance().setWorkingYear(QDate::currentDate().year());
    RunState::instance().setWorkingMonth(QDate::currentDate().month());
    QSqlDatabase genel = Database::connection(DbFile::Genel);
    Sql::exec(genel, "INSERT INTO HESAP_K (HesapKod, HesapAd) VALUES ('150', 'İlk Madde ve Malzemeler'),"
                     " ('150 01', 'Kırtasiye Malzemeleri'), ('150 01 04', 'Kağıt Ürünleri')");
}

void FieldWidthsTest::cleanup()
{
    WindowRegistry::closeAll(false);
    settle();
    m_folder.reset();
}

QWidget *FieldWidthsTest::openReady(const Window &w)
{
    QWidget *window = open(QString::fromLatin1(w.name), w.values);
    if (!window)
        return nullptr;
    const QString name = QString::fromLatin1(w.name);
    if (name == "FIS_K") {
        child<QLineEdit>(window, "FisNo")->setText("3");
        FisIzgarasi *g = window->findChild<FisIzgarasi *>();
        g->setText(1, Col::HesapKod, "150 01 04 001");
        g->setText(1, Col::Miktar, "2");
        g->setText(1, Col::BirimFiyat, "12.50");
    } else if (name == "Unite_TANI") {
        child<QLineEdit>(window, "UniteAd")->setText("Müdürlük");
    } else if (name == "HESAP_K") {
        child<QLineEdit>(window, "HesapKod")->setText("150 01 05");
        child<QLineEdit>(window, "HesapAd")->setText("Temizlik Malzemeleri");
    } else if (name == "SinifTani") {
        child<QLineEdit>(window, "HesapNo")->setText("150 01 04 001");
        child<QLineEdit>(window, "MalzAdi")->setText("Kağıt Havlu");
    } else if (name == "CariHesap") {
        child<QLineEdit>(window, "CariHesapKod")->setText("7");
        child<QLineEdit>(window, "CariHesapAd")->setText("Ahmet Yılmaz");
    }
    return window;
}

void FieldWidthsTest::boxTakesItsWidth_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");    // a box's name, or "T:<column>" for a voucher grid cell
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");   // typed; longer than the width
    QTest::addColumn<QString>("stored"); // the stored value's column ("" for a window not saved here)
    using namespace FieldWidths;
    const QString belge = QStringLiteral("ABC-2025-000145");
    // The voucher header
    QTest::newRow("fiş Teslim Alan") << "FIS_K" << "TeslimAlan" << FIS_B::TeslimAlan << Long << "FIS_B.TeslimAlan";
    QTest::newRow("fiş Nereden Geldiği") << "FIS_K" << "NeredenGeldigi" << FIS_B::NeredenGeldigi << Long
                                         << "FIS_B.NeredenGeldigi";
    QTest::newRow("fiş BelgeSayı") << "FIS_K" << "BelgeSayi" << FIS_B::BelgeSayi << belge << "FIS_B.BelgeSayi";
    QTest::newRow("fiş BelgeSayı satırda") << "FIS_K" << "BelgeSayi" << FIS_B::BelgeSayi << belge << "FIS.BelgeSayi";
    QTest::newRow("fiş Belge Tür") << "FIS_K" << "BelgeTur" << FIS_B::BelgeTur << "Muayene Kabul Tutanağı"
                                   << "FIS_B.BelgeTur";
    // The voucher grid's cells typed as they are stored
    QTest::newRow("fiş Özellik-Marka") << "FIS_K" << "T:3" << FIS::Ozellik << Long << "FIS.Ozellik";
    QTest::newRow("fiş Özellik, fiş başında") << "FIS_K" << "T:3" << FIS::Ozellik << Long << "FIS_B.Ozellik";
    QTest::newRow("fiş Birimi") << "FIS_K" << "T:4" << FIS::Birimi << "KİLOGRAMLIK" << "FIS.Birimi";
    QTest::newRow("fiş Kime Verildiği") << "FIS_K" << "T:11" << FIS::KimeVerildigi << Long << "FIS.KimeVerildigi";
    QTest::newRow("fiş AmbarNo") << "FIS_K" << "T:12" << FIS::AmbarNo << "123456789012" << "FIS.AmbarNo";
    // The definition windows
    QTest::newRow("ünite kodu") << "Unite_TANI" << "UniteKod" << Unite_K::UniteKod << "12345678901234567890"
                                << "UniteKod";
    QTest::newRow("ünite adı") << "Unite_TANI" << "UniteAd" << Unite_K::UniteAd << Long << "UniteAd";
    QTest::newRow("hesap adı") << "HESAP_K" << "HesapAd" << HESAP_K::HesapAd << Long + Long << "HesapAd";
    QTest::newRow("sınıf adı") << "SinifTani" << "MalzAdi" << URUN_K::MalzAdi << Long << "MalzAdi";
    QTest::newRow("sınıf birimi") << "SinifTani" << "Birimi" << URUN_K::Birimi << "KİLOGRAMLIK" << "Birimi";
    QTest::newRow("sınıf KDV") << "SinifTani" << "KDV1" << URUN_K::KDV1 << "18.000000" << "KDV1";
    QTest::newRow("sınıf barkod") << "SinifTani" << "Barkod" << URUN_K::Barkod << "8690000000000123456789012345"
                                  << "Barkod";
    // The current-account card
    QTest::newRow("cari adı") << "CariHesap" << "CariHesapAd" << CariHesap_Kart::CariHesapAd << Long
                              << "CariHesapAd";
    QTest::newRow("cari vergi no") << "CariHesap" << "VergiKimlikNo" << CariHesap_Kart::VergiKimlikNo << Long
                                   << "VergiKimlikNo";
    QTest::newRow("cari vergi dairesi") << "CariHesap" << "VergiDaire" << CariHesap_Kart::VergiDaire << Long
                                        << "VergiDaire";
    QTest::newRow("cari açıklama") << "CariHesap" << "Aciklama" << CariHesap_Kart::Aciklama << Long << "Aciklama";
    QTest::newRow("cari telefon") << "CariHesap" << "Telefon" << CariHesap_Kart::Telefon
                                  << "0 376 212 34 56 dahili 1234" << "Telefon";
    QTest::newRow("cari adres") << "CariHesap" << "Adres" << CariHesap_Kart::Adres << Long << "Adres";
    QTest::newRow("cari adres 2") << "CariHesap" << "Adres2" << CariHesap_Kart::Adres2 << Long << "Adres2";
    // The class code change: what it writes into the class
    QTest::newRow("kod değiştirme birimi") << "HesapDeg2" << "Birimi" << URUN_K::Birimi << "KİLOGRAMLIK" << "";
    QTest::newRow("kod değiştirme KDV") << "HesapDeg2" << "KDV1" << URUN_K::KDV1 << "18.000000" << "";
}

void FieldWidthsTest::boxTakesItsWidth()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(int, width);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QVERIFY(text.size() > width);
    const Window *w = windowNamed(window);
    QVERIFY(w);
    QWidget *win = openReady(*w);
    QVERIFY(win);

    QString shown;
    if (box.startsWith("T:")) {
        // A grid cell: typed on the grid, the text editor takes the letters.
        // A double-click on the cell opens its editor; what the cell held
        // (the unit's "ADET") is typed over.
        const int col = box.mid(2).toInt();
        FisIzgarasi *g = win->findChild<FisIzgarasi *>();
        QVERIFY(WindowTest::openCellEditor(g, 1, col));
        g->textEditor()->selectAll();
        type(win, text);
        QCOMPARE(g->textEditor()->maxLength(), width);
        shown = g->text(1, col);
        QCOMPARE(shown, g->textEditor()->text());
        press(win, Qt::Key_Return);
    } else {
        QLineEdit *line = boxOf(win, box);
        QVERIFY2(line, qPrintable(box));
        QCOMPARE(line->maxLength(), width);
        QTest::mouseClick(line, Qt::LeftButton);
        line->setFocus();
        line->selectAll();
        type(win, text);
        shown = line->text();
    }
    // The box stops at its width, with what was typed first (the voucher
    // grid upper-cases what it takes).
    QCOMPARE(shown, box.startsWith("T:") ? FisIzgarasi::upper(text.left(width)) : text.left(width));

    if (stored.isEmpty())
        return;
    Dialogs::clearTold();
    press(win, Qt::Key_F1);
    // "Column", or "Table.Column" where the window writes more than one table.
    QString table = QString::fromLatin1(w->table ? w->table : "");
    QString column = stored;
    if (stored.contains('.')) {
        table = stored.section('.', 0, 0);
        column = stored.section('.', 1);
    }
    const QString only = table == "HESAP_K" ? QStringLiteral(" WHERE HesapKod = '150 01 05'") : QString();
    const QVariant value = Sql::scalar(Database::connection(w->file),
                                       QStringLiteral("SELECT %1 FROM %2").arg(column, table) + only);
    QVERIFY2(!value.isNull(), qPrintable("nothing stored; told: " + Dialogs::told().join(" | ")));
    QCOMPARE(value.toString(), shown);
}

// A document kind of the list longer than its field shows as it is stored.
void FieldWidthsTest::documentKindShownAsStored()
{
    QWidget *win = openReady(Windows[0]);
    QVERIFY(win);
    auto *kinds = child<QComboBox>(win, "BelgeTur");
    const int i = kinds->findText(QStringLiteral("İstekBelgesi"));
    QVERIFY(i >= 0);
    kinds->setCurrentIndex(i);
    QCOMPARE(kinds->currentText(), QStringLiteral("İstekBelge"));
    press(win, Qt::Key_F1);
    QCOMPARE(Sql::scalar(Database::connection(DbFile::Envarta), "SELECT BelgeTur FROM FIS_B").toString(),
             QStringLiteral("İstekBelge"));
}

QTEST_MAIN(FieldWidthsTest)
#include "tst_fieldwidths.moc"
