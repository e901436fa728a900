#pragma once
// The commands the wizard sends and the GIS carries out: each one's name exactly as it is sent
// (trailing blank included when it takes arguments) and the kinds of its arguments. The wizard's
// command routines send these names and the GIS's interpreter runs these and no others, so the
// two ends of the link cannot spell one command twice.

#include <array>
#include <cstddef>
#include <string_view>

namespace gislink {

enum class InterpretedCommand {
    Prompt,
    Delete,
    EmptyList,
    AddToList,
    OpenList,
    DeleteItem,
    CloseItem,
    DeselectAll,
    Redraw,
    RemoveOverlay,
    CreateInternalOverlay,
    CreatePoint,
    CreateCircle,
    MoveTo,
    LineTo,
    SwitchCommand,
    GetInt,
    GetStr,
    GetLatLonHgtFromAxes,
    GetListSize,
    GetAxesFromLatLonHgt,
};

struct InterpretedCommandName {
    InterpretedCommand command;
    std::string_view name;
    // One letter per argument, in order: T a text, N a number.
    std::string_view shape;
};

// In the order of InterpretedCommand.
inline constexpr std::array kInterpretedCommands = {
    InterpretedCommandName{InterpretedCommand::Prompt, "GISPROMPT ", "T"},
    InterpretedCommandName{InterpretedCommand::Delete, "GISDELETE ", "T"},
    InterpretedCommandName{InterpretedCommand::EmptyList, "GISEMPTYLIST ", "T"},
    InterpretedCommandName{InterpretedCommand::AddToList, "GISADDTOLIST ", "T"},
    InterpretedCommandName{InterpretedCommand::OpenList, "GISOPENLIST ", "TN"},
    InterpretedCommandName{InterpretedCommand::DeleteItem, "GISDELETEITEM", ""},
    InterpretedCommandName{InterpretedCommand::CloseItem, "GISCLOSEITEM", ""},
    InterpretedCommandName{InterpretedCommand::DeselectAll, "GISDESELECTALL", ""},
    InterpretedCommandName{InterpretedCommand::Redraw, "GISREDRAW ", "N"},
    InterpretedCommandName{InterpretedCommand::RemoveOverlay, "GISREMOVEOVERLAY ", "N"},
    InterpretedCommandName{InterpretedCommand::CreateInternalOverlay, "GISCREATEINTERNALOVERLAY ", "TN"},
    InterpretedCommandName{InterpretedCommand::CreatePoint, "GISCREATEPOINT ", "NNNTNN"},
    InterpretedCommandName{InterpretedCommand::CreateCircle, "GISCREATECIRCLE ", "NNNN"},
    InterpretedCommandName{InterpretedCommand::MoveTo, "GISMOVETO ", "NNN"},
    InterpretedCommandName{InterpretedCommand::LineTo, "GISLINETO ", "NNN"},
    InterpretedCommandName{InterpretedCommand::SwitchCommand, "GISSWITCHCOMMAND ", "T"},
    InterpretedCommandName{InterpretedCommand::GetInt, "GISGETINT& ", "NNT"},
    InterpretedCommandName{InterpretedCommand::GetStr, "GISGETSTR$ ", "NNT"},
    InterpretedCommandName{InterpretedCommand::GetLatLonHgtFromAxes, "GISGETLATLONHGTFROMAXES$ ", "NNNT"},
    InterpretedCommandName{InterpretedCommand::GetListSize, "GISGETLISTSIZE& ", "T"},
    InterpretedCommandName{InterpretedCommand::GetAxesFromLatLonHgt, "GISGETAXESFROMLATLONHGT$ ", "NNNT"},
};

constexpr const InterpretedCommandName& Interpreted(InterpretedCommand command)
{
    return kInterpretedCommands[static_cast<std::size_t>(command)];
}

constexpr std::string_view CommandName(InterpretedCommand command) { return Interpreted(command).name; }

// The name as the GIS reads it from a command text: without the blank before the arguments.
constexpr std::string_view BareCommandName(std::string_view name)
{
    while (name.ends_with(' '))
        name.remove_suffix(1);
    return name;
}

namespace detail {
constexpr bool InterpretedTableHolds()
{
    if (kInterpretedCommands.size() != static_cast<std::size_t>(InterpretedCommand::GetAxesFromLatLonHgt) + 1)
        return false;
    for (std::size_t i = 0; i < kInterpretedCommands.size(); ++i) {
        const InterpretedCommandName& entry = kInterpretedCommands[i];
        if (static_cast<std::size_t>(entry.command) != i || !entry.name.starts_with("GIS"))
            return false;
        // A name takes its blank exactly when arguments follow it.
        if (entry.name.ends_with(' ') == entry.shape.empty())
            return false;
        for (std::size_t j = 0; j < i; ++j)
            if (BareCommandName(kInterpretedCommands[j].name) == BareCommandName(entry.name))
                return false;
    }
    return true;
}
}  // namespace detail
static_assert(detail::InterpretedTableHolds(),
              "each interpreted command once, in enum order, its blank exactly when it takes arguments");

}  // namespace gislink
