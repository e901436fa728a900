#include "sis/engine/answer_trail.h"

#include <cmath>

namespace sis {

void AnswerTrail::Clicked(const Answer& answer)
{
    answers_.push_back(answer);
    if (answers_.size() > kKept)
        answers_.pop_front();
}

void AnswerTrail::TookBack()
{
    if (!answers_.empty() && !answers_.back().mark)
        answers_.pop_back();
}

std::optional<MapPoint> AnswerTrail::StartFor(double x, double y) const
{
    if (answers_.empty())
        return std::nullopt;
    const Answer& last = answers_.back();
    if (answers_.size() >= 2 && last.mark) {
        const Answer& before = answers_[answers_.size() - 2];
        if (before.mark && std::hypot(before.at.x - x, before.at.y - y) < std::hypot(last.at.x - x, last.at.y - y))
            return before.at;
    }
    return last.at;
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
