/*
 * Queues scripted inputs through chainable calls and feeds the engine one for each waiting pick,
 * in the order given.
 */
#include "sis/engine/scripted_user.h"

namespace sis {

ScriptedUser& ScriptedUser::ClickAt(double x, double y)
{
    script_.emplace_back(Click{x, y});
    return *this;
}

ScriptedUser& ScriptedUser::TraceTo(double x, double y)
{
    script_.emplace_back(Trace{x, y});
    return *this;
}

ScriptedUser& ScriptedUser::Press(UserKey key)
{
    script_.emplace_back(key);
    return *this;
}

void ScriptedUser::AnswerPick(Engine& engine)
{
    if (!engine.PickWaiting())
        return;
    if (script_.empty()) {
        if (!failure_)
            throw ScriptExhausted();
        // The callback is kept, so each further pick on an empty script calls it again.
        failure_();
        engine.Key(UserKey::Escape);
        return;
    }
    const Input input = script_.front();
    // Removed before the engine acts, so a nested AnswerPick would take the following input.
    script_.pop_front();
    if (const auto* click = std::get_if<Click>(&input))
        engine.Click(click->x, click->y);
    else if (const auto* trace = std::get_if<Trace>(&input))
        engine.TraceClick(trace->x, trace->y);
    else
        engine.Key(std::get<UserKey>(input));
}

}  // namespace sis
