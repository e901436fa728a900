/*
 * Keeps the state of the one pick that can run at a time and pairs each PickStarted notice with
 * one PickEnded, whether the pick is answered, withdrawn or replaced.
 */
#include "sis/engine/argument_pick.h"

#include <utility>

namespace sis {

void ArgumentPick::Arm()
{
    if (state_ == State::Waiting)  // a new pick replaces the one the user never answered
        events_.Notify(&EngineObserver::PickEnded);
    ++picks_;
    state_ = State::Armed;
    type_ = PickType::Esc;
    position_.clear();
}

void ArgumentPick::HandToUser()
{
    if (state_ != State::Armed)
        return;
    state_ = State::Waiting;
    events_.Notify(&EngineObserver::PickStarted);
}

void ArgumentPick::Withdraw()
{
    const bool wasWaiting = state_ == State::Waiting;
    // An answer already given stays, so a later poll still finds it.
    if (state_ == State::Armed || wasWaiting)
        state_ = State::Idle;
    if (wasWaiting)
        events_.Notify(&EngineObserver::PickEnded);
}

bool ArgumentPick::Answer(PickType type, std::string position)
{
    if (state_ != State::Waiting)
        return false;
    state_ = State::Given;
    type_ = type;
    position_ = std::move(position);
    events_.Notify(&EngineObserver::PickEnded);
    return true;
}

}  // namespace sis
