// Exporting N sheets at the wizard's limits with sorvanta-export's run (read, joined, ordered,
// read again and written as a GeoPackage), against reading the same files alone with the
// dataset reader. The sheets, a grid of neighbours, are written to a temporary folder before
// either clock runs. Prints, per size, the two times, their ratio and the time per sheet.
//
//   build/default/bench/export_sheets [SIZES]     SIZES: sheet counts, default "10,30,100"

#include "bench_support.h"
#include "sheet_counts.h"
#include "sheets/dataset_files.h"
#include "tools/export/export_run.h"

#include "support/dataset_samples.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    PinToThisCpu();
    const std::vector<int> sizes = SheetCounts(argc, argv);

    const auto folder = std::filesystem::temp_directory_path() / ("export-sheets-" + std::to_string(::getpid()));
    std::printf("%8s %12s %12s %8s %17s\n", "sheets", "read s", "export s", "ratio", "export ms/sheet");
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

        exporting::ExportOptions options;
        options.output = (folder / "network.gpkg").string();
        std::ostringstream messages;
        start = SheetClock::now();
        std::vector<sheets::SheetFile> inputs;
        for (const std::string& file : files)
            inputs.push_back({file, std::nullopt});
        const int status = exporting::Export(inputs, options, messages);
        const double exported = SecondsSince(start);
        if (status != 0)
            std::fprintf(stderr, "export: %d %s\n", status, messages.str().c_str());
        std::printf("%8d %12.3f %12.3f %8.2f %17.1f\n", sheets, read, exported, exported / read, exported * 1000 / sheets);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
