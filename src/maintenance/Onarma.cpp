/*
 * Builds a window with one compaction button for each of four data files and runs the chosen job
 * through a WorkPanel. A click reaches CompactDB, which disables the buttons, starts the job and
 * leaves a closing step to enable them again and report the outcome. Whether work is running is
 * asked of the panel, not kept in a flag here.
 */
#include "maintenance/Onarma.h"

#include "ui/Dialogs.h"
#include "ui/KeyMap.h"
#include "ui/WorkPanel.h"
#include "maintenance/DataSafety.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Onarma::Onarma(QWidget *parent) : QWidget(parent)
{
    // Esc closes the window unless its work runs.
    auto *keys = new KeyMap(this);
    // Esc during work ends here without trying to close; other ways of closing reach closeEvent,
    // where the panel decides.
    keys->on(Qt::Key_Escape, [this](const KeyMap::Press &) {
        if (!busy())
            close();
        return true;
    });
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

    // The done text is shown only after a successful compaction; otherwise the message from the
    // result is used.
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
        // b is captured by value because the list it comes from is gone once the constructor
        // returns, long before a click.
        connect(button, &QPushButton::clicked, this, [this, b] { CompactDB(b.file, b.done); });
        row->addWidget(button);
        m_buttons << button;
    }
    auto *cancel = new QPushButton(QStringLiteral("Çıkış"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setToolTip(QStringLiteral("Çıkış"));
    cancel->setMinimumHeight(60);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(cancel);
    // The exit button is in the list too, so setBusy disables it along with the others during a
    // run.
    m_buttons << cancel;
    root->addLayout(row);
    m_work = new WorkPanel(this);
    root->addWidget(m_work);
    auto *advice = new QLabel(QStringLiteral("    İşleme Başlamadan Önce Yedekleme Yapınız."), this);
    advice->setObjectName(QStringLiteral("Label5"));
    root->addWidget(advice);
    root->addStretch(1);
}

Onarma::~Onarma()
{
    // Deleting the panel here, not leaving it to QWidget's child cleanup, matters because that
    // cleanup runs after m_buttons is destroyed, and the closing step uses m_buttons.
    delete m_work;  // a compaction still running stops and ends first
}

bool Onarma::busy() const { return m_work->running(); }

bool Onarma::waitUntilDone(int timeoutMs) { return m_work->waitUntilDone(timeoutMs); }

void Onarma::setBusy(bool busy)
{
    for (QPushButton *b : std::as_const(m_buttons))
        b->setEnabled(!busy);
}

void Onarma::CompactDB(DbFile file, const QString &doneMessage)
{
    // The method is public, so a call can arrive without a button; one made during a run is
    // dropped silently.
    if (busy())
        return;
    // Both lambdas share ownership of the result, since the job outlasts this call and a local
    // variable would be gone by then.
    auto result = std::make_shared<DataSafety::CompactResult>();
    setBusy(true);
    // The work lambda touches only the file and the result, no widget, because it runs outside the
    // window's thread.
    m_work->start([file, result](WorkControl &control) { *result = DataSafety::compact(file, &control); },
                  [this, result, doneMessage] {
                      setBusy(false);
                      // A compaction stopped by the user also counts as not ok, but is told as
                      // information, not as a warning.
                      if (result->ok)
                          Dialogs::tell(this, doneMessage);
                      else
                          Dialogs::tell(this, result->message, Dialogs::ProgramTitle,
                                        result->stopped ? Dialogs::Information : Dialogs::Warning);
                  });
}

void Onarma::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window, and with it the panel, alive while the work still needs
    // them.
    if (!m_work->mayClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
