/*
 * Carries a river segment from its two picked ends through tracing to dataset points. A trace
 * works on the entries behind the gPointCount kept ones, its start first. BeginTrace or
 * ResumedTrace makes the Trace, recording and take-back move its count, and FinishTrace adds the
 * closing end point; ConvertSegment and DiscardSegmentDrawing then need only the state. The
 * segment is number gSegmentCount + 1 throughout, as nothing here raises that count or
 * gPointCount.
 */
#include "capture/segments.h"

#include "capture/geographic.h"
#include "capture/map_drawing.h"
#include "dataset/pass_journal.h"
#include "dataset/work_state.h"
#include "gislink/commands.h"
#include "gislink/taken_over.h"

namespace capture {
namespace {

// What a point between a segment's two ends carries: end point numbers start at 1 and location
// codes at 0, so neither value can be mistaken for an end's.
constexpr int kInnerPointNumber = 0;
constexpr int kInnerPointLocation = -1;

void DrawLegBetween(gislink::Link& link, const dataset::WorkState& state, const Trace& trace, std::size_t from,
                    std::size_t to)
{
    DrawLeg(link, trace.list, state.gPoints[from], state.gPoints[to]);
}

// With 20 entries before the trace and 3 points recorded this is entry 23.
std::size_t LastRecorded(const Trace& trace) { return static_cast<std::size_t>(trace.entriesBefore + trace.recorded); }

// The count is held twice, in the Trace and in the table that ResumedTrace and ConvertSegment
// read; setting both here keeps them equal.
void SetRecordedCount(dataset::WorkState& state, Trace& trace, int recorded)
{
    trace.recorded = recorded;
    state.gSegmentPointCount[static_cast<std::size_t>(trace.segmentNumber)] = static_cast<std::int16_t>(recorded);
}

// The trace's last recorded point and its count, for the journal: a traced point is durable
// within a second, an elevation point (a step of its own, with its dialog) at once.
void NoteTraced(const dataset::WorkState& state, const Trace& trace, dataset::Durability durability)
{
    dataset::NotePoint(state, LastRecorded(trace), durability);
    dataset::NoteSegmentPoints(state, static_cast<std::size_t>(trace.segmentNumber), durability);
}

// The point waiting in NextEntry() is recorded; the table gets room for the one after it.
void Advance(dataset::WorkState& state, Trace& trace)
{
    // Counted first, because NextEntry() moves on with the count.
    SetRecordedCount(state, trace, trace.recorded + 1);
    state.gPoints.Grow(trace.NextEntry());
}

}  // namespace

std::optional<int> IdentifyEndPoint(const dataset::WorkState& state, const geometry::MapPoint& at)
{
    // Where two end points have equal positions, the lower number is found.
    for (std::size_t n = 1; n <= state.gEndPointCount; ++n)
        if (state.gPoints[n] == at)
            return static_cast<int>(n);
    return std::nullopt;
}

void ChooseTraceDirection(dataset::WorkState& state, int position)
{
    // Position 0 traces from the upstream end; any other value traces from the downstream end.
    const bool fromUpstream = position == 0;
    state.gTraceFromEndPoint = fromUpstream ? state.gUpstreamEndPoint : state.gDownstreamEndPoint;
    state.gTraceToEndPoint = fromUpstream ? state.gDownstreamEndPoint : state.gUpstreamEndPoint;
    dataset::NoteState(state);
}

std::string SegmentListName(int segmentNumber)
{
    return "RvrSgmntNo." + gislink::StrForm(static_cast<std::int16_t>(segmentNumber));
}

SegmentEnds SignedEndPointNumbers(const dataset::WorkState& state)
{
    const int from = state.gTraceFromEndPoint;
    const int to = state.gTraceToEndPoint;
    // The upstream end keeps its plus sign and the downstream end gets a minus, in traced order.
    // With upstream 3 and downstream 7, tracing from 3 gives 3, -7 and tracing from 7 gives -7, 3.
    if (state.gTraceFromEndPoint == state.gUpstreamEndPoint)
        return {from, -to};
    return {-from, to};
}

// Two entries are the least a trace takes: its start and its closing end point.
bool TraceRoomLeft(const dataset::WorkState& state) { return state.gPointCount + 2 <= kMaxPointEntries; }

// Room for one more traced point and, behind it, the end point FinishTrace writes.
bool TracedPointRoomLeft(const Trace& trace) { return trace.entriesBefore + trace.recorded + 2 <= kMaxPointEntries; }

Trace BeginTrace(dataset::WorkState& state)
{
    // recorded starts at 1 so that LastRecorded already names the start's entry, entriesBefore +
    // 1.
    Trace trace{state.gPointCount, state.gSegmentCount + 1, 1, {}};
    trace.list = SegmentListName(trace.segmentNumber);
    state.gSegmentPointCount.Grow(static_cast<std::size_t>(trace.segmentNumber));
    // A copy, not a reference, so that growing the table cannot leave it pointing at old storage.
    const geometry::MapPoint start = state.gPoints[static_cast<std::size_t>(state.gTraceFromEndPoint)];
    state.gPoints.Grow(LastRecorded(trace));
    state.gPoints[LastRecorded(trace)] = start;
    SetRecordedCount(state, trace, 1);
    state.gPoints.Grow(trace.NextEntry());
    dataset::NoteTracing(state, true);
    NoteTraced(state, trace, dataset::Durability::Soon);
    return trace;
}

Trace ResumedTrace(const dataset::WorkState& state)
{
    Trace trace{state.gPointCount, state.gSegmentCount + 1, 0, {}};
    trace.list = SegmentListName(trace.segmentNumber);
    const auto k = static_cast<std::size_t>(trace.segmentNumber);
    // A table too short for this segment leaves recorded at 0, and DrawTraceSoFar then draws
    // nothing.
    if (state.gSegmentPointCount.Size() >= k)
        trace.recorded = state.gSegmentPointCount[k];
    return trace;
}

void StartSegmentDrawing(gislink::Link& link, const Trace& trace)
{
    // The list has to start empty: TakeBackLastLeg looks for leg k at position k - 1, and a
    // leftover item would shift them.
    gislink::GisEmptyList(link, trace.list);
    gislink::GisDeselectAll(link);
}

void DrawTraceSoFar(gislink::Link& link, const dataset::WorkState& state, const Trace& trace)
{
    for (int k = 1; k < trace.recorded; ++k)
        DrawLegBetween(link, state, trace, static_cast<std::size_t>(trace.entriesBefore + k),
                       static_cast<std::size_t>(trace.entriesBefore + k + 1));
}

void DrawLegToClick(gislink::Link& link, const dataset::WorkState& state, const Trace& trace,
                    const geometry::MapPoint& clicked)
{
    DrawLeg(link, trace.list, state.gPoints[LastRecorded(trace)], clicked);
}

void RecordClickedPoint(gislink::Link& link, dataset::WorkState& state, Trace& trace, const geometry::MapPoint& clicked)
{
    const geometry::MapPoint point{clicked.x, clicked.y, kNoElevation};
    state.gPoints[trace.NextEntry()] = point;
    // Drawn before Advance, while LastRecorded still names the point the leg starts from. The leg
    // gets the table's z, not the click's, so a take-back need not draw it again.
    DrawLegToClick(link, state, trace, point);
    Advance(state, trace);
    NoteTraced(state, trace, dataset::Durability::Soon);
}

void RecordElevationPoint(dataset::WorkState& state, Trace& trace, const geometry::MapPoint& clicked, double elevation)
{
    state.gPoints[trace.NextEntry()] = {clicked.x, clicked.y, elevation};
    // Leg k joins points k and k + 1, so before Advance the leg to this point has the number
    // recorded. Only the first such leg is kept, because TakeBackLastLeg redraws from there
    // onwards.
    if (trace.firstLegAtClickedZ == 0)
        trace.firstLegAtClickedZ = trace.recorded;
    Advance(state, trace);
    NoteTraced(state, trace, dataset::Durability::Now);
}

void FinishTrace(gislink::Link& link, dataset::WorkState& state, Trace& trace)
{
    const auto finish = static_cast<std::size_t>(state.gTraceToEndPoint);
    DrawLegBetween(link, state, trace, LastRecorded(trace), finish);
    // LastRecorded moves with the count: the leg above needed the old last point, the line below
    // the new entry.
    SetRecordedCount(state, trace, trace.recorded + 1);
    state.gPoints[LastRecorded(trace)] = state.gPoints[finish];
    // Kept or discarded next, a step that flushes; until then a stop brings the confirmation back.
    NoteTraced(state, trace, dataset::Durability::Soon);
    dataset::NoteTraceClosed(state);
}

namespace {

// The last leg leaves the map, through its place in the list, so that a take-back costs one leg
// however long the trace. The legs left are as drawing them all again from the table would
// leave them: a leg still at a click's own z is drawn again, with those after it.
void TakeBackLastLeg(gislink::Link& link, const dataset::WorkState& state, Trace& trace)
{
    const int last = trace.recorded - 1;
    const int stale = trace.firstLegAtClickedZ;
    // With 6 points the last leg is 5. If leg 3 is the first at a click's z, legs 5, 4 and 3 are
    // deleted and 3 and 4 drawn again; with no such leg, or leg 5 itself, only 5 goes.
    const int from = stale != 0 && stale < last ? stale : last;
    // From the highest position down, so a deletion cannot shift the legs still to be deleted.
    for (int k = last; k >= from; --k) {
        gislink::GisOpenList(link, trace.list, k - 1);
        gislink::GisDeleteItem(link);
    }
    for (int k = from; k < last; ++k)
        DrawLegBetween(link, state, trace, static_cast<std::size_t>(trace.entriesBefore + k),
                       static_cast<std::size_t>(trace.entriesBefore + k + 1));
    // Every leg left now has the table's z.
    trace.firstLegAtClickedZ = 0;
}

}  // namespace

bool TakeBackTracedPoint(gislink::Link& link, dataset::WorkState& state, Trace& trace)
{
    // The start is an end point and stays; nothing has been changed when this returns false.
    if (trace.recorded == 1)
        return false;
    if (trace.recorded == 2) {
        gislink::GisOpenList(link, trace.list, 0);
        gislink::GisDeleteItem(link);
        gislink::GisEmptyList(link, trace.list);
        trace.firstLegAtClickedZ = 0;
        SetRecordedCount(state, trace, trace.recorded - 1);
    } else {
        TakeBackLastLeg(link, state, trace);
        // Lowered after the drawing, which works out the last leg from the old count. The dropped
        // point's entry is simply overwritten by the next one.
        SetRecordedCount(state, trace, trace.recorded - 1);
    }
    gislink::GisRedraw(link, 0);
    dataset::NoteSegmentPoints(state, static_cast<std::size_t>(trace.segmentNumber));
    return true;
}

bool SegmentRoomLeft(const dataset::WorkState& state) { return state.gSegmentCount < kMaxSegments; }

Converted<dataset::Segment> ConvertSegment(gislink::Link& link, const dataset::WorkState& state)
{
    const std::size_t before = static_cast<std::size_t>(state.gPointCount);
    const int segment = state.gSegmentCount + 1;
    const std::size_t count = static_cast<std::size_t>(state.gSegmentPointCount[static_cast<std::size_t>(segment)]);
    const Conversion converted = ToGeographic(link, state.gPoints.Run(before + 1, count), state.gCoordinateSystem);
    if (converted.failure)
        return {{}, converted.failure};
    // In traced order, like the points, so first belongs to the first entry and last to the last.
    const SegmentEnds ends = SignedEndPointNumbers(state);
    Converted<dataset::Segment> kept;
    kept.parts.number = segment;
    // With 20 entries before and 4 points, e runs from 21 to 24 and reads positions 0 to 3; 21 and
    // 24 take the ends' numbers and locations, 22 and 23 keep the inner values.
    for (std::size_t e = before + 1; e <= before + count; ++e) {
        const Geographic& at = converted.positions[e - before - 1];
        int number = kInnerPointNumber;
        int location = kInnerPointLocation;
        if (e == before + 1) {
            number = ends.first;
            location = state.gEndPointLocation[static_cast<std::size_t>(state.gTraceFromEndPoint)];
        }
        if (e == before + count) {
            number = ends.last;
            location = state.gEndPointLocation[static_cast<std::size_t>(state.gTraceToEndPoint)];
        }
        kept.parts.points.push_back({state.gAreaColumn, state.gAreaRow, number, location, at, 0});
    }
    return kept;
}

void DiscardSegmentDrawing(gislink::Link& link, const dataset::WorkState& state)
{
    const std::string list = SegmentListName(state.gSegmentCount + 1);
    const gislink::TakenOver held(link);
    // Deleted while the list still names the legs, then emptied. The points stay in the table, but
    // gPointCount does not include them, so the next BeginTrace writes over them.
    gislink::GisDelete(link, list);
    gislink::GisEmptyList(link, list);
    gislink::GisRedraw(link, 0);
    dataset::NoteTracing(state, false);
}

void DrawClosedTrace(gislink::Link& link, const dataset::WorkState& state)
{
    const gislink::TakenOver held(link);
    // FinishTrace already counted the closing end point, so the legs drawn from this count include
    // the last one.
    const Trace trace = ResumedTrace(state);
    StartSegmentDrawing(link, trace);
    DrawTraceSoFar(link, state, trace);
}

}  // namespace capture
