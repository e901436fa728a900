#pragma once
// What the wizard sends the GIS as it draws, got by running its own plain capture steps
// (capture/end_points.h, capture/segments.h, capture/map_drawing.h) over the recording link
// platform. The GIS's tests and the interpreter fuzzer's harness give the GIS exactly these
// texts, so they follow the wizard when its drawing changes.
//
// A step points the process's one link at a recording platform of this file's own while it
// runs: record before a test links to anything else, never in the middle of that.

#include "capture/geographic.h"
#include "capture/segments.h"
#include "dataset/pass_model.h"
#include "dataset/work_state.h"

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

using WizardCommands = std::vector<std::string>;

// One capture pass as the pages drive the plain steps, the dialogs' answers given as arguments.
// Every step adds what it sent to the record, in order.
class WizardDrawing {
public:
    WizardDrawing();
    ~WizardDrawing();
    WizardDrawing(const WizardDrawing&) = delete;
    WizardDrawing& operator=(const WizardDrawing&) = delete;

    // The start of an end point run: the marks of an earlier run leave the map.
    void StartEndPoints();
    // A click at at.x, at.y entered with the elevation at.z: the next end point, its mark drawn;
    // the run's first end point makes the working overlay first.
    void AddEndPoint(const geometry::MapPoint& at);
    // False when there was none to take back.
    bool TakeBackEndPoint();
    // The end points stand: they become the point table's dataset part.
    void EndEndPoints();

    // A segment traced from end point `from` to end point `to` (numbers from 1): its list
    // emptied, nothing selected.
    void BeginSegment(int from, int to);
    // A plain click; its z is not kept (the wizard records the point without elevation).
    void ClickPoint(const geometry::MapPoint& at);
    // A click taken as an elevation point: its leg drawn to the clicked position, the point kept
    // with the elevation entered afterwards.
    void ElevationPoint(const geometry::MapPoint& clicked, double elevation);
    // False when only the starting end point was there.
    bool TakeBackPoint();
    // Esc: the closing leg to the finishing end point.
    void FinishSegment();
    // The segment kept (counted; its lines, which need the GIS's conversions, are not made).
    void KeepSegment();
    // The segment's legs leave the map.
    void DiscardSegment();

    // Clear overlay, or Begin of a new pass.
    void RemoveWorkOverlay();
    // The pass's work drawn again whole, as into a GIS started afresh.
    void RedrawPass();
    const dataset::WorkState& State() const { return state_; }

    // Every command text sent so far (UTF-8, as gislink::CommandText writes them).
    const WizardCommands& Commands() const { return commands_; }
    // The same as the CP932 bytes that travelled.
    const WizardCommands& CommandBytes() const { return commandBytes_; }
    // Everything sent so far as the lines of the interpreter fuzzer's input: each command text in
    // CP932, a take-over as "takeover", a release as "release N", a poll as "poll N".
    const std::vector<std::string>& LinkLines() const { return linkLines_; }
    // Forgets what was recorded so far; the pass stays where it is.
    void ClearRecord();

private:
    template <class Step>
    void Record(Step step);
    capture::Trace& Tracing();

    dataset::WorkState state_;
    dataset::PassModel pass_{state_};
    std::optional<capture::Trace> trace_;
    WizardCommands commands_;
    WizardCommands commandBytes_;
    std::vector<std::string> linkLines_;
};

// One end point's mark at `at`, with nothing around it.
WizardCommands EndPointMarkCommands(const geometry::MapPoint& at);
// One leg of segment `segment`'s list from `from` to `to`, with nothing around it.
WizardCommands LegCommands(int segment, const geometry::MapPoint& from, const geometry::MapPoint& to);

}  // namespace testing_support
