#pragma once
// The command line of sis.

#include "sis/engine/engine.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sis {

// Where the map window opens: its centre and map units per screen pixel.
struct InitialView {
    double x = 0, y = 0;
    double unitsPerPixel = 1;
};

struct Options {
    bool headless = false;
    bool actionsFromInput = false;  // the map window also takes its user's actions from stdin
    std::string mapFile;      // an image with its world file, for the map window
    std::string logFile;      // empty: the command log goes to standard error
    std::string screenshotFile;  // the map window saves itself there when sent SIGUSR1
    std::string datasetFile;     // a saved dataset to draw over the sheet
    std::optional<InitialView> view;
    EngineSettings engine;
    // Which of the engine settings the command line gave: the map window keeps the others in
    // its stored settings, and the command line wins over them.
    struct Given {
        bool japanDatum = false;
        bool transverseMercator = false;
        bool snapDistance = false;
        bool autoOpen = false;
    } given;
};

struct OptionsError {
    std::string message;
};

std::variant<Options, OptionsError> ParseOptions(const std::vector<std::string>& arguments);

inline constexpr const char* kUsage =
    "usage: sis [--headless] [--jp-datum jgd2011|jgd2000|tokyo] [--tm PROJ-PARAMETERS] [--class-d]\n"
    "           [--no-auto-open] [--snap DISTANCE] [--log FILE] [--view X,Y,UNITS] [--actions]\n"
    "           [--screenshot FILE] [--dataset FILE] [MAP]\n"
    "  MAP             a scanned sheet (PNG, JPEG, TIFF) with its world file beside it\n"
    "  --headless      serve the GIS link window without a map window; user input is read from\n"
    "                  standard input, one action a line, each answering the next pick:\n"
    "                  \"click X Y\" (map coordinates), \"trace X Y\" (a click in tracing mode, with\n"
    "                  a scan given), \"esc\", \"enter\", \"back\"; \"quit\" ends\n"
    "  --actions       with the map window: also read the user's actions from standard input,\n"
    "                  as --headless does\n"
    "  --jp-datum      datum of the Japanese plane rectangular zones (default jgd2011)\n"
    "  --tm            the transverse Mercator parameters of the \"横ﾒﾙｶﾄﾙ\" system\n"
    "  --class-d       register the link window with the class \"AfxFrameOrView40d\"\n"
    "  --no-auto-open  do not open a program's main window when it advertises itself\n"
    "  --snap          the snapping distance in map units (headless default 1; the map window\n"
    "                  otherwise takes it from a distance in pixels in its settings)\n"
    "  --log           write the command log to FILE instead of standard error\n"
    "  --view          open the map window centred on X,Y with UNITS map units per pixel\n"
    "  --dataset       with the map window: draw the dataset FILE the wizard saved over the sheet,\n"
    "                  with what the checker finds in it (also File > Open dataset)\n"
    "  --screenshot    on SIGUSR1 the map window saves a picture of itself to FILE and ends;\n"
    "                  its size is then fixed at 1280x860\n"
    "Options given on the command line win over the map window's settings.\n";

// One line of user input for a headless GIS.
struct UserAction {
    enum class Kind { Click, Trace, Key, Quit } kind = Kind::Click;
    double x = 0, y = 0;
    UserKey key = UserKey::Escape;
};

// nullopt for a line that is no action (an error message in `error`); blank lines and lines
// starting with '#' give nullopt with an empty error.
std::optional<UserAction> ParseUserAction(const std::string& line, std::string& error);

}  // namespace sis
