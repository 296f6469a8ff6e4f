#include "maintenance/Yenile.h"

#include "common/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

std::function<bool(const QUrl &)> &opener()
{
    static std::function<bool(const QUrl &)> f = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return f;
}

// Ends the program the way the main window's "Çıkış" does, so windows with
// unsaved work can still ask.
void endProgram()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("Menu")) {
            if (auto *exit = w->findChild<QAbstractButton *>(QStringLiteral("Cd8"))) {
                exit->click();
                return;
            }
        }
    }
    QApplication::closeAllWindows();
}

QLabel *step(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

} // namespace

QUrl Yenile::downloadPage()
{
    return QUrl(QStringLiteral("https://kormelis.example/indir"));
}

void Yenile::setUrlOpener(std::function<bool(const QUrl &)> f)
{
    opener() = f ? std::move(f) : [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

Yenile::Yenile(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Yenile"));
    setWindowTitle(QStringLiteral("Program Yenileme Adım Adım"));
    resize(600, 420);
    auto *grid = new QGridLayout(this);
    QLabel *title = step(this, QStringLiteral("Label6"), QStringLiteral("  Program Yenileme"));
    QFont big = title->font();
    big.setPointSize(14);
    big.setBold(true);
    title->setFont(big);
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(step(this, QStringLiteral("Label4"),
                         QStringLiteral(" 1. Adım: Yandaki İnternet'den İndir Düğmesine Tıkla; açılan sayfadan "
                                        "Kormelis'in yeni sürümünün kurulum paketini indirin.")),
                    1, 0);
    auto *download = new QPushButton(QStringLiteral("İnternet'ten İndir"), this);
    download->setObjectName(QStringLiteral("Command1"));
    grid->addWidget(download, 1, 1);
    grid->addWidget(step(this, QStringLiteral("Label7"),
                         QStringLiteral(" 2. Adım: İndirilen paketi sisteminizin paket yöneticisi (yazılım "
                                        "merkezi) ile açıp kurulumu başlatın.")),
                    2, 0);
    grid->addWidget(step(this, QStringLiteral("Label8"),
                         QStringLiteral("3. Adım: Kurulumdan önce Kormelis  Programının Kapatılması Gerekiyor.    "
                                        "Programı Kapatmak(Çıkmak) için Yandaki düğmeye Tıkla.")),
                    3, 0);
    auto *exit = new QPushButton(QStringLiteral("Programdan Çıkış"), this);
    exit->setObjectName(QStringLiteral("Copy"));
    grid->addWidget(exit, 3, 1);
    grid->addWidget(step(this, QStringLiteral("Label9"),
                         QStringLiteral(" 4. Adım: Kurulum bitince Kormelis'i yeniden başlatın. Veri dosyalarınız "
                                        "veri klasöründe kalır ve yeni sürüm onları kendisi günceller.")),
                    4, 0);
    auto *cancel = new QPushButton(QStringLiteral("Pencereyi Kapat"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setToolTip(QStringLiteral("Çıkış"));
    grid->addWidget(cancel, 4, 1);
    grid->setRowStretch(5, 1);

    connect(download, &QPushButton::clicked, this, [this] {
        if (!opener()(downloadPage()))
            Dialogs::tell(this, QStringLiteral("Tarayıcı açılamadı. Yeni sürümü şu adresten indirebilirsiniz:\n%1")
                                    .arg(downloadPage().toString()));
    });
    connect(exit, &QPushButton::clicked, this, [] { endProgram(); });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

void Yenile::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}
