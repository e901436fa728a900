// File > Place scan... as its user goes through it: a raw scan shown in its pixels, the frame's
// corners clicked (one dragged to where it belongs) and typed, and the sheet shown placed; and a
// GeoTIFF's own coordinate system in the status bar, told of once when the program converts
// positions as another.

#include "map_window_fixture.h"
#include "placing/sample_corners.h"
#include "sis/app/place_scan_dialog.h"
#include "sis/app/sheet.h"

#include <gdal.h>
#include <ogr_srs_api.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <fstream>
#include <sstream>

namespace sis_test {
namespace {

// Mouse events land on whole screen pixels, so at this zoom a click can name a place to a fraction
// of a scan pixel; the dragged corner below is held to this same tolerance.
constexpr double kUnitsPerScreenPixel = 0.25;  // zoomed in: a scan pixel is four screen pixels

TEST_F(MapWindowTest, ARawScanIsPlacedByItsFrameCornersClickedAndTyped)
{
    const placing_test::SampleScan sample = placing_test::SampleSheetScan();
    ASSERT_GT(sample.width, 0);
    const QString scan = folder.filePath(QStringLiteral("raw-sheet.png"));
    // Only the picture is copied, so the world file stays behind and OpenSheet must answer with a
    // message. PlaceScan takes the same file without one.
    ASSERT_TRUE(QFile::copy(placing_test::SamplePath("sample-sheet.png"), scan));
    EXPECT_TRUE(window->OpenSheet(scan).contains(QStringLiteral("has no world file beside it")));

    window->PlaceScan(scan);
    // The scan is loaded while events are processed, so the test waits until it is shown and
    // complete before it looks at the dialog or clicks on the canvas.
    QTRY_VERIFY(window->SheetShown() && !window->SheetLoading());
    sis::PlaceScanDialog* dialog = window->PlaceDialog();
    ASSERT_TRUE(dialog);
    dialog->findChild<QComboBox*>(QStringLiteral("system"))->setCurrentText(QStringLiteral("19座標系 I"));
    auto* corners = dialog->findChild<QTableWidget*>(QStringLiteral("corners"));
    auto* verdict = dialog->findChild<QLabel*>(QStringLiteral("verdict"));
    auto* write = dialog->findChild<QPushButton*>(QStringLiteral("writeWorldFile"));

    // In the scan's pixels meanwhile: x the column, y the row upwards.
    const auto mapOf = [](sis::placing::PixelPosition p) { return QPointF(p.column, -p.row); };
    // In map units, which are scan pixels here, this is 12 columns to the right and 9 rows down,
    // since y runs upwards; hypot(12, 9) is 15.
    const QPointF off(12, -9);  // the upper-right corner clicked 15 pixels off
    // No table row is selected before a click, so the order of the clicks decides which corner
    // each one sets, and it has to be the order of the sample's corners. Index 2 is the
    // upper-right one. The view is centred on the place before each click so that the click falls
    // inside the canvas. Columns 3 and 4 of the table take the latitude and longitude as typed
    // text.
    for (std::size_t i = 0; i < 4; ++i) {
        const QPointF at = mapOf(sample.corners[i].pixel) + (i == 2 ? off : QPointF());
        Canvas().SetView(at, kUnitsPerScreenPixel);
        ClickAt(at);
        corners->item(static_cast<int>(i), 3)->setText(QString::fromStdString(sample.corners[i].latitude));
        corners->item(static_cast<int>(i), 4)->setText(QString::fromStdString(sample.corners[i].longitude));
    }
    for (std::size_t i = 0; i < 4; ++i)
        ASSERT_TRUE(dialog->Corners()[i]) << i;
    // With all four corners given, the misplaced one must be named and the world file must not be
    // offered for writing.
    EXPECT_TRUE(verdict->text().contains(QStringLiteral("the upper-right corner lies"))) << verdict->text().toStdString();
    EXPECT_FALSE(write->isEnabled());

    // Dragged from where it was clicked to the frame's corner.
    const QPointF right = mapOf(sample.corners[2].pixel);
    // The loop left the view on the last corner, so it is brought back here. At four screen pixels
    // to a scan pixel, the press lands 48 pixels right of the centre and 36 below it, on the
    // corner as it was clicked.
    Canvas().SetView(right, kUnitsPerScreenPixel);
    QTest::mousePress(&Canvas(), Qt::LeftButton, {}, PixelAt(right + off));
    // The move stops halfway, 7.5 scan pixels short, so the checks below pass only if the corner
    // follows to the point of release.
    QTest::mouseMove(&Canvas(), PixelAt(right + off / 2));
    QTest::mouseRelease(&Canvas(), Qt::LeftButton, {}, PixelAt(right));
    EXPECT_NEAR(dialog->Corners()[2]->column, sample.corners[2].pixel.column, kUnitsPerScreenPixel);
    EXPECT_NEAR(dialog->Corners()[2]->row, sample.corners[2].pixel.row, kUnitsPerScreenPixel);
    EXPECT_TRUE(verdict->text().startsWith(QStringLiteral("The fit holds"))) << verdict->text().toStdString();
    for (int row = 0; row < 4; ++row)
        EXPECT_LT(corners->item(row, 6)->text().toDouble(), 0.5) << corners->item(row, 6)->text().toStdString();

    ASSERT_TRUE(write->isEnabled());
    write->click();
    // The raw scan is already shown, at one map unit a pixel, so being shown proves nothing yet. A
    // pixel size above 3 tells the placed sheet from the raw one.
    QTRY_VERIFY(!window->SheetLoading() && window->SheetShown() && window->SheetShown()->PixelSize() > 3);
    std::ifstream in(folder.filePath(QStringLiteral("raw-sheet.pgw")).toStdString());
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    // The file is read back and compared with the sample's own placing, so what was written is
    // checked apart from what the window shows.
    const auto written = sis::ParseWorldFile(text.str(), error);
    ASSERT_TRUE(written) << error;
    EXPECT_LT(placing_test::PixelsApart(*written, sample), 0.5);
    // Shown placed: the sheet's first pixel where the generator's world file puts it.
    EXPECT_NEAR(window->SheetShown()->PixelCentre(0, 0).x(), sample.world.c, 3.175 / 2);
    EXPECT_NEAR(window->SheetShown()->PixelCentre(0, 0).y(), sample.world.f, 3.175 / 2);
}

TEST_F(MapWindowTest, AGeoTiffsCoordinateSystemShowsAndAnotherOneIsToldOfOnce)
{
    const QString path = folder.filePath(QStringLiteral("utm.tif"));
    GDALAllRegister();
    GDALDatasetH tiff = GDALCreate(GDALGetDriverByName("GTiff"), path.toUtf8().constData(), 40, 30, 1, GDT_Byte, nullptr);
    ASSERT_TRUE(tiff);
    // GDAL's order: x of the upper-left corner, x per column, x per row, then the same for y. With
    // 40 by 30 pixels the scan covers eastings 386000 to 386100 and northings 3997925 to 3998000.
    double transform[] = {386000, 2.5, 0, 3998000, 0, -2.5};
    GDALSetGeoTransform(tiff, transform);
    OGRSpatialReferenceH utm = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(utm, 32654);
    GDALSetSpatialRef(tiff, utm);
    // The dataset keeps its own copy of the coordinate system, so this one can go before the
    // dataset is closed.
    OSRDestroySpatialReference(utm);
    // Closing writes the file out, so it must come before the window opens it.
    GDALClose(tiff);

    ASSERT_EQ(window->OpenSheet(path), QString());
    auto* crs = window->findChild<QLabel*>(QStringLiteral("sheetCrs"));
    ASSERT_TRUE(crs);
    EXPECT_EQ(crs->text(), QStringLiteral("Scan in WGS 84 / UTM zone 54N (EPSG:32654)"));

    // Counts only the boxes on screen, since findChildren also returns hidden ones.
    const auto boxes = [this] {
        int shown = 0;
        for (auto* box : window->findChildren<QMessageBox*>(QStringLiteral("sheetCrsDiffers")))
            shown += box->isVisible();
        return shown;
    };
    // The position lies inside the scan, at column (386050 - 386000) / 2.5 = 20 and row (3998000 -
    // 3997950) / 2.5 = 20. Converted in the scan's own system, it must bring up no message.
    Request(CommandText("GISGETLATLONHGTFROMAXES$ ", 386050.0, 3997950.0, -99.0, "UTM 54"));
    EXPECT_EQ(boxes(), 0);
    // The same numbers asked for three times in another system must bring up one box, not three.
    for (int i = 0; i < 3; ++i)
        Request(CommandText("GISGETLATLONHGTFROMAXES$ ", 386050.0, 3997950.0, -99.0, "19座標系 I"));
    QTRY_COMPARE(boxes(), 1);
    const auto* box = window->findChild<QMessageBox*>(QStringLiteral("sheetCrsDiffers"));
    EXPECT_TRUE(box->text().startsWith(QStringLiteral("The scan is drawn in WGS 84 / UTM zone 54N (EPSG:32654), but "
                                                      "positions are converted as \"19座標系 I\"")))
        << box->text().toStdString();

    // This sheet is placed by a world file, which names no coordinate system, so the label has
    // nothing to show.
    window->OpenSheet(placing_test::SamplePath("sample-sheet.png"));
    EXPECT_FALSE(crs->isVisible());
}

}  // namespace
}  // namespace sis_test
