/*
 * Hands out numbers for message names from a shared file, with an in-memory map in front of it.
 * Register answers from the map when it can; otherwise it locks the file, reads it whole, lets
 * Learn check it and replace the map, and looks again before it appends a line. The exclusive lock
 * is taken before the read and not given up in between, so reading, choosing and appending are one
 * step to every process that locks the file.
 */
#include "winmsg/message_registry.h"

#include "winmsg/fd_io.h"
#include "winmsg/log.h"
#include "winmsg/unique_fd.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <unordered_set>

namespace winmsg {
namespace {

// Far more than every name a program of the user registers.
constexpr std::size_t kMaxRegistryBytes = 1u << 20;

}  // namespace

// Parses into local containers and moves them into known_ only at the end, so damaged content
// leaves the names known before untouched.
std::optional<std::string> MessageRegistry::Learn(std::string_view content)
{
    std::unordered_map<std::string, std::uint32_t> names;
    std::unordered_set<std::uint32_t> numbers;
    int lineNumber = 0;
    // A line cut short by a crash has no line break and is ignored.
    for (std::size_t end; (end = content.find('\n')) != content.npos; content.remove_prefix(end + 1)) {
        const std::string_view line = content.substr(0, end);
        ++lineNumber;
        std::uint32_t number = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), number, 16);
        // "c001 Foo" gives 0xC001 with rest on the blank at index 4; "c01 Foo" stops at index 3
        // and is refused. The length test comes before *rest, so a line of just four digits is not
        // read past its end.
        const bool wellFormed = error == std::errc() && rest == line.data() + 4 && rest + 1 < line.data() + line.size() &&
                                *rest == ' ';
        const std::string name = wellFormed ? std::string(rest + 1, line.data() + line.size()) : std::string();
        // The order counts: the inserts are part of the tests, and only a well-formed line with a
        // number in range reaches them.
        const char* problem = !wellFormed                                           ? "not a number and a name"
                              : number < kFirstMessage || number > kLastMessage     ? "a number out of range"
                              : !numbers.insert(number).second                      ? "a number given twice"
                              : !names.emplace(name, number).second                 ? "a name given twice"
                                                                                    : nullptr;
        if (problem)
            return "line " + std::to_string(lineNumber) + " holds " + problem;
    }
    known_ = std::move(names);
    return std::nullopt;
}

std::uint32_t MessageRegistry::Register(std::string_view name)
{
    // The explicit length 2 keeps the NUL in the set, which a plain literal would end at. A line
    // break inside a name would split its entry in two.
    if (name.empty() || name.find_first_of(std::string_view("\0\n", 2)) != name.npos)
        return 0;
    if (const auto it = known_.find(std::string(name)); it != known_.end())
        return it->second;

    // O_NOFOLLOW makes the open fail on a symbolic link. The flock then waits for as long as
    // another process holds the lock.
    UniqueFd fd(::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600));
    if (!fd || ::flock(fd.Get(), LOCK_EX) != 0) {
        Log("the message registry " + file_.string() + " cannot be opened");
        return 0;
    }
    std::string content;
    if (!IsRegularFile(fd.Get()) || !ReadAll(fd.Get(), content, kMaxRegistryBytes)) {
        Log("the message registry " + file_.string() + " is not a file of at most " +
            std::to_string(kMaxRegistryBytes) + " bytes: remove it, and restart the programs that use the link");
        return 0;
    }
    if (const auto damage = Learn(content)) {
        Log("the message registry " + file_.string() + " is damaged (" + *damage +
            "): remove it, and restart the programs that use the link");
        return 0;
    }
    // Another process may have added the name since this one last read the file.
    if (const auto it = known_.find(std::string(name)); it != known_.end())
        return it->second;

    std::unordered_set<std::uint32_t> taken;
    for (const auto& [known, number] : known_)
        taken.insert(number);
    std::uint32_t number = kFirstMessage;
    // Takes the lowest free number: with c000 and c002 taken, the result is c001.
    while (number <= kLastMessage && taken.contains(number))
        ++number;
    if (number > kLastMessage)
        return 0;
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%04x ", number);
    // A line cut short is cut away first: completed, it would read as a line of its own.
    const std::size_t whole = content.rfind('\n') == content.npos ? 0 : content.rfind('\n') + 1;
    // For "c000 A\nc001 B" whole is 7 and the size 13, so the last 6 bytes go. Truncating does not
    // move the file offset, so without the seek the new line would land after a gap of NUL bytes.
    if (whole != content.size() && (::ftruncate(fd.Get(), static_cast<off_t>(whole)) != 0 ||
                                    ::lseek(fd.Get(), static_cast<off_t>(whole), SEEK_SET) < 0))
        return 0;
    std::string line = prefix;
    line.append(name).push_back('\n');
    if (!WriteAll(fd.Get(), line))
        return 0;
    // Remembered only once the line is written in full, so this process never uses a number that
    // the file does not hold.
    known_.emplace(std::string(name), number);
    return number;
}

}  // namespace winmsg
