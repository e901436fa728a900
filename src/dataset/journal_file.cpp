/*
 * Keeps a pass's records in an append-only file and gets them onto the disk at one of two speeds.
 * Begin or Continue opens the handle, Append writes each record at once on the caller's thread,
 * and only the flush is either done there or left to the helper thread in SyncLoop. The mutex
 * guards pending_ and stopping_ alone; failure_ is used outside it, so Append, Sync and Failure
 * belong to one thread. The platform differences stay in the small handle functions, which report
 * through their return value.
 */
#include "dataset/journal_file.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace dataset {
namespace {

namespace fs = std::filesystem;

// A traced point is on the disk within this long; the helper syncs no more often.
constexpr auto kSoonWithin = std::chrono::milliseconds(500);

std::string TimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Reads errno, so it has to be called before anything else can change it.
std::string SystemReason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

#ifdef _WIN32

std::intptr_t OpenForAppend(const fs::path& path, bool create)
{
    const HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                    create ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(file);
}

bool WriteHandle(std::intptr_t handle, std::string_view bytes)
{
    while (!bytes.empty()) {
        DWORD written = 0;
        // WriteFile takes a 32-bit length, so a longer buffer goes out in pieces of at most 1 GiB.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!WriteFile(reinterpret_cast<HANDLE>(handle), bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool SyncHandle(std::intptr_t handle) { return FlushFileBuffers(reinterpret_cast<HANDLE>(handle)) != 0; }

void CloseHandleOf(std::intptr_t handle) { CloseHandle(reinterpret_cast<HANDLE>(handle)); }

bool CutTo(const fs::path& path, std::uintmax_t length)
{
    std::error_code error;
    fs::resize_file(path, length, error);
    return !error;
}

#else

std::intptr_t OpenForAppend(const fs::path& path, bool create)
{
    // O_APPEND puts each write at the current end of the file; O_NOFOLLOW makes the open fail when
    // the last part of the path is a symbolic link.
    const int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT | O_TRUNC : 0);
    const int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0)
        return -1;
    // The checks look at the open descriptor rather than the path, so they describe the very file
    // that will be written.
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
        ::close(fd);
        // Set after close, which may change errno itself; the caller builds its message from this
        // value.
        errno = EPERM;
        return -1;
    }
    // Only the user reads the pass, whatever the umask left.
    ::fchmod(fd, 0600);
    return fd;
}

bool WriteHandle(std::intptr_t handle, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(static_cast<int>(handle), bytes.data(), bytes.size());
        // A signal that arrived before any byte was written is no failure; the same bytes are
        // tried again. A short write just goes round with the rest.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// fdatasync also flushes the metadata needed to read the data back, such as a grown size, but may
// leave out the timestamps.
bool SyncHandle(std::intptr_t handle) { return ::fdatasync(static_cast<int>(handle)) == 0; }

void CloseHandleOf(std::intptr_t handle) { ::close(static_cast<int>(handle)); }

bool CutTo(const fs::path& path, std::uintmax_t length) { return ::truncate(path.c_str(), static_cast<off_t>(length)) == 0; }

#endif

}  // namespace

std::optional<std::string> PrepareJournalFolder(const fs::path& folder)
{
    std::error_code error;
    if (folder.has_parent_path())
        fs::create_directories(folder.parent_path(), error);
#ifdef _WIN32
    fs::create_directory(folder, error);
    if (!fs::is_directory(folder, error))
        return "the journal's folder " + folder.string() + " cannot be made";
#else
    // A folder that is already there is accepted here and has to pass the same checks below as a
    // new one.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return SystemReason(("the journal's folder " + folder.string()).c_str());
    struct stat status {};
    // lstat does not follow a link, so a symbolic link to a folder is refused as not being a
    // folder.
    if (::lstat(folder.c_str(), &status) != 0)
        return SystemReason(("the journal's folder " + folder.string()).c_str());
    if (!S_ISDIR(status.st_mode))
        return "the journal's folder " + folder.string() + " is not a folder";
    if (status.st_uid != ::geteuid())
        return "the journal's folder " + folder.string() + " belongs to another user";
    if ((status.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return SystemReason(("the journal's folder " + folder.string()).c_str());
#endif
    return std::nullopt;
}

JournalBytes ReadJournalFile(const fs::path& path)
{
    JournalBytes read;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found)
        return read;
    // From here on the file counts as present, so a caller can tell an unreadable journal from
    // none at all.
    read.exists = true;
    if (status.type() != fs::file_type::regular) {
        read.failure = "the journal is not a regular file";
        return read;
    }
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size > kMaxJournalBytes) {
        read.failure = "the journal is larger than any pass makes";
        return read;
    }
    std::FILE* file = nullptr;
#ifdef _WIN32
    file = _wfopen(path.c_str(), L"rb");
#else
    // O_NONBLOCK keeps the open from hanging if a pipe has taken the file's place since the status
    // was read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd >= 0)
        file = ::fdopen(fd, "rb");
#endif
    if (!file) {
        read.failure = SystemReason("the journal cannot be opened");
        return read;
    }
    read.bytes.resize(static_cast<std::size_t>(size));
    // A file that shrank gives fewer bytes than its size promised; the extra fgetc catches one
    // that grew.
    const std::size_t got = std::fread(read.bytes.data(), 1, read.bytes.size(), file);
    // One byte more would say it grew while read: bounded all the same.
    if (got != read.bytes.size() || std::fgetc(file) != EOF)
        read.failure = "the journal changed while it was read";
    std::fclose(file);
    return read;
}

std::optional<fs::path> SetJournalAside(const fs::path& path, std::string_view reason)
{
    fs::path aside = path;
    aside += "." + std::string(reason) + "-" + TimeStamp();
    // Two journals set aside for the same reason within one second would share a name, so the
    // second ends in "-2", the next in "-3".
    for (int n = 2; fs::exists(aside) && n < 100; ++n) {
        aside = path;
        aside += "." + std::string(reason) + "-" + TimeStamp() + "-" + std::to_string(n);
    }
    std::error_code error;
    fs::rename(path, aside, error);
    if (error)
        return std::nullopt;
    return aside;
}

// Takes over the handle, which the destructor closes. The thread starts in the initializer list,
// so syncer_ must stay the last member declared: SyncLoop uses the mutex, the condition and both
// flags at once.
JournalFile::JournalFile(fs::path path, std::intptr_t handle)
    : path_(std::move(path)), handle_(handle), syncer_([this] { SyncLoop(); })
{
}

std::unique_ptr<JournalFile> JournalFile::Begin(const fs::path& path, std::int64_t startedAt, std::string* failure)
{
    const std::intptr_t handle = OpenForAppend(path, true);
    if (handle < 0) {
        if (failure)
            *failure = SystemReason("the journal cannot be made");
        return nullptr;
    }
    std::unique_ptr<JournalFile> journal(new JournalFile(path, handle));
    journal->Write(EncodeHeader(startedAt));
    journal->Sync();
    // Covers both the write and the flush of the header; returning here destroys the journal,
    // which stops the helper and closes the handle.
    if (journal->failure_) {
        if (failure)
            *failure = *journal->failure_;
        return nullptr;
    }
    return journal;
}

std::unique_ptr<JournalFile> JournalFile::Continue(const fs::path& path, std::uintmax_t length, std::string* failure)
{
    // A torn tail goes first, so that the next record follows the last whole one.
    if (!CutTo(path, length)) {
        if (failure)
            *failure = SystemReason("the journal cannot be cut to its whole records");
        return nullptr;
    }
    const std::intptr_t handle = OpenForAppend(path, false);
    if (handle < 0) {
        if (failure)
            *failure = SystemReason("the journal cannot be opened");
        return nullptr;
    }
    return std::unique_ptr<JournalFile>(new JournalFile(path, handle));
}

// The helper is joined before the handle is closed, so it can't flush a closed one. It may leave
// with pending_ still set; the Sync after the join covers those records.
JournalFile::~JournalFile()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    syncer_.join();
    Sync();
    CloseHandleOf(handle_);
}

// The record is written before pending_ is looked at. If pending_ is already set, the helper has
// yet to clear it and flush, and that flush will include this record.
void JournalFile::Append(std::string_view record, Durability durability)
{
    Write(record);
    if (durability == Durability::Now) {
        Sync();
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (pending_)
            return;
        pending_ = true;
    }
    wake_.notify_one();
}

void JournalFile::Sync()
{
    // The first failure is the one kept; later ones don't replace it.
    if (!SyncHandle(handle_) && !failure_)
        failure_ = SystemReason("the journal cannot be flushed");
}

void JournalFile::Write(std::string_view bytes)
{
    // After a failure nothing more is written, so no record can land behind a half-written one.
    if (failure_)
        return;
    if (!WriteHandle(handle_, bytes))
        failure_ = SystemReason("the journal cannot be written");
}

// Calls SyncHandle rather than Sync, which keeps failure_ out of this thread. Records at 0, 100
// and 400 ms share one flush at about 500 ms; stopping ends the wait early.
void JournalFile::SyncLoop()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (stopping_)
            return;
        // Points that come meanwhile ride on this sync.
        wake_.wait_for(lock, kSoonWithin, [this] { return stopping_; });
        // Cleared before the flush and under the lock: a record appended during the flush sets it
        // again and gets another round. The lock is released meanwhile so that Append doesn't wait
        // for the disk.
        pending_ = false;
        lock.unlock();
        SyncHandle(handle_);
        lock.lock();
    }
}

}  // namespace dataset
