/*
 * Carries out saving, loading, deleting and numbering of vouchers without showing a message
 * itself: questions, refusals and status texts go back to the caller as data. Saving and deleting
 * take two calls. planSave() or planDelete() checks the input and lists the steps to put to the
 * user, and save() or remove() then writes what the plan holds. Store access runs inside
 * Sql::read, so a failed read or write comes back as an error text and not as an empty result.
 */
#include "vouchers/VoucherFlow.h"

#include "data/Sql.h"
#include "vouchers/VoucherColumns.h"
#include "common/Amounts.h"
#include "common/TurkishText.h"
#include "vouchers/VoucherStore.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace VoucherFlow {

const QString WaitStatus = QStringLiteral("      Lütfen Bekleyiniz  ...  ");
const QString SavedStatus = QStringLiteral("\n        Kayıt Yapıldı ..   ");
const QString NotSavedStatus = QStringLiteral("\n   Kayıt Yapılamadı ..  ");
const QString NoLinesStatus = QStringLiteral("\n   Kayıt Bulunamadı  ..  ");
const QString DeletingStatus = QStringLiteral("   Fiş Silinecek ..  ");
const QString DeletedStatus = QStringLiteral("   Fiş Silindi ..");
const QString NotDeletedStatus = QStringLiteral("   Fiş Silinmedi ..");

namespace {

using Icon = FlowMessage::Icon;

const QString NumberBox = QStringLiteral("Fiş No");

// No voucher on screen equals no key, so planSave() treats a freshly typed voucher like one
// brought over from another key.
bool sameKey(const std::optional<VoucherKey> &a, const VoucherKey &b)
{
    return a && a->fisNo == b.fisNo && a->kind == b.kind && a->year == b.year;
}

// A write of the store; a statement that throws rather than let the write
// say its outcome is the write's failure all the same.
template <typename Write, typename Status>
auto attempt(Write write, Status failed) -> decltype(write(std::declval<VoucherStore &>()))
{
    // The store is created inside the read as well, so an exception while it is being set up is
    // also turned into the failed status.
    const auto done = Sql::read([&] {
        VoucherStore store;
        return write(store);
    });
    if (done)
        return *done;
    return {failed, done.error};
}

// What a save would replace: whether the voucher is stored, and the reports
// of its written-off lines the save would drop.
struct Replaced {
    bool exists = false;
    QStringList dropped;
};

} // namespace

// Tells whether a row holds anything worth keeping. Line number, unit of measure, document date,
// transaction kind and VAT rate do not count, so a row with only a VAT rate is empty. With
// withCode false the class code is ignored too, which lets planSave() find rows that have content
// but lack a code. A short row is fine, since value() gives an empty text past its end.
bool hasWork(const QStringList &cells, bool withCode)
{
    for (int c : {int(Col::HesapKod), int(Col::SinifAdi), int(Col::Ozellik), int(Col::Miktar),
                  int(Col::BirimFiyat), int(Col::Unite), int(Col::Cikan), int(Col::KimeVerildigi),
                  int(Col::AmbarNo), int(Col::OzelKod)}) {
        if (!withCode && c == Col::HesapKod)
            continue;
        if (!cells.value(c).trimmed().isEmpty())
            return true;
    }
    return false;
}

// Takes a comparable snapshot of the window for unsaved(). Outer blanks are dropped throughout,
// but only grid cells are upper-cased, so a change of letter case counts in the header texts and
// not in the lines.
Work workOf(const QStringList &dates, const QStringList &texts, const QVector<QStringList> &rows)
{
    Work w;
    w.dates = dates;
    for (const QString &t : texts)
        w.texts << t.trimmed();
    for (int i = 0; i < rows.size(); ++i) {
        if (!hasWork(rows.at(i), true))
            continue;
        // The row number leads the line, so the same content moved from row 2 to row 4 compares as
        // a change.
        QStringList line{QString::number(i + 1)};
        for (const QString &c : rows.at(i))
            line << TurkishText::toUpper(c.trimmed());
        w.lines << line;
    }
    return w;
}

// A difference alone is not enough: a window that has been emptied, with its dates as saved, has
// nothing to lose and gives false. Changed dates count even when texts and lines are empty.
bool unsaved(const Work &saved, const Work &now)
{
    if (now == saved)
        return false;
    const bool typed = std::any_of(now.texts.begin(), now.texts.end(), [](const QString &t) { return !t.isEmpty(); });
    return typed || !now.lines.isEmpty() || now.dates != saved.dates;
}

// Builds the steps that come before a save, in the order the user meets them. A refusal ends the
// plan at once, while questions pile up and the checks go on. An empty step list therefore means
// the save needs no question.
SavePlan planSave(const Screen &screen, const QDate &today)
{
    SavePlan plan;
    const QString number = screen.number.trimmed();
    const TypedNumber no = TypedNumber::of(number, NumberBox, QStringLiteral("Fiş kaydedilmedi."));
    if (no.refusal) {
        plan.steps << FlowStep::refuse(*no.refusal, std::nullopt, true);
        return plan;
    }
    if (number.isEmpty() || no.value == 0) {
        plan.steps << FlowStep::refuse({QStringLiteral("Fiş No Yazınız. "), QString(), Icon::Information},
                                       std::nullopt, true);
        return plan;
    }
    // Set once the number is accepted, and it stays set when a later check refuses the save.
    plan.started = true;
    // A month past any count is no month: it differs from today's.
    const std::optional<int> month = Amounts::wholeNumber(screen.month);
    // With today in March, a working month of 3 passes without a word; 4, or a text that is no
    // whole number, asks first.
    if (!month || today.month() != *month)
        plan.steps << FlowStep::ask(
            {QStringLiteral(" Bilgisayar Tarihi, Çalışılan Aydan Farklı. Kayda Devam edilecek mi ?. ") + u'\n'
                 + QStringLiteral(" (Çalışma Ay 'ını Genel, Sabit Bilgiler 'den Değiştiriniz.)"),
             QString(), Icon::Question});

    plan.header = screen.header;
    plan.header.fisNo = no.value;
    plan.header.kind = screen.kind;
    plan.mode = screen.mode;
    plan.rows = screen.rows;
    // The year is the working year of the screen, not that of the header's date, and save() hands
    // the same year to the store.
    plan.key = {plan.header.fisNo, plan.header.kind, screen.workingYear};

    const QStringList bad = VoucherStore::badNumbers(plan.rows, screen.mode);
    if (!bad.isEmpty()) {
        plan.steps << FlowStep::refuse(
            {VoucherStore::badNumbersMessage(bad), QString(), Icon::Critical},
            NotSavedStatus);
        return plan;
    }

    // Lines the save would drop for want of a class code.
    QStringList uncoded;
    // Wholly empty rows are passed over in silence. If the second and fifth rows have a
    // description but no code, the question names "2, 5".
    for (int i = 0; i < plan.rows.size(); ++i)
        if (plan.rows.at(i).cells.value(Col::HesapKod).isEmpty() && hasWork(plan.rows.at(i).cells, false))
            uncoded << QString::number(i + 1);
    if (!uncoded.isEmpty())
        plan.steps << FlowStep::ask({QStringLiteral("%1. satırda 3.Detay Kod yok; bu satırlar kaydedilmeyecek.\n"
                                                    "Kayda devam edilsin mi?")
                                         .arg(uncoded.join(QStringLiteral(", "))),
                                     QString(), Icon::Warning});

    // False only when the voucher on screen has the same number, kind and year as the target, that
    // is, on a plain re-save.
    const bool replacing = !sameKey(screen.shown, plan.key);
    if (replacing) {
        // The lines came from another voucher or from nowhere: none of them is a stored line of this one.
        for (VoucherGridRow &row : plan.rows)
            row.origin = 0;
    }
    // Stored line numbers that survive the save. This has to follow the reset of the origins
    // above: when another voucher is being replaced the list is then empty, and none of its stored
    // lines passes for kept.
    QList<int> kept;
    for (const VoucherGridRow &row : std::as_const(plan.rows))
        if (row.origin > 0 && !row.cells.value(Col::HesapKod).isEmpty())
            kept << row.origin;
    // Both answers come from one read, so a failure in either refuses the save. For a voucher not
    // yet stored the dropped list stays empty.
    const auto replaced = Sql::read([&] {
        VoucherStore store;
        Replaced r;
        r.exists = store.exists(plan.key);
        if (r.exists)
            r.dropped = store.droppedWriteOffReports(plan.key, kept);
        return r;
    });
    if (!replaced) {
        // Without the stored voucher in sight a save could replace it unasked.
        plan.steps << FlowStep::refuse(
            {QStringLiteral("Kayıtlı fiş okunamadı; fiş kaydedilmedi.\n%1").arg(replaced.error), QString(),
             Icon::Critical},
            NotSavedStatus);
        return plan;
    }
    const bool exists = replaced->exists;
    const QStringList &dropped = replaced->dropped;
    // Starts with two line breaks because it is appended to the replacement question; where it
    // opens a question of its own, mid(2) cuts them off.
    const QString droppedText =
        dropped.isEmpty()
            ? QString()
            : QStringLiteral("\n\nKayıtlı fişin kayıttan düşülmüş satırları silinecek (Kayıttan Düşme "
                             "Tutanağı: %1); bu satırlar o tutanaklarda da görünmez.")
                  .arg(dropped.join(QStringLiteral(", ")));
    // At most one of the two questions is asked, and the first already includes the text on
    // written-off lines. Re-saving the shown voucher with no such line lost asks nothing.
    if (exists && replacing)
        plan.steps << FlowStep::ask({QStringLiteral("%1 numaralı fiş %2 yılında kayıtlı ve ekrana getirilmedi. "
                                                    "Ekrandaki fiş onun yerine kaydedilirse kayıtlı fişin bütün "
                                                    "satırları silinir.%3\n\nKayıtlı fişin yerine kaydedilsin mi?")
                                         .arg(plan.key.fisNo)
                                         .arg(plan.key.year)
                                         .arg(droppedText),
                                     QString(), Icon::Warning});
    else if (!dropped.isEmpty())
        plan.steps << FlowStep::ask(
            {droppedText.mid(2) + QStringLiteral("\n\nKayda devam edilsin mi?"), QString(), Icon::Warning});
    return plan;
}

// Expects a plan without a refusal whose questions were answered with yes; it does not look at the
// steps again. The empty dates and VAT rates are filled in a copy of the rows before the write,
// and that copy is returned, so the caller gets the values that were passed to the store.
SaveOutcome save(const SavePlan &plan, const QDate &today)
{
    SaveOutcome out;
    out.key = plan.key;
    out.rows = plan.rows;
    VoucherStore::fillEmptyDocumentDates(out.rows, plan.key.year, today);
    VoucherStore::fillEmptyVatRates(out.rows);
    const VoucherStore::SaveResult result = attempt(
        [&](VoucherStore &store) { return store.save(plan.header, plan.mode, out.rows, plan.key.year); },
        VoucherStore::SaveStatus::Failed);
    if (!result.ok()) {
        out.status = NotSavedStatus;
        out.message = {result.message, QString(), Icon::Critical};
        // The number box gets the focus only when the number is what the store objected to; other
        // failures leave it where it is.
        out.focusNumber = result.status == VoucherStore::SaveStatus::NoNumber;
        return out;
    }
    // The returned origins feed the next planSave(), which counts them as kept lines. The fifth
    // row gets origin 5 if it has a class code and 0 if not, since rows without one are not
    // stored.
    out.saved = true;
    out.status = SavedStatus;
    out.focusNumber = true;
    // Lines now carry the numbers of their grid rows.
    for (int i = 0; i < out.rows.size(); ++i)
        out.rows[i].origin = out.rows.at(i).cells.value(Col::HesapKod).isEmpty() ? 0 : i + 1;
    return out;
}

// Reads a voucher for the screen. A blank number is not an error: the outcome goes back with its
// default values and no message.
LoadOutcome load(const QString &number, const QString &kind, int workingYear)
{
    LoadOutcome out;
    if (number.trimmed().isEmpty())
        return out;
    const TypedNumber no = TypedNumber::of(number.trimmed(), NumberBox);
    if (no.refusal) {
        // Said as a read that failed: nothing on screen changes.
        out.result = LoadOutcome::Result::Failed;
        out.message = *no.refusal;
        return out;
    }
    const VoucherKey key{no.value, kind, workingYear};
    const auto loaded = Sql::read([&] { return VoucherStore().load(key); });
    if (!loaded) {
        out.result = LoadOutcome::Result::Failed;
        out.message = {QStringLiteral("Fiş okunamadı.\n%1").arg(loaded.error), QString(), Icon::Critical};
        return out;
    }
    // Two layers of result are told apart here: a read that failed was handled above, while an
    // empty optional means the read worked and there is no such voucher.
    const std::optional<LoadedVoucher> &v = *loaded;
    if (!v) {
        out.result = LoadOutcome::Result::NotFound;
        return out;
    }
    out.result = LoadOutcome::Result::Found;
    out.key = key;
    out.voucher = *v;
    if (v->rows.isEmpty())
        out.status = NoLinesStatus;
    // The result remains Found, with the warning beside it: of 30 stored lines, rows holds at most
    // 25 and storedLines says 30.
    if (v->storedLines > VoucherMaxLines)
        out.message = {QStringLiteral("Bu fişin kayıtlı %1 satırı var; yalnızca ilk %2 satırı "
                                      "gösteriliyor. Bu fiş bu pencereden kaydedilemez.")
                           .arg(v->storedLines)
                           .arg(VoucherMaxLines),
                       QString(), Icon::Warning};
    return out;
}

DeletePlan planDelete(const QString &number, const QString &kind, int workingYear)
{
    DeletePlan plan;
    const TypedNumber typed = TypedNumber::of(number.trimmed(), NumberBox, QStringLiteral("Fiş silinmedi."));
    if (typed.refusal) {
        plan.steps << FlowStep::refuse(*typed.refusal, NotDeletedStatus, true);
        return plan;
    }
    const int no = typed.value;
    // The step list is empty here too, so the caller must test nothing before it takes a plan
    // without steps as leave to delete; the key has not been filled in.
    if (no == 0) {
        plan.nothing = true;
        return plan;
    }
    plan.key = {no, kind, workingYear};
    QString question = QStringLiteral("Bu Fişi Silmek istiyor musunuz ?");
    const auto reports = Sql::read([&] { return VoucherStore().writeOffReports(plan.key); });
    if (!reports) {
        // Unread, the voucher's written-off lines would go without the warning.
        plan.steps << FlowStep::refuse(
            {QStringLiteral("Fiş okunamadı; fiş silinmedi.\n%1").arg(reports.error), QString(), Icon::Critical},
            NotDeletedStatus);
        return plan;
    }
    if (!reports->isEmpty())
        question += QStringLiteral("\n\nBu fişin kayıttan düşülmüş satırları var (Kayıttan Düşme Tutanağı: %1). "
                                   "Fiş silinirse bu satırlar o tutanaklarda da görünmez.")
                        .arg(reports->join(QStringLiteral(", ")));
    // "Hayır" leaves the status box saying what was about to happen.
    plan.steps << FlowStep::ask({question, QStringLiteral(" Siliniyor. "), Icon::Critical}, std::nullopt);
    return plan;
}

// Deletes by the plan's key without asking again, so the question in the plan must have been
// answered first.
DeleteOutcome remove(const DeletePlan &plan)
{
    DeleteOutcome out;
    const VoucherStore::DeleteResult result =
        attempt([&](VoucherStore &store) { return store.remove(plan.key); }, VoucherStore::DeleteStatus::Failed);
    // Any status but Deleted counts as not deleted. A failed write is shown as critical, the
    // store's other answers as a warning.
    if (result.status != VoucherStore::DeleteStatus::Deleted) {
        out.status = NotDeletedStatus;
        out.message = {result.message, QString(),
                       result.status == VoucherStore::DeleteStatus::Failed ? Icon::Critical : Icon::Warning};
        return out;
    }
    out.deleted = true;
    out.status = DeletedStatus;
    return out;
}

// Proposes a number for a new voucher of this kind and year. Callers should use it only when it is
// above zero: a failed read gives 0, and a store answer of zero or less means the numbers have run
// out at the largest int, 2147483647. Each case has its own message.
Proposal nextNumber(const QString &kind, int workingYear)
{
    Proposal p;
    const auto number = Sql::read([&] { return VoucherStore().nextNumber(kind, workingYear); });
    if (!number) {
        p.number = 0;
        p.message = {QStringLiteral("Fiş numarası önerilemedi.\n%1").arg(number.error), QString(), Icon::Critical};
        return p;
    }
    p.number = *number;
    if (p.number <= 0)
        p.message = {QStringLiteral("Fiş numarası %1 sayısını geçemez; yeni fiş numarası önerilemedi.")
                         .arg(std::numeric_limits<int>::max()),
                     QString(), Icon::Warning};
    return p;
}

} // namespace VoucherFlow
