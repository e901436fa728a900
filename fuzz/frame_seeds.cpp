// Writes the seeds of the frames fuzzer: streams a GIS link window and its client exchange,
// encoded by wire::Connection::Write itself and caught at the other end of a socket pair.
//   fuzz_frame_seeds DIR

#include "winmsg/wire.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using winmsg::wire::Header;
using winmsg::wire::Kind;
using winmsg::wire::Status;

// One frame to encode. The headers in main set no size; the payload goes to Queue beside the
// header.
struct Piece {
    Header header;
    std::string payload;
};

struct Seed {
    const char* name;
    // For example, 0 delivers the stream byte by byte, 7 in pieces of 8 bytes and 63 in pieces of
    // 64.
    unsigned char arrival;  // the harness's first byte: pieces of 1 + arrival % 64 bytes
    std::vector<Piece> frames;
};

constexpr std::uint32_t kLinkWindow = 0x00015153;
constexpr std::uint32_t kClientWindow = 0x00020001;
constexpr std::uint32_t kExecute = 0xC00A;  // registered message numbers start at 0xC000
constexpr std::uint32_t kRequest = 0xC00B;
constexpr std::uint32_t kGetArg = 0xC00E;

// The literal is split after the last \x17 before "By Overlay" because a hex escape takes in every
// hex digit that follows, and B is one.
const std::string kPoint = "GISCREATEPOINT  22916.2436\x17 11543.6883\x17 0\x17" "By Overlay\x17 0\x17 5";
// Split for the same reason: the 1 and 9 that follow would be read as part of the escape.
const std::string kConvert = "GISGETLATLONHGTFROMAXES$  22916.2436\x17 11543.6883\x17 0\x17"
                             "19\x8D\xC0\x95\x57\x8C\x6E I";  // "19座標系 I" in CP932
const std::string kLatLon = "36.103774791472,140.087855042173,0";

// Sends the frames through a real connection and returns the bytes that arrive, or nothing when no
// socket pair can be made. Reading starts only after all frames are queued, which suits the short
// exchanges in main.
std::string Encoded(const std::vector<Piece>& frames)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        return {};
    winmsg::wire::Connection sender{winmsg::UniqueFd(ends[0])};
    for (const Piece& frame : frames)
        sender.Queue(frame.header, frame.payload);
    // The sender's end has to be closed before the loop below, which runs until read reports the
    // end of the stream; with that end open it would wait for more.
    sender.Close();
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[1], buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[1]);
    return bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_frame_seeds DIR\n");
        return 2;
    }
    // A reply carries the id of the frame it answers, and atom numbers pass from frame to frame:
    // this one (id 1) is answered with 0xC000, which execute then carries in wParam.
    const Piece addPoint{{.kind = Kind::AtomAdd, .window = kLinkWindow, .id = 1}, kPoint};
    const Piece atomAdded{{.kind = Kind::Reply, .value = 0xC000, .id = 1}, ""};
    const Piece execute{{.kind = Kind::Send, .window = kLinkWindow, .message = kExecute, .wParam = 0xC000, .id = 2}, ""};
    const Piece executed{{.kind = Kind::Reply, .value = 1, .id = 2}, ""};
    const Piece addConvert{{.kind = Kind::AtomAdd, .window = kLinkWindow, .id = 3}, kConvert};
    const Piece request{{.kind = Kind::Send, .window = kLinkWindow, .message = kRequest, .wParam = 0xC001, .id = 4}, ""};
    // The answer to a request is an atom as well: 0xC002 comes back here, and the take frame
    // trades it for the text in kLatLon.
    const Piece replyAtom{{.kind = Kind::Reply, .value = 0xC002, .id = 4}, ""};
    const Piece take{{.kind = Kind::AtomTake, .window = kLinkWindow, .wParam = 0xC002, .id = 5}, ""};
    const Piece taken{{.kind = Kind::Reply, .id = 5}, kLatLon};
    const Piece noAtom{{.kind = Kind::Reply, .status = Status::NoAtom, .id = 6}, ""};
    const Piece poll{{.kind = Kind::Send, .window = kLinkWindow, .message = kGetArg, .wParam = 1, .id = 7}, ""};
    // A post has no id, unlike the sends above, and no reply is paired with it.
    const Piece click{{.kind = Kind::Post, .window = kClientWindow, .message = 0x00F5}, ""};
    const Piece noWindow{{.kind = Kind::Reply, .status = Status::NoWindow, .id = 8}, ""};

    const std::vector<Seed> seeds = {
        {"atom-add-command", 0, {addPoint}},
        {"execute", 63, {execute}},
        {"execute-round-trip", 7, {addPoint, atomAdded, execute, executed}},
        {"request-round-trip", 39, {addConvert, request, replyAtom, take, taken}},
        {"atom-take-reply", 63, {taken}},
        {"no-atom", 3, {take, noAtom}},
        {"poll", 11, {poll}},
        {"post-click", 63, {click}},
        {"no-window", 19, {execute, noWindow}},
    };
    // Each file holds the arrival byte and then the stream, the same form that RunFrameInput takes
    // apart.
    for (const Seed& seed : seeds) {
        std::ofstream out(std::string(argv[1]) + "/" + seed.name, std::ios::binary);
        out.put(static_cast<char>(seed.arrival));
        out << Encoded(seed.frames);
        // A file that could not be opened, as when DIR does not exist, shows up here and ends the
        // program with 1.
        if (!out)
            return 1;
    }
    return 0;
}
