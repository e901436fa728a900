#pragma once
// Page 4 of a pass: the four corners of the sheet, clicked in the GIS counter-clockwise from the
// lower-left one, converted by the GIS and kept as the four corner lines of lstCorners.

#include "shell/wizard_page.h"

class QFrame;
class QLabel;
class QPlainTextEdit;

namespace capture_pages {

class frmCorners : public shell::WizardPage {
public:
    explicit frmCorners(shell::PageContext& context);

    QFrame* picInfo;
    QLabel* lblInfo1;
    QPlainTextEdit* txtInfo1;
    QPlainTextEdit* txtInfo2;
    QLabel* lblInfo2;
    QPushButton* cmdStart;

protected:
    void OnLoad() override;
    // The pass stopped after its corners were converted: they stand, and Next goes on.
    void TakeUpWorkUnderWay() override;

private:
    void cmdStart_Click();
    void cmdNext_Click() override;
};

}  // namespace capture_pages
