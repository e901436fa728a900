// sorvanta-place: a raw scan placed by its sheet's printed corners, from the command line.

#include "sis/app/datum_names.h"
#include "sis/placing/scan_placing.h"
#include "sis/placing/world_file_writing.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace sis::placing;

constexpr const char* kUsage =
    "usage: sorvanta-place SCAN --system NAME [--datum D] [--tolerance PIXELS] PX PY LAT LON (x 4)\n"
    "       sorvanta-place SCAN --system NAME [--datum D] --sheet 25000|50000 PX PY LAT LON PX PY PX PY PX PY\n"
    "Writes the world file beside SCAN from the four corners of its sheet's frame, counter-clockwise\n"
    "from the lower-left: PX PY where the corner is on the scan (column and row, 0 0 the upper-left\n"
    "corner of the first pixel), LAT LON as printed on the sheet (36°05′00″ or 36.0833333; S and W or\n"
    "a minus sign for the south and west). NAME is a name of the wizard's coordinate page (\"19座標系 I\",\n"
    "\"UTM 54\"); D the datum of the 19座標系 zones: jgd2011 (the default), jgd2000 or tokyo. With\n"
    "--sheet (5′ x 7′30″ at 1:25,000, 10′ x 15′ at 1:50,000) only the lower-left corner's latitude and\n"
    "longitude are typed. Prints each corner's residual; a corner further than PIXELS (2) from the\n"
    "fit refuses it. Exit status 0 when the world file is written, 1 when the fit is refused, 2 for\n"
    "bad input or a world file that cannot be written.\n";

// No scan is a million pixels across.
constexpr double kMaxPixel = 1e6;

// What Parse makes of the command line: the scan's path for main, and the input that PlaceScan and
// ResidualTable both take.
struct Arguments {
    std::string scan;
    PlacingInput input;
};

// Accepts text only when the whole of it is one finite number. from_chars ignores the locale and
// takes neither leading blanks nor a plus sign. It stops at the first character that does not fit,
// so "12px" is caught by comparing end with the end of the text. It does read "inf" and "nan",
// which is why isfinite is asked as well.
std::optional<double> Number(std::string_view text)
{
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// nullopt, with the reason in error, when the command line is not one of the usage's.
std::optional<Arguments> Parse(const std::vector<std::string>& args, std::string& error)
{
    Arguments parsed;
    std::vector<std::string> values;
    // These record that an option was given, which the checks after the loop need: the options may
    // come in any order, and --datum can only be judged once the system is known.
    bool system = false, datum = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--system" || arg == "--datum" || arg == "--sheet" || arg == "--tolerance") {
            if (i + 1 == args.size()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            // The value is taken whatever it looks like, even with leading dashes, and the
            // increment keeps the loop from reading it again. When an option is repeated, the last
            // value stands.
            const std::string& value = args[++i];
            if (arg == "--system") {
                parsed.input.system = value;
                system = true;
            } else if (arg == "--datum") {
                const auto japan = sis::JapanDatumFromName(value);
                if (!japan) {
                    error = "--datum is " + std::string(sis::kJapanDatumNames) + ", not \"" + value + "\"";
                    return std::nullopt;
                }
                parsed.input.conversions.japanDatum = *japan;
                datum = true;
            } else if (arg == "--sheet") {
                if (value != "25000" && value != "50000") {
                    error = "--sheet is 25000 or 50000, not \"" + value + "\"";
                    return std::nullopt;
                }
                parsed.input.sheet = value == "25000" ? StandardSheet::Sheet25000 : StandardSheet::Sheet50000;
            } else {
                const auto tolerance = Number(value);
                // The upper limit is 1000 pixels, and 0 is refused along with negative numbers.
                if (!tolerance || *tolerance <= 0 || *tolerance > 1000) {
                    error = "--tolerance is a number of pixels above 0, not \"" + value + "\"";
                    return std::nullopt;
                }
                parsed.input.tolerancePixels = *tolerance;
            }
        } else if (arg.starts_with("--")) {
            // Only two dashes mark an option. A single one falls through to the values, so that a
            // southern latitude such as -35.5 can be typed.
            error = "no option " + arg;
            return std::nullopt;
        } else {
            values.push_back(arg);
        }
    }
    if (!system) {
        error = "--system NAME is needed";
        return std::nullopt;
    }
    // The blank after the prefix is part of the test. "19座標系 I" may have a datum, while "UTM 54"
    // with --datum is refused, not quietly accepted with the datum ignored.
    if (datum && !parsed.input.system.starts_with("19座標系 ")) {
        error = "--datum is the datum of the 19座標系 zones; \"" + parsed.input.system + "\" has its own";
        return std::nullopt;
    }
    const bool standard = parsed.input.sheet != StandardSheet::None;
    // One value is the scan. Four corners of PX PY make 8 numbers; a latitude and longitude for
    // each add 8 more, giving 16, and for the first corner alone add 2, giving 10.
    const std::size_t expected = 1 + (standard ? 10 : 16);
    // The exact count is what lets the loop below index values without further checks.
    if (values.size() != expected) {
        error = "SCAN and " + std::string(standard ? "10" : "16") + " numbers are needed, " +
                std::to_string(values.size()) + " values are given";
        return std::nullopt;
    }
    parsed.scan = values[0];
    std::size_t next = 1;
    // next steps over the numbers as they are used. With --sheet it goes from 1 to 5 after the
    // first corner, then to 7, 9 and 11, which is the count expected; without it, in fours from 1
    // to 17.
    for (std::size_t corner = 0; corner < 4; ++corner) {
        CornerEntry& entry = parsed.input.corners[corner];
        const auto column = Number(values[next]), row = Number(values[next + 1]);
        const std::string name(kCornerNames[corner]);
        if (!column || !row || *column < 0 || *row < 0 || *column > kMaxPixel || *row > kMaxPixel) {
            error = "the " + name + " corner's PX PY \"" + values[next] + "\" \"" + values[next + 1] +
                    "\" are not a place on a scan (column and row from 0)";
            return std::nullopt;
        }
        entry.pixel = PixelPosition{*column, *row};
        next += 2;
        // Latitude and longitude stay as typed, since they may carry degree signs or a hemisphere
        // letter that Number would refuse.
        if (!standard || corner == 0) {
            entry.latitude = values[next];
            entry.longitude = values[next + 1];
            next += 2;
        }
    }
    return parsed;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Help is asked for only by the first argument. An empty command line prints the same text but
    // counts as bad input.
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cerr << kUsage;
        return args.empty() ? 2 : 0;
    }
    std::string error;
    const auto parsed = Parse(args, error);
    if (!parsed) {
        std::cerr << "sorvanta-place: " << error << "\n" << kUsage;
        return 2;
    }
    std::error_code ec;
    // The overload with an error code does not throw: a path that cannot be examined gives false
    // and is reported like a missing scan.
    if (!std::filesystem::is_regular_file(parsed->scan, ec)) {
        std::cerr << "sorvanta-place: there is no scan " << parsed->scan << "\n";
        return 2;
    }
    sis::CoordinateConverter converter;
    const PlacingOutcome outcome = PlaceScan(parsed->input, converter);
    if (outcome.verdict == PlacingOutcome::Verdict::BadInput) {
        std::cerr << "sorvanta-place: " << outcome.why << "\n";
        return 2;
    }
    // Printed before the refusal is handled, so that a refused fit still shows how far off each
    // corner is. Bad input has already returned.
    std::cout << ResidualTable(parsed->input, outcome);
    if (outcome.verdict == PlacingOutcome::Verdict::Refused) {
        std::cerr << "sorvanta-place: " << outcome.why << "\n";
        return 1;
    }
    // The fit is dereferenced only here, after both failing verdicts have returned.
    const auto written = WriteWorldFile(parsed->scan, outcome.fit->world, error);
    if (!written) {
        std::cerr << "sorvanta-place: " << error << "\n";
        return 2;
    }
    std::cout << "wrote " << written->string() << "\n";
    return 0;
}
