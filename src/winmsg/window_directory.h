#pragma once
// The shared part of the window system, kept as files in the private directory:
//   e-<owner>.lock  held locked (flock) by the owning process for as long as it runs, so a
//                   process that died, however it died, is told apart from a live one;
//   e-<owner>.sock  where the owner takes connections;
//   w-<handle>      one per window: its owner, class and title.
// Whoever meets the files of a dead owner removes them.

#include "winmsg/unique_fd.h"

#include <cstdint>
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace winmsg {

struct WindowRecord {
    std::string owner;
    std::string className;
    std::string title;
};

// An owner id together with the open lock file that proves it alive.
struct OwnerClaim {
    std::string id;
    UniqueFd lock;
};

class WindowDirectory {
public:
    // The largest window record: an owner id, a class name and a title.
    static constexpr std::size_t kMaxRecordBytes = 4096;

    explicit WindowDirectory(std::filesystem::path directory) : dir_(std::move(directory)) {}

    const std::filesystem::path& Path() const { return dir_; }
    std::filesystem::path SocketPath(std::string_view owner) const;

    // A fresh owner id, locked before its name appears so that nobody ever sees it unlocked.
    OwnerClaim ClaimOwner() const;
    bool OwnerAlive(std::string_view owner) const;
    // Whether the owner still holds its lock after `bound`: for one whose link has just failed. A
    // process being killed closes its sockets moments before its lock goes with it.
    bool OwnerOutlives(std::string_view owner, std::chrono::milliseconds bound) const;
    // Removes the sockets, windows and lock that dead owners left behind.
    void SweepDeadOwners() const;
    void RemoveOwner(std::string_view owner) const;

    // A fresh handle (nonzero, 31 bits so it reads the same as a signed lParam) and its record,
    // written whole before the handle is visible. 0 when no record could be written, or it would
    // pass kMaxRecordBytes.
    std::uint32_t AddWindow(const WindowRecord& record) const;
    void RemoveWindow(std::uint32_t handle) const;
    // nullopt when there is no such window, or its record is not a regular file of at most
    // kMaxRecordBytes in the record's form (a link, a FIFO, a device...; skipped and logged once).
    std::optional<WindowRecord> ReadWindow(std::uint32_t handle) const;
    // A window with this class and title whose owner is alive; 0 when there is none.
    std::uint32_t FindWindow(std::string_view className, std::string_view title) const;

private:
    std::filesystem::path LockPath(std::string_view owner) const;
    std::filesystem::path WindowPath(std::uint32_t handle) const;

    std::filesystem::path dir_;
    mutable std::set<std::uint32_t> reportedBad_;
};

}  // namespace winmsg
