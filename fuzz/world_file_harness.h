#pragma once
// One input of the world file fuzzer, shared with its regression test: the bytes of a world file
// beside a scan, as sis finds it on disk.

#include <string>
#include <string_view>

namespace world_file_fuzz {

struct WorldFileRun {
    bool read = false;  // six numbers that place a sheet came out
    // The first rule broken; "" when none was:
    //   a world file comes out exactly when there is no reason against it, and a reason says
    //   something and quotes little (kMaxQuotedBytes of a line, made visible);
    //   what comes out places a sheet on Earth: finite, an area, pixels and origin in bounds;
    //   read from a file, the bytes give what they give as text, and a file past the bound is
    //   refused unread.
    std::string broken;
};

WorldFileRun RunWorldFileInput(std::string_view bytes);

}  // namespace world_file_fuzz
