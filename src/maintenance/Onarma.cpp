#include "maintenance/Onarma.h"

#include "common/Dialogs.h"
#include "maintenance/DataSafety.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Onarma::Onarma(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Onarma"));
    setWindowTitle(QStringLiteral("Data Onarma"));
    resize(720, 300);
    auto *root = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("  Çalışma Dosyası Bakımı"), this);
    title->setObjectName(QStringLiteral("Label6"));
    QFont big = title->font();
    big.setPointSize(14);
    big.setBold(true);
    title->setFont(big);
    root->addWidget(title);

    struct Button { QString name, caption; DbFile file; QString done; };
    const QList<Button> buttons{
        {QStringLiteral("Onar"), QStringLiteral("Fiş Onarma"), DbFile::Envarta, QStringLiteral("Onarma İşlemi Tamam. ")},
        {QStringLiteral("Command1"), QStringLiteral("Genel Bilgileri Onarma"), DbFile::Genel,
         QStringLiteral("Genel Bilgi Onarma İşlemi Tamam. ")},
        {QStringLiteral("Command2"), QStringLiteral("Kurum Bilgileri Onarma"), DbFile::Sirket,
         QStringLiteral("Kurum Bilgi Onarma İşlemi Tamam. ")},
        {QStringLiteral("Command3"), QStringLiteral("Cari Hesap Bilgileri Onarma"), DbFile::Okul,
         QStringLiteral("Cari Hesap Bilgi Onarma İşlemi Tamam. ")},
    };
    auto *row = new QHBoxLayout;
    for (const Button &b : buttons) {
        auto *button = new QPushButton(b.caption, this);
        button->setObjectName(b.name);
        button->setMinimumHeight(60);
        connect(button, &QPushButton::clicked, this, [this, b] { CompactDB(b.file, b.done); });
        row->addWidget(button);
    }
    auto *cancel = new QPushButton(QStringLiteral("Çıkış"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setToolTip(QStringLiteral("Çıkış"));
    cancel->setMinimumHeight(60);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(cancel);
    root->addLayout(row);
    auto *advice = new QLabel(QStringLiteral("    İşleme Başlamadan Önce Yedekleme Yapınız."), this);
    advice->setObjectName(QStringLiteral("Label5"));
    root->addWidget(advice);
    root->addStretch(1);
}

void Onarma::CompactDB(DbFile file, const QString &doneMessage)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const DataSafety::CompactResult r = DataSafety::compact(file);
    QApplication::restoreOverrideCursor();
    if (r.ok)
        Dialogs::tell(this, doneMessage);
    else
        Dialogs::tell(this, r.message, Dialogs::ProgramTitle, Dialogs::Warning);
}

void Onarma::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}
