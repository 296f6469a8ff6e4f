#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// Keeps a second copy of the program off the same data folder.
class InstanceLock {
public:
    InstanceLock();
    ~InstanceLock();
    // False with a Turkish message when another running copy holds the folder.
    bool acquire(QString *error);

private:
    std::unique_ptr<QLockFile> m_lock;
};
