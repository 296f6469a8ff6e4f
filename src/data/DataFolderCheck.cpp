/*
 * Looks at the data folder through the file system and words, in Turkish, what stands in the way
 * of a start. inspect sorts one file into a State, which refusal turns into a reason to stop; the
 * message functions pair a statement with a Yes/No question through filesMessage and question.
 * logsBeside and foreignLogsBeside list logs with the names they would be kept under, and the same
 * LeftLog list feeds both statement and question, so the two agree on those names. Nothing here
 * renames a log; that is left to the caller. recordIdentity writes the record that
 * foreignLogsBeside later compares with the files found.
 */
#include "data/DataFolderCheck.h"

#include "data/DataMessage.h"
#include "data/Preferences.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStorageInfo>

#include <fcntl.h>
#include <sys/stat.h>

namespace DataFolderCheck {

namespace {

// Below this the start cannot even map a file's shared index (32 KiB) and
// write its first pages.
constexpr qint64 RoomNeeded = 1024 * 1024;

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// What the officer finds in each file, so the message says what is missing.
QString contentOf(const QString &fileName)
{
    if (fileName == QLatin1String("GENEL.db"))
        return QStringLiteral("kurum bilgileri, hesap planı, malzeme sınıfları, üniteler");
    if (fileName == QLatin1String("ENVARTA.db"))
        return QStringLiteral("taşınır fişleri, fiş satırları, kayıttan düşmeler");
    if (fileName == QLatin1String("OKUL.db"))
        return QStringLiteral("cari hesaplar ve hareketleri");
    if (fileName == QLatin1String("SIRKET.db"))
        return QStringLiteral("cari hareket türleri ve dönemler");
    // A name outside the four yields an empty text, so filesMessage and foreignLogs would print it
    // with empty brackets.
    return QString();
}

// The copy of the file in the most recent day folder ("15-12-26") under the
// backup roots that holds one with content (on the same day the first root's);
// empty when none.
QString latestBackup(const QStringList &roots, const QString &fileName)
{
    QString best;
    QDate bestDate;
    for (const QString &root : roots) {
        if (root.isEmpty())
            continue;
        const QDir dir(root);
        for (const QString &day : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            // Just the order of the dates counts. Qt reads a two-digit year as 19yy, so "15-12-26"
            // becomes 1926, which still sorts after "30-11-26".
            const QDate date = QDate::fromString(day, QStringLiteral("dd-MM-yy"));
            const QFileInfo copy(dir.filePath(day + u'/' + fileName));
            // Folders whose name is not a date are passed over, and so is a copy of zero bytes:
            // offering it as the last backup would hide an older day that still has the records.
            if (!date.isValid() || !copy.isFile() || copy.size() == 0)
                continue;
            if (!bestDate.isValid() || date > bestDate) {
                bestDate = date;
                best = copy.filePath();
            }
        }
    }
    return best;
}

// The copy a compaction keeps beside the file ("ENVARTAy.db").
QString compactionCopy(const QString &folder, const QString &fileName)
{
    QString name = fileName;
    // The letter goes in before the last dot: in "ENVARTA.db" that is position 7, giving
    // "ENVARTAy.db". The file name must therefore have an extension.
    name.insert(name.lastIndexOf(u'.'), u'y');
    const QFileInfo copy(QDir(folder).filePath(name));
    return copy.isFile() && copy.size() > 0 ? copy.filePath() : QString();
}

// Where the user finds copies of the files: the latest backup of each, the
// copy a compaction left, or at least where the backups are kept.
QString whereCopiesAre(const QStringList &names, const QString &folder, const QStringList &backupRoots)
{
    QStringList copies;
    for (const QString &name : names) {
        const QString backup = latestBackup(backupRoots, name);
        if (!backup.isEmpty())
            copies << QStringLiteral("Son yedek: ") + native(backup);
        const QString compacted = compactionCopy(folder, name);
        if (!compacted.isEmpty())
            copies << QStringLiteral("Sıkıştırmadan önce alınan kopya: ") + native(compacted);
    }
    // The folder the user chose, when one is known, is named even without a copy in it.
    const QString chosen = !backupRoots.isEmpty() && backupRoots.first() != QDir::cleanPath(Preferences::defaultBackupFolder())
                               ? backupRoots.first()
                               : QString();
    // The general hint is added just when no copy was found for any of the names. One file with a
    // backup is enough to leave it out, even if the others have none.
    if (copies.isEmpty())
        copies << (chosen.isEmpty() ? QStringLiteral("Son yedeği, yedek aldığınız klasörde "
                                                     "(ya da yedek diskinizde) bulabilirsiniz.")
                                    : QStringLiteral("Yedekleme klasörü: ") + native(chosen));
    return copies.join(u'\n');
}

// The line of a question that says where the logs go on Yes; empty without a log.
QString keptOnYes(const QVector<LeftLog> &logs)
{
    // A shared index is left out of the list although it has a kept name too: it holds no records,
    // so the user is told just of the logs that matter.
    QStringList kept;
    for (const LeftLog &log : logs)
        if (log.holdsRecords())
            kept << QFileInfo(log.keptAs).fileName();
    if (kept.isEmpty())
        return QString();
    return QStringLiteral("\n(Evet: kayıt günlüğü silinmez, veri klasöründe şu adla saklanır:\n%1)")
        .arg(kept.join(u'\n'));
}

QString bytes(qint64 size)
{
    return QLocale(QLocale::Turkish).toString(size) + QStringLiteral(" bayt");
}

// What the start says of files it will not take as they are: the heading,
// each file with what it held, the logs left beside them, why and what to do,
// where the copies are and the data folder.
QString filesMessage(const QString &heading, const QStringList &names, const QVector<LeftLog> &logs,
                     const QString &why, const QString &folder, const QStringList &backupRoots)
{
    QString out = heading + u'\n';
    for (const QString &name : names)
        out += QStringLiteral("- %1 (%2)\n").arg(name, contentOf(name));
    // logLines ends each of its lines with a line break and is empty without logs, so the reason
    // follows directly in both cases.
    out += logLines(logs) + why + u'\n' + whereCopiesAre(names, folder, backupRoots);
    return out + QStringLiteral("\nVeri klasörü: ") + native(folder);
}

// The question after it: Yes, and what is done with the logs; No ends the start.
QString question(const QString &yes, const QVector<LeftLog> &logs)
{
    return yes + keptOnYes(logs) + QStringLiteral("\n(Hayır: program hiçbir dosyaya dokunmadan kapanır.)");
}

} // namespace

Finding inspect(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows links, so a link whose target is gone counts as not existing. It has to be
    // told apart here, or it would pass for Missing and the user might be offered a new empty file
    // in place of one on an unplugged disk.
    if (!info.exists()) {
        // A link whose target is gone: a disk or network folder not there now.
        if (info.isSymLink())
            return {State::Unreachable,
                    QStringLiteral("dosya başka bir yeri gösteren bir bağlantı ve o yerde dosya yok (%1)")
                        .arg(native(info.symLinkTarget()))};
        return {State::Missing, QString()};
    }
    if (!info.isFile())
        return {State::Unreachable, QStringLiteral("bu adla bir dosya değil, bir klasör ya da aygıt var")};
    // Opening the file is the real test of the right to read, and errorString supplies the reason
    // for the message. Nothing is read from it.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {State::Unreachable, QStringLiteral("dosya okunamıyor (%1)").arg(file.errorString())};
    file.close();
    // Tested before the right to write, so a file of zero bytes that is also read-only is reported
    // as Empty.
    if (info.size() == 0)
        return {State::Empty, QString()};
    if (!info.isWritable())
        return {State::ReadOnly, QString()};
    return {State::Present, QString()};
}

QString refusal(const QString &fileName, const QString &path, const Finding &finding)
{
    switch (finding.state) {
    case State::Unreachable:
        return DataMessage::sentence(DataMessage::Kind::CannotOpen, fileName) + QStringLiteral("\nNeden: ")
               + finding.reason + QStringLiteral("\nDosya: ") + native(path);
    case State::ReadOnly:
        return DataMessage::sentence(DataMessage::Kind::ReadOnly, fileName)
               + QStringLiteral("\nProgram açılmadı; hiçbir dosya değiştirilmedi.\nDosya: ") + native(path);
    // These states give no refusal. The empty text means the start need not stop here; Missing and
    // Empty have their own messages and questions.
    case State::Missing:
    case State::Empty:
    case State::Present:
        break;
    }
    return QString();
}

QString folderRefusal(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists()) {
        // The folder is made at the first start, unless a file stands where
        // one of the folders on its path should be.
        for (QFileInfo up(info.absolutePath()); !up.isRoot(); up = QFileInfo(up.absolutePath())) {
            // Climbs to the nearest ancestor that exists, which alone decides. For "/a/b/c/d" with
            // neither "c" nor "b" there, the walk passes both and stops at "/a": a file there
            // blocks the making of the folder, a directory ends the search without a refusal.
            if (!up.exists())
                continue;
            if (!up.isDir())
                return QStringLiteral("Veri klasörü oluşturulamıyor: yolundaki bir klasörün yerinde bir dosya var. "
                                      "O dosyayı başka bir yere taşıyıp (ya da başka bir veri klasörü gösterip) "
                                      "programı yeniden başlatınız.\nProgram açılmadı; hiçbir dosya değiştirilmedi."
                                      "\nDosya: %1\nVeri klasörü: %2")
                    .arg(native(up.filePath()), native(folder));
            break;
        }
        return QString();
    }
    if (!info.isDir())
        return QStringLiteral("Veri klasörünün yerinde bir dosya var; veri dosyalarına ulaşılamıyor. O dosyayı "
                              "başka bir yere taşıyıp (ya da başka bir veri klasörü gösterip) programı yeniden "
                              "başlatınız.\nProgram açılmadı; hiçbir dosya değiştirilmedi.\nVeri klasörü: ")
               + native(folder);
    if (!info.isWritable())
        return QStringLiteral("Veri klasörüne yazılamıyor: klasör salt okunur ya da yazma izniniz yok. "
                              "Yazma iznini denetleyip programı yeniden başlatınız.\nProgram açılmadı; "
                              "hiçbir dosya değiştirilmedi.\nVeri klasörü: ")
               + native(folder);
    return QString();
}

bool noRoomLeft(const QString &folder)
{
    const QStorageInfo disk(folder);
    // A disk that cannot be queried, or whose free space is unknown (a negative count), is not
    // called full: a false True would blame the disk for some other failure. With the limit at
    // 1048576 bytes, 1048575 free bytes count as no room and 1048576 do not.
    return disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < RoomNeeded;
}

QString diskFull(const QString &fileName, const QString &folder, const QString &technical)
{
    // Without a file name the word "veri" takes its place, so the sentence speaks of the data file
    // in general.
    QString out = QStringLiteral("Diskte yer kalmadığı için %1 dosyası açılamadı. Veri klasörünün "
                                 "bulunduğu diskte yer açıp (gereksiz dosyaları silip) programı "
                                 "yeniden başlatınız.\nVeri klasörü: %2")
                      .arg(fileName.isEmpty() ? QStringLiteral("veri") : fileName, native(folder));
    if (!technical.trimmed().isEmpty())
        out += QStringLiteral("\nTeknik ayrıntı: ") + technical.trimmed();
    return out;
}

QString emptyFiles(const QStringList &names, const QString &folder, const QStringList &backupRoots,
                   const QVector<LeftLog> &logs)
{
    return filesMessage(names.size() == 1 ? QStringLiteral("Bir veri dosyası boş (0 bayt):")
                                          : QStringLiteral("Veri dosyaları boş (0 bayt):"),
                        names, logs,
                        QStringLiteral("Bir çökme ya da yarıda kalmış bir kopyalama dosyanın içini silmiş olabilir. "
                                       "Program boş dosyayı yeni bir kurumun dosyası olarak kullanırsa eski kayıtlar "
                                       "görünmez. Kayıtlarınızı geri almak için programı kapatıp dosyayı son yedekten "
                                       "veri klasörüne kopyalayınız."),
                        folder, backupRoots);
}

QString emptyFilesQuestion(const QVector<LeftLog> &logs)
{
    return question(QStringLiteral("Boş dosyayla yeni bir kurum olarak başlansın mı?"), logs);
}

namespace {

// "ENVARTA.db-wal.saklandi-20261218-093000": no longer a name the engine looks for.
QString keptName(const QString &logPath, const QDateTime &now)
{
    // The name is built from the full log path, so the kept log stays in the same folder. If it is
    // taken, a counter starting at 2 is appended: "...-093000", then "...-093000-2",
    // "...-093000-3". The name is free when looked up but is not reserved, as no file is made
    // here.
    const QString stamp = now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString kept = logPath + QStringLiteral(".saklandi-") + stamp;
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = logPath + QStringLiteral(".saklandi-%1-%2").arg(stamp).arg(n);
    return kept;
}

LeftLog leftLog(const QString &logPath, const QDateTime &now)
{
    // The kept name is fixed at this point and travels with the log, so what the user reads in the
    // question is the name to use when the log is put aside. Building it again later would give
    // another time stamp.
    return {logPath, keptName(logPath, now), QFileInfo(logPath).size()};
}

} // namespace

QVector<LeftLog> logsBeside(const QString &path, const QDateTime &now)
{
    QVector<LeftLog> out;
    // All three companions are listed, each if it is there and is not a folder. Size is not
    // tested, so a log of zero bytes is listed as well.
    for (const char *suffix : {"-wal", "-journal", "-shm"}) {
        const QFileInfo log(path + QLatin1String(suffix));
        if (log.exists() && !log.isDir())
            out.append(leftLog(log.filePath(), now));
    }
    return out;
}

bool FileIdentity::sameFile(const FileIdentity &other) const
{
    // An unknown identity matches nothing, not even another unknown one. Without this test two
    // default identities (device 0, inode 0) would be equal, and an absent record would seem to
    // name a file that could not be identified.
    if (!known() || device != other.device || inode != other.inode)
        return false;
    // Device and inode already agree here. The birth time can only speak against a match, when
    // both sides have one and they differ, as when a freed inode number was given to a new file.
    return bornNs < 0 || other.bornNs < 0 || bornNs == other.bornNs;
}

FileIdentity identityOf(const QString &path)
{
    struct statx st {};
    const QByteArray local = QFile::encodeName(path);
    // With no flags statx follows links, so the identity is that of the target file. The returned
    // mask says which fields the file system really filled in: without an inode the identity stays
    // unknown, without a birth time bornNs keeps its -1.
    if (statx(AT_FDCWD, local.constData(), 0, STATX_INO | STATX_BTIME, &st) != 0 || !(st.stx_mask & STATX_INO))
        return {};
    FileIdentity id;
    // The major number fills the upper 32 bits and the minor the lower, so different pairs cannot
    // collide: major 8, minor 1 gives 8 * 4294967296 + 1 = 34359738369. The cast must come before
    // the shift, which would otherwise exceed a 32-bit value.
    id.device = (quint64(st.stx_dev_major) << 32) | st.stx_dev_minor;
    id.inode = st.stx_ino;
    if (st.stx_mask & STATX_BTIME)
        id.bornNs = qint64(st.stx_btime.tv_sec) * 1000000000 + st.stx_btime.tv_nsec;
    return id;
}

namespace {

QByteArray identityLine(const char *what, const FileIdentity &id)
{
    // Four fields parted by single spaces, as readRecord expects them: "veri 34359738369 1234
    // 2000000005". An unknown identity is written as "0 0 -1" and reads back as unknown.
    return QByteArray(what) + ' ' + QByteArray::number(id.device) + ' ' + QByteArray::number(id.inode) + ' '
           + QByteArray::number(id.bornNs) + '\n';
}

// The record's identities of the data file and of its log (unknown when not kept).
struct Record {
    FileIdentity data;
    FileIdentity log;
};

Record readRecord(const QString &dataPath)
{
    Record record;
    QFile file(identityRecordPath(dataPath));
    if (!file.open(QIODevice::ReadOnly))
        return record;
    for (const QByteArray &line : file.read(4096).split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        // Lines without exactly four fields are ignored, including the empty piece that split
        // leaves after the final line break.
        if (parts.size() != 4)
            continue;
        // A number that cannot be parsed becomes 0. An unreadable inode thus makes the identity
        // unknown, and foreignLogsBeside carries on as if the record did not have it.
        FileIdentity id{parts[1].toULongLong(), parts[2].toULongLong(), parts[3].toLongLong()};
        if (parts[0] == "veri")
            record.data = id;
        else if (parts[0] == "gunluk")
            record.log = id;
    }
    return record;
}

} // namespace

QString identityRecordPath(const QString &dataPath)
{
    return dataPath + QStringLiteral("-kimlik");
}

void recordIdentity(const QString &dataPath)
{
    const FileIdentity data = identityOf(dataPath);
    // Without an identity for the data file there is nothing to record, and an earlier record is
    // left as it stands.
    if (!data.known())
        return;
    // The log's identity is that of the moment of this call. If the log does not exist yet, it is
    // recorded as unknown, and a later call is needed for the record to name it.
    const QByteArray record = identityLine("veri", data) + identityLine("gunluk", identityOf(dataPath + QStringLiteral("-wal")));
    QFile old(identityRecordPath(dataPath));
    if (old.open(QIODevice::ReadOnly) && old.read(4096) == record)
        return;
    old.close();
    // QSaveFile writes to a temporary file and puts it in place on commit, so an interrupted write
    // leaves the earlier record whole. A failure is just logged and the caller does not learn of
    // it: the record then stays old or absent.
    QSaveFile file(identityRecordPath(dataPath));
    if (!file.open(QIODevice::WriteOnly) || file.write(record) < 0 || !file.commit())
        qWarning("%s: %s", qPrintable(identityRecordPath(dataPath)), qPrintable(file.errorString()));
}

QVector<LeftLog> foreignLogsBeside(const QString &path, QString *why, const QDateTime &now)
{
    const QString logPath = path + QStringLiteral("-wal");
    const QFileInfo log(logPath);
    // A log of no more than its header holds no saves: there is nothing to apply.
    constexpr qint64 HeaderOnly = 32;
    if (!log.isFile() || log.size() <= HeaderOnly)
        return {};
    const FileIdentity data = identityOf(path);
    const FileIdentity logId = identityOf(logPath);
    const Record record = readRecord(path);
    QString reason;
    // The data file is compared first, and a match settles it whatever the log's identity is. A
    // log begun anew since the record was written is therefore still taken as the file's own.
    if (record.data.sameFile(data))
        return {};  // the very file the program worked on, in place or moved back
    // The log is the recorded one but the data file is not. If the record names file inode 50 and
    // log inode 51, and the file now has inode 90, the file was exchanged under the log.
    if (record.log.sameFile(logId)) {
        reason = QStringLiteral("günlük yazılırken programın çalıştığı dosya bu değil; yerine başka bir dosya "
                                "(örneğin bir yedeğin kopyası) konmuş");
    } else if (data.bornNs >= 0 && logId.bornNs >= 0) {
        // Equal times count as the file's own. A file born at 100 beside a log born at 100 or 300
        // keeps it; a file born at 200 beside a log born at 100 is younger than the log and cannot
        // be the one it was written for.
        if (data.bornNs <= logId.bornNs)
            return {};  // born before its log was begun, as a file and its own log are
        reason = QStringLiteral("dosya, günlük yazılmaya başladıktan sonra oluşmuş (örneğin yedekten kopyalanmış)");
    } else {
        // In doubt the log is treated as foreign: applying it to the wrong file could damage that
        // file, while a log put aside can still be brought back.
        reason = QStringLiteral("dosya sistemi dosyaların oluşma zamanını tutmuyor; günlüğün bu dosya için "
                                "yazıldığı anlaşılamıyor");
    }
    if (why)
        *why = reason;
    QVector<LeftLog> out{leftLog(logPath, now)};
    // The shared index belongs to the log and must leave with it, or it would stay behind beside a
    // file whose log is gone.
    if (QFileInfo(path + QStringLiteral("-shm")).isFile())
        out.append(leftLog(path + QStringLiteral("-shm"), now));
    return out;
}

QString foreignLogs(const QStringList &names, const QStringList &whys, const QVector<LeftLog> &logs,
                    const QString &folder)
{
    QString out = names.size() == 1
                      ? QStringLiteral("Bir veri dosyasının yanındaki kayıt günlüğü o dosyanın değil:\n")
                      : QStringLiteral("Veri dosyalarının yanındaki kayıt günlükleri o dosyaların değil:\n");
    // names and whys are paired by position. value(i) yields an empty reason when whys is the
    // shorter list, where whys[i] would reach past its end.
    for (int i = 0; i < names.size(); ++i)
        out += QStringLiteral("- %1 (%2)\n  Neden: %3\n").arg(names[i], contentOf(names[i]), whys.value(i));
    for (const LeftLog &log : logs)
        if (log.holdsRecords())
            out += QStringLiteral("Yanındaki günlük: %1 (%2)\n").arg(QFileInfo(log.path).fileName(), bytes(log.size));
    out += QStringLiteral("Günlükteki kayıtlar başka bir dosyanındır; bu dosyaya işlenirse dosya bozulur ya da "
                          "kendisinde olmayan kayıtlar taşır. Dosya kendi içeriğiyle açılır, günlük ona "
                          "işlenmez. Kaybolan dosyanın kendisi elinizdeyse Hayır deyip onu (kopyalamadan, "
                          "taşıyarak) yerine koyunuz: günlük ona aittir.");
    return out + QStringLiteral("\nVeri klasörü: ") + native(folder);
}

QString foreignLogsQuestion(const QVector<LeftLog> &logs)
{
    return question(QStringLiteral("Günlük kenara alınıp dosya kendi içeriğiyle açılsın mı?"), logs);
}

QStringList backupRoots(const QString &fromSettings, const QString &folder)
{
    QStringList roots;
    // The order has meaning: latestBackup prefers the earlier root on equal days, and
    // whereCopiesAre takes the first as the folder the user chose unless it is the default one.
    // The default folder therefore comes last.
    for (const QString &root : {fromSettings, Preferences::lastBackupFolder(folder), Preferences::defaultBackupFolder()}) {
        const QString trimmed = root.trimmed();
        if (trimmed.isEmpty())
            continue;
        // Cleaning makes "/yedek/" and "/yedek" one root, so it is not searched twice, and lets
        // whereCopiesAre compare the first root with the cleaned default folder.
        const QString clean = QDir::cleanPath(trimmed);
        if (!roots.contains(clean))
            roots << clean;
    }
    return roots;
}

QString logLines(const QVector<LeftLog> &logs)
{
    QString out;
    for (const LeftLog &log : logs) {
        if (!log.holdsRecords())
            continue;
        out += QStringLiteral("Yanında bir kayıt günlüğü kalmış: %1 (%2). Günlükte dosyanın son kayıtları "
                              "olabilir; program onu silmez.\n")
                   .arg(QFileInfo(log.path).fileName(), bytes(log.size));
    }
    return out;
}

QString missingFiles(const QStringList &names, const QVector<LeftLog> &logs, const QString &folder,
                     const QStringList &backupRoots)
{
    return filesMessage(names.size() == 1 ? QStringLiteral("Bir veri dosyası veri klasöründe yok:")
                                          : QStringLiteral("Veri dosyaları veri klasöründe yok:"),
                        names, logs,
                        QStringLiteral("Dosya silinmiş ya da taşınmış olabilir. Program yerine yeni, boş bir dosya "
                                       "açarsa eski kayıtlar görünmez. Kayıtlarınızı geri almak için programı kapatıp "
                                       "dosyayı yerine koyunuz ya da son yedekten veri klasörüne kopyalayınız."),
                        folder, backupRoots);
}

QString missingFilesQuestion(const QVector<LeftLog> &logs)
{
    // Even without logs the question names both answers, since question adds the meaning of No in
    // every case.
    return question(QStringLiteral("Eksik dosya yeni ve boş olarak oluşturulsun mu?"), logs);
}

} // namespace DataFolderCheck
