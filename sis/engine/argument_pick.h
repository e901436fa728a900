#pragma once
// The argument pick: the client switches the GIS to "AComGetArg", hands it to the user with a
// release with 0, and polls until the user has clicked or pressed Esc, Enter or take-back.
//
//   idle --Arm--> armed --HandToUser--> waiting --Answer--> given --Arm--> armed ...
//                   \______________________/
//                     Withdraw (release with 1) --> idle

#include "gislink/argument_pick.h"
#include "sis/engine/engine_observer.h"

#include <cstdint>
#include <string>

namespace sis {

using gislink::PickType;

class ArgumentPick {
public:
    enum class State { Idle, Armed, Waiting, Given };

    explicit ArgumentPick(const ObserverList& events) : events_(events) {}

    // "_NumArg&": the number the next pick will carry; every pick takes a new, higher one.
    std::int32_t NextNumber() const { return picks_ + 1; }
    // The number of the pick armed, waiting or given last; 0 before the first.
    std::int32_t Number() const { return picks_; }

    void Arm();
    // The user may answer only now.
    void HandToUser();
    void Withdraw();
    // False, and nothing changes, unless the pick is waiting. The position is the "_ArgPos$"
    // text of a click, empty for a key.
    bool Answer(PickType type, std::string position);

    State Current() const { return state_; }
    bool Waiting() const { return state_ == State::Waiting; }
    // "_TypeArg&" and "_ArgPos$" of the last answer.
    PickType Type() const { return type_; }
    const std::string& Position() const { return position_; }

private:
    const ObserverList& events_;
    State state_ = State::Idle;
    std::int32_t picks_ = 0;
    PickType type_ = PickType::Esc;
    std::string position_;
};

}  // namespace sis
