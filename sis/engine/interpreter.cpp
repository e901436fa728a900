/*
 * Carries out one decoded command text on the engine and returns whether it was accepted, along
 * with its reply text. RunCommand parses the text, finds the name in kCommands, checks the
 * arguments against the command's shape, and only then builds a Call and runs the table entry on
 * it. Handlers read their arguments through the Call, change the engine or its map, and leave any
 * answer in the Call's reply. A handler that cannot do its work logs the reason and leaves the
 * reply empty, but the command still counts as accepted.
 */
#include "sis/engine/interpreter.h"

#include "gislink/command_text.h"
#include "gislink/interpreted_commands.h"
#include "sis/engine/command_reader.h"
#include "sis/engine/engine.h"
#include "sis/engine/number_text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace sis {
namespace {

// Significant digits, not decimals, so large map coordinates and small angles keep the same
// relative precision. A double carries 15 decimal digits reliably.
constexpr int kReplyDigits = 15;

// The library's other commands, from the client's own table: accepted, logged and ignored.
constexpr std::string_view kLibraryCommands[] = {
#define GIS_COMMAND(wrapper, commandName) commandName,
#include "gislink/command_table.inc"
#undef GIS_COMMAND
};

// Only the listed names are reduced to their bare form here, so the name passed in must already be
// bare.
bool IsLibraryCommand(std::string_view name)
{
    return std::any_of(std::begin(kLibraryCommands), std::end(kLibraryCommands),
                       [&](std::string_view listed) { return gislink::BareCommandName(listed) == name; });
}

// One command being carried out: its arguments, already checked against the command's shape.
class Call {
public:
    // Keeps references to both arguments, so the command must outlive the Call. RunCommand holds
    // both as locals.
    Call(Engine& engine, const ReadCommand& command) : engine(engine), command_(command) {}

    Engine& engine;
    std::string reply;

    // The index is not checked here. ShapeProblem has already matched the argument count to the
    // shape, so a handler must stay within its command's shape.
    const std::string& Text(std::size_t i) const { return command_.arguments[i]; }
    double Number(std::size_t i) const { return gislink::NumericValue(command_.arguments[i]); }
    std::int32_t Int32(std::size_t i) const { return gislink::RoundToInt32(Number(i)); }
    // Takes three arguments in a row: Position(0) reads 0, 1 and 2, so a command's next argument
    // is number 3.
    MapPoint Position(std::size_t first) const { return {Number(first), Number(first + 1), Number(first + 2)}; }

    void Log(std::string_view problem) const { engine.Log(command_.name + ": " + std::string(problem)); }

private:
    const ReadCommand& command_;
};

// The system properties of the argument pick (selector 2, index 0).
std::optional<std::string> PickProperty(const ArgumentPick& pick, std::string_view property)
{
    if (property == "_NumArg&")
        return std::to_string(pick.NextNumber());
    if (property == "_TypeArg&")
        return std::to_string(static_cast<std::int32_t>(pick.Type()));
    if (property == "_ArgPos$")
        return pick.Position();
    return std::nullopt;
}

// Serves both GetInt and GetStr: the reply is text either way, and the property name alone decides
// what is read.
void ReadProperty(Call& call)
{
    const std::int32_t selector = call.Int32(0);
    const std::int32_t index = call.Int32(1);
    const std::string& property = call.Text(2);
    if (selector == 2 && index == 0) {
        if (auto value = PickProperty(call.engine.Pick(), property)) {
            call.reply = std::move(*value);
            return;
        }
    }
    call.Log("no property \"" + property + "\" with selector " + std::to_string(selector) + " and index " +
             std::to_string(index));
}

void Convert(Call& call)
{
    // Comes before the conversion, so a differing sheet system is reported even when the
    // conversion then fails.
    call.engine.CheckConversionSystem(call.Text(3));
    std::string error;
    const auto geographic = call.engine.Converter().ToGeographic(call.Text(3), call.Number(0), call.Number(1),
                                                                 call.Number(2), call.engine.Settings().conversions, error);
    // The reply stays empty on failure, and the log alone carries the reason.
    if (!geographic)
        return call.Log(error);
    call.reply = SignificantText(geographic->latitude, kReplyDigits) + "," +
                 SignificantText(geographic->longitude, kReplyDigits) + "," +
                 SignificantText(geographic->height, kReplyDigits);
}

// Latitude, longitude and height back to the map axes; the height is the z, unchanged.
void ConvertBack(Call& call)
{
    call.engine.CheckConversionSystem(call.Text(3));
    std::string error;
    const auto axes = call.engine.Converter().FromGeographic(call.Text(3), call.Number(0), call.Number(1),
                                                             call.engine.Settings().conversions, error);
    if (!axes)
        return call.Log(error);
    // x and y come from the converter, while the third argument skips it and is only rewritten
    // with the reply's number of digits.
    call.reply = SignificantText(axes->x, kReplyDigits) + "," + SignificantText(axes->y, kReplyDigits) + "," +
                 SignificantText(call.Number(2), kReplyDigits);
}

// What the GIS does for each command of gislink/interpreted_commands.h, in its order there.
struct Command {
    gislink::InterpretedCommand which;
    void (*run)(Call&);

    std::string_view Name() const { return gislink::BareCommandName(gislink::CommandName(which)); }
    std::string_view Shape() const { return gislink::Interpreted(which).shape; }
};

using enum gislink::InterpretedCommand;

// The order is checked at compile time below: a new command needs its entry at the same place as
// in gislink::kInterpretedCommands.
constexpr std::array kCommands = {
    Command{Prompt, [](Call& c) { c.engine.SetPrompt(c.Text(0)); }},
    Command{Delete, [](Call& c) { c.engine.Map().DeleteListItems(c.Text(0)); }},
    Command{EmptyList, [](Call& c) { c.engine.Map().EmptyList(c.Text(0)); }},
    Command{AddToList, [](Call& c) {
        if (!c.engine.Map().AddCurrentToList(c.Text(0)))
            c.Log("no current item to add");
    }},
    Command{OpenList, [](Call& c) {
        if (!c.engine.Map().OpenListItem(c.Text(0), c.Int32(1)))
            c.Log("list \"" + c.Text(0) + "\" has no item " + std::to_string(c.Int32(1)));
    }},
    Command{DeleteItem, [](Call& c) {
        if (!c.engine.Map().DeleteCurrentItem())
            c.Log("no current item to delete");
    }},
    Command{CloseItem, [](Call& c) { c.engine.Map().CloseItem(); }},
    Command{DeselectAll, [](Call& c) { c.engine.Map().DeselectAll(); }},
    Command{Redraw, [](Call& c) { c.engine.RequestRedraw(); }},
    Command{RemoveOverlay, [](Call& c) {
        // The engine forgets its trail and corner clicks only when an overlay really went; a
        // position without one leaves them alone.
        if (!c.engine.Map().RemoveOverlay(c.Int32(0)))
            c.Log("no overlay at position " + std::to_string(c.Int32(0)));
        else
            c.engine.OverlayRemoved();
    }},
    Command{CreateInternalOverlay, [](Call& c) { c.engine.Map().CreateInternalOverlay(c.Text(0)); }},
    Command{CreatePoint, [](Call& c) {
        // Arguments 0 to 2 are the position, 3 is a text, and 4 and 5 form the pair of numbers.
        c.engine.Map().CreatePoint(c.Position(0), c.Text(3), {c.Number(4), c.Number(5)});
    }},
    Command{CreateCircle, [](Call& c) { c.engine.Map().CreateCircle(c.Position(0), c.Number(3)); }},
    Command{MoveTo, [](Call& c) { c.engine.Map().MoveTo(c.Position(0)); }},
    Command{LineTo, [](Call& c) { c.engine.Map().LineTo(c.Position(0)); }},
    Command{SwitchCommand, [](Call& c) {
        if (c.Text(0) == "AComGetArg")
            c.engine.ArmPick();
        else
            c.Log("command \"" + c.Text(0) + "\" ignored");
    }},
    Command{GetInt, ReadProperty},
    Command{GetStr, ReadProperty},
    Command{GetLatLonHgtFromAxes, Convert},
    Command{GetListSize, [](Call& c) { c.reply = std::to_string(c.engine.Map().List(c.Text(0)).size()); }},
    Command{GetAxesFromLatLonHgt, ConvertBack},
};

// Every command the wizard can send is carried out here, and nothing else is.
constexpr bool EachInterpretedCommandOnce()
{
    // Sizes are compared first, so the loop can index both tables with one counter.
    if (kCommands.size() != gislink::kInterpretedCommands.size())
        return false;
    for (std::size_t i = 0; i < kCommands.size(); ++i)
        if (kCommands[i].which != gislink::kInterpretedCommands[i].command)
            return false;
    return true;
}
static_assert(EachInterpretedCommandOnce(), "kCommands must follow gislink::kInterpretedCommands one for one");

// Why the arguments do not fit the command's shape; "" when they do.
std::string ShapeProblem(const ReadCommand& command, std::string_view shape)
{
    // A shape has one letter per argument: N demands a number, and any other letter lets every
    // text through.
    const auto& arguments = command.arguments;
    // "GISGETHOOK$ " carries its blank but no argument.
    const bool none = arguments.empty() || (arguments.size() == 1 && arguments[0].empty());
    if (shape.empty())
        return none ? "" : "takes no arguments";
    // For example, three arguments for a four-letter shape give "takes 4 arguments, not 3".
    if (arguments.size() != shape.size())
        return "takes " + std::to_string(shape.size()) + (shape.size() == 1 ? " argument" : " arguments") + ", not " +
               std::to_string(arguments.size());
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'N' && !IsNumberText(arguments[i]))
            return "argument " + std::to_string(i + 1) + " is not a number";
    return "";
}

}  // namespace

CommandOutcome RunCommand(Engine& engine, std::string_view text)
{
    const auto command = ReadCommandText(text);
    if (!command) {
        engine.Log("malformed command text \"" + VisibleCommandText(text) + "\"");
        return {};
    }
    const auto known = std::find_if(kCommands.begin(), kCommands.end(),
                                    [&](const Command& c) { return c.Name() == command->name; });
    if (known == kCommands.end()) {
        const bool library = IsLibraryCommand(command->name);
        engine.Log((library ? "ignored \"" : "unknown command \"") + VisibleCommandText(text) + "\"");
        // A library command without an entry in kCommands is still accepted, with an empty reply;
        // an unknown name is refused.
        return {library, ""};
    }
    // Must precede the Call, whose accessors rely on the argument count and on numeric texts being
    // checked.
    if (const std::string problem = ShapeProblem(*command, known->Shape()); !problem.empty()) {
        engine.Log("malformed \"" + VisibleCommandText(text) + "\": " + command->name + " " + problem);
        return {};
    }
    Call call(engine, *command);
    known->run(call);
    return {true, std::move(call.reply)};
}

}  // namespace sis
