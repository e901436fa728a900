/*
 * Puts the input on disk as a settings file, passes it through the size check and, if it is kept,
 * loads it, saves it and loads it again. Each stage runs only if the one before broke no rule, and
 * the first breach is the one reported. The files of a run share one scratch folder, which lasts
 * as long as the process.
 */
#include "settings_harness.h"

#include "sis/app/settings_file.h"
#include "sis/app/settings_store.h"

#include <QSettings>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace settings_fuzz {
namespace {

// A folder of this process's own, removed when it ends.
struct Scratch {
    // The process id keeps fuzzers running side by side out of each other's files.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("settings-fuzz-" + std::to_string(::getpid()));
    Scratch() { std::filesystem::create_directories(folder); }
    ~Scratch()
    {
        // The overload with an error code does not throw on a failed removal, which in a
        // destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

const std::filesystem::path& ScratchFolder()
{
    static const Scratch scratch;
    return scratch.folder;
}

// Returns what is wrong with the loaded values, or "" when they are within bounds. An empty
// transverse Mercator counts as blank too, since the search finds no other character in it.
std::string OutOfBounds(const sis::MapSettings& settings, const sis::ScanLimits& limits)
{
    if (settings.snapPixels < 0 || settings.snapPixels > sis::kMaxSnapPixels)
        return "snapping of " + std::to_string(settings.snapPixels) + " pixels";
    if (settings.transverseMercator.find_first_not_of(" \t\r\n") == std::string::npos)
        return "a blank transverse Mercator";
    if (limits.megapixels < 1 || limits.megapixels > sis::kMaxScanMegapixels || limits.megabytes < 1 ||
        limits.megabytes > sis::kMaxScanMegabytes)
        return "scan limits out of bounds";
    return "";
}

}  // namespace

SettingsRun RunSettingsInput(std::string_view bytes)
{
    SettingsRun run;
    // A name of its own each time: QSettings keeps what it read of a file by its name.
    static int runs = 0;
    const std::filesystem::path file = ScratchFolder() / ("sis-" + std::to_string(++runs) + ".conf");
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the check opens it.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const sis::SettingsFileCheck check = sis::SetAsideUnfitSettings(file);
    run.setAside = !check.warning.empty();
    std::filesystem::path aside = file;
    aside += ".set-aside";
    const bool large = bytes.size() > sis::kMaxSettingsBytes;
    // A file of exactly kMaxSettingsBytes is not large and must stay in place; one byte more and
    // it must be gone from its name, with a warning.
    if (!check.usable || run.setAside != large || std::filesystem::exists(file) == large) {
        run.broken = "a file of " + std::to_string(bytes.size()) + " bytes " + (run.setAside ? "set aside" : "kept") +
                     ": " + check.warning;
    } else {
        const QString path = QString::fromStdString(file.string());
        sis::MapSettings loaded;
        sis::ScanLimits limits;
        {
            QSettings store(path, QSettings::IniFormat);
            loaded = sis::LoadMapSettings(store);
            limits = sis::LoadScanLimits(store);
            run.broken = OutOfBounds(loaded, limits);
            // Values out of bounds are not saved, so the breach found first is kept as the reason.
            if (run.broken.empty()) {
                sis::SaveMapSettings(store, loaded);
                store.setValue("scans/maxMegapixels", limits.megapixels);
                store.setValue("scans/maxMegabytes", limits.megabytes);
                store.sync();
            }
        }
        if (run.broken.empty()) {
            QSettings again(path, QSettings::IniFormat);
            if (!(sis::LoadMapSettings(again) == loaded) || !(sis::LoadScanLimits(again) == limits))
                run.broken = "what was loaded, saved and loaded again differs";
        }
    }
    // Each run has a new name, so files left behind would pile up. Removing a name that does not
    // exist is no error.
    std::filesystem::remove(file);
    std::filesystem::remove(aside);
    return run;
}

}  // namespace settings_fuzz
