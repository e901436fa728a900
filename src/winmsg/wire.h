#pragma once
// What travels between two endpoints: fixed headers with an optional payload, over Unix stream
// sockets whose peers must be this same user. Both ends are processes of one machine and one
// build, so headers go in native layout.

#include "winmsg/unique_fd.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winmsg::wire {

enum class Kind : std::uint32_t { Send = 1, Post, AtomAdd, AtomTake, Reply };
enum class Status : std::uint32_t { Ok = 0, NoWindow, NotAtomHost, NoAtom, TableFull };

struct Header {
    Kind kind = Kind::Reply;
    std::uint32_t window = 0;
    std::uint32_t message = 0;
    std::uint32_t wParam = 0;  // a request's wParam; the atom of AtomTake
    std::int32_t value = 0;    // a request's lParam; a reply's result
    Status status = Status::Ok;
    std::uint64_t id = 0;      // pairs a reply with its request
    std::uint32_t size = 0;    // payload bytes that follow
    std::uint32_t reserved = 0;
};
static_assert(sizeof(Header) == 40);

// Larger frames are taken for garbage and end the connection. An atom's text is the largest
// payload; the link's command and reply texts are far smaller.
inline constexpr std::uint32_t kMaxPayload = 1u << 20;
inline constexpr std::size_t kMaxFrame = sizeof(Header) + kMaxPayload;
// What may wait unsent for one peer: a little more than the largest frame. A peer that lets more
// pile up is not reading, and is dropped.
inline constexpr std::size_t kMaxBacklog = 2 * kMaxFrame;

struct Frame {
    Header header;
    std::string payload;
};

// The framing of what a connection receives, apart from its socket: bytes are appended as they
// arrive and whole frames cut from the front, so a frame may come in any number of pieces.
class FrameReader {
public:
    void Append(std::string_view bytes) { in_.append(bytes); }
    std::optional<Frame> Next();
    bool HasFrame() const;
    // A header announced more than kMaxPayload: nothing after it can be framed.
    bool Garbled() const { return garbled_; }
    // Bytes appended and not yet cut into frames.
    std::size_t Buffered() const { return in_.size() - start_; }

private:
    std::string in_;
    std::size_t start_ = 0;  // where the first unread frame begins in in_
    bool garbled_ = false;
};

// A nonblocking socket with an input buffer that frames are cut from and an output queue that
// drains as the peer reads: no write ever waits for the peer.
class Connection {
public:
    explicit Connection(UniqueFd fd);

    int Fd() const { return fd_.Get(); }
    // The peer has gone, broke the framing or stopped reading: nothing more can pass. Frames
    // already buffered stay available.
    bool Broken() const { return broken_ || !fd_; }
    void Close() { fd_.Reset(); }
    // Which connection this is, unique in the process for its lifetime (never 0).
    std::uint64_t Serial() const { return serial_; }

    // Reads one chunk of what the socket holds now, unless a largest frame is buffered already;
    // false when it is broken.
    bool ReadAvailable();
    std::optional<Frame> NextFrame();
    bool HasFrame() const;
    // A whole frame came from its peer (or is buffered): a peer that never spoke may be closed
    // to make room when the process runs out of descriptors.
    bool Spoke() const { return spoke_ || HasFrame(); }
    // Accepted from the listener, rather than dialled by this process.
    bool Incoming() const { return incoming_; }
    void SetIncoming() { incoming_ = true; }
    std::size_t BufferedIn() const { return in_.Buffered(); }
    // Forgets what was received and not yet cut into frames.
    void DiscardInput() { in_ = FrameReader{}; }

    // Queues the header (its size set to the payload's) and the payload, and writes what the
    // socket takes now. false when it is broken, or when the backlog passes kMaxBacklog (the
    // connection then counts as broken).
    bool Queue(Header header, std::string_view payload);
    // Writes what the socket takes of the backlog; false when it is broken.
    bool Flush();
    std::size_t Backlog() const { return out_.size() - outStart_; }

private:
    UniqueFd fd_;
    bool broken_ = false;
    bool spoke_ = false;
    bool incoming_ = false;
    std::uint64_t serial_;
    FrameReader in_;
    std::string out_;
    std::size_t outStart_ = 0;  // where the unsent bytes begin in out_
};

// A listening socket at path (an old socket file there is replaced). Throws std::system_error.
UniqueFd Listen(const std::filesystem::path& path);
// Every connection waiting at a nonblocking listening socket whose peer is this user; the others
// are refused and logged. exhausted is set when the process ran out of descriptors: connections
// may still be waiting then.
std::vector<UniqueFd> AcceptAll(int listenFd, bool& exhausted);
// A connection to the socket at path, or an invalid fd when nobody listens there or its owner is
// another user (refused and logged).
UniqueFd Dial(const std::filesystem::path& path);

}  // namespace winmsg::wire
