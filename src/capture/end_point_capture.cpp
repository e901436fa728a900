/*
 * Runs the end-point clicks as a loop that stops for the page's dialogs and can be picked up
 * again. Start and Continue take the GIS over afresh, while Resume goes on with a run that is only
 * paused. The optional hold carries that state between calls: present but released means paused
 * for a dialog, empty means the run is over.
 */
#include "capture/end_point_capture.h"

#include "capture/end_points.h"
#include "capture/map_drawing.h"
#include "dataset/work_state.h"

namespace capture {
namespace {

constexpr std::string_view kClickPrompt = "端点の位置をクリックして下さい．＜[Esc]キーで入力終了＞";

}  // namespace

EndPointCapture::EndPointCapture(gislink::Link& link, dataset::WorkState& state, LetEventsRun letEventsRun)
    : link_(link), state_(state), letEventsRun_(std::move(letEventsRun))
{
}

Next EndPointCapture::Start()
{
    held_.emplace(link_);
    // The end points of an earlier run leave the map.
    EraseEndPointMarks(link_);
    return PickOn();
}

Next EndPointCapture::Continue()
{
    held_.emplace(link_);
    return PickOn();
}

Next EndPointCapture::Resume()
{
    if (!held_)
        return Next::Done;
    // After NothingToTakeBack the GIS was never released, so this block is skipped and picking
    // goes straight on.
    if (!held_->Held()) {
        if (letEventsRun_)
            letEventsRun_();
        held_->TakeOverAgain();
    }
    return PickOn();
}

Next EndPointCapture::PickOn()
{
    const Next next = PickUntilThePagesTurn(*this, link_, letEventsRun_);
    switch (next) {
    case Next::AskLocation:
    case Next::RefuseAtLimit:
        gislink::GisPrompt(link_, "");
        // Released but not reset, since Resume treats an empty hold as a finished run and would
        // return Done.
        held_->Release();
        break;
    case Next::Done:
    case Next::GisGone:
        gislink::GisPrompt(link_, "");
        held_.reset();
        break;
    default: break;
    }
    return next;
}

PickRequest EndPointCapture::Ask() const { return {kClickPrompt, true, true}; }

Next EndPointCapture::Take(const gislink::Pick& pick)
{
    switch (pick.outcome) {
    case gislink::PickOutcome::Click:
        clicked_ = pick.at;
        // The count is a byte: past it the click is dropped, and Esc still ends the run.
        return EndPointRoomLeft(state_) ? Next::AskLocation : Next::RefuseAtLimit;
    case gislink::PickOutcome::TakeBack: return TakeBackEndPoint(link_, state_) ? Next::Pick : Next::NothingToTakeBack;
    // Enter adds nothing here; the loop just prompts again.
    case gislink::PickOutcome::Enter: return Next::Pick;
    case gislink::PickOutcome::Esc: return Next::Done;
    case gislink::PickOutcome::LinkLost: return Next::GisGone;
    }
    return Next::Pick;
}

}  // namespace capture
