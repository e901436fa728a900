/*
 * Reads the settings file under a size limit and renames it when the reading finds it unfit,
 * reporting whether the path may still be used.
 */
#include "sis/app/settings_file.h"

#include "winmsg/fd_io.h"

#include <system_error>

namespace sis {

SettingsFileCheck SetAsideUnfitSettings(const std::filesystem::path& file)
{
    const winmsg::SmallFile looked = winmsg::ReadSmallFile(file, kMaxSettingsBytes);
    // Any other status passes as usable, without a warning.
    if (looked.status != winmsg::SmallFile::Status::Unfit)
        return {};
    std::filesystem::path aside = file;
    // Appends to the file name itself: "a.conf" becomes "a.conf.set-aside".
    aside += ".set-aside";
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec)
        return {false, "the settings file " + file.string() + " " + looked.reason + ", and cannot be set aside (" +
                           ec.message() + "): the defaults are used and nothing is kept"};
    return {true, "the settings file " + file.string() + " " + looked.reason + ": set aside as " + aside.string() +
                      "; the defaults are used"};
}

}  // namespace sis
