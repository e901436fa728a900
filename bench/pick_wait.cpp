// Processor time of the link client and `sis` together while a pick waits 10 s for the user's
// click, against the 10 s of one core: with the map window (on Qt's offscreen platform unless
// QT_QPA_PLATFORM names another), what the user meets, and with a headless `sis`, as measured
// before. The client waits as the wizard does (GisGetPosition, whose poll does not sleep); only
// the GIS holding each poll's answer keeps the pair from spinning. The goal is under 2 % of one
// core with the map window. Run it as build/default/bench/pick_wait.

#include "gislink/argument_pick.h"
#include "gislink/link.h"
#include "gislink/taken_over.h"
#include "launch.h"
#include "sis_child.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::chrono::seconds kWait{10};

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

double OwnSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// One pick answered after kWait; false when it did not end in a click.
bool MeasurePick(bool windowed)
{
    SisChild gis({.windowed = windowed, .extra = windowed ? std::vector<std::string>{"--actions"} : std::vector<std::string>{},
                  .environment = {}});
    if (!gis.Link())
        return false;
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
        return false;
    }
    const double both = client + gisTime;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("pick waiting %.2f s for a click, %s: client %.3f s + sis %.3f s = %.3f s of processor time "
                "= %.2f %% of one core%s\n",
                wall, windowed ? ("map window, QT_QPA_PLATFORM=" + std::string(platform ? platform : "")).c_str() : "headless sis",
                client, gisTime, both, 100.0 * both / wall, windowed ? " (goal < 2 %)" : "");
    std::fflush(stdout);
    return true;
}

}  // namespace

int main() { return MeasurePick(true) && MeasurePick(false) ? 0 : 1; }
