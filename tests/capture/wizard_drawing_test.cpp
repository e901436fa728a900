// The recorded wizard (support/wizard_drawing.h), whose commands the GIS's tests and the
// interpreter fuzzer take as the wizard's, drives the plain steps as the pages do: a run through
// the real pages draws exactly what the recorder sends for the same run.

#include "capture_pages/frm_end_point_main.h"
#include "capture_pages/frm_trace_begin.h"
#include "capture_pages/frm_trace_dir.h"
#include "capture_pages/frm_trace_main.h"
#include "capture_pages/frm_trace_save.h"

#include "segment_helpers.h"
#include "support/wizard_drawing.h"

#include <QComboBox>
#include <QPushButton>

#include <gmock/gmock.h>

namespace capture_test {
namespace {

using shell::WizardStep;
using testing::ElementsAreArray;
using testing_support::WizardDrawing;

// Each entry gives the position with the elevation as z, then the location code. The page run
// types that z and picks that code, while the recorder is given the position alone.
const EndPoint kA{{135.5, 34.75, 12.3}, 5};
const EndPoint kB{{135.6, 34.8, 5}, 0};
const EndPoint kC{{135.7, 34.85, -3.25}, 8};
const sis::MapPoint kP1{135.52, 34.76, 0};
const sis::MapPoint kP2{135.54, 34.77, 0};
const sis::MapPoint kP3{135.56, 34.78, 0};

// z stays 0 because a click carries no height; the one elevation in the trace is passed separately
// to ElevationPoint.
geometry::MapPoint Clicked(const sis::MapPoint& p) { return {p.x, p.y, 0}; }
Input On(const sis::MapPoint& p) { return ClickAt(p.x, p.y); }

class WizardDrawingTest : public SegmentTest {
protected:
    // Recorded before any case links the fixture's GIS: the recorder has a link of its own.
    static void SetUpTestSuite()
    {
        WizardDrawing run;
        run.StartEndPoints();
        for (const EndPoint& p : {kA, kB, kC})
            run.AddEndPoint(p.at);
        // The take-back removes kC, the end point added last, and answers to the TakeBack key in
        // the page run.
        run.TakeBackEndPoint();
        endPointRun = Executes(run.Commands());

        WizardDrawing trace;
        trace.AddEndPoint(kA.at);
        trace.AddEndPoint(kB.at);
        trace.EndEndPoints();
        // Drops the commands that drew the end points, so the expected run begins at BeginSegment;
        // the page test seeds its end points instead of picking them.
        trace.ClearRecord();
        // End points go by the order they were added, from 1: kA is 1 and kB is 2.
        trace.BeginSegment(1, 2);
        trace.ClickPoint(Clicked(kP1));
        trace.ElevationPoint(Clicked(kP2), 123.4);
        trace.ClickPoint(Clicked(kP3));
        trace.TakeBackPoint();
        trace.FinishSegment();
        trace.DiscardSegment();
        traceRun = Executes(trace.Commands());
    }

    // The recorder gives bare commands and the link's log has each one behind EXECUTE, so the
    // prefix lets the two lists be compared line for line.
    static std::vector<std::string> Executes(const std::vector<std::string>& commands)
    {
        std::vector<std::string> lines;
        for (const std::string& command : commands)
            lines.push_back("EXECUTE " + command);
        return lines;
    }
    // What the pages drew: their executed commands but for the prompts and the pick's switch.
    std::vector<std::string> Drawn() const
    {
        std::vector<std::string> drawn;
        for (const std::string& line : Sent())
            if (line.starts_with("EXECUTE ") && !line.starts_with("EXECUTE GISPROMPT ") &&
                !line.starts_with("EXECUTE GISSWITCHCOMMAND "))
                drawn.push_back(line);
        return drawn;
    }
    // Filled once by SetUpTestSuite and only read by the cases.
    static inline std::vector<std::string> endPointRun;
    static inline std::vector<std::string> traceRun;
};

TEST_F(WizardDrawingTest, AnEndPointRunWithATakeBackDrawsAsThePageDoes)
{
    auto& page = Show<capture_pages::frmEndPointMain>(WizardStep::EndPoints);
    // Each click raises two dialogs, the location and then the elevation, so three clicks need six
    // answers in that order.
    std::deque<ModalStep> dialogs;
    for (const EndPoint& p : {kA, kB, kC}) {
        user.ClickAt(p.at.x, p.at.y);
        dialogs.push_back(Location(p.code));
        dialogs.push_back(Elevation(QString::number(p.at.z)));
    }
    AnswerModals(std::move(dialogs));
    user.Press(sis::UserKey::TakeBack).Press(sis::UserKey::Escape);

    Click(page.cmdStart);

    // Two empty lists would compare equal, so a recorder that sent nothing has to fail here.
    ASSERT_THAT(endPointRun, testing::Not(testing::IsEmpty()));
    EXPECT_THAT(Drawn(), ElementsAreArray(endPointRun));
    EndPass();
}

TEST_F(WizardDrawingTest, ATraceWithAnElevationPointATakeBackAndADiscardDrawsAsThePagesDo)
{
    SeedEndPoints({kA, kB});
    auto& page = Show<capture_pages::frmTraceMain>(WizardStep::Trace);
    Script({On(kA.at), On(kB.at)});
    Click(page.cmdStart);
    auto* direction = Shown<capture_pages::frmTraceDir>("frmTraceDir");
    ASSERT_NE(direction, nullptr);
    Press(direction->cboTraceDir, Qt::Key_Down);  // from the upstream end point
    Click(direction->cmdOK);
    desktop.boxAnswers = {desktop::BoxAnswer::Yes};
    AnswerModals({Elevation(QStringLiteral("123.4"))});
    // Enter ahead of kP2 makes it the elevation point that takes 123.4, BackSpace takes kP3 back
    // and Esc finishes the segment, in the recorder's order.
    Script({On(kP1), kEnter, On(kP2), On(kP3), kBackSpace, kEsc});
    auto* begin = Shown<capture_pages::frmTraceBegin>("frmTraceBegin");
    ASSERT_NE(begin, nullptr);
    Click(begin->cmdStart);
    auto* save = Shown<capture_pages::frmTraceSave>("frmTraceSave");
    ASSERT_NE(save, nullptr);
    // Cancelling the save is the page's side of DiscardSegment.
    Click(save->cmdCancel);

    ASSERT_THAT(traceRun, testing::Not(testing::IsEmpty()));
    EXPECT_THAT(Drawn(), ElementsAreArray(traceRun));
    EndPass();
}

}  // namespace
}  // namespace capture_test
