// Checking N sheets at the wizard's limits (255 end points, 255 segments, 32767 points each) with
// sorvanta-check's run, against reading the same bytes alone with the dataset reader. The sheets
// are a grid of neighbours, so every edge end point is matched across. Each sheet's bytes are
// made before either side's clock runs and both sides read the same bytes in turn, so a slow
// spell of the machine weighs on both alike. Prints, per size, the two times, their ratio (goal
// at most 3) and the time per sheet (flat when the run is linear in the number of sheets).
//
//   build/default/bench/check_sheets [SIZES]     SIZES: sheet counts, default "10,30,100"
//   build/default/bench/check_sheets 10,100,1000

#include "bench_support.h"
#include "sheet_counts.h"
#include "sheets/check_run.h"

#include "dataset/dataset_reader.h"
#include "support/dataset_samples.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Figures {
    double read = 0, check = 0;
};

Figures Measure(int sheets)
{
    const int columns = static_cast<int>(std::ceil(std::sqrt(sheets)));
    Figures figures;
    sheets::CheckRun run;
    for (int i = 0; i < sheets; ++i) {
        const std::string bytes = testing_support::GeneratedSheetBytes(i % columns, i / columns);
        auto start = SheetClock::now();
        const auto read = dataset::ReadDataset(bytes);
        figures.read += SecondsSince(start);
        if (!read.sheet)
            std::fprintf(stderr, "sheet %d does not read\n", i);
        start = SheetClock::now();
        run.AddBytes("sheet" + std::to_string(i) + ".dat", bytes);
        figures.check += SecondsSince(start);
    }
    const auto start = SheetClock::now();
    const sheets::CheckReport report = run.Finish();
    figures.check += SecondsSince(start);
    if (!report.findings.empty())
        std::fprintf(stderr, "%zu findings, the first: %s\n", report.findings.size(),
                     report.findings.front().finding.message.c_str());
    return figures;
}

}  // namespace

int main(int argc, char** argv)
{
    PinToThisCpu();
    const std::vector<int> sizes = SheetCounts(argc, argv);

    std::printf("%8s %12s %12s %8s %16s\n", "sheets", "read s", "check s", "ratio", "check ms/sheet");
    for (int sheets : sizes) {
        const Figures figures = Measure(sheets);
        std::printf("%8d %12.3f %12.3f %8.2f %16.1f\n", sheets, figures.read, figures.check,
                    figures.check / figures.read, figures.check * 1000 / sheets);
        std::fflush(stdout);
    }
    return 0;
}
