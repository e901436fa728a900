#include "scan_resolution.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace trace_tool {
namespace {

std::uint32_t BigEndian(const unsigned char* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The chunks before the image data are few and small; a file that runs longer without them is
// not read further.
constexpr int kMostChunks = 64;

}  // namespace

std::optional<double> ScanDotsPerInch(const std::filesystem::path& scan)
{
    std::ifstream in(scan, std::ios::binary);
    std::array<unsigned char, 8> signature{};
    static constexpr std::array<unsigned char, 8> kPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!in.read(reinterpret_cast<char*>(signature.data()), 8) || signature != kPng)
        return std::nullopt;
    for (int chunk = 0; chunk < kMostChunks; ++chunk) {
        unsigned char header[8];
        if (!in.read(reinterpret_cast<char*>(header), 8))
            return std::nullopt;
        const std::uint32_t length = BigEndian(header);
        const std::string type(reinterpret_cast<const char*>(header + 4), 4);
        if (type == "IDAT" || type == "IEND")
            return std::nullopt;
        if (type == "pHYs" && length == 9) {
            unsigned char body[9];
            if (!in.read(reinterpret_cast<char*>(body), 9))
                return std::nullopt;
            const std::uint32_t perMetre = BigEndian(body);
            if (body[8] != 1 || perMetre == 0)  // unit 1: the metre
                return std::nullopt;
            return perMetre * 0.0254;
        }
        // The chunk's data and its CRC.
        if (!in.seekg(static_cast<std::streamoff>(length) + 4, std::ios::cur))
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace trace_tool
