/*
 * Checks the link itself: finding the GIS window and advertising to it, sending commands and
 * reading replies through atoms, taking over and releasing control, and polling for an argument.
 * The recording platform plays the system: it returns the answers a test has loaded and keeps the
 * messages, command bytes, boxes, event turns and rests for the checks. Tests of connecting build
 * their own platform and Link, because the shared fixture already connects during SetUp. What a
 * link remembers, its two windows and the last result, is read through State().
 */
#include "gislink/link.h"
#include "gislink/taken_over.h"

#include "codepage/cp932.h"
#include "link_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gislink {
namespace {

using testing::ElementsAre;
using testing_support::LinkedTest;
using testing_support::RecordingLinkPlatform;
using testing_support::SentMessage;

TEST(GisLinkConnect, FindsTheSecondClassRegistersSixMessagesAndAdvertises)
{
    RecordingLinkPlatform platform;
    // Only the second class name has a window, so the search has to go on after the first name
    // fails.
    platform.windowsByClass["AfxFrameOrView40d"] = 77;
    Link link(platform);

    EXPECT_EQ(GisLinkConnect(link, 5), 77u);
    EXPECT_THAT(platform.findClasses, ElementsAre("AfxFrameOrView40", "AfxFrameOrView40d"));
    EXPECT_THAT(platform.registered, ElementsAre("WM_GISLINK_ADVERTISE", "WM_GISLINK_EXECUTE", "WM_GISLINK_GETARG",
                                                 "WM_GISLINK_RELEASE", "WM_GISLINK_REQUEST", "WM_GISLINK_TAKEOVER"));
    EXPECT_THAT(platform.messages, ElementsAre(SentMessage{77, platform.MessageNumber("WM_GISLINK_ADVERTISE"), 0, 5}));
    EXPECT_EQ(link.State().gisWindow, 77u);
    EXPECT_EQ(link.State().ownWindow, 5u);
}

TEST(GisLinkConnect, WithoutAGisStillRegistersAndAdvertisesToWindowZero)
{
    RecordingLinkPlatform platform;
    Link link(platform);

    // A missing window does not cut the connect short, so a caller has to look at the returned 0
    // to learn that there is no GIS.
    EXPECT_EQ(GisLinkConnect(link, 5), 0u);
    EXPECT_EQ(platform.registered.size(), 6u);
    EXPECT_THAT(platform.messages, ElementsAre(SentMessage{0, platform.MessageNumber("WM_GISLINK_ADVERTISE"), 0, 5}));
}

TEST(GisLinkConnect, AMessageThatCouldNotBeRegisteredLeavesNoLinkAndSendsNothing)
{
    RecordingLinkPlatform platform;
    platform.windowsByClass["AfxFrameOrView40"] = 77;
    // The window exists and the fifth of the six names fails, so the 0 returned comes from the
    // registration alone. The state must hold 0 as well, or the execute below would send to 77
    // instead of showing the box.
    platform.unregisterable = "WM_GISLINK_REQUEST";
    Link link(platform);

    EXPECT_EQ(GisLinkConnect(link, 5), 0u);
    EXPECT_EQ(link.State().gisWindow, 0u);
    EXPECT_THAT(platform.messages, testing::IsEmpty());
    GisExecute(link, "GISREDRAW  0");
    EXPECT_EQ(platform.notLinkedBoxes, 1);
    EXPECT_THAT(platform.messages, testing::IsEmpty());
}

// A GIS started again is linked by a new object: the link the windows already hold keeps its
// own platform and state, and nothing of the new one reaches it.
TEST(GisLinkConnect, ASecondLinkIsANewObjectAndLeavesTheFirstAsItWas)
{
    // Different GIS windows, 77 and 88, and different own windows, 5 and 6, make a mix-up of the
    // two links visible in the messages.
    RecordingLinkPlatform first, second;
    first.windowsByClass["AfxFrameOrView40"] = 77;
    second.windowsByClass["AfxFrameOrView40"] = 88;
    Link one(first);
    ASSERT_EQ(GisLinkConnect(one, 5), 77u);
    Link two(second);
    ASSERT_EQ(GisLinkConnect(two, 6), 88u);
    // Drops the advertisements, so that exactly one message per platform is left to check.
    first.messages.clear();
    second.messages.clear();

    GisExecute(one, "GISREDRAW  0");
    static_cast<void>(GisTakeOver(two));

    EXPECT_EQ(one.State().gisWindow, 77u);
    EXPECT_EQ(one.State().ownWindow, 5u);
    // ASSERT stops the test before messages[0] is read from an empty record.
    ASSERT_EQ(first.messages.size(), 1u);
    EXPECT_EQ(first.messages[0].window, 77u);
    EXPECT_EQ(first.messages[0].message, first.MessageNumber("WM_GISLINK_EXECUTE"));
    ASSERT_EQ(second.messages.size(), 1u);
    EXPECT_EQ(second.messages[0].window, 88u);
    EXPECT_EQ(second.messages[0].lParam, 6);
}

TEST(NotLinked, ExecuteAndRequestShowTheBoxAndSendNothing)
{
    RecordingLinkPlatform platform;
    Link link(platform);
    // Neither class name has a window, so the link is left with window 0. Its advertisement is
    // cleared afterwards, or the check for an empty record would find it.
    GisLinkConnect(link, 5);
    platform.messages.clear();

    GisExecute(link, "GISREDRAW  0");
    // No link gives nullopt, not an empty string, which would be a valid reply. This call and the
    // execute before it show one box each.
    EXPECT_EQ(GisRequest(link, "GISGETHOOK$ "), std::nullopt);
    EXPECT_EQ(platform.notLinkedBoxes, 2);
    EXPECT_TRUE(platform.messages.empty());

    // Take-over, release and the poll do not look at the link: they go to window 0 and read 0.
    EXPECT_TRUE(GisTakeOver(link));
    // With no answers loaded the poll reads 0 at once and ends after a single message.
    GisPollArgument(link, 1);
    EXPECT_EQ(platform.MessagesNamed("WM_GISLINK_GETARG").size(), 1u);
}

TEST_F(LinkedTest, ExecuteSendsTheAtomOfTheAnsiText)
{
    GisExecute(link, "GISPROMPT 図郭の四隅の位置をクリックして下さい．＜[Esc]キーで中止＞");

    ASSERT_EQ(platform.commandBytes.size(), 1u);
    // The platform records a command both as the bytes sent and as UTF-8 text; converting the text
    // has to give the bytes.
    EXPECT_EQ(platform.commandBytes[0], codepage::Utf8ToCp932(platform.commands[0]));
    // "．" is 0x81 0x44 in code page 932; the text travels in that code page, not in UTF-8.
    EXPECT_NE(platform.commandBytes[0].find("\x81\x44"), std::string::npos);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].message, platform.MessageNumber("WM_GISLINK_EXECUTE"));
    EXPECT_EQ(platform.messages[0].lParam, static_cast<std::int32_t>(kOwnWindow));
    EXPECT_EQ(link.State().lastResult, 0);
}

TEST_F(LinkedTest, RequestReadsTheReplyAtomFromTheLowWord)
{
    platform.replies = {"34.75,135.5,0"};
    platform.replyResultHighBits = 0xFFFF0000u;  // garbage above the atom must not matter
    EXPECT_EQ(GisRequest(link, "GISGETLATLONHGTFROMAXES$ x"), "34.75,135.5,0");
    EXPECT_EQ(platform.commands, (std::vector<std::string>{"GISGETLATLONHGTFROMAXES$ x"}));
}

TEST_F(LinkedTest, ARequestAnsweredWithoutAnAtomHasNoReplyWhateverTheHighWord)
{
    platform.noReplyAtom = true;
    // 0xFFFF0000 is not zero as a whole, but its low word is. The test for a missing reply has to
    // look at the low sixteen bits, or the garbage above them would pass for an atom.
    for (const std::uint32_t high : {0u, 0xFFFF0000u}) {
        platform.replyResultHighBits = high;
        EXPECT_EQ(GisRequest(link, "GISGETLATLONHGTFROMAXES$ x"), std::nullopt) << high;
    }
    platform.noReplyAtom = false;
    platform.replies = {""};
    EXPECT_EQ(GisRequest(link, "GISGETHOOK$ "), "") << "an empty text is a reply";
}

TEST_F(LinkedTest, RequestCutsTheReplyOnBytesAndDecodesItWhole)
{
    struct Row {
        const char* name;
        std::string replyBytes;
        // std::nullopt leaves the platform's own length as it is; a value is reported in its
        // place.
        std::optional<std::int16_t> reportedLength;
        std::string expected;
    };
    // The cut has to come before the decoding: six bytes are all three characters in code page
    // 932, but in UTF-8 they take three bytes each, so a cut at 6 after decoding would lose the
    // last one.
    const std::string japanese = codepage::Utf8ToCp932("標高値");  // six bytes
    // A reply brings at most 8192 bytes, so a reported 9000 is cut to that. Zero and negative
    // lengths give an empty reply, not a missing one.
    const Row rows[] = {
        {"double-byte reply read whole", japanese, std::nullopt, "標高値"},
        {"cut at the reported length", japanese + "tail", 6, "標高値"},
        {"length zero is empty", japanese, 0, ""},
        {"negative length is empty", japanese, -3, ""},
        {"length beyond the buffer is clamped", std::string(9000, 'a'), 9000, std::string(8192, 'a')},
    };
    for (const Row& row : rows) {
        // Both settings are overwritten for every row, so no length carries over to the next.
        platform.rawReplyBytes = row.replyBytes;
        platform.textLengthOverride = row.reportedLength;
        EXPECT_EQ(GisRequest(link, "GISGETHOOK$ "), row.expected) << row.name;
    }
}

TEST_F(LinkedTest, TakeOverIsTrueOnlyForZero)
{
    // 0x10000 has a zero low word and still counts as refused: the whole answer is compared,
    // unlike a reply atom, and lastResult keeps it whole.
    for (const std::int32_t answer : {0, 1, -1, 0x10000}) {
        platform.messages.clear();
        platform.takeOverAnswer = answer;
        EXPECT_EQ(GisTakeOver(link), answer == 0) << answer;
        EXPECT_EQ(link.State().lastResult, answer);
        EXPECT_THAT(platform.messages, ElementsAre(Sent("WM_GISLINK_TAKEOVER", 0)));
    }
}

TEST_F(LinkedTest, TakenOverPairsEachTakeOverWithOneReleaseAndKeepsTheAnswer)
{
    platform.takeOverAnswer = 1;
    {
        // A refused take-over still owes a release: Granted() tells the GIS's answer, Held()
        // whether a release is outstanding.
        TakenOver held(link);
        EXPECT_FALSE(held.Granted());
        platform.takeOverAnswer = 0;
        held.Release();
        held.Release();  // already released: nothing sent
        EXPECT_FALSE(held.Held());
        held.TakeOverAgain();
        held.TakeOverAgain();  // already held: nothing sent
        EXPECT_TRUE(held.Granted());
    }
    {
        TakenOver released(link);
        released.Release();  // the scope's end sends nothing more
    }
    // Three pairs: the refused take-over released by hand, the second released by the end of its
    // scope, and the third released by hand with nothing added by the destructor.
    EXPECT_THAT(platform.messages,
                ElementsAre(Sent("WM_GISLINK_TAKEOVER", 0), Sent("WM_GISLINK_RELEASE", 1), Sent("WM_GISLINK_TAKEOVER", 0),
                            Sent("WM_GISLINK_RELEASE", 1), Sent("WM_GISLINK_TAKEOVER", 0), Sent("WM_GISLINK_RELEASE", 1)));
}

TEST_F(LinkedTest, ReleaseSendsItsFlag)
{
    // ToUser travels as 1, the flag TakenOver also releases with, and ForPickOrEnd as 0.
    GisRelease(link, ReleaseFlag::ToUser);
    GisRelease(link, ReleaseFlag::ForPickOrEnd);
    EXPECT_THAT(platform.messages, ElementsAre(Sent("WM_GISLINK_RELEASE", 1), Sent("WM_GISLINK_RELEASE", 0)));
}

TEST_F(LinkedTest, PollRunsEventsBeforeEachPollUntilZero)
{
    // The third answer ends the poll, so the last 7 stays queued for the second poll below.
    platform.pollAnswers = {7, 7, 0, 7};
    GisPollArgument(link, 3);
    EXPECT_THAT(platform.messages,
                ElementsAre(Sent("WM_GISLINK_GETARG", 3), Sent("WM_GISLINK_GETARG", 3), Sent("WM_GISLINK_GETARG", 3)));
    // One turn of events for each poll, the first and the final one included.
    EXPECT_EQ(platform.eventTurns, 3);

    platform.messages.clear();
    GisPollArgument(link, 4);  // the queue's next answer is 7, then 0 (empty)
    EXPECT_EQ(platform.messages.size(), 2u);
}

TEST_F(LinkedTest, PollEndsOnTheFirstZero)
{
    GisPollArgument(link, 1);
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.eventTurns, 1);
    EXPECT_EQ(platform.pollRests, 0) << "no rest once the GIS has answered";
}

TEST_F(LinkedTest, PollRestsAfterEachAnswerThatIsNotYetZero)
{
    // 1 means "not yet" just as 7 does, and a rest follows each of them; the 0 ends the poll
    // without one.
    platform.pollAnswers = {7, 1, 0};
    GisPollArgument(link, 3);
    EXPECT_EQ(platform.pollRests, 2);
}

}  // namespace
}  // namespace gislink
