#include "app/Sabit.h"
#include "common/WindowEvents.h"

#include "common/KeyMap.h"
#include "app/SettingsStore.h"
#include "common/Dialogs.h"
#include "common/Amounts.h"
#include "common/RunState.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

constexpr int px(int twips) { return twips / 15; }

QRect pxRect(const QRect &twips)
{
    return QRect(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
}

QFont uiFont(double points, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void paint(QWidget *w, const QColor &color)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
}

QGroupBox *frame(QWidget *parent, const QString &title, const QRect &twips, const QColor &color,
                 double points)
{
    auto *g = new QGroupBox(title, parent);
    g->setGeometry(pxRect(twips));
    g->setFont(uiFont(points, true));
    paint(g, color);
    return g;
}

// Boxes shown trimmed when the row is loaded.
const QStringList shownTrimmed{"Muhasebeci1", "Muhasebeci2", "EnvartaMemuru1", "EnvartaMemuru2",
                               "SubeMudur1", "SubeMudur2", "KurumAdi"};
// The boxes F2 clears.
const QStringList clearedByTemizle{"Muhasebeci1", "Muhasebeci2", "EnvartaMemuru1",
                                   "EnvartaMemuru2", "SubeMudur1", "SubeMudur2", "KurumAdi",
                                   "CalisAy", "CalisYil"};
// Enter moves on along these boxes; the last one keeps the focus.
const QStringList enterChain{"Muhasebeci1", "Muhasebeci2", "EnvartaMemuru1", "EnvartaMemuru2",
                             "SubeMudur1", "SubeMudur2"};

const QColor WaitBack(0x80, 0x00, 0x80);
const QColor DoneBack(0x00, 0x00, 0x40);

} // namespace

Sabit::Sabit(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Sabit"));
    setWindowTitle(QStringLiteral("Sabit Bilgiler"));
    setFixedSize(px(15765), px(9720));
    paint(this, QColor(0xD8, 0xD8, 0xD8));

    buildOfficers();
    buildInstitution();
    buildPeriod();
    buildCommittee();

    m_save = new QPushButton(QStringLiteral("F1 Kayıt"), this);
    m_save->setObjectName(QStringLiteral("cmdKayit"));
    m_save->setToolTip(QStringLiteral("Ekrandakileri Kaydeder"));
    m_save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_save->setFont(uiFont(10, true));
    m_save->setGeometry(pxRect(QRect(13800, 6540, 1815, 975)));
    connect(m_save, &QPushButton::clicked, this, &Sabit::Kaydet);

    m_close = new QPushButton(QStringLiteral("Çıkış"), this);
    m_close->setObjectName(QStringLiteral("cmdCikis"));
    m_close->setToolTip(QStringLiteral("Çıkış"));
    m_close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    m_close->setFont(uiFont(10, true));
    m_close->setGeometry(pxRect(QRect(13830, 7950, 1815, 975)));
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Picture2"));
    m_status->setGeometry(pxRect(QRect(5250, 3090, 5055, 1095)));
    m_status->setFont(uiFont(18, true));
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_status->setAutoFillBackground(true);
    m_status->hide();

    setTabChain();
    wireKeys();
    m_institutionArea->setMouseTracking(true);
    m_institutionArea->installEventFilter(this);
    for (QObject *child : m_institutionArea->children())
        if (child->isWidgetType())
            child->installEventFilter(this);

    Getir();
    m_boxes.value(QStringLiteral("SubeMudur1"))->setFocus();
}

QLineEdit *Sabit::box(const QString &column) const
{
    return m_boxes.value(column);
}

QLineEdit *Sabit::addBox(QWidget *parent, const QString &column, const QString &objectName,
                         const QRect &twips, double points)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setGeometry(pxRect(twips));
    e->setFont(uiFont(points, true));
    QPalette p = e->palette();
    p.setColor(QPalette::Text, Qt::red);
    e->setPalette(p);
    m_boxes.insert(column, e);
    return e;
}

QLabel *Sabit::addLabel(QWidget *parent, const QString &text, const QRect &twips)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(pxRect(twips));
    l->setFont(uiFont(9, false));
    return l;
}

void Sabit::buildOfficers()
{
    QGroupBox *officers = frame(this, QStringLiteral("Yetkililer"), QRect(120, 120, 13335, 4245),
                                QColor(0xC0, 0xC0, 0xFF), 12);
    struct Officer {
        const char *caption;
        int x, y;
        const char *title;
        const char *name;
        const char *nameBox;
    };
    const Officer list[] = {
        {"İta Amiri Ünvanı ve Adı Soyadı", 120, 360, "itaAmiri", "itaAmiriAd", "itaAmiriAdi"},
        {"Envarta Memuruı ve Adı Soyadı", 4320, 360, "EnvartaMemuru1", "EnvartaMemuru2",
         "EnvartaMemuru2"},
        {"Muhasebeci Ünvanı ve Adı Soyadı", 9090, 360, "Muhasebeci1", "Muhasebeci2", "Muhasebeci2"},
        {"Ambar Memuru Ünvanı ve Adı Soyadı", 120, 1590, "AmbarMemur", "AmbarMemurAd",
         "AmbarMemurAd"},
        {"Şube Müdürü(Kontrol) Ünvanı ve Adı Soyadı", 4320, 1620, "SubeMudur1", "SubeMudur2",
         "SubeMudur2"},
        {"Üst Yönetici Ünvanı ve Adı Soyadı", 9090, 1620, "UstYonetici1", "UstYonetici2",
         "UstYonetici2"},
        {"Harcama Yetkili Ünvanı ve Adı Soyadı", 120, 2910, "HarcamaYetkilisi1",
         "HarcamaYetkilisi2", "HarcamaYetkilisi2"},
    };
    for (const Officer &o : list) {
        const bool wide = o.x == 4320;
        const int width = wide ? 4545 : 4095;
        const int boxWidth = wide ? 4215 : 3855;
        QGroupBox *g = frame(officers, QString::fromUtf8(o.caption), QRect(o.x, o.y, width, 1155),
                             QColor(0xC0, 0xC0, 0xFF), 8);
        addBox(g, QString::fromLatin1(o.title), QString::fromLatin1(o.title),
               QRect(120, 300, boxWidth, 360));
        addBox(g, QString::fromLatin1(o.name), QString::fromLatin1(o.nameBox),
               QRect(120, 630, boxWidth, 360));
    }
}

void Sabit::buildInstitution()
{
    auto *block = new QFrame(this);
    block->setGeometry(pxRect(QRect(120, 4470, 13335, 1905)));
    block->setFrameShape(QFrame::Box);
    paint(block, QColor(0xFF, 0xFF, 0xC0));
    m_institutionArea = new QWidget(block);
    m_institutionArea->setObjectName(QStringLiteral("KurumAlani"));
    m_institutionArea->setGeometry(pxRect(QRect(240, 240, 12735, 1575)));

    struct Row {
        const char *label;
        const char *column;
        int y;
    };
    const Row names[] = {{"İl-İlçe Adı", "ilAdi", 135},
                         {"Birim Ad", "BirimAd", 480},
                         {"Muhasebe Birimi Ad", "MuhasebeBirimiAdi", 810},
                         {"Kurum Adı", "KurumAdi", 1200}};
    for (const Row &r : names) {
        QLabel *l = addLabel(m_institutionArea, QString::fromUtf8(r.label), QRect(0, r.y, 1950, 330));
        QLineEdit *e = addBox(m_institutionArea, QString::fromLatin1(r.column),
                              QString::fromLatin1(r.column), QRect(2010, r.y, 5655, 330));
        if (QLatin1String(r.column) == QLatin1String("KurumAdi")) {
            m_kurumAdiLabel = l;
            l->hide();
            e->hide();
        }
    }
    const Row codes[] = {{"İl-İlçe Kod", "ilKod", 150},
                         {"Harcama BirimKod", "BirimKod", 450},
                         {"Muhasebe Kod", "MuhasebeBirimiKod", 780},
                         {"Kurum Kod", "KurumKod", 1095}};
    for (const Row &r : codes) {
        addLabel(m_institutionArea, QString::fromUtf8(r.label), QRect(8550, r.y, 1800, 330));
        addBox(m_institutionArea, QString::fromLatin1(r.column), QString::fromLatin1(r.column),
               QRect(10410, r.y, 2055, 330));
    }
}

void Sabit::buildPeriod()
{
    auto *panel = new QFrame(this);
    panel->setGeometry(pxRect(QRect(150, 6480, 6240, 1335)));
    panel->setFrameShape(QFrame::Box);
    panel->setStyleSheet(QStringLiteral(
        "QFrame { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 white, "
        "stop:1 #B0B060); } QLineEdit { background: white; } QLabel { background: transparent; }"));
    addLabel(panel, QStringLiteral("Çalışma Ay"), QRect(120, 360, 1300, 360));
    addBox(panel, QStringLiteral("CalisAy"), QStringLiteral("CalisAy"), QRect(1440, 360, 855, 360), 12);
    addLabel(panel, QStringLiteral("Çalışma Yılı"), QRect(120, 675, 1300, 360));
    addBox(panel, QStringLiteral("CalisYil"), QStringLiteral("CalisYil"), QRect(1440, 675, 855, 360),
           12);
    addLabel(panel, QStringLiteral("KDV "), QRect(2900, 300, 1700, 420));
    addBox(panel, QStringLiteral("KDV1"), QStringLiteral("KDV1"), QRect(4680, 300, 1215, 420), 12);
    addLabel(panel, QStringLiteral("Damga Oran "), QRect(2900, 645, 1700, 360));
    addBox(panel, QStringLiteral("DamgaOran1"), QStringLiteral("DamgaOran1"),
           QRect(4680, 645, 1215, 360), 12);
}

void Sabit::buildCommittee()
{
    QGroupBox *g = frame(this, QStringLiteral("Sayım Cetveli Komisyonu"),
                         QRect(120, 7950, 13425, 1545), QColor(0xC0, 0xC0, 0xFF), 10);
    struct Row {
        const char *nameLabel;
        const char *name;
        const char *titleLabel;
        const char *title;
        int y;
    };
    const Row rows[] = {
        {"Başkan Adı-Soyadı", "SayimBaskan", "Sayım Başkanı Ünvanı", "SayimBaskanUnvan", 360},
        {"Üye 1 Adı-Soyadı", "SayimUye1", "Üye 1 Ünvanı", "SayimUyeUnvan1", 705},
        {"Üye 2 Adı-Soyadı", "SayimUye2", "Üye 2 Ünvanı", "SayimUyeUnvan2", 1030},
    };
    for (const Row &r : rows) {
        addLabel(g, QString::fromUtf8(r.nameLabel), QRect(120, r.y, 1850, 330))
            ->setFont(uiFont(9, false));
        addBox(g, QString::fromLatin1(r.name), QString::fromLatin1(r.name),
               QRect(2010, r.y, 4335, 330));
        addLabel(g, QString::fromUtf8(r.titleLabel), QRect(6630, r.y, 2200, 330))
            ->setFont(uiFont(9, false));
        addBox(g, QString::fromLatin1(r.title), QString::fromLatin1(r.title),
               QRect(8850, r.y, 3015, 330));
    }
}

void Sabit::setTabChain()
{
    const QStringList before{"SubeMudur1", "SubeMudur2", "EnvartaMemuru1", "EnvartaMemuru2",
                             "Muhasebeci2", "Muhasebeci1", "KurumAdi"};
    const QStringList middle{"AmbarMemurAd", "AmbarMemur", "itaAmiriAd", "itaAmiri", "ilAdi",
                             "MuhasebeBirimiAdi", "ilKod", "BirimAd", "BirimKod", "KurumKod",
                             "MuhasebeBirimiKod", "SayimUyeUnvan2", "SayimUye2", "SayimUye1",
                             "SayimBaskan", "SayimBaskanUnvan", "SayimUyeUnvan1", "UstYonetici2",
                             "UstYonetici1", "HarcamaYetkilisi1", "HarcamaYetkilisi2"};
    const QStringList after{"CalisAy", "CalisYil", "KDV1", "DamgaOran1"};
    QList<QWidget *> order;
    for (const QString &c : before)
        order << m_boxes.value(c);
    order << m_close;
    for (const QString &c : middle)
        order << m_boxes.value(c);
    order << m_save;
    for (const QString &c : after)
        order << m_boxes.value(c);
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order.at(i), order.at(i + 1));
}

void Sabit::Getir()
{
    QString error;
    const std::optional<SabitRow> row = SettingsStore().load(&error);
    if (!row) {
        if (!error.isEmpty())
            Dialogs::tell(this, QStringLiteral("Sabit bilgiler okunamadı.\n") + error,
                          Dialogs::ProgramTitle, Dialogs::Critical);
        else
            Dialogs::ask(this, QStringLiteral("Böyle bir kayıt bulunamadı, Şimdi açmak ister misiniz ?"));
        Temizle();
        return;
    }
    for (const SabitColumn &c : SettingsStore::columns()) {
        const QString column = QString::fromLatin1(c.name);
        QLineEdit *e = m_boxes.value(column);
        if (!e)
            continue;
        QString text = c.text ? (*row).*c.text : QString::number((*row).*c.number);
        if (shownTrimmed.contains(column))
            text = text.trimmed();
        else if (column == QLatin1String("KDV1") || column == QLatin1String("DamgaOran1"))
            text = Amounts::noktaYap(text);
        e->setText(text);
    }
}

void Sabit::Kaydet()
{
    showStatus(QStringLiteral("    Lütfen Bekleyiniz  .."), WaitBack);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QHash<QString, QString> typed;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        typed.insert(it.key(), it.value()->text());
    const QString problem = SettingsStore::periodProblem(typed);
    if (!problem.isEmpty()) {
        QApplication::restoreOverrideCursor();
        m_status->hide();
        Dialogs::tell(this, problem, Dialogs::ProgramTitle, Dialogs::Warning);
        return;
    }
    const SabitRow row = SettingsStore::fromTyped(typed);
    const Sql::Result result = SettingsStore().save(row);
    QApplication::restoreOverrideCursor();
    if (!result) {
        m_status->hide();
        Dialogs::tell(this,
                      QStringLiteral("Sabit bilgiler kaydedilemedi; ekrandakiler saklanmadı.\n")
                          + result.error,
                      Dialogs::ProgramTitle, Dialogs::Critical);
        return;
    }
    // The program runs on with the period just stored.
    RunState &state = RunState::instance();
    state.setCalisAy(row.CalisAy);
    state.setCalisYil(row.CalisYil);
    state.setBaslik(row.KurumAdi);
    showStatus(QStringLiteral("    Kayıt Başarılı  .. "), DoneBack);
    QApplication::beep();
}

void Sabit::Temizle()
{
    for (const QString &c : clearedByTemizle)
        m_boxes.value(c)->clear();
}

void Sabit::Sil()
{
    SettingsStore store;
    QString error;
    if (!store.exists(&error)) {
        if (!error.isEmpty())
            Dialogs::tell(this, QStringLiteral("Sabit bilgiler okunamadı.\n") + error,
                          Dialogs::ProgramTitle, Dialogs::Critical);
        return;
    }
    if (!Dialogs::ask(this, QStringLiteral("Bu bilgileri silmek istiyormusunuz ?"),
                      QStringLiteral("Siliniyor"), Dialogs::Critical))
        return;
    const Sql::Result result = store.remove();
    if (!result) {
        Dialogs::tell(this, QStringLiteral("Sabit bilgiler silinemedi.\n") + result.error,
                      Dialogs::ProgramTitle, Dialogs::Critical);
        return;
    }
    Temizle();
    m_boxes.value(QStringLiteral("Muhasebeci1"))->setFocus();
}

void Sabit::showStatus(const QString &text, const QColor &background)
{
    QPalette p = m_status->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, QColor(0xFF, 0x80, 0x00));
    m_status->setPalette(p);
    m_status->setText(text);
    m_status->show();
    m_status->raise();
    m_status->repaint();
}

void Sabit::showKurumAdi()
{
    m_kurumAdiLabel->show();
    m_boxes.value(QStringLiteral("KurumAdi"))->show();
}

bool Sabit::eventFilter(QObject *watched, QEvent *e)
{
    if ((e->type() == QEvent::MouseMove || e->type() == QEvent::Enter)
        && (watched == m_institutionArea || watched->parent() == m_institutionArea)) {
        m_status->hide();
    }
    return QWidget::eventFilter(watched, e);
}

void Sabit::wireKeys()
{
    using Press = KeyMap::Press;
    auto *keys = new KeyMap(this);
    keys->on(Qt::Key_F1, [this](const Press &) {
        Kaydet();
        return true;
    });
    keys->on(Qt::Key_F2, [this](const Press &) {
        Temizle();
        m_boxes.value(QStringLiteral("SubeMudur1"))->setFocus();
        return true;
    });
    keys->on(Qt::Key_F5, [this](const Press &) {
        Sil();
        return true;
    });
    keys->on(Qt::Key_Escape, [this](const Press &) {
        if (popupOpen())
            return false;
        close();
        return true;
    });
    keys->on(Qt::Key_F9, [this](const Press &p) {
        if (p.control != m_boxes.value(QStringLiteral("Muhasebeci1")) || p.modifiers != Qt::ControlModifier)
            return false;
        showKurumAdi();
        return true;
    });
    keys->on({Qt::Key_Return, Qt::Key_Enter}, [this](const Press &p) {
        if (auto *button = qobject_cast<QPushButton *>(p.control)) {
            button->click();
            return true;
        }
        if (qobject_cast<QLineEdit *>(p.control)) {
            const int at = enterChain.indexOf(p.control->objectName());
            if (at >= 0 && at + 1 < enterChain.size())
                m_boxes.value(enterChain.at(at + 1))->setFocus();
            return true;
        }
        return false;
    });
}
