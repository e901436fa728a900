#include "sis/app/map_canvas.h"

#include "sis/app/grid_painter.h"
#include "sis/app/item_painter.h"
#include "sis/app/pick_keys.h"
#include "sis/app/sheet.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace sis {
namespace {

constexpr double kWheelStep = 1.25;  // per notch of 120
constexpr int kFitMargin = 12;
// Arrow keys move the picture by this part of the canvas.
constexpr int kArrowPanDivisor = 8;
const QColor kOutsideSheet(200, 200, 200);

}  // namespace

MapCanvas::MapCanvas(const MapModel& map, QWidget* parent) : QWidget(parent), map_(map)
{
    setObjectName(QStringLiteral("mapCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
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

void MapCanvas::ItemAdded(const Item& item)
{
    if (placed_) {
        if (const auto old = boxes_.Take(item.id))
            Damage(*old);
        Damage(boxes_.Put(item.id, ItemScreenBounds(item, view_.MapToScreenTransform())));
    }
    UpdateSnapTarget();
}

void MapCanvas::ItemRemoved(ItemId id)
{
    if (placed_)
        if (const auto old = boxes_.Take(id))
            Damage(*old);
    UpdateSnapTarget();
}

void MapCanvas::Redraw()
{
    UpdateSnapTarget();
    update();
}

void MapCanvas::Damage(const QRect& box)
{
    if (box.isEmpty())
        return;
    sceneDamage_ += box;
    update(box);
}

void MapCanvas::ViewChanged()
{
    backgroundValid_ = false;
    placed_ = false;
    UpdateSnapTarget();
    update();
    emit viewChanged();
}

void MapCanvas::RenderBackground()
{
    const qreal ratio = devicePixelRatioF();
    if (background_.size() != size() * ratio)
        background_ = QPixmap(size() * ratio);
    background_.setDevicePixelRatio(ratio);
    QPainter painter(&background_);
    if (sheet_) {
        painter.fillRect(rect(), kOutsideSheet);
        sheet_->Draw(painter, view_.MapToScreenTransform(), QRectF(rect()));
    } else {
        painter.fillRect(rect(), Qt::white);
        PaintGrid(painter, view_, font());
    }
    backgroundValid_ = true;
}

void MapCanvas::PlaceItems()
{
    boxes_.Reset(size());
    const QTransform mapToScreen = view_.MapToScreenTransform();
    for (const Item* item : map_.Items())
        boxes_.Put(item->id, ItemScreenBounds(*item, mapToScreen));
    placed_ = true;
    sceneDamage_ = QRegion(rect());
}

void MapCanvas::RepairScene()
{
    const qreal ratio = devicePixelRatioF();
    if (scene_.size() != size() * ratio) {
        scene_ = QPixmap(size() * ratio);
        sceneDamage_ = QRegion(rect());
    }
    scene_.setDevicePixelRatio(ratio);
    std::vector<const Item*> items;
    for (const ItemId id : boxes_.Touching(sceneDamage_))
        if (const Item* item = map_.Find(id))
            items.push_back(item);
    QPainter painter(&scene_);
    painter.setClipRegion(sceneDamage_);
    painter.drawPixmap(0, 0, background_);
    PaintItems(painter, view_.MapToScreenTransform(), items);
    sceneDamage_ = QRegion();
}

void MapCanvas::paintEvent(QPaintEvent* event)
{
    if (!backgroundValid_)
        RenderBackground();
    if (!placed_)
        PlaceItems();
    if (!sceneDamage_.isEmpty())
        RepairScene();
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawPixmap(area, scene_, QRectF(QPointF(area.topLeft()) * scene_.devicePixelRatio(),
                                            QSizeF(area.size()) * scene_.devicePixelRatio()));
    if (const auto target = SnapTargetOnScreen())
        PaintSnapMark(painter, *target, font());
}

void MapCanvas::resizeEvent(QResizeEvent*)
{
    view_.Resize(size());
    if (fitted_ && sheet_)
        FitSheet();
    else
        ViewChanged();
}

void MapCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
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
        fitted_ = false;
        view_.PanBy(at - *panFrom_);
        panFrom_ = at;
        ViewChanged();
    } else {
        UpdateSnapTarget();
    }
    emit cursorMoved(view_.MouseToMap(at));
}

void MapCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (panFrom_ && (event->button() == Qt::MiddleButton || event->button() == Qt::RightButton)) {
        panFrom_.reset();
        UpdateCursor();
    }
}

void MapCanvas::wheelEvent(QWheelEvent* event)
{
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0)
        return;
    fitted_ = false;
    view_.ZoomAt(MapView::MousePoint(event->position().toPoint()), std::pow(kWheelStep, notches));
    ViewChanged();
}

void MapCanvas::keyPressEvent(QKeyEvent* event)
{
    if (picking_) {
        if (const auto key = PickKeyFor(event->key())) {
            emit pickKeyPressed(*key);
            return;
        }
    } else {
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
            fitted_ = false;
            view_.PanBy(move);
            ViewChanged();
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
    if (picking_ && mouse_ && !panFrom_) {
        const QPointF at = view_.MouseToMap(*mouse_);
        if (const Item* item = map_.NearestPoint(at.x(), at.y(), snapDistance_))
            target = item->id;
    }
    if (target == snapTarget_)
        return;
    if (const auto old = SnapTargetOnScreen())
        update(SnapMarkBounds(*old, font()));
    snapTarget_ = target;
    if (const auto now = SnapTargetOnScreen())
        update(SnapMarkBounds(*now, font()));
}

std::optional<QPointF> MapCanvas::SnapTargetOnScreen() const
{
    const Item* item = snapTarget_ ? map_.Find(*snapTarget_) : nullptr;
    if (!item)
        return std::nullopt;
    return view_.MapToScreen(QPointF(item->vertices[0].x, item->vertices[0].y));
}

void MapCanvas::UpdateCursor()
{
    setCursor(panFrom_ ? Qt::ClosedHandCursor : picking_ ? Qt::CrossCursor : Qt::ArrowCursor);
}

}  // namespace sis
