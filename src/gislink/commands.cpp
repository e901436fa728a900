#include "gislink/commands.h"

namespace gislink {
namespace {

constexpr GisCommand<ReplyKind::None> kPrompt{"GISPROMPT "};
constexpr GisCommand<ReplyKind::None> kDelete{"GISDELETE "};
constexpr GisCommand<ReplyKind::None> kEmptyList{"GISEMPTYLIST "};
constexpr GisCommand<ReplyKind::None> kAddToList{"GISADDTOLIST "};
constexpr GisCommand<ReplyKind::None> kOpenList{"GISOPENLIST "};
constexpr GisCommand<ReplyKind::None> kDeleteItem{"GISDELETEITEM"};
constexpr GisCommand<ReplyKind::None> kCloseItem{"GISCLOSEITEM"};
constexpr GisCommand<ReplyKind::None> kDeselectAll{"GISDESELECTALL"};
constexpr GisCommand<ReplyKind::None> kRedraw{"GISREDRAW "};
constexpr GisCommand<ReplyKind::None> kRemoveOverlay{"GISREMOVEOVERLAY "};
constexpr GisCommand<ReplyKind::None> kCreateInternalOverlay{"GISCREATEINTERNALOVERLAY "};
constexpr GisCommand<ReplyKind::None> kCreatePoint{"GISCREATEPOINT "};
constexpr GisCommand<ReplyKind::None> kCreateCircle{"GISCREATECIRCLE "};
constexpr GisCommand<ReplyKind::None> kMoveTo{"GISMOVETO "};
constexpr GisCommand<ReplyKind::None> kLineTo{"GISLINETO "};
constexpr GisCommand<ReplyKind::None> kSwitchCommand{"GISSWITCHCOMMAND "};
constexpr GisCommand<ReplyKind::Int32> kGetInt{"GISGETINT& "};
constexpr GisCommand<ReplyKind::Text> kGetStr{"GISGETSTR$ "};
constexpr GisCommand<ReplyKind::Text> kGetLatLonHgtFromAxes{"GISGETLATLONHGTFROMAXES$ "};

}  // namespace

void GisPrompt(std::string_view prompt) { kPrompt(prompt); }
void GisDelete(std::string_view listName) { kDelete(listName); }
void GisEmptyList(std::string_view listName) { kEmptyList(listName); }
void GisAddToList(std::string_view listName) { kAddToList(listName); }
void GisOpenList(std::string_view listName, std::int32_t itemPosition) { kOpenList(listName, itemPosition); }
void GisDeleteItem() { kDeleteItem(); }
void GisCloseItem() { kCloseItem(); }
void GisDeselectAll() { kDeselectAll(); }
void GisRedraw(std::int16_t flag) { kRedraw(flag); }
void GisRemoveOverlay(std::int16_t overlayPosition) { kRemoveOverlay(overlayPosition); }
void GisCreateInternalOverlay(std::string_view overlayName, std::int16_t value) { kCreateInternalOverlay(overlayName, value); }
void GisCreatePoint(double x, double y, double z, std::string_view style, double a, double b)
{
    kCreatePoint(x, y, z, style, a, b);
}
void GisCreateCircle(double x, double y, double z, double radius) { kCreateCircle(x, y, z, radius); }
void GisMoveTo(double x, double y, double z) { kMoveTo(x, y, z); }
void GisLineTo(double x, double y, double z) { kLineTo(x, y, z); }
void GisSwitchCommand(std::string_view gisCommand) { kSwitchCommand(gisCommand); }
std::int32_t GisGetInt(std::int16_t selector, std::int32_t index, std::string_view property)
{
    return kGetInt(selector, index, property);
}
Reply GisGetStr(std::int16_t selector, std::int32_t index, std::string_view property)
{
    return kGetStr(selector, index, property);
}
Reply GisGetLatLonHgtFromAxes(double x, double y, double z, std::string_view coordinateSystem)
{
    return kGetLatLonHgtFromAxes(x, y, z, coordinateSystem);
}

double GisMeasureRouteAndPaste(const double (&route)[6], std::string_view first, std::string_view third)
{
    constexpr std::int16_t kTrue = -1;
    const double measured =
        GisMeasureRoute(route[0], route[1], route[2], route[3], route[4], route[5], first, std::string_view{}, third, kTrue);
    GisPaste();
    return measured;
}

}  // namespace gislink
