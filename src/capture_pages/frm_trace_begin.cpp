/*
 * Leads the user through tracing one river segment, from the instructions to the last click in the
 * GIS. Start hides the dialog, sets up a TraceCapture on the shared work state and answers the
 * steps it reports with boxes or the elevation dialog until the trace ends. Control then passes to
 * SegmentSteps: to the confirmation after a finished trace, or to AbandonSegment after Cancel or a
 * lost GIS. The dialog is unloaded before each of these hand-overs.
 */
#include "capture_pages/frm_trace_begin.h"

#include "capture_pages/conversion_boxes.h"
#include "capture_pages/dialog_frame.h"
#include "capture_pages/frm_input_z.h"
#include "capture_pages/info_box.h"
#include "capture_pages/qt_events.h"
#include "capture_pages/segment_steps.h"
#include "capture/segments.h"
#include "capture/trace_capture.h"
#include "dataset/work_state.h"
#include "shell/page_flow.h"
#include "desktop/desktop.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace capture_pages {
namespace {

const DialogDesign kDesign{"frmTraceBegin", QStringLiteral("トレースの開始"), QColor(255, 128, 255), {5055, 3180}};

const QString kInfo = QStringLiteral(
    "　トレースを開始します．\r\n"
    "　端点の次にデータを記録する点から，河道を順に\r\n"
    " クリックしていきます．\r\n");
const QString kInfo2 = QStringLiteral(
    "# １つ前に入力したデータを消す場合には，[BS]\r\n"
    "# キーを押して下さい．\r\n");
const QString kInfo3 = QStringLiteral(
    "　到着する端点の１つ前の地点をクリックしたら， \r\n"
    " [Esc]キーを押して下さい．\r\n"
    "\r\n"
    "　<開始>ボタンで始めます．\r\n");

const desktop::MessageBox kClickAlongBox{
    QStringLiteral("河道に沿ってクリックしていって下さい．\r"
                   "反対側の端点に着いたら，クリックではなく[Esc]キーを押して下さい．"),
    {}, desktop::BoxIcon::Information};
const desktop::MessageBox kEnterHintBox{
    QStringLiteral("標高値を入力する点では[Enter]キーを押して，\r"
                   "表示されるメッセージに従って下さい．"),
    {}, desktop::BoxIcon::Information};
const desktop::MessageBox kElevationPointQuestion{
    QStringLiteral("標高値を入力する地点ですね．\r"
                   "続けるなら<はい>，入力しないなら<いいえ>を\r"
                   "それぞれクリックして下さい．"),
    QStringLiteral("確認"), desktop::BoxIcon::Question, desktop::BoxButtons::YesNo, true};
const desktop::MessageBox kNothingTracedBox{QStringLiteral("まだトレースされていません．"), QStringLiteral("注意"),
                                            desktop::BoxIcon::Exclamation, desktop::BoxButtons::Ok, true};
// The point table's counts are 16-bit.
const desktop::MessageBox kPointLimitBox{QStringLiteral("座標を記録できる点は全部で３２７６７点までです．"),
                                         QStringLiteral("注意"), desktop::BoxIcon::Exclamation,
                                         desktop::BoxButtons::Ok, true};

}  // namespace

// Both the context and the steps are held by reference and must outlive the dialog.
frmTraceBegin::frmTraceBegin(shell::PageContext& context, SegmentSteps& steps) : context_(context), steps_(steps)
{
    ApplyDialogDesign(*this, kDesign);
    picInfo = AddInfoBox(*this, "picInfo", {120, 120, 4815, 2400});
    txtInfo = AddInfoText(*picInfo, "txtInfo", kInfo, {60, 60, 4695, 735});
    txtInfo2 = AddInfoText(*picInfo, "txtInfo2", kInfo2, {60, 840, 4695, 495}, QColor(192, 0, 0));
    txtInfo3 = AddInfoText(*picInfo, "txtInfo3", kInfo3, {60, 1380, 4695, 975});

    cmdStart = AddButton(*this, "cmdStart", QStringLiteral("開始"), {1080, 2640, 1215, 375});
    cmdStart->setDefault(true);
    connect(cmdStart, &QPushButton::clicked, this, &frmTraceBegin::cmdStart_Click);
    cmdCancel = AddButton(*this, "cmdCancel", QStringLiteral("ｷｬﾝｾﾙ"), {2760, 2640, 1215, 375});
    connect(cmdCancel, &QPushButton::clicked, this, &frmTraceBegin::cmdCancel_Click);
    Load();
}

void frmTraceBegin::Load() { PlaceDialog(*this, kDesign, context_.desktop); }

void frmTraceBegin::cmdStart_Click()
{
    // Not even the two end points of a segment fit behind the dataset's points.
    if (!capture::TraceRoomLeft(context_.state)) {
        // The refusal comes before anything is hidden or taken over, so the dialog stays open for
        // Cancel and resumed_ keeps its value.
        context_.desktop.ShowMessageBox(this, kPointLimitBox);
        return;
    }
    context_.flow.BeforeStep();
    // A resumed trace is built from what the work state still holds of it, a new one without that.
    // Either way the object is constructed in place, with no copy made.
    capture::TraceCapture trace = resumed_ ? capture::TraceCapture(context_.link, context_.state, QtEventsRun(),
                                                                   capture::ResumedTrace(context_.state))
                                           : capture::TraceCapture(context_.link, context_.state, QtEventsRun());
    resumed_ = false;
    hide();
    // Both hint boxes are shown between TakeOver and Start, so the first step is not asked for
    // until the user has closed them.
    trace.TakeOver();
    context_.desktop.ShowMessageBox(this, kClickAlongBox);
    context_.desktop.ShowMessageBox(this, kEnterHintBox);
    // Each step is answered before Resume asks for the next. Inside the switch, continue goes on
    // to Resume, while break leaves only the switch and reaches the break after it, which ends the
    // loop.
    for (capture::Next next = trace.Start();; next = trace.Resume()) {
        switch (next) {
        case capture::Next::ConfirmElevationPoint:
            // Yes only informs the trace; the elevation dialog opens when the trace reports
            // AskElevation. After No, the trace simply resumes.
            if (context_.desktop.ShowMessageBox(this, kElevationPointQuestion) == desktop::BoxAnswer::Yes)
                trace.ElevationPointWanted();
            continue;
        // The result is passed on even when it is empty, which happens if the elevation dialog was
        // closed from outside.
        case capture::Next::AskElevation: trace.ElevationEntered(AskElevation(context_)); continue;
        // Reaching the limit does not end the trace: the box is shown and the trace resumes.
        case capture::Next::RefuseAtLimit: context_.desktop.ShowMessageBox(this, kPointLimitBox); continue;
        case capture::Next::NothingToTakeBack: context_.desktop.ShowMessageBox(this, kNothingTracedBox); continue;
        case capture::Next::GisGone:
            // No GIS to convert the trace: it is given up, the segments kept stay.
            ShowGisGone(context_.desktop, this);
            Unload(*this);
            steps_.AbandonSegment();
            return;
        default: break;
        }
        break;
    }
    Unload(*this);
    steps_.ShowConfirmation();
}

void frmTraceBegin::cmdCancel_Click()
{
    Unload(*this);
    steps_.AbandonSegment();
}

// QDialog calls reject for Esc and for the window's close button. Sending both through the Cancel
// button makes them unload the dialog and abandon the segment; the inherited reject would only
// close the dialog, and steps_ would not hear of it.
void frmTraceBegin::reject() { cmdCancel->click(); }

}  // namespace capture_pages
