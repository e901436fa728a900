#pragma once
// Answers waiting for the client's next picks: the points of a traced run, one a pick, as a
// scripted user's lines answer them, or the take-backs that undo a run. Where the points come
// from is the caller's; the queue holds the rules:
// - Backspace right after a run takes back as many points as the run answered (and drops what
//   it had not answered yet); any later Backspace is one take-back;
// - Esc drops what is left, answering nothing;
// - the queue is dropped when the client withdraws its pick, and when it asks again without
//   having changed the map for the answer just given (it refused the point: its table is full).

#include "sis/engine/answer_trail.h"
#include "gislink/argument_pick.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace sis {

class PickQueue {
public:
    struct Entry {
        gislink::PickType type = gislink::PickType::Click;
        std::string position;  // "_ArgPos$" of a click
        AnswerTrail::Answer answer;
    };

    // A new run replaces whatever was left of the last one. `endsOnMark`: the run stops short
    // of the end point mark it was clicked on.
    void StartRun(std::deque<Entry> points, bool endsOnMark);
    // The next answer, for a pick that waits.
    std::optional<Entry> Next();
    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }

    // Backspace: queues the take-backs it stands for.
    void TakeBack();
    // Esc: true when it dropped answers (and so answers no pick itself).
    bool Escape();
    // Any other input of the user's: the run is no longer the last thing done.
    void OtherInput();
    void Clear();

    // The client drew or deleted something on the map.
    void MapChanged() { mapChanged_ = true; }
    // The client asks for another pick: a queued answer that changed nothing was refused.
    void PickAsked();

    // The last run stopped short of an end point mark, and nothing was done since.
    bool EndsOnMark() const { return endsOnMark_; }

private:
    std::deque<Entry> entries_;
    // Points of the last run answered, while it is the last thing done.
    std::size_t runAnswered_ = 0;
    bool afterRun_ = false;
    bool endsOnMark_ = false;
    // A queued answer was given and the client has not yet asked again.
    bool answerOut_ = false;
    bool mapChanged_ = false;
};

}  // namespace sis
