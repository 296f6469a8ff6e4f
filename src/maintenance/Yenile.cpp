/*
 * Builds a window of four numbered steps in a two-column grid, step texts on the left and the
 * buttons that go with them on the right. The constructor does all the work: it creates the
 * widgets, places them and connects three buttons, after which the window only reacts to clicks
 * and Esc. One button shows the text from howToInstall(), one ends the whole program through
 * WindowRegistry, and one closes just this window. No state is kept between clicks, so the install
 * text is put together afresh each time it is asked for.
 */
#include "maintenance/Yenile.h"

#include "ui/Dialogs.h"
#include "ui/KeyMap.h"
#include "ui/WindowRegistry.h"
#include "data/DataFolder.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Makes a wrapping label owned by the parent but not yet in a layout; the caller has to add it to
// the grid. Wrapping matters because the step texts are far longer than the text column is wide.
QLabel *step(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

} // namespace

// The text has a single placeholder, %1, filled with the data folder in the platform's own path
// style. The path is asked for on each call, so the user sees the folder that DataFolder reports
// at that moment. Any other %1 added to the text would be replaced by the path too.
QString Yenile::howToInstall()
{
    return QStringLiteral(
               "Kormelis İnternet'ten indirilmez; programın indirme sayfası yoktur.\n\n"
               "Yeni sürüm şöyle kurulur:\n"
               "1. Yeni sürümün klasörünü (programı size veren birimden) bu bilgisayara kopyalayın.\n"
               "2. Bu programı kapatın (3. Adım).\n"
               "3. Yeni sürümün klasöründe ./run.sh komutunu çalıştırın: eksik paketleri kurar "
               "(bunun için yönetici, root olarak), programı derler ve başlatır. Aynı klasördeki "
               "./test.sh programı derleyip bütün denetimlerini çalıştırır.\n\n"
               "Veri klasörünüz (%1) olduğu gibi kalır; yeni sürüm onu ilk açılışında kendi "
               "sürümüne getirir. Programı her zamanki kullanıcı ile başlatın, ya da "
               "KORMELIS_DATA_DIR ile bu klasörü gösterin.")
        .arg(QDir::toNativeSeparators(DataFolder::path()));
}

Yenile::Yenile(QWidget *parent) : QWidget(parent)
{
    // Esc closes the window.
    auto *keys = new KeyMap(this);
    // Returning true reports the key as handled.
    keys->on(Qt::Key_Escape, [this](const KeyMap::Press &) {
        close();
        return true;
    });
    setObjectName(QStringLiteral("Yenile"));
    setWindowTitle(QStringLiteral("Program Yenileme Adım Adım"));
    resize(600, 420);
    auto *grid = new QGridLayout(this);
    // The title reuses step() and then enlarges the label's own font, so the family stays that of
    // the other texts and just size and weight differ. It spans both columns, as no button belongs
    // to it.
    QLabel *title = step(this, QStringLiteral("Label6"), QStringLiteral("  Program Yenileme"));
    QFont big = title->font();
    big.setPointSize(14);
    big.setBold(true);
    title->setFont(big);
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(step(this, QStringLiteral("Label4"),
                         QStringLiteral(" 1. Adım: Yeni sürümün klasörünü bu bilgisayara kopyalayın. Yandaki "
                                        "düğme yeni sürümün nasıl kurulacağını anlatır.")),
                    1, 0);
    auto *download = new QPushButton(QStringLiteral("İnternet'ten İndir"), this);
    download->setObjectName(QStringLiteral("Command1"));
    download->setToolTip(QStringLiteral("Yeni sürümün kurulmasını anlatır; hiçbir adres açmaz."));
    grid->addWidget(download, 1, 1);
    // Step 2 only informs, so its row has no button and column 1 stays empty there.
    grid->addWidget(step(this, QStringLiteral("Label7"),
                         QStringLiteral(" 2. Adım: Yeni sürümün klasöründe iki komut vardır: ./run.sh programı "
                                        "derleyip başlatır, ./test.sh derleyip bütün denetimlerini çalıştırır.")),
                    2, 0);
    grid->addWidget(step(this, QStringLiteral("Label8"),
                         QStringLiteral("3. Adım: Kormelis  Programının Kapatılması Gerekiyor.    "
                                        "Programı Kapatmak(Çıkmak) için Yandaki düğmeye Tıkla.")),
                    3, 0);
    auto *exit = new QPushButton(QStringLiteral("Programdan Çıkış"), this);
    exit->setObjectName(QStringLiteral("Copy"));
    grid->addWidget(exit, 3, 1);
    grid->addWidget(step(this, QStringLiteral("Label9"),
                         QStringLiteral(" 4. Adım: Yeni sürümün klasöründe ./run.sh komutunu çalıştırın. Veri "
                                        "dosyalarınız veri klasöründe kalır; yeni sürüm onları ilk açılışında "
                                        "kendisi günceller.")),
                    4, 0);
    auto *cancel = new QPushButton(QStringLiteral("Pencereyi Kapat"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setToolTip(QStringLiteral("Çıkış"));
    grid->addWidget(cancel, 4, 1);
    // Row 5 holds nothing. It takes the spare height when the window grows, which keeps the steps
    // together at the top instead of spreading them apart.
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(0, 1);  // the steps take the width, the buttons their own

    connect(download, &QPushButton::clicked, this,
            [this] { Dialogs::tell(this, howToInstall(), QStringLiteral("Program Yenileme"), Dialogs::Information); });
    // Ends the program, not just this window, which is what step 3 asks for before the new version
    // is started.
    connect(exit, &QPushButton::clicked, this, [] { WindowRegistry::endProgram(); });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

