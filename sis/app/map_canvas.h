#pragma once
// The map on screen: the sheet (or a labelled grid without one) and the engine's items, with
// panning and zooming. It reports the user's clicks and pick keys in map coordinates and acts
// on nothing itself.
//
// The sheet is rendered once per view into a pixmap, the lines into layers over it (see
// line_layers.h), changed in place as lines come and go. A paint puts the sheet, the layers,
// the marks that meet the part painted and the snap mark together, only for that part, so a
// mouse move repaints only the few pixels the mark leaves.

#include "sis/app/corner_handles.h"
#include "sis/app/damage_area.h"
#include "sis/app/item_boxes.h"
#include "sis/app/line_layers.h"
#include "sis/app/map_view.h"
#include "sis/engine/engine.h"
#include "sis/review/dataset_review.h"

#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace sis {

class Sheet;

class MapCanvas final : public QWidget {
    Q_OBJECT

public:
    explicit MapCanvas(const MapModel& map, QWidget* parent = nullptr);

    // Not owned; nullptr shows the grid. The view fits the new sheet unless `keepView`.
    void SetSheet(const Sheet* sheet, bool keepView = false);
    // More of the sheet being read has come: shows it.
    void SheetGrew();
    const MapView& View() const { return view_; }
    void SetView(QPointF centre, double unitsPerPixel);
    void FitSheet();
    // Around the middle of the canvas.
    void ZoomBy(double factor);

    // While the user is asked for a position: crosshair, pick keys, the snap mark.
    void SetPicking(bool picking);
    bool Picking() const { return picking_; }
    void SetSnapDistance(double mapUnits);
    // The point item under the snap mark: the one a click would report now.
    std::optional<ItemId> SnapTarget() const { return snapTarget_; }
    // The engine's items changed: show them, and move the snap mark if its item went.
    void ItemAdded(const Item& item);
    void ItemChanged(const Item& item);
    void ItemRemoved(ItemId id);
    // Shows the whole canvas again, as it is.
    void Redraw();
    // A saved dataset drawn over the sheet, under the items; nullptr takes it away. Not owned.
    void SetReview(const review::DatasetReview* review);
    // The finding of the review whose ring is at that place of the canvas.
    std::optional<std::size_t> ReviewFindingAt(QPoint screen) const;
    // Marks the user may drag with the left button (a scan's corners being placed); a press
    // on one takes hold of it instead of clicking, and its release reports where it went.
    void SetCornerHandles(std::vector<CornerHandle> handles);

    // Tracing: a run's points are still to be given, so Esc and Backspace are the pick keys even
    // while no pick waits.
    void SetRunPending(bool pending) { runPending_ = pending; }
    // Tracing: the course a click would trace, in map positions, drawn dashed; empty for none.
    void SetPreview(std::vector<QPointF> course);
    // The frame's corners the user clicked (map positions), each with its number.
    void SetClickedCorners(std::vector<std::pair<QPointF, int>> corners);

signals:
    void clicked(QPointF map);
    void pickKeyPressed(sis::UserKey key);
    void cursorMoved(QPointF map);
    void cursorLeft();
    void viewChanged();
    void cornerHandleMoved(int index, QPointF map);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // A finding's message as the tooltip of its ring.
    bool event(QEvent* event) override;

private:
    void ViewChanged();
    // Moves the picture by that many pixels: the lines' layers move with it.
    void PanBy(QPoint pixels);
    // The sheet, or the grid, and the review, into the picture kept of them.
    void RenderBackground();
    void PaintBackground(QPainter& painter);
    // Holds the box of every item on the canvas and draws the layers whole.
    void PlaceItems();
    void PlaceMarks();
    void UpdateSnapTarget();
    std::optional<QPointF> SnapTargetOnScreen() const;
    void UpdateCursor();
    // Asks for a paint of that part along with what is asked for already (see DamageArea): a
    // removal of thousands of items asks Qt for a few parts, not one a box.
    void Damage(const QRegion& part);

    const MapModel& map_;
    const Sheet* sheet_ = nullptr;
    const review::DatasetReview* review_ = nullptr;
    MapView view_;
    // The view shows the whole sheet and keeps doing so as the canvas is resized, until the
    // user pans or zooms.
    bool fitted_ = false;
    QPixmap background_;
    bool backgroundValid_ = false;
    LineLayers lines_;
    ItemBoxes markBoxes_;
    bool placed_ = false;
    // What the items' changes asked to paint since the last paint.
    DamageArea unpainted_;
    // Items removed since the last paint: past a few thousand (an overlay removed whole) the
    // items are placed again at the paint instead of taken out one by one.
    int removedSincePaint_ = 0;

    bool picking_ = false;
    double snapDistance_ = 0;
    std::optional<ItemId> snapTarget_;
    std::optional<QPoint> mouse_;
    std::optional<QPoint> panFrom_;
    std::vector<CornerHandle> handles_;
    std::optional<int> dragged_;

    // The area the preview and the clicked corners take on screen, for repainting only that.
    QRect TracingBounds() const;
    bool runPending_ = false;
    std::vector<QPointF> preview_;
    std::vector<std::pair<QPointF, int>> corners_;
};

}  // namespace sis
