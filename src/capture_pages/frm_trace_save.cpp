#include "capture_pages/frm_trace_save.h"

#include "capture_pages/conversion_boxes.h"
#include "capture_pages/dialog_frame.h"
#include "capture_pages/info_box.h"
#include "capture_pages/segment_steps.h"
#include "capture/segments.h"
#include "dataset/pass_journal.h"
#include "dataset/pass_model.h"
#include "dataset/work_state.h"
#include "desktop/desktop.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace capture_pages {
namespace {

const DialogDesign kDesign{"frmTraceSave", QStringLiteral("データ保存の確認"), QColor(255, 255, 0), {4935, 2895}};

const QColor kChoiceColour(0, 0, 192);

// The segment count is a byte.
const desktop::MessageBox kSegmentLimitBox{QStringLiteral("河道区分は２５５本までしか保存できません．"),
                                           QStringLiteral("注意"), desktop::BoxIcon::Exclamation,
                                           desktop::BoxButtons::Ok, true};

}  // namespace

frmTraceSave::frmTraceSave(shell::PageContext& context, SegmentSteps& steps) : context_(context), steps_(steps)
{
    ApplyDialogDesign(*this, kDesign);
    picInfo = AddInfoBox(*this, "picInfo", {120, 120, 4695, 2055});
    txtInfo1 = AddInfoText(*picInfo, "txtInfo1", QStringLiteral(" 河道区分を正しくトレースできましたか？"),
                           {60, 60, 4575, 255});
    txtInfo21 = AddInfoText(*picInfo, "txtInfo21", QStringLiteral("入力されたデータを保存しても良いなら <OK>"),
                            {300, 420, 4335, 255}, kChoiceColour);
    txtInfo22 = AddInfoText(*picInfo, "txtInfo22", QStringLiteral(" トレースをやり直すなら <ｷｬﾝｾﾙ>"),
                            {300, 720, 4335, 255}, kChoiceColour);
    txtInfo3 = AddInfoText(*picInfo, "txtInfo3", QStringLiteral(" どちらかのボタンを選んで，クリックして下さい．"),
                           {60, 1080, 4575, 255});
    txtInfo4 = AddInfoText(*picInfo, "txtInfo4",
                           QStringLiteral("# <ｷｬﾝｾﾙ>ボタンを押すと，この河道区分の\r\n"
                                          "# トレースを開始する前に戻ります．\r\n"),
                           {60, 1440, 4575, 495}, QColor(192, 0, 0));

    cmdOK = AddButton(*this, "cmdOK", QStringLiteral("ＯＫ"), {840, 2340, 1215, 375});
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmTraceSave::cmdOK_Click);
    cmdCancel = AddButton(*this, "cmdCancel", QStringLiteral("ｷｬﾝｾﾙ"), {2880, 2340, 1215, 375});
    connect(cmdCancel, &QPushButton::clicked, this, &frmTraceSave::cmdCancel_Click);
    Load();
}

void frmTraceSave::Load() { PlaceDialog(*this, kDesign, context_.desktop); }

void frmTraceSave::cmdOK_Click()
{
    // Refused before anything is converted: the segment stays as traced, Cancel still works. A
    // segment traced again takes the place of one already counted.
    if (!capture::SegmentRoomLeft(context_.state) && !context_.pass.Retracing()) {
        context_.desktop.ShowMessageBox(this, kSegmentLimitBox);
        return;
    }
    capture::Converted<dataset::Segment> converted = capture::ConvertSegment(context_.link, context_.state);
    if (converted.failure) {
        // The segment is neither kept nor counted, and the page comes back. A GIS that still
        // runs loses the traced legs too: they belong to no segment now.
        ShowConversionFailure(context_.desktop, this, *converted.failure);
        if (*converted.failure == capture::ConversionFailure::NotConverted)
            capture::DiscardSegmentDrawing(context_.link, context_.state);
        else
            dataset::NoteTracing(context_.state, false);
        Unload(*this);
        steps_.AbandonSegment();
        return;
    }
    context_.pass.KeepSegment(std::move(converted.parts));
    Unload(*this);
    steps_.SegmentKept();
}

// The end points and the direction stay as chosen; the same segment is traced again.
void frmTraceSave::cmdCancel_Click()
{
    capture::DiscardSegmentDrawing(context_.link, context_.state);
    Unload(*this);
    steps_.ShowTraceStart();
}

}  // namespace capture_pages
