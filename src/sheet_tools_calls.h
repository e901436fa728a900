#pragma once
// What the sheet tools module (sheet_tools_module.cpp) answers: the sheet checks and the
// catalogue's add, with the sheets' library, PROJ, GDAL and libpq behind them. The wizard loads
// it when a sheet is first opened again or a saved sheet first goes into a catalogue, so that it
// starts without those libraries.

#include "dataset/finding.h"

#include <string>
#include <string_view>
#include <vector>

namespace program {

struct SheetToolCalls {
    // The checker's own run over one sheet's bytes.
    std::vector<dataset::Finding> (*check)(std::string_view bytes);
    // As `sorvanta-catalogue CATALOGUE add FILE`: true once it is in, else false with the
    // catalogue's words on why not.
    bool (*add)(const std::string& catalogue, const std::string& file, std::string& why);
};

inline constexpr const char* kSheetToolsModule = "libsorvanta_sheet_tools.so";
inline constexpr const char* kSheetToolsEntry = "SorvantaSheetToolCalls";
using SheetToolsEntry = const SheetToolCalls* (*)();

// The module's calls, loaded once; nullptr with why not in `error`.
const SheetToolCalls* SheetTools(std::string& error);

}  // namespace program
