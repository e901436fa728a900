#pragma once
// What the map window's Settings dialog edits and keeps between runs, and how it meets the
// command line: an option given there wins for this run, until the dialog is confirmed.

#include "sis/app/options.h"
#include "sis/engine/engine.h"

#include <optional>
#include <string>

namespace sis {

struct MapSettings {
    JapanDatum japanDatum = JapanDatum::Jgd2011;
    std::string transverseMercator = ConversionSettings{}.transverseMercator;
    // On screen, so that snapping feels the same at every zoom.
    int snapPixels = 10;
    bool autoOpen = true;
    bool operator==(const MapSettings&) const = default;
};

inline constexpr int kMaxSnapPixels = 200;

// How near a click must come to a point item to report that item's position.
struct SnapRule {
    int pixels = MapSettings{}.snapPixels;
    // A fixed distance in map units (the command line's --snap) instead of pixels.
    std::optional<double> mapUnits;

    double MapDistance(double unitsPerPixel) const { return mapUnits ? *mapUnits : pixels * unitsPerPixel; }
};

// The engine's settings for the run: the command line's, with the stored ones wherever the
// command line said nothing.
EngineSettings StartUpSettings(const Options& options, const MapSettings& stored);
SnapRule StartUpSnapRule(const Options& options, const MapSettings& stored);

// After the dialog: its values, for everything it edits.
void Apply(const MapSettings& settings, EngineSettings& engine);

}  // namespace sis
