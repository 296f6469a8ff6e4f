/*
 * Moves voucher lines from one class code to another and builds the query for the list they are
 * picked from. plan() decides whether a request is silent, refused or ready. run() then hands it
 * to apply(), which checks it again and does the writing. apply() nests the GENEL transaction
 * inside the ENVARTA one, and that nesting fixes the order of the commits. className() and
 * listQuery() serve the display and write nothing.
 */
#include "maintenance/ClassCodeChange.h"

#include "common/Amounts.h"
#include "common/TurkishText.h"
#include "data/Database.h"
#include "data/FieldWidths.h"
#include "data/Sql.h"
#include "vouchers/VoucherStore.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace ClassCodeChange {

// Returns the first problem found: the picked line, then the form of the new code, then the new
// name. The codes and the name are judged trimmed, so " 255 01 02 003 " passes while "255 1 2 3"
// does not. The description is tested untrimmed because apply() compares it exactly.
QString check(const Request &r)
{
    if (r.oldCode.trimmed().isEmpty() || r.description.isEmpty())
        return QStringLiteral("Önce aşağıdaki listeden kodu değişecek malzemeye çift tıklayınız.");
    static const QRegularExpression form(QStringLiteral("^\\d{3} \\d{2} \\d{2} \\d{3}$"));
    if (!form.match(r.newCode.trimmed()).hasMatch())
        return QStringLiteral("Yeni Hesap Kod \"NNN NN NN NNN\" biçiminde olmalıdır (örnek: 255 01 02 003).");
    if (r.newName.trimmed().isEmpty())
        return QStringLiteral("Yeni Malzeme Sınıf Adını yazınız.");
    return QString();
}

namespace {

// Thrown inside the lines' transaction when the class could not be stored: the lines roll back.
struct ClassNotSaved {
    QString error;
};

} // namespace

Result apply(const Request &r, const std::function<void()> &afterClass)
{
    Result result;
    result.error = check(r);
    if (!result.error.isEmpty())
        return result;
    const QString newCode = r.newCode.trimmed();
    const QSqlDatabase genel = Database::connection(DbFile::Genel);
    const QSqlDatabase envarta = Database::connection(DbFile::Envarta);

    auto saveClass = [&] {
        // Where several rows hold the code, the one with the lowest rowid is updated and the
        // others stay as they are. An invalid QVariant means no row, which leads to the insert.
        const QVariant rowid = Sql::scalar(genel,
                                           QStringLiteral("SELECT rowid FROM URUN_K WHERE HesapKod = ? "
                                                          "ORDER BY rowid LIMIT 1"),
                                           {newCode});
        // The order is that of the placeholders in both statements below; the update appends the
        // rowid as its fifth value.
        const QVariantList values{newCode, r.newName.trimmed(), FieldWidths::kept(r.unit, FieldWidths::URUN_K::Birimi),
                                  FieldWidths::kept(r.vat, FieldWidths::URUN_K::KDV1)};
        // Set before the write, so it says something only together with classSaved.
        result.classAdded = !rowid.isValid();
        if (rowid.isValid())
            Sql::exec(genel,
                      QStringLiteral("UPDATE URUN_K SET HesapKod = ?, MalzAdi = ?, Birimi = ?, KDV1 = ? "
                                     "WHERE rowid = ?"),
                      values + QVariantList{rowid});
        else
            Sql::exec(genel,
                      QStringLiteral("INSERT INTO URUN_K (HesapKod, MalzAdi, Birimi, KDV1) VALUES (?, ?, ?, ?)"),
                      values);
    };

    int lines = 0;
    QString classError;
    const Sql::Result saved = Sql::transaction(envarta, [&] {
        QSqlQuery q = Sql::exec(envarta,
                                QStringLiteral("SELECT rowid, BelgeTarih, FisNo, Satir FROM FIS "
                                               "WHERE Ozellik = ? AND HesapKod = ?"),
                                {r.description, r.oldCode.trimmed()});
        // The new values are collected first and the read is finished before any update: the
        // updates change HesapKod, the very column the select filters on. The registry number is
        // built from the code, date, voucher number and row number, so each line needs its own.
        QList<QVariantList> updates;
        while (q.next()) {
            const QDate belge = TurkishText::fromIsoDate(q.value(1).toString());
            const QString sicil = VoucherStore::sicilNoYap(newCode, belge, q.value(2).toInt(), q.value(3).toInt());
            updates << QVariantList{newCode, sicil, q.value(0)};
        }
        q.finish();
        for (const QVariantList &u : std::as_const(updates))
            Sql::exec(envarta, QStringLiteral("UPDATE FIS SET HesapKod = ?, SicilNo = ? WHERE rowid = ?"), u);
        // Counts the lines matched. With none, the class is still stored and the result is ok with
        // 0 lines.
        lines = int(updates.size());
        // The class is committed before the lines are: they never stand under a code without one.
        const Sql::Result classSaved = Sql::transaction(genel, saveClass);
        if (!classSaved) {
            // Kept outside the body so the code after the transaction can tell a class failure
            // from a line failure. The throw is what makes the outer transaction roll the lines
            // back.
            classError = classSaved.error;
            throw std::runtime_error(classSaved.error.toStdString());
        }
        // Set only once the inner transaction has committed; a later failure of the lines does not
        // undo the class, so the flag stays true.
        result.classSaved = true;
        if (afterClass)
            afterClass();
    });
    if (!saved) {
        // Three endings: the class failed, the class stands but the lines rolled back, or the work
        // failed before the class was tried. The second one asks the user to repeat the change.
        if (!classError.isEmpty())
            result.error = QStringLiteral("Malzeme sınıfı kaydedilemedi; hiçbir satır değişmedi.\n%1").arg(classError);
        else if (result.classSaved)
            result.error = QStringLiteral("%1 kodlu malzeme sınıfı kaydedildi, ancak fiş satırları "
                                          "değiştirilemedi; hiçbir satır değişmedi.\n"
                                          "Sorunu giderip aynı satırı seçerek değişikliği yeniden yapınız; "
                                          "satırlar o zaman yeni koda geçer.\n%2")
                               .arg(newCode, saved.error);
        else
            result.error = QStringLiteral("Fiş satırları değiştirilemedi; hiçbir satır değişmedi, "
                                          "malzeme sınıfı da kaydedilmedi.\n%1")
                               .arg(saved.error);
        return result;
    }
    result.ok = true;
    result.lines = lines;
    return result;
}

const QString WaitStatus = QStringLiteral("    Lütfen Bekleyin ..   ");
const QString SavedStatus = QStringLiteral("    Kayıt Başarılı  ..  ");

Plan plan(const Request &request)
{
    Plan p;
    p.request = request;
    // Tested before check(), so a blank new code or name ends silently instead of with a refusal.
    // The missing-name text of check() therefore reaches only callers of apply() or run().
    p.nothing = request.newCode.trimmed().isEmpty() || request.newName.trimmed().isEmpty();
    if (p.nothing)
        return p;
    const QString refused = check(request);
    if (!refused.isEmpty())
        p.steps << FlowStep::refuse({refused, QString(), FlowMessage::Icon::Warning}, std::nullopt);
    return p;
}

Outcome run(const Plan &plan, const std::function<void()> &afterClass)
{
    Outcome out;
    // The plan's steps are not looked at here. A refused plan still writes nothing, because
    // apply() repeats the check and its text becomes the message.
    out.result = apply(plan.request, afterClass);
    out.saved = out.result.ok;
    if (out.saved)
        out.status = SavedStatus;
    else
        out.message = {out.result.error, QString(), FlowMessage::Icon::Warning};
    return out;
}

std::optional<QString> className(const QString &code)
{
    if (code.isEmpty())
        return std::nullopt;
    // Not read: the line shows what it showed, so the failure is not said.
    const Sql::Value<QVariant> name = Sql::read([&] {
        // Same lowest-rowid choice as in apply(), so the name shown is that of the row a change
        // would update. The code is compared as given, untrimmed.
        return Sql::scalar(Database::connection(DbFile::Genel),
                           QStringLiteral("SELECT MalzAdi FROM URUN_K WHERE HesapKod = ? ORDER BY rowid LIMIT 1"),
                           {code});
    });
    if (name->isValid())
        return name->toString();
    return std::nullopt;
}

ListSql::Query listQuery(const Filter &f)
{
    ListSql::Query q;
    QString condition = QStringLiteral("HesapKod IS NOT NULL AND HesapKod <> ''");
    QVariantList values;
    // Both bounds are inclusive and either may stand alone.
    if (f.from.isValid()) {
        condition += QStringLiteral(" AND Tarih >= ?");
        values << TurkishText::isoDate(f.from);
    }
    if (f.to.isValid()) {
        condition += QStringLiteral(" AND Tarih <= ?");
        values << TurkishText::isoDate(f.to);
    }
    // Each filled box replaces everything before it: the last one counts.
    auto replace = [&](const QString &text, const std::function<QString(QVariantList &)> &make) {
        if (text.trimmed().isEmpty())
            return;
        // The earlier values must go with the earlier condition, since binding is positional. With
        // both dates and a unit filled, the two dates are dropped and only the unit's condition
        // and values remain.
        values.clear();
        condition = make(values);
    };
    replace(f.fisNo, [&](QVariantList &v) {
        v << Amounts::val(f.fisNo.trimmed());
        // Strictly above: 120 lists vouchers from 121 on.
        return QStringLiteral("FisNo > ?");
    });
    replace(f.birimFiyat, [&](QVariantList &v) {
        v << Amounts::leadingNumber(f.birimFiyat.trimmed());
        return QStringLiteral("BirimFiyat > ?");
    });
    replace(f.unite, [&](QVariantList &v) { return ListSql::startsWith(QStringLiteral("Unite"), f.unite.trimmed(), v); });
    replace(f.kimeVerildigi, [&](QVariantList &v) {
        return ListSql::startsWith(QStringLiteral("KimeVerildigi"), f.kimeVerildigi.trimmed(), v);
    });
    replace(f.ozellik, [&](QVariantList &v) { return ListSql::startsWith(QStringLiteral("Ozellik"), f.ozellik.trimmed(), v); });
    // Called last, so a filled class code overrides every other box; the order of these calls is
    // the precedence.
    replace(f.hesapKod, [&](QVariantList &v) {
        return ListSql::startsWith(QStringLiteral("HesapKod"), f.hesapKod.trimmed(), v);
    });

    QString order;
    // Every Sort value needs a case: without one the order stays empty and the statement would
    // read "ORDER BY , rowid", which SQLite rejects.
    switch (f.sort) {
    case Sort::Ozellik: order = QStringLiteral("Ozellik COLLATE TR"); break;
    // Lines carry no class name: the class code stands in for it.
    case Sort::SinifAdi:
    case Sort::HesapKod: order = QStringLiteral("HesapKod"); break;
    case Sort::Tarih: order = QStringLiteral("Tarih"); break;
    case Sort::FisNo: order = QStringLiteral("FisNo"); break;
    case Sort::BirimFiyat: order = QStringLiteral("BirimFiyat"); break;
    case Sort::Unite: order = QStringLiteral("Unite"); break;
    case Sort::KimeVerildigi: order = QStringLiteral("KimeVerildigi COLLATE TR"); break;
    }
    // The columns follow the Column enum, with '' holding the place of MalzemeSinifi. The
    // description test stands outside %1, so it holds even when a box has replaced the condition,
    // and rowid keeps equal lines in a steady order.
    q.statement = QStringLiteral("SELECT Ozellik, HesapKod, BirimFiyat, Miktar, Birimi, Cikan, FisNo, Tarih, "
                                 "Unite, KimeVerildigi, '' FROM FIS WHERE (%1) "
                                 "AND Ozellik IS NOT NULL AND Ozellik <> '' ORDER BY %2, rowid")
                      .arg(condition, order);
    q.values = values;
    return q;
}

} // namespace ClassCodeChange
