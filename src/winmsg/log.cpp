/*
 * Passes each line to one process-wide sink, or to standard error with a prefix while that sink is
 * empty.
 */
#include "winmsg/log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace winmsg {
namespace {

LogSink& Sink()
{
    // Built on first use, so a call during another file's static initialisation finds it ready.
    static LogSink sink;
    return sink;
}

}  // namespace

void Log(std::string_view line)
{
    if (Sink()) {
        Sink()(line);
        return;
    }
    std::string text = "winmsg: ";
    text.append(line).push_back('\n');
    std::fputs(text.c_str(), stderr);
}

LogSink SetLogSink(LogSink sink) { return std::exchange(Sink(), std::move(sink)); }

}  // namespace winmsg
