// The harness every program test runs its programs with: a program that writes much while the
// test looks elsewhere must go on (the pipe is emptied as it fills), and all of it is kept.

#include "support/child_process.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

TEST(ChildProcess, AProgramWritingMuchGoesOnWhileTheTestDoesNotRead)
{
    const std::filesystem::path mark = std::filesystem::temp_directory_path() /
                                       ("child-process-" + std::to_string(::getpid()) + ".done");
    std::filesystem::remove(mark);
    // Far more than a pipe holds, on both outputs, before it leaves a mark the test can see.
    testing_support::ChildProcess child(
        "/bin/sh", {"-c", "head -c 300000 /dev/zero | tr '\\0' e >&2; head -c 300000 /dev/zero | tr '\\0' o; : > '" +
                              mark.string() + "'; sleep 30"});
    bool marked = false;
    for (int i = 0; i < 500 && !marked; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        marked = std::filesystem::exists(mark);
    }
    EXPECT_TRUE(marked) << "the program stopped on a full pipe";
    EXPECT_EQ(child.Errors(), std::string(300000, 'e'));
    EXPECT_EQ(child.Output(), std::string(300000, 'o'));
    child.Kill();
    std::filesystem::remove(mark);
}

}  // namespace
