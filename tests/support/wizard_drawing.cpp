/*
 * Runs the capture drawing steps against a recording GIS and gathers what they send, as commands,
 * as raw bytes and as readable lines. Each step goes through Record, which links afresh, runs the
 * step and appends its output to the drawing's own record. A segment is open while trace_ is set:
 * BeginSegment opens it, clicks and elevations extend it, and KeepSegment or DiscardSegment closes
 * it. The free functions at the end return the commands of a single mark or leg without a
 * WizardDrawing.
 */
#include "support/wizard_drawing.h"

#include "capture/end_points.h"
#include "capture/map_drawing.h"
#include "capture/pass_drawing.h"
#include "gislink/link.h"
#include "support/recording_link_platform.h"

#include <optional>
#include <stdexcept>

namespace testing_support {
namespace {

constexpr gislink::WindowHandle kGisWindow = 0x1234;
constexpr gislink::WindowHandle kOwnWindow = 0x0BEE;

// The recording GIS, linked afresh for each step by a new link.
struct RecordedLink {
    RecordingLinkPlatform platform;
    // Declared after the platform it is built on, so it is destroyed first.
    std::optional<gislink::Link> link;
};

// One recorder is shared by all steps, and each call wipes what the last step left in it, so
// results must be copied out before the next call. The lists are cleared after connecting, which
// keeps the handshake out of the record.
RecordedLink& Linked()
{
    static RecordedLink recorded;
    RecordingLinkPlatform& platform = recorded.platform;
    platform.windowsByClass[std::string(gislink::kLinkWindowClasses[0])] = kGisWindow;
    recorded.link.emplace(platform);
    gislink::GisLinkConnect(*recorded.link, kOwnWindow);
    platform.messages.clear();
    platform.commands.clear();
    platform.commandBytes.clear();
    return recorded;
}

// The messages in order, each command as the bytes it carried.
std::vector<std::string> LinkLinesOf(const RecordingLinkPlatform& platform)
{
    const auto number = [&](gislink::LinkMessage m) {
        return platform.MessageNumber(gislink::kLinkMessageNames[static_cast<int>(m)]);
    };
    std::vector<std::string> lines;
    // Execute and Request messages are paired with commandBytes in order, one entry each; `at`
    // throws if there are more such messages than entries. Messages of other kinds, beyond those
    // named below, give no line.
    std::size_t command = 0;
    for (const SentMessage& m : platform.messages) {
        if (m.message == number(gislink::LinkMessage::Execute) || m.message == number(gislink::LinkMessage::Request))
            lines.push_back(platform.commandBytes.at(command++));
        else if (m.message == number(gislink::LinkMessage::TakeOver))
            lines.push_back("takeover");
        else if (m.message == number(gislink::LinkMessage::Release))
            lines.push_back("release " + std::to_string(m.wParam));
        else if (m.message == number(gislink::LinkMessage::GetArg))
            lines.push_back("poll " + std::to_string(m.wParam));
    }
    return lines;
}

template <class Step>
WizardCommands CommandsOf(Step step)
{
    RecordedLink& recorded = Linked();
    step(*recorded.link);
    return recorded.platform.commands;
}

}  // namespace

WizardDrawing::WizardDrawing() = default;
WizardDrawing::~WizardDrawing() = default;

// If the step throws, nothing is appended and the three lists stay as they were.
template <class Step>
void WizardDrawing::Record(Step step)
{
    RecordedLink& recorded = Linked();
    step(*recorded.link);
    const RecordingLinkPlatform& platform = recorded.platform;
    commands_.insert(commands_.end(), platform.commands.begin(), platform.commands.end());
    commandBytes_.insert(commandBytes_.end(), platform.commandBytes.begin(), platform.commandBytes.end());
    const std::vector<std::string> lines = LinkLinesOf(platform);
    linkLines_.insert(linkLines_.end(), lines.begin(), lines.end());
}

capture::Trace& WizardDrawing::Tracing()
{
    if (!trace_)
        throw std::logic_error("no segment is being traced");
    return *trace_;
}

void WizardDrawing::StartEndPoints()
{
    pass_.StartEndPoints();
    Record([](gislink::Link& link) { capture::EraseEndPointMarks(link); });
}

void WizardDrawing::AddEndPoint(const geometry::MapPoint& at)
{
    // Checked before linking, so a refused point leaves no trace in the record.
    if (!capture::EndPointRoomLeft(state_))
        throw std::logic_error("no room for another end point");
    // The GIS reports a bare map click with z 0, and the entered elevation replaces it.
    Record([&](gislink::Link& link) {
        capture::MakeWorkOverlayForFirstEndPoint(link, state_);
        capture::StoreEndPoint(link, state_, {at.x, at.y, 0}, at.z, 0);
    });
}

bool WizardDrawing::TakeBackEndPoint()
{
    bool taken = false;
    Record([&](gislink::Link& link) { taken = capture::TakeBackEndPoint(link, state_); });
    return taken;
}

// Passes on the number of end points and not their positions: three stored points become three
// default ones.
void WizardDrawing::EndEndPoints() { pass_.SetEndPoints(std::vector<dataset::EndPoint>(state_.gEndPointCount)); }

void WizardDrawing::BeginSegment(int from, int to)
{
    // End points are numbered from 1: with two stored, 1 and 2 are accepted, 0 and 3 throw. The
    // range is checked before the casts to eight bits below, which could otherwise wrap.
    if (from < 1 || to < 1 || from > state_.gEndPointCount || to > state_.gEndPointCount || trace_)
        throw std::logic_error("a segment runs between two stored end points, one at a time");
    state_.gUpstreamEndPoint = static_cast<std::uint8_t>(from);
    state_.gDownstreamEndPoint = static_cast<std::uint8_t>(to);
    capture::ChooseTraceDirection(state_, 0);
    // Set after the ends and the direction, which BeginTrace receives through state_, and before
    // Record, whose step uses *trace_.
    trace_ = capture::BeginTrace(state_);
    Record([&](gislink::Link& link) { capture::StartSegmentDrawing(link, *trace_); });
}

void WizardDrawing::ClickPoint(const geometry::MapPoint& at)
{
    // Called for its check: without an open segment it throws before *trace_ is touched.
    Tracing();
    Record([&](gislink::Link& link) { capture::RecordClickedPoint(link, state_, *trace_, at); });
}

void WizardDrawing::ElevationPoint(const geometry::MapPoint& clicked, double elevation)
{
    Tracing();
    // Only the leg is given the link; the elevation point goes into state_ and the trace, so it
    // adds no commands of its own.
    Record([&](gislink::Link& link) {
        capture::DrawLegToClick(link, state_, *trace_, clicked);
        capture::RecordElevationPoint(state_, *trace_, clicked, elevation);
    });
}

bool WizardDrawing::TakeBackPoint()
{
    bool taken = false;
    Record([&](gislink::Link& link) { taken = capture::TakeBackTracedPoint(link, state_, Tracing()); });
    return taken;
}

// The trace stays open afterwards, so KeepSegment or DiscardSegment must follow before another
// BeginSegment.
void WizardDrawing::FinishSegment()
{
    Record([&](gislink::Link& link) { capture::FinishTrace(link, state_, Tracing()); });
}

// Sends nothing to the GIS: the segment's drawing stays as it is and only the pass moves on.
void WizardDrawing::KeepSegment()
{
    Tracing();
    pass_.KeepSegment({});
    trace_.reset();
}

void WizardDrawing::DiscardSegment()
{
    Tracing();
    Record([&](gislink::Link& link) { capture::DiscardSegmentDrawing(link, state_); });
    trace_.reset();
}

void WizardDrawing::RemoveWorkOverlay()
{
    Record([](gislink::Link& link) { capture::RemoveWorkOverlay(link); });
    // Cleared by hand, since the call above is given the link and not the state.
    state_.gWorkOverlay = false;
}

void WizardDrawing::RedrawPass()
{
    Record([&](gislink::Link& link) { capture::DrawPassWork(link, state_); });
}

// Forgets what was sent but not the state of the drawing, so a test can look at the next steps
// alone.
void WizardDrawing::ClearRecord()
{
    commands_.clear();
    commandBytes_.clear();
    linkLines_.clear();
}

WizardCommands EndPointMarkCommands(const geometry::MapPoint& at)
{
    return CommandsOf([&](gislink::Link& link) { capture::DrawEndPoint(link, at.x, at.y, at.z); });
}

WizardCommands LegCommands(int segment, const geometry::MapPoint& from, const geometry::MapPoint& to)
{
    return CommandsOf([&](gislink::Link& link) { capture::DrawLeg(link, capture::SegmentListName(segment), from, to); });
}

}  // namespace testing_support
