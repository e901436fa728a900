#include "sis/app/line_layers.h"

#include "sis/app/item_painter.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

namespace sis {
namespace {

constexpr int kMostPartsComposed = 32;

// Moves the pixels of an image of 32 bits a pixel by `by`; what is uncovered keeps what it had.
void ScrollImage(QImage& image, QPoint by)
{
    const int columns = image.width() - std::abs(by.x());
    if (columns <= 0 || std::abs(by.y()) >= image.height())
        return;
    const std::size_t bytes = static_cast<std::size_t>(columns) * 4;
    const int from = std::max(0, -by.x()), to = std::max(0, by.x());
    const auto move = [&](int row) {
        std::memmove(image.scanLine(row) + to * 4, image.constScanLine(row - by.y()) + from * 4, bytes);
    };
    // Rows in the order that reads each before it is written over.
    if (by.y() > 0)
        for (int row = image.height() - 1; row >= by.y(); --row)
            move(row);
    else
        for (int row = 0; row < image.height() + by.y(); ++row)
            move(row);
}

}  // namespace

LineLayers::LineLayers(const MapModel& map, std::size_t mostRecent, std::size_t settledAtOnce, std::size_t mostWhileBusy)
    : map_(map),
      mostRecent_(mostRecent),
      settledAtOnce_(std::max<std::size_t>(settledAtOnce, 1)),
      mostWhileBusy_(std::max(mostWhileBusy, mostRecent))
{
}

void LineLayers::Place(QSize size, qreal ratio, const QTransform& mapToScreen)
{
    canvas_ = QRect(QPoint(0, 0), size);
    ratio_ = ratio;
    mapToScreen_ = mapToScreen;
    for (QImage* layer : {&settled_.halos, &settled_.strokes, &recent_.halos, &recent_.strokes, &halos_, &strokes_}) {
        if (layer->size() != size * ratio)
            *layer = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
        layer->setDevicePixelRatio(ratio);
        layer->fill(Qt::transparent);
    }
    std::vector<const Item*> settled, recent;
    PutBoxes(&settled, &recent);
    if (recent.size() > mostWhileBusy_) {
        const std::size_t settling = recent.size() - mostRecent_;
        settledUpTo_ = recent[settling - 1]->id;
        settled.insert(settled.end(), recent.begin(), recent.begin() + static_cast<std::ptrdiff_t>(settling));
        recent.erase(recent.begin(), recent.begin() + static_cast<std::ptrdiff_t>(settling));
    }
    recentLines_.clear();
    for (const Item* line : recent)
        recentLines_.insert(line->id);
    Draw(settled_, settled, nullptr);
    Draw(recent_, recent, nullptr);
    settledDamage_ = recentDamage_ = stale_ = QRegion();
    Compose(QRegion(canvas_));
}

void LineLayers::PutBoxes(std::vector<const Item*>* settled, std::vector<const Item*>* recent)
{
    boxes_.Reset(canvas_.size());
    recentLines_.clear();
    for (const Item* item : map_.Items())
        if (item->kind == ItemKind::Line && !boxes_.Put(item->id, ItemScreenBounds(*item, mapToScreen_)).isEmpty()) {
            if (item->id <= settledUpTo_) {
                if (settled)
                    settled->push_back(item);
            } else {
                recentLines_.insert(item->id);
                if (recent)
                    recent->push_back(item);
            }
        }
}

bool LineLayers::Scroll(QPoint pixels, const QTransform& mapToScreen)
{
    const QPointF device = QPointF(pixels) * ratio_;
    const QPoint by = device.toPoint();
    if (QPointF(by) != device || std::abs(pixels.x()) >= canvas_.width() || std::abs(pixels.y()) >= canvas_.height())
        return false;
    // What deletions left stale is drawn before it moves.
    Repair();
    mapToScreen_ = mapToScreen;
    for (QImage* layer : {&settled_.halos, &settled_.strokes, &recent_.halos, &recent_.strokes, &halos_, &strokes_})
        ScrollImage(*layer, by);
    PutBoxes(nullptr, nullptr);
    if (recentLines_.size() > mostWhileBusy_)
        return false;
    const QRegion uncovered = QRegion(canvas_) - QRegion(canvas_.translated(pixels));
    settledDamage_ += uncovered;
    recentDamage_ += uncovered;
    Repair();
    return true;
}

QRect LineLayers::Add(const Item& line)
{
    const QRect box = boxes_.Put(line.id, ItemScreenBounds(line, mapToScreen_));
    if (box.isEmpty())
        return box;
    // Made after every line on the layers (so a recent one): its halo goes under the others'
    // strokes, its stroke over them.
    Draw(recent_, {&line}, nullptr);
    stale_ += box;
    recentLines_.insert(line.id);
    if (recentLines_.size() > mostWhileBusy_)
        SettleOldest();
    return box;
}

QRegion LineLayers::Change(const Item& line)
{
    QRegion changed;
    QRegion& damage = line.id <= settledUpTo_ ? settledDamage_ : recentDamage_;
    if (const auto old = boxes_.Take(line.id))
        changed += *old;
    const QRect box = boxes_.Put(line.id, ItemScreenBounds(line, mapToScreen_));
    changed += box;
    if (line.id > settledUpTo_) {
        if (box.isEmpty())
            recentLines_.erase(line.id);
        else
            recentLines_.insert(line.id);
    }
    damage += changed;
    return changed;
}

std::optional<QRect> LineLayers::Remove(ItemId id)
{
    const auto old = boxes_.Take(id);
    if (old) {
        (id <= settledUpTo_ ? settledDamage_ : recentDamage_) += *old;
        recentLines_.erase(id);
    }
    return old;
}

void LineLayers::Repair()
{
    if (!settledDamage_.isEmpty()) {
        RepairLayer(settled_, settledDamage_, true);
        stale_ += std::exchange(settledDamage_, QRegion());
    }
    if (!recentDamage_.isEmpty()) {
        RepairLayer(recent_, recentDamage_, false);
        stale_ += std::exchange(recentDamage_, QRegion());
    }
    if (!stale_.isEmpty())
        Compose(std::exchange(stale_, QRegion()));
}

void LineLayers::RepairLayer(Pair& layer, const QRegion& damage, bool settled)
{
    std::vector<const Item*> lines;
    for (const ItemId id : boxes_.Touching(damage))
        if ((id <= settledUpTo_) == settled)
            if (const Item* item = map_.Find(id))
                lines.push_back(item);
    Draw(layer, lines, &damage);
}

QRegion LineLayers::Settle()
{
    QRegion changed;
    while (recentLines_.size() > mostRecent_)
        changed += SettleOldest();
    return changed;
}

QRegion LineLayers::SettleOldest()
{
    if (recentLines_.empty())
        return {};
    const auto end = std::next(recentLines_.begin(), static_cast<std::ptrdiff_t>(std::min(settledAtOnce_, recentLines_.size())));
    std::vector<const Item*> settling;
    QRegion moved;
    for (auto it = recentLines_.begin(); it != end; ++it)
        if (const Item* item = map_.Find(*it)) {
            settling.push_back(item);
            moved += boxes_.Box(*it).value_or(QRect());
        }
    settledUpTo_ = *std::prev(end);
    recentLines_.erase(recentLines_.begin(), end);
    // Newer than every settled line, so drawn over them as a drawing of them all would.
    Draw(settled_, settling, nullptr);
    recentDamage_ += moved;
    return moved;
}

void LineLayers::Draw(Pair& layer, const std::vector<const Item*>& lines, const QRegion* clip)
{
    QPainter halos(&layer.halos), strokes(&layer.strokes);
    for (QPainter* painter : {&halos, &strokes})
        if (clip) {
            painter->setClipRegion(*clip);
            painter->setCompositionMode(QPainter::CompositionMode_Source);
            painter->fillRect(clip->boundingRect(), Qt::transparent);
            painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
    PaintLineHalos(halos, mapToScreen_, lines);
    PaintLineStrokes(strokes, mapToScreen_, lines);
}

void LineLayers::Compose(const QRegion& region)
{
    // Many small parts (lines settled all over the canvas) cost more one by one than the box
    // around them at once.
    const QRegion parts = region.rectCount() > kMostPartsComposed ? QRegion(region.boundingRect()) : region;
    const auto compose = [&](QImage& shown, const QImage& settled, const QImage& recent) {
        QPainter painter(&shown);
        for (const QRect& part : parts) {
            const QRect rect = part & canvas_;
            if (rect.isEmpty())
                continue;
            const QRectF source(QPointF(rect.topLeft()) * ratio_, QSizeF(rect.size()) * ratio_);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(rect, settled, source);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.drawImage(rect, recent, source);
        }
    };
    compose(halos_, settled_.halos, recent_.halos);
    compose(strokes_, settled_.strokes, recent_.strokes);
}

}  // namespace sis
