#pragma once
// The command wrappers: a routine per GIS command used, each building its text and sending it
// over the link it is given with GisExecute or GisRequest, the reply converted by the command
// name's ending.

#include "gislink/command_text.h"
#include "gislink/interpreted_commands.h"
#include "gislink/link.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gislink {

enum class ReplyKind { None, Text, Int32, Int16, Double };

// "GISGETNUMSEL% " asks for a 16-bit reply, "GISDELETEITEM" for none.
constexpr ReplyKind ReplyKindOf(std::string_view name)
{
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    switch (name.empty() ? '\0' : name.back()) {
    case '$': return ReplyKind::Text;
    case '&': return ReplyKind::Int32;
    case '%': return ReplyKind::Int16;
    case '#': return ReplyKind::Double;
    default: return ReplyKind::None;
    }
}

// A GIS command of the library: call it with the link and its arguments in order, each a text,
// an int16_t, an int32_t or a double, as the command takes them. A text reply is a Reply; a
// number read from no reply is 0.
template <ReplyKind Kind>
struct GisCommand {
    std::string_view name;

    template <class... Args>
    auto operator()(Link& link, const Args&... args) const
    {
        const std::string text = CommandText(name, args...);
        if constexpr (Kind == ReplyKind::None)
            GisExecute(link, text);
        else if constexpr (Kind == ReplyKind::Text)
            return GisRequest(link, text);
        else if constexpr (Kind == ReplyKind::Int32)
            return RoundToInt32(NumericValue(GisRequest(link, text).value_or("")));
        else if constexpr (Kind == ReplyKind::Int16)
            return RoundToInt16(NumericValue(GisRequest(link, text).value_or("")));
        else
            return NumericValue(GisRequest(link, text).value_or(""));
    }
};

// The name of every command of the library, exactly as sent, under its wrapper's name; the GIS
// accepts each of them (sis/engine/interpreter.cpp reads the same table).
namespace command_names {
#define GIS_COMMAND(wrapper, commandName) inline constexpr std::string_view wrapper = commandName;
#include "gislink/command_table.inc"
#undef GIS_COMMAND
}  // namespace command_names

// The wrappers of the library's commands that have no typed routine below and that the program,
// its tools or its tests call; a command needing one more gets its line here.
#define GIS_WRAPPER(wrapper) \
    inline constexpr GisCommand<ReplyKindOf(command_names::wrapper)> wrapper{command_names::wrapper};
GIS_WRAPPER(GisCallCommand)
GIS_WRAPPER(GisCreateGroupFromItems)
GIS_WRAPPER(GisCreateListFromSelection)
GIS_WRAPPER(GisGetFlt)
GIS_WRAPPER(GisGetHook)
GIS_WRAPPER(GisGetListSize)
GIS_WRAPPER(GisGetNumSel)
GIS_WRAPPER(GisGetNumWnd)
GIS_WRAPPER(GisMeasureRoute)
GIS_WRAPPER(GisPaste)
GIS_WRAPPER(GisSetFlt)
GIS_WRAPPER(GisSetInt)
GIS_WRAPPER(GisSetStr)
GIS_WRAPPER(GisZoomExtent)
GIS_WRAPPER(GisZoomView)
#undef GIS_WRAPPER

// The commands the capture pages send, with their argument types fixed.
void GisPrompt(Link& link, std::string_view prompt);
void GisDelete(Link& link, std::string_view listName);
void GisEmptyList(Link& link, std::string_view listName);
void GisAddToList(Link& link, std::string_view listName);
void GisOpenList(Link& link, std::string_view listName, std::int32_t itemPosition);
void GisDeleteItem(Link& link);
void GisCloseItem(Link& link);
void GisDeselectAll(Link& link);
void GisRedraw(Link& link, std::int16_t flag);
void GisRemoveOverlay(Link& link, std::int16_t overlayPosition);
void GisCreateInternalOverlay(Link& link, std::string_view overlayName, std::int16_t value);
void GisCreatePoint(Link& link, double x, double y, double z, std::string_view style, double a, double b);
void GisCreateCircle(Link& link, double x, double y, double z, double radius);
void GisMoveTo(Link& link, double x, double y, double z);
void GisLineTo(Link& link, double x, double y, double z);
void GisSwitchCommand(Link& link, std::string_view gisCommand);
std::int32_t GisGetInt(Link& link, std::int16_t selector, std::int32_t index, std::string_view property);
Reply GisGetStr(Link& link, std::int16_t selector, std::int32_t index, std::string_view property);
Reply GisGetLatLonHgtFromAxes(Link& link, double x, double y, double z, std::string_view coordinateSystem);
// The way back: the map axes x, y, z of a latitude, longitude and height in the system.
Reply GisGetAxesFromLatLonHgt(Link& link, double latitude, double longitude, double height,
                              std::string_view coordinateSystem);

// Measures a route, pastes the result into the map and returns the measured value.
double GisMeasureRouteAndPaste(Link& link, const double (&route)[6], std::string_view first, std::string_view third);

}  // namespace gislink

#include "gislink/properties.h"
#include "gislink/selection.h"
