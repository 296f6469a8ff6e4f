#include "data/InstanceLock.h"

#include "data/DataFolder.h"
#include "data/DataFolderCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

QString lockPath()
{
    return DataFolder::filePath(InstanceLock::lockFileName());
}

InstanceLock::Outcome outcome(InstanceLock::State state, const QString &message)
{
    InstanceLock::Outcome o;
    o.state = state;
    o.message = message;
    return o;
}

InstanceLock::Outcome runningHere()
{
    return outcome(InstanceLock::State::RunningHere,
                   QStringLiteral("Kormelis bu veri klasöründe zaten çalışıyor.\n%1\n"
                                  "Açık olan programı kullanınız ya da kapatıp yeniden deneyiniz.")
                       .arg(QDir::toNativeSeparators(DataFolder::path())));
}

InstanceLock::Outcome cannotWrite(const QString &reason, const QString &technical = QString())
{
    QString text = QStringLiteral("Veri klasörüne yazılamıyor:\n%1\n%2")
                       .arg(QDir::toNativeSeparators(DataFolder::path()), reason);
    if (!technical.isEmpty())
        text += QStringLiteral("\nTeknik ayrıntı: ") + technical;
    return outcome(InstanceLock::State::CannotWrite, text);
}

// Why a file cannot be made in the folder, in the system's words ("Permission
// denied", "No space left on device"); empty when a file can be made.
QString writeProbe()
{
    QFile probe(DataFolder::filePath(QStringLiteral(".kormelis-yazma-denemesi")));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return probe.errorString();
    const bool written = probe.write("k", 1) == 1 && probe.flush();
    const QString why = written ? QString() : probe.errorString();
    probe.close();
    probe.remove();
    return why;
}

// Which folder a lock was taken for. A folder is the same folder when either
// its real path (links resolved) or its device and inode are the same: the
// folder reached through a link or a mount of its own, or renamed while the
// program works in it, is still the one the running program holds. Only a
// folder that differs in both is another folder (a copy). Taking a copy for
// the running folder costs a refusal; taking the running folder for a copy
// would let a second program into it, so a folder counts as another only
// when nothing says it is the same.
struct FolderId {
    QString path;    // canonical path; empty when unknown
    QString device;  // "<device>:<inode>"; empty when unknown
    bool known() const { return !path.isEmpty() || !device.isEmpty(); }
    bool sameAs(const FolderId &o) const
    {
        return (!path.isEmpty() && path == o.path) || (!device.isEmpty() && device == o.device);
    }
};

const QByteArray PathKey = "klasor=";
const QByteArray DeviceKey = "klasor-kimlik=";

FolderId thisFolder()
{
    FolderId id;
    id.path = QFileInfo(DataFolder::path()).canonicalFilePath();
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(DataFolder::path()).constData(), &st) == 0)
        id.device = QStringLiteral("%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
#endif
    return id;
}

// A path on one line of the lock: "%", line ends escaped.
QByteArray escaped(const QString &text)
{
    return text.toUtf8().replace('%', "%25").replace('\n', "%0A").replace('\r', "%0D");
}

// The folder a lock file names (lines the program adds after those of the
// lock itself); unknown in a lock written before it named its folder.
FolderId lockedFolder(const QString &lockFile)
{
    FolderId id;
    QFile f(lockFile);
    if (!f.open(QIODevice::ReadOnly))
        return id;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(PathKey))
            id.path = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(PathKey.size())));
        else if (line.startsWith(DeviceKey))
            id.device = QString::fromUtf8(line.mid(DeviceKey.size()));
    }
    return id;
}

// Adds the folder to the lock just taken; a lock without it still keeps
// other copies out, as locks did before they named their folder.
void nameFolder(const QString &lockFile)
{
    const FolderId id = thisFolder();
    QFile f(lockFile);
    if (!id.known() || !f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QByteArray lines;
    if (!id.path.isEmpty())
        lines += PathKey + escaped(id.path) + '\n';
    if (!id.device.isEmpty())
        lines += DeviceKey + id.device.toUtf8() + '\n';
    f.write(lines);
}

QString lockTime(const QDateTime &time)
{
    return time.isValid() ? time.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QStringLiteral("bilinmiyor");
}

} // namespace

InstanceLock::InstanceLock() = default;
InstanceLock::~InstanceLock() = default;

QString InstanceLock::lockFileName()
{
    return QStringLiteral("kormelis.lock");
}

InstanceLock::Outcome InstanceLock::acquire()
{
    m_lock.reset();
    // A file where the folder should be, or a folder that may not be written,
    // is said as it is, before anything is tried in it.
    if (const QString refused = DataFolderCheck::folderRefusal(DataFolder::path()); !refused.isEmpty())
        return outcome(State::CannotWrite, refused);
    if (!DataFolder::ensureExists())
        return cannotWrite(QStringLiteral("Klasör oluşturulamadı. Üst klasöre yazma izninizi denetleyiniz."));
    const QFileInfo where(lockPath());
    if (where.exists() && !where.isFile())
        return cannotWrite(
            QStringLiteral("Kilit dosyasının yerinde bir klasör ya da başka bir şey var:\n%1\n"
                           "Onu kaldırıp programı yeniden açınız.")
                .arg(QDir::toNativeSeparators(where.filePath())));
    return tryTake();
}

InstanceLock::Outcome InstanceLock::tryTake()
{
    auto lock = std::make_unique<QLockFile>(lockPath());
    // A lock of a copy that ended on this computer is recognised by its
    // process id and taken over; locks of other computers never age away.
    lock->setStaleLockTime(0);
    if (lock->tryLock(100)) {
        nameFolder(lockPath());
        m_lock = std::move(lock);
        return {};
    }
    switch (lock->error()) {
    case QLockFile::NoError:
    case QLockFile::LockFailedError:
        break;
    case QLockFile::PermissionError:
    case QLockFile::UnknownError: {
        const QString why = writeProbe();
        return cannotWrite(
            QStringLiteral("Klasör salt okunur olabilir, yazma izniniz olmayabilir ya da diskte yer "
                           "kalmamış olabilir. Bunları denetleyip programı yeniden açınız."),
            why);
    }
    }

    qint64 pid = 0;
    QString host;
    QString app;
    const bool readable = lock->getLockInfo(&pid, &host, &app);
    // A lock of this computer still held: its copy is running, in this folder,
    // or in the folder this one was copied from while it ran.
    const bool thisComputer = readable && (host.isEmpty() || host == QSysInfo::machineHostName());
    FolderId lockedFor;
    if (thisComputer) {
        lockedFor = lockedFolder(lockPath());
        if (!lockedFor.known() || lockedFor.sameAs(thisFolder()))
            return runningHere();
    }

    Outcome o;
    o.state = State::LeftByOther;
    o.computer = readable ? host : QString();
    o.time = QFileInfo(lockPath()).lastModified();
    const QString folder = QDir::toNativeSeparators(DataFolder::path());
    if (thisComputer)
        o.message =
            QStringLiteral("Bu veri klasöründeki kilit başka bir klasör için alınmış:\n%1\n"
                           "Kilidin alındığı klasör: %2\nBilgisayar: %3 (bu bilgisayar)\nKilit zamanı: %4\n\n"
                           "Bu klasör, Kormelis o klasörde açıkken kopyalanmış görünüyor; açık olan program "
                           "bu klasörde değil, o klasörde çalışıyor.\n"
                           "Bu klasörde açık bir Kormelis yoksa klasörü devralabilirsiniz.\n\n"
                           "Veri klasörü devralınsın mı?")
                .arg(folder,
                     lockedFor.path.isEmpty() ? QStringLiteral("bilinmiyor") : QDir::toNativeSeparators(lockedFor.path),
                     QSysInfo::machineHostName(), lockTime(o.time));
    else
        o.message =
            QStringLiteral("Bu veri klasörü başka bir bilgisayarda açılmış görünüyor:\n%1\n"
                           "Bilgisayar: %2\nKilit zamanı: %3\n\n"
                           "O bilgisayarda Kormelis açıksa Hayır deyip programı önce orada kapatınız; "
                           "iki bilgisayardan aynı anda çalışmak kayıtları bozar.\n"
                           "Program orada kapalıysa (ya da klasör o bilgisayardan kopyalandıysa) "
                           "klasörü bu bilgisayara alabilirsiniz.\n\n"
                           "Veri klasörü bu bilgisayara devralınsın mı?")
                .arg(folder, readable ? host : QStringLiteral("bilinmiyor (kilit dosyası okunamadı)"),
                     lockTime(o.time));
    return o;
}

InstanceLock::Outcome InstanceLock::takeOver()
{
    m_lock.reset();
    QLockFile old(lockPath());
    // Fails while a copy still holds the file open with its lock (a copy that
    // shares this file system and its locks): that copy is running.
    if (QFileInfo::exists(lockPath()) && !old.removeStaleLockFile()) {
        const QString why = writeProbe();
        if (!why.isEmpty())
            return cannotWrite(QStringLiteral("Eski kilit dosyası silinemedi. Klasöre yazma "
                                              "izninizi denetleyiniz."),
                               why);
        return runningHere();
    }
    return acquire();
}
