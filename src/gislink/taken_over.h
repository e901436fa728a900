#pragma once
// The GIS held for a step: taken over when made, released with ReleaseFlag::ToUser when it
// goes, however the step ends, so that a take-over never lacks its release.

#include "gislink/link.h"

namespace gislink {

class TakenOver {
public:
    explicit TakenOver(Link& link) : link_(link), granted_(GisTakeOver(link)) {}
    ~TakenOver()
    {
        if (held_)
            GisRelease(link_, ReleaseFlag::ToUser);
    }
    TakenOver(const TakenOver&) = delete;
    TakenOver& operator=(const TakenOver&) = delete;

    // Around a window of the program's own in the middle of a step: the user works in it, then
    // the step goes on with the GIS taken over again. Each does nothing when already done.
    void Release()
    {
        if (!held_)
            return;
        GisRelease(link_, ReleaseFlag::ToUser);
        held_ = false;
    }
    void TakeOverAgain()
    {
        if (held_)
            return;
        granted_ = GisTakeOver(link_);
        held_ = true;
    }

    bool Held() const { return held_; }
    // Whether the GIS answered the latest take-over with 0; the step's commands run either way.
    bool Granted() const { return granted_; }

private:
    Link& link_;
    bool granted_;
    bool held_ = true;
};

}  // namespace gislink
