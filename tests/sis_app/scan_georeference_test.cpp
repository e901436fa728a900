// A scan placed by its own georeference: a GeoTIFF opens without a world file, says its
// coordinate system, and a world file beside it still wins.

#include "sis/app/sheet.h"

#include <gdal.h>
#include <ogr_srs_api.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <optional>
#include <vector>

namespace {

using sis::Sheet;

constexpr int kWidth = 64, kHeight = 48;

// A grey TIFF placed by `transform` (GDAL's order: x0, x per column, x per row, y0, y per
// column, y per row; none: a plain TIFF), in the CRS of that EPSG code (0: none).
bool WriteGeoTiff(const QString& path, const std::optional<std::array<double, 6>>& transform, int epsg)
{
    GDALAllRegister();
    GDALDriverH driver = GDALGetDriverByName("GTiff");
    GDALDatasetH dataset = driver ? GDALCreate(driver, path.toUtf8().constData(), kWidth, kHeight, 1, GDT_Byte, nullptr) : nullptr;
    if (!dataset)
        return false;
    std::array<double, 6> g = transform.value_or(std::array<double, 6>{});
    bool written = !transform || GDALSetGeoTransform(dataset, g.data()) == CE_None;
    if (epsg) {
        OGRSpatialReferenceH crs = OSRNewSpatialReference(nullptr);
        written = written && OSRImportFromEPSG(crs, epsg) == OGRERR_NONE && GDALSetSpatialRef(dataset, crs) == CE_None;
        OSRDestroySpatialReference(crs);
    }
    std::vector<GByte> pixels(kWidth * kHeight, 128);
    written = written && GDALRasterIO(GDALGetRasterBand(dataset, 1), GF_Write, 0, 0, kWidth, kHeight, pixels.data(), kWidth,
                                      kHeight, GDT_Byte, 0, 0) == CE_None;
    GDALClose(dataset);
    return written;
}

// GDAL places a pixel's upper-left corner; the sheet gives its centre.
QPointF Centre(const std::array<double, 6>& g, int column, int row)
{
    return {g[0] + (column + 0.5) * g[1] + (row + 0.5) * g[2], g[3] + (column + 0.5) * g[4] + (row + 0.5) * g[5]};
}

TEST(ScanGeoreference, OpensAGeoTiffByItsOwnAndSaysItsCoordinateSystem)
{
    const struct {
        const char* name;
        std::array<double, 6> transform;
        int epsg;
        const char* crs;
    } rows[] = {
        {"north up, zone IX", {-8156.575, 3.175, 0, 19396.075, 0, -3.175}, 6677, "JGD2011 / Japan Plane Rectangular CS IX (EPSG:6677)"},
        {"turned, UTM 54", {386000, 2.5, 0.02, 3998000, 0.02, -2.5}, 32654, "WGS 84 / UTM zone 54N (EPSG:32654)"},
        {"no coordinate system said", {100, 1, 0, 200, 0, -1}, 0, ""},
    };
    for (const auto& row : rows) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("scan.tif"));
        ASSERT_TRUE(WriteGeoTiff(path, row.transform, row.epsg)) << row.name;
        QString error;
        const auto sheet = Sheet::Open(path, error);
        ASSERT_TRUE(sheet) << row.name << ": " << error.toStdString();
        for (const auto& [column, row_] : {std::pair{0, 0}, std::pair{kWidth - 1, 0}, std::pair{0, kHeight - 1}}) {
            const QPointF expected = Centre(row.transform, column, row_);
            EXPECT_NEAR(sheet->PixelCentre(column, row_).x(), expected.x(), 1e-6) << row.name;
            EXPECT_NEAR(sheet->PixelCentre(column, row_).y(), expected.y(), 1e-6) << row.name;
        }
        EXPECT_EQ(sheet->OwnCrs().name.toStdString(), row.crs) << row.name;
        EXPECT_EQ(sheet->OwnCrs().wkt.empty(), row.epsg == 0) << row.name;
    }
}

TEST(ScanGeoreference, GivesWayToAWorldFileBesideTheScan)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("scan.tif"));
    ASSERT_TRUE(WriteGeoTiff(path, std::array<double, 6>{-8156.575, 3.175, 0, 19396.075, 0, -3.175}, 6677));
    QFile world(folder.filePath(QStringLiteral("scan.TFW")));
    ASSERT_TRUE(world.open(QIODevice::WriteOnly));
    world.write("2\n0\n0\n-2\n1000\n5000\n");
    world.close();
    QString error;
    const auto sheet = Sheet::Open(path, error);
    ASSERT_TRUE(sheet) << error.toStdString();
    EXPECT_EQ(sheet->PixelCentre(0, 0), QPointF(1000, 5000));
    EXPECT_EQ(sheet->PixelCentre(1, 1), QPointF(1002, 4998));
    // The world file says no coordinate system; the file's own is not taken for it.
    EXPECT_TRUE(sheet->OwnCrs().name.isEmpty());
}

TEST(ScanGeoreference, SaysWhenAScanHasNeither)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("raw.tif"));
    ASSERT_TRUE(WriteGeoTiff(path, std::nullopt, 0));
    QString error;
    EXPECT_FALSE(Sheet::Open(path, error));
    EXPECT_EQ(error.toStdString(), "raw.tif has no world file beside it (.tfw, .tifw, .wld) and no georeference of its own.");
}

}  // namespace
