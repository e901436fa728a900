/*
 * Counts the cores open to this process, and never returns less than one.
 */
#include "sheets/usable_cores.h"

#include <algorithm>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace sheets {

unsigned UsableCores()
{
#ifdef __linux__
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)));
#endif
    // Also reached when the affinity call fails; hardware_concurrency may return 0.
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace sheets
