#include "winmsg/window_directory.h"

#include "winmsg/fd_io.h"
#include "winmsg/log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <random>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

namespace winmsg {
namespace {

constexpr std::string_view kWindowPrefix = "w-";
constexpr std::string_view kOwnerPrefix = "e-";
constexpr std::string_view kLockSuffix = ".lock";

std::uint32_t RandomBits()
{
    static std::mt19937 generator{std::random_device{}()};
    return static_cast<std::uint32_t>(generator());
}

// Pads with zeros to at least width digits: 0x1A2B at width 8 gives "00001a2b".
std::string Hex(std::uint32_t value, int width)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", width, value);
    return text;
}

// Opened without following a link and without waiting on a FIFO; only a regular file of at most
// kMaxRecordBytes counts.
std::optional<std::string> ReadRecordFile(const std::filesystem::path& path, bool& bad)
{
    bad = false;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (!fd) {
        // ELOOP is a symbolic link refused by O_NOFOLLOW, and ENXIO is what opening a socket
        // gives. Other failures, such as a file that has just been removed, count as absence and
        // leave bad false.
        bad = errno == ELOOP || errno == ENXIO;
        return std::nullopt;
    }
    std::string content;
    if (!IsRegularFile(fd.Get()) || !ReadAll(fd.Get(), content, WindowDirectory::kMaxRecordBytes)) {
        bad = true;
        return std::nullopt;
    }
    return content;
}

// Window records hold owner, class and title separated by NULs, which none of them contains.
std::optional<WindowRecord> ParseRecord(std::string_view bytes)
{
    // "a\0b\0c" has its NULs at 1 and 3 and gives owner "a", class "b" and title "c". With fewer
    // than two NULs there is no record; an empty title is accepted.
    const std::size_t first = bytes.find('\0');
    const std::size_t second = first == bytes.npos ? bytes.npos : bytes.find('\0', first + 1);
    if (second == bytes.npos)
        return std::nullopt;
    return WindowRecord{std::string(bytes.substr(0, first)),
                        std::string(bytes.substr(first + 1, second - first - 1)),
                        std::string(bytes.substr(second + 1))};
}

std::optional<std::uint32_t> HandleFromName(std::string_view name)
{
    if (!name.starts_with(kWindowPrefix))
        return std::nullopt;
    name.remove_prefix(kWindowPrefix.size());
    std::uint32_t handle = 0;
    // The whole rest of the name must be hexadecimal: "w-0000002a" gives 42, while "w-2g" stops at
    // the g and is refused. Values over 32 bits are refused too, and so is 0, which stands for no
    // window.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), handle, 16);
    if (error != std::errc() || end != name.data() + name.size() || handle == 0)
        return std::nullopt;
    return handle;
}

// The handles are gathered before anyone uses them, so a caller may remove files while going
// through the list. A directory that cannot be opened gives an empty one.
std::vector<std::uint32_t> WindowHandles(const std::filesystem::path& dir)
{
    std::vector<std::uint32_t> handles;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error))
        if (const auto handle = HandleFromName(entry.path().filename().native()))
            handles.push_back(*handle);
    return handles;
}

}  // namespace

std::filesystem::path WindowDirectory::SocketPath(std::string_view owner) const
{
    return dir_ / (std::string(kOwnerPrefix).append(owner) + ".sock");
}

std::filesystem::path WindowDirectory::LockPath(std::string_view owner) const
{
    return dir_ / (std::string(kOwnerPrefix).append(owner).append(kLockSuffix));
}

std::filesystem::path WindowDirectory::WindowPath(std::uint32_t handle) const
{
    return dir_ / (std::string(kWindowPrefix) + Hex(handle, 8));
}

// The lock belongs to the open file, not to its name, so it stays held when the draft is linked to
// its final name and the draft name is removed. The caller must keep the returned descriptor open:
// closing it makes the owner read as dead.
OwnerClaim WindowDirectory::ClaimOwner() const
{
    for (;;) {
        std::string id = std::to_string(::getpid()) + "-" + Hex(RandomBits(), 8);
        const std::filesystem::path draft = dir_ / ("t-" + id + std::string(kLockSuffix));
        UniqueFd lock(::open(draft.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (!lock && errno == EEXIST)
            continue;
        if (!lock || ::flock(lock.Get(), LOCK_EX) != 0)
            throw std::system_error(errno, std::generic_category(), "lock " + draft.string());
        if (::link(draft.c_str(), LockPath(id).c_str()) != 0) {
            // Saved at once, because the unlink that follows may change errno. If the final name
            // is taken, the loop starts again with a new id.
            const int error = errno;
            ::unlink(draft.c_str());
            if (error == EEXIST)
                continue;
            throw std::system_error(error, std::generic_category(), "claim " + LockPath(id).string());
        }
        ::unlink(draft.c_str());
        return {std::move(id), std::move(lock)};
    }
}

bool WindowDirectory::OwnerAlive(std::string_view owner) const
{
    UniqueFd lock(::open(LockPath(owner).c_str(), O_RDONLY | O_CLOEXEC));
    if (!lock)
        return false;
    // Asks for a shared lock without waiting; only a refusal with EWOULDBLOCK shows that the owner
    // still holds its exclusive one. Two processes that test at the same moment do not mistake
    // each other for the owner, because shared locks agree with each other. A lock obtained here
    // ends with the descriptor.
    return ::flock(lock.Get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

bool WindowDirectory::OwnerOutlives(std::string_view owner, std::chrono::milliseconds bound) const
{
    UniqueFd lock(::open(LockPath(owner).c_str(), O_RDONLY | O_CLOEXEC));
    if (!lock)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (::flock(lock.Get(), LOCK_SH | LOCK_NB) == 0 || errno != EWOULDBLOCK)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void WindowDirectory::RemoveOwner(std::string_view owner) const
{
    // Drafts of the lock and of window records both start with "t-" and the owner id, so one
    // prefix finds those left by an interrupted call.
    const std::string draftPrefix = "t-" + std::string(owner);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, error)) {
        const std::string name = entry.path().filename();
        const auto handle = HandleFromName(name);
        const auto record = handle ? ReadWindow(*handle) : std::nullopt;
        if ((record && record->owner == owner) || name.starts_with(draftPrefix))
            ::unlink(entry.path().c_str());
    }
    ::unlink(SocketPath(owner).c_str());
    // The lock goes last: until then a window of this owner still reads as dead, not unknown.
    ::unlink(LockPath(owner).c_str());
}

void WindowDirectory::SweepDeadOwners() const
{
    // Owners are taken from window records as well as lock files, so windows whose lock file is
    // already gone are also found. The set has each owner tested once, after the listing is done.
    std::set<std::string> owners;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, error)) {
        const std::string name = entry.path().filename();
        if (name.starts_with(kOwnerPrefix) && name.ends_with(kLockSuffix))
            owners.insert(name.substr(kOwnerPrefix.size(), name.size() - kOwnerPrefix.size() - kLockSuffix.size()));
        else if (const auto handle = HandleFromName(name))
            if (const auto record = ReadWindow(*handle))
                owners.insert(record->owner);
    }
    for (const std::string& owner : owners)
        if (!OwnerAlive(owner))
            RemoveOwner(owner);
}

std::uint32_t WindowDirectory::AddWindow(const WindowRecord& record) const
{
    std::string bytes = record.owner;
    bytes.append(1, '\0').append(record.className).append(1, '\0').append(record.title);
    // Checked before any file is made, so a record that is too large leaves nothing behind.
    if (bytes.size() > kMaxRecordBytes)
        return 0;
    const std::filesystem::path draft = dir_ / ("t-" + record.owner + "-" + Hex(RandomBits(), 8));
    {
        UniqueFd fd(::open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (!fd || !WriteAll(fd.Get(), bytes)) {
            ::unlink(draft.c_str());
            return 0;
        }
    }
    std::uint32_t handle = 0;
    // link() refuses a name that exists, so two processes never take the same handle.
    for (int attempt = 0; attempt < 64 && handle == 0; ++attempt) {
        // The mask clears the top bit, so 0x80000001 becomes 1. A draw of 0 uses up an attempt and
        // is skipped.
        const std::uint32_t candidate = RandomBits() & 0x7FFFFFFFu;
        if (candidate != 0 && ::link(draft.c_str(), WindowPath(candidate).c_str()) == 0)
            handle = candidate;
        else if (candidate != 0 && errno != EEXIST)
            break;
    }
    ::unlink(draft.c_str());
    return handle;
}

void WindowDirectory::RemoveWindow(std::uint32_t handle) const { ::unlink(WindowPath(handle).c_str()); }

std::optional<WindowRecord> WindowDirectory::ReadWindow(std::uint32_t handle) const
{
    bool bad = false;
    const auto bytes = ReadRecordFile(WindowPath(handle), bad);
    auto record = bytes ? ParseRecord(*bytes) : std::nullopt;
    // insert().second is true only the first time a handle is added, so repeated searches do not
    // log the same bad record again. A missing file is not logged.
    if ((bad || (bytes && !record)) && reportedBad_.insert(handle).second)
        Log("skipped the window record " + WindowPath(handle).string() +
            ": not a regular file of at most " + std::to_string(kMaxRecordBytes) + " bytes holding owner, class and title");
    return record;
}

std::uint32_t WindowDirectory::FindWindow(std::string_view className, std::string_view title) const
{
    for (const std::uint32_t handle : WindowHandles(dir_)) {
        const auto record = ReadWindow(handle);
        if (!record || record->className != className || record->title != title)
            continue;
        if (OwnerAlive(record->owner))
            return handle;
        // The search goes on after the removal, since a live window with the same class and title
        // may follow. Listed handles whose files have just been removed read as nullopt and are
        // skipped.
        RemoveOwner(record->owner);
    }
    return 0;
}

}  // namespace winmsg
