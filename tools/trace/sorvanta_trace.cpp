// sorvanta-trace: the tracer from the command line. Prints the course through the clicks, one
// "X Y" line a point in map coordinates; exit 1 when a run between two clicks is refused, 2 for
// bad input. The scale is --scale, else the scan's resolution tag with the world file's pixel
// size, else 1:25,000.

#include "sis/app/sheet.h"
#include "sis/trace/qimage_view.h"
#include "sis/trace/tracer.h"
#include "scan_resolution.h"
#include "trace_arguments.h"


#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = "usage: sorvanta-trace [--scale N] [--ink R,G,B] SCAN X1 Y1 X2 Y2 [X3 Y3 ...]\n";

int BadInput(const std::string& reason)
{
    std::fprintf(stderr, "sorvanta-trace: %s\n%s", reason.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> words(argv + 1, argv + argc);
    std::string error;
    const auto arguments = trace_tool::ParseTraceArguments(words, error);
    if (!arguments)
        return BadInput(error);

    QString reason;
    const auto sheet = sis::Sheet::Open(QString::fromStdString(arguments->scan), reason);
    if (!sheet)
        return BadInput(reason.toStdString());
    const auto view = sis::trace::ViewOf(sheet->Image());
    if (!view)
        return BadInput(arguments->scan + ": the scan's pixel format cannot be traced");

    const sis::trace::Transform transform = sis::trace::TransformOf(sheet->ImageToMap());
    sis::trace::Options options;
    options.scale = arguments->scale.value_or(0);
    options.dotsPerInch = trace_tool::ScanDotsPerInch(arguments->scan).value_or(0);
    options.ink = arguments->ink;
    const sis::trace::Result result = sis::trace::Trace(*view, transform, arguments->clicks, options);
    if (result.refusal == sis::trace::Refusal::BadInput || result.refusal == sis::trace::Refusal::OutsideScan)
        return BadInput(result.reason);
    if (!result.Traced()) {
        std::fprintf(stderr, "sorvanta-trace: run %d (click %d to click %d) refused: %s\n", result.run + 1,
                     result.run + 1, result.run + 2, result.reason.c_str());
        return 1;
    }
    for (const sis::trace::Point& p : result.points)
        std::printf("%.3f %.3f\n", p.x, p.y);
    return std::fflush(stdout) == 0 ? 0 : 2;
}
