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
    // The pixels of a row that stay in the image: a row of 100 moved by 30 keeps 70, copied from
    // column 0 to column 30; moved by -30, from column 30 to column 0.
    const int columns = image.width() - std::abs(by.x());
    if (columns <= 0 || std::abs(by.y()) >= image.height())
        return;
    const std::size_t bytes = static_cast<std::size_t>(columns) * 4;
    const int from = std::max(0, -by.x()), to = std::max(0, by.x());
    const auto move = [&](int row) {
        // In a purely sideways move, source and target overlap within one row, which memmove
        // allows and memcpy does not.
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

LineLayers::LineLayers(const MapModel& map, std::size_t generation)
    : map_(map), generation_(std::max<std::size_t>(generation, 1))
{
}

void LineLayers::Place(QSize size, qreal ratio, const QTransform& mapToScreen)
{
    canvas_ = QRect(QPoint(0, 0), size);
    ratio_ = ratio;
    mapToScreen_ = mapToScreen;
    for (Pair* pair : {&settled_, &older_, &newer_})
        pair->blank = true;
    shownStale_ = true;
    const auto lines = PutBoxes();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Pair& pair = *Layers()[i];
        if (!lines[i].empty())
            Draw(pair, lines[i], nullptr);
        pair.damage.Take();
    }
    stale_.Take();
    Compose(QRegion(canvas_));
}

std::array<std::vector<const Item*>, 3> LineLayers::PutBoxes()
{
    boxes_.Reset(canvas_.size());
    for (Pair* pair : {&settled_, &older_, &newer_})
        pair->lines.clear();
    std::array<std::vector<const Item*>, 3> lines;
    // Only the lines the map's index finds near the canvas are looked at.
    for (const Item* line : map_.LinesMeeting(MapBoxPainting(canvas_, mapToScreen_)))
        if (!boxes_.Put(line->id, ItemScreenBounds(*line, mapToScreen_)).isEmpty()) {
            const std::size_t layer = LayerIndex(line->id);
            lines[layer].push_back(line);
            // In ascending order: each goes at the end.
            Layers()[layer]->lines.insert(Layers()[layer]->lines.end(), line->id);
        }
    return lines;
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
    for (Pair* pair : {&settled_, &older_, &newer_})
        if (!pair->blank)
            for (QImage* layer : {&pair->halos, &pair->strokes})
                ScrollImage(*layer, by);
    for (QImage* layer : {&halos_, &strokes_})
        ScrollImage(*layer, by);
    PutBoxes();
    const QRegion uncovered = QRegion(canvas_) - QRegion(canvas_.translated(pixels));
    for (Pair* pair : {&settled_, &older_, &newer_})
        pair->damage.Add(uncovered);
    Repair();
    return true;
}

QRegion LineLayers::Add(const Item& line)
{
    const QRect box = boxes_.Put(line.id, ItemScreenBounds(line, mapToScreen_));
    if (!box.isEmpty()) {
        // Made after every line on the layers (so a newer recent one): its halo goes under the
        // others' strokes, its stroke over them.
        Draw(newer_, {&line}, nullptr);
        newer_.lines.insert(line.id);
        stale_.Add(box);
    }
    if (++made_ < generation_)
        return box;
    Settle(line.id);
    return canvas_;
}

QRegion LineLayers::Change(const Item& line)
{
    Pair& layer = LayerOf(line.id);
    QRegion changed;
    if (const auto old = boxes_.Take(line.id))
        changed += *old;
    const QRect box = boxes_.Put(line.id, ItemScreenBounds(line, mapToScreen_));
    changed += box;
    if (box.isEmpty())
        layer.lines.erase(line.id);
    else
        layer.lines.insert(line.id);
    layer.damage.Add(changed);
    return changed;
}

std::optional<QRect> LineLayers::Remove(ItemId id)
{
    const auto old = boxes_.Take(id);
    if (old) {
        Pair& layer = LayerOf(id);
        layer.damage.Add(*old);
        layer.lines.erase(id);
    }
    return old;
}

void LineLayers::Repair()
{
    for (Pair* pair : {&settled_, &older_, &newer_})
        if (!pair->damage.IsEmpty()) {
            RepairLayer(*pair);
            stale_.Add(pair->damage.Take());
        }
    if (!stale_.IsEmpty())
        Compose(stale_.Take());
}

void LineLayers::RepairLayer(Pair& layer)
{
    std::vector<const Item*> lines;
    for (const ItemId id : boxes_.Touching(layer.damage.Region()))
        if (layer.lines.contains(id))
            if (const Item* item = map_.Find(id))
                lines.push_back(item);
    Draw(layer, lines, &layer.damage.Region());
}

void LineLayers::Settle(ItemId newest)
{
    // Damage left on the older layer goes with it; the settled layer draws those lines as
    // they are now, over every line on it, as a drawing of them all would.
    std::vector<const Item*> settling;
    for (const ItemId id : older_.lines)
        if (const Item* item = map_.Find(id))
            settling.push_back(item);
    if (!settling.empty())
        Draw(settled_, settling, nullptr);
    settled_.lines.insert(older_.lines.begin(), older_.lines.end());
    older_.blank = true;
    std::swap(older_, newer_);
    newer_.lines.clear();
    newer_.damage.Take();
    settledUpTo_ = olderUpTo_;
    olderUpTo_ = newest;
    made_ = 0;
    stale_.Take();
    stale_.Add(canvas_);
}

void LineLayers::Clear(Pair& layer) const
{
    if (!layer.blank)
        return;
    for (QImage* image : {&layer.halos, &layer.strokes}) {
        if (image->size() != canvas_.size() * ratio_)
            *image = QImage(canvas_.size() * ratio_, QImage::Format_ARGB32_Premultiplied);
        image->setDevicePixelRatio(ratio_);
        image->fill(Qt::transparent);
    }
    layer.blank = false;
}

void LineLayers::Draw(Pair& layer, const std::vector<const Item*>& lines, const QRegion* clip)
{
    Clear(layer);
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

void LineLayers::MakeShown()
{
    for (QImage* layer : {&halos_, &strokes_})
        if (layer->size() != canvas_.size() * ratio_)
            *layer = QImage(canvas_.size() * ratio_, QImage::Format_ARGB32_Premultiplied);
}

const QImage& LineLayers::Halos()
{
    ShowUpToDate();
    return halos_;
}

const QImage& LineLayers::Strokes()
{
    ShowUpToDate();
    return strokes_;
}

void LineLayers::ShowUpToDate()
{
    if (!shownStale_)
        return;
    if (!Blank()) {
        Compose(QRegion(canvas_));
        return;
    }
    MakeShown();
    for (QImage* layer : {&halos_, &strokes_}) {
        layer->setDevicePixelRatio(ratio_);
        layer->fill(Qt::transparent);
    }
    shownStale_ = false;
}

void LineLayers::Compose(const QRegion& region)
{
    // With no line drawn the canvas shows no layer: the shown layers, two pictures of the
    // canvas's size, are made and put together once a line is drawn (a start-up, a view with
    // no line on it, pay for none).
    if (Blank()) {
        shownStale_ = true;
        return;
    }
    QRegion area = region;
    if (std::exchange(shownStale_, false)) {
        MakeShown();
        area = QRegion(canvas_);
    }
    // Many small parts cost more one by one than the box around them at once.
    const QRegion parts = area.rectCount() > kMostPartsComposed ? QRegion(area.boundingRect()) : area;
    const auto compose = [&](QImage& shown, QImage Pair::*image) {
        shown.setDevicePixelRatio(ratio_);
        QPainter painter(&shown);
        for (const QRect& part : parts) {
            const QRect rect = part & canvas_;
            if (rect.isEmpty())
                continue;
            const QRectF source(QPointF(rect.topLeft()) * ratio_, QSizeF(rect.size()) * ratio_);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            if (settled_.blank)
                painter.fillRect(rect, Qt::transparent);
            else
                painter.drawImage(rect, settled_.*image, source);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            for (const Pair* pair : {&older_, &newer_})
                if (!pair->blank)
                    painter.drawImage(rect, pair->*image, source);
        }
    };
    compose(halos_, &Pair::halos);
    compose(strokes_, &Pair::strokes);
}

}  // namespace sis
