#pragma once
// A dataset file as the tools take it on their command line: its path, and after an "@" the
// datum of its "19座標系" zone's latitudes and longitudes when it is not the run's
// ("3-17.dat@tokyo"), since the file itself cannot say.

#include "crs/crs_names.h"

#include <optional>
#include <string>
#include <string_view>

namespace sheets {

struct SheetFile {
    std::string path;
    std::optional<crs::JapanDatum> datum;  // none: the run's
};

// jgd2011, jgd2000 or tokyo, in any case.
std::optional<crs::JapanDatum> JapanDatumNamed(std::string_view name);

// "PATH@DATUM" when what follows the last "@" names a datum; else the whole argument is the path.
SheetFile SheetFileArgument(const std::string& argument);

}  // namespace sheets
