/*
 * Runs one trace as a small state machine: the mode decides which prompt Ask gives and how Take
 * treats a pick, and the returned Next tells the page whether to show a box, ask something or
 * stop. An elevation point goes through two modes, the pick and then the wait for its value, and
 * is recorded only in Resume. TakeOver comes before Start, and the take-over lasts across the
 * page's boxes until the trace ends.
 */
#include "capture/trace_capture.h"

#include "dataset/work_state.h"

namespace capture {
namespace {

constexpr std::string_view kRecordPrompt = "座標を記録する点でクリックして下さい．＜[Esc]キーで終了＞";
constexpr std::string_view kElevationPointPrompt = "標高値を入力する地点でクリックして下さい．＜[Esc]キーで中止＞";

}  // namespace

TraceCapture::TraceCapture(gislink::Link& link, dataset::WorkState& state, LetEventsRun letEventsRun)
    : link_(link), state_(state), letEventsRun_(std::move(letEventsRun)), trace_(BeginTrace(state))
{
}

TraceCapture::TraceCapture(gislink::Link& link, dataset::WorkState& state, LetEventsRun letEventsRun, Trace resumed)
    : link_(link), state_(state), letEventsRun_(std::move(letEventsRun)), trace_(std::move(resumed))
{
}

void TraceCapture::TakeOver() { held_.emplace(link_); }

Next TraceCapture::Start()
{
    StartSegmentDrawing(link_, trace_);
    DrawTraceSoFar(link_, state_, trace_);
    return PickOn();
}

Next TraceCapture::Resume()
{
    if (mode_ == Mode::ElevationAsked) {
        RecordElevationPoint(state_, trace_, clicked_, elevation_.value_or(kNoElevation));
        // Emptied so that a later elevation point left without a value does not get this one's.
        elevation_.reset();
        mode_ = Mode::Recording;
    }
    return PickOn();
}

Next TraceCapture::PickOn()
{
    const Next next = PickUntilThePagesTurn(*this, link_, letEventsRun_);
    // Any other answer only pauses the trace for the page, so the GIS stays taken over until
    // Resume.
    if (next == Next::Done || next == Next::GisGone) {
        gislink::GisPrompt(link_, "");
        held_.reset();
    }
    return next;
}

PickRequest TraceCapture::Ask() const
{
    // The elevation point's pick lets no events run before it: the question box has just closed.
    if (mode_ == Mode::ElevationPoint)
        return {kElevationPointPrompt, false, false};
    return {kRecordPrompt, true, true};
}

Next TraceCapture::Take(const gislink::Pick& pick)
{
    return mode_ == Mode::ElevationPoint ? TakeElevationPoint(pick) : TakeRecorded(pick);
}

// A refused click leaves the trace as it was; Esc can still close it.
Next TraceCapture::TakeRecorded(const gislink::Pick& pick)
{
    switch (pick.outcome) {
    case gislink::PickOutcome::Click:
        if (!TracedPointRoomLeft(trace_))
            return Next::RefuseAtLimit;
        RecordClickedPoint(link_, state_, trace_, pick.at);
        return Next::Pick;
    case gislink::PickOutcome::Enter: return Next::ConfirmElevationPoint;
    case gislink::PickOutcome::TakeBack:
        return TakeBackTracedPoint(link_, state_, trace_) ? Next::Pick : Next::NothingToTakeBack;
    case gislink::PickOutcome::Esc: FinishTrace(link_, state_, trace_); return Next::Done;
    // A lost link closes the trace as Esc does, so the table ends with the finishing end point
    // either way.
    case gislink::PickOutcome::LinkLost: FinishTrace(link_, state_, trace_); return Next::GisGone;
    }
    return Next::Pick;
}

// Esc (or a lost link, which the next pick meets again) drops the elevation point.
Next TraceCapture::TakeElevationPoint(const gislink::Pick& pick)
{
    // Set back first, so that the early returns below leave plain recording on; only a click that
    // still fits goes on to ElevationAsked.
    mode_ = Mode::Recording;
    if (!pick.Clicked())
        return Next::Pick;
    if (!TracedPointRoomLeft(trace_))
        return Next::RefuseAtLimit;
    clicked_ = pick.at;
    // Only the leg is drawn now. The count of recorded points stays as it is until Resume writes
    // the entry with its elevation.
    DrawLegToClick(link_, state_, trace_, clicked_);
    mode_ = Mode::ElevationAsked;
    return Next::AskElevation;
}

}  // namespace capture
