// The tools as a user runs them, from outside: `sorvanta-check` over N sheet files against `cat` of
// the same files (on one core, and with every core), and `sorvanta-export` writing its GeoPackage
// against `ogr2ogr` writing the same three layers into one from the GeoJSON the export writes.
// Each command is a process of its own, timed from its launch to its end, best of three. The
// check with every core also says how many cores its processor time kept busy.
// Goals: check ≤ 5 × cat on one core and with every core; export ≤ 1.2 × ogr2ogr.
//
//   build/default/bench/tool_reading [SHEETS [POINTS [KEEP]]]   default 1000 sheets of 1000 points
//   (54 KB); with KEEP, the sheets are written there and left, for a profile, and nothing is timed

#include "support/dataset_samples.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The processor time (user and system) of the last command Run waited for, in seconds.
double lastProcessorSeconds = 0;

// Runs the command with its output to /dev/null, on CPU 0 alone when `oneCore`; its wall time in
// seconds, or a negative number when it could not run or exited with more than `worstStatus`.
double Run(const std::vector<std::string>& command, bool oneCore, int worstStatus = 0)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (oneCore) {
            cpu_set_t cpu;
            CPU_ZERO(&cpu);
            CPU_SET(0, &cpu);
            ::sched_setaffinity(0, sizeof cpu, &cpu);
        }
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    const auto secondsOf = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    lastProcessorSeconds = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) > worstStatus)
        return -1;
    return seconds;
}

// The best wall time of three runs; `processor`, when given, gets that run's processor time.
double Best(const std::vector<std::string>& command, bool oneCore, int worstStatus = 0, double* processor = nullptr)
{
    double best = -1;
    for (int round = 0; round < 3; ++round) {
        const double seconds = Run(command, oneCore, worstStatus);
        if (seconds < 0)
            return -1;
        if (best < 0 || seconds < best) {
            best = seconds;
            if (processor)
                *processor = lastProcessorSeconds;
        }
    }
    return best;
}

std::vector<std::string> With(std::vector<std::string> head, const std::vector<std::string>& files)
{
    head.insert(head.end(), files.begin(), files.end());
    return head;
}

// A goal of 0: the figure is shown for what it is.
void Line(const char* what, double seconds, double anchor, const char* anchorName, double goal)
{
    if (seconds < 0 || anchor <= 0) {
        std::printf("%-34s did not run\n", what);
        return;
    }
    std::printf("%-34s %8.3f s / %-8s %8.3f s = %6.2f", what, seconds, anchorName, anchor, seconds / anchor);
    if (goal > 0)
        std::printf(" (goal <= %.1f)", goal);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    const int sheets = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int points = argc > 2 ? std::max(2, std::atoi(argv[2])) : 1000;
    char pattern[] = "/tmp/tool-reading-XXXXXX";
    const bool keep = argc > 3;
    if (keep)
        fs::create_directories(argv[3]);
    else if (!::mkdtemp(pattern))
        return 1;
    const fs::path dir = keep ? fs::path(argv[3]) : fs::path(pattern);
    const int columns = static_cast<int>(std::ceil(std::sqrt(sheets)));
    std::vector<std::string> files;
    std::uintmax_t bytes = 0;
    for (int i = 0; i < sheets; ++i) {
        const fs::path file = dir / ("sheet-" + std::to_string(i) + ".dat");
        const std::string text = testing_support::GeneratedSheetBytes(i % columns, i / columns, points);
        std::ofstream(file, std::ios::binary) << text;
        bytes += text.size();
        files.push_back(file.string());
    }
    std::printf("%d sheets of %d points, %.1f KB each, %.1f MB in all, from the page cache\n", sheets, points,
                static_cast<double>(bytes) / sheets / 1024, static_cast<double>(bytes) / 1e6);
    if (keep)
        return 0;
    Run(With({"cat"}, files), false);  // into the page cache

    const double cat = Best(With({"cat"}, files), true);
    // Findings (exit 1) are what a generated set may give; 2 would be an unreadable file.
    const double checkOne = Best(With({SORVANTA_CHECK_PATH}, files), true, 1);
    double checkAllProcessor = 0;
    const double checkAll = Best(With({SORVANTA_CHECK_PATH}, files), false, 1, &checkAllProcessor);
    Line("sorvanta-check, one core", checkOne, cat, "cat", 5);
    Line("sorvanta-check, every core", checkAll, cat, "cat", 5);
    if (checkAll > 0)
        std::printf("%-34s %u cores usable, %.3f s of processor time: %.1f cores busy\n", "  (every core)",
                    std::thread::hardware_concurrency(), checkAllProcessor, checkAllProcessor / checkAll);

    const fs::path geojson = dir / "anchor.geojson";
    Run(With({SORVANTA_EXPORT_PATH, "-o", geojson.string()}, files), false, 1);
    const std::vector<std::string> layers = {"sheets", "end_points", "segments"};
    double ogr = 0;
    for (int round = 0; round < 3; ++round) {
        const fs::path out = dir / "anchor.gpkg";
        fs::remove(out);
        double sum = 0;
        for (const std::string& layer : layers) {
            const fs::path in = dir / ("anchor-" + layer + ".geojson");
            std::vector<std::string> command = {"ogr2ogr", "-f", "GPKG"};
            if (&layer != &layers.front())
                command.insert(command.end(), {"-update", "-append"});
            command.insert(command.end(), {"-nln", layer, out.string(), in.string()});
            const double seconds = Run(command, false);
            sum = seconds < 0 || sum < 0 ? -1 : sum + seconds;
        }
        ogr = round == 0 || (sum >= 0 && sum < ogr) ? sum : ogr;
    }
    const fs::path gpkg = dir / "export.gpkg";
    double exported = -1;
    for (int round = 0; round < 3; ++round) {
        fs::remove(gpkg);
        const double seconds = Run(With({SORVANTA_EXPORT_PATH, "-o", gpkg.string()}, files), false, 1);
        exported = seconds < 0 ? exported : exported < 0 ? seconds : std::min(exported, seconds);
    }
    Line("sorvanta-export to a GeoPackage", exported, ogr, "ogr2ogr", 1.2);
    Line("sorvanta-export against cat", exported, cat, "cat", 0);
    fs::remove_all(dir);
    return 0;
}
