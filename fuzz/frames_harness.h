#pragma once
// One input of the frames fuzzer, shared with its regression test: the bytes as one connection
// receives them, cut into frames by wire::FrameReader. The first byte tells how the rest
// arrives (in pieces of 1 + byte % 64 bytes: a socket hands over whatever it holds), the rest is
// the stream itself.

#include <cstddef>
#include <string>
#include <string_view>

namespace winmsg_fuzz {

struct FrameRun {
    std::size_t frames = 0;
    std::size_t payloadBytes = 0;
    bool garbled = false;      // a header announced more than wire::kMaxPayload
    std::size_t buffered = 0;  // bytes left over that make no whole frame
    // The first rule the framing broke; "" when none was:
    //   each frame's payload is as long as its header says;
    //   the frames and the bytes left over account for every byte received;
    //   the frames are the same however the stream was cut into pieces;
    //   nothing is framed after a garbled header.
    std::string broken;
};

FrameRun RunFrameInput(std::string_view bytes);

}  // namespace winmsg_fuzz
