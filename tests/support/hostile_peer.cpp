// hostile_peer: a process of the same user that misuses the GIS's link socket, for the tests and
// the soak benchmark. It finds the GIS's link window in $SORVANTA_WINMSG_DIR and then, by its
// first argument:
//   unread N         adds four texts of the largest size, asks for all four and for N unknown
//                    atoms, and never reads a reply
//   hold N           opens one connection that speaks (a request answered), then N silent
//                    ones, and keeps them; each line on its input asks on the first again and
//                    prints "spoken: served" or "spoken: closed"
//   unsolicited N    writes N replies of 4 KiB that nobody asked for, then ends
//   partial C SIZE   opens C connections, each announcing a frame of SIZE bytes and sending all
//                    of it but one byte (as much as the GIS takes)
//   atoms N keep|end adds up to N atoms and never reads them back; prints "added K"
//   die-in-request N N times: a conversion request sent, and the connection closed unread
// It prints "ready" once its attack is in place (after "added K" for atoms), then keeps its
// connections until killed, except where the attack ends by itself.

#include "gislink/link.h"
#include "winmsg/message_registry.h"
#include "winmsg/private_dir.h"
#include "winmsg/unique_fd.h"
#include "winmsg/window_directory.h"
#include "winmsg/wire.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using winmsg::UniqueFd;
namespace wire = winmsg::wire;

struct Target {
    std::filesystem::path socket;
    std::uint32_t window = 0;
};

Target FindGis()
{
    const winmsg::WindowDirectory directory(winmsg::DefaultDirectory());
    for (const std::string_view className : gislink::kLinkWindowClasses)
        if (const std::uint32_t window = directory.FindWindow(className, gislink::kLinkWindowTitle)) {
            const auto record = directory.ReadWindow(window);
            if (record)
                return {directory.SocketPath(record->owner), window};
        }
    throw std::runtime_error("no GIS link window");
}

// Blocking writes: false once the GIS has dropped the connection.
bool SendAll(int fd, const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::send(fd, bytes, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool SendFrame(int fd, wire::Header header, std::string_view payload)
{
    header.size = static_cast<std::uint32_t>(payload.size());
    return SendAll(fd, &header, sizeof header) && SendAll(fd, payload.data(), payload.size());
}

bool ReadAll(int fd, void* data, std::size_t size)
{
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::recv(fd, bytes, size, 0);
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The reply to the frame just sent; nullopt when the connection ended.
std::optional<wire::Header> ReadReply(int fd)
{
    wire::Header header;
    if (!ReadAll(fd, &header, sizeof header))
        return std::nullopt;
    std::string payload(header.size, '\0');
    if (!ReadAll(fd, payload.data(), payload.size()))
        return std::nullopt;
    return header;
}

UniqueFd Connect(const Target& gis)
{
    UniqueFd fd = wire::Dial(gis.socket);
    if (!fd)
        throw std::runtime_error("the GIS refused the connection");
    return fd;
}

std::optional<std::uint16_t> AddAtom(int fd, const Target& gis, std::string_view text, std::uint64_t id)
{
    if (!SendFrame(fd, {.kind = wire::Kind::AtomAdd, .window = gis.window, .id = id}, text))
        return std::nullopt;
    const auto reply = ReadReply(fd);
    if (!reply || reply->status != wire::Status::Ok || reply->value == 0)
        return std::nullopt;
    return static_cast<std::uint16_t>(reply->value);
}

void Say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

[[noreturn]] void Keep()
{
    Say("ready");
    for (;;)
        ::pause();
}

int Unread(const Target& gis, int count)
{
    UniqueFd fd = Connect(gis);
    const std::string largest(wire::kMaxPayload, 'x');
    std::vector<std::uint16_t> atoms;
    for (std::uint64_t id = 1; id <= 4; ++id)
        if (const auto atom = AddAtom(fd.Get(), gis, largest, id))
            atoms.push_back(*atom);
    std::uint64_t id = 100;
    for (const std::uint16_t atom : atoms)
        SendFrame(fd.Get(), {.kind = wire::Kind::AtomTake, .window = gis.window, .wParam = atom, .id = id++}, {});
    for (int i = 0; i < count; ++i)
        if (!SendFrame(fd.Get(), {.kind = wire::Kind::AtomTake, .window = gis.window, .wParam = 1, .id = id++}, {}))
            break;
    Keep();
}

int Hold(const Target& gis, int count)
{
    UniqueFd spoken = Connect(gis);
    const auto ask = [&](std::uint64_t id) {
        return SendFrame(spoken.Get(), {.kind = wire::Kind::AtomTake, .window = gis.window, .wParam = 1, .id = id}, {}) &&
               ReadReply(spoken.Get()).has_value();
    };
    if (!ask(1))
        throw std::runtime_error("the GIS did not answer");
    std::vector<UniqueFd> held;
    for (int i = 0; i < count; ++i)
        if (UniqueFd fd = wire::Dial(gis.socket))
            held.push_back(std::move(fd));
    Say("ready");
    char line[64];
    for (std::uint64_t id = 2; std::fgets(line, sizeof line, stdin); ++id)
        Say(ask(id) ? "spoken: served" : "spoken: closed");
    for (;;)
        ::pause();
}

int Unsolicited(const Target& gis, int count)
{
    UniqueFd fd = Connect(gis);
    const std::string payload(4096, 'r');
    for (int i = 0; i < count; ++i)
        if (!SendFrame(fd.Get(), {.kind = wire::Kind::Reply, .id = 1'000'000u + static_cast<std::uint64_t>(i)}, payload))
            break;
    // The GIS has read them all once it answers a request sent after them.
    SendFrame(fd.Get(), {.kind = wire::Kind::AtomTake, .window = gis.window, .wParam = 1, .id = 1}, {});
    ReadReply(fd.Get());
    Say("ready");
    return 0;
}

int Partial(const Target& gis, int connections, std::uint32_t size)
{
    std::vector<UniqueFd> held;
    const std::string chunk(64 * 1024, 'p');
    for (int c = 0; c < connections; ++c) {
        UniqueFd fd = Connect(gis);
        wire::Header header{.kind = wire::Kind::AtomAdd, .window = gis.window, .id = 1, .size = size};
        bool open = SendAll(fd.Get(), &header, sizeof header);
        for (std::size_t sent = 0; open && sent + 1 < size;) {
            const std::size_t piece = std::min<std::size_t>(chunk.size(), size - 1 - sent);
            open = SendAll(fd.Get(), chunk.data(), piece);
            sent += piece;
        }
        held.push_back(std::move(fd));
    }
    Keep();
}

int Atoms(const Target& gis, int count, bool keep)
{
    UniqueFd fd = Connect(gis);
    int added = 0;
    while (added < count && AddAtom(fd.Get(), gis, "atom " + std::to_string(added), static_cast<std::uint64_t>(added) + 1))
        ++added;
    Say("added " + std::to_string(added));
    if (keep)
        Keep();
    Say("ready");
    return 0;
}

int DieInRequest(const Target& gis, int count)
{
    winmsg::MessageRegistry registry(winmsg::DefaultDirectory() / "messages");
    const std::uint32_t request = registry.Register("WM_GISLINK_REQUEST");
    for (int i = 0; i < count; ++i) {
        UniqueFd fd = Connect(gis);
        const auto atom = AddAtom(fd.Get(), gis, "GISGETLATLONHGTFROMAXES$  0\x17 0\x17 0\x17" "19\x8D\xC0\x95\x57\x8C\x6E I", 1);
        if (atom)
            SendFrame(fd.Get(), {.kind = wire::Kind::Send, .window = gis.window, .message = request, .wParam = *atom, .id = 2}, {});
    }
    Say("ready");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        const Target gis = FindGis();
        const auto number = [&](std::size_t i) { return i < args.size() ? std::stoi(args[i]) : 0; };
        const std::string attack = args.empty() ? "" : args[0];
        if (attack == "unread")
            return Unread(gis, number(1));
        if (attack == "hold")
            return Hold(gis, number(1));
        if (attack == "unsolicited")
            return Unsolicited(gis, number(1));
        if (attack == "partial")
            return Partial(gis, number(1), static_cast<std::uint32_t>(std::stoul(args.at(2))));
        if (attack == "atoms")
            return Atoms(gis, number(1), args.size() > 2 && args[2] == "keep");
        if (attack == "die-in-request")
            return DieInRequest(gis, number(1));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "hostile_peer: %s\n", error.what());
        return 2;
    }
    std::fputs("usage: hostile_peer unread N | hold N | unsolicited N | partial C SIZE | atoms N keep|end | "
               "die-in-request N\n",
               stderr);
    return 2;
}
