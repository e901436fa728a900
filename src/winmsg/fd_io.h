#pragma once
// Whole reads and writes on a blocking descriptor, through short transfers and interruptions.

#include <string>
#include <string_view>

namespace winmsg {

// Appends everything up to the end of the file; false on an error.
bool ReadAll(int fd, std::string& content);
bool WriteAll(int fd, std::string_view bytes);

}  // namespace winmsg
