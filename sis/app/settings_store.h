#pragma once
// The map window's settings in QSettings. Values that cannot be read fall back to the defaults
// one by one, so that a damaged entry costs only itself.

#include "sis/app/map_settings.h"
#include "sis/app/scan_guard.h"

class QSettings;

namespace sis {

MapSettings LoadMapSettings(QSettings& store);
void SaveMapSettings(QSettings& store, const MapSettings& settings);
// What a scan may claim, set in the file by hand (scans/maxMegapixels, scans/maxMegabytes): a
// value that does not read, or lies outside the limits a setting may give, is the default.
ScanLimits LoadScanLimits(QSettings& store);

}  // namespace sis
