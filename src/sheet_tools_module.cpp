// The sheet tools module's calls (sheet_tools_calls.h): the sheets' checks and the catalogue's add.

#include "sheet_tools_calls.h"

#include "sheets/check_run.h"
#include "tools/catalogue/catalogue_commands.h"

#include <exception>
#include <sstream>

namespace program {
namespace {

std::vector<dataset::Finding> Check(std::string_view bytes)
{
    sheets::CheckRun run;
    run.AddBytes("sheet", bytes);
    std::vector<dataset::Finding> findings;
    for (sheets::FileFinding& found : run.Finish().findings)
        findings.push_back(std::move(found.finding));
    return findings;
}

bool Add(const std::string& catalogue, const std::string& file, std::string& why)
{
    std::ostringstream out, err;
    int status = 3;
    try {
        catalogue::AddOptions options;
        catalogue::StampAdder(options);
        status = catalogue::Add(*catalogue::OpenStore(catalogue), {file}, options, out, err);
    } catch (const std::exception& failed) {
        err << failed.what() << '\n';
    }
    if (status == 0)
        return true;
    why = err.str().empty() ? out.str() : err.str();
    if (why.empty())
        why = "sorvanta-catalogue add ended with " + std::to_string(status);
    return false;
}

constexpr SheetToolCalls kCalls{Check, Add};

}  // namespace
}  // namespace program

extern "C" __attribute__((visibility("default"))) const program::SheetToolCalls* SorvantaSheetToolCalls()
{
    return &program::kCalls;
}
