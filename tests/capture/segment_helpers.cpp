/*
 * Puts end points and user inputs into the in-process GIS for the page tests, and reads back what
 * the GIS and the point table hold. Two free functions give the command texts expected for an end
 * point and for a leg. Seeding fills the work state and the map together, then forgets what was
 * sent, so that a test's record starts with the pages' own work. Tests that run several cases call
 * EndPass between them, which discards the pass and clears the recorded boxes and messages.
 */
#include "segment_helpers.h"

#include "capture/end_points.h"
#include "gislink/commands.h"
#include "gislink/taken_over.h"


namespace capture_test {

std::vector<std::string> EndPointMark(const EndPoint& p)
{
    // Each addition to the list follows the item it is for, so one end point puts two entries into
    // "EndPoints": its point, then its circle.
    return {
        Executed("GISDESELECTALL"),
        Executed("GISCREATEPOINT ", p.at.x, p.at.y, p.at.z, "By Overlay", 0.0, 5.0),
        Executed("GISADDTOLIST ", "EndPoints"),
        Executed("GISCREATECIRCLE ", p.at.x, p.at.y, p.at.z, 100.0),
        Executed("GISADDTOLIST ", "EndPoints"),
        Executed("GISCLOSEITEM"),
    };
}

std::vector<std::string> LegCommands(const std::string& list, sis::MapPoint from, sis::MapPoint to)
{
    return {
        Executed("GISDESELECTALL"),
        Executed("GISMOVETO ", from.x, from.y, from.z),
        Executed("GISLINETO ", to.x, to.y, to.z),
        Executed("GISMOVETO ", 0.0, 0.0, 0.0),
        Executed("GISADDTOLIST ", list),
    };
}

SegmentTest::SegmentTest()
{
    state.gCoordinateSystem = "座標系";
    // Map units are degrees here: only a click right on a point item snaps to it.
    engine.Settings().snapDistance = 0.001;
}

void SegmentTest::Script(const std::vector<Input>& inputs)
{
    for (const Input& input : inputs) {
        if (const auto* click = std::get_if<sis::ScriptedUser::Click>(&input))
            user.ClickAt(click->x, click->y);
        else
            user.Press(std::get<sis::UserKey>(input));
    }
}

void SegmentTest::EndPass()
{
    // The pass is discarded before the windows are counted, so a window that the discard closes is
    // not reported as left behind.
    main->CurrentPass().Discard();
    EXPECT_EQ(StrayWindows(), QStringList()) << "windows left behind";
    desktop.boxes.clear();
    Forget();
}

void SegmentTest::SeedEndPoints(const std::vector<EndPoint>& points)
{
    state.StartEndPointCapture();
    state.gPoints.Grow(points.size() + 1);
    state.gEndPointLocation.Grow(points.size());
    {
        // The hold ends with this block, before Forget below, so whatever drawing and giving the
        // GIS back send is forgotten too.
        const gislink::TakenOver held(link);
        // End point numbers start at 1 while the vector starts at 0: points[0] becomes entry 1 of
        // the table.
        for (std::size_t n = 1; n <= points.size(); ++n) {
            const EndPoint& p = points[n - 1];
            state.gPoints[n] = p.At();
            state.gEndPointLocation[n] = static_cast<std::uint8_t>(p.code);
            capture::DrawEndPoint(link, p.at.x, p.at.y, p.at.z);
        }
    }
    // The count is narrowed to eight bits, so at most 255 points can be seeded; 256 would become
    // 0.
    state.gEndPointCount = static_cast<std::uint8_t>(points.size());
    state.gPointCount = static_cast<std::int16_t>(points.size());
    Forget();
}

ModalStep SegmentTest::Location(int code) { return ChooseLocation(code, &announced); }

ModalStep SegmentTest::CancelLocation() { return capture_test::CancelLocation(&announced); }

std::vector<Leg> SegmentTest::LegsOf(const std::string& list) const
{
    std::vector<Leg> legs;
    for (sis::ItemId id : engine.Map().List(list)) {
        const sis::Item* item = engine.Map().Find(id);
        // The null test comes first, as the others read the item. A wrong item fails the test and
        // is skipped, so the remaining legs are still returned.
        if (item == nullptr || item->kind != sis::ItemKind::Line || item->vertices.size() != 2) {
            ADD_FAILURE() << "item " << id << " of " << list << " is not a leg";
            continue;
        }
        legs.emplace_back(item->vertices[0], item->vertices[1]);
    }
    return legs;
}

std::vector<sis::MapPoint> SegmentTest::EndPointItems() const
{
    std::vector<sis::MapPoint> points;
    for (sis::ItemId id : engine.Map().List("EndPoints"))
        if (const sis::Item* item = engine.Map().Find(id))
            points.push_back(item->vertices.at(0));
    return points;
}

std::vector<sis::MapPoint> SegmentTest::PointTable(std::size_t first, std::size_t last) const
{
    // Run takes a count, not a last entry: entries 3 to 5 give 5 + 1 - 3 = 3.
    const auto run = state.gPoints.Run(first, last + 1 - first);
    return {run.begin(), run.end()};
}

}  // namespace capture_test
