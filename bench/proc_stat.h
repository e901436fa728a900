#pragma once
// A process's processor time as the Linux kernel counts it, from the text of /proc/PID/stat:
// shared by the benchmarks that measure other processes (on Linux, and under Wine through Z:).

#include <sstream>
#include <string>
#include <string_view>

namespace bench {

// User plus system time (fields 14 and 15) in clock ticks; 0 for a text that is not a stat line.
inline unsigned long long StatTicks(std::string_view text)
{
    // The command name may hold spaces: the fields are counted from its closing parenthesis.
    const std::size_t close = text.rfind(')');
    if (close == std::string_view::npos || close + 2 > text.size())
        return 0;
    std::istringstream fields{std::string(text.substr(close + 2))};
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14)
            utime = std::stoull(field);
        if (n == 15)
            stime = std::stoull(field);
    }
    return utime + stime;
}

}  // namespace bench
