/*
 * Points the engine's log at a sink that writes to stderr or to an appended file, whose stream the
 * caller then owns.
 */
#include "sis/app/engine_log.h"

#include <cstdio>
#include <stdexcept>

namespace sis {

std::unique_ptr<std::ofstream> UseLogFile(Engine& engine, const std::string& file)
{
    if (file.empty()) {
        // Standard error is unbuffered: each line goes out whole in one write, at once.
        engine.SetLogSink([](std::string_view line) {
            std::string text = "sis: ";
            text.append(line).push_back('\n');
            std::fwrite(text.data(), 1, text.size(), stderr);
        });
        return nullptr;
    }
    auto log = std::make_unique<std::ofstream>(file, std::ios::app);
    if (!*log)
        throw std::runtime_error("cannot write the log file " + file);
    // The sink keeps a bare pointer to the returned stream, so dropping the result leaves it
    // dangling. endl flushes each line as it is logged.
    engine.SetLogSink([stream = log.get()](std::string_view line) { *stream << line << std::endl; });
    return log;
}

void LogServing(Engine& engine)
{
    engine.Log("serving the link window \"GIS Link\" of class \"" + std::string(engine.LinkWindowClass()) + "\"");
}

}  // namespace sis
