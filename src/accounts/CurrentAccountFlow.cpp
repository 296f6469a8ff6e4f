/*
 * Turns card boxes and grid cells into a checked plan, runs the plan against the store, and turns
 * store failures into messages. Saving and deleting have two stages: planSave or planDelete works
 * out what would happen and which steps the user must pass, then save or remove does the writing.
 * No state is kept between calls, so a plan carries what its second stage needs. A failed read is
 * reported as such, separately from a missing card.
 */
#include "accounts/CurrentAccountFlow.h"

#include "common/Amounts.h"
#include "common/TurkishText.h"
#include "data/Sql.h"

#include <functional>
#include <utility>

namespace CurrentAccountFlow {

const QString WaitStatus = QStringLiteral("    Lütfen Bekleyiniz  ..");
const QString SavedStatus = QStringLiteral("    Kayıt Başarılı  ..");

namespace {

using Icon = FlowMessage::Icon;

// A write to the store; what is said when it fails, thrown or returned, or
// nothing when it went through.
std::optional<FlowMessage> failureOf(const QString &said, const std::function<Sql::Result()> &write)
{
    const Sql::Result result = Sql::attempt(write);
    if (result)
        return std::nullopt;
    return FlowMessage::warning(said, result.error);
}

// The debit and credit cells of the rows, each read as an amount and added on
// its decimal value; a cell that is no amount adds nothing.
std::pair<Decimal, Decimal> sums(const QVector<GridRow> &rows)
{
    // The sum is kept in decimals: ten rows of 0,10 add up to 1, which a sum of doubles would miss
    // by a tiny amount.
    Decimal debit, credit;
    for (const GridRow &row : rows) {
        debit += Amounts::decimal(row.value(Borc));
        credit += Amounts::decimal(row.value(Alacak));
    }
    return {debit, credit};
}

struct Reading {
    QVector<AccountMovement> movements;
    QVector<GridRow> kept;  // the rows the movements come from
    QString error;          // first cell that is no amount or no date
    QStringList undated;    // filled rows without a date (1-based)
};

// Goes through the grid once, skipping empty rows and setting undated ones aside. Only the first
// error is recorded while the walk carries on, so movements may be used only when error is empty.
// An undated row leaves the loop before its amounts are looked at, and a wrong amount in it raises
// no error.
Reading read(const QVector<GridRow> &grid)
{
    static const QStringList headers{QString(), QStringLiteral("Tarih"), QStringLiteral("Tür"),
                                     QStringLiteral("Açıklama"), QStringLiteral("Borç"),
                                     QStringLiteral("Alacak")};
    Reading r;
    for (int i = 0; i < grid.size(); ++i) {
        const GridRow &row = grid.at(i);
        if (!rowFilled(row))
            continue;
        const QString dateText = row.value(Tarih).trimmed();
        if (dateText.isEmpty()) {
            r.undated << QString::number(i + 1);
            continue;
        }
        AccountMovement m;
        m.date = TurkishText::parseDate(dateText);
        if (!m.date.isValid()) {
            if (r.error.isEmpty())
                r.error = QStringLiteral("%1. satırın tarihi geçerli bir tarih değil: \"%2\"")
                              .arg(i + 1)
                              .arg(dateText);
            continue;
        }
        m.type = row.value(Tur).trimmed();
        m.description = row.value(Aciklama).trimmed();
        // The same checks serve both columns. A cell that does not fit puts 0 in the movement, but
        // that 0 is not stored, because the recorded error makes planSave refuse.
        for (int col : {Borc, Alacak}) {
            const QString typed = row.value(col);
            const Amounts::Fit fit = Amounts::fit(typed);
            if (fit != Amounts::Fit::Kept && r.error.isEmpty())
                r.error = fit == Amounts::Fit::NoAmount
                              ? QStringLiteral("%1. satırın \"%2\" sütunundaki tutar bir sayı değil: \"%3\"")
                                    .arg(i + 1)
                                    .arg(headers[col], typed.trimmed())
                              : QStringLiteral("%1. satırın \"%2\" sütunundaki tutar %3")
                                    .arg(i + 1)
                                    .arg(headers[col], Amounts::refusal(typed));
            (col == Borc ? m.debit : m.credit) = fit == Amounts::Fit::Kept ? Amounts::amount(typed) : 0;
        }
        r.movements.append(m);
        r.kept.append(row);
    }
    // The card's totals are amounts the program keeps too.
    if (r.error.isEmpty()) {
        const auto [debit, credit] = sums(r.kept);
        for (const auto &[total, caption] :
             {std::pair{debit, QStringLiteral("Borç")}, std::pair{credit, QStringLiteral("Alacak")}})
            if (!Amounts::fits(total.toDouble()) && r.error.isEmpty())
                r.error = QStringLiteral("Kartın %1 toplamı (%2) çok büyük; bir tutar en çok "
                                         "999.999.999.999,99 olabilir.")
                              .arg(caption, total.generalForm());
    }
    return r;
}

} // namespace

// Starts at Tarih so that the row number alone does not count, and cells of blanks count as empty.
// value(c) gives an empty string past the end of the list, so a row shorter than Columns is
// allowed.
bool rowFilled(const GridRow &row)
{
    for (int c = Tarih; c < Columns; ++c)
        if (!row.value(c).trimmed().isEmpty())
            return true;
    return false;
}

AccountBalance totals(const QVector<GridRow> &grid)
{
    const auto [debit, credit] = sums(grid);
    return AccountBalance::of(debit, credit);
}

SavePlan planSave(const AccountCard &card, const QVector<GridRow> &grid)
{
    SavePlan plan;
    plan.card = card;
    plan.card.code = card.code.trimmed();
    if (plan.card.code.isEmpty()) {
        // An empty code stops here with no steps and no movements; the caller has to look at
        // nothing before calling save.
        plan.nothing = true;
        return plan;
    }
    const Reading reading = read(grid);
    if (!reading.error.isEmpty()) {
        // A refusing plan leaves movements empty. Passing it to save all the same would replace
        // the account's stored movements with none.
        plan.steps << FlowStep::refuse(FlowMessage::warning(reading.error, QStringLiteral("Kayıt yapılmadı.")),
                                       std::nullopt);
        return plan;
    }
    // Rows 2 and 5 without a date give "2, 5" in the question. The movements below already leave
    // them out, so a yes needs no second pass over the grid.
    if (!reading.undated.isEmpty())
        plan.steps << FlowStep::ask({QStringLiteral("Tarihi olmayan satırlar kaydedilmeyecek: %1.\n"
                                                    "Bu satırlar olmadan kaydedilsin mi?")
                                         .arg(reading.undated.join(QStringLiteral(", "))),
                                     QString(), Icon::Question},
                                    std::nullopt);
    plan.movements = reading.movements;
    return plan;
}

SaveOutcome save(const SavePlan &plan)
{
    SaveOutcome out;
    const std::optional<FlowMessage> failure =
        failureOf(QStringLiteral("  Kayıt yapılamıyor.  "),
                  [&] { return CurrentAccountStore::save(plan.card, plan.movements); });
    out.saved = !failure;
    out.message = failure.value_or(FlowMessage());
    return out;
}

LoadOutcome load(const QString &code)
{
    LoadOutcome out;
    const Sql::Value<std::optional<AccountCard>> card = Sql::read([&] { return CurrentAccountStore::load(code); });
    if (!card) {
        out.result = LoadOutcome::Result::Failed;
        out.message = FlowMessage::warning(QStringLiteral("Cari kart getirilemiyor."), card.error);
        return out;
    }
    if (!card.value)
        return out;
    // This assignment replaces the whole outcome, result and message included, so the card is set
    // after it. When the movements fail, result is Failed although card is filled; callers must go
    // by result.
    out = movements(card.value->code);
    out.card = *card.value;
    return out;
}

LoadOutcome movements(const QString &code)
{
    LoadOutcome out;
    const Sql::Value<QVector<AccountMovement>> read = Sql::read([&] { return CurrentAccountStore::movements(code); });
    if (!read) {
        out.result = LoadOutcome::Result::Failed;
        out.message = FlowMessage::warning(QStringLiteral("Cari hesap hareketleri getirilemiyor."), read.error);
        return out;
    }
    out.movements = *read;
    out.result = LoadOutcome::Result::Found;
    return out;
}

DeletePlan planDelete(const QString &code)
{
    DeletePlan plan;
    plan.code = code.trimmed();
    // A failed lookup becomes a refusing step, so it cannot pass for a missing card, which sets
    // nothing and adds no step.
    const Sql::Value<bool> found = Sql::read([&] { return CurrentAccountStore::exists(plan.code); });
    if (!found) {
        plan.steps << FlowStep::refuse(FlowMessage::warning(QStringLiteral("Kayıt getirilemiyor."), found.error),
                                       std::nullopt);
        return plan;
    }
    plan.nothing = !*found;
    if (!plan.nothing)
        plan.steps << FlowStep::ask({QStringLiteral("Bu Kaydı silmek istiyor musunuz ?"), QStringLiteral("Siliniyor"),
                                     Icon::Critical},
                                    std::nullopt);
    return plan;
}

DeleteOutcome remove(const DeletePlan &plan)
{
    DeleteOutcome out;
    // The store looks the card up again. One that has gone since planDelete leaves nothing to
    // delete and is no failure, so deleted is true then as well.
    const std::optional<FlowMessage> failure = failureOf(
        QStringLiteral("Cari kart silinemedi."), [&] { return CurrentAccountStore::remove(plan.code); });
    out.deleted = !failure;
    out.message = failure.value_or(FlowMessage());
    return out;
}

CodeProposal nextCode()
{
    CodeProposal p;
    const Sql::Value<QString> next = Sql::read([] { return CurrentAccountStore::nextCode(); });
    // The message is set only on failure, so it tells a failed read from a code that was found.
    if (next)
        p.code = *next;
    else
        p.message = FlowMessage::warning(QStringLiteral("Sıradaki cari hesap kodu bulunamadı."), next.error);
    return p;
}

QVector<MovementType> movementTypes()
{
    // Types that cannot be read are no reason to stop the entry: the code is then typed.
    return Sql::read([] { return CurrentAccountStore::movementTypes(); }).value;
}

FlowStep discardQuestion()
{
    return FlowStep::ask({QStringLiteral("Cari kartta kaydedilmemiş değişiklikler var.\n"
                                         "Kaydetmeden devam edilirse bu değişiklikler kaybolur. Devam edilsin mi?"),
                          QString(), Icon::Question},
                         std::nullopt);
}

} // namespace CurrentAccountFlow
