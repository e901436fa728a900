#include "sis/engine/answer_trail.h"

#include <cmath>

namespace sis {
namespace {

// The client's lines are drawn from the positions clicks gave it, as text: the same to the
// map's millimetre.
bool Same(const MapPoint& a, const MapPoint& b) { return std::hypot(a.x - b.x, a.y - b.y) < 0.001; }

}  // namespace

void AnswerTrail::Clicked(const Answer& answer)
{
    ended_ = false;
    // A mark picked: the ends of the next segment, whose start is not known yet.
    if (answer.mark)
        segmentStart_.reset();
    answers_.push_back(answer);
    answers_.back().drewLeg = false;
    if (answers_.size() > kKept)
        answers_.pop_front();
}

void AnswerTrail::TookBack()
{
    if (!answers_.empty() && !answers_.back().mark)
        answers_.pop_back();
}

void AnswerTrail::LegDrawn(const std::optional<MapPoint>& from)
{
    if (answers_.empty())
        return;
    answers_.back().drewLeg = true;
    // The first leg after a segment's two ends leaves from the one its trace starts at.
    const std::size_t n = answers_.size();
    if (from && n >= 3 && !answers_[n - 1].mark && answers_[n - 2].mark && answers_[n - 3].mark)
        for (const std::size_t end : {n - 3, n - 2})
            if (Same(*from, answers_[end].at))
                segmentStart_ = answers_[end].at;
}

void AnswerTrail::Clear()
{
    answers_.clear();
    ended_ = false;
    segmentStart_.reset();
}

std::optional<MapPoint> AnswerTrail::StartFor(double x, double y, const std::optional<MapPoint>& landsOn) const
{
    if (answers_.empty() || ended_)
        return std::nullopt;
    const Answer& last = answers_.back();
    if (last.drewLeg)
        return last.at;
    if (answers_.size() < 2 || !last.mark)
        return std::nullopt;
    const Answer& before = answers_[answers_.size() - 2];
    if (!before.mark)
        return std::nullopt;
    if (segmentStart_ && (Same(*segmentStart_, before.at) || Same(*segmentStart_, last.at)))
        return *segmentStart_;
    if (landsOn && Same(*landsOn, last.at))
        return before.at;
    if (landsOn && Same(*landsOn, before.at))
        return last.at;
    return std::hypot(before.at.x - x, before.at.y - y) < std::hypot(last.at.x - x, last.at.y - y) ? before.at : last.at;
}

std::array<bool, 4> AnswerTrail::CornersClicked() const
{
    std::array<bool, 4> clicked{};
    for (const Answer& a : answers_)
        if (a.corner >= 1 && a.corner <= 4)
            clicked[static_cast<std::size_t>(a.corner - 1)] = true;
    return clicked;
}

}  // namespace sis
