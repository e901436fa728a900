/*
 * Hands out queued answers one per pick and counts the clicks given from the latest run. Next
 * marks an answer as out, and PickAsked then judges by MapChanged whether it was kept. Other input
 * ends the run, so its count no longer matters.
 */
#include "sis/engine/pick_queue.h"

#include <utility>

namespace sis {

void PickQueue::StartRun(std::deque<Entry> points, bool endsOnMark)
{
    entries_ = std::move(points);
    runAnswered_ = 0;
    afterRun_ = true;
    endsOnMark_ = endsOnMark;
}

std::optional<PickQueue::Entry> PickQueue::Next()
{
    if (entries_.empty())
        return std::nullopt;
    Entry next = std::move(entries_.front());
    entries_.pop_front();
    if (afterRun_ && next.type == gislink::PickType::Click)
        ++runAnswered_;
    answerOut_ = true;
    mapChanged_ = false;
    return next;
}

void PickQueue::TakeBack()
{
    // Read before OtherInput zeroes it: three answered clicks queue three take-backs, and a second
    // Backspace queues one.
    const std::size_t count = afterRun_ && runAnswered_ > 0 ? runAnswered_ : 1;
    OtherInput();
    entries_.clear();
    for (std::size_t i = 0; i < count; ++i)
        entries_.push_back(Entry{gislink::PickType::TakeBack, {}, {}});
}

bool PickQueue::Escape()
{
    const bool dropped = !entries_.empty();
    Clear();
    return dropped;
}

void PickQueue::OtherInput()
{
    afterRun_ = false;
    runAnswered_ = 0;
    endsOnMark_ = false;
}

void PickQueue::Clear()
{
    entries_.clear();
    OtherInput();
    answerOut_ = false;
}

void PickQueue::PickAsked()
{
    // Needs mapChanged_ to cover only the time since Next, which clears it.
    if (answerOut_ && !mapChanged_) {
        // The point was not kept: a take-back of the run leaves it out.
        if (afterRun_ && runAnswered_ > 0)
            --runAnswered_;
        entries_.clear();
    }
    answerOut_ = false;
}

}  // namespace sis
