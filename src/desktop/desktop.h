#pragma once
// Everything a window asks of the desktop beyond its own widgets: message boxes, the save and
// open dialogs, the beep, the screen's size and the end of the program. Windows reach it only through
// this interface, so a test can answer every box from a script and see what was shown.

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace desktop {

// The title a box shows when it has none of its own.
inline const QString kApplicationTitle = QStringLiteral("SORV");

enum class BoxIcon { None, Information, Exclamation, Question, Critical };
enum class BoxButtons { Ok, YesNo, ResumeDiscardLater };
enum class BoxAnswer { Ok, Yes, No, Resume, Discard, Later };
// The captions of ResumeDiscardLater's buttons; Resume is the default (Enter), Later Esc's.
inline const QString kResumeCaption = QStringLiteral("再開(&R)");
inline const QString kDiscardCaption = QStringLiteral("破棄(&D)");
inline const QString kLaterCaption = QStringLiteral("後で(&L)");

struct MessageBox {
    // Lines are separated by single carriage returns, as the program writes them.
    QString text;
    QString title;  // empty: kApplicationTitle
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;
    // For boxes that must come up over the GIS's window.
    bool setForeground = false;

    bool operator==(const MessageBox&) const = default;
};

struct SaveDialog {
    QString title;
    // Each "caption(pattern)" as the list shows it; the first is selected.
    QStringList fileTypes;
    // Added to a name typed without an extension.
    QString defaultExtension;
    bool confirmOverwrite = true;
    // Longest path accepted, counted in code page 932 bytes (on Windows, in the ANSI code page);
    // a longer choice fails the dialog.
    // 0: no limit.
    int maxPathBytes = 0;

    bool operator==(const SaveDialog&) const = default;
};

// The system's open-file dialog: an existing file chosen.
struct OpenDialog {
    QString title;
    QStringList fileTypes;  // as SaveDialog's

    bool operator==(const OpenDialog&) const = default;
};

class Desktop {
public:
    virtual ~Desktop() = default;

    // Modal over owner (nullptr: over no window).
    virtual BoxAnswer ShowMessageBox(QWidget* owner, const MessageBox& box) = 0;
    // The chosen path; nothing when the user cancels or the dialog fails.
    virtual std::optional<QString> AskSaveFileName(QWidget* owner, const SaveDialog& dialog) = 0;
    // The chosen existing file; nothing when the user cancels.
    virtual std::optional<QString> AskOpenFileName(QWidget* owner, const OpenDialog& dialog) = 0;
    virtual void Beep() = 0;
    // The whole screen, in pixels.
    virtual QSize ScreenSize() const = 0;
    // Ends the program at once: no window runs its closing code.
    virtual void EndProgram() = 0;
};

}  // namespace desktop
