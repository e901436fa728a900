#pragma once
// What the benchmarks share: running on one CPU, and a console reporter that also keeps, per benchmark, the best time of its rounds: the benchmarks
// run in alternating rounds, so a slow spell of the machine weighs on both sides of a ratio alike.

#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

class BestTimes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) {
                const auto [it, fresh] = best.emplace(run.run_name.function_name, run.GetAdjustedRealTime());
                it->second = std::min(it->second, run.GetAdjustedRealTime());
            }
        ConsoleReporter::ReportRuns(runs);
    }
    // Per iteration, in the time unit of the benchmark (nanoseconds unless it sets another).
    std::map<std::string, double> best;
};

// This process and the children it starts from now on run on the CPU it is on: across CPUs the
// wake-up latency of a loaded or virtual machine swamps what is measured.
inline void PinToThisCpu()
{
    cpu_set_t cpu;
    CPU_ZERO(&cpu);
    CPU_SET(::sched_getcpu(), &cpu);
    ::sched_setaffinity(0, sizeof cpu, &cpu);
}
