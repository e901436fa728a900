/*
 * Sends GIS commands through functions whose signatures fix the argument types. Nearly all the
 * work is in Send, which finds the command's name and argument shape at compile time and hands the
 * call to GisCommand, where the text is built, sent and its reply converted. Arguments that do not
 * fit the shape therefore stop the build instead of reaching the GIS.
 */
#include "gislink/commands.h"

#include <array>
#include <type_traits>

namespace gislink {
namespace {

template <class T>
constexpr char ArgumentKind()
{
    return std::is_arithmetic_v<T> ? 'N' : 'T';
}

// Builds one letter per argument, in order, and compares the whole: a text followed by an int32_t
// is "TN". Number widths are not told apart, so int16_t and int32_t both count as N.
template <class... Args>
constexpr bool ShapeIs(std::string_view shape)
{
    constexpr std::array<char, sizeof...(Args)> kinds{ArgumentKind<Args>()...};
    return std::string_view(kinds.data(), kinds.size()) == shape;
}

// The command sent under its interpreted name, with arguments of the kinds the GIS reads.
template <InterpretedCommand C, class... Args>
auto Send(const Args&... args)
{
    constexpr InterpretedCommandName entry = Interpreted(C);
    static_assert(ShapeIs<Args...>(entry.shape), "the arguments are not of the kinds the GIS reads");
    // The last character of the name, blanks aside, decides the return type; without a reply mark
    // it is void.
    return GisCommand<ReplyKindOf(entry.name)>{entry.name}(args...);
}

using enum InterpretedCommand;

}  // namespace

void GisPrompt(std::string_view prompt) { Send<Prompt>(prompt); }
void GisDelete(std::string_view listName) { Send<Delete>(listName); }
void GisEmptyList(std::string_view listName) { Send<EmptyList>(listName); }
void GisAddToList(std::string_view listName) { Send<AddToList>(listName); }
void GisOpenList(std::string_view listName, std::int32_t itemPosition) { Send<OpenList>(listName, itemPosition); }
void GisDeleteItem() { Send<DeleteItem>(); }
void GisCloseItem() { Send<CloseItem>(); }
void GisDeselectAll() { Send<DeselectAll>(); }
void GisRedraw(std::int16_t flag) { Send<Redraw>(flag); }
void GisRemoveOverlay(std::int16_t overlayPosition) { Send<RemoveOverlay>(overlayPosition); }
void GisCreateInternalOverlay(std::string_view overlayName, std::int16_t value)
{
    Send<CreateInternalOverlay>(overlayName, value);
}
void GisCreatePoint(double x, double y, double z, std::string_view style, double a, double b)
{
    Send<CreatePoint>(x, y, z, style, a, b);
}
void GisCreateCircle(double x, double y, double z, double radius) { Send<CreateCircle>(x, y, z, radius); }
void GisMoveTo(double x, double y, double z) { Send<MoveTo>(x, y, z); }
void GisLineTo(double x, double y, double z) { Send<LineTo>(x, y, z); }
void GisSwitchCommand(std::string_view gisCommand) { Send<SwitchCommand>(gisCommand); }
std::int32_t GisGetInt(std::int16_t selector, std::int32_t index, std::string_view property)
{
    return Send<GetInt>(selector, index, property);
}
// Unlike GisGetInt, where no reply reads as 0, this lets the caller tell a missing reply from an
// empty one.
Reply GisGetStr(std::int16_t selector, std::int32_t index, std::string_view property)
{
    return Send<GetStr>(selector, index, property);
}
Reply GisGetLatLonHgtFromAxes(double x, double y, double z, std::string_view coordinateSystem)
{
    return Send<GetLatLonHgtFromAxes>(x, y, z, coordinateSystem);
}

double GisMeasureRouteAndPaste(const double (&route)[6], std::string_view first, std::string_view third)
{
    // Held as an int16_t because AppendArgument is deleted for bool; it is written as "-1".
    constexpr std::int16_t kTrue = -1;
    const double measured =
        GisMeasureRoute(route[0], route[1], route[2], route[3], route[4], route[5], first, std::string_view{}, third, kTrue);
    // Pasting comes after measuring because it is the measured result that goes into the map; the
    // value is kept meanwhile for the caller.
    GisPaste();
    return measured;
}

}  // namespace gislink
