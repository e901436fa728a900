/*
 * Wizard page that takes the column and row number of a sheet. Key presses are filtered by the
 * page itself, while pasted and committed text goes through GuardEntry; the rules for both come
 * from capture. A change in either box works out anew whether Next is enabled, and Next hands the
 * two numbers to the pass before the page turns. When the page is shown by Back, the boxes are
 * filled from the work state.
 */
#include "capture_pages/frm_area_no.h"

#include "capture_pages/entry_guard.h"
#include "capture/entry_rules.h"
#include "capture_pages/typed_key.h"
#include "dataset/pass_model.h"
#include "dataset/work_state.h"
#include "desktop/desktop.h"
#include "desktop/fonts.h"
#include "desktop/widget_look.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace capture_pages {
namespace {

const shell::PageDesign kDesign{"frmAreaNo", shell::WizardStep::AreaNo, QStringLiteral("図郭番号の入力"),
                                QColor(255, 255, 192), {4335, 1560}};

constexpr int kMaxDigits = 3;

QLabel* MakeCaption(QWidget& page, const char* name, const QString& caption, desktop::TwipsRect place)
{
    auto* label = new QLabel(caption, &page);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(desktop::Font(desktop::kProportionalGothic, 11.25, desktop::Underline));
    desktop::SetTwipsGeometry(*label, place);
    return label;
}

QLineEdit* MakeNumberBox(QWidget& page, const char* name, desktop::TwipsRect place)
{
    auto* box = new QLineEdit(&page);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The box cuts longer text to this length, pasted text included, so at most three characters
    // reach the number check.
    box->setMaxLength(kMaxDigits);
    box->setFont(desktop::Font(QStringLiteral("Arial"), 12, desktop::Italic));
    desktop::SetTwipsGeometry(*box, place);
    return box;
}

// Empty when SheetNumber does not take the box's text. The Next button's state and its handler
// both read the boxes through this function, so they cannot disagree about what counts as a
// number.
std::optional<std::int16_t> NumberIn(const QLineEdit& box) { return capture::SheetNumber(box.text().toStdString()); }

}  // namespace

frmAreaNo::frmAreaNo(shell::PageContext& context) : WizardPage(context, kDesign)
{
    lblInfo = new QLabel(QStringLiteral(" 図郭番号を入力して下さい．"), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblInfo->setAlignment(Qt::AlignCenter);
    lblInfo->setFont(desktop::Font(desktop::kProportionalGothic, 12));
    desktop::SetBackground(*lblInfo, Qt::white);
    // Sized only after the frame and font are set, because both enter into the size hint.
    lblInfo->adjustSize();
    lblInfo->move(desktop::Pixels(675), desktop::Pixels(120));

    lblCapColumn = MakeCaption(*this, "lblCapColumn", QStringLiteral("<列>番号："), {120, 720, 1095, 255});
    txtEnterColumn = MakeNumberBox(*this, "txtEnterColumn", {1200, 600, 855, 420});
    lblCapRow = MakeCaption(*this, "lblCapRow", QStringLiteral("<行>番号："), {2280, 720, 1095, 255});
    txtEnterRow = MakeNumberBox(*this, "txtEnterRow", {3360, 600, 855, 420});
    for (QLineEdit* box : {txtEnterColumn, txtEnterRow}) {
        // GuardEntry adds a second filter to the same box. Their order does not matter: this page
        // looks at key presses, the other one at input method events.
        box->installEventFilter(this);
        GuardEntry(*box,
                   {capture::SheetNumberTextAccepted,
                    [](std::u32string_view committed, std::string_view) { return capture::SheetNumberCommitAccepted(committed); }},
                   [this] { this->context.desktop.Beep(); });
        // One handler serves both boxes, since the state of Next depends on the two together.
        connect(box, &QLineEdit::textChanged, this, &frmAreaNo::txtEnter_Change);
    }

    // After the boxes, so that the column box comes first in the tab order and has the focus.
    AddBackButton({240, 1080, 1095, 375});
    AddNextButton(shell::kNextCaption, {1440, 1080, 1095, 375}, false);
    MakeDefault(*cmdNext);
    AddCancelButton({3000, 1080, 975, 375});
}

void frmAreaNo::ShownByBack()
{
    // Setting a new text emits textChanged, so txtEnter_Change brings Next up to date and nothing
    // more is needed here.
    txtEnterColumn->setText(QString::number(context.state.gAreaColumn));
    txtEnterRow->setText(QString::number(context.state.gAreaRow));
}

// True swallows the key, false lets the box have it. Enter, Esc and keys for which TypedCharacter
// gives no character are let through unjudged, so that they keep their usual effect.
bool frmAreaNo::txtEnter_KeyPress(const QKeyEvent& key)
{
    if (IsEnterOrEsc(key))
        return false;
    const std::optional<char32_t> typed = TypedCharacter(key);
    if (!typed || capture::SheetNumberKeyAccepted(*typed))
        return false;
    context.desktop.Beep();
    return true;
}

void frmAreaNo::txtEnter_Change()
{
    cmdNext->setEnabled(NumberIn(*txtEnterColumn).has_value() && NumberIn(*txtEnterRow).has_value());
}

void frmAreaNo::cmdNext_Click()
{
    // Next is enabled only while both boxes hold a sheet number.
    context.pass.SetSheet(NumberIn(*txtEnterColumn).value_or(0), NumberIn(*txtEnterRow).value_or(0));
    // Turned last, so that the sheet is already in the pass when the page is left.
    GoNext();
}

bool frmAreaNo::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses of the two number boxes are decided here; other events go on to WizardPage,
    // whose own filtering would otherwise be lost.
    if ((watched == txtEnterColumn || watched == txtEnterRow) && event->type() == QEvent::KeyPress)
        return txtEnter_KeyPress(static_cast<const QKeyEvent&>(*event));
    return WizardPage::eventFilter(watched, event);
}

}  // namespace capture_pages
