/*
 * Drives the real main window and its pages against an in-process GIS and reports what passed
 * between them. A message from the link goes through RecordedGis::SendMessageTo, which records it,
 * calls onSent and then lets the engine act, so GisDiesAt and GisCannotConvertAt can spoil the
 * very message they count. Sent, PageMessages and SentStartingWith read that same record, which
 * Forget empties. A test first shows a page with ShowPage or ShowPageByBack and then acts on it;
 * Type, Enter, Press and Click run pending Qt events before they return, so results can be read at
 * once.
 */
#include "capture_fixture.h"

#include "codepage/cp932.h"
#include "gislink/link.h"
#include "support/modal.h"
#include "wizard_pages.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace capture_test {
namespace {

// Works backwards from the number: each known name is registered again until one yields the same
// number, and the prefix is cut off, so WM_GISLINK_EXECUTE gives "EXECUTE". An unknown number
// gives "?".
std::string NameOf(const sis::InProcessLinkPlatform& gis, std::uint32_t message)
{
    auto& platform = const_cast<sis::InProcessLinkPlatform&>(gis);
    for (std::string_view name : gislink::kLinkMessageNames)
        if (platform.RegisterMessage(name) == message)
            return std::string(name.substr(std::string_view("WM_GISLINK_").size()));
    return "?";
}

}  // namespace

std::int32_t RecordedGis::SendMessageTo(gislink::WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                                        std::int32_t lParam)
{
    SentMessage m{NameOf(*this, message), {}, {}, wParam};
    if (m.name == "EXECUTE" || m.name == "REQUEST") {
        // The atom is the low 16 bits of wParam. Its text is copied before the message goes on, so
        // the record does not depend on what the receiver does with the atom; an atom not in the
        // table leaves both texts empty.
        if (const std::string* bytes = Atoms().Find(static_cast<gislink::Atom>(wParam & 0xFFFF))) {
            m.bytes = *bytes;
            m.command = codepage::Cp932ToUtf8(*bytes);
        }
    }
    sent.push_back(std::move(m));
    // The hook gets a reference into sent, so it must not send a message or call Forget while it
    // still uses it.
    if (onSent)
        onSent(sent.back());
    // Read after the hook, so that a hook can blank the message it has just heard. On a message
    // other than REQUEST the flag stays set for the next request.
    const bool blank = blankReply && sent.back().name == "REQUEST";
    const std::int32_t result = InProcessLinkPlatform::SendMessageTo(window, message, wParam, lParam);
    if (!blank)
        return result;
    // The flag serves one request. The engine's own reply atom is removed because the caller gets
    // the empty one instead and never learns of the first.
    blankReply = false;
    Atoms().Remove(static_cast<gislink::Atom>(result & 0xFFFF));
    return Atoms().Add("");
}

CaptureTest::CaptureTest()
{
    // Qt needs its application object before the first widget, and frmMain is built below.
    testing_support::EnsureQtApplication();
    engine.SetLogSink([this](std::string_view line) { gisLog.emplace_back(line); });
    gis.UseScriptedUser(&user);
    // Inside a Qt handler an exception cannot pass: fail, and let the waiting page unwind on Esc.
    user.OnExhausted([] { ADD_FAILURE() << "a pick waits but the scripted user has no input left"; });
    // As the program's own platform does: the poll lets the windows' events run.
    gis.onProcessPendingEvents = [] { QApplication::processEvents(); };
    // Connecting and handing control back send messages of their own; Forget drops them so that a
    // test's record starts empty.
    gislink::GisLinkConnect(link, kOwnWindow);
    gislink::GisRelease(link, gislink::ReleaseFlag::ToUser);
    Forget();
    state.ResetForPass();
    main = std::make_unique<shell::frmMain>(link, state, desktop, program::MakePage);
}

void CaptureTest::TearDown()
{
    // Goes first so that the main window's own windows are not counted as left behind. Helpers
    // that reach through main cannot be used after this.
    main.reset();
    EXPECT_EQ(testing_support::LeftoverWindows(), QStringList()) << "windows left behind";
    EXPECT_EQ(user.Remaining(), 0u) << "scripted input no pick asked for";
}

namespace {

// The joining space is there even without a command: GETARG becomes "GETARG ", which both "GETARG"
// and "GET" match.
bool StartsSo(const SentMessage& m, const std::string& start) { return (m.name + ' ' + m.command).starts_with(start); }

}  // namespace

void CaptureTest::GisDiesAt(const std::string& start, int nth)
{
    // The count lives in the hook and starts at this call: with nth 2 the first match leaves 1 and
    // the second reaches 0 and stops the GIS. There is one hook, so a later call here or to
    // GisCannotConvertAt replaces this one.
    gis.onSent = [this, start, left = nth](const SentMessage& m) mutable {
        if (StartsSo(m, start) && --left == 0)
            gis.SetGisRunning(false);
    };
}

void CaptureTest::GisCannotConvertAt(int nth)
{
    gis.onSent = [this, left = nth](const SentMessage& m) mutable {
        if (StartsSo(m, kConversionRequest) && --left == 0)
            gis.blankReply = true;
    };
}

int CaptureTest::SentStartingWith(const std::string& start) const
{
    return static_cast<int>(std::count_if(gis.sent.begin(), gis.sent.end(),
                                          [&](const SentMessage& m) { return StartsSo(m, start); }));
}

shell::WizardPage& CaptureTest::Shown()
{
    shell::WizardPage* page = CurrentPage();
    // Throws because an ASSERT cannot leave a function that returns a reference.
    if (page == nullptr)
        throw std::logic_error("no page is shown");
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page));
    return *page;
}

shell::WizardPage& CaptureTest::ShowPage(shell::WizardStep step)
{
    main->CurrentPass().Begin();
    // Opening has no step before it to go on from, so Begin alone has to show it.
    if (step != shell::WizardStep::Opening)
        main->CurrentPass().Next(shell::Preceding(step));
    return Shown();
}

shell::WizardPage& CaptureTest::ShowPageByBack(shell::WizardStep step)
{
    main->CurrentPass().Begin();
    main->CurrentPass().Back(shell::Following(step));
    return Shown();
}

shell::WizardPage* CaptureTest::CurrentPage() const { return main->CurrentPass().CurrentPage(); }

shell::WizardStep CaptureTest::CurrentStep() const
{
    shell::WizardPage* page = CurrentPage();
    if (page == nullptr)
        throw std::logic_error("no page is shown");
    return page->Step();
}

shell::PageContext CaptureTest::Context()
{
    return {main->Pass(), state, desktop, main->CurrentPass(), link};
}

void CaptureTest::Type(QWidget* control, const QString& keys)
{
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_NE(control, nullptr);
    for (const QChar key : keys) {
        // QTest names keys by ASCII only; a full-width character comes as the text of a key the
        // keyboard has no code for, as an input method delivers it.
        if (key.unicode() < 0x80)
            QTest::keyClick(control, key.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(key), Qt::NoModifier);
    }
    QApplication::processEvents();
}

void CaptureTest::Enter(QLineEdit* box, WayIn way, const QString& text)
{
    ASSERT_NE(box, nullptr);
    box->setFocus();
    // Moves the cursor to the end and drops any selection, so the new text is appended and does
    // not replace what is there.
    box->end(false);
    switch (way) {
    case WayIn::Typed: Type(box, text); return;
    case WayIn::Committed: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
        break;
    }
    case WayIn::Pasted:
        QApplication::clipboard()->setText(text);
        box->paste();
        break;
    case WayIn::Dropped: {
        QMimeData data;
        data.setText(text);
        // Two pixels inside the right edge at half height, past the end of a short text: a box 100
        // by 20 gives (98, 10).
        const QPointF at(box->width() - 2, box->height() / 2.0);
        // The drag has to enter the box before it can be dropped there, so the two events go in
        // this order.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        break;
    }
    }
    QApplication::processEvents();
}

void CaptureTest::Press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    ASSERT_NE(control, nullptr);
    QTest::keyClick(control, key, modifiers);
    QApplication::processEvents();
}

void CaptureTest::Click(QWidget* button)
{
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString() << " is not shown";
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

void CaptureTest::OnNextModal(std::function<void(QWidget& modal)> action)
{
    testing_support::OnNextModal(std::move(action));
}

void CaptureTest::AnswerElevations(QStringList typed)
{
    if (typed.isEmpty())
        return;
    // Each action takes one text and arms the next action before it clicks OK. With {"5", "7"} the
    // first dialog gets 5 and arms {"7"}; the second gets 7 and arms nothing.
    OnNextModal([this, typed](QWidget& modal) mutable {
        EXPECT_EQ(modal.objectName(), QStringLiteral("frmInputZ"));
        const QString keys = typed.takeFirst();
        // The next dialog can only come once this one is gone.
        AnswerElevations(typed);
        QTest::keyClicks(modal.findChild<QLineEdit*>(QStringLiteral("txtInputZ")), keys);
        auto* ok = modal.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isEnabled()) << "OK is disabled after " << keys.toStdString();
        ok->click();
    });
}

std::vector<std::string> CaptureTest::Sent() const
{
    std::vector<std::string> lines;
    for (const SentMessage& m : gis.sent) {
        std::string line = m.name;
        if (!m.command.empty())
            line += " " + m.command;
        // Shown as a signed 16-bit number, so a wParam of 0xFFFF reads "RELEASE -1".
        if (m.name == "RELEASE")
            line += " " + std::to_string(static_cast<std::int16_t>(m.wParam));
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> CaptureTest::PageMessages() const
{
    // The filter goes by text alone: a GISGETINT& request or a RELEASE 0 that a page sent by
    // itself would be dropped too.
    std::vector<std::string> kept;
    for (const std::string& line : Sent())
        if (!line.starts_with("REQUEST GISGETINT& ") && !line.starts_with("REQUEST GISGETSTR$ ") &&
            !line.starts_with("EXECUTE GISSWITCHCOMMAND ") && line != "RELEASE 0")
            kept.push_back(line);
    return kept;
}

QStringList CaptureTest::Lines(const QListWidget& list)
{
    QStringList lines;
    for (int row = 0; row < list.count(); ++row)
        lines << list.item(row)->text();
    return lines;
}

QStringList CaptureTest::StrayWindows() const
{
    // processEvents does not reliably run deferred deletions, so they are sent explicitly;
    // otherwise a dialog closed with deleteLater could still be listed.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    // Climbs the whole parent chain, since a window may hang from a widget inside the main window.
    const auto ownedByMain = [this](const QObject* object) {
        for (; object != nullptr; object = object->parent())
            if (object == main.get())
                return true;
        return false;
    };
    QStringList names;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (ownedByMain(window) || window == CurrentPage() || window == main->CurrentPass().CurrentStrip())
            continue;
        names << (window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                 : window->objectName());
    }
    // Qt promises no order for its top-level widgets; sorting gives tests a stable list to
    // compare.
    return testing_support::Sorted(names);
}

}  // namespace capture_test
