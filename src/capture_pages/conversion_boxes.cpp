/*
 * Picks the message box for a failed conversion by whether the GIS is gone.
 */
#include "capture_pages/conversion_boxes.h"

#include "desktop/no_gis_box.h"

namespace capture {

void ShowConversionFailure(desktop::Desktop& desktop, QWidget* owner, ConversionFailure failure)
{
    desktop.ShowMessageBox(owner, failure == ConversionFailure::GisGone ? desktop::kNoGisBox : kNotConvertedBox);
}

}  // namespace capture
