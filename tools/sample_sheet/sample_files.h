#pragma once
// The texts written beside the image: its world file, and the JSON of the true geometry that
// end-to-end tests read. Both are fixed by the design alone, byte for byte.

#include "image_frame.h"
#include "sheet_design.h"

#include <cstdio>
#include <string>

namespace sample {

// printf into a string, for the short lines these texts are made of.
template <class... Args>
std::string Format(const char* pattern, Args... args)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// "36°05′00″N": whole seconds are all a sheet corner has.
std::string DegreesMinutesSeconds(double degrees, char hemisphere);

inline constexpr const char* kBaseName = "sample-sheet";

std::string WorldFileText(const ImageFrame& frame);
// The committed JSON keeps one vertex of each course in ten (about every 100 m); the drawn river
// runs straight from each of its vertices (about every 10 m) to the next, so a JSON keeping
// every one (vertexEvery 1) is the drawn course itself, for measuring a trace against it.
inline constexpr std::size_t kVertexEvery = 10;
std::string GeometryJson(const SampleGeometry& sheet, const ImageFrame& frame, std::size_t vertexEvery = kVertexEvery);

}  // namespace sample
