// The GIS against peers that misuse its link: each attack runs as real processes over the real
// socket, and meanwhile and afterwards a well-behaved client is served (or told plainly why
// not), the GIS does not spin, and what the attack made it hold is given back.

#include "sis_app/headless_gis_fixture.h"
#include "support/process_status.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

using testing_support::CpuSeconds;
using testing_support::ResidentKiB;
using testing_support::RunToEnd;
using namespace std::chrono_literals;

const std::vector<std::string> kConversion = {"GISGETLATLONHGTFROMAXES$", "-d", "0", "-d", "0", "-d", "-99", "-s",
                                              "19座標系 A"};
constexpr const char* kConverted = "33,129.5,-99\n";

// A sanitized build keeps freed memory in quarantine, so what the GIS gave back cannot be seen.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFreedMemoryShows = false;
#else
constexpr bool kFreedMemoryShows = true;
#endif

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// What the well-behaved client meets while the attack is in place.
enum class Meanwhile {
    Served,     // its conversion is answered
    TableFull,  // its call fails, saying that the GIS's atom table is full; the GIS logs it once
};

struct Attack {
    const char* name;
    std::vector<std::string> peer;  // the hostile_peer command line
    Meanwhile meanwhile = Meanwhile::Served;
    std::string logged;             // a line the GIS logs about it, if any
    std::vector<std::string> wrapper = {};
};

void PrintTo(const Attack& attack, std::ostream* out) { *out << attack.name; }

class HostilePeer : public HeadlessGisTest, public ::testing::WithParamInterface<Attack> {
protected:
    testing_support::RunResult Convert() { return RunToEnd(GISLINK_SEND_PATH, kConversion); }

    void ExpectConverted(const testing_support::RunResult& result, const char* when)
    {
        EXPECT_EQ(result.status, 0) << when << ": " << result.errors;
        EXPECT_EQ(result.output, kConverted) << when;
    }
};

TEST_P(HostilePeer, LeavesTheGisServingAndGivesBackWhatItTook)
{
    const Attack& attack = GetParam();
    StartGis({"--no-auto-open"}, attack.wrapper);
    const pid_t gis = gis_->Pid();
    ExpectConverted(Convert(), "before");
    const long residentBefore = ResidentKiB(gis);

    auto peer = std::make_unique<ChildProcess>(HOSTILE_PEER_PATH, attack.peer);
    ASSERT_TRUE(peer->WaitForOutput("ready", 20s)) << peer->Errors();

    switch (attack.meanwhile) {
    case Meanwhile::Served:
        ExpectConverted(Convert(), "meanwhile");
        break;
    case Meanwhile::TableFull:
        for (int i = 0; i < 2; ++i) {
            const auto refused = Convert();
            EXPECT_EQ(refused.status, 1);
            EXPECT_NE(refused.errors.find("atom table is full"), std::string::npos) << refused.errors;
            EXPECT_EQ(refused.output, "");
        }
        // Both commands reached the GIS without their text; the table filling was logged once.
        EXPECT_TRUE(gis_->WaitForErrors("a command atom that is not in the table: 0")) << gis_->Errors();
        for (int i = 0; i < 100 && Count(gis_->Errors(), "a command atom that is not in the table: 0") < 2; ++i)
            gis_->WaitForErrors("never logged", 50ms);
        EXPECT_EQ(Count(gis_->Errors(), attack.logged), 1u) << gis_->Errors();
        break;
    }
    if (!attack.logged.empty())
        EXPECT_TRUE(gis_->WaitForErrors(attack.logged)) << gis_->Errors();
    peer.reset();

    // Every atom is free again, and what the attack made the GIS hold is given back.
    ChildProcess counter(HOSTILE_PEER_PATH, {"atoms", "70000", "end"});
    EXPECT_TRUE(counter.WaitForOutput("added 16384", 20s)) << counter.Output();
    ExpectConverted(Convert(), "afterwards");
    if (kFreedMemoryShows)
        EXPECT_LT(ResidentKiB(gis) - residentBefore, 48 * 1024) << "KiB held after the attack";
}

INSTANTIATE_TEST_SUITE_P(
    Attacks, HostilePeer,
    ::testing::Values(
        Attack{"RepliesNeverRead", {"unread", "20000"}, Meanwhile::Served, "dropped a peer that does not read"},
        Attack{"UnsolicitedReplies", {"unsolicited", "50000"}},
        Attack{"HugeFramesAnnounced", {"partial", "5", "52428800"}},
        Attack{"UnfinishedFramesOnManyConnections", {"partial", "12", "1048576"}, Meanwhile::Served,
               "dropped a peer holding"},
        Attack{"AtomsOfAPeerThatLeft", {"atoms", "70000", "end"}},
        Attack{"AtomsOfAPeerThatStays", {"atoms", "70000", "keep"}, Meanwhile::TableFull, "the atom table is full"},
        Attack{"ClientsDyingBeforeTheirReply", {"die-in-request", "50"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Out of descriptors, the connections that never sent a frame are closed, oldest first, to make
// room: a client that speaks is served meanwhile, one that spoke before keeps its connection, and
// the GIS does not spin on the connections still waiting.
TEST_F(HeadlessGisTest, AtTheDescriptorLimitSilentConnectionsMakeRoomForOnesThatSpeak)
{
    StartGis({"--no-auto-open"}, {"/usr/bin/prlimit", "--nofile=128"});
    const pid_t gis = gis_->Pid();
    ASSERT_EQ(RunToEnd(GISLINK_SEND_PATH, kConversion).output, kConverted);
    ChildProcess peer(HOSTILE_PEER_PATH, {"hold", "200"});
    ASSERT_TRUE(peer.WaitForOutput("ready", 20s)) << peer.Errors();

    const auto meanwhile = RunToEnd(GISLINK_SEND_PATH, kConversion);
    EXPECT_EQ(meanwhile.status, 0) << meanwhile.errors;
    EXPECT_EQ(meanwhile.output, kConverted);
    EXPECT_TRUE(gis_->WaitForErrors("connections that never sent a frame, the oldest first")) << gis_->Errors();
    peer.Write("again\n");
    EXPECT_TRUE(peer.WaitForOutput("spoken: served")) << peer.Output();
    const double cpuBefore = CpuSeconds(gis);
    std::this_thread::sleep_for(1s);
    EXPECT_LT(CpuSeconds(gis) - cpuBefore, 0.5) << "the GIS spins";
}

// The GIS starts with as many descriptors as the system grants it.
TEST_F(HeadlessGisTest, RaisesItsDescriptorLimitToTheHardOne)
{
    StartGis({"--no-auto-open"}, {"/usr/bin/prlimit", "--nofile=64:4096"});
    std::ifstream limits("/proc/" + std::to_string(gis_->Pid()) + "/limits");
    std::string line;
    while (std::getline(limits, line) && !line.starts_with("Max open files")) {
    }
    EXPECT_NE(line.find("4096                 4096"), std::string::npos) << line;
}

// Files planted among the window records: a FIFO would hang a reader, /dev/zero would never end.
TEST_F(HeadlessGisTest, PlantedWindowRecordsNeitherHangNorKill)
{
    ASSERT_EQ(::mkfifo((dir_ / "w-00000011").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir_ / "w-00000012");
    std::ofstream(dir_ / "w-00000013") << std::string(1 << 20, 'x');
    StartGis({"--no-auto-open"});
    const auto probe = RunToEnd(GISLINK_SEND_PATH, {"--probe"});
    EXPECT_EQ(probe.status, 0) << probe.errors;
    EXPECT_EQ(Count(probe.errors, "skipped the window record"), 3u) << probe.errors;
    const auto conversion = RunToEnd(GISLINK_SEND_PATH, kConversion);
    EXPECT_EQ(conversion.status, 0) << conversion.errors;
    EXPECT_EQ(conversion.output, kConverted);
    EXPECT_TRUE(gis_->WaitForErrors("skipped the window record")) << gis_->Errors();
}

}  // namespace
