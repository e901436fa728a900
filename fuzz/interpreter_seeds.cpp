#include "interpreter_seeds.h"

#include "interpreter_work.h"
#include "support/wizard_drawing.h"

#include "gislink/command_text.h"

#include <functional>

namespace sis_fuzz {
namespace {

using testing_support::WizardDrawing;

// The wizard's steps after the starting work, as input lines, and the harness's own lines after
// them (a look at a list, say).
std::string SeedBytes(const std::function<void(WizardDrawing&)>& steps, const std::vector<std::string>& after = {})
{
    WizardDrawing wizard;
    DoStartingWork(wizard);
    wizard.ClearRecord();
    steps(wizard);
    std::vector<std::string> lines = wizard.LinkLines();
    lines.insert(lines.end(), after.begin(), after.end());
    std::string bytes;
    for (const std::string& line : lines)
        bytes += (bytes.empty() ? "" : "\n") + line;
    return bytes;
}

std::string ListSize(const char* list) { return gislink::CommandText("GISGETLISTSIZE& ", list); }

}  // namespace

std::vector<Seed> WizardSeeds()
{
    return {
        // The segment given up and a new end point run: the earlier marks go, a new one is drawn.
        {"end-point", SeedBytes(
                          [](WizardDrawing& w) {
                              w.DiscardSegment();
                              w.StartEndPoints();
                              w.AddEndPoint({24000.125, 11800.5, 3.25});
                          },
                          {ListSize("EndPoints")})},
        // Every take-back the wizard draws: a leg, then after a new run two end points, the last
        // of several and the only one.
        {"take-back", SeedBytes([](WizardDrawing& w) {
             w.TakeBackPoint();
             w.DiscardSegment();
             w.StartEndPoints();
             w.AddEndPoint({22916.2436, 11543.6883, 0});
             w.AddEndPoint({23410.5, 11020.25, 12.5});
             w.TakeBackEndPoint();
             w.TakeBackEndPoint();
         })},
        // The trace going on: a click, an elevation point, a take-back that draws the legs again,
        // the closing leg, then the segment discarded.
        {"trace-leg", SeedBytes(
                          [](WizardDrawing& w) {
                              w.ClickPoint({23200.5, 11300.75, 0});
                              w.ElevationPoint({23300, 11150.5, 0}, 20.5);
                              w.TakeBackPoint();
                              w.FinishSegment();
                          },
                          {ListSize("RvrSgmntNo. 1")})},
    };
}

}  // namespace sis_fuzz
