#pragma once
// The sample sheet's frame corners as a user placing its scan would take them: the latitude and
// longitude printed beside each, and where it lies on the scan, from the generator's own JSON and
// world file. A scan of the same sheet turned on the scanner or at another resolution is the
// same sheet with its pixels moved: `ScanOf` gives its corners and the world file it should get.

#include "sis/app/world_file.h"
#include "sis/placing/scan_placing.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTransform>

#include <array>
#include <cmath>
#include <string>

namespace placing_test {

inline QString SamplePath(const char* name) { return QStringLiteral(SAMPLES_DIR "/") + QString::fromLatin1(name); }

struct SampleCorner {
    std::string latitude, longitude;  // as printed: "36°05′00″N"
    sis::placing::PixelPosition pixel;
};

struct SampleScan {
    std::array<SampleCorner, 4> corners;  // counter-clockwise from the lower-left
    sis::WorldFile world;                 // the one the scan should get
    int width = 0, height = 0;
};

// Image coordinates (pixel corners) to map coordinates, as a world file places them.
inline QTransform ImageToMap(const sis::WorldFile& w)
{
    return QTransform(w.a, w.d, w.b, w.e, w.c - 0.5 * (w.a + w.b), w.f - 0.5 * (w.d + w.e));
}

inline sis::WorldFile WorldOf(const QTransform& imageToMap)
{
    const QPointF centre = imageToMap.map(QPointF(0.5, 0.5));
    return {imageToMap.m11(), imageToMap.m12(), imageToMap.m21(), imageToMap.m22(), centre.x(), centre.y()};
}

// The sample scan as the generator wrote it; its world file empty when a file cannot be read.
inline SampleScan SampleSheetScan()
{
    SampleScan scan;
    QFile json(SamplePath("sample-sheet.json"));
    QFile pgw(SamplePath("sample-sheet.pgw"));
    if (!json.open(QIODevice::ReadOnly) || !pgw.open(QIODevice::ReadOnly))
        return scan;
    const QJsonObject truth = QJsonDocument::fromJson(json.readAll()).object();
    std::string error;
    scan.world = sis::ParseWorldFile(pgw.readAll().toStdString(), error).value_or(sis::WorldFile{});
    scan.width = truth[QStringLiteral("image")][QStringLiteral("width")].toInt();
    scan.height = truth[QStringLiteral("image")][QStringLiteral("height")].toInt();
    const QTransform mapToImage = ImageToMap(scan.world).inverted();
    const QJsonArray corners = truth[QStringLiteral("corners")].toArray();
    for (qsizetype i = 0; i < corners.size() && i < 4; ++i) {
        const QStringList label = corners[i][QStringLiteral("label")].toString().split(QLatin1Char(' '));
        const QPointF pixel = mapToImage.map(QPointF(corners[i][QStringLiteral("x")].toDouble(), corners[i][QStringLiteral("y")].toDouble()));
        scan.corners[static_cast<std::size_t>(i)] = {label.value(0).toStdString(), label.value(1).toStdString(), {pixel.x(), pixel.y()}};
    }
    return scan;
}

// The same sheet scanned `dpi` / 200 times as finely and turned by `degrees` (counter-clockwise on
// the scan) about the scan's centre.
// The sample's image coordinates to those of that scan.
inline QTransform ScanMove(const SampleScan& sample, double degrees, double dpi)
{
    const double scale = dpi / 200;
    QTransform moved;
    moved.translate(sample.width * scale / 2, sample.height * scale / 2);
    moved.rotate(-degrees);  // rows run down: a negative angle turns the picture counter-clockwise
    moved.scale(scale, scale);
    moved.translate(-sample.width / 2.0, -sample.height / 2.0);
    return moved;
}

inline SampleScan ScanOf(const SampleScan& sample, double degrees, double dpi)
{
    const double scale = dpi / 200;
    const QTransform moved = ScanMove(sample, degrees, dpi);
    SampleScan scan = sample;
    for (SampleCorner& corner : scan.corners) {
        const QPointF at = moved.map(QPointF(corner.pixel.column, corner.pixel.row));
        corner.pixel = {at.x(), at.y()};
    }
    scan.world = WorldOf(moved.inverted() * ImageToMap(sample.world));
    scan.width = static_cast<int>(std::lround(sample.width * scale));
    scan.height = static_cast<int>(std::lround(sample.height * scale));
    return scan;
}

// How far apart, in the expected world file's pixels, the two world files place the scan's
// corners: the most of the four.
inline double PixelsApart(const sis::WorldFile& got, const SampleScan& scan)
{
    const QTransform a = ImageToMap(got), b = ImageToMap(scan.world);
    const double pixel = std::sqrt(std::fabs(scan.world.a * scan.world.e - scan.world.b * scan.world.d));
    double worst = 0;
    for (const QPointF corner : {QPointF(0, 0), QPointF(scan.width, 0), QPointF(scan.width, scan.height), QPointF(0, scan.height)}) {
        const QPointF d = a.map(corner) - b.map(corner);
        worst = std::max(worst, std::hypot(d.x(), d.y()) / pixel);
    }
    return worst;
}

inline sis::placing::PlacingInput InputFor(const SampleScan& scan)
{
    sis::placing::PlacingInput input;
    input.system = "19座標系 I";
    for (std::size_t i = 0; i < 4; ++i)
        input.corners[i] = {scan.corners[i].pixel, scan.corners[i].latitude, scan.corners[i].longitude};
    return input;
}

}  // namespace placing_test
