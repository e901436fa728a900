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
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/sorvanta.lock");
}

}  // namespace desktop
