// sis: a small GIS that serves the GIS Link window, with its map window or headless.

#include "sis/app/headless.h"
#include "sis/app/options.h"
#include "sis/app/scan_tracing.h"
#include "sis/app/sheet.h"
#include "sis/app/windowed.h"
#include "winmsg/descriptor_limit.h"

#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // A peer's large frames get mappings of their own, given back to the system when freed: by
    // default glibc raises this threshold after the first such free and keeps later ones' room in
    // the heap for good.
    ::mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    // Every peer's connection takes a descriptor.
    winmsg::RaiseDescriptorLimit();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::cout << sis::kUsage;
        return 0;
    }
    const auto parsed = sis::ParseOptions(arguments);
    if (const auto* error = std::get_if<sis::OptionsError>(&parsed)) {
        std::cerr << "sis: " << error->message << '\n' << sis::kUsage;
        return 2;
    }
    const sis::Options& options = std::get<sis::Options>(parsed);
    try {
        if (options.headless) {
            // A scan given to a headless GIS is there for tracing: its course finder and frame.
            std::shared_ptr<sis::ScanTracing> tracing;
            if (!options.mapFile.empty()) {
                QString error;
                const auto sheet = sis::Sheet::Open(QString::fromStdString(options.mapFile), error);
                if (!sheet) {
                    std::cerr << "sis: " << error.toStdString() << '\n';
                    return 1;
                }
                tracing = sis::ScanTracing::For(sheet);
                if (!tracing)
                    std::cerr << "sis: the scan's pixels cannot be traced; trace X Y is a click\n";
            }
            return sis::RunHeadless(options, STDIN_FILENO, [&](sis::Engine& engine) { sis::ScanTracing::Use(engine, tracing); });
        }
        // Qt gets no arguments of its own: every one was read above.
        int qtArgc = 1;
        return sis::RunMapWindow(options, qtArgc, argv);
    } catch (const std::exception& e) {
        std::cerr << "sis: " << e.what() << '\n';
        return 1;
    }
}
