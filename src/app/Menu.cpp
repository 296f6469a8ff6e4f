/*
 * Builds the main window from the tables in Openers and keeps it in step with RunState. The
 * constructor loads the stored settings first, because the title and the period boxes show them,
 * then builds the menu bar, the button grid and the right panel, and connects signals and keys
 * last. Buttons and menu commands both end in run(), which opens a window, pops up a menu or ends
 * the program. Typing a year or month writes to RunState, and changes made elsewhere come back
 * through showRunState(). Leaving goes through cikis() or closeEvent(), which share m_exiting so
 * that open windows are asked once.
 */
#include "app/Menu.h"
#include "ui/FormParts.h"
#include "ui/WindowEvents.h"

#include "ui/KeyMap.h"
#include "app/Openers.h"
#include "app/Pictures.h"
#include "app/SettingsStore.h"
#include "common/Amounts.h"
#include "common/RunState.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QAbstractButton>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

// Sizes are laid out in the program's twips: 15 to the screen pixel.
using FormParts::px;

// Opacity given to the main window on activation: 214 of 255 is about 84 percent.
constexpr int Alpha = 214;
const QString ProgramCaption = QStringLiteral("Taşınır Mal Yönetimi");

// Looks the picture up by the button's control name, with case counting: "Command2" and "cmd2" are
// different buttons. A name that is not in the table gets the plain file icon, so renaming a
// control in Openers::buttons() means renaming it here too.
QStyle::StandardPixmap iconOf(const QString &control)
{
    static const QHash<QString, QStyle::StandardPixmap> icons = {
        {QStringLiteral("Command13"), QStyle::SP_FileIcon},
        {QStringLiteral("CmdCikis"), QStyle::SP_ArrowRight},
        {QStringLiteral("Command1"), QStyle::SP_TrashIcon},
        {QStringLiteral("Command16"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("Command9"), QStyle::SP_FileDialogListView},
        {QStringLiteral("Command7"), QStyle::SP_DirIcon},
        {QStringLiteral("Command6"), QStyle::SP_DriveHDIcon},
        {QStringLiteral("Command2"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("cmd2"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("Command5"), QStyle::SP_FileDialogNewFolder},
        {QStringLiteral("cd5"), QStyle::SP_ComputerIcon},
        {QStringLiteral("Command15"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("Command14"), QStyle::SP_DesktopIcon},
        {QStringLiteral("Command3"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("Command4"), QStyle::SP_DialogHelpButton},
        {QStringLiteral("Command10"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("Cd8"), QStyle::SP_DialogCloseButton},
    };
    return icons.value(control, QStyle::SP_FileIcon);
}

QFont uiFont(double points, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// A picture button: its picture above a caption that wraps onto two lines.
class PictureButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // One pixel less in width and height, since the outline would otherwise fall outside the
        // widget on the right and at the bottom.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.fillRect(r, isDown() ? QColor(0xE0, 0xE8, 0xF0) : QColor(Qt::white));
        // The focus shows as a thicker dark blue frame, the only mark a keyboard user has of where
        // Enter will act.
        p.setPen(hasFocus() ? QPen(QColor(0, 0, 0x80), 2) : QPen(QColor(0x90, 0x90, 0x90), 1));
        p.drawRect(r);
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        const QSize size = iconSize();
        icon().paint(&p, QRect((width() - size.width()) / 2, 6, size.width(), size.height()),
                     Qt::AlignCenter, mode);
        p.setFont(font());
        p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : QColor(0xA0, 0xA0, 0xA0));
        // With the 32 pixel icon the caption starts at y = 42, below the picture drawn from y = 6.
        // simplified() reduces runs of spaces, as in "Taşınır   Fişi", to one so that they don't
        // upset the centring or the wrapping.
        p.drawText(QRect(3, size.height() + 10, width() - 6, height() - size.height() - 12),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text().simplified());
    }
};

// The typed working year or month as the run-time state keeps it.
int typedNumber(const QString &text)
{
    return SettingsStore::storedNumber(text);
}

} // namespace

Menu::Menu(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Menu"));
    // The registry keeps this function, which may outlive the window; the guarded pointer turns
    // null when the window is destroyed, and the function then answers false instead of calling
    // into it.
    WindowRegistry::setProgramEnd([self = QPointer<Menu>(this)] {
        if (!self)
            return false;
        self->cikis();
        return true;
    });
    // Has to come before the title and the panels are made, since both read RunState. When it
    // returns false the year and month boxes stay empty.
    const bool found = SettingsStore::loadRunState();
    setWindowTitle(titleFor(RunState::instance().title()));
    // The maximize button is left out because the window has a fixed size and its contents are
    // placed by hand.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto *back = new QWidget(this);
    back->setObjectName(QStringLiteral("MenuBack"));
    back->setAutoFillBackground(true);
    QPalette dark = back->palette();
    dark.setColor(QPalette::Window, QColor(0, 0, 0x40));
    back->setPalette(dark);
    setCentralWidget(back);

    auto *surface = new QFrame(back);
    surface->setObjectName(QStringLiteral("Picture2"));
    surface->setToolTip(QStringLiteral(
        "Menü de Düğmeler üzerinde Dolaşıldığında, Açıklaması gelecektir. "));
    surface->setAutoFillBackground(true);
    QPalette white = surface->palette();
    white.setColor(QPalette::Window, Qt::white);
    surface->setPalette(white);
    surface->setGeometry(4, 4, px(12105) - 22, px(7845) - 60);

    buildMenuBar();
    buildButtons(surface);
    buildRightPanel(surface);

    if (found) {
        m_calisAy->setText(QString::number(RunState::instance().workingMonth()));
        m_calisYil->setText(QString::number(RunState::instance().workingYear()));
    }
    // textEdited fires for the user's typing but not for setText(), so values written into the
    // boxes by showRunState() don't come back here. The flag is up just while the state is being
    // set, so that the change signal it causes doesn't rewrite the box under the cursor.
    connect(m_calisYil, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_writingState = true;
        RunState::instance().setWorkingYear(typedNumber(text));
        m_writingState = false;
    });
    connect(m_calisAy, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_writingState = true;
        RunState::instance().setWorkingMonth(typedNumber(text));
        m_writingState = false;
    });
    connect(&RunState::instance(), &RunState::changed, this, &Menu::showRunState);

    // The menu bar takes its height from the window, so that height is added on top of the room
    // for the surface. The bar must already be filled here, as its size hint depends on its
    // entries.
    setFixedSize(px(12105) - 14, px(7845) - 30 + menuBar()->sizeHint().height());
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    wireKeys();
    // Needs the button and action tables filled, so it runs after the build methods.
    updateOpeners();
}

QString Menu::titleFor(const QString &kurumAdi)
{
    return kurumAdi + QStringLiteral(" - ") + ProgramCaption;
}

// Lays the openers out in a grid, five columns by four rows, where an entry's position in the list
// decides its cell. At 15 twips to the pixel a button is 85 x 89, so with gaps of 6 the frame is
// 461 x 386.
void Menu::buildButtons(QWidget *surface)
{
    const int w = px(1275), h = px(1335), gap = 6;
    auto *shape = new QFrame(surface);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setAutoFillBackground(true);
    QPalette blue = shape->palette();
    blue.setColor(QPalette::Window, QColor(0xC0, 0xE0, 0xFF));
    shape->setPalette(blue);
    shape->setFrameShape(QFrame::Box);
    shape->setGeometry(10, 10, 5 * w + 6 * gap, 4 * h + 5 * gap);

    const QList<Opener> &list = Openers::buttons();
    for (int i = 0; i < list.size(); ++i) {
        const Opener &o = list.at(i);
        auto *b = new PictureButton(shape);
        b->setObjectName(o.control);
        b->setText(o.caption);
        b->setToolTip(o.toolTip);
        b->setIcon(style()->standardIcon(iconOf(o.control)));
        b->setIconSize(QSize(32, 32));
        b->setFocusPolicy(Qt::StrongFocus);
        const bool exit = o.kind == Opener::Exit;
        b->setFont(exit ? uiFont(11.25, true) : uiFont(8, true));
        // Index 7 is column 2, row 1, which gives x = 6 + 2 * 91 = 188 and y = 6 + 1 * 95 = 101.
        b->setGeometry(gap + Openers::buttonColumn(i) * (w + gap),
                       gap + Openers::buttonRow(i) * (h + gap), w, h);
        // The handler keeps a reference to the entry, not a copy. That holds because
        // Openers::buttons() returns a static list that lives until the program ends.
        connect(b, &QAbstractButton::clicked, this, [this, &o] { run(o); });
        m_buttons.insert(o.control, b);
        // wireKeys() uses m_exit without a null check, so the list must keep an entry of kind
        // Exit.
        if (exit)
            m_exit = b;
    }
}

// An entry without items becomes a command directly on the bar; one with items becomes a drop-down
// menu. Menus are kept under their control name, which is also what a Popup button gives as its
// target, so one QMenu serves both the bar and the button.
void Menu::buildMenuBar()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("xpMenu1"));
    // Makes the command for one control name and files it in m_actions for updateOpeners(). A name
    // that Openers::find() doesn't know still gets an action, with the bare name as its text and
    // nothing connected to it.
    auto actionFor = [this](const QString &control, QObject *owner) {
        const Opener *o = Openers::find(control);
        auto *a = new QAction(o ? o->caption : control, owner);
        a->setObjectName(control);
        if (o)
            connect(a, &QAction::triggered, this, [this, o] { run(*o); });
        m_actions.insert(control, a);
        return a;
    };
    for (const MenuBarEntry &entry : Openers::menuBar()) {
        if (entry.items.isEmpty()) {
            bar->addAction(actionFor(entry.control, bar));
            continue;
        }
        auto *menu = new QMenu(entry.caption, this);
        menu->setObjectName(entry.control);
        for (const QString &item : entry.items)
            menu->addAction(actionFor(item, menu));
        // Windows may have been registered since the last check, so the commands are enabled or
        // greyed anew just before the menu appears.
        connect(menu, &QMenu::aboutToShow, this, &Menu::updateOpeners);
        bar->addMenu(menu);
        m_menus.insert(entry.control, menu);
    }
}

// Places the title, picture, period boxes and hint in one column right of the button grid. It sets
// m_calisYil, m_calisAy and m_baslik, so the constructor must call it before filling or connecting
// them.
void Menu::buildRightPanel(QWidget *surface)
{
    const int left = px(12105) - px(3900);
    const int width = px(3500);

    auto *title = new QFrame(surface);
    title->setObjectName(QStringLiteral("Picture1"));
    title->setAutoFillBackground(true);
    QPalette blue = title->palette();
    blue.setColor(QPalette::Window, QColor(0xC0, 0xE0, 0xFF));
    title->setPalette(blue);
    title->setFrameShape(QFrame::Box);
    title->setGeometry(left, 10, width, 80);
    auto *logo = new QLabel(title);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setPixmap(QPixmap::fromImage(Pictures::logo(QSize(60, 60))));
    logo->setGeometry(8, 10, 60, 60);
    auto *name = new QLabel(QStringLiteral("Kormelis 5.1"), title);
    name->setObjectName(QStringLiteral("Label3"));
    name->setFont(uiFont(18, false));
    name->setGeometry(74, 10, width - 80, 60);

    auto *picture = new QLabel(surface);
    picture->setObjectName(QStringLiteral("Picture4"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(QPixmap::fromImage(Pictures::ledger(QSize(113, 100))));
    picture->setGeometry(left, 100, width, 110);

    auto *period = new QFrame(surface);
    period->setObjectName(QStringLiteral("Frame3"));
    period->setAutoFillBackground(true);
    QPalette black = period->palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    period->setPalette(black);
    period->setGeometry(left, 220, width, 90);
    // Makes one row of the period frame, a caption at x = 10 and its box at x = 140. Captions and
    // tips are read as UTF-8 for their Turkish letters, while object names are plain ASCII.
    auto box = [&](const char *label, const char *labelName, const char *boxName,
                   const char *toolTip, int y) {
        auto *l = new QLabel(QString::fromUtf8(label), period);
        l->setObjectName(QString::fromLatin1(labelName));
        l->setFont(uiFont(10, true));
        l->setGeometry(10, y, 120, 32);
        auto *e = new QLineEdit(period);
        e->setObjectName(QString::fromLatin1(boxName));
        e->setToolTip(QString::fromUtf8(toolTip));
        QFont serif(QStringLiteral("Liberation Serif"));
        serif.setPointSizeF(12);
        serif.setBold(true);
        e->setFont(serif);
        e->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFC0; color: black; }"));
        e->setGeometry(140, y, 90, 32);
        return e;
    };
    m_calisYil = box("Çalışılan Yıl", "Label5", "CalisYil",
                     "Çalışılan Yılı Buradan Geçici Olarak Değiştirebilirsiniz.", 10);
    m_calisAy = box("Çalışılan Ay", "Label7", "CalisAy",
                    "Çalışılan Ayı Buradan Geçici Olarak Değiştirebilirsiniz.", 50);

    auto *info = new QLabel(surface);
    info->setObjectName(QStringLiteral("Label4"));
    info->setFrameShape(QFrame::Box);
    info->setWordWrap(true);
    info->setAlignment(Qt::AlignCenter);
    info->setFont(uiFont(9, false));
    info->setText(QStringLiteral("Çalışılan yıl ve ay bu oturum için buradan değiştirilebilir; "
                                 "kalıcı değişiklik için \"Sabit Bilgiler\"."));
    info->setGeometry(left, 320, width, 80);

    // Never put on screen here: the label carries the institution name under its object name, and
    // showRunState() keeps it current.
    m_baslik = new QLabel(RunState::instance().title(), surface);
    m_baslik->setObjectName(QStringLiteral("Baslik"));
    m_baslik->hide();
}

// The single place where buttons and menu commands are acted on. An opener whose menu name isn't
// in m_menus does nothing.
void Menu::run(const Opener &opener)
{
    switch (opener.kind) {
    case Opener::Open:
        Openers::openTarget(opener);
        break;
    case Opener::Popup:
        if (QMenu *menu = m_menus.value(opener.target)) {
            updateOpeners();
            menu->popup(QCursor::pos());
        }
        break;
    case Opener::Exit:
        cikis();
        break;
    }
}

// Goes through both opener lists and sets whatever exists for each name, a button or an action.
// Popup and Exit openers always come out enabled, because Openers::available() tests only those
// that open a window.
void Menu::updateOpeners()
{
    for (const QList<Opener> *list : {&Openers::buttons(), &Openers::menuItems()}) {
        for (const Opener &o : *list) {
            const bool on = Openers::available(o);
            if (QAbstractButton *b = m_buttons.value(o.control))
                b->setEnabled(on);
            if (QAction *a = m_actions.value(o.control))
                a->setEnabled(on);
        }
    }
}

void Menu::showRunState()
{
    // The officer's own typing is already the state; only changes made
    // elsewhere (a save in the settings window) are shown here.
    if (m_writingState)
        return;
    const RunState &state = RunState::instance();
    // The institution name shows at once, not after a restart.
    setWindowTitle(titleFor(state.title()));
    if (m_baslik)
        m_baslik->setText(state.title());
    // Compared as numbers, not as text, so a box that already stands for the right value keeps its
    // text and cursor position.
    if (typedNumber(m_calisYil->text()) != state.workingYear())
        m_calisYil->setText(QString::number(state.workingYear()));
    if (typedNumber(m_calisAy->text()) != state.workingMonth())
        m_calisAy->setText(QString::number(state.workingMonth()));
}

// The range is tested before the pointer, so a bad alpha with no window returns 1, not 2. An alpha
// of 0 is accepted and makes the window fully invisible.
int Menu::MakeTransparent(QWidget *window, int alpha)
{
    if (alpha < 0 || alpha > 255)
        return 1;
    if (!window)
        return 2;
    // Where the desktop cannot show translucent windows this changes nothing.
    window->setWindowOpacity(alpha / 255.0);
    return 0;
}

void Menu::cikis()
{
    // Stops a second request while the program is already ending.
    if (m_exiting)
        return;
    // A window with unsaved work may keep the program open.
    if (!WindowRegistry::closeAllAsking())
        return;
    // Must be set before close(): closeEvent() then accepts at once instead of asking the open
    // windows a second time.
    m_exiting = true;
    close();
    QCoreApplication::quit();
}

// Coming back to the main window is the moment to refresh it, so opacity and available openers are
// set on each activation. The event still goes on to QMainWindow for its own handling.
bool Menu::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate) {
        MakeTransparent(this, Alpha);
        updateOpeners();
    }
    return QMainWindow::event(e);
}

void Menu::wireKeys()
{
    using Press = KeyMap::Press;
    auto *keys = new KeyMap(this);
    // Esc doesn't leave the program by itself; it moves the focus to the exit button. While a
    // popup is open the handler answers false and leaves the focus alone.
    keys->on(Qt::Key_Escape, [this](const Press &) {
        if (popupOpen())
            return false;
        m_exit->setFocus(Qt::OtherFocusReason);
        return true;
    });
    // Enter on a picture button works like a click (Esc then Enter ends the program).
    keys->on({Qt::Key_Return, Qt::Key_Enter}, [this](const Press &p) {
        auto *button = qobject_cast<QAbstractButton *>(p.control);
        // Accepts only the picture buttons made here: the name is looked up and the pointer
        // compared, so another button that happens to carry the same name isn't clicked. click()
        // has no effect on a disabled button.
        if (!button || m_buttons.value(button->objectName()) != button)
            return false;
        button->click();
        return true;
    });
    // Answers true only on the exit button, where Down would otherwise be free to move the focus
    // on.
    keys->on(Qt::Key_Down, [this](const Press &p) { return p.control == m_exit; });
}

void Menu::closeEvent(QCloseEvent *e)
{
    // The close box ends the program like the exit button.
    if (!m_exiting) {
        // Reached when the window is closed without cikis(). If one of the open windows refuses,
        // ignoring the event keeps the main window open as well.
        if (!WindowRegistry::closeAllAsking()) {
            e->ignore();
            return;
        }
        // Marks the exit as under way, so a later cikis() returns immediately.
        m_exiting = true;
        QCoreApplication::quit();
    }
    e->accept();
}
