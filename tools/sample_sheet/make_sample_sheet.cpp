// make-sample-sheet: the synthetic scanned sheet of samples/, its world file and the JSON of
// its true geometry.

#include "image_frame.h"
#include "sample_files.h"
#include "sample_readme.h"
#include "sheet_design.h"
#include "sheet_renderer.h"
#include "terrain.h"
#include "zone_projection.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: make-sample-sheet FOLDER [--geometry-only] [--every-vertex]\n"
    "Writes sample-sheet.png, its world file sample-sheet.pgw, sample-sheet.json (the true geometry\n"
    "in zone IX) and README.md into FOLDER; --geometry-only writes the three texts alone, in a moment;\n"
    "--every-vertex keeps every vertex of the drawn rivers in the JSON (about every 10 m), not one in ten.\n";

// Heights every 4 pixels: 12.7 m on the ground.
constexpr int kTerrainCell = 4;

// Binary mode keeps the line ends as they are in the text on every platform. A file that could not
// be opened leaves the stream failed, so a missing folder ends in the exception too, which main
// reports with status 1.
void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv)
{
    bool geometryOnly = false, everyVertex = false, understood = argc >= 2;
    // Starts at 2 because the first argument is the folder. One unknown option is enough to refuse
    // the whole command line, before anything is written.
    for (int k = 2; k < argc; ++k) {
        const std::string option = argv[k];
        if (option == "--geometry-only")
            geometryOnly = true;
        else if (option == "--every-vertex")
            everyVertex = true;
        else
            understood = false;
    }
    if (!understood) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        const sample::ZoneProjection zone;
        const sample::SampleGeometry sheet = sample::DesignSheet(zone);
        // The frame is computed from the sheet, and the texts and the image all use this same
        // pair, which keeps the world file and the JSON in step with the picture.
        const sample::ImageFrame frame = sample::FrameAround(sheet);
        const std::string base = sample::kBaseName;
        // The three texts come first because they need no Qt application, so --geometry-only can
        // stop right after them. If the drawing fails later, they stay in the folder.
        WriteText(folder / (base + ".pgw"), sample::WorldFileText(frame));
        WriteText(folder / (base + ".json"), sample::GeometryJson(sheet, frame, everyVertex ? 1 : sample::kVertexEvery));
        WriteText(folder / "README.md", sample::ReadmeText(sheet, frame));
        if (geometryOnly)
            return 0;

        // Text needs a GUI application, but no screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // The platform variable is read when the application is constructed, so it has to be set
        // above this line. The object must also live through the drawing.
        QGuiApplication app(argc, argv);
        const sample::Terrain terrain(sheet, frame, kTerrainCell);
        const QImage image = sample::RenderSheet(sheet, frame, terrain, zone);
        QImageWriter writer(QString::fromStdString((folder / (base + ".png")).string()), "png");
        writer.setQuality(0);  // for PNG: the strongest compression
        if (!writer.write(image))
            throw std::runtime_error("cannot write the image: " + writer.errorString().toStdString());
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "make-sample-sheet: " << e.what() << '\n';
        return 1;
    }
}
