// The tracer on small made-up sheets whose river's course is known: what it follows, what it
// bridges, what it refuses, at each depth a scan comes in.

#include "sis/trace/cost_tiles.h"
#include "sis/trace/qimage_view.h"
#include "sis/trace/thinning.h"
#include "sis/trace/tracer.h"
#include "support/trace_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using sis::trace::Point;
using sis::trace::Refusal;
using trace_sheets::Along;
using trace_sheets::Depth;
using trace_sheets::DistanceTo;
using trace_sheets::Hazards;
using trace_sheets::TestSheet;

// Where a click goes: metres along the river, or along the tributary.
struct Click {
    double metres;
    bool onTributary = false;
};

struct TraceCase {
    std::string name;
    double dpi;
    Depth depth;
    Hazards hazards;
    std::vector<Click> clicks;
    Refusal expected = Refusal::None;
    int refusedRun = -1;
    double farthest = 0;  // metres any traced point may lie from the line it should follow
};

Hazards With(void (*set)(Hazards&))
{
    Hazards h;
    set(h);
    return h;
}

Point Place(const TestSheet& sheet, const Click& click)
{
    return Along(click.onTributary ? sheet.tributary : sheet.river, click.metres);
}

// The river, or for a course that runs onto the tributary the river up to the junction and
// the tributary.
double Off(const TestSheet& sheet, const Point& p, bool viaTributary)
{
    const double river = DistanceTo(sheet.river, p);
    return viaTributary ? std::min(river, DistanceTo(sheet.tributary, p)) : river;
}

void PrintTo(const TraceCase& c, std::ostream* out) { *out << c.name; }

class TracerCases : public testing::TestWithParam<TraceCase> {};

TEST_P(TracerCases, FollowsOrRefuses)
{
    const TraceCase& c = GetParam();
    trace_sheets::SheetSpec spec;
    spec.dpi = c.dpi;
    spec.depth = c.depth;
    spec.hazards = c.hazards;
    spec.width = 1200;
    spec.height = 600;
    const TestSheet sheet = trace_sheets::MakeTestSheet(spec);
    const auto view = sis::trace::ViewOf(sheet.image);
    ASSERT_TRUE(view);
    std::vector<Point> clicks;
    bool viaTributary = false;
    for (const Click& click : c.clicks) {
        clicks.push_back(Place(sheet, click));
        viaTributary = viaTributary || click.onTributary;
    }

    const sis::trace::Result result = sis::trace::Trace(*view, sheet.transform, clicks);
    ASSERT_EQ(result.refusal, c.expected) << result.reason;
    if (c.expected != Refusal::None) {
        EXPECT_EQ(result.run, c.refusedRun);
        EXPECT_FALSE(result.reason.empty());
        EXPECT_TRUE(result.points.empty());
        return;
    }
    const double pixel = sheet.transform.a;
    ASSERT_GE(result.points.size(), 2u);
    EXPECT_LT(std::hypot(result.points.front().x - clicks.front().x, result.points.front().y - clicks.front().y), pixel);
    EXPECT_LT(std::hypot(result.points.back().x - clicks.back().x, result.points.back().y - clicks.back().y), pixel);
    ASSERT_EQ(result.clickIndices.size(), clicks.size());
    for (std::size_t k = 0; k < clicks.size(); ++k) {
        const Point& at = result.points[result.clickIndices[k]];
        EXPECT_NEAR(at.x, clicks[k].x, 1e-6);
        EXPECT_NEAR(at.y, clicks[k].y, 1e-6);
    }
    EXPECT_EQ(result.clickIndices.back(), result.points.size() - 1);
    double farthest = 0;
    for (const Point& p : result.points)
        farthest = std::max(farthest, Off(sheet, p, viaTributary));
    EXPECT_LE(farthest, c.farthest);
    // Spaced as a careful person clicks at 1:25,000: legs of at most 2 mm, no two points
    // closer than 0.4 mm (clicks aside).
    for (std::size_t i = 1; i < result.points.size(); ++i) {
        const double leg = std::hypot(result.points[i].x - result.points[i - 1].x, result.points[i].y - result.points[i - 1].y);
        EXPECT_LE(leg, 50.0 + 1e-6) << "leg " << i;
        if (i + 1 < result.points.size() && i > 1) {
            EXPECT_GE(leg, 10.0 - 1e-6) << "leg " << i;
        }
    }
}

const Hazards kClean;

INSTANTIATE_TEST_SUITE_P(
    Sheets, TracerCases,
    testing::Values(
        TraceCase{"clean_colour_400", 400, Depth::Colour, kClean, {{60}, {560}, {1050}}, Refusal::None, -1, 1.6},
        TraceCase{"palette_400", 400, Depth::Palette, kClean, {{60}, {560}, {1050}}, Refusal::None, -1, 1.6},
        TraceCase{"grey_16_bit_400", 400, Depth::Grey16, kClean, {{60}, {560}, {1050}}, Refusal::None, -1, 1.6},
        TraceCase{"colour_16_bit_800", 800, Depth::Colour16, kClean, {{60}, {560}, {1050}}, Refusal::None, -1, 1.0},
        TraceCase{"clean_colour_200", 200, Depth::Colour, kClean, {{60}, {560}, {1050}}, Refusal::None, -1, 3.2},
        // A scan's colour at half its lightness's resolution and compressed hard: a 1.6-pixel
        // stroke's hue smeared and shifted, its lightness in place.
        TraceCase{"scanned_colour_200", 200, Depth::Colour, With([](Hazards& h) {
                      h.jpeg = h.blur = h.noise = h.colourShift = true;
                  }), {{60}, {560}, {1150}}, Refusal::None, -1, 3.2},
        TraceCase{"scanned_colour_200_bridges", 200, Depth::Colour, With([](Hazards& h) {
                      h.jpeg = h.blur = h.noise = h.colourShift = h.bridges = true;
                  }), {{60}, {560}, {1150}}, Refusal::None, -1, 5},
        // A name and a spot height across the river in their white halo.
        TraceCase{"labels", 400, Depth::Colour, With([](Hazards& h) { h.labels = true; }), {{60}, {560}, {1150}},
                  Refusal::None, -1, 5},
        // Roads in their casing over the river.
        TraceCase{"bridges", 400, Depth::Colour, With([](Hazards& h) { h.bridges = true; }), {{60}, {560}, {1150}},
                  Refusal::None, -1, 5},
        TraceCase{"road_beside", 400, Depth::Colour, With([](Hazards& h) { h.besideRoad = true; }), {{300}, {800}},
                  Refusal::None, -1, 2},
        TraceCase{"gap_bridged", 400, Depth::Colour, With([](Hazards& h) { h.gapMm = 1.5; }), {{300}, {900}},
                  Refusal::None, -1, 3},
        // The click ahead decides the branch at a confluence.
        TraceCase{"confluence_to_tributary", 400, Depth::Colour, With([](Hazards& h) { h.tributary = true; }),
                  {{350}, {250, true}}, Refusal::None, -1, 2},
        TraceCase{"confluence_past_tributary", 400, Depth::Colour, With([](Hazards& h) { h.tributary = true; }),
                  {{350}, {1000}}, Refusal::None, -1, 2},
        TraceCase{"gap_too_long", 400, Depth::Colour, With([](Hazards& h) { h.gapMm = 3; }), {{60}, {300}, {900}},
                  Refusal::GapTooLong, 1},
        TraceCase{"off_the_scan", 400, Depth::Colour, kClean, {{60}, {-5000}}, Refusal::OutsideScan, 0},
        TraceCase{"one_click", 400, Depth::Colour, kClean, {{60}}, Refusal::BadInput, -1}),
    [](const testing::TestParamInfo<TraceCase>& info) { return info.param.name; });

// On a grey scan a blurred grid line or contour has the river's very grey, and a faded stretch
// of the river is paler than either; only the lines' widths tell them apart. The sheet's grid
// line runs across the neck of a small meander, and across a faded loop of the river; the
// course must keep to the river round both, and clicks on the faded stretch alone find it.
struct GreyCase {
    const char* name;
    Depth depth;
    bool faded;
    double from, to;  // metres along the river
};

void PrintTo(const GreyCase& c, std::ostream* out) { *out << c.name; }

// The sheet traced through clicks at `metres` along its river; every point within `farthest`.
void ExpectOnRiver(const trace_sheets::SheetSpec& spec, const std::vector<double>& metres, double farthest)
{
    const TestSheet sheet = trace_sheets::MakeTestSheet(spec);
    std::vector<Point> clicks;
    for (double m : metres)
        clicks.push_back(Along(sheet.river, m));
    const auto result = sis::trace::Trace(*sis::trace::ViewOf(sheet.image), sheet.transform, clicks);
    ASSERT_TRUE(result.Traced()) << result.reason;
    for (const Point& p : result.points)
        EXPECT_LE(DistanceTo(sheet.river, p), farthest);
}

class GreyLines : public testing::TestWithParam<GreyCase> {};

TEST_P(GreyLines, AreNoRiver)
{
    const GreyCase& c = GetParam();
    trace_sheets::SheetSpec spec;
    spec.depth = c.depth;
    spec.hazards = Hazards::All();
    spec.hazards.faded = c.faded;
    spec.seed = 1407;
    ExpectOnRiver(spec, {c.from, c.to}, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Grey, GreyLines,
    testing::Values(GreyCase{"grid_across_a_meander_neck", Depth::Grey8, false, 4050, 4550},
                    GreyCase{"grid_across_a_faded_loop", Depth::Grey8, true, 3200, 3800},
                    GreyCase{"grid_across_a_faded_loop_16_bit", Depth::Grey16, true, 3270, 3760},
                    GreyCase{"clicks_on_the_faded_stretch", Depth::Grey8, true, 3300, 3700}),
    [](const testing::TestParamInfo<GreyCase>& info) { return std::string(info.param.name); });

// Sheets with every hazard, drawn with seeds that once took the course astray. A name printed
// in the river's own blue: its letters are short blobs standing alone, the river one long line.
// Inside a faded loop the letters are dearer to hop across than the pale loop is to follow;
// beside a river cut short by a contour, the grid and a contour, the river's short pieces are no
// letters. A click on a bridge lies on the road's colour all round: the ink is the other
// click's.
struct SeededCase {
    const char* name;
    double dpi;
    unsigned seed;
    std::vector<double> clicks;  // metres along the river
    double farthest;             // metres any traced point may lie from the river
};

void PrintTo(const SeededCase& c, std::ostream* out) { *out << c.name; }

class Seeded : public testing::TestWithParam<SeededCase> {};

TEST_P(Seeded, StaysOnTheRiver)
{
    const SeededCase& c = GetParam();
    trace_sheets::SheetSpec spec;
    spec.dpi = c.dpi;
    spec.hazards = Hazards::All();
    spec.seed = c.seed;
    ExpectOnRiver(spec, c.clicks, c.farthest);
}

INSTANTIATE_TEST_SUITE_P(
    Hazards, Seeded,
    testing::Values(SeededCase{"name_inside_a_faded_loop", 800, 1832, {1986, 2395, 2889, 3460, 3961}, 5},
                    SeededCase{"name_beside_crossed_river", 400, 1432, {1969, 2481, 3017, 3556, 4068}, 8},
                    SeededCase{"first_click_on_a_bridge", 200, 1243, {4161, 4746}, 10}),
    [](const testing::TestParamInfo<SeededCase>& info) { return std::string(info.param.name); });

// A colour scan held at three bytes a pixel (as sis holds 8-bit colour) traces as the same
// scan held at four.
TEST(Tracer, ThreeBytesAPixelTraceAsFour)
{
    trace_sheets::SheetSpec spec;
    spec.depth = Depth::Colour;
    spec.width = 1200;
    spec.height = 600;
    const TestSheet sheet = trace_sheets::MakeTestSheet(spec);
    const QImage packed = sheet.image.convertToFormat(QImage::Format_RGB888);
    const std::vector<Point> clicks{Along(sheet.river, 60), Along(sheet.river, 560), Along(sheet.river, 1050)};
    const auto four = sis::trace::Trace(*sis::trace::ViewOf(sheet.image), sheet.transform, clicks);
    const auto view = sis::trace::ViewOf(packed);
    ASSERT_TRUE(view);
    const auto three = sis::trace::Trace(*view, sheet.transform, clicks);
    ASSERT_TRUE(four.Traced()) << four.reason;
    ASSERT_TRUE(three.Traced()) << three.reason;
    ASSERT_EQ(three.points.size(), four.points.size());
    for (std::size_t i = 0; i < three.points.size(); ++i) {
        EXPECT_EQ(three.points[i].x, four.points[i].x);
        EXPECT_EQ(three.points[i].y, four.points[i].y);
    }
}

// Clicks too far apart to search between within bounded memory are refused, not searched.
TEST(Tracer, ClicksTooFarApart)
{
    const int width = 12000;
    std::vector<std::uint8_t> paper(static_cast<std::size_t>(width) * 4, 240);
    std::fill(paper.begin() + width, paper.begin() + 3 * width, 80);  // a dark stroke along rows 1 and 2
    sis::trace::ImageView view;
    view.bits = paper.data();
    view.bytesPerLine = width;
    view.width = width;
    view.height = 4;
    const sis::trace::Transform transform{0.127, 0, 0, -0.127, 0, 0};  // 200 dpi at 1:1,000
    const std::vector<Point> clicks{{0, -0.127}, {0.127 * (width - 1), -0.127}};
    sis::trace::Options options;
    options.scale = 1000;
    const auto result = sis::trace::Trace(view, transform, clicks, options);
    EXPECT_EQ(result.refusal, Refusal::NoPath);
    EXPECT_NE(result.reason.find("too far apart"), std::string::npos) << result.reason;
}

// A world file whose pixels make a 0.2 mm stroke thousands of pixels wide (or a fraction of
// one) at the sheet's scale is refused before any window of that size is read.
TEST(Tracer, PixelsOutOfScale)
{
    std::vector<std::uint8_t> paper(64 * 64, 240);
    sis::trace::ImageView view;
    view.bits = paper.data();
    view.bytesPerLine = 64;
    view.width = 64;
    view.height = 64;
    for (double pixel : {1e-6, 1000.0}) {
        const sis::trace::Transform transform{pixel, 0, 0, -pixel, 0, 0};
        const std::vector<Point> clicks{{pixel, -pixel}, {40 * pixel, -40 * pixel}};
        const auto result = sis::trace::Trace(view, transform, clicks);
        EXPECT_EQ(result.refusal, Refusal::BadInput) << pixel;
        EXPECT_FALSE(sis::trace::LearnInk(view, transform, clicks)) << pixel;
    }
}

TEST(Tracer, CancelledBeforeItEnds)
{
    trace_sheets::SheetSpec spec;
    spec.width = 1200;
    spec.height = 600;
    const TestSheet sheet = trace_sheets::MakeTestSheet(spec);
    const std::vector<Point> clicks{Along(sheet.river, 60), Along(sheet.river, 1000)};
    sis::trace::CancelToken cancel;
    cancel.Cancel();
    const auto result = sis::trace::Trace(*sis::trace::ViewOf(sheet.image), sheet.transform, clicks, {}, &cancel);
    EXPECT_EQ(result.refusal, Refusal::Cancelled);
}

// The ink is learned on the river's blue, and a fixed ink that is no ink on the sheet finds no
// course; a tracer kept between traces answers as a fresh one.
TEST(Tracer, InkLearnedOrGiven)
{
    trace_sheets::SheetSpec spec;
    spec.width = 1200;
    spec.height = 600;
    const TestSheet sheet = trace_sheets::MakeTestSheet(spec);
    const auto view = *sis::trace::ViewOf(sheet.image);
    const std::vector<Point> clicks{Along(sheet.river, 60), Along(sheet.river, 500), Along(sheet.river, 1000)};
    const auto ink = sis::trace::LearnInk(view, sheet.transform, clicks);
    ASSERT_TRUE(ink);
    EXPECT_GT(ink->b, ink->r + 60);

    sis::trace::Options brown;
    brown.ink = sis::trace::Rgb{170, 110, 60};
    EXPECT_FALSE(sis::trace::Trace(view, sheet.transform, clicks, brown).Traced());

    sis::trace::Tracer tracer(view, sheet.transform);
    const auto first = tracer.Trace(clicks);
    const auto again = tracer.Trace(clicks);
    ASSERT_TRUE(first.Traced());
    ASSERT_EQ(first.points.size(), again.points.size());
    for (std::size_t i = 0; i < first.points.size(); ++i)
        EXPECT_DOUBLE_EQ(first.points[i].x, again.points[i].x);
}

TEST(Tracer, ScaleFromTheScan)
{
    EXPECT_NEAR(*sis::trace::ScaleFromScan(200, 3.175), 25000, 1e-6);
    EXPECT_NEAR(*sis::trace::ScaleFromScan(400, 1.27), 20000, 1e-6);
    EXPECT_FALSE(sis::trace::ScaleFromScan(0, 3.175));
    EXPECT_FALSE(sis::trace::ScaleFromScan(400, 1e-6));   // no map's scale
    EXPECT_FALSE(sis::trace::ScaleFromScan(96, 3.175));   // a writer's default tag, not a scanner's
    // No tag: the default scale; a setting wins over the tag.
    trace_sheets::SheetSpec spec;
    spec.width = 600;
    spec.height = 300;
    const TestSheet sheet = trace_sheets::MakeTestSheet(spec);
    const auto view = *sis::trace::ViewOf(sheet.image);
    EXPECT_DOUBLE_EQ(sis::trace::Tracer(view, sheet.transform).Scale(), sis::trace::kDefaultScale);
    sis::trace::Options tagged;
    tagged.dotsPerInch = 800;
    EXPECT_NEAR(sis::trace::Tracer(view, sheet.transform, tagged).Scale(), 50000, 1e-6);
    tagged.scale = 10000;
    EXPECT_DOUBLE_EQ(sis::trace::Tracer(view, sheet.transform, tagged).Scale(), 10000);
}

// Thinning keeps the ends and the kept points, holds every leg within the longest, and lets no
// point crowd the one before.
TEST(Thinning, TolerancesLegsAndGaps)
{
    std::vector<Point> course;
    for (int i = 0; i <= 1000; ++i)
        course.push_back({static_cast<double>(i), 20 * std::sin(i / 40.0)});
    const std::vector<std::size_t> kept{503};
    const auto thin = sis::trace::Thin(course, {2.5, 50, 10}, kept);
    ASSERT_GE(thin.size(), 3u);
    EXPECT_DOUBLE_EQ(thin.front().x, 0);
    EXPECT_DOUBLE_EQ(thin.back().x, 1000);
    EXPECT_TRUE(std::any_of(thin.begin(), thin.end(), [](const Point& p) { return p.x == 503; }));
    for (std::size_t i = 1; i < thin.size(); ++i) {
        const double leg = std::hypot(thin[i].x - thin[i - 1].x, thin[i].y - thin[i - 1].y);
        EXPECT_LE(leg, 50);
        EXPECT_GE(leg, 10);
    }
    for (const Point& p : course)
        EXPECT_LE(DistanceTo(thin, p), 2.5 + 1e-9);
}

}  // namespace

namespace {

// What counts as the river's ink on a sheet of the usual inks: the water's blue fully, a pale
// blue part way, and black text and grid, brown contours, a road's fill and paper as none.
struct InkCase {
    const char* name;
    sis::trace::Rgb colour;
    float least, most;
    sis::trace::Rgb ink{30, 105, 205};
    sis::trace::Rgb paper{252, 251, 246};
};

void PrintTo(const InkCase& c, std::ostream* out) { *out << c.name; }

class InkLikeness : public testing::TestWithParam<InkCase> {};

TEST_P(InkLikeness, OfTheSheetsInks)
{
    const InkCase& c = GetParam();
    const sis::trace::InkModel model{sis::trace::LabOf(c.ink), sis::trace::LabOf(c.paper), 0.25f};
    const float likeness = model.Likeness(sis::trace::LabOf(c.colour));
    EXPECT_GE(likeness, c.least);
    EXPECT_LE(likeness, c.most);
}

INSTANTIATE_TEST_SUITE_P(
    Inks, InkLikeness,
    testing::Values(InkCase{"water", {30, 105, 205}, 0.99f, 1}, InkCase{"pale_water", {141, 178, 225}, 0.3f, 0.7f},
                    InkCase{"dark_water", {20, 70, 150}, 0.5f, 1}, InkCase{"black", {25, 25, 25}, 0, 0.05f},
                    InkCase{"contour", {176, 118, 66}, 0, 0.05f}, InkCase{"index_contour", {150, 92, 44}, 0, 0.05f},
                    InkCase{"road_fill", {250, 212, 135}, 0, 0.05f}, InkCase{"paper", {252, 251, 246}, 0, 0.02f},
                    InkCase{"white_halo", {255, 255, 255}, 0, 0.05f},
                    // Learned on a thin stroke whose hue the scan washed out, the ink is a pale
                    // grey-blue on yellowed paper: the stroke's own strong blue is more of it.
                    InkCase{"water_beyond_a_washed_ink", {47, 118, 168}, 0.5f, 1, {120, 150, 160}, {250, 240, 215}},
                    InkCase{"contour_on_yellowed_paper", {176, 118, 66}, 0, 0.05f, {120, 150, 160}, {250, 240, 215}}),
    [](const testing::TestParamInfo<InkCase>& info) { return std::string(info.param.name); });

}  // namespace
