// The private directory and the socket are closed to other users.

#include "winmsg/peer_process.h"

#include "winmsg/log.h"
#include "winmsg/private_dir.h"
#include "winmsg/window_directory.h"
#include "winmsg/wire.h"

#include <gmock/gmock.h>
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace winmsg::test {
namespace {

using ::testing::HasSubstr;

// Serves as both user and group id wherever a test needs somebody other than the user running it.
constexpr uid_t kStranger = 65534;

// Sets or clears an environment variable for the lifetime of the object.
class ScopedVariable {
public:
    // A null value removes the variable. The old text is copied because setenv may invalidate what
    // getenv returned; the name is kept as a pointer and must outlive the object.
    ScopedVariable(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // The optional tells a variable that was unset, which is removed again, from one that was
    // empty, which is set back to empty.
    ~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDirectory, PrefersTheOverrideThenTheRuntimeDirectoryThenTheTemporaryOne)
{
    const std::string ownTmp = "/var/tmp/sorvanta-winmsg-" + std::to_string(::geteuid());
    struct Case {
        const char* name;
        const char* override;
        const char* runtime;
        std::string expected;
    };
    const Case cases[] = {
        {"override set", "/tmp/elsewhere", "/run/user/7", "/tmp/elsewhere"},
        {"override empty", "", "/run/user/7", "/run/user/7/sorvanta-winmsg"},
        {"runtime directory only", nullptr, "/run/user/7", "/run/user/7/sorvanta-winmsg"},
        {"neither", nullptr, nullptr, ownTmp},
    };
    // Pinned so that the last case, with neither of the other variables set, has a predictable
    // answer on every machine.
    const ScopedVariable tmp("TMPDIR", "/var/tmp");
    for (const Case& c : cases) {
        // Both objects end with each round, so every case starts from the environment the test
        // found.
        const ScopedVariable override(kDirectoryVariable, c.override);
        const ScopedVariable runtime("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(DefaultDirectory(), c.expected) << c.name;
    }
}

class PrivateDirectory : public TwoProcessTest {
protected:
    // Only DirectoryRefused counts as a refusal; another exception leaves this function and fails
    // the test.
    void ExpectRefused(const std::filesystem::path& directory, const std::string& reason)
    {
        try {
            Endpoint refused(directory);
            ADD_FAILURE() << directory << " was accepted; expected: " << reason;
        } catch (const DirectoryRefused& error) {
            EXPECT_THAT(error.what(), HasSubstr(reason));
        }
    }
};

TEST_F(PrivateDirectory, IsCreatedForThisUserAlone)
{
    const std::filesystem::path fresh = dir_ / "fresh";
    Endpoint endpoint(fresh);
    struct stat info {};
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    // The mask 07777 takes in the set-id and sticky bits too, so the mode must be 0700 exactly.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(info.st_uid, ::geteuid());
}

TEST_F(PrivateDirectory, IsRefusedWhenOthersCouldEnterIt)
{
    struct Case {
        const char* name;
        mode_t mode;
        const char* reason;
    };
    // 0710 gives the group nothing but search permission, and 0703 leaves the group out
    // altogether, so each class of outsiders is tested apart from the other.
    const Case cases[] = {
        {"readable by all", 0755, "mode 0755"},
        {"open to the group", 0710, "mode 0710"},
        {"writable by others", 0703, "mode 0703"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path dir = dir_ / c.name;
        // The mode given to mkdir is cut by the umask: under 077, 0755 would become 0700 and the
        // directory would rightly be accepted. chmod sets the bits as written.
        ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(dir.c_str(), c.mode), 0);
        ExpectRefused(dir, c.reason);
    }
}

TEST_F(PrivateDirectory, IsRefusedWhenItIsALinkOrAFile)
{
    const std::filesystem::path link = dir_ / "link";
    // The link leads to a directory that the fixture's endpoint already uses, so the link itself
    // is the only ground for refusal.
    std::filesystem::create_directory_symlink(dir_, link);
    ExpectRefused(link, "not a directory");

    const std::filesystem::path file = dir_ / "file";
    std::fclose(std::fopen(file.c_str(), "w"));
    ExpectRefused(file, "not a directory");
}

TEST_F(PrivateDirectory, IsRefusedWhenAnotherUserOwnsIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a directory to another user needs root";
    const std::filesystem::path foreign = dir_ / "foreign";
    // With mode 0700 the permissions are in order, which leaves the owner as the only reason to
    // refuse.
    ASSERT_EQ(::mkdir(foreign.c_str(), 0700), 0);
    ASSERT_EQ(::chown(foreign.c_str(), kStranger, kStranger), 0);
    ExpectRefused(foreign, "belongs to uid " + std::to_string(kStranger));
}

// Runs body in a forked child and returns its exit status; body's value is the exit code.
int InChild(const std::function<int()>& body)
{
    // The child leaves through _exit, so it doesn't return into the test runner or run the
    // fixture's destructor, which would delete the directory under the parent. A child ended by a
    // signal is reported as 128 plus its number, 137 for SIGKILL.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(PrivateDirectory, AnotherUsersProcessCannotJoin)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "running a process as another user needs root";
    const int exitCode = InChild([&] {
        // The group has to change first: once the user id is given up, the process may no longer
        // change its group.
        if (::setgid(kStranger) != 0 || ::setuid(kStranger) != 0)
            return 3;
        try {
            Endpoint stranger(dir_);
            return 1;
        } catch (const DirectoryRefused&) {
            return 0;
        } catch (...) {
            return 2;
        }
    });
    EXPECT_EQ(exitCode, 0) << "1: joined, 2: failed otherwise, 3: could not become uid " << kStranger;
}

// A process of another user that does get to the socket (here one that keeps root's file access
// while it runs as the stranger) is turned away by the endpoint itself.
TEST_F(PrivateDirectory, AStrangerAtTheSocketIsRefusedAndLogged)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "running a process as another user needs root";
    std::vector<std::string> logged;
    // The sink writes to a local vector, so the previous one is put back before the first ASSERT
    // that could leave the test early.
    const LogSink previous = SetLogSink([&](std::string_view line) { logged.emplace_back(line); });
    bool handled = false;
    const Handle window = endpoint_->CreateWindow("Sorvanta", "guarded", [&](const Message&, Delivery&) {
        handled = true;
        return 1;
    });
    // Worked out before the fork, while the process still has its own user id.
    const std::filesystem::path socket = WindowDirectory(dir_).SocketPath(endpoint_->Id());

    const pid_t child = ::fork();
    if (child == 0) {
        // Keeping 0 as the saved id is what allows setfsuid(0) afterwards: file access is checked
        // as root, while the socket's peer credentials show the stranger's effective uid.
        if (::setresgid(kStranger, kStranger, 0) != 0 || ::setresuid(kStranger, kStranger, 0) != 0)
            ::_exit(3);
        ::setfsuid(0);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            ::_exit(2);
        // The header is written straight to the socket, without an Endpoint in the child.
        // MSG_NOSIGNAL matters because a SIGPIPE from a closed connection would kill the child,
        // and the WIFEXITED check would fail.
        const wire::Header request{.kind = wire::Kind::Send, .window = window, .message = 0x0400, .id = 1};
        // The endpoint may hang up before or after the request is out; only an answer counts.
        ::send(fd, &request, sizeof request, MSG_NOSIGNAL);
        // End-of-file and a read error both count as no answer and give exit code 0.
        char answer[sizeof request];
        ::_exit(::read(fd, answer, sizeof answer) > 0 ? 1 : 0);
    }
    int status = -1;
    // The parent has to keep dispatching while it waits, since its own endpoint is the one that
    // must turn the child away; a blocking waitpid could leave both waiting for each other. The
    // call that returns the child also reaps it, and the condition isn't tried again after that.
    EXPECT_TRUE(DispatchUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }));
    SetLogSink(previous);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: answered, 2: could not connect, 3: could not become uid " << kStranger;
    EXPECT_FALSE(handled);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], HasSubstr("refused a connection from uid " + std::to_string(kStranger)));
}

}  // namespace
}  // namespace winmsg::test
