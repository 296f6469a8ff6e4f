/*
 * Lists stored material lines and moves those of one description from their class code to another.
 * A double click on a row fills the old code, description and unit; the new code is typed or
 * arrives through takeClassCode. Kaydet then gathers the boxes into a request, has ClassCodeChange
 * plan it, puts the plan's steps to the user and only then runs it. The list itself comes from
 * listQuery, which reads the dates, filter boxes and sort choice afresh at each call.
 */
#include "maintenance/HesapDeg2.h"

#include "ui/FormParts.h"
#include "common/RunState.h"
#include "data/FieldWidths.h"
#include "ui/TextRoom.h"
#include "ui/WindowRegistry.h"
#include "maintenance/ClassCodeChange.h"
#include "ui/DefinitionLook.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextDocument>

#include <cmath>

using ClassCodeChange::Column;

namespace {

QLabel *caption(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setFont(DefinitionLook::lookFont(9, true));
    return l;
}

// A box of two lines wide enough for a description of thirty letters, so a
// word is never broken in its middle.
QPlainTextEdit *multiLine(QWidget *parent, const QString &name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    // Tab moves on to the next box instead of going into the text as a character.
    box->setTabChangesFocus(true);
    const QFontMetrics fm(box->font());
    // Frame and document margin count on both sides, and a fractional margin is rounded up so the
    // text is not short of a pixel: a frame of 1 and a margin of 4 give 2 * (1 + 4) = 10.
    const int margins = 2 * (box->frameWidth() + int(std::ceil(box->document()->documentMargin())));
    // With an "n" 7 pixels wide and margins of 10, the box is at least 30 * 7 + 10 = 220 pixels
    // wide.
    box->setMinimumWidth(fm.horizontalAdvance(QLatin1Char('n')) * 30 + margins);
    // The height is measured from two real lines in the box's own font, so it follows the font
    // size. The 1000 pixel rectangle is only there to leave the measuring room.
    box->setFixedHeight(fm.boundingRect(QRect(0, 0, 1000, 1000), Qt::TextWordWrap, QStringLiteral("Ğ\nĞ")).height()
                        + margins + 2);
    return box;
}

// A click of the left button on a label (pressed and let go on it).
class LabelClick : public QObject {
public:
    // The label is the parent, so the filter is deleted with it and the caller need not keep the
    // pointer.
    LabelClick(QLabel *label, std::function<void()> action) : QObject(label), m_action(std::move(action))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt sends the release to the widget that took the press, even when the mouse has left it.
        // The test against the label's rectangle therefore drops a press that was dragged away
        // before it was let go.
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *e = static_cast<QMouseEvent *>(event);
            if (e->button() == Qt::LeftButton && static_cast<QWidget *>(watched)->rect().contains(e->position().toPoint()))
                m_action();
        }
        // The event is passed on in either case, so the label still handles it in its own way.
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

HesapDeg2::HesapDeg2(QWidget *parent) : ListeFormu(parent)
{
    setObjectName(QStringLiteral("HesapDeg2"));
    addKeys();
    setWindowTitle(QStringLiteral("Malzeme Hesap Kod Değiştirme"));
    setWindowFlags(Qt::Window);
    resize(1016, 734);
    setRelistOnEveryChange(true);
    setCloseOnDeactivate(false);
    setPanelWidths(500, 2900);
    setPanelLook(QStringLiteral("Sıralama Kriterleri"), QColor(224, 224, 224));
    filterFrame()->setTitle(QStringLiteral("Sıralama Başlama"));
    filterFrame()->setToolTip(QStringLiteral("Liste Belirtilen Rakam veya Harfden başlar."));

    // Rows are read and written by the ClassCodeChange::Column values, as in lineClicked, so a
    // column moved here has to move in that enum too.
    setColumns({
        {QStringLiteral("Özellik-Marka"), 2100, ListeModel::Format::Text},
        {QStringLiteral("HesapKod"), 1300, ListeModel::Format::Text},
        {QStringLiteral("BirimFiyat"), 1000, ListeModel::Format::Number},
        {QStringLiteral("Miktar"), 850, ListeModel::Format::Number},
        {QStringLiteral("Birimi"), 700, ListeModel::Format::Text},
        {QStringLiteral("Çıkan"), 850, ListeModel::Format::Number},
        {QStringLiteral("FişNo"), 700, ListeModel::Format::Text},
        {QStringLiteral("Tarih"), 1100, ListeModel::Format::Date},
        {QStringLiteral("Ünite"), 600, ListeModel::Format::Text},
        {QStringLiteral("KimeVerildiği"), 2100, ListeModel::Format::Text},
        {QStringLiteral("MalzemeSınıfı"), 2100, ListeModel::Format::Text},
    });
    grid()->setToolTip(QStringLiteral("Çift Tıklayıp İşlem Yapılacak Malzeme Adını seçebilirsiniz."));

    // The first text is the key by which listQuery asks for a box's content, as with "FisNo"; a
    // key changed in one place only would cut the box off from the query.
    addFilterBox(QStringLiteral("Ozellik"), QStringLiteral("Özellik-Marka"));
    addFilterBox(QStringLiteral("MalzAdi"), QStringLiteral("MalzmSınıfAd"));
    addFilterBox(QStringLiteral("FisNo"), QStringLiteral("Fiş No"));
    addFilterBox(QStringLiteral("BirimFiyat"), QStringLiteral("Birim Fiyat"));
    addFilterBox(QStringLiteral("HesapKod"), QStringLiteral("HesapKod"));
    addFilterBox(QStringLiteral("Unite"), QStringLiteral("Ünite"));
    addFilterBox(QStringLiteral("KimeVerildigi"), QStringLiteral("KimeVerildiği"));
    using S = ClassCodeChange::Sort;
    // Each option carries its Sort value as a plain int, which listQuery casts back. The one
    // checked here gives the order of the first listing.
    addSortOption(QStringLiteral("Op6"), QStringLiteral("Özellik - Marka"), int(S::Ozellik))->setChecked(true);
    addSortOption(QStringLiteral("Op3"), QStringLiteral("Malzeme SınıfAdı"), int(S::SinifAdi));
    addSortOption(QStringLiteral("Op5"), QStringLiteral("Hesap Kod"), int(S::HesapKod));
    addSortOption(QStringLiteral("Op2"), QStringLiteral("Tarih"), int(S::Tarih));
    addSortOption(QStringLiteral("Op1"), QStringLiteral("FişNo"), int(S::FisNo));
    addSortOption(QStringLiteral("Op4"), QStringLiteral("Birim Fiyat"), int(S::BirimFiyat));
    addSortOption(QStringLiteral("Op7"), QStringLiteral("Ünite"), int(S::Unite));
    addSortOption(QStringLiteral("Op8"), QStringLiteral("KimeVerildiği"), int(S::KimeVerildigi));
    artanSira()->hide();
    command12()->hide();
    command13()->setText(QStringLiteral("Esc_ Exit"));
    startDate()->setToolTip(QStringLiteral("Tarihleri Değiştirerek Yeni Döküm Alabilirsiniz."));
    endDate()->setToolTip(QStringLiteral("Tarihler değişirse döküm yeniden başlar."));
    // A start this early keeps old lines in the list until the user narrows the dates; the end
    // follows the working year.
    startDate()->setDate(QDate(1900, 1, 1));
    endDate()->setDate(varsayilanBitisTarihi(RunState::instance().workingYear()));

    // ---- the change area above the list ----
    auto *area = new QWidget;
    area->setObjectName(QStringLiteral("xpPanel1"));
    // A plain child widget does not paint its own background, so the Window colour set below shows
    // only with this on.
    area->setAutoFillBackground(true);
    QPalette pal = area->palette();
    pal.setColor(QPalette::Window, QColor(255, 224, 192));
    area->setPalette(pal);
    auto *g = new QGridLayout(area);
    auto *title = new QLabel(QStringLiteral("Hesap Kod Değiştirme"), area);
    title->setFont(DefinitionLook::lookFont(12, true));
    g->addWidget(title, 0, 0, 1, 2);
    auto *banner = new QLabel(QStringLiteral("Yalnızca seçilen Özellik-Marka'ya sahip ve Eski Hesap Kod'da duran satırların "
                                             "kodu değişir; aynı koddaki diğer Malzemeler değişmez.  "
                                             "Aşağıdaki Listeden İşlem Yapılacak Malzemeye Çift tıklayın."),
                              area);
    banner->setWordWrap(true);
    g->addWidget(banner, 0, 2, 1, 2);
    const QString pickTip = QStringLiteral("Aşağıdaki Listeden , Çift tıklayarak Malzeme seçin.");
    m_eHesapKod = new QLineEdit(area);
    m_eHesapKod->setObjectName(QStringLiteral("EHesapKod"));
    // The old code and the description can be filled only from a listed row, so the two always
    // belong together when Kaydet reads them.
    m_eHesapKod->setReadOnly(true);
    m_eHesapKod->setToolTip(pickTip);
    m_ozellik1 = multiLine(area, QStringLiteral("Ozellik1"));
    m_ozellik1->setReadOnly(true);
    m_ozellik1->setToolTip(pickTip);
    m_malzAdi1 = multiLine(area, QStringLiteral("MalzAdi1"));
    m_malzAdi1->setToolTip(QStringLiteral("Yeni Malzeme Sınıf Adı Yazınız. "));
    // QPlainTextEdit has no maximum length, so the text is cut here. Setting the cut text fires
    // the signal again, but that second call finds 50 characters and stops: 53 pasted characters
    // become 50 in one extra round.
    connect(m_malzAdi1, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = m_malzAdi1->toPlainText();
        if (t.size() > 50)
            m_malzAdi1->setPlainText(t.left(50));
    });
    m_hesapNo = new QLineEdit(area);
    m_hesapNo->setObjectName(QStringLiteral("HesapNo"));
    m_hesapNo->setToolTip(QStringLiteral("Yeni 3. Detay Hesap Kod Yazınız."));
    m_kdv1 = new QLineEdit(area);
    m_kdv1->setObjectName(QStringLiteral("KDV1"));
    // The limit comes from the field widths, so what is typed fits the stored field; the unit box
    // below is bound in the same way.
    m_kdv1->setMaxLength(FieldWidths::URUN_K::KDV1);
    m_stok = new QLineEdit(area);
    m_stok->setObjectName(QStringLiteral("Stok"));
    m_birimi = new QLineEdit(area);
    m_birimi->setObjectName(QStringLiteral("Birimi"));
    m_birimi->setMaxLength(FieldWidths::URUN_K::Birimi);
    for (QLineEdit *code : {m_eHesapKod, m_hesapNo})
        TextRoom::holdText(code, QStringLiteral("000 00 00 000"));
    TextRoom::holdChars(m_kdv1, 5);
    TextRoom::holdChars(m_stok, 8);
    TextRoom::holdText(m_birimi, QStringLiteral("KİLOGRAM"));
    QLabel *oldLabel = caption(area, QStringLiteral("Eski Hesap Kod"));
    oldLabel->setObjectName(QStringLiteral("Label13"));
    // The label folds and opens the side panel as its button does.
    new LabelClick(oldLabel, [this] { togglePanel(); });
    // Codes and numbers on the left, the two descriptions under their captions
    // beside them, the buttons below: the panel beside the area stays on a laptop's screen.
    g->addWidget(oldLabel, 1, 0);
    g->addWidget(m_eHesapKod, 1, 1);
    g->addWidget(caption(area, QStringLiteral("MalzÖzellik-Marka")), 1, 2);
    g->addWidget(caption(area, QStringLiteral("YeniMalzemeSınıfAdı")), 1, 3);
    g->addWidget(caption(area, QStringLiteral("Yeni Hesap Kod")), 2, 0);
    g->addWidget(m_hesapNo, 2, 1);
    g->addWidget(m_ozellik1, 2, 2, 2, 1);
    g->addWidget(m_malzAdi1, 2, 3, 2, 1);
    g->addWidget(caption(area, QStringLiteral("KDV Oranı")), 3, 0);
    g->addWidget(m_kdv1, 3, 1);
    g->addWidget(caption(area, QStringLiteral("EnAz Stok")), 4, 0);
    g->addWidget(m_stok, 4, 1);
    auto *unitRow = new QHBoxLayout;
    unitRow->addWidget(caption(area, QStringLiteral("Birimi")));
    unitRow->addWidget(m_birimi);
    unitRow->addStretch(1);
    g->addLayout(unitRow, 4, 2, 1, 2);
    auto *define = new QPushButton(QStringLiteral("Malzeme Sınıf Tanımla Alanı"), area);
    define->setObjectName(QStringLiteral("cc2"));
    define->setToolTip(QStringLiteral("Malzeme Sınıf Tanımlama Alanına Gitme."));
    auto *classes = new QPushButton(QStringLiteral("Sınıf Liste"), area);
    classes->setObjectName(QStringLiteral("Image1"));
    classes->setToolTip(QStringLiteral("Malzeme Sınıflarını Listeleme."));
    auto *save = new QPushButton(QStringLiteral("F1_ Kayıt"), area);
    save->setObjectName(QStringLiteral("CmdKayit"));
    // Without focus on click, the cursor stays in the box being edited, and Tab goes through the
    // boxes without stopping at the buttons.
    for (QPushButton *b : {define, classes, save})
        b->setFocusPolicy(Qt::NoFocus);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(define);
    buttonRow->addWidget(classes);
    buttonRow->addWidget(save);
    buttonRow->addStretch(1);
    g->addLayout(buttonRow, 5, 2, 1, 2);
    // The area was made without a parent, so it becomes part of the form only here, once its
    // layout is complete.
    setTopWidget(area);

    connect(define, &QPushButton::clicked, this, [] {
        // The class window is opened by its registered name, so this file needs no header of it.
        // The code chosen there comes back through takeClassCode.
        WindowRegistry::open(QStringLiteral("SinifTani"), {{QStringLiteral("Hangi"), QStringLiteral("S")}});
    });
    connect(classes, &QPushButton::clicked, this, [] { WindowRegistry::open(QStringLiteral("Urun_L")); });
    connect(save, &QPushButton::clicked, this, &HesapDeg2::Kaydet);

    m_status = new StatusOverlay(this);
    // The overlay is placed by coordinates and belongs to no layout, so it can lie over the list.
    m_status->setGeometry(DefinitionLook::px(5160), DefinitionLook::px(4320), DefinitionLook::px(5415),
                          DefinitionLook::px(855));
    // Both are needed: the mouse over the cells is reported to the viewport, and over the headers
    // and frame to other parts of the table.
    m_status->hideOnMouseOver(grid());
    m_status->hideOnMouseOver(grid()->viewport());
}

// Fills the box only. Nothing is stored until Kaydet runs, and a code typed before is replaced.
void HesapDeg2::takeClassCode(const QString &code)
{
    m_hesapNo->setText(code);
}

ListSql::Query HesapDeg2::listQuery() const
{
    ClassCodeChange::Filter f;
    f.from = startDate()->date();
    f.to = endDate()->date();
    f.fisNo = filterText(QStringLiteral("FisNo"));
    f.birimFiyat = filterText(QStringLiteral("BirimFiyat"));
    f.unite = filterText(QStringLiteral("Unite"));
    f.kimeVerildigi = filterText(QStringLiteral("KimeVerildigi"));
    f.ozellik = filterText(QStringLiteral("Ozellik"));
    f.hesapKod = filterText(QStringLiteral("HesapKod"));
    // A negative sort id, such as -1, is raised to 0 before the cast, so no negative value reaches
    // the query as a sort order.
    f.sort = ClassCodeChange::Sort(std::max(0, sortId()));
    return ClassCodeChange::listQuery(f);
}

// Looks up the class name for the clicked row's code and puts it in that row's cell. When no name
// comes back the cell keeps what it had. The columns are widened afterwards because the name may
// be longer than the text before it.
void HesapDeg2::lineClicked(int row)
{
    if (const auto name = ClassCodeChange::className(model()->text(row, Column::HesapKod))) {
        model()->setCellText(row, Column::MalzemeSinifi, *name);
        TextRoom::widenColumns(grid());
    }
}

// Picks the row for the change. The new code, new name and KDV boxes are left alone, so a target
// already entered can serve for the next pick as well.
void HesapDeg2::lineDoubleClicked(int row)
{
    m_eHesapKod->setText(model()->text(row, Column::HesapKod));
    // This text goes into the request as the description; together with the old code it tells
    // which lines are to move.
    m_ozellik1->setPlainText(model()->value(row, Column::Ozellik).toString());
    m_birimi->setText(model()->text(row, Column::Birimi));
}

// Called early in the constructor, before the boxes exist. That works because the handler touches
// them only when the key is pressed.
void HesapDeg2::addKeys()
{
    keys()->on(Qt::Key_F1, [this](const KeyMap::Press &) {
        Kaydet();
        return false;
    });
}

// The text tells what the next press does: an open panel offers to hide, a folded one points the
// way it opens.
QString HesapDeg2::boyutCaption(bool collapsed) const
{
    return collapsed ? QStringLiteral(" <<") : QStringLiteral(" Gizle >>");
}

// Nothing runs until the plan has been made from the boxes as they stand and the user has gone
// through its steps. Leaving at any earlier point keeps every box filled, so the user can correct
// an entry and press F1 again.
void HesapDeg2::Kaydet()
{
    ClassCodeChange::Request r;
    r.oldCode = m_eHesapKod->text();
    r.description = m_ozellik1->toPlainText();
    r.newCode = m_hesapNo->text();
    r.newName = m_malzAdi1->toPlainText();
    r.unit = m_birimi->text();
    r.vat = m_kdv1->text();
    const ClassCodeChange::Plan plan = ClassCodeChange::plan(r);
    const FormParts::FlowRunner flow(this);
    // The order of the test matters: a plan with nothing to do ends here without its steps being
    // shown.
    if (plan.nothing || !flow.steps(plan.steps))
        return;
    // The waiting text goes up before the work, which this method waits for; it is then either
    // taken down or replaced by the result.
    m_status->showWaiting(ClassCodeChange::WaitStatus);
    const ClassCodeChange::Outcome out = flow.busy([&] { return ClassCodeChange::run(plan); });
    if (!out.saved) {
        // The waiting text is taken down before the message opens, so the user does not read a
        // failure beside a box that still says to wait.
        m_status->cancelWaiting();
        flow.tell(out.message);
        return;
    }
    m_status->showResult(out.status, DefinitionLook::Purple);
}
