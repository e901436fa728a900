#pragma once
// Tells whether another instance of the program is running: each instance holds a lock file in
// the user's runtime directory (on Windows, the local application data folder) for as long as
// it runs. A lock left by a process that has died does not count.

#include <QLockFile>
#include <QString>

namespace desktop {

class InstanceLock {
public:
    explicit InstanceLock(const QString& path = DefaultPath());

    // True when no live instance holds the lock; this one then holds it until it is destroyed.
    bool TryAcquire();

    static QString DefaultPath();

private:
    QLockFile lock_;
};

}  // namespace desktop
