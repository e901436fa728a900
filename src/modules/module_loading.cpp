/*
 * Opens a shared library from the first of two paths that exists and loads, and finds symbols in
 * it by name.
 */
#include "modules/module_loading.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace modules {

void* LoadModule(const std::string& fileName, const std::string& builtPath, std::string& error)
{
    error.clear();
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    for (const std::string& path : {failed ? std::string() : (program.parent_path() / fileName).string(), builtPath}) {
        if (path.empty() || !std::filesystem::exists(path))
            continue;
        if (void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
            return handle;
        // The reasons add up over both paths. One from the first can remain when the second loads,
        // so success is told by the handle and not by an empty `error`.
        error += ::dlerror();
    }
    if (error.empty())
        error = fileName + " not found";
    return nullptr;
}

void* ModuleSymbol(void* module, const char* name, std::string& error)
{
    void* symbol = ::dlsym(module, name);
    if (!symbol)
        error = ::dlerror();
    return symbol;
}

}  // namespace modules
