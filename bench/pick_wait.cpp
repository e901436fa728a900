// Processor time of the link client and `sis` together while a pick waits 5 s for the user's
// click, against the 5 s of one core. The client waits as the wizard does (GisGetPosition, whose
// poll does not sleep); only the GIS holding each poll's answer keeps the pair from spinning.
// The goal is under 2 % of one core. Run it as build/default/bench/pick_wait.

#include "gislink/argument_pick.h"
#include "gislink/link.h"
#include "gislink/taken_over.h"
#include "proc_stat.h"
#include "sis_child.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

constexpr std::chrono::seconds kWait{5};

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

double OwnSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// User and system time of another process, from fields 14 and 15 of /proc/PID/stat.
double ProcessSeconds(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return static_cast<double>(bench::StatTicks(text)) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

}  // namespace

int main()
{
    SisChild gis;
    if (!gis.Link())
        return 1;
    const gislink::TakenOver held(gis.GisLink());

    // The user clicks once the wait has lasted kWait; a click given earlier would answer at once.
    std::thread user([&] {
        std::this_thread::sleep_for(kWait);
        gis.Act("click 22916.2436 11543.6883");
    });

    const double clientBefore = OwnSeconds();
    const double gisBefore = ProcessSeconds(gis.Pid());
    const auto start = std::chrono::steady_clock::now();
    const bool clicked = gislink::GisGetPosition(gis.GisLink()).Clicked();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double client = OwnSeconds() - clientBefore;
    const double gisTime = ProcessSeconds(gis.Pid()) - gisBefore;
    user.join();

    if (!clicked) {
        std::fprintf(stderr, "the pick did not end in a click\n");
        return 1;
    }
    const double both = client + gisTime;
    std::printf("pick waiting %.2f s for a click: client %.3f s + sis %.3f s = %.3f s of processor time "
                "= %.2f %% of one core (goal < 2 %%)\n",
                wall, client, gisTime, both, 100.0 * both / wall);
    return 0;
}
