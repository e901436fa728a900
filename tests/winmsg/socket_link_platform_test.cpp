// The link client's platform over the socket layer, against a peer standing in for the GIS.

#include "winmsg/peer_process.h"
#include "winmsg/peer_protocol.h"

#include "winmsg/socket_link_platform.h"

#include <array>

namespace winmsg::test {
namespace {

class LinkPlatformTest : public TwoProcessTest {
protected:
    // Bound to the endpoint that the base class has already created, and destroyed before the base
    // class resets it.
    SocketLinkPlatform platform_{*endpoint_};

    // A request as the link makes it: the command as an ANSI atom, the reply atom read into the
    // 8192-byte reply buffer.
    std::string Request(gislink::WindowHandle gis, std::string_view utf8Command)
    {
        // The atom goes to the window found last, so a test must have found the peer's window
        // before calling this.
        const gislink::Atom command = platform_.AtomFromText(platform_.Utf8ToAnsi(utf8Command));
        const auto reply = static_cast<gislink::Atom>(platform_.SendMessageTo(gis, kEchoCommand, command, 0));
        std::array<char, 8192> buffer{};
        // The text is taken by the returned length and not up to a terminator, so a reply may fill
        // all 8192 bytes.
        const std::int16_t length = platform_.TextFromAtom(reply, buffer.data(), buffer.size());
        return platform_.AnsiToUtf8({buffer.data(), static_cast<std::size_t>(length)});
    }
};

TEST_F(LinkPlatformTest, AtomsGoToTheLastWindowFound)
{
    ServingPeer gis = StartPeer("AfxFrameOrView40d", "GIS Link");
    EXPECT_EQ(platform_.AtomFromText("GISREDRAW 0"), 0) << "no window found yet";
    char buffer[8];
    EXPECT_EQ(platform_.TextFromAtom(AtomTable::kFirstAtom, buffer, sizeof buffer), 0);

    // The second name is the first without its final d, so a search that matched prefixes would
    // find the peer here. The miss must also leave the atoms' target alone, which the request
    // below checks.
    EXPECT_EQ(platform_.FindWindowByClass("AfxFrameOrView40d", "GIS Link"), gis.window);
    EXPECT_EQ(platform_.FindWindowByClass("AfxFrameOrView40", "GIS Link"), 0u);
    // The Japanese text goes to ANSI, through two atoms and back to UTF-8, and must come out
    // unchanged.
    EXPECT_EQ(Request(gis.window, "GISPROMPT \"終点をクリックしてください\""), "GISPROMPT \"終点をクリックしてください\"")
        << "a miss must not lose the window found before";
}

TEST_F(LinkPlatformTest, AReplyIsCutAtTheBufferSize)
{
    ServingPeer gis = StartPeer();
    ASSERT_EQ(platform_.FindWindowByClass("AfxFrameOrView40", "GIS Link"), gis.window);
    // One byte per character in either encoding, so the cut falls after exactly 8192 of them and
    // the last 808 are lost.
    const std::string longReply(9000, 'x');
    EXPECT_EQ(Request(gis.window, longReply), longReply.substr(0, 8192));
}

TEST_F(LinkPlatformTest, TheProgramsOwnWindowReceivesAPostedClick)
{
    ServingPeer gis = StartPeer();
    int clicks = 0;
    const gislink::WindowHandle own = platform_.CreateOwnWindow("ThunderRT6FormDC", "frmListCaps",
                                                               [&](const Message& m, Delivery&) {
                                                                   // The comparison adds 1 for a click and 0 for
                                                                   // another message.
                                                                   clicks += m.message == kBmClick;
                                                                   return 0;
                                                               });
    ASSERT_NE(own, 0u);
    ASSERT_EQ(platform_.SendMessageTo(gis.window, kPostBack, kBmClick, static_cast<std::int32_t>(own)), 1);
    // The condition pumps the platform's events itself, and DispatchUntil waits on the endpoint
    // between tries, so the click may arrive by either way.
    EXPECT_TRUE(DispatchUntil([&] {
        platform_.ProcessPendingEvents();
        return clicks == 1;
    }));
    // The count carries over from the first click, so this one makes it 2.
    EXPECT_TRUE(platform_.PostMessageTo(own, kBmClick, 0, 0));
    EXPECT_TRUE(DispatchUntil([&] { return clicks == 2; }));
}

TEST_F(LinkPlatformTest, UsesTheCallbacksItIsGiven)
{
    int pending = 0, boxes = 0;
    gislink::WindowHandle foreground = 0;
    // The callbacks write to the locals above, which are declared first and so outlive the
    // platform.
    SocketLinkPlatform platform(*endpoint_, {.processPendingEvents = [&] { ++pending; },
                                             .showNotLinkedBox = [&] { ++boxes; },
                                             .setForegroundWindow = [&](gislink::WindowHandle w) { foreground = w; }});
    // Called through the interface, as the link sees the platform.
    gislink::LinkPlatform& link = platform;
    link.ProcessPendingEvents();
    link.ShowNotLinkedBox();
    link.SetForegroundWindow(77);
    EXPECT_EQ(pending, 1);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(foreground, 77u);
}

}  // namespace
}  // namespace winmsg::test
