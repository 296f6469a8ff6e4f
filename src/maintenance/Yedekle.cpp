/*
 * Builds the backup window and runs the backup that copies the data files into a folder named
 * after the day. The backup folder field drives the rest: each change to it recomputes the
 * read-only destination, and Copy() checks it, stores it as a preference and hands it to
 * DataSafety::backup through the work panel. The panel also holds the running state, which decides
 * whether Esc, a new copy or a close request is accepted. While a copy runs the buttons and the
 * folder field are disabled, and the finish callback enables them again before it reports the
 * result.
 */
#include "maintenance/Yedekle.h"

#include "ui/Dialogs.h"
#include "ui/KeyMap.h"
#include "ui/WorkPanel.h"
#include "data/DataFolder.h"
#include "data/Preferences.h"
#include "maintenance/DataSafety.h"

#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The parent owns the label, so callers need not keep the pointer. Wrapping is off unless asked
// for; the long explanations pass true so that they don't force the window wide.
QLabel *label(QWidget *parent, const QString &name, const QString &text, bool wrap = false)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(wrap);
    return l;
}

} // namespace

Yedekle::Yedekle(QWidget *parent) : QWidget(parent)
{
    // Esc closes the window unless its work runs.
    auto *keys = new KeyMap(this);
    keys->on(Qt::Key_Escape, [this](const KeyMap::Press &) {
        if (!busy())
            close();
        return true;
    });
    setObjectName(QStringLiteral("Yedekle"));
    setWindowTitle(QStringLiteral("Yedekleme"));
    resize(900, 560);
    // Without this a widget placed inside another one would not paint its own Window colour, and
    // the white set below would not show.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto *root = new QVBoxLayout(this);
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("xpPanel2"));
    // The selector names the panel itself, so the gradient is not repeated behind the labels
    // inside it.
    header->setStyleSheet(QStringLiteral("QWidget#xpPanel2 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                         " stop:0 white, stop:1 rgb(200,200,200)); }"));
    auto *headerLayout = new QVBoxLayout(header);
    QLabel *title = label(header, QStringLiteral("Label6"), QStringLiteral("  Çalışma Dosyalarının Yedeklenmesi"));
    QFont big = title->font();
    big.setPointSize(14);
    big.setBold(true);
    title->setFont(big);
    headerLayout->addWidget(title);
    headerLayout->addWidget(label(header, QStringLiteral("Label8"), QStringLiteral("  Her Hafta 1-2 defa Yedeklenme Yapınız.")));
    root->addWidget(header);

    auto *fr2 = new QGroupBox(QStringLiteral("Günün Tarihi Klasörüne Kopyalama "), this);
    fr2->setObjectName(QStringLiteral("Fr2"));
    auto *fr2Layout = new QVBoxLayout(fr2);
    fr2Layout->addWidget(label(fr2, QStringLiteral("Label11"), QStringLiteral("1. Yol ")));
    fr2Layout->addWidget(label(fr2, QStringLiteral("Label3"),
                               QStringLiteral("Data Dosyaları Yedekleme. Veri klasöründeki dört veri dosyası "
                                              "(GENEL, ENVARTA, OKUL, SIRKET) kopyalanır."),
                               true));
    fr2Layout->addWidget(label(fr2, QStringLiteral("Label4"),
                               QStringLiteral("Yedeklenen Data Dosyaları, Yedekleme Yerinde Günün Tarihi ismi ile "
                                              "açılan Klasöre kopyalanır. Bu Klasörün içeriğini CD ye veya harici "
                                              "belleğe kopyalayınız."),
                               true));
    auto *grid = new QGridLayout;
    grid->addWidget(label(fr2, QStringLiteral("Label2"), QStringLiteral("Yedeklenecek Dosyalar")), 0, 0);
    m_filepath = new QLineEdit(fr2);
    m_filepath->setObjectName(QStringLiteral("Filepath"));
    m_filepath->setReadOnly(true);
    m_filepath->setText(QDir::toNativeSeparators(DataFolder::path()));
    grid->addWidget(m_filepath, 0, 1, 1, 2);
    grid->addWidget(label(fr2, QStringLiteral("Label9"), QStringLiteral("Yedekleme Klasörü")), 1, 0);
    m_surucu = new QLineEdit(fr2);
    m_surucu->setObjectName(QStringLiteral("Surucu"));
    // Starts with the folder stored by the last accepted Copy(), or the default one. A folder that
    // was only typed or chosen is not stored.
    m_surucu->setText(Preferences::text(Preferences::BackupFolder, Preferences::defaultBackupFolder()));
    grid->addWidget(m_surucu, 1, 1);
    auto *choose = new QPushButton(QStringLiteral("Seç..."), fr2);
    choose->setObjectName(QStringLiteral("Sec"));
    choose->setToolTip(QStringLiteral("Yedeklerin konacağı klasörü seçer."));
    grid->addWidget(choose, 1, 2);
    grid->addWidget(label(fr2, QStringLiteral("Label1"), QStringLiteral("Yedekleme Yeri")), 2, 0);
    m_destination = new QLineEdit(fr2);
    m_destination->setObjectName(QStringLiteral("Destinationpath"));
    m_destination->setReadOnly(true);
    grid->addWidget(m_destination, 2, 1, 1, 2);
    fr2Layout->addLayout(grid);
    m_work = new WorkPanel(fr2);
    m_work->bar()->setObjectName(QStringLiteral("ProgressBar"));
    fr2Layout->addWidget(m_work);
    auto *copy = new QPushButton(QStringLiteral("Yedekle"), fr2);
    copy->setObjectName(QStringLiteral("Copy"));
    copy->setToolTip(QStringLiteral("Yedeklemeye Başlar."));
    fr2Layout->addWidget(copy, 0, Qt::AlignLeft);
    root->addWidget(fr2);

    auto *frame1 = new QGroupBox(QStringLiteral("Çalışma Klasörünü Kayıt"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *f1 = new QVBoxLayout(frame1);
    f1->addWidget(label(frame1, QStringLiteral("Label12"), QStringLiteral("  3. Yol ")));
    f1->addWidget(label(frame1, QStringLiteral("Label13"),
                        QStringLiteral("Kormelis'in veri klasörü %1 klasörüdür. Program kapalıyken bu klasörün "
                                       "tamamı Flash Bellek-Hafıza Kartı, Harici Disk vs. ortamlara kopyalanır.")
                            .arg(QDir::toNativeSeparators(DataFolder::path())),
                        true));
    root->addWidget(frame1);

    auto *cancel = new QPushButton(QStringLiteral("Esc_ Çıkış"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setToolTip(QStringLiteral("Çıkış"));
    root->addWidget(cancel, 0, Qt::AlignRight);
    root->addStretch(1);

    // Typing and the folder dialog both change the text, so this one connection keeps the
    // destination in step with either.
    connect(m_surucu, &QLineEdit::textChanged, this, &Yedekle::refreshDestination);
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString folder = Dialogs::existingFolder(this, QStringLiteral("Yedekleme Klasörü"), m_surucu->text());
        // An empty answer leaves the present folder as it was.
        if (!folder.isEmpty())
            m_surucu->setText(folder);
    });
    connect(copy, &QPushButton::clicked, this, &Yedekle::Copy);
    // The buttons that setBusy() switches, the exit button among them.
    m_buttons = {copy, choose, cancel};
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    // The field got its first text before textChanged was connected, so the destination has to be
    // filled once by hand.
    refreshDestination();
}

void Yedekle::refreshDestination()
{
    // Trimmed as in Copy(), so the path shown matches the one used: " D:/Yedek " gives the day's
    // folder directly under D:/Yedek. The date is read at each call, not when the window opens.
    m_destination->setText(QDir::toNativeSeparators(
        QDir(m_surucu->text().trimmed()).filePath(DataSafety::dayFolderName(QDate::currentDate()))));
}

// The panel is deleted here rather than left to the QWidget destructor, which removes children
// only after this class's own members are gone; the finish callback reaches m_buttons through
// setBusy().
Yedekle::~Yedekle()
{
    delete m_work;  // a backup still running stops and ends first
}

// The panel is the only source of the running state; setBusy() changes the controls and records
// nothing.
bool Yedekle::busy() const { return m_work->running(); }

bool Yedekle::waitUntilDone(int timeoutMs) { return m_work->waitUntilDone(timeoutMs); }

// Must be called in pairs: Copy() passes true just before the work starts and its finish callback
// passes false.
void Yedekle::setBusy(bool busy)
{
    for (QPushButton *b : std::as_const(m_buttons))
        b->setEnabled(!busy);
    m_surucu->setEnabled(!busy);
}

void Yedekle::Copy()
{
    // The button is disabled during a copy, but this also covers a call that does not come from
    // the button.
    if (busy())
        return;
    const QString root = m_surucu->text().trimmed();
    // An empty text means the folder is accepted; otherwise it is the reason to show, and nothing
    // is stored or started.
    const QString refused = DataSafety::checkBackupRoot(root);
    if (!refused.isEmpty()) {
        Dialogs::tell(this, refused, QStringLiteral("Bilgi"), Dialogs::Warning);
        return;
    }
    // The day may have changed since the folder was last edited: a window left open past midnight
    // would still show yesterday's folder.
    refreshDestination();
    // Kept before the copies begin: a backup that is killed is ended at the next start.
    Preferences::setText(Preferences::BackupFolder, root);
    // Shared by both lambdas below, so the result outlives this method: the work fills it in and
    // the finish callback reads it.
    auto result = std::make_shared<DataSafety::BackupResult>();
    // Taken once, so a copy that runs past midnight keeps the day on which it was started.
    const QDate today = QDate::currentDate();
    setBusy(true);
    // The work gets its own copies of the folder and the date and touches no widget; only the
    // finish callback uses the window. The control is passed on so that the panel can reach the
    // running backup.
    m_work->start([root, today, result](WorkControl &control) { *result = DataSafety::backup(root, today, &control); },
                  [this, result] {
                      // Comes before the message, so the controls are usable again whether the
                      // backup succeeded or not.
                      setBusy(false);
                      Dialogs::tell(this, result->message(), QStringLiteral("Bilgi"),
                                    result->done() ? Dialogs::Information : Dialogs::Warning);
                  });
}

void Yedekle::closeEvent(QCloseEvent *event)
{
    // Esc, the exit button and the title bar all end here, so the panel has the last word on
    // closing; an ignored event leaves the window open.
    if (!m_work->mayClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
