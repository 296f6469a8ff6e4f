#include "data/OneValue.h"

#include "common/Amounts.h"
#include "common/CodeNumber.h"
#include "data/Sql.h"

#include <QMetaType>
#include <QSqlQuery>
#include <functional>

namespace {

QSqlDatabase openConnection(DbFile file)
{
    QSqlDatabase db = Database::connection(file);
    if (!db.isOpen())
        throw Sql::Error(QStringLiteral("%1 açılamadı.").arg(Database::fileName(file)).toStdString());
    return db;
}

// "FROM table condition": the condition follows the table name, with one
// blank in between when the code did not write one.
QString fromPart(const QString &table, const QString &condition)
{
    QString out = QStringLiteral(" FROM ") + table;
    if (!condition.isEmpty() && !condition.front().isSpace())
        out += u' ';
    return out + condition;
}

// The text of a stored value, trimmed.
QString storedText(const QVariant &v)
{
    return Amounts::storedText(v).trimmed();
}

enum class Aggregate { Sum, Max };

// The values of the column that the condition selects: numbers stored as
// numbers are aggregated by the database and handed over once (null when
// there are none); codes and amounts kept as text are handed over one by one,
// so that "10" counts as ten and not as a text that sorts before "9". The
// second pass runs only when texts exist.
void readColumn(DbFile file, const QString &table, const QString &column, const QString &condition,
                const QVariantList &binds, Aggregate kind, const std::function<void(const QVariant &)> &numbers,
                const std::function<void(const QString &)> &text)
{
    QSqlDatabase db = openConnection(file);
    const QString rows = QStringLiteral("(SELECT ") + column + QStringLiteral(" AS v")
                         + fromPart(table, condition) + u')';
    const QString numeric = kind == Aggregate::Sum
                                ? QStringLiteral("total(CASE WHEN typeof(v) IN ('integer','real') THEN v END)")
                                : QStringLiteral("max(CASE WHEN typeof(v) IN ('integer','real') THEN v END)");
    QSqlQuery q = Sql::exec(db,
                            QStringLiteral("SELECT ") + numeric
                                + QStringLiteral(", count(CASE WHEN typeof(v) IN ('text','blob') THEN 1 END) FROM ")
                                + rows,
                            binds);
    if (!q.next())
        return;
    numbers(q.value(0));
    const qint64 texts = q.value(1).toLongLong();
    q.finish();
    if (texts == 0)
        return;
    QSqlQuery t = Sql::exec(db,
                            QStringLiteral("SELECT v FROM ") + rows
                                + QStringLiteral(" WHERE typeof(v) IN ('text','blob')"),
                            binds);
    while (t.next())
        text(t.value(0).toString());
}

double numericAggregate(DbFile file, const QString &table, const QString &column,
                        const QString &condition, const QVariantList &binds, Aggregate kind)
{
    bool any = false;
    double result = 0;
    readColumn(
        file, table, column, condition, binds, kind,
        [&](const QVariant &v) {
            any = !v.isNull();
            result = any ? Amounts::stored(v) : 0;
        },
        [&](const QString &text) {
            const double n = Amounts::leadingNumber(text);
            if (kind == Aggregate::Sum)
                result += n;
            else if (!any || n > result)
                result = n;
            any = true;
        });
    return any ? result : 0;
}

} // namespace

namespace OneValue {

double toplamAl(DbFile file, const QString &table, const QString &column,
                const QString &condition, const QVariantList &binds)
{
    return numericAggregate(file, table, column, condition, binds, Aggregate::Sum);
}

double enBuyukSayi(DbFile file, const QString &table, const QString &column,
                   const QString &condition, const QVariantList &binds)
{
    return numericAggregate(file, table, column, condition, binds, Aggregate::Max);
}

QString enBuyukMetin(DbFile file, const QString &table, const QString &column,
                     const QString &condition, const QVariantList &binds)
{
    QSqlDatabase db = openConnection(file);
    const QVariant v = Sql::scalar(
        db, QStringLiteral("SELECT max(") + column + u')' + fromPart(table, condition), binds);
    return storedText(v);
}

QString degerGetir(DbFile file, const QString &table, const QString &column,
                   const QString &condition, const QVariantList &binds)
{
    QSqlDatabase db = openConnection(file);
    QSqlQuery q = Sql::exec(db, QStringLiteral("SELECT ") + column + fromPart(table, condition),
                            binds);
    // The last row the condition selects holds the answer.
    QVariant last;
    while (q.next())
        last = q.value(0);
    return storedText(last);
}

std::optional<qint64> nextNumber(DbFile file, const QString &table, const QString &column,
                                 const QString &condition, const QVariantList &binds)
{
    // The greatest number stored as a number begins with the greatest digits
    // of all numbers (a negative one with none); each text counts by its own.
    QStringList codes;
    readColumn(
        file, table, column, condition, binds, Aggregate::Max,
        [&codes](const QVariant &v) {
            if (!v.isNull())
                codes << Amounts::storedText(v);
        },
        [&codes](const QString &text) { codes << text; });
    bool fits = false;
    const qint64 next = CodeNumber::next(codes).toLongLong(&fits);
    if (!fits)
        return std::nullopt;
    return next;
}

} // namespace OneValue
