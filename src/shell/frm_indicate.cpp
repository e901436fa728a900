/*
 * Draws a strip of step boxes joined by arrows and recolours the boxes as a pass moves on. The
 * constructor creates the labels from left to right at fixed twip positions and then places the
 * strip at the bottom left. Afterwards the Mark methods change the look of one step at a time,
 * finding its box through StepLabel. Background and text colour are set independently, so a box
 * can be grey with red text.
 */
#include "shell/frm_indicate.h"

#include "desktop/fonts.h"
#include "desktop/placement.h"
#include "desktop/widget_look.h"

#include <QLabel>

namespace shell {
namespace {

constexpr desktop::TwipsSize kSize{8865, 465};
// Shared by boxes and arrows, which keeps them on one line.
constexpr int kLabelTop = 120;
constexpr int kLabelHeight = 255;

const QColor kStripColour(255, 192, 192);
const QColor kReachedColour(192, 192, 192);
const QColor kDoneColour(255, 0, 0);
const QColor kOpenColour(0, 0, 0);

QLabel* MakeLabel(QWidget& strip, const char* name, const QString& caption, int left, int width)
{
    auto* label = new QLabel(caption, &strip);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    desktop::SetTwipsGeometry(*label, {left, kLabelTop, width, kLabelHeight});
    return label;
}

QLabel* MakeStepLabel(QWidget& strip, const char* name, const QString& caption, int left, int width)
{
    QLabel* label = MakeLabel(strip, name, caption, left, width);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setFont(desktop::Font(desktop::kProportionalGothic, 11.25));
    desktop::SetBackground(*label, Qt::white);
    desktop::SetTextColour(*label, Qt::black);
    return label;
}

QLabel* MakeArrowLabel(QWidget& strip, const char* name, int left)
{
    // The width fits the layout below, where an arrow overlaps the box on either side by 15 twips:
    // lblStart ends at 120 + 735 = 855 and lblArrow1 covers 840 to 1095, while lblAreaNo starts at
    // 1080. Changing one width means moving everything to its right.
    QLabel* label = MakeLabel(strip, name, QStringLiteral("→"), left, 255);
    label->setFont(desktop::Font(desktop::kProportionalGothic, 9.75, desktop::Bold));
    return label;
}

}  // namespace

// The strip has no parent, so its creator must delete it. The focus flag here and
// WA_ShowWithoutActivating below keep it from taking the keyboard from the window in use when it
// appears.
frmIndicate::frmIndicate(desktop::Desktop& desktop)
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), desktop_(desktop)
{
    setObjectName(QStringLiteral("frmIndicate"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameStyle(QFrame::WinPanel | QFrame::Raised);
    desktop::SetBackground(*this, kStripColour);
    desktop::SetFixedTwipsSize(*this, kSize);

    lblStart = MakeStepLabel(*this, "lblStart", QStringLiteral("ｽﾀｰﾄ"), 120, 735);
    lblArrow1 = MakeArrowLabel(*this, "lblArrow1", 840);
    lblAreaNo = MakeStepLabel(*this, "lblAreaNo", QStringLiteral("図郭番号"), 1080, 1095);
    lblArrow2 = MakeArrowLabel(*this, "lblArrow2", 2160);
    lblCoordinate = MakeStepLabel(*this, "lblCoordinate", QStringLiteral("座標系"), 2400, 855);
    lblArrow3 = MakeArrowLabel(*this, "lblArrow3", 3240);
    lblCorners = MakeStepLabel(*this, "lblCorners", QStringLiteral("四隅の座標"), 3480, 1335);
    lblArrow4 = MakeArrowLabel(*this, "lblArrow4", 4800);
    lblEndPoints = MakeStepLabel(*this, "lblEndPoints", QStringLiteral("端点"), 5040, 615);
    lblArrow5 = MakeArrowLabel(*this, "lblArrow5", 5640);
    lblTrace = MakeStepLabel(*this, "lblTrace", QStringLiteral("河道のﾄﾚｰｽ"), 5880, 1335);
    lblArrow6 = MakeArrowLabel(*this, "lblArrow6", 7200);
    lblSave = MakeStepLabel(*this, "lblSave", QStringLiteral("ﾌｧｲﾙに保存"), 7440, 1335);
    Load();
}

void frmIndicate::Load() { desktop::PlaceBottomLeft(*this, kSize, desktop_); }

// Gives null for Ending, which has no box on the strip, so callers must test the result. With no
// default case, a compiler can warn when a new step is left out.
QLabel* frmIndicate::StepLabel(WizardStep step) const
{
    switch (step) {
    case WizardStep::Opening: return lblStart;
    case WizardStep::AreaNo: return lblAreaNo;
    case WizardStep::CoordinateSystem: return lblCoordinate;
    case WizardStep::Corners: return lblCorners;
    case WizardStep::EndPoints: return lblEndPoints;
    case WizardStep::Trace: return lblTrace;
    case WizardStep::Save: return lblSave;
    case WizardStep::Ending: break;
    }
    return nullptr;
}

// The grey stays once set: MarkDone and MarkOpen touch the text colour only.
void frmIndicate::MarkReached(WizardStep step)
{
    if (QLabel* label = StepLabel(step))
        desktop::SetBackground(*label, kReachedColour);
}

void frmIndicate::MarkDone(WizardStep step) { SetTextColour(step, kDoneColour); }

void frmIndicate::MarkOpen(WizardStep step) { SetTextColour(step, kOpenColour); }

void frmIndicate::SetTextColour(WizardStep step, QColor colour)
{
    // A step without a box is passed over silently.
    if (QLabel* label = StepLabel(step))
        desktop::SetTextColour(*label, colour);
}

}  // namespace shell
