/*
 * Cuts one byte stream into frames twice, in small pieces and in one go, and compares the results.
 * Decode makes each pass with a reader of its own and checks the frames one by one as they come
 * out; RunFrameInput then weighs the totals against the stream and the two passes against each
 * other. The figures it returns come from the pass in pieces.
 */
#include "frames_harness.h"

#include "winmsg/wire.h"

#include <cstring>
#include <vector>

namespace winmsg_fuzz {
namespace {

using winmsg::wire::Frame;
using winmsg::wire::FrameReader;
using winmsg::wire::Header;

struct Decoded {
    std::vector<Frame> frames;
    FrameReader reader;
    std::string broken;
};

// Feeds the stream in pieces of `piece` bytes, cutting every whole frame as soon as it is in, as
// a connection does after each read.
void Decode(std::string_view stream, std::size_t piece, Decoded& out)
{
    while (!stream.empty() && out.broken.empty()) {
        const std::string_view part = stream.substr(0, piece);
        stream.remove_prefix(part.size());
        out.reader.Append(part);
        // Read once per piece, after the bytes are in and before the first cut, so a frame counts
        // as wrong only if the reader was garbled by then.
        const bool garbledBefore = out.reader.Garbled();
        while (auto frame = out.reader.Next()) {
            if (garbledBefore) {
                out.broken = "a frame was cut after a garbled header";
                return;
            }
            if (frame->payload.size() != frame->header.size) {
                out.broken = "a payload of " + std::to_string(frame->payload.size()) + " bytes under a header of " +
                             std::to_string(frame->header.size);
                return;
            }
            out.frames.push_back(std::move(*frame));
        }
        // Next has just returned nothing, so a frame still reported here is one it failed to hand
        // out.
        if (out.reader.HasFrame())
            out.broken = "a whole frame stayed in the buffer";
    }
}

bool Same(const Frame& a, const Frame& b)
{
    // Comparing the headers as bytes covers all their fields without naming them.
    return std::memcmp(&a.header, &b.header, sizeof(Header)) == 0 && a.payload == b.payload;
}

}  // namespace

FrameRun RunFrameInput(std::string_view bytes)
{
    FrameRun run;
    if (bytes.empty())
        return run;
    // The cast matters because a plain char may be negative: 0xFF gives 1 + 255 % 64 = 64, and 64
    // wraps round to 1.
    const std::size_t piece = 1 + static_cast<unsigned char>(bytes[0]) % 64;
    const std::string_view stream = bytes.substr(1);

    Decoded pieces;
    Decode(stream, piece, pieces);
    Decoded whole;
    Decode(stream, stream.size() + 1, whole);
    run.frames = pieces.frames.size();
    for (const Frame& frame : pieces.frames)
        run.payloadBytes += frame.payload.size();
    run.garbled = pieces.reader.Garbled();
    run.buffered = pieces.reader.Buffered();

    if (!pieces.broken.empty() || !whole.broken.empty()) {
        run.broken = !pieces.broken.empty() ? pieces.broken : whole.broken;
        return run;
    }
    // Two frames with payloads of 3 and 0 bytes and 5 bytes left over must come from a stream of 2
    // * sizeof(Header) + 8 bytes.
    if (run.frames * sizeof(Header) + run.payloadBytes + run.buffered != stream.size()) {
        run.broken = std::to_string(run.frames) + " frames and " + std::to_string(run.buffered) +
                     " bytes left over do not account for " + std::to_string(stream.size()) + " bytes received";
        return run;
    }
    if (whole.frames.size() != pieces.frames.size() || whole.reader.Garbled() != run.garbled ||
        whole.reader.Buffered() != run.buffered) {
        run.broken = "the stream in one piece gives " + std::to_string(whole.frames.size()) + " frames, in pieces of " +
                     std::to_string(piece) + " bytes " + std::to_string(run.frames);
        return run;
    }
    for (std::size_t i = 0; i < run.frames; ++i)
        if (!Same(whole.frames[i], pieces.frames[i])) {
            run.broken = "frame " + std::to_string(i) + " differs with the pieces the stream came in";
            return run;
        }
    return run;
}

}  // namespace winmsg_fuzz
