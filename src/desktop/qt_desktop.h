#pragma once
// The desktop as Qt gives it: QMessageBox, QFileDialog, the application's beep and its primary
// screen.

#include "desktop/desktop.h"

namespace desktop {

class QtDesktop : public Desktop {
public:
    BoxAnswer ShowMessageBox(QWidget* owner, const MessageBox& box) override;
    std::optional<QString> AskSaveFileName(QWidget* owner, const SaveDialog& dialog) override;
    std::optional<QString> AskOpenFileName(QWidget* owner, const OpenDialog& dialog) override;
    void Beep() override;
    QSize ScreenSize() const override;
    void EndProgram() override;
};

}  // namespace desktop
