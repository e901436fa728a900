#pragma once
// Page 3 of a pass: the coordinate system of the map.

#include "shell/wizard_page.h"

namespace capture {

class frmCoordinateSystem : public shell::WizardPage {
public:
    explicit frmCoordinateSystem(shell::PageContext& context);
};

}  // namespace capture
