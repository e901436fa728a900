#pragma once
// The trace start dialog: Start traces the segment point by point in the GIS, with elevation
// points (Enter), take-back (BS) and the closing leg (Esc); Cancel gives up the segment.

#include "shell/page_context.h"

#include <QDialog>

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace capture_pages {

class SegmentSteps;

class frmTraceBegin : public QDialog {
public:
    frmTraceBegin(shell::PageContext& context, SegmentSteps& steps);
    // Start goes on with the trace the work state holds under way (a pass brought back).
    void TakeUpTraceUnderWay() { resumed_ = true; }

    QFrame* picInfo;
    QPlainTextEdit* txtInfo;
    QPlainTextEdit* txtInfo2;
    QPlainTextEdit* txtInfo3;
    QPushButton* cmdStart;
    QPushButton* cmdCancel;

private:
    void Load();
    void cmdStart_Click();
    void cmdCancel_Click();

    // Esc: the cancel button.
    void reject() override;

    shell::PageContext& context_;
    SegmentSteps& steps_;
    bool resumed_ = false;
};

}  // namespace capture_pages
