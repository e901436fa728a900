/*
 * Runs a session of end point clicks in the GIS and turns the result into the end point lines of
 * the pass. Start hides the page and lets CollectEndPoints answer the requests of an
 * EndPointCapture until the run ends; then the page comes back and PutEndPoints converts the
 * recorded points through the GIS link. Points are stored in the shared work state during the run,
 * but the pass model receives them only after a successful conversion, and Start enables Next only
 * after that.
 */
#include "capture_pages/frm_end_point_main.h"

#include "capture_pages/conversion_boxes.h"
#include "capture_pages/dialog_frame.h"
#include "capture/end_point_capture.h"
#include "capture/end_points.h"
#include "capture_pages/qt_events.h"
#include "capture_pages/frm_end_point_location.h"
#include "capture_pages/info_box.h"
#include "dataset/pass_model.h"
#include "dataset/work_state.h"
#include "shell/page_flow.h"
#include "desktop/desktop.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <utility>

namespace capture_pages {
namespace {

const shell::PageDesign kDesign{"frmEndPointMain", shell::WizardStep::EndPoints, QStringLiteral("端点の入力"),
                                QColor(255, 224, 192), {5730, 3345}};

const QString kInfo1 = QStringLiteral(
    " 河道の上・下流端と合流点の位置をクリックすると，\r\n"
    "端点の位置情報と標高値を入力するダイアログが順に\r\n"
    "表示されます．\r\n"
    " 端点を入力する順序は任意です．\r\n");
const QString kInfo2 = QStringLiteral(
    " 全ての端点を入力したら，[Esc]キーを押して下さい．\r\n"
    " <入力開始>で始めます．\r\n");

const desktop::MessageBox kNothingEnteredBox{QStringLiteral("まだ入力されていません．"), QStringLiteral("注意"),
                                             desktop::BoxIcon::Exclamation, desktop::BoxButtons::Ok, true};
const desktop::MessageBox kEndPointLimitBox{QStringLiteral("端点は２５５個までしか入力できません．"),
                                            QStringLiteral("注意"), desktop::BoxIcon::Exclamation,
                                            desktop::BoxButtons::Ok, true};

}  // namespace

frmEndPointMain::frmEndPointMain(shell::PageContext& context) : WizardPage(context, kDesign)
{
    picInfo = AddInfoBox(*this, "picInfo", {120, 120, 5370, 2520});
    lblInfo1 = AddInfoLabel(*picInfo, "lblInfo1", QStringLiteral(" 河道区分の端点の入力を行います．"),
                        {60, 120, 5175, 255});
    txtInfo1 = AddInfoText(*picInfo, "txtInfo1", kInfo1, {60, 480, 5175, 1095});
    txtInfo2 = AddInfoText(*picInfo, "txtInfo2", kInfo2, {60, 1740, 5175, 615});

    cmdStart = AddButton("cmdStart", QStringLiteral("入力開始"), {240, 2760, 1215, 375});
    MakeDefault(*cmdStart);
    connect(cmdStart, &QPushButton::clicked, this, &frmEndPointMain::cmdStart_Click);
    AddBackButton({1680, 2760, 1095, 375});
    AddNextButton(shell::kNextMnemonicCaption, {2880, 2760, 1095, 375}, false);
    AddCancelButton({4440, 2760, 1095, 375});
}

void frmEndPointMain::OnLoad()
{
    // Back from the trace page, or from the corners page after a run that ended too short.
    if (context.pass.EndPointLinesStand())
        cmdNext->setEnabled(true);
}

void frmEndPointMain::cmdStart_Click()
{
    context.flow.BeforeStep();
    setEnabled(false);
    hide();
    // Next stays off unless this run ends in converted lines: a lost GIS, too few end points or a
    // failed conversion each return early and leave it disabled.
    cmdNext->setEnabled(false);
    // Reads and clears the flag in one step, so going on holds for a single Start. When it was
    // set, StartEndPoints is skipped and the run continues from the end points already there.
    const bool goingOn = std::exchange(runUnderWay_, false);
    if (!goingOn)
        context.pass.StartEndPoints();

    const bool gisGone = !CollectEndPoints(goingOn);
    setEnabled(true);
    show();
    if (gisGone) {
        // The end points clicked stay recorded, as after Esc; nothing is asked of a GIS gone.
        ShowGisGone(context.desktop, this);
        return;
    }

    // A single end point makes no segment: no lines yet.
    if (context.state.gEndPointCount < dataset::kMinEndPointsForLines)
        return;
    if (!PutEndPoints())
        return;
    // Enabling comes first, because a disabled button does not take the focus.
    cmdNext->setEnabled(true);
    cmdNext->setFocus();
}

bool frmEndPointMain::CollectEndPoints(bool goingOn)
{
    capture::EndPointCapture run(context.link, context.state, QtEventsRun());
    // The first step comes from Start or Continue, each later one from Resume, which is called
    // only when the dialog or box for the previous step has closed. The loop has no condition of
    // its own and ends through the returns below.
    for (capture::Next next = goingOn ? run.Continue() : run.Start();; next = run.Resume()) {
        switch (next) {
        case capture::Next::AskLocation: {
            frmEndPointLocation location(context, run.Clicked());
            // The result of exec is not needed: the dialog has stored the point itself after OK,
            // or stored nothing after Cancel, and the run resumes the same way.
            location.exec();
            break;
        }
        case capture::Next::RefuseAtLimit: context.desktop.ShowMessageBox(this, kEndPointLimitBox); break;
        case capture::Next::NothingToTakeBack: context.desktop.ShowMessageBox(this, kNothingEnteredBox); break;
        case capture::Next::GisGone: return false;
        // A step not named above ends the run normally, with the GIS still there.
        default: return true;
        }
    }
}

// All or nothing: after a failure the pass model is left untouched, and true is returned only once
// SetEndPoints has taken over the converted parts.
bool frmEndPointMain::PutEndPoints()
{
    capture::Converted<std::vector<dataset::EndPoint>> converted = capture::ConvertEndPoints(context.link, context.state);
    if (converted.failure) {
        // As after Esc with too few end points, which stay recorded.
        ShowConversionFailure(context.desktop, this, *converted.failure);
        return false;
    }
    context.pass.SetEndPoints(std::move(converted.parts));
    return true;
}

}  // namespace capture_pages
