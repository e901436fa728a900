/*
 * Checks that the scan exists, then hands the world file's text to ReplaceFile under the name
 * WorldFileTarget gives.
 */
#include "sis/placing/world_file_writing.h"

#include "desktop/replace_file.h"

#include <QString>

namespace sis::placing {

std::optional<std::filesystem::path> WriteWorldFile(const std::filesystem::path& scan, const WorldFile& world,
                                                    std::string& error)
{
    std::error_code ec;
    // With an error_code nothing is thrown for a path that cannot be examined; it counts as no
    // scan.
    if (!std::filesystem::is_regular_file(scan, ec)) {
        error = "there is no scan " + scan.string();
        return std::nullopt;
    }
    const std::filesystem::path target = WorldFileTarget(scan);
    if (!desktop::ReplaceFile(QString::fromStdString(target.string()), WorldFileText(world))) {
        error = "cannot write " + target.string() + ": the folder refuses a new file or the disk is full";
        return std::nullopt;
    }
    return target;
}

}  // namespace sis::placing
