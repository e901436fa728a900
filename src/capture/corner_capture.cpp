/*
 * Gathers four map clicks through the shared prompt-and-pick loop, which calls back into Ask and
 * Take until the last corner, Esc or a lost link ends it.
 */
#include "capture/corner_capture.h"

#include "gislink/taken_over.h"

namespace capture {
namespace {

constexpr std::string_view kPrompt = "図郭の四隅の位置をクリックして下さい．＜[Esc]キーで中止＞";

}  // namespace

Next CornerCapture::Run()
{
    const gislink::TakenOver held(link_);
    const Next next = PickUntilThePagesTurn(*this, link_, letEventsRun_);
    if (!Complete())
        gislink::GisPrompt(link_, "");
    return next;
}

PickRequest CornerCapture::Ask() const { return {kPrompt, false, true}; }

Next CornerCapture::Take(const gislink::Pick& pick)
{
    // With four corners already held, a further pick is ignored, so the index below stays within 0
    // to 3.
    if (Complete())
        return Next::Done;
    switch (pick.outcome) {
    case gislink::PickOutcome::Click:
        corners_[clicked_++] = pick.at;
        return Complete() ? Next::Done : Next::Pick;
    case gislink::PickOutcome::LinkLost: return Next::GisGone;
    default: return Next::Done;  // Esc: abandoned
    }
}

}  // namespace capture
