#include "desktop/instance_lock.h"

#include <QStandardPaths>

namespace desktop {

InstanceLock::InstanceLock(const QString& path) : lock_(path)
{
    // A live instance may run for days: only a dead owner makes a lock stale, never its age.
    lock_.setStaleLockTime(0);
}

bool InstanceLock::TryAcquire() { return lock_.tryLock(0); }

QString InstanceLock::DefaultPath()
{
#ifdef Q_OS_WIN
    // The user's local application data folder: Windows' runtime location is the home folder.
    const auto folder = QStandardPaths::GenericDataLocation;
#else
    const auto folder = QStandardPaths::RuntimeLocation;
#endif
    return QStandardPaths::writableLocation(folder) + QStringLiteral("/sorvanta.lock");
}

}  // namespace desktop
