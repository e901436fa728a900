#pragma once
// A whole sheet through the real GIS: `sis` as its own process (headless unless a case asks for
// its map window), linked over the socket layer; the wizard's real windows driven in this
// process; the map user's clicks and keys written to the GIS at the sample sheet's true
// positions.

#include "capture/dialog_answers.h"
#include "capture/wizard_driving.h"
#include "capture_pages/frm_area_no.h"
#include "capture_pages/frm_coordinate_system.h"
#include "capture_pages/frm_corners.h"
#include "capture_pages/frm_end_point_main.h"
#include "capture_pages/frm_trace_begin.h"
#include "capture_pages/frm_trace_dir.h"
#include "capture_pages/frm_trace_main.h"
#include "capture_pages/frm_trace_save.h"
#include "codepage/cp932.h"
#include "dataset/work_state.h"
#include "desktop/no_gis_box.h"
#include "gislink/link.h"
#include "shell/frm_main.h"
#include "wizard_pages.h"
#include "support/child_process.h"
#include "support/dataset_samples.h"
#include "support/private_folder.h"
#include "support/file_size_limit.h"
#include "support/qt_windows.h"
#include "support/read_only_folder.h"
#include "support/scripted_desktop.h"
#include "winmsg/endpoint.h"
#include "winmsg/qt_dispatcher.h"
#include "winmsg/socket_link_platform.h"
#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

namespace e2e {

namespace fs = std::filesystem;
using shell::WizardStep;
using testing_support::ChildProcess;
using capture_test::AnswerModals;
using capture_test::ChooseLocation;
using capture_test::TypeElevation;
using capture_test::Up;

// A point of the sample sheet, in zone IX metres, as its JSON gives it.
struct At {
    const char* x;
    const char* y;
};

inline std::string Click(const At& p) { return std::string("click ") + p.x + " " + p.y + "\n"; }

// Corners, lower-left first, counter-clockwise.
inline const At kCorners[] = {{"-7504.978", "9248.938"}, {"3752.489", "9246.527"}, {"3748.525", "18492.379"},
                       {"-7497.050", "18494.792"}};
// End points 3, 4, 5, 6, 12 and 10 of the sample sheet.
inline const At kE3{"-4125.122", "14794.192"}, kE4{"-299.882", "18491.580"}, kE5{"-75.016", "13128.966"},
    kE6{"3752.489", "9246.527"}, kE10{"-4127.738", "9246.695"}, kE12{"3750.032", "14978.940"};

class WholeSheetTest : public ::testing::Test {
protected:
    // How the GIS is started: headless, and not opening the wizard's main window itself.
    virtual std::vector<std::string> GisArguments() const { return {"--headless", "--no-auto-open"}; }
    // What the program's foreground request does: nothing unless a case asks for the program's own.
    virtual std::function<void(gislink::WindowHandle)> ForegroundRequest() const { return {}; }
    // The journal every pass is kept in; none unless a case asks for it.
    virtual shell::PassJournalKeeper* Journal() { return nullptr; }

    void SetUp() override
    {
        testing_support::EnsureQtApplication();
        folder_.LinkThisProcess();
        gis_ = std::make_unique<ChildProcess>(SIS_PATH, GisArguments());
        ASSERT_TRUE(gis_->WaitForErrors("serving the link window")) << gis_->Errors();

        endpoint_ = std::make_unique<winmsg::Endpoint>();
        dispatcher_ = std::make_unique<winmsg::QtDispatcher>(*endpoint_);
        // As the program wires it: a poll lets Qt's events run, and the endpoint with them.
        platform_ = std::make_unique<winmsg::SocketLinkPlatform>(
            *endpoint_, winmsg::SocketLinkPlatform::Callbacks{[this] {
                if (onPoll_)
                    std::exchange(onPoll_, nullptr)();
                QCoreApplication::processEvents();
            }, {}, ForegroundRequest()});
        link_ = std::make_unique<gislink::Link>(*platform_);
        const auto own = platform_->CreateOwnWindow("ThunderRT6FormDC", "frmListCaps",
                                                    [](const winmsg::Message&, winmsg::Delivery&) { return 0; });
        ASSERT_NE(gislink::GisLinkConnect(*link_, own), 0u);
        gislink::GisRelease(*link_, gislink::ReleaseFlag::ToUser);
        main_ = std::make_unique<shell::frmMain>(*link_, state_, desktop_, program::MakePage, Journal());
        main_->show();
        // Its activation discards any pass: Begin comes after it, as the user's choice does. A
        // journal's offer taken at once hides it for the resumed page instead.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return main_->isActiveWindow() || main_->CurrentPass().CurrentPage() != nullptr; }, 5000));
    }

    void TearDown() override
    {
        main_.reset();
        gis_.reset();
        link_.reset();
        platform_.reset();
        dispatcher_.reset();
        endpoint_.reset();
    }

    shell::WizardPage& Page() { return capture_test::ShownPage(*main_); }
    template <class Window>
    Window& Page(WizardStep step)
    {
        return capture_test::ShownPage<Window>(*main_, step);
    }
    static void Press(QWidget* control, Qt::Key key) { capture_test::Press(control, key); }
    static void ClickOn(QWidget* button) { capture_test::ClickOn(button); }

    // From the trace page's Start to the confirmation: the two end point picks, the direction
    // (0: A, 1: B) and the trace, each the map user's input to the GIS.
    capture_pages::frmTraceSave& Trace(capture_pages::frmTraceMain& page, const At& up, const At& down, int direction,
                                 const std::string& trace)
    {
        gis_->Write(Click(up) + Click(down));
        ClickOn(page.cmdStart);
        auto& dialog = Up<capture_pages::frmTraceDir>("frmTraceDir");
        for (int k = 0; k <= direction; ++k)
            Press(dialog.cboTraceDir, Qt::Key_Down);
        ClickOn(dialog.cmdOK);
        return TraceAgain(trace);
    }
    capture_pages::frmTraceSave& TraceAgain(const std::string& trace)
    {
        gis_->Write(trace);
        ClickOn(Up<capture_pages::frmTraceBegin>("frmTraceBegin").cmdStart);
        return Up<capture_pages::frmTraceSave>("frmTraceSave");
    }

    static std::string Expected() { return testing_support::SampleSheetPassBytes(); }

    // The opening page, the sheet number and the coordinate system of the sample sheet: the corners page.
    capture_pages::frmCorners& UpToTheCornersPage();
    // From the sheet number to the end points, over the sample sheet: the trace page.
    capture_pages::frmTraceMain& CaptureUpToTheTracePage();
    // Segment 1 of the sample pass kept: end point 5 up to end point 4 (direction B).
    void KeepOneSegment(capture_pages::frmTraceMain& trace)
    {
        ClickOn(Trace(trace, kE4, kE5, 1, "click -203.071 14394.072\nclick -322.714 15789.583\nclick -49.076 17201.613\nesc\n")
                    .cmdOK);
        ASSERT_EQ(state_.gSegmentCount, 1);
        ASSERT_EQ(main_->lstData->count(), 5);
    }
    // Segment 3 of the sample pass: end point 5 down to 6, traced with a take-back, discarded,
    // traced again with two take-backs and kept.
    void KeepTheLastSegment(capture_pages::frmTraceMain& trace)
    {
        ClickOn(Trace(trace, kE5, kE6, 0, "click 853.772 12081.731\nclick 1350.736 11730.428\nback\nesc\n").cmdCancel);
        ClickOn(TraceAgain("click 853.772 12081.731\nclick 1350.736 11730.428\nback\nclick 1923.012 11172.901\n"
                           "click 2485.141 10745.587\nback\nclick 2834.243 10108.121\nesc\n")
                    .cmdOK);
    }
    // OK on a confirmation whose GIS is gone: one box, the segment is not kept, the trace page
    // is back as it was, and what was kept before is saved.
    void ExpectOkAddsNothingAndTheRestSaves(capture_pages::frmTraceMain& trace, capture_pages::frmTraceSave& confirmation)
    {
        const QStringList kept = Lines(*main_->lstData);
        desktop_.boxes.clear();
        ClickOn(confirmation.cmdOK);
        ASSERT_EQ(desktop_.boxes.size(), 1u);
        EXPECT_EQ(desktop_.boxes[0].box, desktop::kNoGisBox);
        EXPECT_EQ(Lines(*main_->lstData), kept);
        EXPECT_EQ(state_.gSegmentCount, 1);
        EXPECT_EQ(capture_test::ShownWindow<capture_pages::frmTraceSave>("frmTraceSave"), nullptr);
        ExpectTheKeptSegmentsSave(trace, kept);
    }
    // The trace page back, the segments kept before the GIS went still in the list: a pick with
    // the GIS gone brings the page back at once, and the kept lines save.
    void ExpectTheKeptSegmentsSave(capture_pages::frmTraceMain& trace, const QStringList& kept)
    {
        ASSERT_TRUE(trace.isVisible());
        ASSERT_TRUE(trace.isEnabled());

        ClickOn(trace.cmdStart);
        ASSERT_TRUE(trace.isVisible());
        ASSERT_TRUE(trace.isEnabled());

        ClickOn(trace.cmdNext);
        const QString text = QString::fromStdString(codepage::Cp932ToUtf8(Save()));
        for (const QString& line : kept)
            EXPECT_TRUE(text.contains(line + "\r\n")) << line.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("\r\n  3  17 ")), kept.size());
    }
    // The save page's Enter with a file chosen: the file's bytes ("" when none was written).
    std::string Save()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("sheet.dat"));
        shell::WizardPage& save = Page();
        EXPECT_EQ(save.Step(), WizardStep::Save);
        desktop_.saveAnswers = {target};
        Press(&save, Qt::Key_Return);
        EXPECT_EQ(Page().Step(), WizardStep::Ending);
        QFile written(target);
        if (!written.open(QIODevice::ReadOnly))
            return {};
        return written.readAll().toStdString();
    }
    static QStringList Lines(const QListWidget& list)
    {
        QStringList lines;
        for (int k = 0; k < list.count(); ++k)
            lines.push_back(list.item(k)->text());
        return lines;
    }

    testing_support::PrivateFolder folder_{"sorvanta-e2e-"};
    // Runs once, at the next poll of a pick that waits.
    std::function<void()> onPoll_;
    std::unique_ptr<ChildProcess> gis_;
    std::unique_ptr<winmsg::Endpoint> endpoint_;
    std::unique_ptr<winmsg::QtDispatcher> dispatcher_;
    std::unique_ptr<winmsg::SocketLinkPlatform> platform_;
    std::unique_ptr<gislink::Link> link_;
    testing_support::ScriptedDesktop desktop_;
    dataset::WorkState state_;
    std::unique_ptr<shell::frmMain> main_;
};

}  // namespace e2e
