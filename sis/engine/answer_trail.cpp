#include "sis/engine/answer_trail.h"

#include <cmath>

namespace sis {

void AnswerTrail::Clicked(const Answer& answer)
{
    ended_ = false;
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

void AnswerTrail::LegDrawn()
{
    if (!answers_.empty())
        answers_.back().drewLeg = true;
}

void AnswerTrail::Clear()
{
    answers_.clear();
    ended_ = false;
}

std::optional<MapPoint> AnswerTrail::StartFor(double x, double y) const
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
