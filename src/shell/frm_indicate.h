#pragma once
// The progress strip of a pass: one label per step, grey once the step has been reached, red
// text once it is done. It sits in the bottom-left corner of the screen and reacts to nothing.

#include "shell/wizard_step.h"

#include <QFrame>

class QLabel;

namespace desktop {
class Desktop;
}

namespace shell {

class frmIndicate : public QFrame {
public:
    explicit frmIndicate(desktop::Desktop& desktop);

    // The label of a step; nullptr for the ending page, which has none.
    QLabel* StepLabel(WizardStep step) const;

    // The step's page has loaded in this pass; stays for the life of the strip.
    void MarkReached(WizardStep step);
    // The step's page was left by Next.
    void MarkDone(WizardStep step);
    // The following page was left by Back: the step is open again.
    void MarkOpen(WizardStep step);

    QLabel* lblStart;
    QLabel* lblAreaNo;
    QLabel* lblCoordinate;
    QLabel* lblCorners;
    QLabel* lblEndPoints;
    QLabel* lblTrace;
    QLabel* lblSave;
    QLabel* lblArrow1;
    QLabel* lblArrow2;
    QLabel* lblArrow3;
    QLabel* lblArrow4;
    QLabel* lblArrow5;
    QLabel* lblArrow6;

private:
    void Load();
    void SetTextColour(WizardStep step, QColor colour);

    desktop::Desktop& desktop_;
};

}  // namespace shell
