#include "winmsg/wire.h"

#include "winmsg/log.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace winmsg::wire {
namespace {

std::optional<sockaddr_un> SocketAddress(const std::filesystem::path& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    // The path needs room for its closing NUL as well: with Linux's 108 bytes, 107 characters fit
    // and 108 are refused.
    if (text.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

// The directory already keeps other users out; this check holds even for a process (root) that
// can pass through its fence.
bool PeerIsThisUser(int fd, const char* role)
{
    // The kernel supplies these credentials, so the peer cannot choose what they say.
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) {
        Log(std::string("refused a ") + role + ": its credentials cannot be read");
        return false;
    }
    if (peer.uid == ::geteuid())
        return true;
    Log(std::string("refused a ") + role + " from uid " + std::to_string(peer.uid) + " (pid " +
        std::to_string(peer.pid) + "): only uid " + std::to_string(::geteuid()) + " may connect");
    return false;
}

// Drops the used front of a buffer whose live bytes begin at start: all of it once everything is
// used (a large frame's room is given back, not kept for the connection's lifetime), else once
// it is more than half.
void DropConsumed(std::string& buffer, std::size_t& start)
{
    constexpr std::size_t kKeptRoom = 256 * 1024;
    // With 100 bytes buffered, a start of 60 is past half and the 40 live bytes move to the front,
    // while a start of 40 is left alone. This saves moving the rest after each small frame.
    // clear() would keep the capacity, hence the swap for a large buffer.
    if (start == buffer.size()) {
        if (buffer.capacity() > kKeptRoom)
            std::string().swap(buffer);
        buffer.clear();
        start = 0;
    } else if (start > buffer.size() / 2) {
        buffer.erase(0, start);
        start = 0;
    }
}

void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace

Connection::Connection(UniqueFd fd) : fd_(std::move(fd))
{
    // Atomic, so connections made on different threads still get different numbers. The first is
    // 1.
    static std::atomic<std::uint64_t> lastSerial{0};
    serial_ = ++lastSerial;
    SetNonBlocking(fd_.Get());
}

bool Connection::ReadAvailable()
{
    // One chunk a turn, so a peer that floods the socket is read no faster than the others; the
    // level-triggered poll reports what is left. Past one largest frame the frames are cut first.
    char chunk[64 * 1024];
    // When a largest frame's worth is already buffered, this returns true without reading, so the
    // caller must take frames out before more can come in.
    while (!Broken() && in_.Buffered() < kMaxFrame) {
        const ssize_t n = ::recv(fd_.Get(), chunk, sizeof chunk, 0);
        if (n > 0) {
            in_.Append(std::string_view(chunk, static_cast<std::size_t>(n)));
            return true;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        // Reached when the peer has closed, where recv gives 0, and on errors other than an
        // interruption or an empty socket.
        broken_ = true;
    }
    return !Broken();
}

bool FrameReader::HasFrame() const
{
    if (Buffered() < sizeof(Header))
        return false;
    Header header;
    // Copied out because start_ can be at any offset, where a Header might not be aligned.
    std::memcpy(&header, in_.data() + start_, sizeof header);
    // Written as a subtraction, which cannot wrap after the check above, so a huge size in the
    // header cannot overflow a sum.
    return Buffered() - sizeof header >= header.size;
}

std::optional<Frame> FrameReader::Next()
{
    if (!HasFrame()) {
        if (Buffered() >= sizeof(Header)) {
            Header header;
            std::memcpy(&header, in_.data() + start_, sizeof header);
            // A frame that is merely incomplete is normal and gives nullopt. One that announces
            // more than kMaxPayload marks the stream as garbled, which NextFrame turns into a
            // broken connection.
            if (header.size > kMaxPayload)
                garbled_ = true;
        }
        return std::nullopt;
    }
    Frame frame;
    std::memcpy(&frame.header, in_.data() + start_, sizeof frame.header);
    frame.payload.assign(in_, start_ + sizeof frame.header, frame.header.size);
    start_ += sizeof frame.header + frame.header.size;
    DropConsumed(in_, start_);
    return frame;
}

bool Connection::HasFrame() const { return in_.HasFrame(); }

std::optional<Frame> Connection::NextFrame()
{
    auto frame = in_.Next();
    if (in_.Garbled())
        broken_ = true;
    spoke_ = spoke_ || frame.has_value();
    return frame;
}

bool Connection::Queue(Header header, std::string_view payload)
{
    if (Broken())
        return false;
    // The size always comes from the payload; whatever the caller put there is overwritten.
    header.size = static_cast<std::uint32_t>(payload.size());
    out_.append(reinterpret_cast<const char*>(&header), sizeof header).append(payload);
    // Sent at once as far as possible, so the backlog below counts only what the socket would not
    // take. A result of true means accepted, not delivered.
    if (!Flush())
        return false;
    if (Backlog() > kMaxBacklog) {
        Log("dropped a peer that does not read what it is sent (" + std::to_string(Backlog()) + " bytes waiting)");
        broken_ = true;
        return false;
    }
    return true;
}

bool Connection::Flush()
{
    while (!Broken() && outStart_ < out_.size()) {
        // MSG_NOSIGNAL makes a closed peer an EPIPE error instead of a SIGPIPE, which by default
        // ends the process. A send may take only part: after 30 of 100 bytes the next one starts
        // at 30.
        const ssize_t n = ::send(fd_.Get(), out_.data() + outStart_, out_.size() - outStart_, MSG_NOSIGNAL);
        if (n >= 0) {
            outStart_ += static_cast<std::size_t>(n);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            break;
        } else if (errno != EINTR) {
            broken_ = true;
        }
    }
    DropConsumed(out_, outStart_);
    return !Broken();
}

UniqueFd Listen(const std::filesystem::path& path)
{
    const auto address = SocketAddress(path);
    if (!address)
        throw std::system_error(std::make_error_code(std::errc::filename_too_long),
                                "socket path " + path.string());
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd)
        throw std::system_error(errno, std::generic_category(), "socket");
    ::unlink(path.c_str());
    // bind() refuses a name that exists, even one left by a process that is gone, hence the unlink
    // before it.
    if (::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0)
        throw std::system_error(errno, std::generic_category(), "bind " + path.string());
    if (::listen(fd.Get(), SOMAXCONN) != 0)
        throw std::system_error(errno, std::generic_category(), "listen " + path.string());
    return fd;
}

std::vector<UniqueFd> AcceptAll(int listenFd, bool& exhausted)
{
    std::vector<UniqueFd> accepted;
    exhausted = false;
    // Runs until the queue is empty, which needs a non-blocking listening socket such as Listen
    // makes; a blocking one would hang here.
    for (;;) {
        UniqueFd fd(::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC));
        if (!fd) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            // Without descriptors or memory the connection stays in the queue, and a
            // level-triggered poll would report it again at once. The flag lets the caller tell
            // this from an empty queue, which leaves it false.
            exhausted = errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM;
            return accepted;
        }
        if (PeerIsThisUser(fd.Get(), "connection"))
            accepted.push_back(std::move(fd));
    }
}

// Connects in blocking mode; the Connection that takes the descriptor switches it to non-blocking.
// Unlike Listen, it reports failure with an empty descriptor instead of an exception.
UniqueFd Dial(const std::filesystem::path& path)
{
    const auto address = SocketAddress(path);
    if (!address)
        return {};
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd)
        return {};
    int result;
    do
        result = ::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
    while (result != 0 && errno == EINTR);
    if (result != 0 || !PeerIsThisUser(fd.Get(), "listener"))
        return {};
    return fd;
}

}  // namespace winmsg::wire
