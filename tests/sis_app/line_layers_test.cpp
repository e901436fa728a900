// The lines' layers changed in place against the same layers drawn again whole, while lines
// settle, grow, leave and come back; a generation of two lines, so that settling happens often.

#include "image_difference.h"
#include "sis/app/item_painter.h"
#include "sis/app/line_layers.h"

#include <gmock/gmock.h>

#include <QPainter>

#include <functional>
#include <string>
#include <vector>

namespace {

using sis::Item;
using sis::ItemId;
using sis::MapPoint;

constexpr QSize kCanvas(120, 80);
// Map units are screen pixels, north up, the origin at the canvas's middle.
const QTransform kMapToScreen(1, 0, 0, -1, 60, 40);

// Hands the model's changes to the layers as the canvas does.
class LayersObserver final : public sis::EngineObserver {
public:
    explicit LayersObserver(sis::LineLayers& layers) : layers_(layers) {}
    void ItemAdded(const Item& item) override { layers_.Add(item); }
    void ItemChanged(const Item& item) override { layers_.Change(item); }
    void ItemRemoved(ItemId id) override { layers_.Remove(id); }

private:
    sis::LineLayers& layers_;
};

class LineLayersTest : public testing::Test {
protected:
    LineLayersTest() : observer(layers)
    {
        events.Add(observer);
        layers.Place(kCanvas, 1, kMapToScreen);
    }

    // A leg in its own list, named by its number.
    void Leg(int list, MapPoint from, MapPoint to)
    {
        map.MoveTo(from);
        map.LineTo(to);
        map.AddCurrentToList(std::to_string(list));
    }

    // Every line of the map drawn plainly, one after another, into one layer: their strokes, or
    // their halos.
    static QImage PlainStrokes(const sis::MapModel& model, const QTransform& mapToScreen = kMapToScreen,
                               QSize canvas = kCanvas, bool halos = false)
    {
        QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        std::vector<const Item*> lines;
        for (const Item* item : model.Items())
            lines.push_back(item);
        (halos ? sis::PaintLineHalos : sis::PaintLineStrokes)(painter, mapToScreen, lines);
        return image;
    }

    // The view moved by `pixels`, as a pan moves it.
    void Scroll(QPoint pixels)
    {
        mapToScreen *= QTransform::fromTranslate(pixels.x(), pixels.y());
        EXPECT_TRUE(layers.Scroll(pixels, mapToScreen));
    }

    QTransform mapToScreen = kMapToScreen;
    sis::ObserverList events;
    sis::MapModel map{events};
    sis::LineLayers layers{map, 2};
    LayersObserver observer;
};

TEST_F(LineLayersTest, LayersChangedInPlaceShowWhatDrawingThemAgainShows)
{
    // Legs crossing one another near the middle, one running off the canvas.
    const std::vector<std::pair<std::string, std::function<void()>>> steps{
        {"three legs: the first two older, the third newer", [&] {
             Leg(1, {-50, -30, 0}, {40, 20, 0});
             Leg(2, {-40, 25, 0}, {45, -25, 0});
             Leg(3, {0, -35, 0}, {5, 35, 0});
         }},
        {"two legs more: the older two settle", [&] {
             Leg(4, {-55, 0, 0}, {55, 2, 0});
             Leg(5, {-20, -30, 0}, {30, 30, 0});
             EXPECT_EQ(layers.SettledUpTo(), ItemId{2});
             EXPECT_EQ(layers.OlderUpTo(), ItemId{4});
         }},
        {"a settled leg taken back under recent ones", [&] { map.DeleteListItems("1"); }},
        {"an older recent line grows over a settled one", [&] {
             map.MoveTo({30, -20, 0});
             map.LineTo({-30, 20, 0});
             map.LineTo({-30, -20, 0});
             map.LineTo({200, 0, 0});
             map.AddCurrentToList("6");
         }},
        {"recent legs taken back", [&] {
             map.DeleteListItems("5");
             map.DeleteListItems("6");
         }},
        {"legs settling three times", [&] {
             for (int i = 0; i < 7; ++i)
                 Leg(10 + i, {-50.0 + 12 * i, -35, 0}, {-40.0 + 10 * i, 35, 0});
         }},
        {"a leg settled a moment ago taken back", [&] { map.DeleteListItems("11"); }},
        {"scrolled, lines across the edges", [&] { Scroll(QPoint(7, -3)); }},
        {"a leg after the scroll", [&] { Leg(20, {-70, -10, 0}, {30, 45, 0}); }},
        {"scrolled back farther", [&] { Scroll(QPoint(-20, 11)); }},
        {"the rest taken back one list after another", [&] {
             for (const char* list : {"2", "13", "3", "4", "16"})
                 map.DeleteListItems(list);
         }},
    };
    bool settledSome = false;
    for (const auto& [step, act] : steps) {
        act();
        layers.Repair();
        const QImage halos = layers.Halos().copy(), strokes = layers.Strokes().copy();
        const ItemId settled = layers.SettledUpTo();
        settledSome = settledSome || settled > 0;
        layers.Place(kCanvas, 1, mapToScreen);
        EXPECT_EQ(layers.SettledUpTo(), settled) << step;
        EXPECT_EQ(LargestDifference(halos, layers.Halos()), 0) << step;
        EXPECT_EQ(LargestDifference(strokes, layers.Strokes()), 0) << step;
        // The split costs at most the rounding of putting two layers together.
        EXPECT_LE(LargestDifference(strokes, PlainStrokes(map, mapToScreen)), settled > 0 ? 2 : 0) << step;
    }
    EXPECT_TRUE(settledSome);
}

TEST_F(LineLayersTest, AZoomOrAResizeShowsWhatDrawingEveryLineShows)
{
    // Legs crossing one another and the canvas's edges, legs far off it, a line longer than the
    // map, a leg of no length, a leg just off a canvas, a line of many legs; settling every other
    // leg.
    for (int i = 0; i < 9; ++i)
        Leg(i, {-55.0 + 13 * i, -38, 0}, {-35.0 + 9 * i, 37, 0});
    for (int i = 0; i < 6; ++i)
        Leg(20 + i, {300.0 + 40 * i, -200, 0}, {330.0 + 40 * i, -150, 0});
    Leg(30, {-1e5, -3, 0}, {1e5, 4, 0});
    Leg(31, {10, 10, 0}, {10, 10, 0});
    // Above the larger canvas below by a pixel and a half: only its halo's edge reaches onto it.
    Leg(33, {-50, 96.5, 0}, {50, 96.5, 0});
    map.MoveTo({-20, 30, 0});
    for (int i = 0; i < 12; ++i)
        map.LineTo({-20.0 + 6 * i, 30.0 - (i % 2) * 25, 0});
    map.AddCurrentToList("32");
    map.CloseItem();
    ASSERT_GT(layers.SettledUpTo(), ItemId{0});
    // A view: its map units per pixel and the map position at its middle.
    const auto view = [](QSize canvas, double scale, QPointF centre) {
        return QTransform(scale, 0, 0, -scale, canvas.width() / 2.0 - scale * centre.x(),
                          canvas.height() / 2.0 + scale * centre.y());
    };
    struct Case {
        const char* name;
        QSize canvas;
        double scale;
        QPointF centre;
        // A list taken back in that view after a leg is drawn.
        const char* takenBack;
    };
    const Case cases[]{
        {"zoomed in", kCanvas, 4, {12, 3}, "3"},
        {"zoomed in on one leg", kCanvas, 300, {10, 10}, "31"},
        {"zoomed out over the far legs", kCanvas, 0.12, {150, -100}, "22"},
        {"zoomed out over the long line", kCanvas, 1e-4, {0, 0}, "30"},
        {"resized larger", QSize(310, 190), 1, {0, 0}, "40"},
        {"resized smaller", QSize(45, 130), 1, {-10, 5}, "32"},
    };
    int leg = 40;
    for (const Case& c : cases) {
        const QTransform placed = view(c.canvas, c.scale, c.centre);
        const auto expectPlain = [&](const char* then) {
            const int rounding = layers.SettledUpTo() > 0 ? 2 : 0;
            EXPECT_LE(LargestDifference(layers.Strokes(), PlainStrokes(map, placed, c.canvas)), rounding)
                << c.name << ", " << then;
            EXPECT_LE(LargestDifference(layers.Halos(), PlainStrokes(map, placed, c.canvas, true)), rounding)
                << c.name << ", " << then;
        };
        layers.Place(c.canvas, 1, placed);
        expectPlain("placed");
        QImage empty(c.canvas, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        EXPECT_GT(LargestDifference(layers.Strokes(), empty), 0) << c.name << ": no line on the canvas";
        // A leg across the middle of the view, and lines made earlier taken back.
        Leg(leg, {c.centre.x() - 20 / c.scale, c.centre.y(), 0}, {c.centre.x() + 25 / c.scale, c.centre.y() + 9 / c.scale, 0});
        const std::size_t before = map.Items().size();
        map.DeleteListItems(c.takenBack);
        EXPECT_LT(map.Items().size(), before) << c.name << ": nothing taken back";
        ++leg;
        layers.Repair();
        expectPlain("a leg drawn and one taken back");
    }
}

TEST_F(LineLayersTest, LinesMadeOffTheCanvasCountTowardsSettling)
{
    for (int i = 0; i < 5; ++i)
        Leg(i, {500.0 + 10 * i, 500, 0}, {505.0 + 10 * i, 530, 0});
    EXPECT_EQ(layers.SettledUpTo(), ItemId{2});
    EXPECT_EQ(layers.OlderUpTo(), ItemId{4});
    // Zoomed out so that all show: drawn as drawing them plainly would, up to the rounding of
    // putting the layers together.
    const QTransform zoomedOut(0.1, 0, 0, -0.1, 20, 70);
    layers.Place(kCanvas, 1, zoomedOut);
    EXPECT_GT(LargestDifference(PlainStrokes(map, zoomedOut), PlainStrokes(map)), 0) << "nothing on the canvas";
    EXPECT_LE(LargestDifference(layers.Strokes(), PlainStrokes(map, zoomedOut)), 2);
}

}  // namespace
