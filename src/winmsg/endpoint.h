#pragma once
// One process's place in the window system: its windows, and sending and posting to windows of
// any process of the same user, Linux standing in for user32 and the GIS's atom library.
//
// Single-threaded, like a Windows UI thread: every call, and every handler, runs on the thread
// that owns the endpoint. The owner watches EventFd() in its own loop and calls Dispatch() when it
// is readable; the handlers of its windows run inside Dispatch().
//
// While SendMessage waits for its answer it serves the messages that other processes send to
// this process's windows (so a receiver that sends back while handling does not deadlock); what is
// posted meanwhile waits for the next Dispatch(), as Windows leaves posted messages in the queue
// during a send.

#include "winmsg/atom_table.h"
#include "winmsg/delivery.h"
#include "winmsg/message_registry.h"
#include "winmsg/private_dir.h"
#include "winmsg/unique_fd.h"
#include "winmsg/window_directory.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace winmsg {

namespace wire {
class Connection;
struct Frame;
struct Header;
}  // namespace wire

// The click a button's window takes as posted message: how another process presses the program's
// link-window button.
inline constexpr std::uint32_t kBmClick = 0x00F5;

enum class WindowRole { Plain, AtomHost };

// Why the last call to another process's window got no answer of its own.
enum class CallFailure {
    None,
    NoWindow,     // there is no such window, or its process has ended
    Refused,      // its process lives but refused the connection
    PeerGone,     // the connection ended before the answer (the process died, or dropped us)
    NotAtomHost,  // the window keeps no atoms
    TableFull,    // its atom table holds no more texts
    TooLarge,     // the text is longer than a frame carries (wire::kMaxPayload)
    NoAtom,       // the atom is not in its table
    NoAnswer,     // its process lives but gave no answer, and the wait for it was given up
};

class Endpoint {
public:
    // Throws DirectoryRefused when the directory is not private to this user, std::system_error
    // when its socket cannot be set up.
    explicit Endpoint(std::filesystem::path directory = DefaultDirectory());
    ~Endpoint();
    Endpoint(const Endpoint&) = delete;
    Endpoint& operator=(const Endpoint&) = delete;

    // 0 when the window could not be registered.
    Handle CreateWindow(std::string_view className, std::string_view title, Handler handler,
                        WindowRole role = WindowRole::Plain);
    void DestroyWindow(Handle window);

    Handle FindWindow(std::string_view className, std::string_view title);
    // A window of this process, or one whose owner still runs.
    bool WindowExists(Handle window) const;
    std::uint32_t RegisterWindowMessage(std::string_view name);

    // 0 when the window does not exist or its process ends before answering; no time limit
    // otherwise, as on Windows. A window of this process is called directly (its deferred answer,
    // if any, is waited for like a remote one).
    std::int32_t SendMessage(Handle window, std::uint32_t message, std::uint32_t wParam, std::int32_t lParam);
    // A peer silent for `patience` while a call waits on it (a process stopped, not ended): `waitOn`
    // is asked whether to wait another while (true) or give the call up (false: it fails with
    // NoAnswer, and so does every later call to that peer at once until it is heard from again).
    // Zero patience, the default: no limit.
    void SetPatience(std::chrono::milliseconds patience, std::function<bool()> waitOn);

    // Queues the message without waiting for it to be handled; false when it could not be queued.
    bool PostMessage(Handle window, std::uint32_t message, std::uint32_t wParam, std::int32_t lParam);

    // Through an atom host window: 0 when it is not one or its table is full.
    Atom AtomFromText(Handle host, std::string_view text);
    // Copies min(text length, size) bytes and removes the atom: a reply atom is read once. 0 for
    // an unknown atom.
    std::size_t TextFromAtom(Handle host, Atom atom, char* buffer, std::size_t size);

    // Of the last SendMessage, AtomFromText or TextFromAtom.
    CallFailure LastFailure() const { return lastFailure_; }

    // Readable whenever Dispatch() has something to do.
    int EventFd() const { return outerPoll_.Get(); }
    // Handles everything that is pending, and what arrives meanwhile (see KeepServing) for a few
    // milliseconds at most; blocks only for the linger.
    void Dispatch();
    // After Dispatch() has served a message it waits up to linger for the next before it returns:
    // a peer in conversation sends its next request within microseconds of its reply, and a
    // server saves its own loop's turn per message. 0 (the default) waits for nothing.
    void KeepServing(std::chrono::microseconds linger);
    // Blocks until something is pending or the time is up (a negative time: no limit), then
    // dispatches; false on time-out.
    bool Wait(std::chrono::milliseconds timeout);

    const std::filesystem::path& Directory() const { return directory_.Path(); }
    // The owner id that names this endpoint's files in the directory.
    const std::string& Id() const { return claim_.id; }

private:
    struct Window;
    struct Answer;
    using ConnectionPtr = std::shared_ptr<wire::Connection>;

    std::shared_ptr<Window> LocalWindow(Handle window) const;
    ConnectionPtr ConnectionTo(Handle window);
    void Watch(const ConnectionPtr& connection);
    void Forget(const ConnectionPtr& connection);

    ConnectionPtr Deliver(Handle window, const wire::Header& request, std::string_view payload);
    std::optional<Answer> Call(Handle window, wire::Header request, std::string_view payload = {});
    std::optional<Answer> Await(std::uint64_t id, const ConnectionPtr& connection);
    std::int32_t Invoke(const std::shared_ptr<Window>& window, const Message& message,
                        std::function<void(std::int32_t)> deliver, std::uint64_t sender = 0);

    // Reads what the sockets hold, waiting up to timeout for something (nullopt: no limit).
    void ReadSockets(std::optional<std::chrono::nanoseconds> timeout);
    void Accept();
    void PauseListening();
    void ResumeListening();
    void WatchWrites(const ConnectionPtr& connection);
    void BoundBufferedInput();
    bool ServeFrames();
    void Serve(const ConnectionPtr& from, wire::Frame frame);
    void Reply(const ConnectionPtr& to, std::uint64_t id, wire::Header reply, std::string_view payload = {});
    std::function<void(std::int32_t)> ReplyTo(const ConnectionPtr& to, std::uint64_t id);
    bool Write(const ConnectionPtr& to, const wire::Header& header, std::string_view payload);
    void DeliverQueuedPosts();
    void Wake();

    WindowDirectory directory_;
    MessageRegistry messages_;
    OwnerClaim claim_;
    UniqueFd listen_;
    // Out of descriptors the listener is taken out of the poll, so that its pending connections
    // do not wake the loop over and over; a closed connection or this timer puts it back.
    UniqueFd listenRetry_;
    bool listenPaused_ = false;
    UniqueFd socketPoll_;  // epoll over the listening socket and every connection
    UniqueFd wake_;        // eventfd: work is pending in memory
    bool woken_ = false;   // only this process writes wake_, so this says whether it is set
    UniqueFd outerPoll_;   // epoll over socketPoll_ and wake_: the fd the owner's loop watches

    std::unordered_map<Handle, std::shared_ptr<Window>> windows_;
    std::vector<ConnectionPtr> connections_;
    std::unordered_map<int, ConnectionPtr> byFd_;
    std::unordered_map<std::string, ConnectionPtr> toOwner_;
    std::unordered_map<Handle, std::string> ownerOf_;  // where remote windows were last found

    std::uint64_t nextId_ = 1;
    std::unordered_map<std::uint64_t, Answer> answers_;
    // The replies waited for, each with the connection it must come on; any other is dropped.
    std::unordered_map<std::uint64_t, std::uint64_t> awaited_;
    std::unordered_set<int> writeWatched_;  // connections polled for room to write
    CallFailure lastFailure_ = CallFailure::None;
    std::deque<Message> queuedPosts_;
    int waitDepth_ = 0;
    std::chrono::nanoseconds linger_{0};
    std::chrono::milliseconds patience_{0};
    std::function<bool()> waitOn_;
    std::unordered_set<std::uint64_t> givenUp_;  // serials of the connections given up on
    // Deferred replies hold it weakly, so one that outlives the endpoint answers nobody.
    std::shared_ptr<Endpoint*> alive_ = std::make_shared<Endpoint*>(this);
};

}  // namespace winmsg
