#pragma once
// The map window's settings in QSettings. Values that cannot be read fall back to the defaults
// one by one, so that a damaged entry costs only itself.

#include "sis/app/map_settings.h"

class QSettings;

namespace sis {

MapSettings LoadMapSettings(QSettings& store);
void SaveMapSettings(QSettings& store, const MapSettings& settings);

}  // namespace sis
