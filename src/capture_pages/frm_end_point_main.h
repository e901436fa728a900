#pragma once
// Page 5 of a pass: the end points of the river segments, clicked in the GIS.

#include "shell/wizard_page.h"

class QFrame;
class QLabel;
class QPlainTextEdit;

namespace capture_pages {

class frmEndPointMain : public shell::WizardPage {
public:
    explicit frmEndPointMain(shell::PageContext& context);

    QFrame* picInfo;
    QLabel* lblInfo1;
    QPlainTextEdit* txtInfo1;
    QPlainTextEdit* txtInfo2;
    QPushButton* cmdStart;

protected:
    void OnLoad() override;
    // The pass stopped in a run of clicks: the next Start goes on from its end points.
    void TakeUpWorkUnderWay() override { runUnderWay_ = true; }

private:
    bool runUnderWay_ = false;
    void cmdStart_Click();

    // The clicks of one run, until Esc, each with the dialogs or the box it asks for.
    // False when the GIS went during the run.
    bool CollectEndPoints(bool goingOn);
    // False, with nothing put, when the link to the GIS is gone.
    bool PutEndPoints();
};

}  // namespace capture_pages
