#include "accounts/CariHesap.h"

#include "accounts/AccountPrints.h"
#include "common/Dialogs.h"
#include "common/Amounts.h"
#include "common/FormParts.h"
#include "common/PrintService.h"
#include "common/RunState.h"
#include "common/TurkishText.h"
#include "common/ViewPrintGrid.h"
#include "common/WindowRegistry.h"
#include "masterdata/DefinitionLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

using namespace DefinitionLook;

namespace {

enum Col { No = 0, Tarih = 1, Tur = 2, Aciklama = 3, Borc = 4, Alacak = 5, Cols = 6 };
constexpr int OpenRows = 49;     // lines under the header when the window opens
constexpr int LoadedRows = 99;   // lines after a load (more when the account has more)
const QDate NoDate(1900, 1, 1);  // the date editor's "no date", shown blank

DefinitionWindow::Names names()
{
    DefinitionWindow::Names n;
    n.window = QStringLiteral("CariHesap");
    n.caption = QStringLiteral("Cari Hesap Kart ve Hareket");
    n.keyBox = QStringLiteral("CariHesapKod");
    n.nameBox = QStringLiteral("CariHesapAd");
    n.nameMaxLength = 40;
    n.codeFilter = QStringLiteral("CariHesapKod2");
    n.nameFilter = QStringLiteral("CariHesapAd2");
    n.orderByCode = QStringLiteral("Kod");
    n.orderByName = QStringLiteral("Ad");
    n.listFrame = QString();
    return n;
}

// The three editors of the movement grid: a date picker on "Tarih", the
// movement-type box on "Tür", a text box elsewhere.
class MovementDelegate : public QStyledItemDelegate {
public:
    MovementDelegate(QObject *keyWatcher, QObject *parent)
        : QStyledItemDelegate(parent), m_keyWatcher(keyWatcher) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = nullptr;
        if (index.column() == Tarih) {
            // An empty cell shows no date; a date typed into it takes the
            // parts not typed from today.
            QDateEdit *date = FormParts::dateBox(QStringLiteral("TDate"), parent, m_keyWatcher);
            date->setMinimumDate(NoDate);
            date->setSpecialValueText(QStringLiteral(" "));
            return date;
        } else if (index.column() == Tur) {
            auto *combo = new QComboBox(parent);
            combo->setObjectName(QStringLiteral("CariTur"));
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);
            try {
                for (const MovementType &t : CurrentAccountStore::movementTypes())
                    combo->addItem(t.name, t.code);
            } catch (const Sql::Error &) {
                // No types to offer: the code is typed.
            }
            editor = combo;
        } else {
            auto *text = QStyledItemDelegate::createEditor(parent, option, index);
            text->setObjectName(QStringLiteral("TE3"));
            text->setStyleSheet(QStringLiteral("background: rgb(192,192,255); color: rgb(0,0,64);"
                                               " font-weight: bold;"));
            editor = text;
        }
        editor->installEventFilter(m_keyWatcher);
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto *date = qobject_cast<QDateEdit *>(editor)) {
            const QDate d = TurkishText::parseDate(text.trimmed());
            date->setDate(d.isValid() ? d : NoDate);
            return;
        }
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            combo->setEditText(text);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *date = qobject_cast<QDateEdit *>(editor)) {
            model->setData(index, date->date() == NoDate ? QString() : TurkishText::formatDate(date->date()));
            return;
        }
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // A chosen name puts its type code into the cell; a typed text stays as typed.
            const int i = combo->findText(combo->currentText(), Qt::MatchExactly);
            model->setData(index, i >= 0 ? combo->itemData(i).toString() : combo->currentText().trimmed());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    QObject *m_keyWatcher;
};

QString cell(const QTableWidget *t, int row, int col)
{
    const QTableWidgetItem *item = t->item(row, col);
    return item ? item->text() : QString();
}

bool rowFilled(const QTableWidget *t, int row)
{
    for (int c = Tarih; c < Cols; ++c)
        if (!cell(t, row, c).trimmed().isEmpty())
            return true;
    return false;
}

QLineEdit *makeBox(QWidget *parent, const QString &name, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    box->setFont(lookFont(11, true));
    return box;
}

QLineEdit *makeTotal(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight);
    box->setFont(lookFont(11, true));
    return box;
}

QLabel *makeCaption(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setFont(lookFont(9.75, true));
    return l;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, const QString &tip)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(lookFont(9, true));
    return b;
}

} // namespace

CariHesap::CariHesap(QWidget *parent) : DefinitionWindow(names(), parent)
{
    resize(px(18960), px(11430));

    // ---- the card ----
    place(m_entryPanel, 0, 0, 9120, 4500);
    m_heading->setText(QStringLiteral(" Cari Hesap Kart "));
    place(m_heading, 120, 60, 3000, 330);
    m_keyLabel->setText(QStringLiteral("Cari Hesap Kod"));
    place(m_keyLabel, 120, 480, 1900, 360);
    place(m_key, 2040, 450, 1695, 390);
    m_key->setText(QStringLiteral("1"));
    m_key->setToolTip(QStringLiteral("No Yaz ve Enter."));
    place(m_bt, 3735, 450, 240, 390);
    m_bt->setToolTip(QStringLiteral("Sporcu Öğrenci Getirme."));
    m_btUp->setGeometry(0, 0, px(240), px(390) / 2);
    m_btDown->setGeometry(0, px(390) / 2, px(240), px(390) / 2);
    m_nameLabel->setText(QStringLiteral("Cari Hesap Adı"));
    place(m_nameLabel, 120, 930, 1900, 360);
    place(m_name, 2040, 900, 6900, 390);

    struct Field { QString name; QString label; int maxLength; int x, y, w; };
    const QVector<Field> fields{
        {QStringLiteral("VergiKimlikNo"), QStringLiteral("Vergi Kimlik No"), 40, 2040, 1350, 3000},
        {QStringLiteral("VergiDaire"), QStringLiteral("Vergi Dairesi"), 40, 2040, 1800, 3000},
        {QStringLiteral("Aciklama"), QStringLiteral("Açıklama"), 50, 2040, 2250, 6900},
        {QStringLiteral("Telefon"), QStringLiteral("Telefon"), 15, 2040, 2700, 2400},
        {QStringLiteral("TCNo"), QStringLiteral("T.C. Kimlik No"), 0, 6300, 2700, 2640},
        {QStringLiteral("Adres"), QStringLiteral("Adres"), 30, 2040, 3150, 6900},
        {QStringLiteral("Adres2"), QString(), 30, 2040, 3600, 6900},
    };
    m_chain.append(m_name);
    for (const Field &f : fields) {
        QLineEdit *box = makeBox(m_entryPanel, f.name, f.maxLength);
        place(box, f.x, f.y, f.w, 390);
        if (!f.label.isEmpty()) {
            QLabel *label = makeCaption(m_entryPanel, f.label);
            place(label, f.name == QStringLiteral("TCNo") ? 4500 : 120, f.y + 30, 1800, 360);
        }
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!m_quiet)
                m_dirty = true;
        });
        m_chain.append(box);
    }
    m_adres2 = m_chain.last();
    m_adres2->setToolTip(QStringLiteral("Adresin Devamını Yazınız."));
    // The list follows the second address line (as it is typed, loaded or cleared).
    connect(m_adres2, &QLineEdit::textChanged, this, [this] { Guncelle(); });

    // ---- the buttons ----
    place(m_buttonPanel, 0, 4560, 9120, 900);
    m_save->setText(QStringLiteral("F1_Kayıt"));
    m_save->setToolTip(QStringLiteral("Ekrandakileri Kaydeder"));
    m_print->setObjectName(QStringLiteral("Cd2"));
    m_print->setText(QStringLiteral("Cari Liste"));
    m_print->setToolTip(QStringLiteral("Cari Hesap Listesini Kağıda Yazdırır."));
    auto *statement = makeButton(m_buttonPanel, QStringLiteral("CmdAboneYaz"), QStringLiteral("F2_C.Hesap "),
                                 QStringLiteral("Cari Hesap Hareketlerini Kağıda Yazdırır."));
    auto *list = makeButton(m_buttonPanel, QStringLiteral("c3"), QStringLiteral("F3_Liste"),
                            QStringLiteral("Cari Rapor-Liste Getirir."));
    m_new->setText(QStringLiteral("F4_Yeni"));
    m_new->setToolTip(QStringLiteral("Yeni Cari Kartı Açar"));
    m_delete->setText(QStringLiteral("F5_ Sil"));
    m_delete->setToolTip(QStringLiteral("Cari Kart ve Hareket Bilgilerini Siler."));
    m_close->setObjectName(QStringLiteral("c7"));
    m_close->setText(QStringLiteral("Esc_Çıkış"));
    m_close->setToolTip(QStringLiteral("Çıkış"));
    auto *getir = makeButton(m_buttonPanel, QStringLiteral("CmdGetir"), QStringLiteral("Getir"), QString());
    auto *liste = makeButton(m_buttonPanel, QStringLiteral("Command3"), QStringLiteral("Liste"),
                             QStringLiteral("Fiş No da yazılı Kayıtları Listeler."));
    int x = 60;
    for (QPushButton *b : {m_save, m_print, statement, list, m_new, m_delete, getir, liste, m_close}) {
        b->setFont(lookFont(8.25, true));
        place(b, x, 90, 960, 720);
        x += 1000;
    }
    connect(m_print, &QPushButton::clicked, this, &CariHesap::printCardList);
    connect(statement, &QPushButton::clicked, this, &CariHesap::printStatement);
    connect(list, &QPushButton::clicked, this, &CariHesap::openList);
    connect(liste, &QPushButton::clicked, this, &CariHesap::openList);
    connect(getir, &QPushButton::clicked, this, [this] {
        if (keyText().isEmpty())
            return;
        Getir();
        m_name->setFocus();
    });

    // ---- the movements ----
    m_t3 = new QTableWidget(OpenRows, Cols, this);
    m_t3->setObjectName(QStringLiteral("T3"));
    m_t3->setHorizontalHeaderLabels({QStringLiteral("."), QStringLiteral("Tarih"), QStringLiteral("Tür"),
                                     QStringLiteral("Açıklama"), QStringLiteral("Borç"),
                                     QStringLiteral("Alacak")});
    m_t3->verticalHeader()->hide();
    m_t3->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_t3->verticalHeader()->setDefaultSectionSize(m_t3->fontMetrics().height() + 8);
    m_t3->setSelectionMode(QAbstractItemView::SingleSelection);
    m_t3->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                          | QAbstractItemView::EditKeyPressed);
    m_t3->setItemDelegate(new MovementDelegate(this, m_t3));
    m_t3->setFont(lookFont(9.75, true));
    const QList<int> widths{300, 1500, 1000, 2200, 1450, 1450};
    for (int c = 0; c < Cols; ++c)
        m_t3->setColumnWidth(c, px(widths[c]));
    setRows(OpenRows);
    place(m_t3, 0, 5520, 9120, 5280);
    connect(m_t3, &QTableWidget::cellChanged, this, &CariHesap::cellEdited);

    m_borcTop = makeTotal(this, QStringLiteral("BorcTop"));
    m_alacakTop = makeTotal(this, QStringLiteral("AlacakTop"));
    m_borcBakiye = makeTotal(this, QStringLiteral("BorcBakiye"));
    m_alacakBakiye = makeTotal(this, QStringLiteral("AlacakBakiye"));
    place(m_borcTop, 5000, 10830, 1450, 390);
    place(m_alacakTop, 6450, 10830, 1450, 390);
    QLabel *borcBakiyeLabel = makeCaption(this, QStringLiteral("Borç Bakiye"));
    QLabel *alacakBakiyeLabel = makeCaption(this, QStringLiteral("Alacak Bakiye"));
    place(borcBakiyeLabel, 120, 10860, 1200, 360);
    place(m_borcBakiye, 1320, 10830, 1450, 390);
    place(alacakBakiyeLabel, 2800, 10860, 1400, 360);
    place(m_alacakBakiye, 4200, 10830, 780, 390);

    // ---- the account list ----
    m_grid->setObjectName(QStringLiteral("TT"));
    m_grid->setToolTip(QStringLiteral("Cari Hesabı Çağırmak için Çift Tıklanır veya Enter."));
    m_filterFrame->setTitle(QString());
    place(m_filterFrame, 9240, 0, 9600, 660);
    m_codeFilterLabel->setText(QStringLiteral(" Cari Kod"));
    place(m_codeFilterLabel, 60, 180, 900, 330);
    place(m_codeFilter, 960, 150, 1400, 390);
    m_codeFilter->setMaxLength(10);
    m_nameFilterLabel->setText(QStringLiteral("Cari Ad"));
    place(m_nameFilterLabel, 2500, 180, 900, 330);
    place(m_nameFilter, 3400, 150, 1800, 390);
    m_nameFilter->setMaxLength(10);
    m_orderFrame->hide();
    m_mo = new QCheckBox(QStringLiteral("Ad Sıralı Liste"), m_filterFrame);
    m_mo->setObjectName(QStringLiteral("MO"));
    m_mo->setToolTip(QStringLiteral("Sporcu Adına göre Sıralama"));
    m_mo->setChecked(true);
    m_mo->setFocusPolicy(Qt::NoFocus);
    place(m_mo, 5400, 180, 2400, 330);
    connect(m_mo, &QCheckBox::clicked, this, [this] { Guncelle(); });
    m_listFrame->setTitle(QString());
    place(m_listFrame, 9240, 690, 9600, 10680);
    place(m_grid, 60, 60, 9480, 10560);

    place(m_status, 1500, 1800, 6000, 1100);
    m_status->hideOnMouseOver(m_t3);
    m_status->hideOnMouseOver(m_t3->viewport());

    start();
    // The window opens on code "1" with no card loaded.
    setKeyText(QStringLiteral("1"));
    markClean();
}

// ---------------------------------------------------------------- list

ListQuery CariHesap::listQuery() const
{
    const ListSql::Query q = CurrentAccountStore::cardListQuery(codeFilterText(), nameFilterText(),
                                                                m_mo && m_mo->isChecked());
    return {q.statement, q.values};
}

QStringList CariHesap::listHeaders() const
{
    return {QStringLiteral("Kod "),    QStringLiteral("CariHesap Adı"), QStringLiteral("Adres "),
            QStringLiteral("Telefon"), QStringLiteral("VergiNo "),      QStringLiteral("VergiDai"),
            QStringLiteral("T.C.No")};
}

QList<int> CariHesap::listWidths() const
{
    return {500, 2300, 2500, 1500, 1150, 1100, 1700};
}

void CariHesap::Guncelle()
{
    DefinitionWindow::Guncelle();
}

// ---------------------------------------------------------------- card

void CariHesap::Sonk()
{
    try {
        setKeyText(CurrentAccountStore::nextCode());
    } catch (const Sql::Error &e) {
        failed(QStringLiteral("Sıradaki cari hesap kodu bulunamadı."), QString::fromUtf8(e.what()));
    }
}

void CariHesap::Getir()
{
    if (!mayDiscard()) {
        setKeyText(m_loadedCode);
        return;
    }
    const QString code = keyText().trimmed();
    std::optional<AccountCard> card;
    try {
        card = CurrentAccountStore::load(code);
    } catch (const Sql::Error &e) {
        failed(QStringLiteral("Cari kart getirilemiyor."), QString::fromUtf8(e.what()));
        return;
    }
    if (!card) {
        // The typed code stays, so that filling the card and saving makes that account.
        Temizle();
        m_loadedCode = keyText();
        markClean();
        return;
    }
    ++m_quiet;
    setKeyText(card->code);
    const QStringList values{card->name, card->vergiKimlikNo, card->vergiDaire, card->aciklama,
                             card->telefon, card->tcNo, card->adres, card->adres2};
    for (int i = 0; i < m_chain.size(); ++i)
        m_chain[i]->setText(values.value(i));
    --m_quiet;
    HareketGuncelle();
    m_loadedCode = card->code;
    markClean();
}

void CariHesap::HareketGuncelle()
{
    QVector<AccountMovement> rows;
    try {
        rows = CurrentAccountStore::movements(keyText());
    } catch (const Sql::Error &e) {
        failed(QStringLiteral("Cari hesap hareketleri getirilemiyor."), QString::fromUtf8(e.what()));
        return;
    }
    ++m_quiet;
    m_t3->clearContents();
    // Every stored movement is shown, however many, so a save never drops one.
    setRows(std::max<int>(LoadedRows, int(rows.size()) + 10));
    for (int i = 0; i < rows.size(); ++i) {
        const AccountMovement &m = rows.at(i);
        m_t3->setItem(i, Tarih, new QTableWidgetItem(TurkishText::formatDate(m.date)));
        m_t3->setItem(i, Tur, new QTableWidgetItem(m.type));
        m_t3->setItem(i, Aciklama, new QTableWidgetItem(m.description));
        m_t3->setItem(i, Borc, new QTableWidgetItem(AccountPrints::amountText(m.debit)));
        m_t3->setItem(i, Alacak, new QTableWidgetItem(AccountPrints::amountText(m.credit)));
    }
    renumber();
    refreshTotals();
    m_t3->setCurrentCell(0, Tarih);
    --m_quiet;
}

void CariHesap::Temizle2()
{
    ++m_quiet;
    for (QLineEdit *box : std::as_const(m_chain))
        box->clear();
    for (QLineEdit *box : {m_borcTop, m_alacakTop, m_borcBakiye, m_alacakBakiye})
        box->clear();
    m_t3->clearContents();
    setRows(OpenRows);
    --m_quiet;
}

void CariHesap::Temizle()
{
    // The key box keeps its text; only the card, the totals and the movements are emptied.
    Temizle2();
}

CariHesap::Reading CariHesap::readGrid() const
{
    Reading r;
    const QStringList headers{QString(), QStringLiteral("Tarih"), QStringLiteral("Tür"),
                              QStringLiteral("Açıklama"), QStringLiteral("Borç"), QStringLiteral("Alacak")};
    for (int row = 0; row < m_t3->rowCount(); ++row) {
        if (!rowFilled(m_t3, row))
            continue;
        const QString dateText = cell(m_t3, row, Tarih).trimmed();
        if (dateText.isEmpty()) {
            r.undated << row + 1;
            continue;
        }
        AccountMovement m;
        m.date = TurkishText::parseDate(dateText);
        if (!m.date.isValid()) {
            if (r.error.isEmpty())
                r.error = QStringLiteral("%1. satırın tarihi geçerli bir tarih değil: \"%2\"")
                              .arg(row + 1)
                              .arg(dateText);
            continue;
        }
        m.type = cell(m_t3, row, Tur).trimmed();
        m.description = cell(m_t3, row, Aciklama).trimmed();
        for (int col : {Borc, Alacak}) {
            const QString typed = cell(m_t3, row, col);
            const Amounts::Fit fit = Amounts::fit(typed);
            if (fit != Amounts::Fit::Kept && r.error.isEmpty())
                r.error = fit == Amounts::Fit::NoAmount
                              ? QStringLiteral("%1. satırın \"%2\" sütunundaki tutar bir sayı değil: \"%3\"")
                                    .arg(row + 1)
                                    .arg(headers[col], typed.trimmed())
                              : QStringLiteral("%1. satırın \"%2\" sütunundaki tutar %3")
                                    .arg(row + 1)
                                    .arg(headers[col], Amounts::refusal(typed));
            (col == Borc ? m.debit : m.credit) = fit == Amounts::Fit::Kept ? Amounts::amount(typed) : 0;
        }
        r.rows.append(m);
    }
    // The card's totals are amounts the program keeps too.
    if (r.error.isEmpty()) {
        Decimal debit, credit;
        for (const AccountMovement &m : std::as_const(r.rows)) {
            debit += Decimal::of(m.debit);
            credit += Decimal::of(m.credit);
        }
        for (const auto &[total, caption] :
             {std::pair{debit, QStringLiteral("Borç")}, std::pair{credit, QStringLiteral("Alacak")}})
            if (!Amounts::fits(total.toDouble()) && r.error.isEmpty())
                r.error = QStringLiteral("Kartın %1 toplamı (%2) çok büyük; bir tutar en çok "
                                         "999.999.999.999,99 olabilir.")
                              .arg(caption, total.generalForm());
    }
    return r;
}

void CariHesap::Kaydet()
{
    if (keyText().trimmed().isEmpty())
        return;
    const Reading reading = readGrid();
    if (!reading.error.isEmpty()) {
        Dialogs::tell(this, reading.error + QStringLiteral("\nKayıt yapılmadı."), Dialogs::ProgramTitle,
                      Dialogs::Warning);
        return;
    }
    if (!reading.undated.isEmpty()) {
        QStringList numbers;
        for (int n : reading.undated)
            numbers << QString::number(n);
        if (!Dialogs::ask(this,
                          QStringLiteral("Tarihi olmayan satırlar kaydedilmeyecek: %1.\n"
                                         "Bu satırlar olmadan kaydedilsin mi?")
                              .arg(numbers.join(QStringLiteral(", ")))))
            return;
    }
    AccountCard card;
    card.code = keyText().trimmed();
    QStringList v;
    for (QLineEdit *box : std::as_const(m_chain))
        v << box->text().trimmed();
    card.name = v[0];
    card.vergiKimlikNo = v[1];
    card.vergiDaire = v[2];
    card.aciklama = v[3];
    card.telefon = v[4];
    card.tcNo = v[5];
    card.adres = v[6];
    card.adres2 = v[7];
    if (!saveRecord(QString(), QStringLiteral("    Lütfen Bekleyiniz  .."),
                    [&] { return CurrentAccountStore::save(card, reading.rows); }))
        return;
    setKeyText(card.code);
    m_loadedCode = card.code;
    markClean();
    m_status->showResult(QStringLiteral("    Kayıt Başarılı  .."));
    QApplication::beep();
}

void CariHesap::Sil()
{
    deleteRecord([this] { return CurrentAccountStore::exists(keyText()); },
                 QStringLiteral("Bu Kaydı silmek istiyor musunuz ?"), QStringLiteral("Cari kart silinemedi."),
                 [this] { return CurrentAccountStore::remove(keyText()); });
    if (keyText().isEmpty()) {
        m_loadedCode.clear();
        markClean();
    }
}

void CariHesap::newRecord()
{
    if (!mayDiscard())
        return;
    setKeyText(QString());
    Temizle();
    Sonk();
    m_loadedCode = keyText();
    markClean();
    m_key->setFocus();
}

void CariHesap::nameChanged()
{
    if (!m_quiet)
        m_dirty = true;
}

void CariHesap::markClean()
{
    m_dirty = false;
}

bool CariHesap::mayDiscard()
{
    if (!m_dirty)
        return true;
    if (!Dialogs::ask(this,
                      QStringLiteral("Cari kartta kaydedilmemiş değişiklikler var.\n"
                                     "Kaydetmeden devam edilirse bu değişiklikler kaybolur. Devam edilsin mi?")))
        return false;
    m_dirty = false;
    return true;
}

void CariHesap::closeEvent(QCloseEvent *event)
{
    if (!mayDiscard()) {
        event->ignore();
        return;
    }
    DefinitionWindow::closeEvent(event);
}

void CariHesap::openList()
{
    WindowRegistry::open(QStringLiteral("CariHesap_L"));
}

// ---------------------------------------------------------------- movements

void CariHesap::setRows(int rows)
{
    ++m_quiet;
    m_t3->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        QTableWidgetItem *no = m_t3->item(r, No);
        if (!no) {
            no = new QTableWidgetItem;
            m_t3->setItem(r, No, no);
        }
        no->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    --m_quiet;
}

void CariHesap::renumber()
{
    ++m_quiet;
    int n = 0;
    for (int r = 0; r < m_t3->rowCount(); ++r) {
        QTableWidgetItem *no = m_t3->item(r, No);
        if (no)
            no->setText(rowFilled(m_t3, r) ? QString::number(++n) : QString());
    }
    --m_quiet;
}

AccountBalance CariHesap::gridBalance() const
{
    // Cells that are no amount count nothing here; the save refuses them.
    double debit = 0;
    double credit = 0;
    for (int r = 0; r < m_t3->rowCount(); ++r) {
        bool ok = false;
        const double d = Amounts::amount(cell(m_t3, r, Borc), &ok);
        if (ok)
            debit += d;
        const double c = Amounts::amount(cell(m_t3, r, Alacak), &ok);
        if (ok)
            credit += c;
    }
    return AccountBalance::of(debit, credit);
}

void CariHesap::refreshTotals()
{
    const AccountBalance b = gridBalance();
    m_borcTop->setText(AccountPrints::amountText(b.debit));
    m_alacakTop->setText(AccountPrints::amountText(b.credit));
    m_borcBakiye->setText(b.debitBalance ? AccountPrints::amountText(*b.debitBalance) : QString());
    m_alacakBakiye->setText(b.creditBalance ? AccountPrints::amountText(*b.creditBalance) : QString());
}

void CariHesap::cellEdited(int row, int col)
{
    if (m_quiet || col == No)
        return;
    m_dirty = true;
    // The grid grows as the user reaches its end.
    if (row >= m_t3->rowCount() - 1)
        setRows(m_t3->rowCount() + 10);
    renumber();
    refreshTotals();
}

void CariHesap::moveAfterEnter()
{
    const int row = m_t3->currentRow();
    const int col = m_t3->currentColumn();
    if (col == Aciklama)
        m_t3->setCurrentCell(std::min(row + 1, m_t3->rowCount() - 1), No);
    else if (col < Alacak)
        m_t3->setCurrentCell(row, col + 1);
}

void CariHesap::copyCellDown()
{
    const int row = m_t3->currentRow();
    const int col = m_t3->currentColumn();
    const QString text = cell(m_t3, row, col);
    if (col == No || text.isEmpty() || row >= m_t3->rowCount() - 1)
        return;
    m_t3->setItem(row + 1, col, new QTableWidgetItem(text));
    m_t3->setCurrentCell(row + 1, col);
}

void CariHesap::removeRow()
{
    m_t3->setFocus();
    const int row = m_t3->currentRow();
    if (row < 0)
        return;
    m_t3->removeRow(row);
    m_dirty = true;
    int filled = 0;
    for (int r = 0; r < m_t3->rowCount(); ++r)
        if (rowFilled(m_t3, r))
            filled = r + 1;
    setRows(std::max(OpenRows, filled + 1));
    renumber();
    refreshTotals();
}

void CariHesap::clearRows()
{
    ++m_quiet;
    m_t3->clearContents();
    setRows(OpenRows);
    --m_quiet;
    m_dirty = true;
    refreshTotals();
}

bool CariHesap::t3Key(QKeyEvent *event)
{
    const int col = m_t3->currentColumn();
    const int row = m_t3->currentRow();
    if (row < 0)
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveAfterEnter();
        return true;
    case Qt::Key_Insert:
        copyCellDown();
        return true;
    default:
        break;
    }
    if (col == Tarih && !event->text().isEmpty() && event->text().at(0).isPrint()) {
        // Space empties a date; any other key writes today's date.
        const bool hasDate = !cell(m_t3, row, Tarih).trimmed().isEmpty();
        const QString text = event->key() == Qt::Key_Space && hasDate
                                 ? QString()
                                 : TurkishText::formatDate(QDate::currentDate());
        m_t3->setItem(row, Tarih, new QTableWidgetItem(text));
        return true;
    }
    return false;
}

bool CariHesap::cardBoxKey(QLineEdit *box, QKeyEvent *event)
{
    const int i = int(m_chain.indexOf(box));
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        if (box == m_adres2) {
            Kaydet();
            m_key->setFocus();
        } else {
            m_chain.at(i + 1)->setFocus();
        }
        return true;
    case Qt::Key_Up:
        if (i == 0)
            m_key->setFocus();
        else
            m_chain.at(i - 1)->setFocus();
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- keys

bool CariHesap::windowKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        Kaydet();
        return true;
    case Qt::Key_F2:
        printStatement();
        return true;
    case Qt::Key_F3:
        openList();
        return true;
    case Qt::Key_F8:
        removeRow();
        return true;
    case Qt::Key_F9:
        clearRows();
        return true;
    default:
        return DefinitionWindow::windowKey(event);
    }
}

bool CariHesap::keyBoxKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F10:
        openList();
        return true;
    case Qt::Key_Up:
        close();
        return true;
    default:
        return DefinitionWindow::keyBoxKey(event);
    }
}

bool CariHesap::nameBoxKey(QKeyEvent *event)
{
    return cardBoxKey(m_name, event);
}

bool CariHesap::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (box && box != m_name && m_chain.contains(box)) {
            if (windowKey(key))
                return true;
            return cardBoxKey(box, key);
        }
        if (watched == m_t3) {
            if (windowKey(key))
                return true;
            return t3Key(key);
        }
        // An editor of the grid: Enter stores the cell and moves on as Enter on the grid does.
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && w->parentWidget() == m_t3->viewport()
            && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            m_t3->setFocus();  // commits the editor
            moveAfterEnter();
            return true;
        }
    }
    return DefinitionWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- prints

void CariHesap::drawStatement(PageLayer &page) const
{
    TablePrintGrid grid = AccountPrints::movementGrid();
    int last = -1;
    for (int r = 0; r < m_t3->rowCount(); ++r)
        if (rowFilled(m_t3, r))
            last = r;
    // The filled rows and the one after them, which ends the list.
    for (int r = 0; r <= last + 1 && r < m_t3->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < Cols; ++c)
            cells << cell(m_t3, r, c);
        grid.addRow(cells);
    }
    AccountPrints::drawStatement(page, RunState::instance().baslik(), m_name->text(), grid, gridBalance());
}

void CariHesap::drawCardList(PageLayer &page) const
{
    const ViewPrintGrid grid(m_grid);
    AccountPrints::drawCardList(page, RunState::instance().baslik(), grid);
}

void CariHesap::printStatement()
{
    Dialogs::ModalScope modal;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PrintService::Options o;
    o.title = QStringLiteral("Cari Hesap Rapor");
    PrintService::printDirect(this, [this](PageLayer &p) { drawStatement(p); }, o);
    QApplication::restoreOverrideCursor();
}

void CariHesap::printCardList()
{
    Dialogs::ModalScope modal;
    PrintService::Options o;
    o.title = QStringLiteral("Cari Hesap Listesi");
    PrintService::printDirect(this, [this](PageLayer &p) { drawCardList(p); }, o);
}
