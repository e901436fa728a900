#include "winmsg/message_registry.h"

#include "winmsg/fd_io.h"
#include "winmsg/unique_fd.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace winmsg {
void MessageRegistry::Learn(std::string_view content)
{
    // A line cut short by a crash has no line break and is ignored.
    for (std::size_t end; (end = content.find('\n')) != content.npos; content.remove_prefix(end + 1)) {
        const std::string_view line = content.substr(0, end);
        std::uint32_t number = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), number, 16);
        if (error == std::errc() && rest < line.data() + line.size() && *rest == ' ')
            known_.emplace(std::string(rest + 1, line.data() + line.size()), number);
    }
}

std::uint32_t MessageRegistry::Register(std::string_view name)
{
    if (name.empty() || name.find_first_of(std::string_view("\0\n", 2)) != name.npos)
        return 0;
    if (const auto it = known_.find(std::string(name)); it != known_.end())
        return it->second;

    UniqueFd fd(::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!fd || ::flock(fd.Get(), LOCK_EX) != 0)
        return 0;
    std::string content;
    if (!ReadAll(fd.Get(), content))
        return 0;
    Learn(content);
    if (const auto it = known_.find(std::string(name)); it != known_.end())
        return it->second;

    std::uint32_t highest = kFirstMessage - 1;
    for (const auto& [known, number] : known_)
        highest = std::max(highest, number);
    if (highest >= kLastMessage)
        return 0;
    const std::uint32_t number = highest + 1;
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%04x ", number);
    std::string line = !content.empty() && content.back() != '\n' ? "\n" : "";
    line.append(prefix).append(name).push_back('\n');
    if (!WriteAll(fd.Get(), line))
        return 0;
    known_.emplace(std::string(name), number);
    return number;
}

}  // namespace winmsg
