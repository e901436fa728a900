// Windows, registered messages, sending and posting between this process and a peer process.

#include "winmsg/peer_process.h"
#include "winmsg/peer_protocol.h"

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace winmsg::test {
namespace {

using Messaging = TwoProcessTest;

// The bare file names in a directory, in whatever order the iterator yields them, so callers must
// not rely on the order.
std::vector<std::string> FilesIn(const std::filesystem::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    return names;
}

TEST_F(Messaging, FindsAPeersWindowOnlyWhileThePeerLives)
{
    ServingPeer peer = StartPeer("AfxFrameOrView40", "GIS Link");
    ASSERT_NE(peer.window, 0u);

    EXPECT_EQ(endpoint_->FindWindow("AfxFrameOrView40", "GIS Link"), peer.window);
    EXPECT_EQ(endpoint_->FindWindow("AfxFrameOrView40d", "GIS Link"), 0u) << "another class";
    EXPECT_EQ(endpoint_->FindWindow("AfxFrameOrView40", "GIS link"), 0u) << "the title differs in case";
    EXPECT_TRUE(endpoint_->WindowExists(peer.window));
    EXPECT_FALSE(endpoint_->WindowExists(peer.window + 1));

    peer.process->Kill();
    EXPECT_FALSE(endpoint_->WindowExists(peer.window)) << "a dead owner's window is gone at once";
    EXPECT_EQ(endpoint_->FindWindow("AfxFrameOrView40", "GIS Link"), 0u);
    // A window's file is named "w-" and its handle as eight lower-case hex digits, so handle
    // 0x1a2b would be "w-00001a2b". That is ten characters and the terminator, which fits the 16
    // bytes.
    char windowFile[16];
    std::snprintf(windowFile, sizeof windowFile, "w-%08x", peer.window);
    // Two kinds of leftovers are looked for: files with the peer's owner name anywhere in theirs,
    // and the file of its window, which is named by the handle alone.
    for (const std::string& name : FilesIn(dir_)) {
        EXPECT_EQ(name.find(peer.owner), std::string::npos) << name << " was left behind by the dead peer";
        EXPECT_NE(name, windowFile) << "the dead peer's window was left behind";
    }
    // A living peer would answer 5 here, so zero can only mean that nobody handled the message.
    EXPECT_EQ(endpoint_->SendMessage(peer.window, kReturnWParam, 5, 0), 0);
}

TEST_F(Messaging, FindsItsOwnWindowsAndForgetsDestroyedOnes)
{
    // Both windows have the same class, so only the title can tell them apart in the searches
    // below.
    const Handle first = endpoint_->CreateWindow("Sorvanta", "one", [](const Message&, Delivery&) { return 0; });
    const Handle second = endpoint_->CreateWindow("Sorvanta", "two", [](const Message&, Delivery&) { return 0; });
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(endpoint_->FindWindow("Sorvanta", "two"), second);
    EXPECT_TRUE(endpoint_->WindowExists(second));

    endpoint_->DestroyWindow(second);
    EXPECT_FALSE(endpoint_->WindowExists(second));
    EXPECT_EQ(endpoint_->FindWindow("Sorvanta", "two"), 0u);
    EXPECT_EQ(endpoint_->FindWindow("Sorvanta", "one"), first);
}

TEST_F(Messaging, EveryProcessGetsTheSameNumberForAName)
{
    // One name appears in upper and in lower case. They are separate keys in the maps below, and
    // the final count demands separate numbers, so the registry has to respect case.
    std::vector<std::string> names = {"WM_GISLINK_ADVERTISE", "WM_GISLINK_EXECUTE", "WM_GISLINK_GETARG",
                                      "WM_GISLINK_RELEASE",   "WM_GISLINK_REQUEST", "WM_GISLINK_TAKEOVER",
                                      "wm_gislink_takeover",  "SORVANTA PRIVATE"};
    for (int i = 0; i < 24; ++i)
        names.push_back("SORVANTA_" + std::to_string(i));
    // Peers register at once, each in another order, so that they race for the registry.
    std::vector<std::unique_ptr<PeerProcess>> peers;
    // Peer i starts 3 * i names further on, and odd peers then run backwards: peer 2 begins at
    // names[6] and goes up, peer 1 begins at names[2] and goes down. With the orders this
    // different, a number that depended on who registered first would differ between processes.
    for (std::size_t i = 0; i < 8; ++i) {
        std::vector<std::string> order = names;
        std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(3 * i % names.size()), order.end());
        if (i % 2 == 1)
            std::reverse(order.begin(), order.end());
        // Added after the shuffling, because the peer's command has to stay the first argument.
        order.insert(order.begin(), "register");
        peers.push_back(std::make_unique<PeerProcess>(order));
    }
    std::map<std::string, std::uint32_t> ours;
    // This process registers too, in reverse order, before it has read anything from the peers, so
    // it takes part in the race.
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        ours[*name] = endpoint_->RegisterWindowMessage(*name);

    for (auto& peer : peers) {
        std::map<std::string, std::uint32_t> theirs;
        // Each line is a name, a space and its number. It is split at the last space because a
        // name may contain one, as "SORVANTA PRIVATE" does. An empty line ends the loop as "done"
        // does; the map is then short and the comparison below fails.
        for (std::string line; (line = peer->ReadLine()) != "done" && !line.empty();) {
            std::istringstream fields(line.substr(line.rfind(' ') + 1));
            fields >> theirs[line.substr(0, line.rfind(' '))];
        }
        EXPECT_EQ(theirs, ours);
    }
    std::set<std::uint32_t> numbers;
    for (const auto& [name, number] : ours) {
        // Registered messages lie from 0xC000 to 0xFFFF, as on Windows, which keeps them clear of
        // the fixed message numbers below.
        EXPECT_GE(number, 0xC000u) << name;
        EXPECT_LE(number, 0xFFFFu) << name;
        numbers.insert(number);
    }
    EXPECT_EQ(numbers.size(), ours.size()) << "two names share a number";
}

TEST_F(Messaging, ASendCarriesAll32BitsBothWays)
{
    // Results are signed, so a wParam of 0x80000000 comes back as INT32_MIN. The unknown message
    // expects -1 rather than 0, which keeps "not understood" apart from the zero of a window that
    // could not be reached.
    struct Case {
        const char* name;
        std::uint32_t message, wParam;
        std::int32_t lParam, expected;
    };
    const Case cases[] = {
        {"small wParam", kReturnWParam, 7, 0, 7},
        {"wParam with bit 31 reads back negative", kReturnWParam, 0x80000000u, 0, INT32_MIN},
        {"wParam all ones", kReturnWParam, 0xFFFFFFFFu, 0, -1},
        {"negative lParam", kReturnLParam, 0, -123456789, -123456789},
        {"largest lParam", kReturnLParam, 0, INT32_MAX, INT32_MAX},
        {"a message it does not know", 0x7FFF, 1, 1, -1},
    };
    ServingPeer peer = StartPeer();
    for (const Case& c : cases)
        EXPECT_EQ(endpoint_->SendMessage(peer.window, c.message, c.wParam, c.lParam), c.expected) << c.name;
}

TEST_F(Messaging, SendingToAWindowThatIsNotThereReturnsZero)
{
    ServingPeer peer = StartPeer();
    EXPECT_EQ(endpoint_->SendMessage(0, kReturnWParam, 9, 0), 0);
    // Flipping bit 30 gives a handle of the right form that is not the peer's. The wParam is 9, so
    // a message that arrived after all would answer 9 and not the expected zero.
    EXPECT_EQ(endpoint_->SendMessage(peer.window ^ 0x40000000u, kReturnWParam, 9, 0), 0);
    EXPECT_FALSE(endpoint_->PostMessage(peer.window ^ 0x40000000u, kRecord, 9, 0));
}

// The peer sends back to this process while it handles the message, either in its handler or
// after deferring its reply to a later turn of its loop; this process serves that message while it
// waits in SendMessage.
class SendBack : public TwoProcessTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(SendBack, IsServedWhileTheSenderWaits)
{
    ServingPeer peer = StartPeer();
    std::vector<std::uint32_t> notes;
    // Doubles what it is sent and notes it. The peer learns this window's handle from the lParam
    // of the send below.
    const Handle own = endpoint_->CreateWindow("Sorvanta", "notes", [&](const Message& m, Delivery&) {
        notes.push_back(m.wParam);
        return static_cast<std::int32_t>(m.wParam) * 2;
    });

    const std::int32_t result = WithinFiveSeconds(
        [&] { return endpoint_->SendMessage(peer.window, GetParam(), 20, static_cast<std::int32_t>(own)); },
        [&] { peer.process->Kill(); });

    // The peer sends the 20 on to this window, gets 40 back and answers one more. A 41 therefore
    // shows that the inner result reached the peer before it replied to the outer send.
    EXPECT_EQ(result, 41);
    EXPECT_EQ(notes, std::vector<std::uint32_t>{20});
    EXPECT_EQ(endpoint_->SendMessage(peer.window, kReturnWParam, 3, 0), 3) << "the peer goes on after it";
}

INSTANTIATE_TEST_SUITE_P(AnsweredInTheHandlerOrLater, SendBack, ::testing::Values(kCallBack, kDeferred),
                         [](const auto& info) { return info.param == kCallBack ? "InTheHandler" : "Deferred"; });

// The peer ends while this process waits for its answer: inside its handler, or killed while it
// holds a deferred reply.
TEST_F(Messaging, APeerThatDiesBeforeAnsweringGivesZero)
{
    {
        ServingPeer peer = StartPeer();
        EXPECT_EQ(WithinFiveSeconds([&] { return endpoint_->SendMessage(peer.window, kDieUnanswered, 1, 1); },
                                    [&] { peer.process->Kill(); }),
                  0);
    }
    {
        ServingPeer peer = StartPeer();
        EXPECT_EQ(WithinFiveSeconds([&] { return endpoint_->SendMessage(peer.window, kHoldDeferred, 1, 1); },
                                    [&] { peer.process->Kill(); },
                                    [&] {
                                        // Waiting for this line makes sure the peer has taken the
                                        // message and deferred its answer. Killed any earlier, it
                                        // might die before the message arrived, which is another
                                        // case.
                                        EXPECT_EQ(peer.process->ReadLine(), "deferred");
                                        peer.process->Kill();
                                    }),
                  0);
    }
}

TEST_F(Messaging, APostIsQueuedWithoutWaitingForTheReceiver)
{
    ServingPeer peer = StartPeer();
    // Sent while the peer still runs, so the post below goes to a window that has already answered
    // once. It records 1, which the final check can tell from 42.
    ASSERT_EQ(endpoint_->SendMessage(peer.window, kRecord, 1, 0), 0);

    // A stopped peer cannot handle anything: only a post that does not wait returns.
    peer.process->Signal(SIGSTOP);
    // If the post does wait for its receiver, the second callable resumes the peer so that the
    // call can return and the test can fail instead of hanging.
    const bool posted = WithinFiveSeconds([&] { return endpoint_->PostMessage(peer.window, kRecord, 42, 0); },
                                          [&] { peer.process->Signal(SIGCONT); });
    // Needed when the post returned in time, since nothing has resumed the peer then; the send
    // below would wait on a stopped process. A second SIGCONT to a running process does no harm.
    peer.process->Signal(SIGCONT);
    EXPECT_TRUE(posted);
    EXPECT_EQ(endpoint_->SendMessage(peer.window, kRecorded, 0, 0), 42) << "the post came after the send";
}

TEST_F(Messaging, APostToThisProcessWaitsForItsLoop)
{
    ServingPeer peer = StartPeer();
    std::vector<std::uint32_t> received;
    const Handle own = endpoint_->CreateWindow("Sorvanta", "posts", [&](const Message& m, Delivery& delivery) {
        EXPECT_TRUE(delivery.Posted());
        received.push_back(m.message);
        return 0;
    });

    // The wParam names the message to post and the lParam the window to post it to. The peer's
    // answer of 1 says the post was made, so it may already be on its way here when the next line
    // checks that nothing ran.
    ASSERT_EQ(endpoint_->SendMessage(peer.window, kPostBack, kBmClick, static_cast<std::int32_t>(own)), 1);
    EXPECT_TRUE(received.empty()) << "a posted message ran inside SendMessage";
    EXPECT_TRUE(DispatchUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, std::vector<std::uint32_t>{kBmClick});
}

// A server that waits for a talking peer's next message in the same turn still returns to its
// loop while the peer never pauses: a peer cannot keep the loop's timers and paints from running.
TEST_F(Messaging, ServingAPeerThatNeverPausesStillReturnsToTheLoop)
{
    endpoint_->KeepServing(std::chrono::seconds(10));
    constexpr std::uint32_t kStream = 20000;  // far more than one turn's few milliseconds serve
    std::uint32_t last = 0;
    bool stop = false;
    // The return value steers the peer: 1 asks for more of the stream, 0 ends it.
    const Handle own = endpoint_->CreateWindow("Sorvanta", "stream", [&](const Message& m, Delivery&) {
        last = m.wParam;
        return stop ? 0 : 1;
    });
    ServingPeer peer = StartPeer();
    // Posted rather than sent, so this process goes back to its loop and serves the stream there,
    // not inside a waiting SendMessage.
    ASSERT_TRUE(endpoint_->PostMessage(peer.window, kSendStream, kStream, static_cast<std::int32_t>(own)));

    // The turn that serves the first message ends long before the stream would.
    ASSERT_TRUE(DispatchUntil([&] { return last > 0; })) << "the stream did not begin";
    EXPECT_LT(last, kStream) << "one turn served the whole stream";
    const std::uint32_t afterOneTurn = last;
    EXPECT_TRUE(DispatchUntil([&] { return last > afterOneTurn; })) << "the stream was not served on";
    stop = true;
    const std::uint32_t stoppedAt = last;
    // The peer learns of the stop only from the answer to a message, so one more has to be served
    // after the flag is set. The send that follows then shows that it has left its stream and
    // handles messages again.
    EXPECT_TRUE(DispatchUntil([&] { return last > stoppedAt; }));
    EXPECT_EQ(endpoint_->SendMessage(peer.window, kReturnWParam, 7, 0), 7) << "the peer did not end its stream";
}

TEST_F(Messaging, AWindowOfThisProcessIsCalledDirectly)
{
    std::vector<bool> posted;
    const Handle own = endpoint_->CreateWindow("Sorvanta", "own", [&](const Message& m, Delivery& delivery) {
        posted.push_back(delivery.Posted());
        return static_cast<std::int32_t>(m.wParam) + m.lParam;
    });

    EXPECT_EQ(endpoint_->SendMessage(own, 0x0400, 40, 2), 42);
    EXPECT_TRUE(endpoint_->PostMessage(own, 0x0400, 0, 0));
    // The send has run the handler before returning, and the post has not: there is one entry so
    // far, and it is not a posted one. The second appears only once the loop has run.
    EXPECT_EQ(posted, std::vector<bool>{false});
    EXPECT_TRUE(DispatchUntil([&] { return posted.size() == 2; }));
    EXPECT_EQ(posted, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace winmsg::test
