#pragma once
// The confirmation of a traced segment: OK makes it dataset lines and counts it, Cancel deletes
// its legs and offers the trace again.

#include "shell/page_context.h"

#include <QDialog>

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace capture_pages {

class SegmentSteps;

class frmTraceSave : public QDialog {
public:
    frmTraceSave(shell::PageContext& context, SegmentSteps& steps);

    QFrame* picInfo;
    QPlainTextEdit* txtInfo1;
    QPlainTextEdit* txtInfo21;
    QPlainTextEdit* txtInfo22;
    QPlainTextEdit* txtInfo3;
    QPlainTextEdit* txtInfo4;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void Load();
    void cmdOK_Click();
    void cmdCancel_Click();

    // Esc and the window manager's close do nothing: the user must choose.
    void reject() override {}

    shell::PageContext& context_;
    SegmentSteps& steps_;
};

}  // namespace capture_pages
