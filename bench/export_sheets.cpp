// Exporting N sheets at the wizard's limits with sorvanta-export's run (read, joined, ordered,
// read again and written as a GeoPackage), against reading the same files alone with the
// dataset reader on one core. The sheets, a grid of neighbours, are written to a temporary
// folder before either clock runs. The export runs twice: on the reader's core alone (one job),
// then on every core the process was given (one job a usable core). Prints, per size, the
// reading's time, each export's time and its ratio to the reading (goal at most 3), and the
// time per sheet of each.
//
//   build/default/bench/export_sheets [SIZES]     SIZES: sheet counts, default "10,30,100"

#include "bench_support.h"
#include "sheet_counts.h"
#include "sheets/dataset_files.h"
#include "tools/export/export_run.h"

#include "support/dataset_samples.h"

#include <sched.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One export of the files to a fresh GeoPackage in `folder`, in seconds.
double ExportSeconds(const std::vector<std::string>& files, const std::filesystem::path& folder, unsigned jobs)
{
    exporting::ExportOptions options;
    options.output = (folder / "network.gpkg").string();
    options.jobs = jobs;
    std::filesystem::remove(options.output);
    std::ostringstream messages;
    const auto start = SheetClock::now();
    std::vector<sheets::SheetFile> inputs;
    for (const std::string& file : files)
        inputs.push_back({file, std::nullopt});
    const int status = exporting::Export(inputs, options, messages);
    const double seconds = SecondsSince(start);
    if (status != 0)
        std::fprintf(stderr, "export: %d %s\n", status, messages.str().c_str());
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    cpu_set_t given;
    ::sched_getaffinity(0, sizeof given, &given);
    PinToThisCpu();
    cpu_set_t one;
    ::sched_getaffinity(0, sizeof one, &one);
    const std::vector<int> sizes = SheetCounts(argc, argv);

    const auto folder = std::filesystem::temp_directory_path() / ("export-sheets-" + std::to_string(::getpid()));
    std::printf("every core: %u usable\n", static_cast<unsigned>(CPU_COUNT(&given)));
    std::printf("%8s %9s %11s %7s %11s %7s %8s %15s %15s\n", "sheets", "read s", "1 core s", "ratio", "every s", "ratio", "goal",
                "1 core ms/sheet", "every ms/sheet");
    for (int sheets : sizes) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const int columns = static_cast<int>(std::ceil(std::sqrt(sheets)));
        std::vector<std::string> files;
        for (int i = 0; i < sheets; ++i) {
            files.push_back((folder / ("sheet" + std::to_string(i) + ".dat")).string());
            std::ofstream(files.back(), std::ios::binary) << testing_support::GeneratedSheetBytes(i % columns, i / columns);
        }
        auto start = SheetClock::now();
        for (const std::string& file : files)
            if (!sheets::ReadDatasetFile(file).sheet)
                std::fprintf(stderr, "%s does not read\n", file.c_str());
        const double read = SecondsSince(start);

        const double oneCore = ExportSeconds(files, folder, 1);
        ::sched_setaffinity(0, sizeof given, &given);
        const double everyCore = ExportSeconds(files, folder, 0);
        ::sched_setaffinity(0, sizeof one, &one);
        std::printf("%8d %9.3f %11.3f %7.2f %11.3f %7.2f %8s %15.1f %15.1f\n", sheets, read, oneCore, oneCore / read, everyCore,
                    everyCore / read, "<= 3", oneCore * 1000 / sheets, everyCore * 1000 / sheets);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
