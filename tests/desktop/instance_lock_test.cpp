/*
 * Checks that a lock file admits one InstanceLock at a time, first between two objects in this
 * process, then against the file left by a forked child that has ended.
 */
#include "desktop/instance_lock.h"

#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

class InstanceLockTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Built from folder, so folder has to stay declared above it.
    QString path = folder.filePath(QStringLiteral("sorvanta.lock"));
};

TEST_F(InstanceLockTest, ASecondInstanceIsRefusedWhileTheFirstRuns)
{
    auto first = std::make_unique<desktop::InstanceLock>(path);
    ASSERT_TRUE(first->TryAcquire());
    desktop::InstanceLock second(path);
    EXPECT_FALSE(second.TryAcquire());
    first.reset();
    EXPECT_TRUE(second.TryAcquire()) << "the lock goes with the instance that held it";
}

TEST_F(InstanceLockTest, ALockLeftByADeadProcessDoesNotCount)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Takes the lock and dies without giving it back.
        QLockFile lock(path);
        // _exit runs no destructors, so the QLockFile does not remove its file; the status tells
        // the parent whether the lock was taken.
        _exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFile::exists(path)) << "the dead process's lock file stays behind";

    desktop::InstanceLock instance(path);
    EXPECT_TRUE(instance.TryAcquire());
}

}  // namespace
