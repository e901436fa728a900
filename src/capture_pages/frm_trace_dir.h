#pragma once
// The direction dialog: which of the segment's two picked end points the trace starts from.

#include "shell/page_context.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace capture_pages {

class SegmentSteps;

class frmTraceDir : public QDialog {
public:
    frmTraceDir(shell::PageContext& context, SegmentSteps& steps);

    QFrame* picInfo;
    QPlainTextEdit* txtInfo1;
    QPlainTextEdit* txtInfo2;
    QComboBox* cboTraceDir;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void Load();
    void Activate();
    void cboTraceDir_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    bool event(QEvent* event) override;
    // Esc: the cancel button.
    void reject() override;

    shell::PageContext& context_;
    SegmentSteps& steps_;
};

}  // namespace capture_pages
