/*
 * Builds the settings form in code and connects its buttons and keys to loading, saving, clearing
 * and deleting one settings row. The build functions register their line edits in m_boxes under
 * the column name, and that map carries the data: Getir writes loaded texts into it and Kaydet
 * reads the typed ones out. Decisions and store access sit in SettingsFlow, whose plans hold steps
 * that must go through before anything is saved or deleted. m_status floats over the form and
 * reports on a save until the mouse reaches the institution area.
 */
#include "app/Sabit.h"
#include "ui/WindowEvents.h"

#include "ui/KeyMap.h"
#include "app/SettingsFlow.h"
#include "ui/FormParts.h"
#include "ui/TextRoom.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

using FormParts::px;

QFont uiFont(double points, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Sets the Window colour and turns on autoFillBackground, without which a child widget does not
// paint that colour itself. Children with no palette of their own inherit it.
void paint(QWidget *w, const QColor &color)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
}

QGroupBox *frame(QWidget *parent, const QString &title, const QColor &color, double points)
{
    auto *g = new QGroupBox(title, parent);
    g->setFont(uiFont(points, true));
    paint(g, color);
    return g;
}

// The boxes F2 clears.
const QStringList clearedByTemizle{"Muhasebeci1", "Muhasebeci2", "EnvartaMemuru1",
                                   "EnvartaMemuru2", "SubeMudur1", "SubeMudur2", "KurumAdi",
                                   "CalisAy", "CalisYil"};
// Enter moves on along these boxes; the last one keeps the focus.
const QStringList enterChain{"Muhasebeci1", "Muhasebeci2", "EnvartaMemuru1", "EnvartaMemuru2",
                             "SubeMudur1", "SubeMudur2"};

// Purple lies behind the waiting text, dark blue behind the text of a finished save.
const QColor WaitBack(0x80, 0x00, 0x80);
const QColor DoneBack(0x00, 0x00, 0x40);

} // namespace

// The order of the steps matters: the build functions create the boxes and m_institutionArea, on
// which setTabChain, the event filter and Getir rely. Getir runs here, so the steps for a missing
// or unreadable row are run before the constructor returns.
Sabit::Sabit(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Sabit"));
    setWindowTitle(QStringLiteral("Sabit Bilgiler"));
    paint(this, QColor(0xD8, 0xD8, 0xD8));

    m_save = new QPushButton(QStringLiteral("F1 Kayıt"), this);
    m_save->setObjectName(QStringLiteral("cmdKayit"));
    m_save->setToolTip(QStringLiteral("Ekrandakileri Kaydeder"));
    m_save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_save->setFont(uiFont(10, true));
    connect(m_save, &QPushButton::clicked, this, &Sabit::Kaydet);

    m_close = new QPushButton(QStringLiteral("Çıkış"), this);
    m_close->setObjectName(QStringLiteral("cmdCikis"));
    m_close->setToolTip(QStringLiteral("Çıkış"));
    m_close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    m_close->setFont(uiFont(10, true));
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    for (QPushButton *b : {m_save, m_close})
        b->setMinimumSize(px(1815), px(975));

    // The window is as large as its boxes and captions need, and no larger:
    // the officers, the institution, the period and the counting committee,
    // one under the other, with the two buttons on the right.
    auto *root = new QGridLayout(this);
    // SetFixedSize ties the window to the layout's size hint: the user cannot resize it, and it
    // adapts by itself if showing the KurumAdi box changes the space needed.
    root->setSizeConstraint(QLayout::SetFixedSize);
    root->addWidget(buildOfficers(), 0, 0);
    root->addWidget(buildInstitution(), 1, 0);
    root->addWidget(buildPeriod(), 2, 0, Qt::AlignLeft);
    root->addWidget(m_save, 2, 1, Qt::AlignCenter);
    root->addWidget(buildCommittee(), 3, 0);
    root->addWidget(m_close, 3, 1, Qt::AlignCenter);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Picture2"));
    // The label is in no layout. It is placed by hand over the other controls, so showing or
    // hiding it moves nothing.
    m_status->setGeometry(px(5250), px(3090), px(5055), px(1095));
    m_status->setFont(uiFont(18, true));
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_status->setAutoFillBackground(true);
    // The box may stay up after a save, but a click on a control under it reaches the control.
    m_status->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_status->hide();

    setTabChain();
    wireKeys();
    // Without mouse tracking a MouseMove arrives only while a button is held. The labels and boxes
    // inside the area cover parts of it and get their own events, so the filter goes on them too.
    m_institutionArea->setMouseTracking(true);
    m_institutionArea->installEventFilter(this);
    for (QObject *child : m_institutionArea->children())
        if (child->isWidgetType())
            child->installEventFilter(this);

    Getir();
    m_boxes.value(QStringLiteral("SubeMudur1"))->setFocus();
}

// Gives nullptr for a name under which no box was added.
QLineEdit *Sabit::box(const QString &column) const
{
    return m_boxes.value(column);
}

// Registers the box under its column name, which must match a name in SettingsStore::columns():
// Getir fills boxes by that key and Kaydet hands the texts on by it. A column without a box would
// be stored empty on the next save, because a missing text reads as empty. The object name may
// differ from the column.
QLineEdit *Sabit::addBox(QWidget *parent, const QString &column, const QString &objectName, double points)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setFont(uiFont(points, true));
    QPalette p = e->palette();
    p.setColor(QPalette::Text, Qt::red);
    e->setPalette(p);
    m_boxes.insert(column, e);
    return e;
}

QLabel *Sabit::addLabel(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setFont(uiFont(9, false));
    return l;
}

// Each officer gets a small group with the title box above the name box, placed at its row and
// column of the grid.
QWidget *Sabit::buildOfficers()
{
    QGroupBox *officers = frame(this, QStringLiteral("Yetkililer"), QColor(0xC0, 0xC0, 0xFF), 12);
    auto *grid = new QGridLayout(officers);
    struct Officer {
        const char *caption;
        int row, col;
        const char *title;
        const char *name;
        const char *nameBox;
    };
    // The name box has its own object name because one differs from its column: itaAmiriAd is
    // shown in itaAmiriAdi. The captions hold Turkish letters and are read as UTF-8; the column
    // names are plain ASCII.
    const Officer list[] = {
        {"İta Amiri Ünvanı ve Adı Soyadı", 0, 0, "itaAmiri", "itaAmiriAd", "itaAmiriAdi"},
        {"Envarta Memuruı ve Adı Soyadı", 0, 1, "EnvartaMemuru1", "EnvartaMemuru2", "EnvartaMemuru2"},
        {"Muhasebeci Ünvanı ve Adı Soyadı", 0, 2, "Muhasebeci1", "Muhasebeci2", "Muhasebeci2"},
        {"Ambar Memuru Ünvanı ve Adı Soyadı", 1, 0, "AmbarMemur", "AmbarMemurAd", "AmbarMemurAd"},
        {"Şube Müdürü(Kontrol) Ünvanı ve Adı Soyadı", 1, 1, "SubeMudur1", "SubeMudur2", "SubeMudur2"},
        {"Üst Yönetici Ünvanı ve Adı Soyadı", 1, 2, "UstYonetici1", "UstYonetici2", "UstYonetici2"},
        {"Harcama Yetkili Ünvanı ve Adı Soyadı", 2, 0, "HarcamaYetkilisi1", "HarcamaYetkilisi2",
         "HarcamaYetkilisi2"},
    };
    for (const Officer &o : list) {
        QGroupBox *g = frame(officers, QString::fromUtf8(o.caption), QColor(0xC0, 0xC0, 0xFF), 8);
        auto *pair = new QVBoxLayout(g);
        for (QLineEdit *e : {addBox(g, QString::fromLatin1(o.title), QString::fromLatin1(o.title)),
                             addBox(g, QString::fromLatin1(o.name), QString::fromLatin1(o.nameBox))}) {
            TextRoom::holdAverageChars(e, 28);
            pair->addWidget(e);
        }
        grid->addWidget(g, o.row, o.col);
    }
    return officers;
}

// Two lists share one grid: names in columns 0 and 1, codes in columns 3 and 4, with column 2 as
// the gap. The boxes and labels are direct children of m_institutionArea, which the constructor's
// loop and eventFilter depend on.
QWidget *Sabit::buildInstitution()
{
    auto *block = new QFrame(this);
    block->setFrameShape(QFrame::Box);
    paint(block, QColor(0xFF, 0xFF, 0xC0));
    m_institutionArea = new QWidget(block);
    m_institutionArea->setObjectName(QStringLiteral("KurumAlani"));
    (new QVBoxLayout(block))->addWidget(m_institutionArea);
    auto *grid = new QGridLayout(m_institutionArea);
    grid->setColumnMinimumWidth(2, px(600));
    grid->setColumnStretch(1, 1);

    struct Row {
        const char *label;
        const char *column;
    };
    const Row names[] = {{"İl-İlçe Adı", "ilAdi"},
                         {"Birim Ad", "BirimAd"},
                         {"Muhasebe Birimi Ad", "MuhasebeBirimiAdi"},
                         {"Kurum Adı", "KurumAdi"}};
    int row = 0;
    for (const Row &r : names) {
        QLabel *l = addLabel(m_institutionArea, QString::fromUtf8(r.label));
        QLineEdit *e = addBox(m_institutionArea, QString::fromLatin1(r.column), QString::fromLatin1(r.column));
        TextRoom::holdAverageChars(e, 40);
        grid->addWidget(l, row, 0);
        grid->addWidget(e, row, 1);
        // KurumAdi starts hidden but stays in m_boxes, so it is loaded, saved and cleared like the
        // others. Its label is kept so that showKurumAdi can bring both back.
        if (QLatin1String(r.column) == QLatin1String("KurumAdi")) {
            m_kurumAdiLabel = l;
            l->hide();
            e->hide();
        }
        ++row;
    }
    const Row codes[] = {{"İl-İlçe Kod", "ilKod"},
                         {"Harcama BirimKod", "BirimKod"},
                         {"Muhasebe Kod", "MuhasebeBirimiKod"},
                         {"Kurum Kod", "KurumKod"}};
    // Counting starts again at 0, so the codes stand beside the names; the last, KurumKod, shares
    // row 3 with the hidden KurumAdi.
    row = 0;
    for (const Row &r : codes) {
        grid->addWidget(addLabel(m_institutionArea, QString::fromUtf8(r.label)), row, 3);
        QLineEdit *e = addBox(m_institutionArea, QString::fromLatin1(r.column), QString::fromLatin1(r.column));
        TextRoom::holdChars(e, 12);
        grid->addWidget(e, row, 4);
        ++row;
    }
    return block;
}

QWidget *Sabit::buildPeriod()
{
    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::Box);
    // QLabel derives from QFrame, so the gradient rule would also paint the captions. The later
    // QLabel rule, equally specific, wins and keeps them transparent.
    panel->setStyleSheet(QStringLiteral(
        "QFrame { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 white, "
        "stop:1 #B0B060); } QLineEdit { background: white; } QLabel { background: transparent; }"));
    auto *grid = new QGridLayout(panel);
    grid->setColumnMinimumWidth(2, px(600));
    // The position given is the caption's and the box goes one column to the right: KDV1 has its
    // caption in column 3 and its box in column 4.
    const struct { const char *label; const char *column; int chars; int row, col; } boxes[] = {
        {"Çalışma Ay", "CalisAy", 2, 0, 0}, {"Çalışma Yılı", "CalisYil", 4, 1, 0},
        {"KDV ", "KDV1", 5, 0, 3}, {"Damga Oran ", "DamgaOran1", 5, 1, 3}};
    for (const auto &b : boxes) {
        grid->addWidget(addLabel(panel, QString::fromUtf8(b.label)), b.row, b.col);
        QLineEdit *e = addBox(panel, QString::fromLatin1(b.column), QString::fromLatin1(b.column), 12);
        TextRoom::holdChars(e, b.chars);
        // With the maximum equal to the minimum the box keeps its width when the grid has room to
        // spare.
        e->setMaximumWidth(e->minimumWidth());
        grid->addWidget(e, b.row, b.col + 1);
    }
    return panel;
}

// One row per member: the name in columns 0 and 1, the title in columns 3 and 4, column 2 as the
// gap.
QWidget *Sabit::buildCommittee()
{
    QGroupBox *g = frame(this, QStringLiteral("Sayım Cetveli Komisyonu"), QColor(0xC0, 0xC0, 0xFF), 10);
    auto *grid = new QGridLayout(g);
    grid->setColumnMinimumWidth(2, px(300));
    struct Row {
        const char *nameLabel;
        const char *name;
        const char *titleLabel;
        const char *title;
    };
    const Row rows[] = {
        {"Başkan Adı-Soyadı", "SayimBaskan", "Sayım Başkanı Ünvanı", "SayimBaskanUnvan"},
        {"Üye 1 Adı-Soyadı", "SayimUye1", "Üye 1 Ünvanı", "SayimUyeUnvan1"},
        {"Üye 2 Adı-Soyadı", "SayimUye2", "Üye 2 Ünvanı", "SayimUyeUnvan2"},
    };
    int row = 0;
    for (const Row &r : rows) {
        grid->addWidget(addLabel(g, QString::fromUtf8(r.nameLabel)), row, 0);
        QLineEdit *name = addBox(g, QString::fromLatin1(r.name), QString::fromLatin1(r.name));
        TextRoom::holdAverageChars(name, 30);
        grid->addWidget(name, row, 1);
        grid->addWidget(addLabel(g, QString::fromUtf8(r.titleLabel)), row, 3);
        QLineEdit *title = addBox(g, QString::fromLatin1(r.title), QString::fromLatin1(r.title));
        TextRoom::holdAverageChars(title, 22);
        grid->addWidget(title, row, 4);
        ++row;
    }
    return g;
}

// Joins all 32 boxes and the two buttons into one list and links each entry to the next, which
// makes 33 links. setTabOrder must go from front to back, as each call places its second widget
// right after its first. A new box has to be added to one of these lists to get a fixed place. Tab
// passes over KurumAdi while it is hidden.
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

// Fills the boxes from the stored row. Without a row the steps are run, their answer is ignored
// and Temizle empties its nine boxes; the others keep what they held, which is nothing when the
// constructor calls this.
void Sabit::Getir()
{
    const SettingsFlow::LoadOutcome out = SettingsFlow::load();
    if (out.result != SettingsFlow::LoadOutcome::Result::Found) {
        // Whatever the answer, the window opens with its boxes empty.
        FormParts::FlowRunner(this).steps(out.steps);
        Temizle();
        return;
    }
    for (auto it = out.texts.cbegin(); it != out.texts.cend(); ++it)
        if (QLineEdit *e = m_boxes.value(it.key()))
            e->setText(it.value());
}

// Shows the waiting text, collects every box by column, then lets planSave check the period. The
// row is stored only when the plan's steps go through; otherwise the typed texts stay in the boxes
// and nothing is written.
void Sabit::Kaydet()
{
    showStatus(SettingsFlow::WaitStatus, WaitBack);
    SettingsFlow::Texts typed;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        typed.insert(it.key(), it.value()->text());
    const SettingsFlow::SavePlan plan = SettingsFlow::planSave(typed);
    // The runner gets m_status because the waiting text is already up and has to be dealt with
    // when a step refuses or the save fails.
    const FormParts::FlowRunner flow(this, m_status);
    if (!flow.steps(plan.steps))
        return;
    const SettingsFlow::SaveOutcome out = flow.busy([&] { return SettingsFlow::save(plan); });
    if (!out.saved) {
        flow.end(QString(), out.message);
        return;
    }
    showStatus(SettingsFlow::SavedStatus, DoneBack);
    QApplication::beep();
}

// Empties the nine boxes listed in clearedByTemizle on screen only; the stored row does not change
// until a save. KurumAdi is among them even while it is hidden.
void Sabit::Temizle()
{
    for (const QString &c : clearedByTemizle)
        m_boxes.value(c)->clear();
}

// Returns silently when there is no row, and stops when the steps do not go through, be it a
// declined question or a failed read. The boxes are cleared only after the row is really deleted,
// so a failure leaves the screen as it was.
void Sabit::Sil()
{
    const SettingsFlow::DeletePlan plan = SettingsFlow::planDelete();
    const FormParts::FlowRunner flow(this);
    if (plan.nothing || !flow.steps(plan.steps))
        return;
    const SettingsFlow::DeleteOutcome out = SettingsFlow::remove();
    if (!out.deleted) {
        flow.tell(out.message);
        return;
    }
    Temizle();
    m_boxes.value(QStringLiteral("Muhasebeci1"))->setFocus();
}

// The Window colour shows because the constructor turned on autoFillBackground for this label.
void Sabit::showStatus(const QString &text, const QColor &background)
{
    QPalette p = m_status->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, QColor(0xFF, 0x80, 0x00));
    m_status->setPalette(p);
    m_status->setText(text);
    m_status->show();
    m_status->raise();
    // Kaydet goes on to store the row before control returns to the event loop, so the text is
    // painted at once instead of waiting for a paint event.
    m_status->repaint();
}

void Sabit::showKurumAdi()
{
    m_kurumAdiLabel->show();
    m_boxes.value(QStringLiteral("KurumAdi"))->show();
}

// Hides the status box as soon as the mouse moves in or enters the institution area or one of its
// direct children. The event itself is passed on, so typing and clicking there work as usual.
bool Sabit::eventFilter(QObject *watched, QEvent *e)
{
    if ((e->type() == QEvent::MouseMove || e->type() == QEvent::Enter)
        && (watched == m_institutionArea || watched->parent() == m_institutionArea)) {
        m_status->hide();
    }
    return QWidget::eventFilter(watched, e);
}

// Binds the keys for the whole form. A handler returns true when it takes the key and false when
// it leaves it alone, as Escape does while a popup is open.
void Sabit::wireKeys()
{
    using Press = KeyMap::Press;
    auto *keys = new KeyMap(this);
    keys->on(Qt::Key_F1, [this](const Press &) {
        Kaydet();
        return true;
    });
    // The focus goes to SubeMudur1 here, while a delete, which also calls Temizle, ends on
    // Muhasebeci1.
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
        // The modifiers must be exactly Ctrl: F9 alone or Ctrl+Shift+F9 does nothing, and neither
        // does Ctrl+F9 from another control.
        if (p.control != m_boxes.value(QStringLiteral("Muhasebeci1")) || p.modifiers != Qt::ControlModifier)
            return false;
        showKurumAdi();
        return true;
    });
    // Key_Return is the main key and Key_Enter the one on the number pad; both act alike.
    keys->on({Qt::Key_Return, Qt::Key_Enter}, [this](const Press &p) {
        if (auto *button = qobject_cast<QPushButton *>(p.control)) {
            button->click();
            return true;
        }
        if (qobject_cast<QLineEdit *>(p.control)) {
            // The lookup is by object name, the jump by column name; for the six boxes of the
            // chain the two are equal. From Muhasebeci2 at index 1 the focus goes to
            // EnvartaMemuru1 at 2; from SubeMudur2 at 5 there is no next one. A box outside the
            // chain gives -1 and keeps the focus, and the key still counts as taken.
            const int at = enterChain.indexOf(p.control->objectName());
            if (at >= 0 && at + 1 < enterChain.size())
                m_boxes.value(enterChain.at(at + 1))->setFocus();
            return true;
        }
        return false;
    });
}
