#pragma once
// Placing a raw scan by its sheet's printed corners: the four corners clicked on the scan and
// their latitudes and longitudes as typed, converted into the named coordinate system, fitted
// (world_fit.h), and refused when the fit says a corner is wrong. The map window's dialog and
// sorvanta-place both go through here.

#include "sis/engine/coordinate_converter.h"
#include "sis/placing/world_fit.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace sis::placing {

// Counter-clockwise from the lower-left, as the wizard asks for them.
inline constexpr std::array<std::string_view, 4> kCornerNames = {"lower-left", "lower-right", "upper-right", "upper-left"};

// A sheet of a standard size, whose other corners follow from its lower-left one.
enum class StandardSheet {
    None,
    Sheet25000,  // 5′ of latitude by 7′30″ of longitude, at 1:25,000
    Sheet50000,  // 10′ by 15′, at 1:50,000
};

// Minutes of latitude and longitude; nullopt for None.
struct SheetSpan {
    double latitudeMinutes = 0, longitudeMinutes = 0;
};
std::optional<SheetSpan> SpanOf(StandardSheet sheet);

// A click on the scan clicks a corner to a few pixels, and a sheet's paper keeps its shape
// about as well: a corner further from the fit than this is taken for a wrong one.
inline constexpr double kDefaultTolerancePixels = 2;
// Scanners make square pixels; beyond this (pixels some 3 % longer one way than the other) the
// corners do not describe this sheet.
inline constexpr double kMaxUnsquareness = 0.015;

struct CornerEntry {
    std::optional<PixelPosition> pixel;  // not clicked yet
    std::string latitude, longitude;     // as typed
};

struct PlacingInput {
    std::string system;  // one of the names of the wizard's coordinate page
    ConversionSettings conversions;
    StandardSheet sheet = StandardSheet::None;  // with a standard sheet, only the lower-left is typed
    std::array<CornerEntry, 4> corners;
    double tolerancePixels = kDefaultTolerancePixels;
};

struct CornerOutcome {
    double latitude = 0, longitude = 0;
    geometry::MapPoint map;
    std::optional<Residual> residual;  // once fitted
};

struct PlacingOutcome {
    enum class Verdict { BadInput, Refused, Placed };
    Verdict verdict = Verdict::BadInput;
    // Why not placed: what in the input is wrong, or which corner the fit finds wrong.
    std::string why;
    // What could be read of each corner: its typed (or derived) position, converted.
    std::array<std::optional<CornerOutcome>, 4> corners;
    std::optional<WorldFit> fit;
};

PlacingOutcome PlaceScan(const PlacingInput& input, CoordinateConverter& converter);

// The corners, their map positions and residuals as lines of text, for a terminal.
std::string ResidualTable(const PlacingInput& input, const PlacingOutcome& outcome);

}  // namespace sis::placing
