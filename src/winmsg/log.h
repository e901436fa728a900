#pragma once
// Where the layer reports what it refused (a stranger at the socket, a directory it will not
// use). Standard error unless a sink is installed; tests install one to read the reports.

#include <functional>
#include <string_view>

namespace winmsg {

using LogSink = std::function<void(std::string_view line)>;

void Log(std::string_view line);
// Returns the sink that was installed before; an empty sink restores standard error.
LogSink SetLogSink(LogSink sink);

}  // namespace winmsg
