#pragma once
// The map window of sis: the prompt line above the map, the map canvas, the menus and the
// status bar. Each slot hands one event to the engine or the canvas; what the engine reports
// comes back through its observer.

#include "sis/app/map_settings.h"
#include "sis/app/scan_guard.h"
#include "sis/app/world_file.h"
#include "sis/placing/world_fit.h"
#include "sis/engine/engine.h"
#include "sis/review/dataset_review.h"

#include <QMainWindow>
#include <QPointF>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QMenu;
class QProgressBar;
class QSettings;

namespace sis {

class MapCanvas;
class PlaceScanDialog;
class Sheet;
class SheetLoader;
class ScanTracing;

class MapWindow final : public QMainWindow, private EngineObserver {
    Q_OBJECT

public:
    // What to call a program's window in the menus; nullopt once the window is gone.
    using WindowNamer = std::function<std::optional<QString>(WindowHandle)>;

    // `stored` is what `store` holds; `snap` says how far snapping reaches for this run.
    MapWindow(Engine& engine, QSettings& store, const MapSettings& stored, const SnapRule& snap, WindowNamer namer);
    ~MapWindow() override;

    // "" when the sheet is open; otherwise why not, and the map stays as it was.
    QString OpenSheet(const QString& path);
    // Reads the sheet in the background, with its progress in the status bar, and shows it once
    // read; why it could not be opened goes to a box, or with `toConsole` to standard error.
    // File > Open and a drop open sheets so.
    // With a `placement`, the scan is placed by it instead of by its world file.
    void OpenSheetInBackground(const QString& path, bool toConsole = false,
                               const std::optional<WorldFile>& placement = std::nullopt);
    bool SheetLoading() const;
    // What the sheets opened from now on may claim.
    void SetScanLimits(const ScanLimits& limits);
    // A saved dataset drawn over the sheet, with the checker's findings; "" when it is shown,
    // otherwise why not (the review shown before stays).
    QString OpenDataset(const QString& path);
    const review::DatasetReview* Review() const { return review_.get(); }
    // File > Place scan... for that scan: shown in its pixels, the dialog beside the map.
    void PlaceScan(const QString& path);
    PlaceScanDialog* PlaceDialog() const;
    const Sheet* SheetShown() const { return sheet_.get(); }
    MapCanvas* Canvas() const { return canvas_; }
    // Tracing mode: a click answers the waiting picks with the course to it (T, the toolbar).
    void SetTracing(bool on);
    bool Tracing() const { return tracing_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void OnOpenSheet();
    void OnCloseSheet();
    void OnPlaceScan();
    void OnOpenDataset();
    void OnCloseDataset();
    void OnSettings();
    void OnApplicationsMenuShown();
    void OnCanvasClicked(QPointF map);
    void OnPickKey(sis::UserKey key);
    void OnCursorMoved(QPointF map);
    void OnCursorLeft();
    void OnViewChanged();
    void OnKeysHelp();
    void OnAbout();

private:
    void BuildMenus();
    void BuildStatusBar();
    void ShowSheet(const QString& path, std::shared_ptr<Sheet> sheet, bool keepView = false);
    void SheetBegun(const QString& path, std::shared_ptr<Sheet> sheet);
    void SheetRead(const QString& path, std::shared_ptr<Sheet> sheet, const QString& error);
    bool ViewMovedSinceLoad() const;
    void CloseSheet();
    void ShowSheetProgress(int done, int total);
    void ShowLinkState();
    void ShowSheetName();
    void ShowSheetCrs();
    void ShowCornerHandles();
    // The scan being placed is the sheet shown: clicks go to its corners.
    bool PlacingShown() const;
    placing::PixelPosition PixelOf(QPointF map) const;
    void ScanPlaced(const QString& worldFile);

    void ItemAdded(const Item&) override;
    void ItemChanged(const Item&) override;
    void ItemRemoved(ItemId) override;
    void PromptChanged(std::string_view utf8) override;
    void RedrawRequested() override;
    void PickStarted() override;
    void PickEnded() override;
    void TakenOver(WindowHandle) override;
    void Released(std::uint32_t) override;
    void SheetCrsDiffers(std::string_view utf8) override;

    Engine& engine_;
    QSettings& store_;
    MapSettings settings_;
    SnapRule snap_;
    WindowNamer namer_;
    std::shared_ptr<Sheet> sheet_;
    QString sheetPath_;
    std::unique_ptr<review::DatasetReview> review_;
    QString datasetPath_;
    std::unique_ptr<SheetLoader> loader_;
    bool loadErrorsToConsole_ = false;
    // The view when the sheet being read was asked for: one the user moved meanwhile is kept.
    std::pair<QPointF, double> viewAtLoad_;
    // The sheet shown is still being read.
    bool growing_ = false;

    MapCanvas* canvas_ = nullptr;
    QLabel* prompt_ = nullptr;
    QLabel* position_ = nullptr;
    QLabel* scale_ = nullptr;
    QLabel* pickState_ = nullptr;
    QLabel* linkState_ = nullptr;
    // The coordinate system the scan says it is drawn in, when it says.
    QLabel* sheetCrs_ = nullptr;
    QProgressBar* sheetProgress_ = nullptr;
    QMenu* applicationsMenu_ = nullptr;
    // While a scan is placed: the dialog, its scan shown in pixels.
    QPointer<PlaceScanDialog> placeDialog_;

    // Tracing: the scan's course finder and frame, once the sheet is read whole.
    void AttachTracing();
    void ShowPrompt();
    void ShowPreview();
    void ShowClickedCorners();
    std::shared_ptr<ScanTracing> scanTracing_;
    bool tracing_ = false;
    QAction* traceAction_ = nullptr;
    QTimer previewTimer_;
    std::optional<QPointF> cursor_;
};

}  // namespace sis
