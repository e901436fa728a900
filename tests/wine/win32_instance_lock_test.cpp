/*
 * Checks where the default lock file lies and that a second lock is refused while the first is
 * held, both locks living in this one process.
 */
#include "desktop/instance_lock.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

#include <windows.h>
#include <shlobj.h>

namespace {

QString LocalAppDataFolder()
{
    PWSTR path = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &path)))
        return {};
    const QString folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    // The shell allocates the path and the caller frees it; the QString already has its own copy.
    CoTaskMemFree(path);
    return folder;
}

TEST(Win32InstanceLock, TheLockIsInTheUsersLocalApplicationDataFolder)
{
    const QString folder = LocalAppDataFolder();
    ASSERT_FALSE(folder.isEmpty());
    // Both sides are lowered because Windows paths do not differ by case.
    EXPECT_EQ(desktop::InstanceLock::DefaultPath().toLower(), (folder + QStringLiteral("/sorvanta.lock")).toLower());
    EXPECT_TRUE(QDir(folder).exists()) << "the lock file's folder is there to hold it";
}

TEST(Win32InstanceLock, ASecondInstanceIsRefusedWhileTheFirstRuns)
{
    auto first = std::make_unique<desktop::InstanceLock>();
    ASSERT_TRUE(first->TryAcquire());
    desktop::InstanceLock second;
    EXPECT_FALSE(second.TryAcquire());
    // Destroying the object releases the lock, with no process having to end.
    first.reset();
    EXPECT_TRUE(second.TryAcquire()) << "the lock goes with the instance that held it";
}

}  // namespace
