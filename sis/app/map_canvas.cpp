/*
 * Turns input and engine changes into stale flags and repaint requests, and leaves most of the
 * drawing to paintEvent, which brings stale parts up to date before putting them on screen. Two
 * flags carry this: backgroundValid_ for the kept picture of sheet and review, placed_ for the
 * line layers and the boxes of the marks. A new view goes through ViewChanged, which drops both,
 * while PanBy tries to keep the placed items by shifting them. As long as placed_ holds, item
 * changes edit the layers and boxes in place and ask for a paint of just the boxes touched.
 */
#include "sis/app/map_canvas.h"

#include "sis/app/grid_painter.h"
#include "sis/app/item_painter.h"
#include "sis/app/pick_keys.h"
#include "sis/app/review_painter.h"
#include "sis/app/sheet.h"
#include "sis/app/tracing_painter.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>
#include <utility>
#include <vector>

namespace sis {
namespace {

constexpr double kWheelStep = 1.25;  // per notch of 120
constexpr int kFitMargin = 12;
// Arrow keys move the picture by this part of the canvas.
constexpr int kArrowPanDivisor = 8;
const QColor kOutsideSheet(200, 200, 200);
// Taking out an item costs about what placing one again costs: beyond this many removals
// before a paint, the items left are placed again whole.
constexpr int kMostRemovedOneByOne = 2048;

}  // namespace

MapCanvas::MapCanvas(const MapModel& map, QWidget* parent) : QWidget(parent), map_(map), lines_(map)
{
    setObjectName(QStringLiteral("mapCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Qt then does not clear the widget before a paint, so paintEvent has to cover the whole
    // exposed part itself; the background it draws first does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
    view_.Set(QPointF(0, 0), 10);
}

void MapCanvas::SetSheet(const Sheet* sheet, bool keepView)
{
    sheet_ = sheet;
    if (sheet_ && !keepView)
        FitSheet();
    else
        ViewChanged();
}

// The view is the same, so the line layers and mark boxes stay good and only the picture under
// them is rendered again.
void MapCanvas::SheetGrew()
{
    backgroundValid_ = false;
    update();
}

void MapCanvas::SetReview(const review::DatasetReview* review)
{
    review_ = review;
    backgroundValid_ = false;
    update();
}

// Where several rings overlap this gives the first finding, while the tooltip in event() lists
// them all.
std::optional<std::size_t> MapCanvas::ReviewFindingAt(QPoint screen) const
{
    if (!review_)
        return std::nullopt;
    const std::vector<std::size_t> here = FindingsAt(*review_, view_.MapToScreenTransform(), MapView::MousePoint(screen));
    return here.empty() ? std::nullopt : std::optional(here.front());
}

bool MapCanvas::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::vector<std::size_t> here =
        review_ ? FindingsAt(*review_, view_.MapToScreenTransform(), MapView::MousePoint(help->pos()))
                : std::vector<std::size_t>{};
    if (here.empty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(help->globalPos(), QString::fromStdString(review::FindingsText(*review_, here)), this);
    return true;
}

void MapCanvas::SetView(QPointF centre, double unitsPerPixel)
{
    fitted_ = false;
    view_.Set(centre, unitsPerPixel);
    ViewChanged();
}

void MapCanvas::FitSheet()
{
    if (!sheet_)
        return;
    fitted_ = true;
    view_.Fit(sheet_->MapBounds(), kFitMargin);
    ViewChanged();
}

void MapCanvas::ZoomBy(double factor)
{
    fitted_ = false;
    view_.ZoomAt(QPointF(width() / 2.0, height() / 2.0), factor);
    ViewChanged();
}

void MapCanvas::SetPicking(bool picking)
{
    picking_ = picking;
    UpdateCursor();
    UpdateSnapTarget();
    update();
}

void MapCanvas::SetSnapDistance(double mapUnits)
{
    snapDistance_ = mapUnits;
    UpdateSnapTarget();
}

// While nothing is placed there is nothing to edit: the next paint places all items from the map,
// this one included. The snap target is looked up either way, since a new point may now be the
// nearest.
void MapCanvas::ItemAdded(const Item& item)
{
    if (placed_) {
        const QTransform mapToScreen = view_.MapToScreenTransform();
        if (item.kind != ItemKind::Line)
            Damage(markBoxes_.Put(item.id, ItemScreenBounds(item, mapToScreen)));
        else
            Damage(lines_.Add(item));
    }
    UpdateSnapTarget();
}

void MapCanvas::ItemChanged(const Item& item)
{
    // A line grew: its old part would be drawn over itself, so it is drawn again.
    if (placed_)
        Damage(lines_.Change(item));
    UpdateSnapTarget();
}

void MapCanvas::ItemRemoved(ItemId id)
{
    // The 2049th removal since the last paint gives up the placed items and asks for the whole
    // canvas; the removals after it skip this work, as placed_ is already false.
    if (placed_ && ++removedSincePaint_ > kMostRemovedOneByOne) {
        placed_ = false;
        update();
    }
    if (placed_) {
        // Only the id is known here, so the line layers are asked first and the marks next; an
        // item off the canvas is held by neither and needs no paint.
        if (const auto old = lines_.Remove(id)) {
            Damage(*old);
        } else if (const auto mark = markBoxes_.Take(id)) {
            Damage(*mark);
        }
    }
    UpdateSnapTarget();
}

void MapCanvas::Damage(const QRegion& part)
{
    if (unpainted_.Add(part))
        update(unpainted_.Region());
}

void MapCanvas::Redraw()
{
    UpdateSnapTarget();
    update();
}

// Nothing is rendered here: update() only schedules a paint, so several view changes before the
// next one place the items once.
void MapCanvas::ViewChanged()
{
    backgroundValid_ = false;
    placed_ = false;
    UpdateSnapTarget();
    update();
    emit viewChanged();
}

void MapCanvas::PanBy(QPoint pixels)
{
    fitted_ = false;
    view_.PanBy(pixels);
    // The view has to be moved first, because Scroll wants the transform after the move. When the
    // layers cannot be shifted, the full route through ViewChanged is taken, which also emits the
    // signal, hence the early return.
    if (!placed_ || !lines_.Scroll(pixels, view_.MapToScreenTransform())) {
        ViewChanged();
        return;
    }
    // Marks have no layer to shift, but their boxes are in screen pixels of the old view and must
    // be made again; placed_ stays true.
    PlaceMarks();
    backgroundValid_ = false;
    UpdateSnapTarget();
    update();
    emit viewChanged();
}

void MapCanvas::RenderBackground()
{
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels and reused while that size holds: 800x600 at ratio 2
    // takes 1600x1200. Its ratio is set before the painter opens, so that PaintBackground can draw
    // in logical coordinates.
    if (background_.size() != size() * ratio)
        background_ = QPixmap(size() * ratio);
    background_.setDevicePixelRatio(ratio);
    QPainter painter(&background_);
    PaintBackground(painter);
    backgroundValid_ = true;
}

void MapCanvas::PaintBackground(QPainter& painter)
{
    if (sheet_) {
        painter.fillRect(rect(), kOutsideSheet);
        sheet_->Draw(painter, view_.MapToScreenTransform(), QRectF(rect()));
    } else {
        painter.fillRect(rect(), Qt::white);
        PaintGrid(painter, view_, font());
    }
    if (review_)
        PaintReview(painter, view_.MapToScreenTransform(), *review_);
}

void MapCanvas::PlaceItems()
{
    lines_.Place(size(), devicePixelRatioF(), view_.MapToScreenTransform());
    PlaceMarks();
    placed_ = true;
}

void MapCanvas::PlaceMarks()
{
    const QTransform mapToScreen = view_.MapToScreenTransform();
    markBoxes_.Reset(size());
    for (const Item* item : map_.MarksMeeting(MapBoxPainting(rect(), mapToScreen)))
        markBoxes_.Put(item->id, ItemScreenBounds(*item, mapToScreen));
}

void MapCanvas::paintEvent(QPaintEvent* event)
{
    // Emptied at the start, along with the removal count, so that changes after this paint are
    // gathered afresh.
    unpainted_.Take();
    removedSincePaint_ = 0;
    if (!placed_)
        PlaceItems();
    // Has to run before Halos() and Strokes() are read below, as removed or changed lines are
    // still in the layers until then.
    lines_.Repair();
    const QRect area = event->rect();
    // The kept images are addressed in device pixels: at ratio 2, an area at (10, 20) of 100x50
    // reads from (20, 40), 200x100.
    const QRectF source(QPointF(area.topLeft()) * devicePixelRatioF(), QSizeF(area.size()) * devicePixelRatioF());
    QPainter painter(this);
    if (sheet_ || review_) {
        if (!backgroundValid_)
            RenderBackground();
        painter.drawPixmap(area, background_, source);
    } else {
        // The grid alone costs less to draw than a picture of the canvas to keep it in.
        background_ = QPixmap();
        backgroundValid_ = false;
        PaintBackground(painter);
    }
    if (!lines_.Blank()) {
        // The halos are opaque within their layer and get their opacity here once, so crossing
        // halos do not add up to a darker patch, and every stroke lies above every halo.
        painter.setOpacity(kHaloOpacity);
        painter.drawImage(area, lines_.Halos(), source);
        painter.setOpacity(1);
        painter.drawImage(area, lines_.Strokes(), source);
    }
    std::vector<const Item*> marks;
    for (const ItemId id : markBoxes_.Touching(event->region()))
        if (const Item* item = map_.Find(id))
            marks.push_back(item);
    PaintMarks(painter, view_.MapToScreenTransform(), marks, &map_);
    PaintTracing(painter, view_.MapToScreenTransform(), preview_, corners_);
    if (const auto target = SnapTargetOnScreen())
        PaintSnapMark(painter, *target, font());
    if (!handles_.empty())
        PaintCornerHandles(painter, view_.MapToScreenTransform(), handles_);
}

void MapCanvas::SetCornerHandles(std::vector<CornerHandle> handles)
{
    handles_ = std::move(handles);
    // Keeps the dragged index within the list: with handle 3 held and only three handles given (0
    // to 2), the drag ends, since mouse moves index handles_ without checking.
    if (dragged_ && *dragged_ >= static_cast<int>(handles_.size()))
        dragged_.reset();
    update();
}

void MapCanvas::resizeEvent(QResizeEvent*)
{
    view_.Resize(size());
    // A fitted view is fitted again to the new size; one the user panned or zoomed keeps its
    // place.
    if (fitted_ && sheet_)
        FitSheet();
    else
        ViewChanged();
}

void MapCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        dragged_ = CornerHandleAt(view_.MapToScreenTransform(), handles_, MapView::MousePoint(at));
        if (!dragged_)
            emit clicked(view_.MouseToMap(at));
    } else if (event->button() == Qt::MiddleButton || event->button() == Qt::RightButton) {
        panFrom_ = at;
        UpdateCursor();
    }
}

void MapCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    mouse_ = at;
    if (panFrom_) {
        const QPoint moved = at - *panFrom_;
        // Moving the start along makes each step relative to the last event, so the steps add up
        // to the whole drag.
        panFrom_ = at;
        PanBy(moved);
    } else if (dragged_) {
        handles_[static_cast<std::size_t>(*dragged_)].map = view_.MouseToMap(at);
        update();
    } else {
        UpdateSnapTarget();
    }
    emit cursorMoved(view_.MouseToMap(at));
}

void MapCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragged_ && event->button() == Qt::LeftButton) {
        // The drag is ended before the signal goes out, so a slot that sets new handles finds none
        // held. The release position is stored first, as it may differ from the last move's.
        const int index = *std::exchange(dragged_, std::nullopt);
        handles_[static_cast<std::size_t>(index)].map = view_.MouseToMap(event->position().toPoint());
        emit cornerHandleMoved(index, handles_[static_cast<std::size_t>(index)].map);
    }
    if (panFrom_ && (event->button() == Qt::MiddleButton || event->button() == Qt::RightButton)) {
        panFrom_.reset();
        UpdateCursor();
    }
}

void MapCanvas::wheelEvent(QWheelEvent* event)
{
    // A mouse notch is 120, so a fine wheel's 60 counts as half a notch and zooms by 1.25 to the
    // power 0.5, about 1.118. Purely sideways scrolling gives 0 and leaves a fitted view fitted.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0)
        return;
    fitted_ = false;
    view_.ZoomAt(MapView::MousePoint(event->position().toPoint()), std::pow(kWheelStep, notches));
    ViewChanged();
}

void MapCanvas::keyPressEvent(QKeyEvent* event)
{
    if (picking_ || runPending_) {
        if (const auto key = PickKeyFor(event->key())) {
            emit pickKeyPressed(*key);
            return;
        }
    } else {
        // The picture moves against the arrow, so Left shows more of what lies to the left. On a
        // canvas 800 wide a step is 100 pixels. Arrows pan only while no pick or run is waiting.
        const int stepX = width() / kArrowPanDivisor, stepY = height() / kArrowPanDivisor;
        QPoint move;
        switch (event->key()) {
        case Qt::Key_Left: move = QPoint(stepX, 0); break;
        case Qt::Key_Right: move = QPoint(-stepX, 0); break;
        case Qt::Key_Up: move = QPoint(0, stepY); break;
        case Qt::Key_Down: move = QPoint(0, -stepY); break;
        default: break;
        }
        if (!move.isNull()) {
            PanBy(move);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void MapCanvas::leaveEvent(QEvent*)
{
    mouse_.reset();
    UpdateSnapTarget();
    emit cursorLeft();
}

void MapCanvas::UpdateSnapTarget()
{
    std::optional<ItemId> target;
    // There is no target while the mouse is off the canvas or a pan is under way, even during a
    // pick.
    if (picking_ && mouse_ && !panFrom_) {
        const QPointF at = view_.MouseToMap(*mouse_);
        if (const Item* item = map_.NearestPoint(at.x(), at.y(), snapDistance_))
            target = item->id;
    }
    if (target == snapTarget_)
        return;
    // The old mark's bounds must be asked for before snapTarget_ is replaced, or its pixels would
    // stay on screen.
    if (const auto old = SnapTargetOnScreen())
        update(SnapMarkBounds(*old, font()));
    snapTarget_ = target;
    if (const auto now = SnapTargetOnScreen())
        update(SnapMarkBounds(*now, font()));
}

void MapCanvas::SetPreview(std::vector<QPointF> course)
{
    // Asked for on both sides of the change: first to erase the old course, then to show the new
    // one.
    update(TracingBounds());
    preview_ = std::move(course);
    update(TracingBounds());
}

void MapCanvas::SetClickedCorners(std::vector<std::pair<QPointF, int>> corners)
{
    update(TracingBounds());
    corners_ = std::move(corners);
    update(TracingBounds());
}

QRect MapCanvas::TracingBounds() const { return TracingScreenBounds(view_.MapToScreenTransform(), preview_, corners_); }

std::optional<QPointF> MapCanvas::SnapTargetOnScreen() const
{
    const Item* item = snapTarget_ ? map_.Find(*snapTarget_) : nullptr;
    if (!item)
        return std::nullopt;
    // Snap targets come from NearestPoint, so the first vertex is the point's position.
    return view_.MapToScreen(QPointF(item->vertices[0].x, item->vertices[0].y));
}

void MapCanvas::UpdateCursor()
{
    setCursor(panFrom_ ? Qt::ClosedHandCursor : picking_ ? Qt::CrossCursor : Qt::ArrowCursor);
}

}  // namespace sis
