#pragma once
// Tells whether another instance of the program is running: each instance holds a lock on an
// open file in the user's runtime directory (on Windows, the local application data folder) for
// as long as it runs. The system lets the lock go when its holder dies, however it dies, so a
// start after a crash is never refused; no process id is stored or compared (ids are reused).

#include <QString>

#include <cstdint>

namespace desktop {

class InstanceLock {
public:
    explicit InstanceLock(const QString& path = DefaultPath());
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when no live instance holds the lock; this one then holds it until it is destroyed.
    bool TryAcquire();

    static QString DefaultPath();

private:
    QString path_;
    std::intptr_t handle_ = -1;  // the open file holding the lock; -1 while not held
};

}  // namespace desktop
