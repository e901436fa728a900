/*
 * Lets the user say from which of the two picked end points the trace runs, and puts that choice
 * into the work state. The constructor builds the controls and has Load fill the list from the end
 * point numbers stored there, so both must be known before the dialog is made. A choice in the
 * list opens OK; OK stores the direction, unloads the dialog and asks steps_ for the trace start,
 * while Cancel unloads it and abandons the segment.
 */
#include "capture_pages/frm_trace_dir.h"

#include "capture_pages/dialog_frame.h"
#include "capture_pages/info_box.h"
#include "capture_pages/segment_steps.h"
#include "capture/segments.h"
#include "dataset/work_state.h"
#include "desktop/desktop.h"
#include "gislink/command_text.h"

#include <QComboBox>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace capture_pages {
namespace {

const DialogDesign kDesign{"frmTraceDir", QStringLiteral("トレースする方向の選択"), QColor(0, 255, 255), {4695, 2895}};

const QString kInfo1 = QStringLiteral(
    " トレースする方向を，下のリストから\r\n"
    "選んで下さい．\r\n");
const QString kInfo2 = QStringLiteral(
    " # <ｷｬﾝｾﾙ> を押すと，端点の選択から\r\n"
    " # やり直します．\r\n");

const desktop::MessageBox kNothingSelectedBox{QStringLiteral("リストが選択されていません．"), QStringLiteral("注意"),
                                              desktop::BoxIcon::Exclamation};

// The number must fit 16 bits (-32768 to 32767) to come out unchanged.
QString NumberText(int endPoint) { return QString::fromStdString(gislink::StrForm(static_cast<std::int16_t>(endPoint))); }

}  // namespace

frmTraceDir::frmTraceDir(shell::PageContext& context, SegmentSteps& steps) : context_(context), steps_(steps)
{
    ApplyDialogDesign(*this, kDesign);
    // Places are left, top, width and height in twips: 120 + 4455 leaves the same 120 as right
    // margin in the width of 4695.
    picInfo = AddInfoBox(*this, "picInfo", {120, 120, 4455, 1215});
    txtInfo1 = AddInfoText(*picInfo, "txtInfo1", kInfo1, {60, 60, 4335, 495});
    txtInfo2 = AddInfoText(*picInfo, "txtInfo2", kInfo2, {60, 600, 4335, 495}, QColor(192, 0, 192));
    cboTraceDir = AddPickList(*this, "cboTraceDir", {480, 1560, 3735, 315});
    connect(cboTraceDir, &QComboBox::activated, this, &frmTraceDir::cboTraceDir_Click);

    cmdOK = AddButton(*this, "cmdOK", QStringLiteral("ＯＫ"), {840, 2160, 1215, 375});
    cmdOK->setEnabled(false);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmTraceDir::cmdOK_Click);
    cmdCancel = AddButton(*this, "cmdCancel", QStringLiteral("ｷｬﾝｾﾙ"), {2640, 2160, 1215, 375});
    connect(cmdCancel, &QPushButton::clicked, this, &frmTraceDir::cmdCancel_Click);

    // The dialog passes its focus on to the list.
    cboTraceDir->setFocus();
    Load();
}

void frmTraceDir::Load()
{
    const dataset::WorkState& state = context_.state;
    // The row order carries meaning: row 0 is upstream, row 1 downstream, and cmdOK_Click hands
    // the bare index to ChooseTraceDirection.
    cboTraceDir->addItem(QStringLiteral("A.上流側の端点(") + NumberText(state.gUpstreamEndPoint) +
                         QStringLiteral(")からトレース"));
    cboTraceDir->addItem(QStringLiteral("B.下流側の端点(") + NumberText(state.gDownstreamEndPoint) +
                         QStringLiteral(")からトレース"));
    // A combo box selects the first item added to it by itself; -1 undoes that, so the user has to
    // choose.
    cboTraceDir->setCurrentIndex(-1);
}

void frmTraceDir::Activate()
{
    PlaceDialog(*this, kDesign, context_.desktop);
    // The user has just clicked the downstream end point in the GIS's window.
    BringToForeground(context_.link, *this);
}

// activated fires only on a user's choice, so the changes Load makes to the list leave OK
// disabled.
void frmTraceDir::cboTraceDir_Click() { cmdOK->setEnabled(true); }

void frmTraceDir::cmdOK_Click()
{
    if (cboTraceDir->currentIndex() < 0) {
        context_.desktop.ShowMessageBox(this, kNothingSelectedBox);
        cboTraceDir->setFocus();
        return;
    }
    capture::ChooseTraceDirection(context_.state, cboTraceDir->currentIndex());
    Unload(*this);
    steps_.ShowTraceStart();
}

// Both end points are picked again by the next Start.
void frmTraceDir::cmdCancel_Click()
{
    Unload(*this);
    steps_.AbandonSegment();
}

bool frmTraceDir::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Activate();
    return QDialog::event(event);
}

void frmTraceDir::reject() { cmdCancel->click(); }

}  // namespace capture_pages
