#pragma once
// A line of the GIS's log as it is written: texts from a peer may hold anything, so control
// characters are made visible (see VisibleCommandText) and a very long line keeps its head and
// says how long it was.

#include <cstddef>
#include <string>
#include <string_view>

namespace sis {

inline constexpr std::size_t kMaxLogLine = 512;
inline constexpr std::size_t kLogLineHead = 256;

std::string LogLineText(std::string_view line);

}  // namespace sis
