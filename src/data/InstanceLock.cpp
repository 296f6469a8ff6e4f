#include "data/InstanceLock.h"

#include "data/DataFolder.h"
#include "data/DataFolderCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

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
    if (readable && (host.isEmpty() || host == QSysInfo::machineHostName()))
        return runningHere();  // a lock of this computer still held: its copy is running

    Outcome o;
    o.state = State::LeftByOther;
    o.computer = readable ? host : QString();
    o.time = QFileInfo(lockPath()).lastModified();
    o.message =
        QStringLiteral("Bu veri klasörü başka bir bilgisayarda açılmış görünüyor:\n%1\n"
                       "Bilgisayar: %2\nKilit zamanı: %3\n\n"
                       "O bilgisayarda Kormelis açıksa Hayır deyip programı önce orada kapatınız; "
                       "iki bilgisayardan aynı anda çalışmak kayıtları bozar.\n"
                       "Program orada kapalıysa (ya da klasör o bilgisayardan kopyalandıysa) "
                       "klasörü bu bilgisayara alabilirsiniz.\n\n"
                       "Veri klasörü bu bilgisayara devralınsın mı?")
            .arg(QDir::toNativeSeparators(DataFolder::path()),
                 readable ? host : QStringLiteral("bilinmiyor (kilit dosyası okunamadı)"),
                 o.time.isValid() ? o.time.toString(QStringLiteral("dd.MM.yyyy HH:mm"))
                                  : QStringLiteral("bilinmiyor"));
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
