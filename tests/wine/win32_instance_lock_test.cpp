/*
 * Checks where the instance lock lives, that it excludes a second holder, and that it is freed
 * both by destruction and by killing the process. For the last case the test program starts itself
 * again, filtered to the holder test, with an environment variable that lets that test run. The
 * holder reports through a pipe once it has the lock, and only then does the parent probe the
 * lock, kill the holder and try to take it.
 */
#include "desktop/instance_lock.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <windows.h>
#include <shlobj.h>

namespace {

QString LocalAppDataFolder()
{
    PWSTR path = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &path)))
        return {};
    const QString folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    // The shell allocates the path and leaves freeing it to the caller.
    CoTaskMemFree(path);
    return folder;
}

TEST(Win32InstanceLock, TheLockIsInTheUsersLocalApplicationDataFolder)
{
    const QString folder = LocalAppDataFolder();
    ASSERT_FALSE(folder.isEmpty());
    // Both sides are lowered because Windows file names ignore case.
    EXPECT_EQ(desktop::InstanceLock::DefaultPath().toLower(), (folder + QStringLiteral("/sorvanta.lock")).toLower());
    EXPECT_TRUE(QDir(folder).exists()) << "the lock file's folder is there to hold it";
}

TEST(Win32InstanceLock, ASecondInstanceIsRefusedWhileTheFirstRuns)
{
    auto first = std::make_unique<desktop::InstanceLock>();
    ASSERT_TRUE(first->TryAcquire());
    desktop::InstanceLock second;
    EXPECT_FALSE(second.TryAcquire());
    first.reset();
    EXPECT_TRUE(second.TryAcquire()) << "the lock goes with the instance that held it";
}

// Run by the case below in a process of its own: takes the lock, says so, and waits to be killed.
TEST(Win32InstanceLockHolder, HoldsTheLockUntilKilled)
{
    // Without this guard an ordinary run of all tests would sleep here forever.
    if (!std::getenv("SORVANTA_LOCK_HOLDER"))
        GTEST_SKIP() << "run as the holder of the next case only";
    desktop::InstanceLock lock;
    ASSERT_TRUE(lock.TryAcquire());
    std::fputs("held\n", stdout);
    // Output to a pipe is buffered, so without the flush the parent would wait for a word that
    // never leaves this process.
    std::fflush(stdout);
    Sleep(INFINITE);
}

// Killed ten times while it holds the lock: every next start takes it (the lock is an open
// file's, which Windows closes with the process, whatever id the next process is given).
TEST(Win32InstanceLock, AKilledHolderNeverRefusesTheNextStart)
{
    wchar_t self[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    SetEnvironmentVariableW(L"SORVANTA_LOCK_HOLDER", L"1");
    for (int round = 0; round < 10; ++round) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE readEnd = nullptr, writeEnd = nullptr;
        ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherit, 0));
        // The holder needs only the write end; the read end stays with the parent.
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writeEnd;
        startup.hStdError = writeEnd;
        std::wstring command = L"\"" + std::wstring(self) +
                               L"\" --gtest_filter=Win32InstanceLockHolder.HoldsTheLockUntilKilled";
        PROCESS_INFORMATION holder{};
        ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                                   &holder));
        // With the parent's copy closed, the pipe breaks when the holder ends, so the read loop
        // below finishes even if "held" never comes.
        CloseHandle(writeEnd);
        std::string said;
        char chunk[256];
        DWORD got = 0;
        // The test framework prints its own lines first and a read may return part of a word, so
        // the chunks are gathered before searching.
        while (said.find("held") == std::string::npos && ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got)
            said.append(chunk, got);
        ASSERT_NE(said.find("held"), std::string::npos) << "round " << round << ": " << said;
        {
            desktop::InstanceLock second;
            EXPECT_FALSE(second.TryAcquire()) << "round " << round << ": the holder lives";
        }
        TerminateProcess(holder.hProcess, 9);
        // TerminateProcess returns before the process is gone; its files are closed only once the
        // handle is signaled.
        WaitForSingleObject(holder.hProcess, 20000);
        CloseHandle(holder.hThread);
        CloseHandle(holder.hProcess);
        CloseHandle(readEnd);
        desktop::InstanceLock next;
        EXPECT_TRUE(next.TryAcquire()) << "round " << round;
    }
    SetEnvironmentVariableW(L"SORVANTA_LOCK_HOLDER", nullptr);
}

}  // namespace
