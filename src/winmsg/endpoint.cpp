#include "winmsg/endpoint.h"

#include "winmsg/log.h"
#include "winmsg/wire.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace winmsg {

using wire::Kind;
using wire::Status;

// Held by shared_ptr, so a handler that destroys its own window does not free itself while it
// runs. atoms stays null unless the window was created as an AtomHost.
struct Endpoint::Window {
    Handler handler;
    std::unique_ptr<AtomTable> atoms;
};

struct Endpoint::Answer {
    Status status = Status::Ok;
    std::int32_t value = 0;
    std::string payload;
};

namespace {

std::filesystem::path Checked(std::filesystem::path directory)
{
    EnsurePrivateDirectory(directory);
    return directory;
}

UniqueFd Checked(int fd, const char* what)
{
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), what);
    return UniqueFd(fd);
}

void WatchFd(int poll, int fd)
{
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    if (::epoll_ctl(poll, EPOLL_CTL_ADD, fd, &event) != 0)
        throw std::system_error(errno, std::generic_category(), "epoll_ctl");
}

bool HasNul(std::string_view text) { return text.find('\0') != text.npos; }

// What all connections together may hold of frames not yet cut: beyond it the peer holding the
// most is dropped. Far above what well-behaved peers hold, whose frames are small.
constexpr std::size_t kMaxBufferedInput = 8 * wire::kMaxFrame;
// How long the listener rests when the process is out of descriptors.
constexpr long kListenRetryNs = 100'000'000;
// How long one Dispatch() goes on serving what keeps arriving before it returns to the owner.
constexpr std::chrono::milliseconds kServeBudget{4};
// How long a peer whose link just failed may take to let its lock go as it dies.
constexpr std::chrono::milliseconds kDyingOwnerBound{500};

// epoll_wait with a timeout finer than a millisecond (nullopt: no limit). Kernels before 5.11,
// and sandboxes whose filter does not know the call, refuse epoll_pwait2: then the timeout is
// rounded up to whole milliseconds, so a short wait is longer but never a spin.
int WaitForEvents(int poll, epoll_event* events, int capacity, std::optional<std::chrono::nanoseconds> timeout)
{
    // Shared by all endpoints of the process, so the finer call is given up for good once it has
    // been refused. Relaxed order is enough, as a thread that sees the old value merely tries once
    // more.
    static std::atomic<bool> fine{true};
    int n = -1;
    if (fine.load(std::memory_order_relaxed)) {
        timespec limit{};
        if (timeout) {
            // Split for timespec: 1,500,000,000 ns become 1 s and 500,000,000 ns, as tv_nsec has
            // to stay below one second.
            limit.tv_sec = static_cast<time_t>(timeout->count() / 1'000'000'000);
            limit.tv_nsec = static_cast<long>(timeout->count() % 1'000'000'000);
        }
        do
            n = ::epoll_pwait2(poll, events, capacity, timeout ? &limit : nullptr, nullptr);
        while (n < 0 && errno == EINTR);
        if (n >= 0 || (errno != ENOSYS && errno != EPERM))
            return n;
        fine.store(false, std::memory_order_relaxed);
    }
    // 50 microseconds become 1 ms, while 0 stays 0 and looks without waiting; -1 waits without
    // limit.
    const int ms = timeout ? static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(*timeout).count()) : -1;
    do
        n = ::epoll_wait(poll, events, capacity, ms);
    while (n < 0 && errno == EINTR);
    return n;
}

CallFailure FailureOf(Status status)
{
    switch (status) {
    case Status::Ok: return CallFailure::None;
    case Status::NoWindow: return CallFailure::NoWindow;
    case Status::NotAtomHost: return CallFailure::NotAtomHost;
    case Status::NoAtom: return CallFailure::NoAtom;
    case Status::TableFull: return CallFailure::TableFull;
    }
    return CallFailure::PeerGone;
}

}  // namespace

// The claim gives this process its id, and the socket listens under that id before a window can be
// created, so a peer that finds a window has something to dial.
Endpoint::Endpoint(std::filesystem::path directory)
    : directory_(Checked(std::move(directory))), messages_(directory_.Path() / "messages")
{
    directory_.SweepDeadOwners();
    claim_ = directory_.ClaimOwner();
    try {
        listen_ = wire::Listen(directory_.SocketPath(claim_.id));
        socketPoll_ = Checked(::epoll_create1(EPOLL_CLOEXEC), "epoll_create1");
        outerPoll_ = Checked(::epoll_create1(EPOLL_CLOEXEC), "epoll_create1");
        wake_ = Checked(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC), "eventfd");
        listenRetry_ = Checked(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC), "timerfd_create");
        // The sockets have a set of their own, nested in the outer one beside wake_. Await blocks
        // on the inner set without a limit; were wake_ in it, a pending wake would end each of
        // those waits at once and make the loop spin.
        WatchFd(socketPoll_.Get(), listen_.Get());
        WatchFd(socketPoll_.Get(), listenRetry_.Get());
        WatchFd(outerPoll_.Get(), socketPoll_.Get());
        WatchFd(outerPoll_.Get(), wake_.Get());
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the claim is given back
        // here.
        directory_.RemoveOwner(claim_.id);
        throw;
    }
}

Endpoint::~Endpoint()
{
    // First, so that a DeferredReply still held elsewhere, whose callback carries a bare this,
    // finds the endpoint gone.
    alive_.reset();
    // What is still queued goes out if the peer takes it soon: a post made just before the end
    // is not lost, and a peer that does not read does not hold the end up.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    for (const auto& connection : connections_) {
        // The 200 ms are shared by all connections: if the first uses 150, the next has 50 left.
        // Once they are used up, a connection still gets one Flush but no waiting.
        while (connection->Backlog() > 0 && connection->Flush() && connection->Backlog() > 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd room{connection->Fd(), POLLOUT, 0};
            if (left.count() <= 0 || ::poll(&room, 1, static_cast<int>(left.count())) <= 0)
                break;
        }
        connection->Close();
    }
    listen_.Reset();
    directory_.RemoveOwner(claim_.id);
}

Handle Endpoint::CreateWindow(std::string_view className, std::string_view title, Handler handler, WindowRole role)
{
    if (HasNul(className) || HasNul(title))
        return 0;
    const Handle handle = directory_.AddWindow({claim_.id, std::string(className), std::string(title)});
    if (handle != 0)
        windows_[handle] = std::make_shared<Window>(
            Window{std::move(handler), role == WindowRole::AtomHost ? std::make_unique<AtomTable>() : nullptr});
    return handle;
}

void Endpoint::DestroyWindow(Handle window)
{
    if (windows_.erase(window) != 0)
        directory_.RemoveWindow(window);
}

Handle Endpoint::FindWindow(std::string_view className, std::string_view title)
{
    return directory_.FindWindow(className, title);
}

bool Endpoint::WindowExists(Handle window) const
{
    if (LocalWindow(window) != nullptr)
        return true;
    const std::optional<WindowRecord> record = directory_.ReadWindow(window);
    if (!record || !directory_.OwnerAlive(record->owner))
        return false;
    // The last call found its peer gone, or refused, while the owner still held its lock: it may
    // be a process in the middle of its death. Told apart by the lock, which it lets go as it ends.
    if (lastFailure_ == CallFailure::PeerGone || lastFailure_ == CallFailure::Refused)
        return directory_.OwnerOutlives(record->owner, kDyingOwnerBound);
    return true;
}

std::uint32_t Endpoint::RegisterWindowMessage(std::string_view name) { return messages_.Register(name); }

std::shared_ptr<Endpoint::Window> Endpoint::LocalWindow(Handle window) const
{
    const auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : it->second;
}

std::int32_t Endpoint::SendMessage(Handle window, std::uint32_t message, std::uint32_t wParam, std::int32_t lParam)
{
    if (const auto local = LocalWindow(window)) {
        // A window of this process is called directly, as Windows calls a window of the sending
        // thread; a deferred answer is waited for like a remote one.
        lastFailure_ = CallFailure::None;
        // The result travels through answers_ under its own id. A handler that answers on return
        // has filled the entry before Await looks, which then returns without touching the
        // sockets; a deferred one keeps Await serving until the reply is given or dropped.
        const std::uint64_t id = nextId_++;
        std::weak_ptr<Endpoint*> alive = alive_;
        Invoke(local, {window, message, wParam, lParam}, [this, alive, id](std::int32_t result) {
            if (!alive.expired())
                answers_[id] = Answer{Status::Ok, result, {}};
        });
        const auto answer = Await(id, nullptr);
        return answer ? answer->value : 0;
    }
    wire::Header request{.kind = Kind::Send, .window = window, .message = message, .wParam = wParam, .value = lParam};
    const auto answer = Call(window, request);
    return answer ? answer->value : 0;
}

bool Endpoint::PostMessage(Handle window, std::uint32_t message, std::uint32_t wParam, std::int32_t lParam)
{
    if (LocalWindow(window)) {
        // Queued and not called directly, so the handler does not run inside the poster's call;
        // Wake brings the owner's loop round to it.
        queuedPosts_.push_back({window, message, wParam, lParam});
        Wake();
        return true;
    }
    wire::Header request{.kind = Kind::Post, .window = window, .message = message, .wParam = wParam, .value = lParam};
    // True means that the message was accepted for sending, not that a window took it: a post gets
    // no reply.
    return Deliver(window, request, {}) != nullptr;
}

Atom Endpoint::AtomFromText(Handle host, std::string_view text)
{
    if (const auto local = LocalWindow(host)) {
        lastFailure_ = CallFailure::None;
        return local->atoms ? local->atoms->Add(text) : 0;
    }
    if (text.size() > wire::kMaxPayload) {
        lastFailure_ = CallFailure::TooLarge;
        return 0;
    }
    const auto answer = Call(host, {.kind = Kind::AtomAdd, .window = host}, text);
    return answer ? static_cast<Atom>(answer->value) : 0;
}

std::size_t Endpoint::TextFromAtom(Handle host, Atom atom, char* buffer, std::size_t size)
{
    std::optional<std::string> text;
    if (const auto local = LocalWindow(host)) {
        lastFailure_ = CallFailure::None;
        if (local->atoms)
            text = local->atoms->Take(atom);
    } else if (auto answer = Call(host, {.kind = Kind::AtomTake, .window = host, .wParam = atom})) {
        text = std::move(answer->payload);
    }
    if (!text)
        return 0;
    // The atom has been taken by now, so what does not fit is gone: a 10-byte text read into 4
    // bytes returns 4 and leaves nothing to read later. No terminating NUL is added.
    const std::size_t length = std::min(size, text->size());
    std::memcpy(buffer, text->data(), length);
    return length;
}

void Endpoint::Dispatch()
{
    // Cleared before serving, so a Wake made by a handler during this turn writes again and brings
    // another turn.
    if (std::exchange(woken_, false)) {
        std::uint64_t count;
        [[maybe_unused]] const ssize_t n = ::read(wake_.Get(), &count, sizeof count);
    }
    // A peer that is answered often sends its next message as soon as it has read the reply:
    // with a linger, that message is served in the same turn, without the owner's loop waking
    // again for it (its paints and timers would run once a message). The budget keeps the owner's
    // loop turning under a steady stream; what is left then keeps EventFd() readable. Without a
    // linger one read is served, as a look for more would mostly cost a call that finds nothing.
    const auto until = std::chrono::steady_clock::now() + kServeBudget;
    std::chrono::nanoseconds wait{0};
    for (;;) {
        ReadSockets(wait);
        bool served = false;
        while (ServeFrames())
            served = true;
        // A handler may call Dispatch while an outer SendMessage is still waiting; posts then stay
        // queued until that wait is over.
        if (waitDepth_ == 0)
            DeliverQueuedPosts();
        const auto left = until - std::chrono::steady_clock::now();
        if (!served || linger_ == std::chrono::nanoseconds{0} || left <= std::chrono::nanoseconds{0})
            return;
        // With a linger of 200 microseconds and 50 left of the budget, the next read waits 50.
        wait = std::min<std::chrono::nanoseconds>(linger_, left);
    }
}

bool Endpoint::Wait(std::chrono::milliseconds timeout)
{
    pollfd ready{outerPoll_.Get(), POLLIN, 0};
    const int n = ::poll(&ready, 1, static_cast<int>(timeout.count()));
    if (n <= 0)
        return false;
    Dispatch();
    return true;
}

std::int32_t Endpoint::Invoke(const std::shared_ptr<Window>& window, const Message& message,
                              std::function<void(std::int32_t)> deliver, std::uint64_t sender)
{
    Delivery delivery(window->atoms.get(), std::move(deliver), sender);
    const std::int32_t result = window->handler(message, delivery);
    // Defer empties deliver_, and a post has none from the start; in both cases the returned
    // result answers nobody.
    if (delivery.deliver_)
        delivery.deliver_(result);
    return result;
}

Endpoint::ConnectionPtr Endpoint::ConnectionTo(Handle window)
{
    auto owner = ownerOf_.find(window);
    if (owner == ownerOf_.end()) {
        const auto record = directory_.ReadWindow(window);
        // Callers have already looked among the local windows, so a record naming this process is
        // for a window it no longer has. Dialling it would connect the endpoint to itself.
        if (!record || record->owner == claim_.id) {
            lastFailure_ = CallFailure::NoWindow;
            return nullptr;
        }
        owner = ownerOf_.emplace(window, record->owner).first;
    }
    if (const auto known = toOwner_.find(owner->second); known != toOwner_.end() && !known->second->Broken())
        return known->second;

    UniqueFd fd = wire::Dial(directory_.SocketPath(owner->second));
    if (!fd) {
        // An owner that lives but cannot be reached keeps its records; those of a dead one are
        // removed, so later lookups do not find its windows.
        if (directory_.OwnerAlive(owner->second)) {
            lastFailure_ = CallFailure::Refused;
        } else {
            lastFailure_ = CallFailure::NoWindow;
            directory_.RemoveOwner(owner->second);
        }
        ownerOf_.erase(owner);
        return nullptr;
    }
    auto connection = std::make_shared<wire::Connection>(std::move(fd));
    Watch(connection);
    toOwner_[owner->second] = connection;
    return connection;
}

void Endpoint::Watch(const ConnectionPtr& connection)
{
    WatchFd(socketPoll_.Get(), connection->Fd());
    connections_.push_back(connection);
    byFd_[connection->Fd()] = connection;
}

// The connection stays in connections_, so frames already read from it are still served;
// ServeFrames drops it after the last one. A second call returns at once, as the descriptor is
// gone by then.
void Endpoint::Forget(const ConnectionPtr& connection)
{
    if (connection->Fd() < 0)
        return;
    // Out of the epoll set before closing: a forked child may still hold the socket open.
    ::epoll_ctl(socketPoll_.Get(), EPOLL_CTL_DEL, connection->Fd(), nullptr);
    byFd_.erase(connection->Fd());
    writeWatched_.erase(connection->Fd());
    std::erase_if(toOwner_, [&](const auto& entry) { return entry.second == connection; });
    connection->Close();
    // The atoms its peer added, and the replies it did not read, go with it.
    for (const auto& [handle, window] : windows_)
        if (window->atoms)
            window->atoms->ReleaseOwner(connection->Serial());
    // A descriptor has just been freed, so the listener need not wait for its timer.
    if (listenPaused_)
        ResumeListening();
}

Endpoint::ConnectionPtr Endpoint::Deliver(Handle window, const wire::Header& request, std::string_view payload)
{
    // A remembered owner may have gone, or given the handle up: then look it up afresh once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Noted before ConnectionTo, which fills ownerOf_ itself. An owner remembered from earlier
        // can be out of date and earns a second try; one just read from the directory does not.
        const bool remembered = ownerOf_.contains(window);
        if (auto connection = ConnectionTo(window)) {
            if (Write(connection, request, payload))
                return connection;
            lastFailure_ = CallFailure::PeerGone;
        }
        ownerOf_.erase(window);
        if (!remembered)
            break;
    }
    return nullptr;
}

std::optional<Endpoint::Answer> Endpoint::Call(Handle window, wire::Header request, std::string_view payload)
{
    lastFailure_ = CallFailure::None;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool remembered = ownerOf_.contains(window);
        request.id = nextId_++;
        const auto connection = Deliver(window, request, payload);
        if (!connection)
            return std::nullopt;
        auto answer = Await(request.id, connection);
        if (!answer) {
            if (lastFailure_ != CallFailure::NoAnswer)
                lastFailure_ = CallFailure::PeerGone;
            return std::nullopt;
        }
        lastFailure_ = FailureOf(answer->status);
        if (answer->status != Status::NoWindow || !remembered)
            return answer->status == Status::Ok ? std::move(answer) : std::nullopt;
        ownerOf_.erase(window);
    }
    return std::nullopt;
}

void Endpoint::SetPatience(std::chrono::milliseconds patience, std::function<bool()> waitOn)
{
    patience_ = patience;
    waitOn_ = std::move(waitOn);
}

std::optional<Endpoint::Answer> Endpoint::Await(std::uint64_t id, const ConnectionPtr& connection)
{
    ++waitDepth_;
    if (connection)
        awaited_[id] = connection->Serial();
    const bool patient = connection && waitOn_ && patience_ > std::chrono::milliseconds{0};
    auto deadline = std::chrono::steady_clock::now() + patience_;
    std::optional<Answer> answer;
    for (;;) {
        if (const auto it = answers_.find(id); it != answers_.end()) {
            answer = std::move(it->second);
            answers_.erase(it);
            break;
        }
        if (connection && connection->Broken() && !connection->HasFrame())
            break;
        if (ServeFrames())
            continue;
        if (!patient) {
            ReadSockets(std::nullopt);
            continue;
        }
        const bool givenUpBefore = givenUp_.contains(connection->Serial());
        const auto left = deadline - std::chrono::steady_clock::now();
        if (!givenUpBefore && left > std::chrono::nanoseconds{0}) {
            ReadSockets(left);
            continue;
        }
        // Silent all this while: wait on, or give the call up. The question's own loop may
        // serve the answer meanwhile.
        if (!givenUpBefore && waitOn_()) {
            deadline = std::chrono::steady_clock::now() + patience_;
            continue;
        }
        if (const auto it = answers_.find(id); it != answers_.end())
            continue;
        givenUp_.insert(connection->Serial());
        lastFailure_ = CallFailure::NoAnswer;
        break;
    }
    awaited_.erase(id);
    --waitDepth_;
    // What arrived with the answer, and what was posted meanwhile, is for the owner's loop.
    if (!queuedPosts_.empty() ||
        std::ranges::any_of(connections_, [](const auto& c) { return c->HasFrame(); }))
        Wake();
    return answer;
}

void Endpoint::ReadSockets(std::optional<std::chrono::nanoseconds> timeout)
{
    epoll_event events[64];
    const int n = WaitForEvents(socketPoll_.Get(), events, 64, timeout);
    bool read = false;
    for (int i = 0; i < n; ++i) {
        const int fd = events[i].data.fd;
        if (fd == listen_.Get()) {
            Accept();
        } else if (fd == listenRetry_.Get()) {
            std::uint64_t expirations;
            [[maybe_unused]] const ssize_t r = ::read(fd, &expirations, sizeof expirations);
            ResumeListening();
        } else if (const auto it = byFd_.find(fd); it != byFd_.end()) {
            const ConnectionPtr connection = it->second;
            if ((events[i].events & EPOLLOUT) && connection->Flush())
                WatchWrites(connection);
            // Hang-ups and errors are reported without being asked for and take this way too, so
            // the read can find the end of the connection.
            if ((events[i].events & ~EPOLLOUT) != 0) {
                read = true;
                connection->ReadAvailable();
            }
            if (connection->Broken())
                Forget(connection);
        }
    }
    if (read)
        BoundBufferedInput();
}

void Endpoint::Accept()
{
    // Out of descriptors, a connection that never sent a frame makes room for one waiting, the
    // oldest first, so that a peer holding many silent connections cannot lock out one that
    // speaks. Only connections older than this call go, so that each new one has its turn.
    const std::size_t older = connections_.size();
    std::size_t looked = 0;
    std::size_t closed = 0;
    bool exhausted = false;
    for (;;) {
        for (UniqueFd& accepted : wire::AcceptAll(listen_.Get(), exhausted)) {
            auto connection = std::make_shared<wire::Connection>(std::move(accepted));
            connection->SetIncoming();
            Watch(connection);
        }
        if (!exhausted)
            break;
        ConnectionPtr silent;
        while (!silent && looked < older) {
            const ConnectionPtr& candidate = connections_[looked++];
            if (!candidate->Incoming() || candidate->Fd() < 0)
                continue;
            // What it sent meanwhile counts: a frame waiting in the socket is a frame sent.
            candidate->ReadAvailable();
            if (candidate->Broken() || !candidate->Spoke())
                silent = candidate;
        }
        if (!silent)
            break;
        closed += silent->Broken() ? 0 : 1;
        Forget(silent);
    }
    if (closed > 0)
        Log("out of file descriptors: closed " + std::to_string(closed) +
            " connections that never sent a frame, the oldest first");
    if (looked > 0)
        BoundBufferedInput();
    if (exhausted)
        PauseListening();
}

void Endpoint::PauseListening()
{
    if (!listenPaused_)
        Log("out of file descriptors: new connections wait until some close");
    listenPaused_ = true;
    ::epoll_ctl(socketPoll_.Get(), EPOLL_CTL_DEL, listen_.Get(), nullptr);
    // The interval is 0, so the timer fires once, after 100 ms. The listener is out of the set
    // meanwhile because pending connections keep it readable and would wake the loop without end.
    const itimerspec retry{{0, 0}, {0, kListenRetryNs}};
    ::timerfd_settime(listenRetry_.Get(), 0, &retry, nullptr);
}

void Endpoint::ResumeListening()
{
    if (!listenPaused_)
        return;
    listenPaused_ = false;
    const itimerspec off{};
    ::timerfd_settime(listenRetry_.Get(), 0, &off, nullptr);
    WatchFd(socketPoll_.Get(), listen_.Get());
}

void Endpoint::WatchWrites(const ConnectionPtr& connection)
{
    // EPOLLOUT is asked for only while bytes wait to go out, as a socket with room would otherwise
    // be reported ready at each wait.
    const bool wanted = connection->Backlog() > 0;
    if (connection->Fd() < 0 || wanted == writeWatched_.contains(connection->Fd()))
        return;
    epoll_event event{};
    event.events = EPOLLIN | (wanted ? EPOLLOUT : 0u);
    event.data.fd = connection->Fd();
    ::epoll_ctl(socketPoll_.Get(), EPOLL_CTL_MOD, connection->Fd(), &event);
    if (wanted)
        writeWatched_.insert(connection->Fd());
    else
        writeWatched_.erase(connection->Fd());
}

void Endpoint::BoundBufferedInput()
{
    for (;;) {
        std::size_t total = 0;
        ConnectionPtr largest;
        for (const ConnectionPtr& connection : connections_) {
            total += connection->BufferedIn();
            if (!largest || connection->BufferedIn() > largest->BufferedIn())
                largest = connection;
        }
        // Nine peers holding kMaxFrame bytes each exceed the limit of eight frames; one is dropped
        // and the other eight just fit. Each round drops the largest holder, so the loop ends.
        if (total <= kMaxBufferedInput)
            return;
        Log("dropped a peer holding " + std::to_string(largest->BufferedIn()) +
            " bytes of unfinished frames: all peers together are held to " + std::to_string(kMaxBufferedInput));
        Forget(largest);
        // Forget keeps what was already read; discarding it is what brings the total down.
        largest->DiscardInput();
    }
}

bool Endpoint::ServeFrames()
{
    bool served = false;
    // Serving can add connections, and a nested wait can erase some, while this loop runs; the
    // copy keeps the iteration and the connections valid.
    const auto snapshot = connections_;
    for (const ConnectionPtr& connection : snapshot) {
        while (auto frame = connection->NextFrame()) {
            served = true;
            Serve(connection, std::move(*frame));
        }
        if (connection->Broken())
            Forget(connection);
    }
    std::erase_if(connections_, [](const auto& c) { return c->Fd() < 0 && !c->HasFrame(); });
    return served;
}

void Endpoint::Serve(const ConnectionPtr& from, wire::Frame frame)
{
    // Heard from again: calls to it wait for their answers once more.
    givenUp_.erase(from->Serial());
    const wire::Header& request = frame.header;
    if (request.kind == Kind::Reply) {
        // A reply nobody waits for on this connection is dropped, not kept.
        if (const auto it = awaited_.find(request.id); it != awaited_.end() && it->second == from->Serial())
            answers_[request.id] = Answer{request.status, request.value, std::move(frame.payload)};
        return;
    }
    const Message message{request.window, request.message, request.wParam, request.value};
    if (request.kind == Kind::Post) {
        queuedPosts_.push_back(message);
        if (waitDepth_ == 0)
            DeliverQueuedPosts();
        else
            Wake();
        return;
    }
    const auto window = LocalWindow(request.window);
    if (!window) {
        Reply(from, request.id, {.status = Status::NoWindow});
        return;
    }
    switch (request.kind) {
    case Kind::Send:
        Invoke(window, message, ReplyTo(from, request.id), from->Serial());
        break;
    case Kind::AtomAdd:
        if (!window->atoms)
            Reply(from, request.id, {.status = Status::NotAtomHost});
        else if (const Atom atom = window->atoms->Add(frame.payload, from->Serial()); atom != 0)
            Reply(from, request.id, {.value = atom});
        else
            Reply(from, request.id, {.status = Status::TableFull});
        break;
    case Kind::AtomTake:
        if (!window->atoms) {
            Reply(from, request.id, {.status = Status::NotAtomHost});
        } else if (auto text = window->atoms->Take(static_cast<Atom>(request.wParam))) {
            Reply(from, request.id, {}, *text);
        } else {
            Reply(from, request.id, {.status = Status::NoAtom});
        }
        break;
    default:
        break;
    }
}

std::function<void(std::int32_t)> Endpoint::ReplyTo(const ConnectionPtr& to, std::uint64_t id)
{
    // Both pointers are weak because a deferred answer can come after the connection or the
    // endpoint has gone; it is then dropped.
    return [this, alive = std::weak_ptr<Endpoint*>(alive_), to = std::weak_ptr<wire::Connection>(to),
            id](std::int32_t result) {
        if (const auto connection = to.lock(); connection && !alive.expired())
            Reply(connection, id, {.value = result});
    };
}

void Endpoint::Reply(const ConnectionPtr& to, std::uint64_t id, wire::Header reply, std::string_view payload)
{
    reply.kind = Kind::Reply;
    reply.id = id;
    Write(to, reply, payload);
}

bool Endpoint::Write(const ConnectionPtr& to, const wire::Header& header, std::string_view payload)
{
    if (to->Queue(header, payload)) {
        WatchWrites(to);
        return true;
    }
    // A connection that refuses a frame is forgotten; the false result lets Deliver look a
    // remembered owner up afresh.
    Forget(to);
    return false;
}

void Endpoint::DeliverQueuedPosts()
{
    while (!queuedPosts_.empty()) {
        const Message message = queuedPosts_.front();
        // Taken out before the call, as the handler may post again or run a nested turn that
        // empties the queue.
        queuedPosts_.pop_front();
        // Looked up at delivery, so a post to a window destroyed in the meantime is dropped.
        if (const auto window = LocalWindow(message.window))
            Invoke(window, message, {});
    }
}

// A negative linger counts as 0, which makes Dispatch return after one read.
void Endpoint::KeepServing(std::chrono::microseconds linger) { linger_ = std::max(linger, std::chrono::microseconds{0}); }

void Endpoint::Wake()
{
    // One unread write is enough to keep the outer set readable, so further calls before the next
    // Dispatch write nothing.
    if (std::exchange(woken_, true))
        return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wake_.Get(), &one, sizeof one);
}

}  // namespace winmsg
