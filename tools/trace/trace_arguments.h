#pragma once
// The command line of sorvanta-trace: [--scale N] [--ink R,G,B] SCAN X1 Y1 X2 Y2 [X3 Y3 ...].
// A word that reads as a number is a coordinate even with a leading minus (map coordinates are
// often negative); "--" ends the options.

#include "sis/trace/tracer.h"

#include <optional>
#include <string>
#include <vector>

namespace trace_tool {

struct TraceArguments {
    std::string scan;
    std::vector<sis::trace::Point> clicks;
    std::optional<double> scale;
    std::optional<sis::trace::Rgb> ink;
};

// nullopt, with the reason in error, for anything else.
std::optional<TraceArguments> ParseTraceArguments(const std::vector<std::string>& words, std::string& error);

}  // namespace trace_tool
