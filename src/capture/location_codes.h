#pragma once
// The location codes of an end point as the location lists offer them (UTF-8), in code order: an
// entry's position is its code.

#include <string>
#include <vector>

namespace capture {

std::vector<std::string> LocationCodeEntries();

}  // namespace capture
