#include "sis/engine/log_line.h"

#include "sis/engine/command_reader.h"

namespace sis {

std::string LogLineText(std::string_view line)
{
    std::string visible = VisibleCommandText(line);
    if (visible.size() <= kMaxLogLine)
        return visible;
    // Cut before a character's continuation bytes, so the head stays whole UTF-8.
    std::size_t cut = kLogLineHead;
    while (cut > 0 && (static_cast<unsigned char>(visible[cut]) & 0xC0) == 0x80)
        --cut;
    visible.resize(cut);
    return visible + "... (" + std::to_string(line.size()) + " bytes in all)";
}

}  // namespace sis
