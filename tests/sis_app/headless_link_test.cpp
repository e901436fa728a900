// The GIS as its own process, driven over the real socket layer: by the link client in this
// process, and by gislink-send.

#include "capture/end_points.h"
#include "gislink/argument_pick.h"
#include "gislink/commands.h"
#include "gislink/link.h"
#include "sis_app/headless_gis_fixture.h"
#include "winmsg/wire.h"

#include <gmock/gmock.h>
#include <signal.h>

#include <fstream>
#include <string>
#include <thread>

namespace {

using testing_support::RunToEnd;

TEST_F(HeadlessGisTest, AdvertisingOpensTheProgramsMainWindow)
{
    StartGis();
    Link();
    // The click reaches the window procedure that Link() registers, which runs in this process, so
    // the test has to keep waiting on the endpoint for clicks_ to change. With 200 waits of 10 ms,
    // a GIS that never clicks fails the check below after about two seconds instead of hanging.
    for (int i = 0; i < 200 && clicks_ == 0; ++i)
        endpoint_->Wait(std::chrono::milliseconds(10));
    EXPECT_EQ(clicks_, 1);
}

TEST_F(HeadlessGisTest, TheMapWindowServesTheLinkOnQtsLoop)
{
    StartMapWindow({SAMPLES_DIR "/sample-sheet.png"});
    Link();
    for (int i = 0; i < 200 && clicks_ == 0; ++i)
        endpoint_->Wait(std::chrono::milliseconds(10));
    EXPECT_EQ(clicks_, 1) << "the advertised window was not opened";

    EXPECT_TRUE(gislink::GisTakeOver(Linked()));
    capture::DrawEndPoint(Linked(), 1, 2, 3);
    // An end point is marked by a point and its circle, so one DrawEndPoint leaves two items in
    // the list.
    EXPECT_EQ(gislink::GisGetListSize(Linked(), std::string_view("EndPoints")), 2);

    // Handed to the user, who does not answer: each poll is held a moment, then answered
    // "still waiting" by the loop's timer.
    gislink::GisSwitchCommand(Linked(), "AComGetArg");
    // The switch above only arms the pick. It is this release that hands it to the user, so the
    // order of the two calls matters.
    gislink::GisRelease(Linked(), gislink::ReleaseFlag::ForPickOrEnd);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PollOnce(), 1);
    // Taking the turn back to plain use withdraws the pick, and the poll's answer drops from 1
    // (still waiting) to 0.
    gislink::GisRelease(Linked(), gislink::ReleaseFlag::ToUser);
    EXPECT_EQ(PollOnce(), 0) << "a withdrawn pick still waits";
}

TEST_F(HeadlessGisTest, ClassDIsFoundOnTheSecondLook)
{
    StartGis({"--class-d", "--no-auto-open"});
    Link();
    // This system takes the map's axes as longitude and latitude, while the reply gives latitude
    // first: x = 1, y = 2, height 3 comes back as "2,1,3".
    EXPECT_EQ(gislink::GisRequest(Linked(), "GISGETLATLONHGTFROMAXES$  1\x17 2\x17 3\x17座標系"), "2,1,3");
}

TEST_F(HeadlessGisTest, APickIsAnsweredByTheUserOnTheMap)
{
    StartGis({"--no-auto-open"});
    Link();
    EXPECT_TRUE(gislink::GisTakeOver(Linked()));
    gislink::GisPrompt(Linked(), "クリックして下さい");
    // The user answers once the pick has begun; the poll is held, not spun, meanwhile.
    gis_->Write("click 1000.1234 -2500.5\n");
    const gislink::Pick pick = gislink::GisGetPosition(Linked());
    ASSERT_TRUE(pick.Clicked());
    // No point item is near, so the click is rounded to the millimetre (1000.1234 becomes
    // 1000.123) and its height is 0.
    EXPECT_EQ(pick.at, (geometry::MapPoint{1000.123, -2500.5, 0}));

    // Both lines are written at once, yet each pick takes just one: Enter ends the first, Esc the
    // second.
    gis_->Write("enter\nesc\n");
    EXPECT_EQ(gislink::GisGetPositionOrKey(Linked()).outcome, gislink::PickOutcome::Enter);
    EXPECT_EQ(gislink::GisGetPosition(Linked()).outcome, gislink::PickOutcome::Esc);
    gislink::GisRelease(Linked(), gislink::ReleaseFlag::ToUser);
    // The prompt is echoed on the error output of another process, so the test waits for the text
    // instead of reading what has arrived so far.
    EXPECT_TRUE(gis_->WaitForErrors("> GISPROMPT クリックして下さい")) << gis_->Errors();
}

TEST_F(HeadlessGisTest, WithActionsTheMapWindowTakesItsUsersActionsFromInputToo)
{
    StartMapWindow({"--actions", "--no-auto-open"});
    Link();
    EXPECT_TRUE(gislink::GisTakeOver(Linked()));
    // Written ahead: each waits for the pick it answers.
    gis_->Write("click 1000.1234 -2500.5\nesc\n");
    const gislink::Pick pick = gislink::GisGetPosition(Linked());
    ASSERT_TRUE(pick.Clicked());
    EXPECT_EQ(pick.at.x, 1000.123);
    EXPECT_EQ(pick.at.y, -2500.5);
    EXPECT_EQ(gislink::GisGetPosition(Linked()).outcome, gislink::PickOutcome::Esc);
    gislink::GisRelease(Linked(), gislink::ReleaseFlag::ToUser);
}

TEST_F(HeadlessGisTest, AnEndPointMarkIsFoundAgainByItsExactPosition)
{
    StartGis({"--no-auto-open"});
    Link();
    const double x = 22916.2436, y = 11543.6883, z = 12.3;
    EXPECT_TRUE(gislink::GisTakeOver(Linked()));
    gislink::GisCreateInternalOverlay(Linked(), "", 0);
    capture::DrawEndPoint(Linked(), x, y, z);
    EXPECT_EQ(gislink::GisGetListSize(Linked(), std::string_view("EndPoints")), 2);

    // The click is 0.256 east and 0.488 south of the mark, about 0.55 away.
    gis_->Write("click 22916.5 11543.2\n");  // within the snapping distance
    const gislink::Pick pick = gislink::GisGetPosition(Linked());
    ASSERT_TRUE(pick.Clicked());
    // Exact equality is intended: a click that did not snap would give 22916.5, 11543.2 and height
    // 0, and the wizard would not recognise its end point.
    EXPECT_EQ(pick.at, (geometry::MapPoint{x, y, z}));

    const gislink::Reply reply = gislink::GisGetLatLonHgtFromAxes(Linked(), x, y, z, "19座標系 I");
    ASSERT_TRUE(reply);
    double lat = 0, lon = 0, h = 0;
    gislink::ParseTriple(lat, lon, h, *reply);
    // A difference of 1e-8 degree is about a millimetre on the ground.
    EXPECT_NEAR(lat, 36.103774792, 1e-8);
    EXPECT_NEAR(lon, 140.087855042, 1e-8);
    EXPECT_EQ(h, 12.3);
}

TEST_F(HeadlessGisTest, GislinkSendExecutesAndPrintsReplies)
{
    StartGis({"--no-auto-open"});
    const auto conversion =
        RunToEnd(GISLINK_SEND_PATH, {"GISGETLATLONHGTFROMAXES$", "-d", "0", "-d", "0", "-d", "-99", "-s", "19座標系 A"});
    EXPECT_EQ(conversion.status, 0) << conversion.errors;
    EXPECT_EQ(conversion.output, "33,129.5,-99\n");

    EXPECT_EQ(RunToEnd(GISLINK_SEND_PATH, {"GISCREATEPOINT", "-d", "1", "-d", "2", "-d", "3", "-s", "By Overlay", "-d",
                                      "0", "-d", "5"})
                  .status,
              0);
    // Each run is a process of its own and this command names no item, so it depends on the GIS
    // still holding the point made by the run before. Only a point was created, without a circle,
    // hence a size of 1.
    EXPECT_EQ(RunToEnd(GISLINK_SEND_PATH, {"GISADDTOLIST", "-s", "EndPoints"}).status, 0);
    EXPECT_EQ(RunToEnd(GISLINK_SEND_PATH, {"GISGETLISTSIZE&", "-s", "EndPoints"}).output, "1\n");
    EXPECT_EQ(RunToEnd(GISLINK_SEND_PATH, {"--probe"}).status, 0);
}

TEST_F(HeadlessGisTest, ATextLongerThanTheLinkCarriesIsRefusedPlainly)
{
    StartGis({"--no-auto-open"});
    Link();
    // The command's name travels in the same payload as the text, so the text alone cannot use all
    // of kMaxPayload.
    gislink::GisPrompt(Linked(), std::string(winmsg::wire::kMaxPayload - 16, 'x'));
    EXPECT_EQ(platform_->FirstFailure(), winmsg::CallFailure::None) << "the largest prompt that fits";
    gislink::GisPrompt(Linked(), std::string(winmsg::wire::kMaxPayload, 'x'));
    EXPECT_EQ(platform_->FirstFailure(), winmsg::CallFailure::TooLarge);
}

TEST_F(HeadlessGisTest, GislinkSendWithoutAGisSaysSo)
{
    // No GIS is started here, and SetUp has pointed the socket directory at a new, empty one.
    const auto result = RunToEnd(GISLINK_SEND_PATH, {"GISREDRAW", "-i", "0"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.errors.find("no GIS is running"), std::string::npos) << result.errors;
    EXPECT_TRUE(result.output.empty());
    EXPECT_EQ(RunToEnd(GISLINK_SEND_PATH, {"--probe"}).status, 1);
}

// A GIS that lives but does not answer keeps its callers waiting, as on Windows; once it dies
// every call in flight says so and fails.
TEST_F(HeadlessGisTest, GislinkSendWaitsOnAStoppedGisAndFailsWhenItDies)
{
    StartGis({"--no-auto-open"});
    ::kill(gis_->Pid(), SIGSTOP);
    std::vector<std::unique_ptr<ChildProcess>> calls;
    for (int i = 0; i < 8; ++i) {
        calls.push_back(std::make_unique<ChildProcess>(
            GISLINK_SEND_PATH, std::vector<std::string>{"GISGETLATLONHGTFROMAXES$", "-d", "0", "-d", "0", "-d", "0", "-s",
                                                        "19座標系 A"}));
        calls.back()->CloseInput();
    }
    // Gives the eight processes time to start and send their requests before their output is
    // checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (auto& call : calls)
        EXPECT_FALSE(call->WaitForOutput("\n", std::chrono::milliseconds(1))) << "answered by a stopped GIS";
    gis_->Kill();
    for (auto& call : calls) {
        EXPECT_EQ(call->Wait(), 1);
        EXPECT_EQ(call->Output(), "");
        EXPECT_THAT(call->Errors(), testing::HasSubstr("gislink-send: "));
        // A call already in flight sees the GIS end, while one slow to start may find none to
        // connect to; either message is accepted.
        EXPECT_THAT(call->Errors(), testing::AnyOf(testing::HasSubstr("the GIS ended"), testing::HasSubstr("no GIS is running")));
    }
}

TEST_F(HeadlessGisTest, ADamagedMessageRegistryIsRefusedPlainly)
{
    std::ofstream(dir_ / "messages") << "c000 WM_GISLINK_ADVERTISE\n0001 JUNK\n";
    // Started directly, because StartGis() would wait for the serving message, which this run is
    // not expected to print.
    ChildProcess gis(SIS_PATH, {"--headless"});
    EXPECT_EQ(gis.Wait(), 1);
    EXPECT_THAT(gis.Errors(), testing::HasSubstr("is damaged (line 2 holds a number out of range)"));
    EXPECT_THAT(gis.Errors(), testing::HasSubstr("WM_GISLINK_ADVERTISE could not be registered"));
    const auto send = RunToEnd(GISLINK_SEND_PATH, {"GISREDRAW", "-i", "0"});
    EXPECT_EQ(send.status, 1);
}

TEST_F(HeadlessGisTest, TheWizardsPollEndsWhenTheGisDies)
{
    StartGis({"--no-auto-open"});
    Link();
    EXPECT_TRUE(gislink::GisTakeOver(Linked()));
    gis_->Kill();  // while nobody answers the pick
    // A lost link has an outcome of its own, so the caller can tell a dead GIS from a user who
    // pressed Esc.
    EXPECT_EQ(gislink::GisGetPosition(Linked()).outcome, gislink::PickOutcome::LinkLost);
}

}  // namespace
