#pragma once
// What the sheet benchmarks share: the sheet counts to run (the first argument, "10,100,1000";
// "10,30,100" when none is given) and a clock.

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<int> SheetCounts(int argc, char** argv)
{
    std::vector<int> counts;
    std::stringstream list(argc > 1 ? argv[1] : "10,30,100");
    for (std::string count; std::getline(list, count, ',');)
        counts.push_back(std::stoi(count));
    return counts;
}

using SheetClock = std::chrono::steady_clock;

inline double SecondsSince(SheetClock::time_point start)
{
    return std::chrono::duration<double>(SheetClock::now() - start).count();
}
