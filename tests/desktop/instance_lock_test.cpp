/*
 * Checks that the lock file admits one holder at a time and that a holder's death, by exit or by
 * SIGKILL, frees it. Forked children play the dying holders, and the parent then tries the same
 * path with a lock of its own. A leftover file, whatever it contains, must not count as a held
 * lock.
 */
#include "desktop/instance_lock.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace {

class InstanceLockTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Initialised from folder, so it has to stay declared after it.
    QString path = folder.filePath(QStringLiteral("sorvanta.lock"));
};

TEST_F(InstanceLockTest, ASecondInstanceIsRefusedWhileTheFirstRuns)
{
    auto first = std::make_unique<desktop::InstanceLock>(path);
    ASSERT_TRUE(first->TryAcquire());
    desktop::InstanceLock second(path);
    // Both locks live in this one process, so the refusal must work between objects and not just
    // between processes.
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
        auto* lock = new desktop::InstanceLock(path);
        // _exit runs no destructors, and the lock was made with new, so nothing releases it
        // explicitly; the exit status tells the parent whether it was taken.
        _exit(lock->TryAcquire() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFile::exists(path)) << "the dead process's lock file stays behind";

    desktop::InstanceLock instance(path);
    EXPECT_TRUE(instance.TryAcquire());
}

// A process killed while it holds the lock, and a file that names a live process (this one), as
// a lock of ids would have it: neither refuses the next start.
TEST_F(InstanceLockTest, AKilledHolderOrAFileNamingALiveProcessDoesNotRefuseTheNextStart)
{
    for (int round = 0; round < 10; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            desktop::InstanceLock lock(path);
            const char held = lock.TryAcquire() ? '1' : '0';
            (void)!::write(ready[1], &held, 1);
            ::pause();
            _exit(0);
        }
        ::close(ready[1]);
        char held = 0;
        // Blocks until the child has tried the lock. With the parent's write end closed, a child
        // that dies early gives end of file and a failed check, not a hang.
        ASSERT_EQ(::read(ready[0], &held, 1), 1);
        ::close(ready[0]);
        ASSERT_EQ(held, '1') << "round " << round;
        {
            desktop::InstanceLock second(path);
            EXPECT_FALSE(second.TryAcquire()) << "round " << round << ": the holder lives";
        }
        ::kill(child, SIGKILL);
        int status = 0;
        // Reaping the child first makes sure it is gone before the next attempt; kill alone only
        // sends the signal.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        desktop::InstanceLock next(path);
        EXPECT_TRUE(next.TryAcquire()) << "round " << round;
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray::number(static_cast<qint64>(::getpid())) + "\nsorvanta\n");
    file.close();
    desktop::InstanceLock instance(path);
    EXPECT_TRUE(instance.TryAcquire());
}

}  // namespace
