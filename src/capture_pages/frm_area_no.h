#pragma once
// Page 2 of a pass: the map sheet number, a column and a row of up to three digits each.

#include "shell/wizard_page.h"

class QKeyEvent;
class QLabel;
class QLineEdit;

namespace capture_pages {

class frmAreaNo : public shell::WizardPage {
public:
    explicit frmAreaNo(shell::PageContext& context);

    // Back from the coordinate page: the stored numbers go back into the boxes.
    void ShownByBack() override;

    QLabel* lblInfo;
    QLabel* lblCapColumn;
    QLineEdit* txtEnterColumn;
    QLabel* lblCapRow;
    QLineEdit* txtEnterRow;

private:
    // Both boxes. True when the key is discarded.
    bool txtEnter_KeyPress(const QKeyEvent& key);
    void txtEnter_Change();
    void cmdNext_Click() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace capture_pages
