#pragma once
// One input of the settings fuzzer, shared with its regression test: the bytes of the map
// window's settings file, as sis finds it at start-up.

#include <string>
#include <string_view>

namespace settings_fuzz {

struct SettingsRun {
    bool setAside = false;  // the file was moved out of the way
    // The first rule broken; "" when none was:
    //   a file within the bound is read where it is, one past it is set aside with a warning;
    //   every value loaded lies within its bounds (snapping in pixels, the scan limits, a
    //   transverse Mercator that is not blank);
    //   what was loaded, saved and loaded again is the same.
    std::string broken;
};

SettingsRun RunSettingsInput(std::string_view bytes);

}  // namespace settings_fuzz
