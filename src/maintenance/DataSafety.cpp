#include "maintenance/DataSafety.h"

#include "common/WorkControl.h"
#include "data/DataFolder.h"
#include "data/DataFolderCheck.h"
#include "data/DataMessage.h"
#include "data/Sql.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

// The name a copy is written under until it is checked; also the folder of a new backup set.
const QString Temporary = QStringLiteral(".yeni");
// In a new backup set's folder once all four copies are checked: the set may go in place.
const QString ReadyMark = QStringLiteral("TAMAM");
// The day's earlier set while the new one is put in its place ("15-12-26.eski").
const QString Aside = QStringLiteral(".eski");

bool stopAsked(const WorkControl *control) { return control && control->stopRequested(); }

void announce(WorkControl *control, const QString &text)
{
    if (control)
        control->step(text);
}

// A connection of its own to a file, for one operation, closed when it goes.
class OwnConnection {
public:
    OwnConnection(const QString &path, bool readOnly)
        : m_name(QStringLiteral("kormelis-safety-") + QUuid::createUuid().toString(QUuid::Id128))
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        m_db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000")
                                        : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!m_db.open())
            m_error = m_db.lastError().text();
        else if (!Database::registerTurkishFunctions(m_db))  // the indexes on them need them
            m_error = QStringLiteral("Türkçe metin işlevleri kurulamadı.");
    }
    ~OwnConnection()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    OwnConnection(const OwnConnection &) = delete;
    OwnConnection &operator=(const OwnConnection &) = delete;

    QSqlDatabase &db() { return m_db; }
    QString error() const { return m_error; }

private:
    QString m_name;
    QSqlDatabase m_db;
    QString m_error;
};

// How a step that can be stopped ended.
enum class Ended { Done, Failed, Stopped };

// The findings of an integrity or quick check on an open connection ("ok" when sound).
QString runCheck(QSqlDatabase &db, bool quick, const WorkControl *control = nullptr, bool *stopped = nullptr)
{
    Database::Interruptible watch(db, [control] { return stopAsked(control); });
    QSqlQuery q(db);
    if (!q.exec(quick ? QStringLiteral("PRAGMA quick_check") : QStringLiteral("PRAGMA integrity_check"))) {
        if (stopped)
            *stopped = watch.interrupted();
        return q.lastError().text();
    }
    QStringList lines;
    while (q.next())
        lines << q.value(0).toString();
    if (q.lastError().isValid()) {
        if (stopped)
            *stopped = watch.interrupted();
        lines << q.lastError().text();
    }
    return lines.join(QLatin1Char('\n'));
}

// Quick check of a copy on a connection of its own.
QString checkCopy(const QString &path, const WorkControl *control, bool *stopped)
{
    OwnConnection c(path, true);
    if (!c.error().isEmpty())
        return c.error();
    return runCheck(c.db(), true, control, stopped);
}

QString systemError(const std::error_code &ec) { return QString::fromStdString(ec.message()); }

Sql::Result moveInPlace(const QString &from, const QString &to)
{
    std::error_code ec;
    std::filesystem::rename(from.toStdString(), to.toStdString(), ec);  // atomic on one file system
    return ec ? Sql::Result::failure(systemError(ec)) : Sql::Result::success();
}

// What was written reaches the disk before anything relies on it (a backup
// disk may be pulled out right after the message).
bool syncToDisk(const QString &path, bool folder = false)
{
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? (O_RDONLY | O_DIRECTORY) : O_RDWR);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool removeFileIfThere(const QString &path)
{
    const QFileInfo info(path);
    return !info.exists() || (info.isFile() && QFile::remove(path));
}

// The temporary copies of a killed copy into the folder: "NAME.yeni" and its journal.
void removeTemporaryCopies(const QDir &dir, const QStringList &names)
{
    for (const QString &name : names)
        for (const QString &suffix : {Temporary, Temporary + QStringLiteral("-journal")})
            removeFileIfThere(dir.filePath(name + suffix));
}

QStringList dataFileNames()
{
    QStringList names;
    for (DbFile file : DataSafety::allFiles())
        names << Database::fileName(file);
    return names;
}

// How a copy ended, and why when it failed.
struct Copied {
    Ended ended = Ended::Done;
    QString error;
    bool diskFull = false;  // the disk of the copy had no room left
};

// True when a write failed for want of room on the disk of the folder,
// whatever the engine called it ("disk I/O error").
bool noRoomFor(const QSqlError &error, const QString &folder)
{
    const DataMessage::Kind kind = DataMessage::kindOf(error);
    return kind == DataMessage::Kind::DiskFull
           || (kind == DataMessage::Kind::DiskError && DataFolderCheck::noRoomLeft(folder));
}

// A consistent copy of the data file written at target (which must not exist)
// and checked; the parts of the whole work's bar from..to follow it.
Copied copyChecked(DbFile file, const QString &target, WorkControl *control, double from, double to)
{
    const QString source = DataFolder::filePath(Database::fileName(file));
    if (!QFileInfo(source).isFile())
        return {Ended::Failed, QStringLiteral("%1 veri klasöründe yok.").arg(Database::fileName(file))};
    if (!removeFileIfThere(target) || !removeFileIfThere(target + QStringLiteral("-journal")))
        return {Ended::Failed, QStringLiteral("Geçici dosya silinemedi: %1").arg(QDir::toNativeSeparators(target))};
    auto fail = [&](const QString &why, Ended how = Ended::Failed) {
        QFile::remove(target);
        QFile::remove(target + QStringLiteral("-journal"));
        return Copied{how, why};
    };
    {
        OwnConnection c(source, true);
        if (!c.error().isEmpty())
            return fail(QStringLiteral("%1 açılamadı: %2").arg(Database::fileName(file), c.error()));
        // The copy holds the used pages only: its size tells how far it has come.
        double used = 0;
        {
            QSqlQuery q(c.db());
            if (q.exec(QStringLiteral("SELECT (SELECT page_count FROM pragma_page_count)"
                                      " - (SELECT freelist_count FROM pragma_freelist_count),"
                                      " (SELECT page_size FROM pragma_page_size)"))
                && q.next())
                used = q.value(0).toDouble() * q.value(1).toDouble();
        }
        const double copyTo = from + (to - from) * 0.8;  // the check of the copy takes the rest
        Database::Interruptible watch(
            c.db(), [control] { return stopAsked(control); },
            [&] {
                if (control && used > 0)
                    control->progress(from + (copyTo - from) * std::min(1.0, QFileInfo(target).size() / used));
            });
        QSqlQuery q(c.db());
        q.prepare(QStringLiteral("VACUUM INTO ?"));
        q.addBindValue(target);
        if (!q.exec()) {
            if (watch.interrupted())
                return fail(QString(), Ended::Stopped);
            const bool full = noRoomFor(q.lastError(), QFileInfo(target).absolutePath());
            Copied failed = fail(QStringLiteral("Kopya yazılamadı (%1).").arg(q.lastError().text().trimmed()));
            failed.diskFull = full;
            return failed;
        }
        if (control)
            control->progress(copyTo);
    }
    if (!syncToDisk(target))
        return fail(QStringLiteral("Kopya diske yazılamadı: %1").arg(QDir::toNativeSeparators(target)));
    bool stopped = false;
    const QString verdict = checkCopy(target, control, &stopped);
    if (stopped)
        return fail(QString(), Ended::Stopped);
    if (verdict != QStringLiteral("ok"))
        return fail(QStringLiteral("Kopya denetimden geçmedi: %1").arg(verdict));
    if (stopAsked(control))
        return fail(QString(), Ended::Stopped);
    if (control)
        control->progress(to);
    return {};
}

// The program's own files in a backup folder: the data files, what the
// engine keeps beside them, the temporary copies and the mark.
bool isSetFile(const QString &name)
{
    if (name == ReadyMark)
        return true;
    for (const QString &file : dataFileNames())
        for (const char *suffix : {"", "-journal", "-wal", "-shm", ".yeni", ".yeni-journal"})
            if (name == file + QLatin1String(suffix))
                return true;
    return false;
}

// The earlier set put aside, once the new one stands in the day's folder: its
// files go; anything else the user kept there moves into the day's folder.
// What cannot move (a name taken there) stays, and so does the folder then.
void removeAside(const QString &aside, const QString &day)
{
    QDir dir(aside);
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (entry.isFile() && isSetFile(entry.fileName()))
            QFile::remove(entry.filePath());
        else if (!QFileInfo::exists(QDir(day).filePath(entry.fileName())))
            moveInPlace(entry.filePath(), QDir(day).filePath(entry.fileName()));
    }
    QDir().rmdir(aside);
}

// A folder of a new set holds one whole, checked set: the four copies and the mark.
bool wholeSet(const QDir &set)
{
    if (!set.exists(ReadyMark))
        return false;
    for (const QString &name : dataFileNames())
        if (!set.exists(name))
            return false;
    return true;
}

// A checked new set (the day's folder + ".yeni") takes the day's place in one
// rename; the earlier set is put aside (".eski") before it and removed only
// once the new one stands. A kill anywhere leaves, under these three names,
// whole sets only; the next start (or backup) ends the work from there:
//   1. day -> day.eski        (when the day has a set)
//   2. day.yeni -> day        (the new set stands)
//   3. the mark, then day.eski, removed
// afterStep is called after each step with its number (a test ends the
// program there, as a kill would).
Sql::Result putSetInPlace(const QString &day, const std::function<void(int)> &afterStep)
{
    const QString newSet = day + Temporary;
    const QString aside = day + Aside;
    const QString root = QFileInfo(day).absolutePath();
    const auto stepDone = [&](int step) {
        syncToDisk(root, true);
        if (afterStep)
            afterStep(step);
    };
    if (QFileInfo::exists(day)) {
        // An earlier set put aside already (a kill after step 2 of an earlier
        // backup) goes first: the day's folder holds a whole set.
        if (QFileInfo::exists(aside))
            removeAside(aside, day);
        if (QFileInfo::exists(aside))
            return Sql::Result::failure(QStringLiteral("Önceki yedek kenara alınamadı: %1 klasörü duruyor.")
                                            .arg(QDir::toNativeSeparators(aside)));
        if (const Sql::Result moved = moveInPlace(day, aside); !moved)
            return moved;
        stepDone(1);
    }
    if (const Sql::Result moved = moveInPlace(newSet, day); !moved) {
        // The earlier set back in its place, as it was.
        if (QFileInfo::exists(aside) && !QFileInfo::exists(day))
            moveInPlace(aside, day);
        syncToDisk(root, true);
        return moved;
    }
    stepDone(2);
    QFile::remove(QDir(day).filePath(ReadyMark));
    if (QFileInfo::exists(aside))
        removeAside(aside, day);
    stepDone(3);
    return Sql::Result::success();
}

// What a killed backup left of one day: a new set whose copies were all
// checked goes in place; an unfinished one is dropped; an earlier set left
// aside is removed once the day's folder stands, else put back.
void settleDay(const QString &day)
{
    const QString newSet = day + Temporary;
    const QString aside = day + Aside;
    QDir set(newSet);
    if (set.exists()) {
        if (wholeSet(set)) {
            putSetInPlace(day, {});
        } else if (set.exists(ReadyMark)) {
            // An earlier build put a set in place file by file: the rest follows.
            if (QDir().mkpath(day)) {
                bool allMoved = true;
                for (const QString &name : dataFileNames())
                    if (set.exists(name))
                        allMoved = moveInPlace(set.filePath(name), QDir(day).filePath(name)) && allMoved;
                syncToDisk(day, true);
                if (allMoved)
                    set.removeRecursively();
            }
        } else {
            set.removeRecursively();
        }
    }
    if (QFileInfo::exists(aside)) {
        if (QFileInfo::exists(day))
            removeAside(aside, day);
        else
            moveInPlace(aside, day);
    }
    if (QFileInfo(day).isDir()) {
        QFile::remove(QDir(day).filePath(ReadyMark));
        removeTemporaryCopies(QDir(day), dataFileNames());
    }
}

const QRegularExpression &dayFolderPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\d\\d-\\d\\d-\\d\\d$"));
    return pattern;
}

// Each file's result; with failedOnly, only the files that could not be copied.
QString fileLines(const QVector<DataSafety::FileResult> &files, bool failedOnly)
{
    QStringList lines;
    for (const DataSafety::FileResult &r : files) {
        const QString name = Database::fileName(r.file);
        if (failedOnly && (r.ok || r.error.isEmpty()))
            continue;
        if (r.ok)
            lines << QStringLiteral("%1: yedeklendi").arg(name);
        else if (r.error.isEmpty())
            lines << QStringLiteral("%1: kopyalanmadı").arg(name);
        else
            lines << QStringLiteral("%1: YEDEKLENEMEDİ. %2").arg(name, r.error);
    }
    return lines.join(u'\n');
}

} // namespace

namespace DataSafety {

const QVector<DbFile> &allFiles()
{
    static const QVector<DbFile> files{DbFile::Envarta, DbFile::Genel, DbFile::Sirket, DbFile::Okul};
    return files;
}

Sql::Result snapshot(DbFile file, const QString &target)
{
    const QString temp = target + Temporary;
    if (const Copied copied = copyChecked(file, temp, nullptr, 0, 1); copied.ended != Ended::Done)
        return Sql::Result::failure(copied.error);
    if (const Sql::Result moved = moveInPlace(temp, target); !moved) {
        QFile::remove(temp);
        return Sql::Result::failure(QStringLiteral("Kopya yerine konamadı: %1").arg(moved.error));
    }
    return Sql::Result::success();
}

QString dayFolderName(const QDate &date)
{
    return date.toString(QStringLiteral("dd-MM-yy"));
}

QString checkBackupRoot(const QString &root)
{
    if (root.trimmed().isEmpty())
        return QStringLiteral("Yedekleme yeri seçilmedi.");
    const QString data = QFileInfo(DataFolder::path()).canonicalFilePath();
    QFileInfo info(root);
    // A folder that does not exist yet is judged by its absolute path.
    const QString target = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    if (!data.isEmpty() && (target == data || target.startsWith(data + QLatin1Char('/'))))
        return QStringLiteral("Yedekleme yeri veri klasörünün içinde olamaz.\n"
                              "Başka bir klasör (tercihen başka bir disk) seçiniz.");
    return QString();
}

QString BackupResult::message() const
{
    const QString where = QDir::toNativeSeparators(folder);
    const QString earlier = partlyInPlace ? QString()
                            : earlierSet
                                ? QStringLiteral("Günün önceki yedeği olduğu gibi duruyor; hiçbir dosyası değişmedi.")
                                : QStringLiteral("Bu klasörde bugün için yedek yok.");
    // A set that did not go in place was removed whole: none of its copies is kept.
    const QString nothingKept = partlyInPlace ? QString()
                                              : QStringLiteral("Bu yedeklemeden hiçbir dosya saklanmadı.");
    QString text;
    switch (outcome) {
    case Outcome::Done:
        text = where + QStringLiteral("  Klasörüne Dosya Yedeklendi.  ");
        if (earlierSet)
            text += QStringLiteral("\nGünün önceki yedeği bu yedekle değiştirildi.");
        break;
    case Outcome::Stopped:
        text = QStringLiteral("Yedekleme durduruldu (%1).").arg(where);
        break;
    case Outcome::Failed:
        text = QStringLiteral("Yedekleme tamamlanamadı (%1).").arg(where);
        break;
    }
    for (const QString &line : {nothingKept, earlier})
        if (outcome != Outcome::Done && !line.isEmpty())
            text += u'\n' + line;
    if (!error.isEmpty())
        text += u'\n' + error;
    const QString lines = fileLines(files, outcome != Outcome::Done && !partlyInPlace);
    return lines.isEmpty() ? text : text + QStringLiteral("\n\n") + lines;
}

BackupResult backup(const QString &root, const QDate &today, WorkControl *control,
                    const std::function<void(int)> &afterStep)
{
    BackupResult result;
    const QDir rootDir(root);
    result.folder = rootDir.filePath(dayFolderName(today));
    const QString newSet = result.folder + Temporary;
    for (DbFile file : allFiles())
        result.files.append({file, QDir(result.folder).filePath(Database::fileName(file)), false, QString()});

    announce(control, QStringLiteral("Yedekleme hazırlanıyor"));
    removeBackupLeftovers(root);
    const QDir day(result.folder);
    for (const QString &name : dataFileNames())
        result.earlierSet = result.earlierSet || day.exists(name);
    if (!QDir().mkpath(newSet) || !QFileInfo(newSet).isDir()) {
        result.error = QStringLiteral("Klasör açılamadı: %1").arg(QDir::toNativeSeparators(newSet));
        return result;
    }

    // Each file takes its share of the bar by its size.
    QVector<double> share;
    double total = 0;
    for (DbFile file : allFiles()) {
        share << std::max<double>(1, QFileInfo(DataFolder::filePath(Database::fileName(file))).size());
        total += share.last();
    }
    double done = 0;
    Ended ended = Ended::Done;
    for (int i = 0; i < allFiles().size() && ended == Ended::Done; ++i) {
        FileResult &r = result.files[i];
        announce(control, QStringLiteral("%1 yedekleniyor").arg(Database::fileName(r.file)));
        const double from = done / total;
        done += share.at(i);
        if (stopAsked(control)) {
            ended = Ended::Stopped;
            break;
        }
        const Copied copied = copyChecked(r.file, QDir(newSet).filePath(Database::fileName(r.file)), control,
                                          from * 0.98, done / total * 0.98);
        ended = copied.ended;
        r.error = copied.error;
        r.ok = ended == Ended::Done;
    }
    if (ended != Ended::Done) {
        QDir(newSet).removeRecursively();
        for (FileResult &r : result.files)
            r.ok = false;
        result.outcome = ended == Ended::Stopped ? BackupResult::Outcome::Stopped : BackupResult::Outcome::Failed;
        return result;
    }

    // Every copy is good: the set replaces the day's set. From here on a stop is not honoured.
    if (control)
        control->setStoppable(false);
    if (stopAsked(control)) {
        QDir(newSet).removeRecursively();
        result.outcome = BackupResult::Outcome::Stopped;
        for (FileResult &r : result.files)
            r.ok = false;
        return result;
    }
    announce(control, QStringLiteral("Yedekler yerine konuyor"));
    QFile mark(QDir(newSet).filePath(ReadyMark));
    if (!mark.open(QIODevice::WriteOnly) || !mark.flush() || !syncToDisk(mark.fileName())
        || !syncToDisk(newSet, true)) {
        QDir(newSet).removeRecursively();
        result.error = QStringLiteral("Yedekler yerine konamadı: %1").arg(mark.errorString());
        for (FileResult &r : result.files)
            r.ok = false;
        return result;
    }
    mark.close();
    if (const Sql::Result placed = putSetInPlace(result.folder, afterStep); !placed) {
        if (QFileInfo(result.folder).isDir() || !QFileInfo::exists(result.folder + Aside)) {
            // Nothing changed: the day's folder holds its earlier set (or none).
            QDir(newSet).removeRecursively();
            result.error = QStringLiteral("Yedekler yerine konamadı: %1").arg(placed.error);
            for (FileResult &r : result.files)
                r.ok = false;
            return result;
        }
        // Neither set could go in the day's place: both stay whole beside it,
        // and the next start puts the new one in place.
        result.partlyInPlace = true;
        result.error = QStringLiteral("Yeni yedek yerine konamadı (%1). Önceki yedek %2 klasöründe, yeni yedek "
                                      "%3 klasöründe duruyor; yeni yedek programın bir sonraki açılışında "
                                      "yerine konacak.")
                           .arg(placed.error, QDir::toNativeSeparators(result.folder + Aside),
                                QDir::toNativeSeparators(newSet));
        return result;
    }
    if (control)
        control->progress(1);
    result.outcome = BackupResult::Outcome::Done;
    return result;
}

void removeBackupLeftovers(const QString &root)
{
    const QDir dir(root);
    if (root.trimmed().isEmpty() || !dir.exists())
        return;
    // Each day once, whether its folder, its new set or its earlier set put aside is there.
    QStringList days;
    for (const QString &entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        QString day = entry;
        if (day.endsWith(Temporary))
            day.chop(Temporary.size());
        else if (day.endsWith(Aside))
            day.chop(Aside.size());
        if (dayFolderPattern().match(day).hasMatch() && !days.contains(day))
            days << day;
    }
    for (const QString &day : std::as_const(days))
        settleDay(dir.filePath(day));
}

void removeDataFolderLeftovers()
{
    QStringList names;
    for (DbFile file : allFiles())
        names << safetyCopyName(file);
    removeTemporaryCopies(QDir(DataFolder::path()), names);
}

QString safetyCopyName(DbFile file)
{
    QString name = Database::fileName(file);
    name.insert(name.lastIndexOf(QLatin1Char('.')), QLatin1Char('y'));
    return name;
}

QString check(DbFile file, bool quick)
{
    QSqlDatabase db = Database::connection(file);
    if (!db.isOpen())
        return QStringLiteral("%1 açılamadı.").arg(Database::fileName(file));
    return runCheck(db, quick);
}

CompactResult compact(DbFile file, WorkControl *control)
{
    const QString name = Database::fileName(file);
    const QString path = DataFolder::filePath(name);
    const CompactResult stopped{false, true,
                                QStringLiteral("Sıkıştırma durduruldu; %1 olduğu gibi duruyor.").arg(name)};

    announce(control, QStringLiteral("%1 denetleniyor").arg(name));
    if (control)
        control->progress(-1);
    QString before;
    {
        OwnConnection c(path, true);
        bool wasStopped = false;
        before = c.error().isEmpty() ? runCheck(c.db(), false, control, &wasStopped) : c.error();
        if (wasStopped)
            return stopped;
    }
    if (before != QStringLiteral("ok"))
        return {false, false,
                QStringLiteral("%1 bozuk görünüyor; sıkıştırma yapılmadı.\nSon yedeği geri yükleyiniz.\n%2")
                    .arg(name, before)};

    // The safety copy stays under its temporary name until the compaction has
    // succeeded: a stop or a failure leaves the earlier safety copy as it was.
    announce(control, QStringLiteral("%1 için güvenlik kopyası alınıyor").arg(name));
    const QString copy = DataFolder::filePath(safetyCopyName(file));
    const QString newCopy = copy + Temporary;
    const Copied copied = copyChecked(file, newCopy, control, 0.05, 0.5);
    switch (copied.ended) {
    case Ended::Stopped: return stopped;
    case Ended::Failed:
        if (copied.diskFull)
            return {false, false,
                    QStringLiteral("Diskte yer kalmadığı için %1 için güvenlik kopyası alınamadı; sıkıştırma "
                                   "yapılmadı, dosya olduğu gibi duruyor.\nVeri klasörünün bulunduğu diskte yer "
                                   "açıp (gereksiz dosyaları silip) yeniden deneyiniz.\nVeri klasörü: %2\n%3")
                        .arg(name, QDir::toNativeSeparators(DataFolder::path()), copied.error)};
        return {false, false,
                QStringLiteral("%1 için güvenlik kopyası alınamadı; sıkıştırma yapılmadı.\n%2")
                    .arg(name, copied.error)};
    case Ended::Done: break;
    }

    announce(control, QStringLiteral("%1 sıkıştırılıyor").arg(name));
    if (control)
        control->progress(-1);
    {
        OwnConnection c(path, false);
        Database::Interruptible watch(c.db(), [control] { return stopAsked(control); });
        QSqlQuery q(c.db());
        if (!c.error().isEmpty() || !q.exec(QStringLiteral("VACUUM"))) {
            QFile::remove(newCopy);
            if (watch.interrupted())
                return stopped;
            const QSqlError failed = q.lastError();
            const QString technical = c.error().isEmpty() ? failed.text().trimmed() : c.error();
            // The log keeps the pages of the compaction that did not end; they
            // are of no use, and on a full disk their room is wanted back.
            if (c.error().isEmpty())
                q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            // A full disk is said as such: closing windows would not help.
            if (c.error().isEmpty() && noRoomFor(failed, DataFolder::path()))
                return {false, false,
                        QStringLiteral("Diskte yer kalmadığı için %1 sıkıştırılamadı; dosya olduğu gibi duruyor.\n"
                                       "Sıkıştırma, dosyanın boyu kadar boş yer ister. Veri klasörünün bulunduğu "
                                       "diskte yer açıp (gereksiz dosyaları silip) yeniden deneyiniz.\n"
                                       "Veri klasörü: %2\nTeknik ayrıntı: %3")
                            .arg(name, QDir::toNativeSeparators(DataFolder::path()),
                                 failed.databaseText().trimmed())};
            return {false, false,
                    QStringLiteral("%1 sıkıştırılamadı; dosya olduğu gibi duruyor.\n"
                                   "Açık liste ve rapor pencerelerini kapatıp yeniden deneyiniz.\n%2")
                        .arg(name, technical)};
        }
        // The compaction is done: what follows cannot take it back.
        if (control)
            control->setStoppable(false);
    }
    if (const Sql::Result moved = moveInPlace(newCopy, copy); !moved)
        return {false, false,
                QStringLiteral("%1 sıkıştırıldı, ama güvenlik kopyası yerine konamadı (%2).\n"
                               "Güvenlik kopyası: %3")
                    .arg(name, moved.error, QDir::toNativeSeparators(newCopy))};
    announce(control, QStringLiteral("%1 denetleniyor").arg(name));
    QString after;
    {
        OwnConnection c(path, true);
        after = c.error().isEmpty() ? runCheck(c.db(), false) : c.error();
    }
    if (after != QStringLiteral("ok"))
        return {false, false,
                QStringLiteral("%1 sıkıştırıldı ama denetimden geçmedi.\nGüvenlik kopyası: %2\n%3")
                    .arg(name, QDir::toNativeSeparators(copy), after)};
    if (control)
        control->progress(1);
    return {true, false, QString()};
}

} // namespace DataSafety
