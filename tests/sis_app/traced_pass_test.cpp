// Segments of the sample sheet traced with a few clicks in tracing mode, through the wizard's own
// trace step over the GIS in this process, the course coming from the scan: the points the
// wizard records lie on the river's true course.

#include "capture/end_points.h"
#include "capture/segment_end_pick.h"
#include "capture/segments.h"
#include "capture/trace_capture.h"
#include "dataset/work_state.h"
#include "gislink/link.h"
#include "sample_truth.h"
#include "support/course_distance.h"
#include "sis/app/scan_tracing.h"
#include "sis/app/sheet.h"
#include "sis/engine/in_process_link_platform.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using geometry::MapPoint;
using testing_support::DistanceToCourse;

// Whether the scan shows the river's blue within two pixels of the place.
bool OnRiverInk(const sis::Sheet& sheet, const MapPoint& p)
{
    const QPointF at = sheet.ImageToMap().inverted().map(QPointF(p.x, p.y));
    const QImage& image = sheet.Image();
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int column = static_cast<int>(std::floor(at.x())) + dx, row = static_cast<int>(std::floor(at.y())) + dy;
            if (!image.valid(column, row))
                continue;
            const QColor c = image.pixelColor(column, row);
            if (c.blue() > c.red() + 60 && c.blue() > c.green() + 30)
                return true;
        }
    return false;
}

std::vector<MapPoint> Vertices(const QJsonValue& segment)
{
    std::vector<MapPoint> course;
    for (const QJsonValue& v : segment[QStringLiteral("vertices")].toArray())
        course.push_back({v[0].toDouble(), v[1].toDouble(), v[2].toDouble()});
    return course;
}

TEST(TracedPassTest, SegmentsTracedWithAFewClicksKeepToTheRiversCourse)
{
    QString error;
    const auto sheet = sis::Sheet::Open(sis_test::SamplePath("sample-sheet.png"), error);
    ASSERT_TRUE(sheet) << error.toStdString();
    const auto tracing = sis::ScanTracing::For(sheet);
    ASSERT_TRUE(tracing);

    sis::Engine engine;
    std::vector<std::string> refusals;
    engine.SetLogSink([&](std::string_view line) {
        if (line.find("trace refused") != std::string_view::npos)
            refusals.emplace_back(line);
    });
    engine.Settings().snapDistance = 10;
    sis::ScanTracing::Use(engine, tracing);
    sis::InProcessLinkPlatform gis(engine);
    sis::ScriptedUser user;
    gis.UseScriptedUser(&user);
    gislink::Link link(gis);
    gislink::GisLinkConnect(link, 0x0BEE);

    const QJsonObject truth = sis_test::SampleTruth();
    const QJsonArray ends = truth[QStringLiteral("end_points")].toArray();
    dataset::WorkState state;
    state.StartEndPointCapture();
    state.gPoints.Grow(static_cast<std::size_t>(ends.size()) + 1);
    state.gEndPointLocation.Grow(static_cast<std::size_t>(ends.size()));
    {
        const gislink::TakenOver held(link);
        for (qsizetype n = 1; n <= ends.size(); ++n) {
            const QJsonValue e = ends[n - 1];
            const MapPoint at{e[QStringLiteral("x")].toDouble(), e[QStringLiteral("y")].toDouble(), e[QStringLiteral("elevation")].toDouble()};
            state.gPoints[static_cast<std::size_t>(n)] = at;
            capture::DrawEndPoint(link, at.x, at.y, at.z);
        }
    }
    state.gEndPointCount = static_cast<std::uint8_t>(ends.size());
    state.gPointCount = static_cast<std::int16_t>(ends.size());

    // Each end point carries its spot height, over the river: the tracer refuses to cross the
    // label, so the first click is an ordinary one beyond it. Then a traced click every 500 m:
    // 5 -> 6 onto the finishing end point's mark (on the sheet's lower-right corner), 3 -> 5 up to
    // short of the label at its other end. Esc closes each segment at its end point.
    const struct {
        int segment;
        std::size_t firstClick, lastTraced;  // vertices of the truth
    } rows[] = {{5, 5, 55}, {3, 2, 42}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.segment);
        const QJsonValue segment = truth[QStringLiteral("segments")].toArray()[row.segment - 1];
        const std::vector<MapPoint> course = Vertices(segment);
        ASSERT_LT(row.lastTraced, course.size());
        const MapPoint& from = course.front();
        const MapPoint& to = course.back();
        user.ClickAt(from.x, from.y).ClickAt(to.x, to.y);
        capture::SegmentEndPick pick(link, state, {});
        pick.TakeOver();
        ASSERT_EQ(pick.Resume(), capture::Next::Done);
        capture::ChooseTraceDirection(state, 0);

        user.ClickAt(course[row.firstClick].x, course[row.firstClick].y);
        int clicks = 1;
        for (std::size_t k = row.firstClick + 5; k <= row.lastTraced; k += 5, ++clicks)
            user.TraceTo(course[k].x, course[k].y);
        user.Press(sis::UserKey::Escape);
        capture::TraceCapture trace(link, state, {});
        trace.TakeOver();
        for (capture::Next next = trace.Start(); next != capture::Next::Done; next = trace.Resume())
            ASSERT_NE(next, capture::Next::GisGone);
        EXPECT_FALSE(user.HasInput());
        EXPECT_TRUE(refusals.empty()) << refusals.front();

        const auto recorded = state.gPoints.Run(static_cast<std::size_t>(state.gPointCount) + 1,
                                                static_cast<std::size_t>(trace.Traced().recorded));
        const std::vector<MapPoint> points(recorded.begin(), recorded.end());
        EXPECT_GT(points.size(), static_cast<std::size_t>(2 * clicks)) << "more points than clicks";
        EXPECT_EQ(points.back(), state.gPoints[static_cast<std::size_t>(state.gTraceToEndPoint)]);
        // On the river's stroke as the scan shows it; near the truth, which is given every 100 m
        // and so cuts the bends of the stroke by a few metres (a pixel is 3.175 m).
        double worst = 0;
        for (std::size_t k = 0; k < points.size(); ++k) {
            // The end points' own copies stand under their spot heights' dots.
            if (k > 0 && k + 1 < points.size()) {
                EXPECT_TRUE(OnRiverInk(*sheet, points[k])) << "point " << k + 1 << " " << points[k];
            }
            worst = std::max(worst, DistanceToCourse(points[k], course));
        }
        EXPECT_LT(worst, 15.0);
        // No point twice in a row: a run stops short of the mark Esc closes the segment at.
        for (std::size_t k = 1; k < points.size(); ++k)
            EXPECT_NE(points[k], points[k - 1]) << "point " << k + 1;
    }
}

}  // namespace
