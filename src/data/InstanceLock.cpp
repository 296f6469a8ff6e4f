#include "data/InstanceLock.h"

#include "data/DataFolder.h"

InstanceLock::InstanceLock() = default;
InstanceLock::~InstanceLock() = default;

bool InstanceLock::acquire(QString *error)
{
    if (!DataFolder::ensureExists(error))
        return false;
    m_lock = std::make_unique<QLockFile>(DataFolder::filePath(QStringLiteral("kormelis.lock")));
    m_lock->setStaleLockTime(0);  // a lock left by a crashed copy is recognised by its process id
    if (m_lock->tryLock(100))
        return true;
    if (error)
        *error = QStringLiteral(
                     "Kormelis bu veri klasöründe zaten çalışıyor.\n%1\n"
                     "Açık olan programı kullanınız ya da kapatıp yeniden deneyiniz.")
                     .arg(DataFolder::path());
    m_lock.reset();
    return false;
}
