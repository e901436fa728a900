#pragma once
// The pass's journal on the disk, in a folder of the user's own (made 0700, refused when another
// user owns it): "pass.journal" while a pass runs or after one was stopped, "last-pass.journal"
// once a pass was saved, kept until the next pass begins. A journal that cannot be read is set
// aside under a name that says why, never removed.

#include "dataset/pass_journal.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace dataset {

inline constexpr const char* kJournalName = "pass.journal";
inline constexpr const char* kFinishedJournalName = "last-pass.journal";

// The folder made (and its parents) and held private; the reason when it cannot be.
std::optional<std::string> PrepareJournalFolder(const std::filesystem::path& folder);

// The bytes of a journal file, read without following a link and only as a regular file of at
// most kMaxJournalBytes; none when there is no such file, a finding when it cannot be read.
struct JournalBytes {
    bool exists = false;
    std::string bytes;
    std::optional<std::string> failure;
};
JournalBytes ReadJournalFile(const std::filesystem::path& path);

// Renames the journal beside itself with the reason and the time in the new name; that name, or
// none when the rename failed.
std::optional<std::filesystem::path> SetJournalAside(const std::filesystem::path& path, std::string_view reason);

// An open journal, appending records. A record wanted Now is on the disk (fdatasync, or
// FlushFileBuffers) when Append returns; one wanted Soon is made so by a helper thread within a
// second. A failed write is kept as the journal's failure; the pass goes on without it.
class JournalFile final : public JournalSink {
public:
    // Begins a new journal at path: the pass's header written and flushed. Any file there is
    // replaced; the caller sets an unfinished one aside first.
    static std::unique_ptr<JournalFile> Begin(const std::filesystem::path& path, std::int64_t startedAt,
                                              std::string* failure = nullptr);
    // Goes on with a journal read back whole (its torn tail cut off at `length` bytes).
    static std::unique_ptr<JournalFile> Continue(const std::filesystem::path& path, std::uintmax_t length,
                                                 std::string* failure = nullptr);
    ~JournalFile() override;
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    void Append(std::string_view record, Durability durability) override;
    // Everything appended is on the disk.
    void Sync();
    const std::optional<std::string>& Failure() const { return failure_; }
    const std::filesystem::path& Path() const { return path_; }

private:
    JournalFile(std::filesystem::path path, std::intptr_t handle);
    void Write(std::string_view bytes);
    void SyncLoop();

    std::filesystem::path path_;
    std::intptr_t handle_;
    std::optional<std::string> failure_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool pending_ = false;
    bool stopping_ = false;
    std::thread syncer_;
};

}  // namespace dataset
