// The in-process link platform alone, then the wizard's link client talking through it to the
// engine, as the wizard's own tests will.

#include "sis/engine/in_process_link_platform.h"

#include "capture/end_points.h"
#include "engine_fixture.h"
#include "gislink/argument_pick.h"
#include "gislink/commands.h"
#include "gislink/link.h"

#include <gmock/gmock.h>

namespace sis {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the platform's
// namespace and not in that of the tests.
void PrintTo(const InProcessLinkPlatform::PostedMessage& m, std::ostream* out)
{
    *out << "message " << m.message << " to " << m.window;
}
}  // namespace sis

namespace sis_test {
namespace {

using sis::InProcessLinkPlatform;
using sis::MapPoint;
using sis::UserKey;
using testing::ElementsAre;

constexpr gislink::WindowHandle kOwnWindow = 0x0BEE;

class SisInProcess : public testing::Test {
protected:

    SisInProcess()
    {
        // The line arrives as a view, so the sink copies it into a string of its own before
        // keeping it.
        engine.SetLogSink([this](std::string_view line) { log.emplace_back(line); });
        platform.UseScriptedUser(&user);
    }
    // A failed ASSERT leaves only this function, so the calling test would go on without a link.
    void Connect() { ASSERT_EQ(gislink::GisLinkConnect(link, kOwnWindow), engine.Settings().linkWindow); }
    std::uint32_t Message(gislink::LinkMessage m)
    {
        // The enumerator serves as index into the names, so both must keep the same order. A name
        // registered before gives the same number again, so this can be called repeatedly.
        return platform.RegisterMessage(gislink::kLinkMessageNames[static_cast<int>(m)]);
    }

    // The order of these members matters: the platform is built on the engine and the link on the
    // platform, and they are destroyed in reverse.
    sis::Engine engine;
    InProcessLinkPlatform platform{engine};
    gislink::Link link{platform};
    sis::ScriptedUser user;
    std::vector<std::string> log;
};

struct FindCase {
    const char* name;
    bool debugClass;
    bool running;
    const char* className;
    const char* title;
    bool found;
};
void PrintTo(const FindCase& c, std::ostream* out) { *out << c.name; }

class SisInProcessFind : public SisInProcess, public testing::WithParamInterface<FindCase> {};

TEST_P(SisInProcessFind, FindsTheLinkWindowByItsClassAndTitle)
{
    const FindCase& c = GetParam();
    // The platform exists already, so it has to consult this setting when it searches, not when it
    // is built.
    engine.Settings().debugWindowClass = c.debugClass;
    platform.SetGisRunning(c.running);
    EXPECT_EQ(platform.FindWindowByClass(c.className, c.title), c.found ? engine.Settings().linkWindow : 0u);
}

// The debug class differs by its last letter and "OtherTitle" by the case of one letter, so a
// loose comparison of either would fail a row.
INSTANTIATE_TEST_SUITE_P(
    Windows, SisInProcessFind,
    testing::Values(FindCase{"ReleaseClass", false, true, "AfxFrameOrView40", "GIS Link", true},
                    FindCase{"DebugClass", true, true, "AfxFrameOrView40d", "GIS Link", true},
                    FindCase{"ReleaseClassOfADebugGis", true, true, "AfxFrameOrView40", "GIS Link", false},
                    FindCase{"DebugClassOfAReleaseGis", false, true, "AfxFrameOrView40d", "GIS Link", false},
                    FindCase{"OtherTitle", false, true, "AfxFrameOrView40", "GIS link", false},
                    FindCase{"NotRunning", false, false, "AfxFrameOrView40", "GIS Link", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SisInProcess, LinkMessagesAreRegisteredFromC000InTheirOrder)
{
    // Windows numbers registered messages from 0xC000 up. Registered in array order, name i must
    // get 0xC000 + i.
    for (std::size_t i = 0; i < gislink::kLinkMessageNames.size(); ++i)
        EXPECT_EQ(platform.RegisterMessage(gislink::kLinkMessageNames[i]), 0xC000 + i) << gislink::kLinkMessageNames[i];
    const std::uint32_t other = platform.RegisterMessage("WM_OTHER");
    EXPECT_EQ(platform.RegisterMessage("WM_OTHER"), other);
    EXPECT_GE(other, 0xC000u + gislink::kLinkMessageNames.size());
}

TEST_F(SisInProcess, AReplyAtomIsReadOnceAndCutToTheBuffer)
{
    const gislink::Atom atom = platform.AtomFromText("abcdef");
    char buffer[4];
    // Six characters meet a buffer of four: four are copied and counted, with no terminator, hence
    // the string built with a length. This read uses up the atom, so "ef" is lost and the second
    // read returns 0.
    EXPECT_EQ(platform.TextFromAtom(atom, buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_EQ(platform.TextFromAtom(atom, buffer, 4), 0);
}

TEST_F(SisInProcess, MessagesForAnotherWindowAreNotDelivered)
{
    const gislink::Atom atom = platform.AtomFromText("GISREDRAW  0");
    // A message to a window that is not the link's must leave its atom unread, because the same
    // atom is sent again below and has to work then.
    EXPECT_EQ(platform.SendMessageTo(engine.Settings().linkWindow + 1, Message(gislink::LinkMessage::Execute), atom, 1), 0);
    EXPECT_EQ(engine.RedrawCount(), 0);
    EXPECT_EQ(platform.SendMessageTo(engine.Settings().linkWindow, Message(gislink::LinkMessage::Execute), atom, 1), 1);
    EXPECT_EQ(engine.RedrawCount(), 1);
}

struct AdvertiseCase {
    const char* name;
    bool autoOpen;
    std::vector<InProcessLinkPlatform::PostedMessage> posted;
};
void PrintTo(const AdvertiseCase& c, std::ostream* out) { *out << c.name; }

class SisInProcessAdvertise : public SisInProcess, public testing::WithParamInterface<AdvertiseCase> {};

TEST_P(SisInProcessAdvertise, ConnectingAdvertisesTheClientWhichIsClickedOpenLater)
{
    // Connecting is what posts the click, so the option must be set before it.
    engine.Settings().autoOpen = GetParam().autoOpen;
    std::vector<InProcessLinkPlatform::PostedMessage> delivered;
    platform.onPostedMessage = [&](const InProcessLinkPlatform::PostedMessage& m) { delivered.push_back(m); };

    Connect();
    EXPECT_THAT(engine.Applications(), ElementsAre(kOwnWindow));
    EXPECT_TRUE(delivered.empty()) << "posted, not sent: it waits for the client's event loop";
    platform.ProcessPendingEvents();
    // The callback and the platform's own list are checked separately: both must hold the same
    // messages in the same order, or none without the option.
    EXPECT_EQ(delivered, GetParam().posted);
    EXPECT_EQ(platform.postedMessages, GetParam().posted);
}

INSTANTIATE_TEST_SUITE_P(
    Options, SisInProcessAdvertise,
    testing::Values(AdvertiseCase{"AutoOpen", true, {{kOwnWindow, sis::Engine::kButtonClick}}},
                    AdvertiseCase{"NoAutoOpen", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SisInProcess, WithoutARunningGisTheClientIsNotLinked)
{
    platform.SetGisRunning(false);
    // Zero is the answer for no link window, and the engine must not have entered the client among
    // its applications either.
    EXPECT_EQ(gislink::GisLinkConnect(link, kOwnWindow), 0u);
    EXPECT_TRUE(engine.Applications().empty());
}

TEST_F(SisInProcess, TakeOverIsAcceptedAndReleaseGivesTheMapBack)
{
    Connect();
    EXPECT_TRUE(gislink::GisTakeOver(link));
    EXPECT_EQ(engine.TakenOverBy(), kOwnWindow);
    gislink::GisRelease(link, gislink::ReleaseFlag::ToUser);
    EXPECT_EQ(engine.TakenOverBy(), std::nullopt);
}

// The wizard's drawing and conversion commands, through every layer, leave no atom behind.
TEST_F(SisInProcess, WrappersDrawConvertAndReclaimEveryAtom)
{
    Connect();
    const std::string prompt = "端点の位置をクリックして下さい．＜[Esc]キーで入力終了＞";
    gislink::GisPrompt(link, prompt);
    gislink::GisCreateInternalOverlay(link, "", 0);
    capture::DrawEndPoint(link, 22916.2436, 11543.6883, 25.5);
    // The call takes the easting first, while the cs2cs line below feeds the northing first, so
    // the same two numbers appear there swapped.
    const gislink::Reply reply = gislink::GisGetLatLonHgtFromAxes(link, 22916.2436, 11543.6883, 25.5, "19座標系 I");

    EXPECT_EQ(engine.Prompt(), prompt);
    EXPECT_EQ(engine.Map().List("EndPoints").size(), 2u);
    ASSERT_TRUE(reply);
    double latitude = 0, longitude = 0, height = 0;
    gislink::ParseTriple(latitude, longitude, height, *reply);
    // echo "11543.6883 22916.2436" | cs2cs -d 12 EPSG:6677 EPSG:6668
    EXPECT_NEAR(latitude, 36.103774791472, 1e-10);
    // A tolerance of 1e-10 degrees is about a hundredth of a millimetre on the ground. The height
    // is compared exactly, since it must come back unchanged.
    EXPECT_NEAR(longitude, 140.087855042173, 1e-10);
    EXPECT_EQ(height, 25.5);
    // Commands and replies travel as atoms that their reader uses up, so one left here means some
    // layer did not read what it was sent.
    EXPECT_EQ(platform.Atoms().Size(), 0u);
    EXPECT_THAT(log, testing::IsEmpty());
}

TEST_F(SisInProcess, GetPositionWaitsThroughEnterAndTakeBackForAClick)
{
    Connect();
    // The script is consumed in order. Enter and TakeBack do not end this kind of pick, so the one
    // call goes through all three inputs, and the empty script afterwards confirms it.
    user.Press(UserKey::Enter).Press(UserKey::TakeBack).ClickAt(100.25, -50.5);
    const gislink::Pick pick = gislink::GisGetPosition(link);
    EXPECT_TRUE(pick.Clicked());
    EXPECT_EQ(pick.at, (MapPoint{100.25, -50.5, 0}));
    EXPECT_FALSE(user.HasInput());
}

struct KeyCase {
    const char* name;
    UserKey key;
    gislink::PickOutcome outcome;
};
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class SisInProcessKey : public SisInProcess, public testing::WithParamInterface<KeyCase> {};

TEST_P(SisInProcessKey, GetPositionOrKeyReturnsTheKeyWithoutAPosition)
{
    Connect();
    user.Press(GetParam().key);
    const gislink::Pick pick = gislink::GisGetPositionOrKey(link);
    EXPECT_EQ(pick.outcome, GetParam().outcome);
    // A key carries no position, so the point must still be the default one.
    EXPECT_EQ(pick.at, MapPoint{});
}

INSTANTIATE_TEST_SUITE_P(Keys, SisInProcessKey,
                         testing::Values(KeyCase{"Esc", UserKey::Escape, gislink::PickOutcome::Esc},
                                         KeyCase{"Enter", UserKey::Enter, gislink::PickOutcome::Enter},
                                         KeyCase{"TakeBack", UserKey::TakeBack, gislink::PickOutcome::TakeBack}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SisInProcess, AWizardWaitingForMoreThanTheScriptFailsAtOnce)
{
    Connect();
    user.ClickAt(1, 1);
    EXPECT_TRUE(gislink::GisGetPosition(link).Clicked());
    // The only click is spent by the first pick. The second throws instead of polling for an
    // answer that could never come.
    EXPECT_THROW(gislink::GisGetPosition(link), sis::ScriptExhausted);
}

// The end point round trip of the wizard: it reads a click, keeps x and y as read and the
// entered elevation as z, draws the end point, and later recognises a click on it only if the
// GIS reports exactly those doubles again.
class SisInProcessEndPoint : public SisInProcess, public testing::WithParamInterface<MapPoint> {};

TEST_P(SisInProcessEndPoint, AClickOnADrawnEndPointReportsExactlyWhatTheWizardStored)
{
    const MapPoint click = GetParam();
    const double enteredElevation = 123.45;
    Connect();
    // The second click lies 0.5 from the first (0.4 across, 0.3 down), so it is answered with the
    // mark's position only if it snaps to the mark.
    user.ClickAt(click.x, click.y).ClickAt(click.x + 0.4, click.y - 0.3);

    const gislink::Pick clicked = gislink::GisGetPositionOrKey(link);
    ASSERT_TRUE(clicked.Clicked());
    // x and y come from the reply, not from the scripted click: positions are reported to three
    // decimals, so 22916.2436789 is read as 22916.244.
    const double x = clicked.at.x, y = clicked.at.y, z = enteredElevation;
    capture::DrawEndPoint(link, x, y, z);

    const gislink::Pick picked = gislink::GisGetPosition(link);
    ASSERT_TRUE(picked.Clicked());
    // Exact equality is intended, z included: 123.45 can come only from the drawn mark, as the
    // click itself has no height.
    EXPECT_EQ(picked.at, (MapPoint{x, y, z}));
}

// The values strain the rounding: more than three decimals, a sum that is not exactly -0.3,
// negatives just either side of a half thousandth, and 499999.9999, which carries over to 500000.
INSTANTIATE_TEST_SUITE_P(Clicks, SisInProcessEndPoint,
                         testing::Values(MapPoint{22916.2436789, 11543.6883211}, MapPoint{-0.1 - 0.2, 0.7},
                                         MapPoint{-35421.0004999, -148765.9995001}, MapPoint{651409.903, 313177.27},
                                         MapPoint{499999.9999, 9999999.9994}));

}  // namespace
}  // namespace sis_test
