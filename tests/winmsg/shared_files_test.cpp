// The files every process of the user shares in the directory, as another process of the same
// user may have left or planted them: window records and the message registry.

#include "winmsg/log.h"
#include "winmsg/message_registry.h"
#include "winmsg/peer_process.h"
#include "winmsg/window_directory.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace winmsg::test {
namespace {

using ::testing::HasSubstr;

// Gathers every line logged during a test in logged_, so that a test can count what was reported.
// The sink holds a pointer to this fixture, so the destructor must put the previous one back
// before logged_ is gone; the base's own teardown comes after that and logs to the previous sink.
class SharedFiles : public TwoProcessTest {
protected:
    SharedFiles() { previous_ = SetLogSink([this](std::string_view line) { logged_.emplace_back(line); }); }
    ~SharedFiles() override { SetLogSink(previous_); }

    void Write(const std::string& name, const std::string& content)
    {
        // The stream is a temporary, closed at the end of this statement, so the whole content is
        // in the file before a test reads it.
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }

    std::vector<std::string> logged_;
    LogSink previous_;
};

// A FIFO would hang the reader, /dev/zero would never end, a large file would fill memory.
TEST_F(SharedFiles, PlantedWindowRecordsAreSkippedAndLoggedOnce)
{
    ASSERT_EQ(::mkfifo((dir_ / "w-00000011").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir_ / "w-00000012");
    Write("w-00000013", std::string(1 << 20, 'x'));
    Write("w-00000014", "no separators");
    const Handle window = endpoint_->CreateWindow("AfxFrameOrView40", "GIS Link", [](const Message&, Delivery&) { return 0; });

    // The second round must find the window again and log nothing new. Should a planted file block
    // the search, no peer could be killed to free it, so the rescue ends the test process.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(WithinFiveSeconds([&] { return static_cast<std::int32_t>(endpoint_->FindWindow("AfxFrameOrView40", "GIS Link")); },
                                    [] { std::abort(); }),
                  static_cast<std::int32_t>(window));
    EXPECT_EQ(endpoint_->FindWindow("Other", "none"), 0u);
    // Three searches have now met four planted files, yet there is one line for each file, not
    // twelve.
    ASSERT_EQ(logged_.size(), 4u) << ::testing::PrintToString(logged_);
    for (const char* name : {"w-00000011", "w-00000012", "w-00000013", "w-00000014"})
        EXPECT_THAT(logged_, ::testing::Contains(HasSubstr(name)));
    // The title alone is as long as a whole record may be, so the class name takes the record past
    // the limit and no window is made.
    EXPECT_EQ(endpoint_->CreateWindow("Long", std::string(WindowDirectory::kMaxRecordBytes, 't'),
                                      [](const Message&, Delivery&) { return 0; }),
              0u) << "a record longer than readers take";
}

struct RegistryCase {
    const char* name;
    std::string content;
    std::uint32_t number;  // what "NEW" gets; 0: refused
};
void PrintTo(const RegistryCase& c, std::ostream* out) { *out << c.name; }

class Registry : public SharedFiles, public ::testing::WithParamInterface<RegistryCase> {};

// Registers the same name through two separate registry objects on one file: the second can know
// the number only from what the first wrote, as another process would.
TEST_P(Registry, NumbersAreCheckedBeforeOneIsGiven)
{
    const RegistryCase& c = GetParam();
    Write("messages", c.content);
    MessageRegistry registry(dir_ / "messages");
    EXPECT_EQ(registry.Register("NEW"), c.number);
    EXPECT_EQ(MessageRegistry(dir_ / "messages").Register("NEW"), c.number) << "another process reads it otherwise";
    if (c.number == 0) {
        // Each of the two registrations refuses the file and logs it once.
        ASSERT_EQ(logged_.size(), 2u);
        EXPECT_THAT(logged_[0], HasSubstr("is damaged"));
        EXPECT_THAT(logged_[0], HasSubstr("remove it"));
    } else {
        EXPECT_TRUE(logged_.empty()) << logged_[0];
    }
}

// Numbers are hexadecimal and the lowest free one from C000 up is given: with c000 and c002 taken,
// NEW gets C001. A last line without its line break counts as not written, so its c001 is free as
// well. One bad line refuses the whole file.
INSTANTIATE_TEST_SUITE_P(
    Contents, Registry,
    ::testing::Values(RegistryCase{"Empty", "", 0xC000},
                      RegistryCase{"TheHighestTakenLeavesTheLowestFree", "ffff JUNK\n", 0xC000},
                      RegistryCase{"AGapIsFilled", "c000 A\nc002 B\n", 0xC001},
                      RegistryCase{"ALineCutShortIsIgnored", "c000 A\nc001 B", 0xC001},
                      RegistryCase{"ANumberBelowTheRange", "0001 JUNK\n", 0},
                      RegistryCase{"ANumberGivenTwice", "c000 A\nc000 B\n", 0},
                      RegistryCase{"ANameGivenTwice", "c000 A\nc001 A\n", 0},
                      RegistryCase{"NotANumber", "zzzz A\n", 0},
                      RegistryCase{"NoName", "c000 \n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SharedFiles, ARegistryThatIsNotAPlainFileIsNotRead)
{
    std::filesystem::create_symlink("/dev/zero", dir_ / "messages");
    EXPECT_EQ(WithinFiveSeconds([&] { return static_cast<std::int32_t>(endpoint_->RegisterWindowMessage("NEW")); },
                                [] { std::abort(); }),
              0);
    EXPECT_EQ(logged_.size(), 1u);
}

// An owner whose link has just failed: one that lives on holds its lock past the bound; one that
// is ending lets it go, and is told dead once it has.
TEST_F(SharedFiles, AnOwnerIsToldDeadOnceItsLockGoesAndAliveWhileItHoldsIt)
{
    const WindowDirectory directory(dir_);
    // Nothing is ever written to this pipe: the child waits in a read on it, and the parent's
    // closing of the write end is the signal to end.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::string owner;
    int told[2];
    ASSERT_EQ(::pipe(told), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(go[1]);
        ::close(told[0]);
        // The claim must stay in scope until the child ends, since it stands for the lock the
        // parent asks about.
        const OwnerClaim claim = directory.ClaimOwner();
        const std::string id = claim.id + "\n";
        if (::write(told[1], id.data(), id.size()) != static_cast<ssize_t>(id.size()))
            ::_exit(3);
        char byte = 0;
        ::read(go[0], &byte, 1);  // ends when told to, its lock going with it
        ::_exit(0);
    }
    ::close(told[1]);
    char c = 0;
    // Ends at the line break, or at the end of the pipe if the child failed, which leaves owner
    // empty. The second can be seen only because the parent has closed its own write end.
    while (::read(told[0], &c, 1) == 1 && c != '\n')
        owner += c;
    ::close(told[0]);
    ASSERT_FALSE(owner.empty());

    EXPECT_TRUE(directory.OwnerOutlives(owner, std::chrono::milliseconds(20))) << "it lives and holds its lock";
    ::close(go[1]);  // the child ends now, while the bound runs
    EXPECT_FALSE(directory.OwnerOutlives(owner, std::chrono::seconds(20))) << "its lock went as it ended";
    EXPECT_FALSE(directory.OwnerAlive(owner));
    // The child is reaped only here, so its process id still existed during the checks above; they
    // had to go by the lock.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(go[0]);
}

}  // namespace
}  // namespace winmsg::test
