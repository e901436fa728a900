#include "capture_pages/frm_corners.h"

#include "capture_pages/conversion_boxes.h"
#include "capture/corner_capture.h"
#include "capture_pages/qt_events.h"
#include "capture_pages/dialog_frame.h"
#include "capture_pages/info_box.h"
#include "capture/geographic.h"
#include "dataset/pass_model.h"
#include "dataset/work_state.h"
#include "shell/page_flow.h"
#include "desktop/desktop.h"

#include <QFrame>
#include <QLabel>
#include <QTextDocument>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <algorithm>


namespace capture_pages {
namespace {

const shell::PageDesign kDesign{"frmCorners", shell::WizardStep::Corners, QStringLiteral("四隅の座標の入力"),
                                QColor(224, 224, 224), {4815, 2625}};

const QString kInstruction = QStringLiteral("図郭の四隅を反時計回りで，左下角から順にマウスでクリックして下さい．\r\n");
const QString kRedWords = QStringLiteral("反時計回り");

// Lays the red words exactly over their place in the instruction's first line.
void PlaceOver(QPlainTextEdit& words, QPlainTextEdit& text, int position)
{
    QTextCursor cursor(text.document());
    cursor.setPosition(position);
    const QPoint start = text.viewport()->mapTo(words.parentWidget(), text.cursorRect(cursor).topLeft());
    cursor.setPosition(position + static_cast<int>(words.toPlainText().size()));
    const QPoint end = text.viewport()->mapTo(words.parentWidget(), text.cursorRect(cursor).bottomLeft());
    // The words' own text starts behind the same margin as the instruction's.
    const int margin = static_cast<int>(text.document()->documentMargin());
    words.setLineWrapMode(QPlainTextEdit::NoWrap);
    words.setGeometry(QRect(start, end).adjusted(-margin, -margin, margin, margin));
}

}  // namespace

frmCorners::frmCorners(shell::PageContext& context) : WizardPage(context, kDesign)
{
    picInfo = AddInfoBox(*this, "picInfo", {120, 120, 4575, 1815});
    lblInfo1 = AddInfoLabel(*picInfo, "lblInfo1", QStringLiteral("図郭の四隅の座標を入力します．"), {120, 120, 4335, 255});
    txtInfo1 = AddInfoText(*picInfo, "txtInfo1", kInstruction, {120, 480, 4335, 735});
    txtInfo2 = AddInfoText(*picInfo, "txtInfo2", kRedWords, {}, QColor(255, 0, 0));
    PlaceOver(*txtInfo2, *txtInfo1, static_cast<int>(kInstruction.indexOf(kRedWords)));
    lblInfo2 = AddInfoLabel(*picInfo, "lblInfo2", QStringLiteral("<入力開始>で始めます．"), {120, 1320, 4335, 255});

    cmdStart = AddButton("cmdStart", QStringLiteral("入力開始"), {240, 2040, 1095, 375});
    MakeDefault(*cmdStart);
    connect(cmdStart, &QPushButton::clicked, this, &frmCorners::cmdStart_Click);
    AddBackButton({1440, 2040, 1095, 375});
    AddNextButton(shell::kNextMnemonicCaption, {2640, 2040, 1095, 375}, false);
    AddCancelButton({3840, 2040, 855, 375});
}

void frmCorners::OnLoad()
{
    // Back from the end point page: the corners of this pass stand.
    if (context.state.gCornersDone)
        cmdNext->setEnabled(true);
}

// As the page stood after the fourth corner: Next enabled, and Enter's.
void frmCorners::TakeUpWorkUnderWay()
{
    cmdNext->setEnabled(true);
    cmdNext->setFocus();
}

void frmCorners::cmdStart_Click()
{
    context.flow.BeforeStep();
    // The user works in the GIS alone until the four corners are clicked.
    setEnabled(false);
    hide();
    capture::CornerCapture corners(context.link, QtEventsRun());
    const capture::Next next = corners.Run();
    if (!corners.Complete()) {
        // Abandoned, or the GIS went: what stood before Start stands.
        setEnabled(true);
        show();
        if (next == capture::Next::GisGone)
            ShowGisGone(context.desktop, this);
        return;
    }
    // The page is still disabled here: Next's own setting, not what the page makes of it.
    const bool nextWasEnabled = cmdNext->isEnabledTo(this);
    cmdNext->setEnabled(true);
    setEnabled(true);
    show();
    cmdNext->setFocus();

    const capture::Conversion converted = capture::ToGeographic(context.link, corners.Corners(), context.state.gCoordinateSystem);
    if (converted.failure) {
        // As after Esc: the lines and Next of before Start stand.
        ShowConversionFailure(context.desktop, this, *converted.failure);
        cmdNext->setEnabled(nextWasEnabled);
        return;
    }
    dataset::Corners positions{};
    std::copy_n(converted.positions.begin(), std::min(converted.positions.size(), positions.size()), positions.begin());
    context.pass.ReplaceCorners(positions);
}

void frmCorners::cmdNext_Click()
{
    context.state.gCornersDone = true;
    GoNext();
}

}  // namespace capture_pages
