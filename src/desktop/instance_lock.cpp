#include "desktop/instance_lock.h"

#include <QDir>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace desktop {

InstanceLock::InstanceLock(const QString& path) : path_(path) {}

InstanceLock::~InstanceLock()
{
    if (handle_ == -1)
        return;
#ifdef Q_OS_WIN
    CloseHandle(reinterpret_cast<HANDLE>(handle_));
#else
    ::close(static_cast<int>(handle_));
#endif
}

bool InstanceLock::TryAcquire()
{
    if (handle_ != -1)
        return true;
#ifdef Q_OS_WIN
    // Opened with no sharing: a second open fails while the holder's handle lives, and Windows
    // closes the handles of a process that dies.
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path_).utf16()),
                                    GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    handle_ = reinterpret_cast<std::intptr_t>(file);
#else
    const QByteArray name = QFile::encodeName(path_);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    // The lock belongs to the open file: it goes when the last descriptor does, at any death.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    handle_ = fd;
#endif
    return true;
}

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
