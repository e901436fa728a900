#pragma once
// Where an export's layers go, whether it may write there, and the writing aside: every file is
// written into a private folder beside its place and moved into place only once all are complete,
// so that a failure leaves nothing new and an old output whole.

#include <array>
#include <optional>
#include <string>

namespace exporting {

enum class Format { GeoPackage, GeoJson, Shapefile };

inline constexpr std::array<const char*, 3> kLayerNames{"sheets", "end_points", "segments"};

// The files of the layers sheets, end_points and segments: GeoPackage one file for all three,
// GeoJSON one file each beside OUT ("net.geojson": net-sheets.geojson, ...), Shapefile a folder
// named for OUT ("net.shp": net/sheets.shp, ...).
struct OutputFiles {
    Format format = Format::GeoPackage;
    std::array<std::string, 3> layers;
    std::string folder;  // the Shapefile folder; empty for the other formats
};
OutputFiles FilesFor(const std::string& output, Format format);

// A database's connection string ("PG:dbname=rivers", "MySQL:..."), not a file name.
bool IsConnection(const std::string& output);

struct Refusal {
    int status;  // 2 refused (another program's output), 3 the folder cannot be written in
    std::string reason;
};
// Why nothing may be written there, before anything is: a folder missing or closed to us, or an
// output in the way that is not an earlier export of ours (another format, a layer or file of
// another program), unless `overwrite`.
std::optional<Refusal> CheckPlace(const OutputFiles& files, bool overwrite);

class AsideOutput {
public:
    // nullopt, with the reason, when no private folder can be made beside the output.
    static std::optional<AsideOutput> Make(const OutputFiles& files, std::string& error);
    AsideOutput(AsideOutput&& other) noexcept;
    AsideOutput& operator=(AsideOutput&&) = delete;
    // Removes whatever was written aside and not moved into place.
    ~AsideOutput();

    // Where to write instead.
    const OutputFiles& Files() const { return aside_; }
    // Replaces the old output with the new; false, with the reason, when it cannot.
    bool MoveIntoPlace(std::string& error);

private:
    AsideOutput(OutputFiles final, OutputFiles aside, std::string folder);
    OutputFiles final_, aside_;
    std::string folder_;  // the private folder; empty once gone
};

}  // namespace exporting
