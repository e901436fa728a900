/*
 * Builds the coordinate system page from a fixed design and three buttons. Next starts disabled,
 * and it has to be added before MakeDefault dereferences cmdNext.
 */
#include "capture/frm_coordinate_system.h"

#include <QPushButton>

namespace capture {
namespace {

const shell::PageDesign kDesign{"frmCoordinateSystem", shell::WizardStep::CoordinateSystem,
                                QStringLiteral("地図の座標系の選択"), QColor(255, 192, 255), {4545, 1890}};

}  // namespace

frmCoordinateSystem::frmCoordinateSystem(shell::PageContext& context) : WizardPage(context, kDesign)
{
    AddBackButton({240, 1320, 1095, 375});
    AddNextButton(shell::kNextCaption, {1440, 1320, 1095, 375}, false);
    MakeDefault(*cmdNext);
    AddCancelButton({3240, 1320, 975, 375});
}

}  // namespace capture
