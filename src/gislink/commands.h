#pragma once
// The command wrappers: one routine per GIS command, each building its text and sending it with
// GisExecute or GisRequest, the reply converted by the command name's ending.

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

// A GIS command of the library: call it with its arguments in order, each a text, an int16_t,
// an int32_t or a double, as the command takes them. A text reply is a Reply; a number read from
// no reply is 0.
template <ReplyKind Kind>
struct GisCommand {
    std::string_view name;

    template <class... Args>
    auto operator()(const Args&... args) const
    {
        const std::string text = CommandText(name, args...);
        if constexpr (Kind == ReplyKind::None)
            GisExecute(text);
        else if constexpr (Kind == ReplyKind::Text)
            return GisRequest(text);
        else if constexpr (Kind == ReplyKind::Int32)
            return RoundToInt32(NumericValue(GisRequest(text).value_or("")));
        else if constexpr (Kind == ReplyKind::Int16)
            return RoundToInt16(NumericValue(GisRequest(text).value_or("")));
        else
            return NumericValue(GisRequest(text).value_or(""));
    }
};

#define GIS_COMMAND(wrapper, commandName) \
    inline constexpr GisCommand<ReplyKindOf(commandName)> wrapper{commandName};
#include "gislink/command_table.inc"
#undef GIS_COMMAND

// The commands the capture pages send, with their argument types fixed.
void GisPrompt(std::string_view prompt);
void GisDelete(std::string_view listName);
void GisEmptyList(std::string_view listName);
void GisAddToList(std::string_view listName);
void GisOpenList(std::string_view listName, std::int32_t itemPosition);
void GisDeleteItem();
void GisCloseItem();
void GisDeselectAll();
void GisRedraw(std::int16_t flag);
void GisRemoveOverlay(std::int16_t overlayPosition);
void GisCreateInternalOverlay(std::string_view overlayName, std::int16_t value);
void GisCreatePoint(double x, double y, double z, std::string_view style, double a, double b);
void GisCreateCircle(double x, double y, double z, double radius);
void GisMoveTo(double x, double y, double z);
void GisLineTo(double x, double y, double z);
void GisSwitchCommand(std::string_view gisCommand);
std::int32_t GisGetInt(std::int16_t selector, std::int32_t index, std::string_view property);
Reply GisGetStr(std::int16_t selector, std::int32_t index, std::string_view property);
Reply GisGetLatLonHgtFromAxes(double x, double y, double z, std::string_view coordinateSystem);

// Measures a route, pastes the result into the map and returns the measured value.
double GisMeasureRouteAndPaste(const double (&route)[6], std::string_view first, std::string_view third);

}  // namespace gislink

#include "gislink/properties.h"
#include "gislink/selection.h"
