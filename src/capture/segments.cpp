#include "capture/segments.h"

#include "capture/geographic.h"
#include "capture/map_drawing.h"
#include "dataset/data_lines.h"
#include "dataset/work_state.h"
#include "gislink/commands.h"
#include "gislink/taken_over.h"

namespace capture {
namespace {

constexpr int kInnerPointNumber = 0;
constexpr int kInnerPointLocation = -1;

void DrawLegBetween(const dataset::WorkState& state, const Trace& trace, std::size_t from, std::size_t to)
{
    DrawLeg(trace.list, state.gPoints[from], state.gPoints[to]);
}

std::size_t LastRecorded(const Trace& trace) { return static_cast<std::size_t>(trace.entriesBefore + trace.recorded); }

void SetRecordedCount(dataset::WorkState& state, Trace& trace, int recorded)
{
    trace.recorded = recorded;
    state.gSegmentPointCount[static_cast<std::size_t>(trace.segmentNumber)] = static_cast<std::int16_t>(recorded);
}

// The point waiting in NextEntry() is recorded; the table gets room for the one after it.
void Advance(dataset::WorkState& state, Trace& trace)
{
    SetRecordedCount(state, trace, trace.recorded + 1);
    state.gPoints.Grow(trace.NextEntry());
}

}  // namespace

std::optional<int> IdentifyEndPoint(const dataset::WorkState& state, const geometry::MapPoint& at)
{
    for (std::size_t n = 1; n <= state.gEndPointCount; ++n)
        if (state.gPoints[n] == at)
            return static_cast<int>(n);
    return std::nullopt;
}

void ChooseTraceDirection(dataset::WorkState& state, int position)
{
    const bool fromUpstream = position == 0;
    state.gTraceFromEndPoint = fromUpstream ? state.gUpstreamEndPoint : state.gDownstreamEndPoint;
    state.gTraceToEndPoint = fromUpstream ? state.gDownstreamEndPoint : state.gUpstreamEndPoint;
}

std::string SegmentListName(int segmentNumber)
{
    return "RvrSgmntNo." + gislink::StrForm(static_cast<std::int16_t>(segmentNumber));
}

SegmentEnds SignedEndPointNumbers(const dataset::WorkState& state)
{
    const int from = state.gTraceFromEndPoint;
    const int to = state.gTraceToEndPoint;
    if (state.gTraceFromEndPoint == state.gUpstreamEndPoint)
        return {from, -to};
    return {-from, to};
}

bool TraceRoomLeft(const dataset::WorkState& state) { return state.gPointCount + 2 <= kMaxPointEntries; }

bool TracedPointRoomLeft(const Trace& trace) { return trace.entriesBefore + trace.recorded + 2 <= kMaxPointEntries; }

Trace BeginTrace(dataset::WorkState& state)
{
    Trace trace{state.gPointCount, state.gSegmentCount + 1, 1, {}};
    trace.list = SegmentListName(trace.segmentNumber);
    state.gSegmentPointCount.Grow(static_cast<std::size_t>(trace.segmentNumber));
    const geometry::MapPoint start = state.gPoints[static_cast<std::size_t>(state.gTraceFromEndPoint)];
    state.gPoints.Grow(LastRecorded(trace));
    state.gPoints[LastRecorded(trace)] = start;
    SetRecordedCount(state, trace, 1);
    state.gPoints.Grow(trace.NextEntry());
    return trace;
}

void StartSegmentDrawing(const Trace& trace)
{
    gislink::GisEmptyList(trace.list);
    gislink::GisDeselectAll();
}

void DrawLegToNextEntry(const dataset::WorkState& state, const Trace& trace)
{
    DrawLegBetween(state, trace, LastRecorded(trace), trace.NextEntry());
}

void RecordClickedPoint(dataset::WorkState& state, Trace& trace)
{
    state.gPoints[trace.NextEntry()].z = kNoElevation;
    DrawLegToNextEntry(state, trace);
    Advance(state, trace);
}

void RecordElevationPoint(dataset::WorkState& state, Trace& trace)
{
    state.gPoints[trace.NextEntry()].z = state.gEnteredElevation;
    if (trace.firstLegAtClickedZ == 0)
        trace.firstLegAtClickedZ = trace.recorded;
    Advance(state, trace);
}

void FinishTrace(dataset::WorkState& state, Trace& trace)
{
    const auto finish = static_cast<std::size_t>(state.gTraceToEndPoint);
    DrawLegBetween(state, trace, LastRecorded(trace), finish);
    SetRecordedCount(state, trace, trace.recorded + 1);
    state.gPoints[LastRecorded(trace)] = state.gPoints[finish];
}

namespace {

// The last leg leaves the map, through its place in the list, so that a take-back costs one leg
// however long the trace. The legs left are as drawing them all again from the table would
// leave them: a leg still at a click's own z is drawn again, with those after it.
void TakeBackLastLeg(const dataset::WorkState& state, Trace& trace)
{
    const int last = trace.recorded - 1;
    const int stale = trace.firstLegAtClickedZ;
    const int from = stale != 0 && stale < last ? stale : last;
    for (int k = last; k >= from; --k) {
        gislink::GisOpenList(trace.list, k - 1);
        gislink::GisDeleteItem();
    }
    for (int k = from; k < last; ++k)
        DrawLegBetween(state, trace, static_cast<std::size_t>(trace.entriesBefore + k),
                       static_cast<std::size_t>(trace.entriesBefore + k + 1));
    trace.firstLegAtClickedZ = 0;
}

}  // namespace

bool TakeBackTracedPoint(dataset::WorkState& state, Trace& trace)
{
    if (trace.recorded == 1)
        return false;
    if (trace.recorded == 2) {
        gislink::GisOpenList(trace.list, 0);
        gislink::GisDeleteItem();
        gislink::GisEmptyList(trace.list);
        trace.firstLegAtClickedZ = 0;
    } else {
        TakeBackLastLeg(state, trace);
    }
    gislink::GisRedraw(0);
    SetRecordedCount(state, trace, trace.recorded - 1);
    return true;
}

bool SegmentRoomLeft(const dataset::WorkState& state) { return state.gSegmentCount < kMaxSegments; }

StepLines SegmentLines(const dataset::WorkState& state)
{
    const std::size_t before = static_cast<std::size_t>(state.gPointCount);
    const int segment = state.gSegmentCount + 1;
    const std::size_t count = static_cast<std::size_t>(state.gSegmentPointCount[static_cast<std::size_t>(segment)]);
    const Conversion converted = ToGeographic(state.gPoints.Run(before + 1, count), state.gCoordinateSystem);
    if (converted.failure)
        return {{}, converted.failure};
    const SegmentEnds ends = SignedEndPointNumbers(state);
    StepLines lines;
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
        lines.lines.push_back(dataset::ComposeSegmentLine(state.gAreaColumn, state.gAreaRow, number, segment, location,
                                                    at.latitude, at.longitude, at.height));
    }
    return lines;
}

void DiscardSegmentDrawing(const dataset::WorkState& state)
{
    const std::string list = SegmentListName(state.gSegmentCount + 1);
    const gislink::TakenOver held;
    gislink::GisDelete(list);
    gislink::GisEmptyList(list);
    gislink::GisRedraw(0);
}

}  // namespace capture
