/*
 * Runs the input of river segments one after another, from the page's Start button back to the
 * page. cmdStart_Click hides the page and has both end points picked; from then on the page passes
 * itself to each dialog as SegmentSteps, and the dialogs call back to have the next one made.
 * step_ points to the dialog made last. AbandonSegment and SegmentKept enable and show the page
 * again, and Activate clears away a hidden dialog left in step_.
 */
#include "capture_pages/frm_trace_main.h"

#include "capture_pages/conversion_boxes.h"
#include "capture_pages/dialog_frame.h"
#include "capture_pages/frm_trace_begin.h"
#include "capture_pages/frm_trace_dir.h"
#include "capture_pages/frm_trace_save.h"
#include "capture_pages/info_box.h"
#include "capture_pages/qt_events.h"
#include "capture/segment_end_pick.h"
#include "capture/segments.h"
#include "dataset/work_state.h"
#include "shell/page_flow.h"
#include "desktop/desktop.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace capture_pages {
namespace {

const shell::PageDesign kDesign{"frmTraceMain", shell::WizardStep::Trace, QStringLiteral("流路位置データの入力"),
                                QColor(192, 192, 255), {5160, 4665}};

const QString kInfo1 = QStringLiteral(
    "　河道区分毎に流路位置データの入力を行います．\r\n"
    "　以下の要領でトレースを行って下さい．\r\n");
const QString kInfo2 = QStringLiteral(
    " １．入力する河道区分の両端にあたる端点を，\r\n"
    " 　　上流側から順番に選択する．\r\n"
    " ２．トレースを行う方向を指定する． \r\n"
    " ３．河道をトレースする．\r\n"
    " ４．データを保存．\r\n"
    " ５．１～４ を繰り返す．\r\n");
const QString kInfo3 = QStringLiteral(
    "　図郭内にある全ての河道区分のトレースが終了\r\n"
    " した場合には，<次へ>ボタンで先へ進んで下さい．\r\n"
    "　<開始>ボタンで作業を始めます．\r\n");
const QString kInfo4 = QStringLiteral(
    "　　**注意**\r\n"
    "　トレースした座標の保存は図郭単位で行われます．\r\n"
    "　途中で作業を中止すると，データは保存されません．\r\n");

const desktop::MessageBox kPickInfoBox{
    QStringLiteral("マウスを近づけると 'Point'と表示されるところが端点です．\r"
                   "端点の選択は，これから入力する河道区分のみに対して行って下さい．"),
    {}, desktop::BoxIcon::Information};

desktop::MessageBox NotPickedBox(const QString& again)
{
    return {QStringLiteral("端点が正しく選択できませんでした．\r") + again, QStringLiteral("注意"),
            desktop::BoxIcon::Exclamation, desktop::BoxButtons::Ok, true};
}
const desktop::MessageBox kUpstreamNotPickedBox = NotPickedBox(QStringLiteral("上流側端点の選択からやり直して下さい．"));
const desktop::MessageBox kDownstreamNotPickedBox =
    NotPickedBox(QStringLiteral("下流側端点の選択からやり直して下さい．"));

}  // namespace

frmTraceMain::frmTraceMain(shell::PageContext& context) : WizardPage(context, kDesign)
{
    picInfo = AddInfoBox(*this, "picInfo", {120, 120, 4800, 3840});
    txtInfo1 = AddInfoText(*picInfo, "txtInfo1", kInfo1, {60, 60, 4680, 495});
    txtInfo2 = AddInfoText(*picInfo, "txtInfo2", kInfo2, {60, 600, 4680, 1455}, QColor(0, 0, 128));
    txtInfo3 = AddInfoText(*picInfo, "txtInfo3", kInfo3, {60, 2100, 4680, 735});
    txtInfo4 = AddInfoText(*picInfo, "txtInfo4", kInfo4, {60, 2940, 4680, 735}, QColor(255, 0, 0));

    cmdStart = AddButton("cmdStart", QStringLiteral("開始"), {240, 4080, 1095, 375});
    MakeDefault(*cmdStart);
    connect(cmdStart, &QPushButton::clicked, this, &frmTraceMain::cmdStart_Click);
    AddBackButton({1560, 4080, 1095, 375});
    AddNextButton(shell::kNextMnemonicCaption, {2760, 4080, 1095, 375}, false);
    AddCancelButton({3960, 4080, 975, 375});
}

// A pass that ends while a segment dialog is up takes the dialog with it.
frmTraceMain::~frmTraceMain() { delete step_; }

void frmTraceMain::Activate()
{
    DiscardSteps();
    // One counted segment is enough for Next; with a count of 0 the button is left as it is.
    if (context.state.gSegmentCount != 0)
        cmdNext->setEnabled(true);
}

void frmTraceMain::cmdStart_Click()
{
    context.flow.BeforeStep();
    // The pick lets pending window events run (QtEventsRun), so the page is disabled beforehand
    // and cannot take a second Start meanwhile.
    setEnabled(false);
    hide();
    capture::SegmentEndPick pick(context.link, context.state, QtEventsRun());
    pick.TakeOver();
    context.desktop.ShowMessageBox(this, kPickInfoBox);
    capture::Next next = pick.Resume();
    // Each miss shows the box for the end Which() names and then resumes the same pick; two misses
    // show two boxes. Any other result leaves the loop, finished or not, so Complete() decides
    // below.
    for (; next == capture::Next::NotAnEndPoint; next = pick.Resume())
        context.desktop.ShowMessageBox(
            this, pick.Which() == capture::SegmentEnd::Upstream ? kUpstreamNotPickedBox : kDownstreamNotPickedBox);
    if (!pick.Complete()) {
        // Esc at either pick, or the GIS gone: the page comes back as it was; an upstream pick
        // made stays stored.
        setEnabled(true);
        show();
        if (next == capture::Next::GisGone)
            ShowGisGone(context.desktop, this);
        return;
    }
    ShowDirectionChoice();
}

void frmTraceMain::TakeUpWorkUnderWay()
{
    setEnabled(false);
    hide();
    ShowTraceStart();
    // The cast holds because ShowTraceStart has just put a frmTraceBegin into step_; the two must
    // change together.
    static_cast<frmTraceBegin*>(step_.data())->TakeUpTraceUnderWay();
}

// The confirmation again, over the trace's legs drawn again: OK keeps it, Cancel traces again.
void frmTraceMain::TakeUpClosedTrace()
{
    setEnabled(false);
    hide();
    capture::DrawClosedTrace(context.link, context.state);
    ShowConfirmation();
}
void frmTraceMain::ShowDirectionChoice() { ShowStep<frmTraceDir>(); }

void frmTraceMain::ShowTraceStart() { ShowStep<frmTraceBegin>(); }

void frmTraceMain::ShowConfirmation() { ShowStep<frmTraceSave>(); }

void frmTraceMain::AbandonSegment()
{
    // Enabling the page does not lift a disabling set on a button itself, so Start is enabled
    // separately.
    setEnabled(true);
    cmdStart->setEnabled(true);
    show();
}

void frmTraceMain::SegmentKept()
{
    setEnabled(true);
    // Must come before the setFocus below, as a disabled widget takes no focus.
    cmdNext->setEnabled(true);
    show();
    cmdNext->setFocus();
}

template <class Dialog>
void frmTraceMain::ShowStep()
{
    // Overwriting step_ lets go of the previous dialog, which must have unloaded itself by then.
    // show() returns at once, and the dialog's buttons carry the steps on.
    step_ = new Dialog(context, *this);
    step_->show();
}

// Each showing makes its dialog anew; one that unloaded itself is already on its way out.
void frmTraceMain::DiscardSteps()
{
    // A visible dialog is still in use and stays. deleteLater waits for the event loop, because
    // the dialog's own click handler may still be running when the page comes back.
    if (step_ != nullptr && !step_->isVisible())
        step_->deleteLater();
}

}  // namespace capture_pages
