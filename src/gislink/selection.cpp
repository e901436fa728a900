#include "gislink/selection.h"

#include "gislink/commands.h"

#include <string_view>

namespace gislink {
namespace {

// The selection becomes the named list, the action runs on the list, the list is emptied.
template <class Action>
void OnSelection(Link& link, std::string_view listName, const Action& action)
{
    GisCreateListFromSelection(link, listName);
    action(listName);
    GisEmptyList(link, listName);
}

}  // namespace

void GisGroupSelection(Link& link)
{
    OnSelection(link, "*group_selection", [&link](std::string_view list) { GisCreateGroupFromItems(link, list); });
}

void GisForceArea(Link& link) { GisCallCommand(link, std::string_view("AComForceArea")); }

}  // namespace gislink
