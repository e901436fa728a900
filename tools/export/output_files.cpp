/*
 * Works out which files an export consists of, decides whether they may be written, and swaps a
 * finished export in for an old one. FilesFor names the final files and CheckPlace looks at what
 * already stands there. AsideOutput::Make then gives the same file names inside a private folder
 * next to the destination, where the export is written, and MoveIntoPlace renames the result to
 * its final names. The writer must have closed its files before that move; an AsideOutput dropped
 * without it deletes the private folder and all it holds.
 */
#include "tools/export/output_files.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

namespace exporting {
namespace {

namespace fs = std::filesystem;


// A bare file name has an empty parent path, which the file system calls would not accept as a
// folder; "." stands for it.
fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// The vector layers of an existing file GDAL reads with the driver; nullopt when it reads none.
std::optional<std::set<std::string>> LayersOf(const std::string& path, const char* driver)
{
    // With only this driver allowed, a file of another format counts as unreadable even if GDAL
    // has a driver for it.
    const char* drivers[] = {driver, nullptr};
    GDALDataset* dataset = static_cast<GDALDataset*>(
        GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, nullptr, nullptr));
    if (!dataset)
        return std::nullopt;
    std::set<std::string> names;
    for (OGRLayer* layer : dataset->GetLayers())
        names.insert(layer->GetName());
    GDALClose(dataset);
    return names;
}

// An earlier export of ours: the file holds our layers and nothing else.
bool OursAt(const OutputFiles& files, std::size_t layer, std::string& why)
{
    const std::string& path = files.layers[layer];
    const auto layers = LayersOf(path, files.format == Format::GeoPackage ? "GPKG" : "GeoJSON");
    if (!layers) {
        why = path + " is not a " + (files.format == Format::GeoPackage ? "GeoPackage" : "GeoJSON file");
        return false;
    }
    // A GeoPackage may hold the three names together, a GeoJSON file only the name that belongs to
    // its own place. Only a foreign layer refuses the file; a missing one does not.
    const std::set<std::string> ours = files.format == Format::GeoPackage
                                           ? std::set<std::string>(kLayerNames.begin(), kLayerNames.end())
                                           : std::set<std::string>{kLayerNames[layer]};
    for (const std::string& name : *layers)
        if (!ours.contains(name)) {
            why = path + " holds the layer " + name + ", which is not an export's";
            return false;
        }
    return true;
}

// A Shapefile folder of ours holds the three layers' files and nothing else.
bool OurFolder(const OutputFiles& files, std::string& why)
{
    static const std::set<std::string> kParts{".shp", ".shx", ".dbf", ".prj", ".cpg"};
    std::error_code error;
    // If the folder cannot be opened the loop has no entries and the reason is in error, so it is
    // tested after the loop.
    for (const fs::directory_entry& entry : fs::directory_iterator(files.folder, error)) {
        const fs::path name = entry.path().filename();
        // Both halves of the name must match: segments.dbf passes, while segments.txt and
        // notes.dbf each make the folder foreign.
        const bool layer = std::find(kLayerNames.begin(), kLayerNames.end(), name.stem().string()) != kLayerNames.end();
        if (!entry.is_regular_file() || !layer || !kParts.contains(name.extension().string())) {
            why = files.folder + " holds " + name.string() + ", which is not an export's";
            return false;
        }
    }
    if (error) {
        why = "cannot read the folder " + files.folder + ": " + error.message();
        return false;
    }
    return true;
}

}  // namespace

// For out/rivers.gpkg all three entries are that path. For out/rivers.geojson they are
// out/rivers-sheets.geojson and its siblings, and for out/rivers.shp the folder is out/rivers with
// sheets.shp and the others inside.
OutputFiles FilesFor(const std::string& output, Format format)
{
    const fs::path path(output);
    OutputFiles files;
    files.format = format;
    if (format == Format::Shapefile)
        files.folder = (path.parent_path() / path.stem()).string();
    for (std::size_t i = 0; i < 3; ++i) {
        if (format == Format::GeoPackage)
            files.layers[i] = output;
        else if (format == Format::GeoJson)
            files.layers[i] = (path.parent_path() / (path.stem().string() + "-" + kLayerNames[i] + path.extension().string())).string();
        else
            files.layers[i] = (fs::path(files.folder) / (std::string(kLayerNames[i]) + ".shp")).string();
    }
    return files;
}

bool IsConnection(const std::string& output)
{
    // A scheme of two letters or more before the first ":", with no folder before it ("C:" is a
    // drive, "./PG:x" a file).
    const std::size_t colon = output.find(':');
    // No colon, or one at index 0 or 1, cannot end a scheme of two characters.
    if (colon == std::string::npos || colon < 2)
        return false;
    for (std::size_t i = 0; i < colon; ++i)
        if (!std::isalnum(static_cast<unsigned char>(output[i])) && output[i] != '_')
            return false;
    // "PG:dbname=x" passes, with its colon at 2 and a letter first; "12:30.gpkg" gets this far but
    // starts with a digit, so it is a file.
    return std::isalpha(static_cast<unsigned char>(output[0])) != 0;
}

std::optional<Refusal> CheckPlace(const OutputFiles& files, bool overwrite)
{
    // OursAt opens existing files through GDAL, which happens before OgrOutput::Create has
    // registered the drivers.
    GDALAllRegister();
    const fs::path folder = FolderOf(files.format == Format::Shapefile ? fs::path(files.folder) : fs::path(files.layers[0]));
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return Refusal{3, "cannot write into " + folder.string() + ": there is no such folder"};
    // Making or renaming an entry in a folder takes both write and search permission on it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return Refusal{3, "cannot write into " + folder.string() + ": " + std::strerror(errno)};

    std::string why;
    if (files.format == Format::Shapefile) {
        if (fs::exists(fs::symlink_status(files.folder, error))) {
            // symlink_status looks at the link itself, so a link to a folder is refused too. This
            // holds even with overwrite, which only skips the check of the contents.
            if (!fs::is_directory(fs::symlink_status(files.folder, error)))
                return Refusal{2, files.folder + " is in the way and is not a folder"};
            if (!overwrite && !OurFolder(files, why))
                return Refusal{2, why + "; --overwrite replaces it"};
        }
        return std::nullopt;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const fs::file_status status = fs::symlink_status(files.layers[i], error);
        if (!fs::exists(status))
            continue;
        if (!fs::is_regular_file(status))
            return Refusal{2, files.layers[i] + " is in the way and is not a file"};
        if (!overwrite && !OursAt(files, i, why))
            return Refusal{2, why + "; --overwrite replaces it"};
        // The three entries of a GeoPackage are one path, so one look is enough.
        if (files.format == Format::GeoPackage)
            break;
    }
    return std::nullopt;
}

std::optional<AsideOutput> AsideOutput::Make(const OutputFiles& files, std::string& error)
{
    const fs::path place = files.format == Format::Shapefile ? fs::path(files.folder) : fs::path(files.layers[0]);
    // The private folder lies beside the destination so that both are on one file system, where a
    // rename needs no copying. mkdtemp replaces the X's in this string, which then holds the real
    // name.
    std::string pattern = (FolderOf(place) / (".sorvanta-export-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a folder beside " + place.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    OutputFiles aside = files;
    if (files.format == Format::Shapefile) {
        aside.folder = (fs::path(pattern) / fs::path(files.folder).filename()).string();
        std::error_code made;
        fs::create_directory(aside.folder, made);
        if (made) {
            // No AsideOutput exists yet to clean up, so the private folder is removed by hand,
            // after the message has been built from made.
            error = "cannot make the folder " + aside.folder + ": " + made.message();
            std::error_code ignored;
            fs::remove_all(pattern, ignored);
            return std::nullopt;
        }
    }
    // Only the file name is kept: out/rivers.gpkg becomes rivers.gpkg inside the private folder.
    // Shapefiles go one level deeper, because their folder is moved as a whole.
    for (std::size_t i = 0; i < 3; ++i)
        aside.layers[i] = files.format == Format::Shapefile
                              ? (fs::path(aside.folder) / fs::path(files.layers[i]).filename()).string()
                              : (fs::path(pattern) / fs::path(files.layers[i]).filename()).string();
    return AsideOutput(files, aside, pattern);
}

AsideOutput::AsideOutput(OutputFiles final, OutputFiles aside, std::string folder)
    : final_(std::move(final)), aside_(std::move(aside)), folder_(std::move(folder))
{
}

// A moved-from string need not be empty, so exchange empties it; otherwise the destructor of the
// moved-from object could delete the folder the new one still uses.
AsideOutput::AsideOutput(AsideOutput&& other) noexcept
    : final_(std::move(other.final_)), aside_(std::move(other.aside_)), folder_(std::exchange(other.folder_, {}))
{
}

// Removes a half-written export on each path that did not finish the move. An empty folder_ means
// there is nothing to remove, and the error_code form reports a failure without throwing.
AsideOutput::~AsideOutput()
{
    std::error_code ignored;
    if (!folder_.empty())
        fs::remove_all(folder_, ignored);
}

bool AsideOutput::MoveIntoPlace(std::string& error)
{
    std::error_code failed;
    if (final_.format == Format::Shapefile) {
        // A folder cannot replace another in one step: the old one goes into the private folder
        // first, and comes back if the new one cannot take its place.
        const fs::path old = fs::path(folder_) / ".old";
        std::error_code absent;
        // Asks about the entry itself, so a link that leads nowhere still counts as present and is
        // moved away.
        const bool hadOld = fs::exists(fs::symlink_status(final_.folder, absent));
        if (hadOld)
            fs::rename(final_.folder, old, failed);
        if (!failed)
            fs::rename(aside_.folder, final_.folder, failed);
        if (failed) {
            error = "cannot move the output into " + final_.folder + ": " + failed.message();
            std::error_code ignored;
            // If the first rename failed, the old folder never left and nothing is moved back; if
            // the second failed, the final name is free and the old folder returns to it.
            if (hadOld && !fs::exists(final_.folder, ignored))
                fs::rename(old, final_.folder, ignored);
            return false;
        }
    } else {
        for (std::size_t i = 0; i < 3 && !failed; ++i) {
            fs::rename(aside_.layers[i], final_.layers[i], failed);
            if (failed)
                error = "cannot move the output into " + final_.layers[i] + ": " + failed.message();
            // A second pass would rename the same source again, which is already gone, and report
            // a failure.
            if (final_.format == Format::GeoPackage)
                break;
        }
        if (failed)
            return false;
    }
    // The export is in place by now, so a failed cleanup does not change the result. A replaced
    // Shapefile folder goes with the private one, and clearing the name leaves the destructor
    // nothing to do.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    folder_.clear();
    return true;
}

}  // namespace exporting
