/*
 * Loads the sheet tools module at the first call and keeps the outcome for the process: after a
 * failure, later calls give the same null and reason without another try.
 */
#include "sheet_tools_calls.h"

#include "modules/module_loading.h"

#include <mutex>

namespace program {

const SheetToolCalls* SheetTools(std::string& error)
{
    static std::once_flag once;
    static const SheetToolCalls* calls = nullptr;
    static std::string why;
    std::call_once(once, [] {
        if (void* module = modules::LoadModule(kSheetToolsModule, SORVANTA_SHEET_TOOLS_BUILT, why))
            if (void* entry = modules::ModuleSymbol(module, kSheetToolsEntry, why))
                calls = reinterpret_cast<SheetToolsEntry>(entry)();
    });
    error = why;
    return calls;
}

}  // namespace program
