#pragma once
// The positions the user's clicks gave the client, newest last, as far as the client kept them:
// a take-back answered takes the newest back. A course traced by the next click starts at the
// newest, while the client is tracing a segment: after a click it drew a leg to, or right after
// a segment's two end points were picked (the newest two both end point marks). Only the client
// knows which of the two its trace starts from; the course starts at the one its first leg left
// from when one was drawn (the trace taken back to its start), else at the other one when the
// click lands on one of them, else at the nearer. Never after an Esc or an Enter, until the next
// click.

#include "sis/engine/map_types.h"

#include <array>
#include <cstddef>
#include <deque>
#include <optional>

namespace sis {

class AnswerTrail {
public:
    // Enough for a trace at the client's longest (its table holds 32767 points).
    static constexpr std::size_t kKept = 1 << 16;

    struct Answer {
        MapPoint at;
        // The click gave an end point mark's own position.
        bool mark = false;
        // 1 to 4 when it landed on that corner of the sheet's frame.
        int corner = 0;
        // The client drew a line after this answer.
        bool drewLeg = false;
    };

    void Clicked(const Answer& answer);
    // A take-back answered. An end point mark stays: the client's trace never records one, and
    // its take-back with nothing traced takes nothing.
    void TookBack();
    // Esc answered: the client's series of points is over.
    void Ended() { ended_ = true; }
    // Enter answered: the client asks next for the point an elevation goes with, which is the
    // user's own click, not the end of a course.
    void Entered() { ended_ = true; }
    // The client drew a line, from `from` (its first vertex).
    void LegDrawn(const std::optional<MapPoint>& from = std::nullopt);
    void Clear();

    // Where a course traced to (x, y) starts; nullopt when the client is not tracing a segment.
    // `landsOn`: the end point mark the click snaps to, if any.
    std::optional<MapPoint> StartFor(double x, double y, const std::optional<MapPoint>& landsOn = std::nullopt) const;
    // Which of the frame's corners (1 to 4) clicks landed on.
    std::array<bool, 4> CornersClicked() const;
    std::size_t Size() const { return answers_.size(); }

private:
    std::deque<Answer> answers_;
    bool ended_ = false;
    // Where the segment's first leg left from: one of its two end points.
    std::optional<MapPoint> segmentStart_;
};

}  // namespace sis
