#pragma once
// The capture pages as a test meets them: the real main window with its three lists, the
// scripted desktop, and the GIS engine in this process with a scripted user answering every
// pick. Helpers show any page of a pass, act on its controls as the user does, answer the modal
// dialogs a page opens, and read what the GIS was sent and holds.

#include "dataset/work_state.h"
#include "shell/frm_main.h"
#include "shell/page_context.h"
#include "shell/wizard_page.h"
#include "shell/wizard_step.h"
#include "sis/engine/engine.h"
#include "sis/engine/in_process_link_platform.h"
#include "sis/engine/scripted_user.h"
#include "support/qt_windows.h"
#include "support/scripted_desktop.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QWidget;

namespace capture_test {

// One link message as the wizard sent it.
struct SentMessage {
    std::string name;     // "TAKEOVER", "RELEASE", "EXECUTE", "REQUEST", "GETARG", ...
    std::string command;  // EXECUTE and REQUEST: the command text, UTF-8
    std::string bytes;    // the same as it travelled, code page 932
    std::uint32_t wParam = 0;
};

// The in-process GIS, recording each message on its way in.
class RecordedGis : public sis::InProcessLinkPlatform {
public:
    using InProcessLinkPlatform::InProcessLinkPlatform;

    std::vector<SentMessage> sent;
    // Hears each message once it is recorded, before the GIS has it.
    std::function<void(const SentMessage&)> onSent;
    // Set from onSent: the request on its way gets an empty reply, as from a GIS that runs but
    // has no answer.
    bool blankReply = false;

    std::int32_t SendMessageTo(gislink::WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                               std::int32_t lParam) override;
};

class CaptureTest : public ::testing::Test {
protected:
    // The link window's handle, as start-up advertises it.
    static constexpr gislink::WindowHandle kOwnWindow = 0x0BEE;

    CaptureTest();
    // Closes what is left of the pass and the main window, then fails the case if a window is
    // still there or the scripted user was given input no pick asked for.
    void TearDown() override;

    // --- the pass
    // The page of that step as Next on the page before it shows it. The work state starts as
    // Begin leaves it and stays as the test set it (ShowPage does not reset it). The step before
    // is marked done on the strip.
    shell::WizardPage& ShowPage(shell::WizardStep step);
    // The page as Back from the page after it shows it (its ShownByBack runs).
    shell::WizardPage& ShowPageByBack(shell::WizardStep step);
    template <class Page>
    Page& Show(shell::WizardStep step)
    {
        return Cast<Page>(ShowPage(step));
    }
    template <class Page>
    Page& ShowByBack(shell::WizardStep step)
    {
        return Cast<Page>(ShowPageByBack(step));
    }
    // The page shown now; nullptr when none (the pass was cancelled or not begun).
    shell::WizardPage* CurrentPage() const;
    shell::WizardStep CurrentStep() const;
    // What a page of the pass hands the dialogs it opens.
    shell::PageContext Context();

    // --- as the user acts
    // Each character as a key press to the control, in order (any character, not only ASCII).
    void Type(QWidget* control, const QString& keys);
    void Press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The other ways text reaches a box: an input method's commit, a paste from the clipboard (as
    // the box's context menu does it) and a drop at the end of the text.
    enum class WayIn { Typed, Committed, Pasted, Dropped };
    void Enter(QLineEdit* box, WayIn way, const QString& text);
    void Click(QWidget* button);
    // Runs the action inside the next modal window's own loop, once it is up (see
    // support/modal.h). An action may call it again for a modal window that comes after.
    void OnNextModal(std::function<void(QWidget& modal)> action);
    // The elevation dialogs to come, in order: each gets the keys typed into its box and OK.
    void AnswerElevations(QStringList typed);

    // --- what the GIS was sent and holds
    // "TAKEOVER", "RELEASE 1", "EXECUTE <command text>", "REQUEST <command text>", "GETARG", ...
    // since the fixture linked or since the last Forget().
    std::vector<std::string> Sent() const;
    void Forget() { gis.sent.clear(); }
    // Sent() as a page's own steps: a pick shows as its poll alone (GETARG); its requests, its
    // switch to the picking command and its release with 0 are the pick routine's business.
    std::vector<std::string> PageMessages() const;
    sis::MapModel& Map() { return engine.Map(); }
    // The GIS dies as the nth message (from 1) that starts so reaches it ("GETARG", "REQUEST
    // GISGETLATLONHGTFROMAXES$"): that one and every later message find no GIS.
    void GisDiesAt(const std::string& start, int nth);
    void GisDiesAtConversion(int nth) { GisDiesAt(kConversionRequest, nth); }
    // The GIS runs on but brings no position back for the nth conversion (from 1).
    void GisCannotConvertAt(int nth);
    static inline const std::string kConversionRequest = "REQUEST GISGETLATLONHGTFROMAXES$ ";
    // How many messages sent since the last Forget() start so.
    int SentStartingWith(const std::string& start) const;

    // --- what the windows show
    static QStringList Lines(const QListWidget& list);
    QListWidget& lstCorners() const { return *main->lstCorners; }
    QListWidget& lstEndPnt() const { return *main->lstEndPnt; }
    QListWidget& lstData() const { return *main->lstData; }
    // Every window there is (shown or not, once pending deletions ran) but the main window with
    // its menus, the strip and the page of the pass: what a dialog left behind.
    QStringList StrayWindows() const;

    testing_support::ScriptedDesktop desktop;
    dataset::WorkState state;
    sis::Engine engine;
    RecordedGis gis{engine};
    gislink::Link link{gis};
    sis::ScriptedUser user;
    std::vector<std::string> gisLog;
    std::unique_ptr<shell::frmMain> main;

private:
    template <class Page>
    static Page& Cast(shell::WizardPage& page)
    {
        auto* typed = dynamic_cast<Page*>(&page);
        if (typed == nullptr)
            throw std::logic_error("the page shown is " + page.objectName().toStdString());
        return *typed;
    }
    shell::WizardPage& Shown();
};

}  // namespace capture_test
