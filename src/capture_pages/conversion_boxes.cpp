/*
 * Shows the message box for a failed GIS step, telling a GIS that has gone from a position that
 * was not converted.
 */
#include "capture_pages/conversion_boxes.h"

#include "desktop/no_gis_box.h"

namespace capture_pages {

void ShowGisGone(desktop::Desktop& desktop, QWidget* owner) { desktop.ShowMessageBox(owner, desktop::kNoGisBox); }

void ShowConversionFailure(desktop::Desktop& desktop, QWidget* owner, capture::ConversionFailure failure)
{
    desktop.ShowMessageBox(owner, failure == capture::ConversionFailure::GisGone ? desktop::kNoGisBox : kNotConvertedBox);
}

}  // namespace capture_pages
