/*
 * Runs one GIS operation on the current selection by first turning it into a named list, which
 * serves as the operand for that single call; the two area commands at the end skip the list and
 * go out by command name alone.
 */
#include "gislink/selection.h"

#include "gislink/commands.h"

#include <string_view>

namespace gislink {
namespace {

// The selection becomes the named list, the action runs on the list, the list is emptied.
template <class Action>
void OnSelection(std::string_view listName, const Action& action)
{
    GisCreateListFromSelection(listName);
    action(listName);
    GisEmptyList(listName);
}

}  // namespace

void GisCopySelection()
{
    // The lambda gets back the name the list was created under, so each routine spells it only
    // once.
    OnSelection("*copy_selection", [](std::string_view list) { GisCopy(list); });
}

void GisDeleteSelection()
{
    OnSelection("*delete_selection", [](std::string_view list) { GisDelete(list); });
}

void GisConvertSelectionToArea()
{
    OnSelection("*convert_to_area", [](std::string_view list) { GisCreateAreaFromLines(list); });
}

void GisGroupSelection()
{
    OnSelection("*group_selection", [](std::string_view list) { GisCreateGroupFromItems(list); });
}

void GisForceArea() { GisCallCommand(std::string_view("AComForceArea")); }
void GisReverseArea() { GisCallCommand(std::string_view("AComReverseArea")); }

}  // namespace gislink
