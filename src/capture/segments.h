#pragma once
// River segments without their windows: which end point a click names, the trace's points and
// legs, taking a point back, and the lines of a kept segment.
//
// The segment being traced is number gSegmentCount + 1; its k-th point is entry gPointCount + k
// of the point table: a copy of the starting end point, the clicks, a copy of the finishing one.
// On the map its legs are the items of its segment list, leg k joining points k and k + 1.

#include "capture/geographic.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace dataset {
struct WorkState;
}
namespace gislink {
class Link;
}

namespace capture {

// gSegmentCount is a byte.
inline constexpr int kMaxSegments = 255;
// The point table and its counts are 16-bit.
inline constexpr int kMaxPointEntries = 32767;
// The z of a traced point whose elevation was not entered.
inline constexpr double kNoElevation = -99;

// The end point stored at exactly that position; the lowest number when several are.
std::optional<int> IdentifyEndPoint(const dataset::WorkState& state, const geometry::MapPoint& at);

// Position 0 of the direction list traces from the upstream end point, 1 from the downstream one.
void ChooseTraceDirection(dataset::WorkState& state, int position);

// "RvrSgmntNo." and the number in the Str form.
std::string SegmentListName(int segmentNumber);

// The signed end point numbers of the segment's first and last line: the upstream end point's
// number positive, the downstream one's negative, wherever the trace started.
struct SegmentEnds {
    int first = 0;
    int last = 0;
};
SegmentEnds SignedEndPointNumbers(const dataset::WorkState& state);

// One trace under way.
struct Trace {
    int entriesBefore = 0;  // gPointCount when the trace began: its points follow these entries
    int segmentNumber = 0;
    int recorded = 0;  // points recorded so far, the starting end point included
    std::string list;
    // The first leg still drawn at a click's own z (an elevation point's, before its elevation
    // was entered); 0 when every leg is drawn from the table.
    int firstLegAtClickedZ = 0;

    // Where the next click is written.
    std::size_t NextEntry() const { return static_cast<std::size_t>(entriesBefore + recorded + 1); }
};

// Whether a trace fits at all: its two end points behind the dataset's points.
bool TraceRoomLeft(const dataset::WorkState& state);
// Whether a click can still be recorded and leave room for the finishing end point.
bool TracedPointRoomLeft(const Trace& trace);

// Copies the starting end point behind the dataset's points and makes room for the first click.
Trace BeginTrace(dataset::WorkState& state);
// The trace under way as the work state holds it (a pass brought back from its journal): segment
// gSegmentCount + 1 with the points its count says, behind the dataset's points.
Trace ResumedTrace(const dataset::WorkState& state);
// The segment list emptied of an earlier attempt's legs, nothing selected.
void StartSegmentDrawing(gislink::Link& link, const Trace& trace);
// The legs between the points recorded so far, with the z held in the table.
void DrawTraceSoFar(gislink::Link& link, const dataset::WorkState& state, const Trace& trace);

// The leg from the last recorded point to the clicked position, with the z the GIS reported.
void DrawLegToClick(gislink::Link& link, const dataset::WorkState& state, const Trace& trace,
                    const geometry::MapPoint& clicked);
// A plain click: recorded in NextEntry() without elevation, its leg drawn.
void RecordClickedPoint(gislink::Link& link, dataset::WorkState& state, Trace& trace, const geometry::MapPoint& clicked);
// An elevation point, its leg already drawn: recorded in NextEntry() with the entered elevation.
void RecordElevationPoint(dataset::WorkState& state, Trace& trace, const geometry::MapPoint& clicked, double elevation);
// The closing leg to the finishing end point, whose copy becomes the last point.
void FinishTrace(gislink::Link& link, dataset::WorkState& state, Trace& trace);
// Takes the last recorded point back, on the map and in the count; false when only the
// starting end point is there. Legs drawn again use the z held in the table.
bool TakeBackTracedPoint(gislink::Link& link, dataset::WorkState& state, Trace& trace);

// Whether one more segment can be counted.
bool SegmentRoomLeft(const dataset::WorkState& state);
// The segment just traced, its points in traced order, each converted by the GIS; none when a
// conversion failed. Keeping it is the pass's (dataset::PassModel::KeepSegment).
Converted<dataset::Segment> ConvertSegment(gislink::Link& link, const dataset::WorkState& state);
// The segment just traced is discarded: its legs leave the map; the GIS is taken over for it.
void DiscardSegmentDrawing(gislink::Link& link, const dataset::WorkState& state);
// A trace that had ended, brought back from the journal: its legs drawn again, whole, into its
// list, as its confirmation waits; the GIS is taken over for it.
void DrawClosedTrace(gislink::Link& link, const dataset::WorkState& state);

}  // namespace capture
