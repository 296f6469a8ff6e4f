/*
 * Streams two-field records into a name table through one shared routine, importNames. units and
 * classes each hand it three SQL statements and a function that cleans a record or gives the
 * reason to refuse it. Inside a single transaction each accepted record is looked up by its key,
 * then added, updated or counted as unchanged before the next one is read. The encoding question
 * is settled before the transaction opens, so an import declined there has written nothing.
 */
#include "maintenance/MasterImport.h"

#include "data/Database.h"
#include "data/Sql.h"
#include "masterdata/UnitStore.h"

#include <QSqlQuery>

namespace MasterImport {

namespace {

// How one table takes a record: the row is sought by its key; a matching row
// has its name set, a missing one is added.
struct NameTable {
    // Its column 0 is bound as the last parameter of set, so both statements must identify a row
    // the same way: UniteKod for units, rowid for classes.
    QString find;  // the first matching row: its row identifier and its name
    QString add;   // key, name
    QString set;   // name, row identifier
    // The key and the name of a record, or why the record cannot go in.
    std::function<QString(const LegacyReader::Record &, QString *key, QString *name)> read;
};

// Turns a null string into an empty one, so that a missing name is stored as empty text and not as
// SQL NULL.
QString nn(const QString &text) { return text.isNull() ? QStringLiteral("") : text; }

// Thrown inside the transaction when the user stops the import: it rolls back.
struct Stopped {};

ImportOutcome importNames(const LegacyReader::Source &file, const NameTable &table, const ImportProgress &progress,
                          WorkControl *control, const ConfirmEncoding &confirmEncoding)
{
    const ImportWatch watch{progress, control};
    ImportOutcome out;
    if (!encodingAccepted(file, confirmEncoding, out))
        return out;
    QSqlDatabase db = Database::connection(DbFile::Genel);
    ImportOutcome work;
    bool stopped = false;
    LegacyReader::End end;
    watch.step(QStringLiteral("Kayıtlar aktarılıyor"));
    const Sql::Result tx = Sql::transaction(db, [&] {
        // This run's counts gather in work while out keeps its state from before the transaction;
        // settled receives both with the result.
        work = out;
        QSqlQuery find = Sql::prepare(db, table.find);
        QSqlQuery add = Sql::prepare(db, table.add);
        QSqlQuery set = Sql::prepare(db, table.set);
        LegacyReader::Handlers h;
        h.problem = [&](const LegacyReader::Problem &p) { work.reject(p); };
        h.record = [&](const LegacyReader::Record &r) {
            if (watch.stopRequested()) {
                stopped = true;
                return false;
            }
            if (progress)
                progress(r);
            // The file is read just once, so this reading fills the whole progress range from 0 to
            // 1.
            watch.reading(r, file.size(), 0, 1);
            QString key, name;
            const QString refused = table.read(r, &key, &name);
            if (!refused.isEmpty()) {
                work.reject(r.number, r.line, refused);
                // Returning true after a refusal keeps the reading going; false is kept for a stop
                // by the user.
                return true;
            }
            name = nn(name);
            Sql::run(db, find, {key});
            // A key repeated in the file finds the row its first record added, so the last name
            // wins: "12"/"Depo" then "12"/"Ambar" on an empty table gives one added, one updated.
            if (!find.next()) {
                find.finish();
                Sql::run(db, add, {key, name});
                ++work.added;
                return true;
            }
            const QVariant row = find.value(0);
            // A stored NULL is not the same as an empty name: such a row is updated to "" once and
            // counts as unchanged on the next run.
            const bool same = !find.value(1).isNull() && find.value(1).toString() == name;
            find.finish();
            if (same) {
                ++work.unchanged;
            } else {
                Sql::run(db, set, {name, row});
                ++work.updated;
            }
            return true;
        };
        end = file.read(h);
        // Reading can fail after earlier records were already written; the exception makes the
        // transaction undo them.
        if (!end.ok)
            throw std::runtime_error(end.error.toStdString());
        if (stopped || watch.stopRequested())
            throw Stopped{};
        if (control)
            control->setStoppable(false);
    });
    if (stopped) {
        out.status = ImportOutcome::Status::Cancelled;
        return out;
    }
    if (!tx.ok && !end.ok)
        return ImportOutcome::settled(false, end.error, out, work);
    work.lines = end.lines;
    return ImportOutcome::settled(tx.ok, tx.error, out, work);
}

} // namespace

ImportOutcome units(const LegacyReader::Source &file, const ImportProgress &progress, WorkControl *control,
                    const ConfirmEncoding &confirmEncoding)
{
    NameTable t;
    t.find = QStringLiteral("SELECT UniteKod, UniteAd FROM Unite_K WHERE UniteKod = ?");
    t.add = QStringLiteral("INSERT INTO Unite_K (UniteKod, UniteAd) VALUES (?, ?)");
    t.set = QStringLiteral("UPDATE Unite_K SET UniteAd = ? WHERE UniteKod = ?");
    // The name is cut before importNames compares it, so a 40-character name stored as 30 is still
    // found unchanged next time.
    t.read = [](const LegacyReader::Record &r, QString *code, QString *name) {
        *code = r.field(0).trimmed();
        *name = r.field(1).trimmed().left(UnitNameWidth);
        if (code->isEmpty())
            return QStringLiteral("Ünite kodu boş.");
        // An overlong code is refused, not cut: two codes alike in their first characters would
        // otherwise land on the same row.
        if (code->size() > UnitStore::CodeWidth)
            return QStringLiteral("Ünite kodu \"%1\" %2 karakterden uzun.").arg(*code).arg(UnitStore::CodeWidth);
        return QString();
    };
    return importNames(file, t, progress, control, confirmEncoding);
}

ImportOutcome classes(const LegacyReader::Source &file, const ImportProgress &progress, WorkControl *control,
                      const ConfirmEncoding &confirmEncoding)
{
    NameTable t;
    // Several rows may share an EskiKod. Taking the lowest rowid and updating by rowid renames
    // that row alone, where an update by EskiKod would rename them all.
    t.find = QStringLiteral("SELECT rowid, MalzAdi FROM URUN_K WHERE EskiKod = ? ORDER BY rowid LIMIT 1");
    t.add = QStringLiteral("INSERT INTO URUN_K (EskiKod, MalzAdi) VALUES (?, ?)");
    t.set = QStringLiteral("UPDATE URUN_K SET MalzAdi = ? WHERE rowid = ?");
    t.read = [](const LegacyReader::Record &r, QString *oldCode, QString *name) {
        *oldCode = r.field(0).trimmed();
        *name = r.field(1).trimmed();
        return oldCode->isEmpty() ? QStringLiteral("Eski sınıf kodu boş.") : QString();
    };
    return importNames(file, t, progress, control, confirmEncoding);
}

} // namespace MasterImport
