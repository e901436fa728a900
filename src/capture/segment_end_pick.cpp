/*
 * Runs the two picks of a segment as one small state machine: which_ holds whose turn it is, and
 * complete_ tells a finished pair from an Esc. TakeOver has to come before Resume, which hands
 * this object to the pick loop. A click that names no end point leaves which_ unchanged, so the
 * next Resume asks for the same end again.
 */
#include "capture/segment_end_pick.h"

#include "capture/segments.h"
#include "dataset/work_state.h"

namespace capture {
namespace {

constexpr std::string_view kUpstreamPrompt = "上流側の端点を選択して下さい．＜[Esc]キーで中止＞";
constexpr std::string_view kDownstreamPrompt = "下流側の端点を選択して下さい．[Esc]キーで中止";

}  // namespace

SegmentEndPick::SegmentEndPick(gislink::Link& link, dataset::WorkState& state, LetEventsRun letEventsRun)
    : link_(link), state_(state), letEventsRun_(std::move(letEventsRun))
{
}

void SegmentEndPick::TakeOver() { held_.emplace(link_); }

Next SegmentEndPick::Resume()
{
    // held_ is empty before TakeOver and after Esc or a lost GIS, so a Resume then picks nothing.
    if (!held_)
        return Next::Done;
    held_->TakeOverAgain();
    const Next next = PickUntilThePagesTurn(*this, link_, letEventsRun_);
    // A complete pair needs no clearing up here, as Take did it at the downstream click.
    if ((next == Next::Done && !complete_) || next == Next::GisGone) {
        gislink::GisPrompt(link_, "");
        held_.reset();
    }
    return next;
}

PickRequest SegmentEndPick::Ask() const
{
    return {which_ == SegmentEnd::Upstream ? kUpstreamPrompt : kDownstreamPrompt, false, true};
}

Next SegmentEndPick::Take(const gislink::Pick& pick)
{
    if (complete_)
        return Next::Done;
    if (pick.outcome == gislink::PickOutcome::LinkLost)
        return Next::GisGone;
    if (!pick.Clicked())
        return Next::Done;
    // The downstream pick hands the GIS back whatever the click named.
    if (which_ == SegmentEnd::Downstream)
        gislink::GisPrompt(link_, "");
    const std::optional<int> n = IdentifyEndPoint(state_, pick.at);
    // After a good upstream click the GIS stays held, since the downstream pick follows directly.
    // Release leaves held_ filled, which Resume needs to take over again.
    if ((which_ == SegmentEnd::Downstream || !n) && held_)
        held_->Release();
    if (!n)
        return Next::NotAnEndPoint;
    if (which_ == SegmentEnd::Upstream) {
        state_.gUpstreamEndPoint = static_cast<std::uint8_t>(*n);
        which_ = SegmentEnd::Downstream;
        return Next::Pick;
    }
    state_.gDownstreamEndPoint = static_cast<std::uint8_t>(*n);
    complete_ = true;
    return Next::Done;
}

}  // namespace capture
