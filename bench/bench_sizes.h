#pragma once
// The sizes a benchmark measures: its own, or those given on its command line, rising.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

// nullopt, after saying how it is used, when an argument is no size from 1 to `most` or does
// not rise; `usage` names the program and what it counts, e.g. "map_pan [LEGS...]".
inline std::optional<std::vector<int>> Sizes(int argc, char** argv, std::vector<int> sizes, int most, const char* usage)
{
    if (argc > 1)
        sizes.clear();
    for (int i = 1; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > most || (!sizes.empty() && size <= sizes.back())) {
            std::fprintf(stderr, "usage: %s, rising, each from 1 to %d\n", usage, most);
            return std::nullopt;
        }
        sizes.push_back(size);
    }
    return sizes;
}
