#include "winmsg/wire.h"

#include "winmsg/log.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>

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
    if (text.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

// The directory already keeps other users out; this check holds even for a process (root) that
// can pass through its fence.
bool PeerIsThisUser(int fd, const char* role)
{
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

void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace

Connection::Connection(UniqueFd fd) : fd_(std::move(fd)) { SetNonBlocking(fd_.Get()); }

bool Connection::ReadAvailable()
{
    char chunk[64 * 1024];
    while (!Broken()) {
        const ssize_t n = ::recv(fd_.Get(), chunk, sizeof chunk, 0);
        if (n > 0) {
            in_.Append(std::string_view(chunk, static_cast<std::size_t>(n)));
            // A short read drained the socket; anything later is reported by the level-triggered
            // poll again, so this saves a recv that would only say EAGAIN.
            if (static_cast<std::size_t>(n) < sizeof chunk)
                return true;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        broken_ = true;
    }
    return false;
}

bool FrameReader::HasFrame() const
{
    if (Buffered() < sizeof(Header))
        return false;
    Header header;
    std::memcpy(&header, in_.data() + start_, sizeof header);
    return Buffered() - sizeof header >= header.size;
}

std::optional<Frame> FrameReader::Next()
{
    if (!HasFrame()) {
        if (Buffered() >= sizeof(Header)) {
            Header header;
            std::memcpy(&header, in_.data() + start_, sizeof header);
            if (header.size > kMaxPayload)
                garbled_ = true;
        }
        return std::nullopt;
    }
    Frame frame;
    std::memcpy(&frame.header, in_.data() + start_, sizeof frame.header);
    frame.payload.assign(in_, start_ + sizeof frame.header, frame.header.size);
    start_ += sizeof frame.header + frame.header.size;
    if (start_ == in_.size()) {
        in_.clear();
        start_ = 0;
    } else if (start_ > in_.size() / 2) {
        in_.erase(0, start_);
        start_ = 0;
    }
    return frame;
}

bool Connection::HasFrame() const { return in_.HasFrame(); }

std::optional<Frame> Connection::NextFrame()
{
    auto frame = in_.Next();
    if (in_.Garbled())
        broken_ = true;
    return frame;
}

bool Connection::Write(Header header, std::string_view payload, const ReadPump& pump)
{
    header.size = static_cast<std::uint32_t>(payload.size());
    iovec parts[2] = {{const_cast<Header*>(&header), sizeof header},
                      {const_cast<char*>(payload.data()), payload.size()}};
    std::size_t done = 0;
    const std::size_t total = sizeof header + payload.size();
    while (!Broken() && done < total) {
        iovec rest[2];
        int count = 0;
        std::size_t skip = done;
        for (const iovec& part : parts) {
            if (skip >= part.iov_len) {
                skip -= part.iov_len;
                continue;
            }
            rest[count++] = {static_cast<char*>(part.iov_base) + skip, part.iov_len - skip};
            skip = 0;
        }
        msghdr message{};
        message.msg_iov = rest;
        message.msg_iovlen = static_cast<std::size_t>(count);
        const ssize_t n = ::sendmsg(fd_.Get(), &message, MSG_NOSIGNAL);
        if (n >= 0) {
            done += static_cast<std::size_t>(n);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd watched[2] = {{fd_.Get(), POLLOUT, 0}, {pump.fd, POLLIN, 0}};
            if (::poll(watched, pump.fd >= 0 ? 2 : 1, -1) > 0 && (watched[1].revents & POLLIN))
                pump.drain();
        } else if (errno != EINTR) {
            broken_ = true;
        }
    }
    return done == total;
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
    if (::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0)
        throw std::system_error(errno, std::generic_category(), "bind " + path.string());
    if (::listen(fd.Get(), SOMAXCONN) != 0)
        throw std::system_error(errno, std::generic_category(), "listen " + path.string());
    return fd;
}

std::vector<UniqueFd> AcceptAll(int listenFd)
{
    std::vector<UniqueFd> accepted;
    for (;;) {
        UniqueFd fd(::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC));
        if (!fd) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return accepted;
        }
        if (PeerIsThisUser(fd.Get(), "connection"))
            accepted.push_back(std::move(fd));
    }
}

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
