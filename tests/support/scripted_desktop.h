#pragma once
// A Desktop for tests: every box and save dialog is answered from a script and recorded with
// the window that owned it; the screen has the size the test gives it.

#include "desktop/desktop.h"

#include <QSize>
#include <QString>

#include <deque>
#include <optional>
#include <ostream>
#include <vector>

namespace desktop {
void PrintTo(const MessageBox& box, std::ostream* out);
void PrintTo(const SaveDialog& dialog, std::ostream* out);
}  // namespace desktop

namespace testing_support {

struct ShownBox {
    desktop::MessageBox box;
    QString owner;  // the owner's objectName; empty for none
};

struct AskedSave {
    desktop::SaveDialog dialog;
    QString owner;
};

class ScriptedDesktop : public desktop::Desktop {
public:
    // --- the script ---
    // Answers to Yes/No boxes, in order; a box with only OK needs none. A Yes/No box or a save
    // dialog that finds its queue empty fails the test.
    std::deque<desktop::BoxAnswer> boxAnswers;
    std::deque<std::optional<QString>> saveAnswers;  // nullopt: the user cancels
    std::deque<std::optional<QString>> openAnswers;  // the same for open dialogs
    QSize screen{1920, 1080};
    // When set, save dialogs are the real ones of this desktop (still recorded).
    desktop::Desktop* realSaveDialogs = nullptr;

    // --- what was shown ---
    std::vector<ShownBox> boxes;
    std::vector<AskedSave> saveDialogs;
    std::vector<desktop::OpenDialog> openDialogs;
    int beeps = 0;
    int endRequests = 0;

    desktop::BoxAnswer ShowMessageBox(QWidget* owner, const desktop::MessageBox& box) override;
    std::optional<QString> AskSaveFileName(QWidget* owner, const desktop::SaveDialog& dialog) override;
    std::optional<QString> AskOpenFileName(QWidget* owner, const desktop::OpenDialog& dialog) override;
    void Beep() override { ++beeps; }
    QSize ScreenSize() const override { return screen; }
    void EndProgram() override { ++endRequests; }
};

}  // namespace testing_support
