#include "maintenance/MasterImport.h"

#include "data/Database.h"
#include "data/Sql.h"
#include "masterdata/UnitStore.h"

#include <QSqlError>
#include <QSqlQuery>

namespace MasterImport {

namespace {

QString nn(const QString &text) { return text.isNull() ? QStringLiteral("") : text; }

QSqlQuery prepared(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(statement))
        throw Sql::Error(q.lastError().text().toStdString());
    return q;
}

void run(QSqlQuery &q, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        throw Sql::Error(q.lastError().text().toStdString());
}

// Starts the outcome with the reader's refusals and finishes it after the transaction.
ImportOutcome begin(const LegacyReader::Result &file)
{
    ImportOutcome out;
    if (!file.ok) {
        out.status = ImportOutcome::Status::Failed;
        out.error = file.error;
        return out;
    }
    out.rejected = file.problems;
    return out;
}

ImportOutcome finish(ImportOutcome out, const Sql::Result &tx)
{
    if (!tx) {
        out.status = ImportOutcome::Status::Failed;
        out.error = tx.error;
        out.clearCounts();
    }
    out.sortProblems();
    return out;
}

} // namespace

ImportOutcome units(const LegacyReader::Result &file, const ImportProgress &progress)
{
    ImportOutcome out = begin(file);
    if (!out.done())
        return out;
    QSqlDatabase db = Database::connection(DbFile::Genel);
    ImportOutcome work = out;
    const Sql::Result tx = Sql::transaction(db, [&] {
        work = out;
        QSqlQuery find = prepared(db, QStringLiteral("SELECT UniteAd FROM Unite_K WHERE UniteKod = ?"));
        QSqlQuery add = prepared(db, QStringLiteral("INSERT INTO Unite_K (UniteKod, UniteAd) VALUES (?, ?)"));
        QSqlQuery set = prepared(db, QStringLiteral("UPDATE Unite_K SET UniteAd = ? WHERE UniteKod = ?"));
        for (const LegacyReader::Record &r : file.records) {
            if (progress)
                progress(r);
            const QString code = r.field(0).trimmed();
            const QString name = nn(r.field(1).trimmed().left(UnitNameWidth));
            if (code.isEmpty()) {
                work.reject(r.number, r.line, QStringLiteral("Ünite kodu boş."));
                continue;
            }
            if (code.size() > UnitStore::CodeWidth) {
                work.reject(r.number, r.line,
                            QStringLiteral("Ünite kodu \"%1\" %2 karakterden uzun.").arg(code).arg(UnitStore::CodeWidth));
                continue;
            }
            run(find, {code});
            if (!find.next()) {
                find.finish();
                run(add, {code, name});
                ++work.added;
            } else {
                const bool same = !find.value(0).isNull() && find.value(0).toString() == name;
                find.finish();
                if (same) {
                    ++work.unchanged;
                } else {
                    run(set, {name, code});
                    ++work.updated;
                }
            }
        }
    });
    return finish(tx ? work : out, tx);
}

ImportOutcome classes(const LegacyReader::Result &file, const ImportProgress &progress)
{
    ImportOutcome out = begin(file);
    if (!out.done())
        return out;
    QSqlDatabase db = Database::connection(DbFile::Genel);
    ImportOutcome work = out;
    const Sql::Result tx = Sql::transaction(db, [&] {
        work = out;
        QSqlQuery find = prepared(
            db, QStringLiteral("SELECT rowid, MalzAdi FROM URUN_K WHERE EskiKod = ? ORDER BY rowid LIMIT 1"));
        QSqlQuery add = prepared(db, QStringLiteral("INSERT INTO URUN_K (EskiKod, MalzAdi) VALUES (?, ?)"));
        QSqlQuery set = prepared(db, QStringLiteral("UPDATE URUN_K SET MalzAdi = ? WHERE rowid = ?"));
        for (const LegacyReader::Record &r : file.records) {
            if (progress)
                progress(r);
            const QString oldCode = r.field(0).trimmed();
            const QString name = nn(r.field(1).trimmed());
            if (oldCode.isEmpty()) {
                work.reject(r.number, r.line, QStringLiteral("Eski sınıf kodu boş."));
                continue;
            }
            run(find, {oldCode});
            if (!find.next()) {
                find.finish();
                run(add, {oldCode, name});
                ++work.added;
            } else {
                const qlonglong rowid = find.value(0).toLongLong();
                const bool same = !find.value(1).isNull() && find.value(1).toString() == name;
                find.finish();
                if (same) {
                    ++work.unchanged;
                } else {
                    run(set, {name, rowid});
                    ++work.updated;
                }
            }
        }
    });
    return finish(tx ? work : out, tx);
}

} // namespace MasterImport
