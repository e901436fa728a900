/*
 * Turns the words of the command line into an Options value, and lines of user input into single
 * actions. ParseOptions walks the arguments once from left to right and stops at the first one it
 * can't accept, so its caller gets either complete options or one message. ParseUserAction does
 * the same for one line, with an empty error marking a line that holds nothing to do. Both rely on
 * ParseDouble for numbers, which keeps half-readable ones such as "12abc" out of the engine
 * settings and the actions.
 */
#include "sis/app/options.h"

#include "sis/app/datum_names.h"

#include <charconv>
#include <sstream>

namespace sis {
namespace {

// from_chars stops at the first character that doesn't fit, so comparing ptr with the end is what
// refuses "1.5x". It skips no leading spaces, takes no plus sign and ignores the locale: the
// decimal mark is a point.
bool ParseDouble(const std::string& text, double& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// "X,Y,UNITS"
bool ParseView(const std::string& text, InitialView& view)
{
    // "10,20,0.5" has its commas at 2 and 5 and gives "10", "20" and "0.5". A further comma stays
    // in the third part, which then fails as a number. On failure the view may be partly filled,
    // so callers must drop it.
    const size_t first = text.find(',');
    const size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos)
        return false;
    return ParseDouble(text.substr(0, first), view.x) && ParseDouble(text.substr(first + 1, second - first - 1), view.y) &&
           ParseDouble(text.substr(second + 1), view.unitsPerPixel) && view.unitsPerPixel > 0;
}

}  // namespace

std::variant<Options, OptionsError> ParseOptions(const std::vector<std::string>& arguments)
{
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the next word and moves i past it, so the loop doesn't see it as an argument of
        // its own. It takes the word whatever it looks like: the -1 of "--snap -1" reaches the
        // range check instead of being reported as an unknown option.
        const auto value = [&]() -> const std::string* { return i + 1 < arguments.size() ? &arguments[++i] : nullptr; };
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--actions") {
            options.actionsFromInput = true;
        } else if (argument == "--class-d") {
            options.engine.debugWindowClass = true;
        } else if (argument == "--no-auto-open") {
            options.engine.autoOpen = false;
            // Marks the setting as given, since its value alone can't show whether it was typed or
            // is the default.
            options.given.autoOpen = true;
        } else if (argument == "--jp-datum") {
            const std::string* datum = value();
            if (datum == nullptr)
                return OptionsError{"--jp-datum needs " + std::string(kJapanDatumNames)};
            const auto known = JapanDatumFromName(*datum);
            if (!known)
                return OptionsError{"unknown datum \"" + *datum + "\": use " + std::string(kJapanDatumNames)};
            options.engine.conversions.japanDatum = *known;
            options.given.japanDatum = true;
        } else if (argument == "--tm") {
            const std::string* parameters = value();
            if (parameters == nullptr || parameters->empty())
                return OptionsError{"--tm needs PROJ parameters"};
            options.engine.conversions.transverseMercator = *parameters;
            options.given.transverseMercator = true;
        } else if (argument == "--snap") {
            const std::string* distance = value();
            double d = 0;
            if (distance == nullptr || !ParseDouble(*distance, d) || d < 0)
                return OptionsError{"--snap needs a distance of 0 or more"};
            options.engine.snapDistance = d;
            options.given.snapDistance = true;
        } else if (argument == "--log") {
            const std::string* file = value();
            if (file == nullptr || file->empty())
                return OptionsError{"--log needs a file"};
            options.logFile = *file;
        } else if (argument == "--screenshot") {
            const std::string* file = value();
            if (file == nullptr || file->empty())
                return OptionsError{"--screenshot needs a file"};
            options.screenshotFile = *file;
        } else if (argument == "--dataset") {
            const std::string* file = value();
            if (file == nullptr || file->empty())
                return OptionsError{"--dataset needs a file"};
            options.datasetFile = *file;
        } else if (argument == "--view") {
            const std::string* text = value();
            InitialView view;
            if (text == nullptr || !ParseView(*text, view))
                return OptionsError{"--view needs X,Y,UNITS with UNITS above 0"};
            options.view = view;
        } else if (!argument.empty() && argument[0] == '-') {
            return OptionsError{"unknown option " + argument};
        } else if (options.mapFile.empty()) {
            options.mapFile = argument;
        } else {
            return OptionsError{"only one map can be opened"};
        }
    }
    // Checked after the loop so that the order of the two options doesn't matter.
    if (options.headless && !options.datasetFile.empty())
        return OptionsError{"--dataset draws on the map window, not with --headless"};
    return options;
}

std::optional<UserAction> ParseUserAction(const std::string& line, std::string& error)
{
    error.clear();
    std::istringstream words(line);
    std::string word;
    // Leading blanks are skipped before the word is read, so an indented '#' also starts a
    // comment.
    if (!(words >> word) || word[0] == '#')
        return std::nullopt;
    UserAction action;
    if (word == "click" || word == "trace") {
        std::string x, y, extra;
        // The coordinates are read as words and converted afterwards, so "click 10 20x" fails as a
        // whole. Reading a third word has to fail too: "click 10 20 5" is an error.
        if (!(words >> x >> y) || (words >> extra) || !ParseDouble(x, action.x) || !ParseDouble(y, action.y)) {
            error = "a " + word + " needs two numbers: " + word + " X Y";
            return std::nullopt;
        }
        if (word == "trace")
            action.kind = UserAction::Kind::Trace;
        return action;
    }
    // This comes before the word itself is looked up, so "foo bar" is reported for its extra word
    // and not as an unknown action.
    if (std::string extra; words >> extra) {
        error = "\"" + word + "\" takes nothing after it";
        return std::nullopt;
    }
    action.kind = UserAction::Kind::Key;
    if (word == "esc")
        action.key = UserKey::Escape;
    else if (word == "enter")
        action.key = UserKey::Enter;
    else if (word == "back")
        action.key = UserKey::TakeBack;
    else if (word == "quit")
        action.kind = UserAction::Kind::Quit;
    else {
        error = "unknown action \"" + word + "\": click X Y, trace X Y, esc, enter, back or quit";
        return std::nullopt;
    }
    return action;
}

}  // namespace sis
