#pragma once
// What every capture step has in common: the pick it asks the GIS for, what it wants next once
// the GIS has answered, and the loop of prompts and picks that runs until the page has a part.

#include "gislink/argument_pick.h"
#include "gislink/commands.h"

#include <functional>
#include <string_view>

namespace capture {

// What a step wants once it has taken an answer.
enum class Next {
    Pick,                   // another pick (the loop's own; never handed to a page)
    AskLocation,            // the location dialog for the click just recorded
    AskElevation,           // the elevation dialog for the point just drawn
    ConfirmElevationPoint,  // Enter: the question whether an elevation point follows
    NotAnEndPoint,          // the click named no end point: the warning, then the same pick again
    RefuseAtLimit,          // a count is full: the limit's box, and nothing changed
    NothingToTakeBack,      // take-back with nothing recorded: the box
    Done,                   // the step is over (its result says whether it was completed)
    GisGone,                // the link is lost: over, as Esc would have ended it
};

// One pick: the prompt written first, whether the keys end it too (GisGetPositionOrKey) or only
// a click or Esc (GisGetPosition), and whether the program's events run before the wait.
struct PickRequest {
    std::string_view prompt;
    bool keys = false;
    bool letEventsRun = true;
};

// The program's pending window events, run where a page ran them before a pick.
using LetEventsRun = std::function<void()>;

// Prompt, pick and the step's answer, until the step wants something other than a pick.
template <class Step>
Next PickUntilThePagesTurn(Step& step, gislink::Link& link, const LetEventsRun& letEventsRun)
{
    for (;;) {
        const PickRequest ask = step.Ask();
        gislink::GisPrompt(link, ask.prompt);
        if (ask.letEventsRun && letEventsRun)
            letEventsRun();
        const Next next = step.Take(ask.keys ? gislink::GisGetPositionOrKey(link) : gislink::GisGetPosition(link));
        if (next != Next::Pick)
            return next;
    }
}

}  // namespace capture
