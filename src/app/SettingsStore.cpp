/*
 * Reads and writes the single settings row, found by its fixed Key in the Anahtar column of the
 * table Sabit. The list from columns() drives the work: it pairs each column name with a member of
 * SabitRow, and the SQL text, the bound values and the conversion of typed texts are produced by
 * walking it. Typed texts should pass periodProblem before fromTyped, which converts without
 * refusing anything. loadRunState copies the stored title and period into the shared RunState.
 */
#include "app/SettingsStore.h"

#include "common/Amounts.h"
#include "common/RunState.h"
#include "data/Database.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <limits>

namespace {

// The member name is also turned into the column name, so the SabitRow member and the table column
// must be spelled alike. One of the two member pointers is set and the other is null; the code
// below tests c.text to choose between them.
#define TEXT_COLUMN(name, form) SabitColumn{#name, StoredForm::form, &SabitRow::name, nullptr}
#define NUMBER_COLUMN(name) SabitColumn{#name, StoredForm::Number, nullptr, &SabitRow::name}

// Keeps the order of columns(), which save relies on to line up names and values.
QString columnList()
{
    QStringList names;
    for (const SabitColumn &c : SettingsStore::columns())
        names << QString::fromLatin1(c.name);
    return names.join(QStringLiteral(", "));
}

QSqlDatabase genel()
{
    return Database::connection(DbFile::Genel);
}

} // namespace

// Built once on first use and shared by reference. A new setting needs a SabitRow member, a table
// column, an entry here and a box in the window.
const QList<SabitColumn> &SettingsStore::columns()
{
    static const QList<SabitColumn> list = {
        TEXT_COLUMN(itaAmiri, AsTyped),
        TEXT_COLUMN(itaAmiriAd, AsTyped),
        TEXT_COLUMN(EnvartaMemuru1, AsTyped),
        TEXT_COLUMN(EnvartaMemuru2, AsTyped),
        TEXT_COLUMN(Muhasebeci1, AsTyped),
        TEXT_COLUMN(Muhasebeci2, AsTyped),
        TEXT_COLUMN(AmbarMemur, AsTyped),
        TEXT_COLUMN(AmbarMemurAd, AsTyped),
        TEXT_COLUMN(SubeMudur1, AsTyped),
        TEXT_COLUMN(SubeMudur2, AsTyped),
        TEXT_COLUMN(UstYonetici1, AsTyped),
        TEXT_COLUMN(UstYonetici2, AsTyped),
        TEXT_COLUMN(HarcamaYetkilisi1, AsTyped),
        TEXT_COLUMN(HarcamaYetkilisi2, AsTyped),
        TEXT_COLUMN(ilAdi, AsTyped),
        TEXT_COLUMN(ilKod, AsTyped),
        TEXT_COLUMN(BirimAd, AsTyped),
        TEXT_COLUMN(BirimKod, AsTyped),
        TEXT_COLUMN(MuhasebeBirimiAdi, AsTyped),
        TEXT_COLUMN(MuhasebeBirimiKod, AsTyped),
        TEXT_COLUMN(KurumAdi, AsTyped),
        TEXT_COLUMN(KurumKod, AsTyped),
        TEXT_COLUMN(SayimBaskan, Trimmed),
        TEXT_COLUMN(SayimBaskanUnvan, Trimmed),
        TEXT_COLUMN(SayimUye1, Trimmed),
        TEXT_COLUMN(SayimUyeUnvan1, Trimmed),
        TEXT_COLUMN(SayimUye2, Trimmed),
        TEXT_COLUMN(SayimUyeUnvan2, Trimmed),
        NUMBER_COLUMN(CalisAy),
        NUMBER_COLUMN(CalisYil),
        TEXT_COLUMN(KDV1, AsTyped),
        TEXT_COLUMN(DamgaOran1, AsTyped),
    };
    return list;
}

int SettingsStore::storedNumber(const QString &typed)
{
    // Cuts towards zero: 3.9 gives 3 and -3.9 gives -3. Infinity and NaN become 0, and values
    // beyond int are held at its limits, because converting them directly is undefined behaviour.
    const double value = std::trunc(Amounts::val(typed));
    if (!std::isfinite(value))
        return 0;
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(value);
}

QString SettingsStore::periodProblem(const QHash<QString, QString> &typed)
{
    // The whole text must be an integer within the bounds once outer spaces are gone: " 7 " passes
    // as a month, while "", "3.5", "7a" and "13" fail. A missing entry reads as empty and fails
    // too.
    auto whole = [](const QString &text, int low, int high) {
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        return ok && n >= low && n <= high;
    };
    // The year is checked first, so when both are wrong only the year is reported.
    if (!whole(typed.value(QStringLiteral("CalisYil")), 1900, 9999))
        return QStringLiteral("Çalışma yılı \"%1\" bir yıl değil; 1900 ile 9999 arasında dört haneli "
                              "bir yıl yazınız (ör. %2). Bilgiler kaydedilmedi.")
            .arg(typed.value(QStringLiteral("CalisYil")).trimmed())
            .arg(QDate::currentDate().year());
    if (!whole(typed.value(QStringLiteral("CalisAy")), 1, 12))
        return QStringLiteral("Çalışma ayı \"%1\" bir ay değil; 1 ile 12 arasında yazınız. "
                              "Bilgiler kaydedilmedi.")
            .arg(typed.value(QStringLiteral("CalisAy")).trimmed());
    return QString();
}

// Starts from the column list, so entries of typed under unknown names are ignored and columns
// missing from it become empty text or the number made from empty text.
SabitRow SettingsStore::fromTyped(const QHash<QString, QString> &typed)
{
    SabitRow row;
    for (const SabitColumn &c : columns()) {
        const QString text = typed.value(QString::fromLatin1(c.name));
        switch (c.form) {
        case StoredForm::AsTyped: row.*c.text = text; break;
        case StoredForm::Trimmed: row.*c.text = text.trimmed(); break;
        case StoredForm::Number: row.*c.number = storedNumber(text); break;
        }
    }
    return row;
}

Sql::Value<std::optional<SabitRow>> SettingsStore::load() const
{
    // Two layers of result: the outer one tells whether the read worked, the inner optional
    // whether the row exists.
    return Sql::read([&]() -> std::optional<SabitRow> {
        QSqlQuery q = Sql::exec(genel(),
                                QStringLiteral("SELECT %1 FROM Sabit WHERE Anahtar = ?").arg(columnList()),
                                {Key});
        if (!q.next())
            return std::nullopt;
        SabitRow row;
        for (const SabitColumn &c : columns()) {
            // A NULL in the table becomes an empty text or 0, so callers never see it.
            const QVariant v = q.value(QString::fromLatin1(c.name));
            if (c.text)
                row.*c.text = v.isNull() ? QString() : v.toString();
            else
                row.*c.number = v.isNull() ? 0 : v.toInt();
        }
        return row;
    });
}

Sql::Value<bool> SettingsStore::exists() const
{
    return Sql::read([&] {
        return Sql::scalar(genel(), QStringLiteral("SELECT count(*) FROM Sabit WHERE Anahtar = ?"), {Key})
                   .toInt() > 0;
    });
}

Sql::Result SettingsStore::save(const SabitRow &row)
{
    QStringList placeholders;
    QStringList updates;
    // Key comes first to match Anahtar at the head of the insert list; the loop then adds names,
    // marks and values in the same order.
    QVariantList values{Key};
    for (const SabitColumn &c : columns()) {
        placeholders << QStringLiteral("?");
        // In an upsert, excluded is the row that was to be inserted, so KurumAdi =
        // excluded.KurumAdi takes the new value without binding it a second time.
        updates << QStringLiteral("%1 = excluded.%1").arg(QString::fromLatin1(c.name));
        if (c.text)
            values << row.*c.text;
        else
            values << row.*c.number;
    }
    QSqlDatabase db = genel();
    // One statement writes every column: the row is added when missing and
    // updated when present, so there is never a second row.
    return Sql::transaction(db, [&] {
        // ON CONFLICT needs a unique or primary key on Anahtar to detect the existing row.
        Sql::exec(db,
                  QStringLiteral("INSERT INTO Sabit (Anahtar, %1) VALUES (?, %2) "
                                 "ON CONFLICT(Anahtar) DO UPDATE SET %3")
                      .arg(columnList(), placeholders.join(QStringLiteral(", ")),
                           updates.join(QStringLiteral(", "))),
                  values);
    });
}

// Deleting when there is no row is not an SQL error, so it still counts as success.
Sql::Result SettingsStore::remove()
{
    QSqlDatabase db = genel();
    return Sql::transaction(db, [&] {
        Sql::exec(db, QStringLiteral("DELETE FROM Sabit WHERE Anahtar = ?"), {Key});
    });
}

bool SettingsStore::loadRunState()
{
    RunState &state = RunState::instance();
    // A row that cannot be read counts as none: the program starts without a period.
    const std::optional<SabitRow> row = SettingsStore().load().value;
    // The title is emptied, but the month and year in RunState are not touched here.
    if (!row) {
        state.setTitle(QString());
        return false;
    }
    state.setTitle(row->KurumAdi);
    state.setWorkingMonth(row->CalisAy);
    state.setWorkingYear(row->CalisYil);
    return true;
}
