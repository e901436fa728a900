// The sheet tools module's calls (sheet_tools_calls.h): the sheets' checks and the catalogue's add.

#include "sheet_checks_run.h"
#include "sheet_tools_calls.h"

#include "tools/catalogue/catalogue_commands.h"

#include <exception>
#include <sstream>

namespace program {
namespace {

bool Add(const std::string& catalogue, const std::string& file, std::string& why)
{
    std::ostringstream out, err;
    // Stands when an exception comes before Add returns a status, so that path counts as a failure
    // too.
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
    // The error text goes first, then the ordinary output; with both empty the caller still gets a
    // reason, such as "sorvanta-catalogue add ended with 3".
    why = err.str().empty() ? out.str() : err.str();
    if (why.empty())
        why = "sorvanta-catalogue add ended with " + std::to_string(status);
    return false;
}

constexpr SheetToolCalls kCalls{RunSheetChecks, Add};

}  // namespace
}  // namespace program

// C linkage keeps the name unmangled, so it must stay equal to kSheetToolsEntry, by which the
// loader looks it up.
extern "C" __attribute__((visibility("default"))) const program::SheetToolCalls* SorvantaSheetToolCalls()
{
    return &program::kCalls;
}
