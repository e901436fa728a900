#pragma once
// Whole reads and writes on a blocking descriptor, through short transfers and interruptions.

#include <string>
#include <string_view>

namespace winmsg {

// Appends everything up to the end of the file; false on an error, or when there is more than
// limit bytes.
bool ReadAll(int fd, std::string& content, std::size_t limit = std::string::npos);
// A regular file, not a FIFO, device or socket that a read could hang on or never end.
bool IsRegularFile(int fd);
bool WriteAll(int fd, std::string_view bytes);

}  // namespace winmsg
