#pragma once
// Whole reads and writes on a blocking descriptor, through short transfers and interruptions.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace winmsg {

// Appends everything up to the end of the file; false on an error, or when there is more than
// limit bytes.
bool ReadAll(int fd, std::string& content, std::size_t limit = std::string::npos);
// A regular file, not a FIFO, device or socket that a read could hang on or never end.
bool IsRegularFile(int fd);
bool WriteAll(int fd, std::string_view bytes);

// A small file from outside (a world file, a settings file), opened without blocking, so that a
// FIFO or a device in its place cannot hold the reader, and read only when it is a regular file
// of at most `limit` bytes.
struct SmallFile {
    enum class Status { Read, Missing, Unfit } status = Status::Missing;
    std::string content;  // Read: the whole file
    std::string reason;   // Unfit: what the file is instead, as "is a FIFO"
};
SmallFile ReadSmallFile(const std::filesystem::path& path, std::size_t limit);

}  // namespace winmsg
