#pragma once
// File > Place scan...: the four corners of a scan's frame, clicked on the map and typed as the
// sheet prints them, fitted into its world file (sis/placing). The dialog stays open beside the
// map while the user clicks; each change is fitted again at once, and the world file can be
// written only when the fit holds.

#include "sis/engine/coordinate_converter.h"
#include "sis/placing/scan_placing.h"

#include <QDialog>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace sis {

class PlaceScanDialog final : public QDialog {
    Q_OBJECT

public:
    PlaceScanDialog(const QString& scanPath, const ConversionSettings& conversions, CoordinateConverter& converter,
                    QWidget* parent = nullptr);

    const QString& ScanPath() const { return scanPath_; }
    // A click on the scan: the corner asked for now, after which the next one not yet clicked is.
    void CornerClicked(placing::PixelPosition pixel);
    // A corner moved on the map.
    void SetCorner(int index, placing::PixelPosition pixel);
    const std::array<std::optional<placing::PixelPosition>, 4>& Corners() const { return pixels_; }

signals:
    void cornersChanged();
    // The world file is written: the scan is to be shown placed.
    void placed(const QString& worldFile);

private slots:
    void Refit();
    void OnWrite();

private:
    placing::PlacingInput Input() const;
    void ShowOutcome(const placing::PlacingOutcome& outcome);
    void AskForCorner();

    QString scanPath_;
    ConversionSettings conversions_;
    CoordinateConverter& converter_;
    std::array<std::optional<placing::PixelPosition>, 4> pixels_;
    std::optional<WorldFile> fitted_;

    QComboBox* system_ = nullptr;
    QComboBox* datum_ = nullptr;
    QComboBox* sheet_ = nullptr;
    QTableWidget* corners_ = nullptr;
    QLabel* asked_ = nullptr;
    QLabel* verdict_ = nullptr;
    QPushButton* write_ = nullptr;
};

}  // namespace sis
