#pragma once
// Numbers in [0, 1) the same in every run, from a state the caller keeps (a 64-bit linear
// congruential generator).

#include <cstdint>

inline double UnitRandom(std::uint64_t& state)
{
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / static_cast<double>(1ULL << 53);
}
