#pragma once
// Page 6 of a pass: the hub from which every river segment is picked, traced and confirmed.
// Start picks the segment's two end points in the GIS; the direction, trace and confirmation
// dialogs follow one another while the page stays hidden, and each brings it back.

#include "capture_pages/segment_steps.h"
#include "shell/wizard_page.h"

#include <QPointer>

class QFrame;
class QPlainTextEdit;


namespace capture_pages {

class frmTraceMain : public shell::WizardPage, private SegmentSteps {
public:
    explicit frmTraceMain(shell::PageContext& context);
    ~frmTraceMain() override;

    QFrame* picInfo;
    QPlainTextEdit* txtInfo1;
    QPlainTextEdit* txtInfo2;
    QPlainTextEdit* txtInfo3;
    QPlainTextEdit* txtInfo4;
    QPushButton* cmdStart;

    // A segment was being traced when the pass stopped: the trace dialog again, going on with it.
    void TakeUpWorkUnderWay() override;
    void TakeUpClosedTrace() override;

protected:
    void Activate() override;

private:
    void cmdStart_Click();

    void ShowDirectionChoice() override;
    void ShowTraceStart() override;
    void ShowConfirmation() override;
    void AbandonSegment() override;
    void SegmentKept() override;

    template <class Dialog>
    void ShowStep();
    void DiscardSteps();

    QPointer<QDialog> step_;
};

}  // namespace capture_pages
