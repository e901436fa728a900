// Messages to this process's windows run on the Qt event loop.

#include "winmsg/peer_process.h"
#include "winmsg/peer_protocol.h"

#include "winmsg/qt_dispatcher.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace winmsg::test {
namespace {

using QtLoop = TwoProcessTest;

TEST_F(QtLoop, RunsAPostedMessage)
{
    // QCoreApplication keeps a reference to argc, so the variable must live as long as app.
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    QtDispatcher dispatcher(*endpoint_);
    ServingPeer peer = StartPeer();

    QEventLoop loop;
    bool clicked = false;
    const Handle own = endpoint_->CreateWindow("Sorvanta", "qt", [&](const Message& m, Delivery&) {
        clicked = m.message == kBmClick;
        loop.quit();
        return 0;
    });
    // The answer 1 says that the peer has posted the click. The test doesn't call Wait itself, so
    // handling it is left to the Qt loop.
    ASSERT_EQ(endpoint_->SendMessage(peer.window, kPostBack, kBmClick, static_cast<std::int32_t>(own)), 1);
    // quit() ends the loop with 0 and the timer with 1, which is how the check below tells arrival
    // from time-out.
    QTimer::singleShot(5000, &loop, [&] { loop.exit(1); });
    EXPECT_EQ(loop.exec(), 0) << "nothing arrived within 5 s";
    EXPECT_TRUE(clicked);
}

}  // namespace
}  // namespace winmsg::test
