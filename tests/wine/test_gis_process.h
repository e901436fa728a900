#pragma once
// The test GIS (test_gis.exe beside the test) in a process of its own, for one test: started from
// a script, found by its window, and stopped to read what arrived.

#include "gis_script.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace wine_test {

struct GisScript {
    std::vector<std::string> replies;  // ANSI bytes, one per request in order
    std::vector<std::int32_t> pollAnswers;
    std::int32_t takeOverAnswer = 0;
    AdvertiseClick clickOnAdvertise = AdvertiseClick::None;
    std::string windowClass = kGisWindowClass;
    // A pass: the picks ("click X Y Z", "enter", "back", "esc") and the conversion table's path.
    std::vector<std::string> picks;
    std::string conversionTable;
    // How long the map user takes before each pick (see gis_script.h's "think").
    std::int64_t thinkMilliseconds = 0;
    // The thinking user's hand as input the system sees (see gis_script.h's "moves"): the mouse
    // moving for this long before each click; none: no input at all.
    std::optional<std::int64_t> movingMilliseconds;
};

class TestGisProcess {
public:
    // Returns once the GIS's link window exists; throws when it does not come within seconds.
    explicit TestGisProcess(const GisScript& script = {});
    ~TestGisProcess();
    TestGisProcess(const TestGisProcess&) = delete;
    TestGisProcess& operator=(const TestGisProcess&) = delete;

    HWND Window() const { return window_; }
    HANDLE Process() const { return process_.hProcess; }
    // Its one thread, which holds the window: suspended, the GIS stops answering (a hung GIS).
    HANDLE Thread() const { return process_.hThread; }
    // Closes the GIS's window, waits for the process to end and returns every link message it got.
    std::vector<Arrival> Stop();

private:
    std::string scriptPath_;
    std::string recordPath_;
    std::string windowClass_;
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
    bool stopped_ = false;
};

// The folder of the running test program, with a trailing backslash.
std::string ProgramFolder();

}  // namespace wine_test
