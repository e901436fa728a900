#pragma once
// Page 3 of a pass: the coordinate system of the map.

#include "shell/wizard_page.h"

class QComboBox;
class QFrame;
class QPlainTextEdit;

namespace capture_pages {

class frmCoordinateSystem : public shell::WizardPage {
public:
    explicit frmCoordinateSystem(shell::PageContext& context);

    QFrame* picInfo;
    QPlainTextEdit* txtInfo;
    QComboBox* cboCoordinate;

protected:
    void OnLoad() override;

private:
    void cboCoordinate_Click();
    void cmdNext_Click() override;
};

}  // namespace capture_pages
