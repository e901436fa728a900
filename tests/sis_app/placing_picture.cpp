// The README's picture of a raw scan being placed: the sample sheet, its world file set aside,
// in the map window with its four frame corners clicked, and the dialog beside it with the
// lower-left corner typed and the fit's residuals. Made on a virtual X screen by
// tools/placing-screenshot; not a test.

#include "placing/sample_corners.h"
#include "sis/app/map_canvas.h"
#include "sis/app/map_window.h"
#include "sis/app/place_scan_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = qEnvironmentVariable("SORVANTA_PLACING_PICTURE");
    const placing_test::SampleScan sample = placing_test::SampleSheetScan();
    QTemporaryDir folder;
    const QString scan = folder.filePath(QStringLiteral("sheet-3-17.png"));
    if (out.isEmpty() || sample.width == 0 || !QFile::copy(placing_test::SamplePath("sample-sheet.png"), scan)) {
        std::cerr << "placing_picture: set SORVANTA_PLACING_PICTURE; the sample sheet must be readable\n";
        return 1;
    }
    sis::Engine engine;
    QSettings store(folder.filePath(QStringLiteral("sis.ini")), QSettings::IniFormat);
    sis::MapWindow window(engine, store, sis::MapSettings{}, sis::SnapRule{}, [](sis::WindowHandle) { return std::nullopt; });
    window.setGeometry(0, 0, 1000, 780);
    window.show();
    window.PlaceScan(scan);
    QElapsedTimer waited;
    waited.start();
    while ((!window.SheetShown() || window.SheetLoading()) && waited.elapsed() < 20000)
        QTest::qWait(50);
    sis::PlaceScanDialog* dialog = window.PlaceDialog();
    if (!dialog || !window.SheetShown()) {
        std::cerr << "placing_picture: the scan did not open\n";
        return 1;
    }
    dialog->setGeometry(1010, 0, 780, 340);
    dialog->findChild<QComboBox*>(QStringLiteral("system"))->setCurrentText(QStringLiteral("19座標系 I"));
    dialog->findChild<QComboBox*>(QStringLiteral("sheet"))->setCurrentIndex(1);
    sis::MapCanvas& canvas = *window.Canvas();
    // Each corner clicked zoomed in on it, as the user does.
    for (const auto& corner : sample.corners) {
        const QPointF at(corner.pixel.column, -corner.pixel.row);
        canvas.SetView(at, 0.25);
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, canvas.View().MapToScreen(at).toPoint());
    }
    auto* corners = dialog->findChild<QTableWidget*>(QStringLiteral("corners"));
    corners->item(0, 3)->setText(QString::fromStdString(sample.corners[0].latitude));
    corners->item(0, 4)->setText(QString::fromStdString(sample.corners[0].longitude));
    corners->selectRow(3);
    canvas.FitSheet();
    QTest::qWait(500);
    const QPixmap screen = window.screen()->grabWindow(0, 0, 0, 1790, 780);
    if (!screen.save(out)) {
        std::cerr << "placing_picture: cannot write " << out.toStdString() << '\n';
        return 1;
    }
    return 0;
}
