/*
 * Turns typed calls into GIS command texts and sends them over the given link. The wrappers built
 * on Send take their command name and argument shape from the interpreted-command table, so a
 * mismatch in argument kinds stops the build. The suffix of the name then decides whether
 * GisExecute or GisRequest carries the text and how a reply is converted. The route measurement
 * goes through the general GisCommand wrappers instead, without that shape check.
 */
#include "gislink/commands.h"

#include <array>
#include <type_traits>

namespace gislink {
namespace {

// Number widths are not told apart: an int16_t, an int32_t and a double all give N, so swapping
// one for another passes the shape check.
template <class T>
constexpr char ArgumentKind()
{
    return std::is_arithmetic_v<T> ? 'N' : 'T';
}

// Builds one letter per argument in call order: a string_view followed by an int32_t gives "TN",
// which matches OpenList. An empty pack matches only the empty shape.
template <class... Args>
constexpr bool ShapeIs(std::string_view shape)
{
    constexpr std::array<char, sizeof...(Args)> kinds{ArgumentKind<Args>()...};
    return std::string_view(kinds.data(), kinds.size()) == shape;
}

// The command sent under its interpreted name, with arguments of the kinds the GIS reads.
template <InterpretedCommand C, class... Args>
auto Send(Link& link, const Args&... args)
{
    constexpr InterpretedCommandName entry = Interpreted(C);
    static_assert(ShapeIs<Args...>(entry.shape), "the arguments are not of the kinds the GIS reads");
    return GisCommand<ReplyKindOf(entry.name)>{entry.name}(link, args...);
}

using enum InterpretedCommand;

}  // namespace

void GisPrompt(Link& link, std::string_view prompt) { Send<Prompt>(link, prompt); }
void GisDelete(Link& link, std::string_view listName) { Send<Delete>(link, listName); }
void GisEmptyList(Link& link, std::string_view listName) { Send<EmptyList>(link, listName); }
void GisAddToList(Link& link, std::string_view listName) { Send<AddToList>(link, listName); }
void GisOpenList(Link& link, std::string_view listName, std::int32_t itemPosition)
{
    Send<OpenList>(link, listName, itemPosition);
}
void GisDeleteItem(Link& link) { Send<DeleteItem>(link); }
void GisCloseItem(Link& link) { Send<CloseItem>(link); }
void GisDeselectAll(Link& link) { Send<DeselectAll>(link); }
// A flag of 1 is sent as "GISREDRAW  1", with two blanks: one ends the name, the other is the sign
// place of the Str form.
void GisRedraw(Link& link, std::int16_t flag) { Send<Redraw>(link, flag); }
void GisRemoveOverlay(Link& link, std::int16_t overlayPosition) { Send<RemoveOverlay>(link, overlayPosition); }
void GisCreateInternalOverlay(Link& link, std::string_view overlayName, std::int16_t value)
{
    Send<CreateInternalOverlay>(link, overlayName, value);
}
void GisCreatePoint(Link& link, double x, double y, double z, std::string_view style, double a, double b)
{
    Send<CreatePoint>(link, x, y, z, style, a, b);
}
void GisCreateCircle(Link& link, double x, double y, double z, double radius) { Send<CreateCircle>(link, x, y, z, radius); }
void GisMoveTo(Link& link, double x, double y, double z) { Send<MoveTo>(link, x, y, z); }
void GisLineTo(Link& link, double x, double y, double z) { Send<LineTo>(link, x, y, z); }
void GisSwitchCommand(Link& link, std::string_view gisCommand) { Send<SwitchCommand>(link, gisCommand); }
std::int32_t GisGetInt(Link& link, std::int16_t selector, std::int32_t index, std::string_view property)
{
    // The & suffix makes this a rounded 32-bit number; a missing reply gives 0, just like a real
    // 0.
    return Send<GetInt>(link, selector, index, property);
}
Reply GisGetStr(Link& link, std::int16_t selector, std::int32_t index, std::string_view property)
{
    return Send<GetStr>(link, selector, index, property);
}
Reply GisGetLatLonHgtFromAxes(Link& link, double x, double y, double z, std::string_view coordinateSystem)
{
    return Send<GetLatLonHgtFromAxes>(link, x, y, z, coordinateSystem);
}

Reply GisGetAxesFromLatLonHgt(Link& link, double latitude, double longitude, double height,
                              std::string_view coordinateSystem)
{
    return Send<GetAxesFromLatLonHgt>(link, latitude, longitude, height, coordinateSystem);
}

double GisMeasureRouteAndPaste(Link& link, const double (&route)[6], std::string_view first, std::string_view third)
{
    // A bool would hit the deleted AppendArgument overload; this goes out as "-1".
    constexpr std::int16_t kTrue = -1;
    // The empty text holds its place between two separators, so the third text stays the ninth
    // argument.
    const double measured =
        GisMeasureRoute(link, route[0], route[1], route[2], route[3], route[4], route[5], first, std::string_view{},
                        third, kTrue);
    // Sent whatever the measurement returned, even the 0 of a missing reply.
    GisPaste(link);
    return measured;
}

}  // namespace gislink
