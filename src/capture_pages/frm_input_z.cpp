/*
 * Asks for one elevation in a modal dialog with a single number box. Typed keys go through the
 * event filter before the box sees them, and each change of the text then goes through
 * txtInputZ_Change, which clears values out of range, shortens surplus decimals and sets the state
 * of OK. OK keeps the number in confirmed_, which AskElevation hands to its caller. The rules for
 * keys, range and decimals come from the capture functions; the dialog reacts with a beep, a box
 * or a changed text.
 */
#include "capture_pages/frm_input_z.h"

#include "capture_pages/dialog_frame.h"
#include "capture_pages/entry_guard.h"
#include "capture/entry_rules.h"
#include "capture_pages/typed_key.h"
#include "desktop/desktop.h"
#include "desktop/widget_look.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace capture_pages {
namespace {

const DialogDesign kDesign{"frmInputZ", QStringLiteral("標高値の入力"), QColor(192, 192, 192), {3600, 1755}};
// Seven characters hold both ends of the range with two decimals: -400.00 and 8848.00 are seven
// long.
constexpr int kMaxCharacters = 7;

const desktop::MessageBox kTooLargeBox{QStringLiteral("標高値が大きすぎます．"), QStringLiteral("警告"),
                                       desktop::BoxIcon::Critical};
const desktop::MessageBox kTooSmallBox{QStringLiteral("標高値が小さすぎます．"), QStringLiteral("警告"),
                                       desktop::BoxIcon::Critical};

// Changes a copy of the label's own font, so the family and size set up by AddLabel stay and only
// the weight differs.
QLabel* AddBoldLabel(QWidget& dialog, const char* name, const QString& caption, desktop::TwipsRect place,
                     Qt::Alignment alignment)
{
    QLabel* label = AddLabel(dialog, name, caption, place);
    label->setAlignment(alignment);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

std::optional<double> AskElevation(shell::PageContext& context)
{
    // A new dialog for each question starts with confirmed_ empty, so an empty result tells the
    // caller that OK was not used.
    frmInputZ dialog(context.desktop, context.link);
    dialog.Load();
    dialog.exec();
    QApplication::processEvents();
    return dialog.Confirmed();
}

frmInputZ::frmInputZ(desktop::Desktop& desktop, gislink::Link& link) : desktop_(desktop), link_(link)
{
    ApplyDialogDesign(*this, kDesign);

    lblInfo1 = AddBoldLabel(*this, "lblInfo1", QStringLiteral("標高値を入力して下さい．"), {120, 120, 3240, 255},
                            Qt::AlignCenter);
    lblInfo2 = AddLabel(*this, "lblInfo2", QStringLiteral("(小数第３位以上は入力できません)"), {120, 420, 3240, 255});
    lblInfo2->setAlignment(Qt::AlignCenter);
    desktop::SetTextColour(*lblInfo2, QColor(0, 0, 128));

    txtInputZ = new QLineEdit(this);
    txtInputZ->setObjectName(QStringLiteral("txtInputZ"));
    txtInputZ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtInputZ->setMaxLength(kMaxCharacters);
    QFont italic = txtInputZ->font();
    italic.setItalic(true);
    txtInputZ->setFont(italic);
    desktop::SetTwipsGeometry(*txtInputZ, {840, 780, 1455, 360});
    txtInputZ->installEventFilter(this);
    GuardEntry(*txtInputZ, {capture::ElevationTextAccepted, capture::ElevationCommitAccepted}, [this] { desktop_.Beep(); });
    connect(txtInputZ, &QLineEdit::textChanged, this, &frmInputZ::txtInputZ_Change);

    lblM = AddBoldLabel(*this, "lblM", QStringLiteral("m"), {2355, 840, 255, 255}, Qt::AlignLeft | Qt::AlignVCenter);

    cmdOK = AddButton(*this, "cmdOK", QStringLiteral("ＯＫ"), {1260, 1260, 1095, 375});
    cmdOK->setEnabled(false);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmInputZ::cmdOK_Click);

    // The dialog's focus goes on to the box whenever the dialog gets it.
    txtInputZ->setFocus();
}

// The constructor does not call this, so it has to be called before exec, as AskElevation does.
void frmInputZ::Load()
{
    PlaceDialog(*this, kDesign, desktop_);
    BringToForeground(link_, *this);
}

// A key without a typed character goes straight on to the box. A character is judged against the
// text as it stands before the key takes effect.
bool frmInputZ::txtInputZ_KeyPress(const QKeyEvent& key)
{
    const std::optional<char32_t> typed = TypedCharacter(key);
    if (!typed || capture::ElevationKeyAccepted(*typed, txtInputZ->text().toStdString()))
        return false;
    desktop_.Beep();
    // Enter types nothing into the box either way; passed on, it reaches the default button.
    return key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter;
}

void frmInputZ::txtInputZ_KeyDown(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        desktop_.Beep();
}

void frmInputZ::txtInputZ_Change()
{
    const std::string text = txtInputZ->text().toStdString();
    switch (capture::ElevationRangeOf(capture::ElevationValue(text))) {
    case capture::ElevationRange::TooLarge:
        desktop_.ShowMessageBox(this, kTooLargeBox);
        // Clearing emits textChanged, so this method runs again for the empty text before the
        // return below. The state of OK is left to that inner run.
        txtInputZ->clear();
        return;
    case capture::ElevationRange::TooSmall:
        desktop_.ShowMessageBox(this, kTooSmallBox);
        txtInputZ->clear();
        return;
    case capture::ElevationRange::Within: break;
    }
    if (const std::optional<std::string> cut = capture::CutToTwoDecimals(text)) {
        desktop_.Beep();
        // Setting the text also runs this method again, on the shortened text. The last line reads
        // the box and not the local text, which still holds the longer string.
        txtInputZ->setText(QString::fromStdString(*cut));
    }
    cmdOK->setEnabled(!txtInputZ->text().isEmpty());
}

void frmInputZ::cmdOK_Click()
{
    confirmed_ = capture::ElevationValue(txtInputZ->text().toStdString());
    accept();
}

// True keeps the key from the box, false lets the box handle it. txtInputZ_KeyDown only beeps; the
// decision is made by txtInputZ_KeyPress after it.
bool frmInputZ::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtInputZ && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        txtInputZ_KeyDown(key);
        return txtInputZ_KeyPress(key);
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace capture_pages
