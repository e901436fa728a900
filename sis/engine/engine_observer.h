#pragma once
// What a map window or a transport hears of the engine: every change it may have to show, and
// the arrival of user input, so that a transport holding back a poll's answer can send it at once.

#include "sis/engine/map_types.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sis {

using WindowHandle = std::uint32_t;

class EngineObserver {
public:
    virtual ~EngineObserver() = default;

    virtual void ItemAdded(const Item&) {}
    // A line grew by one vertex.
    virtual void ItemChanged(const Item&) {}
    virtual void ItemRemoved(ItemId) {}
    virtual void PromptChanged(std::string_view /*utf8*/) {}
    virtual void RedrawRequested() {}
    // The user was handed a pick and may now answer it.
    virtual void PickStarted() {}
    // The pick was answered, or withdrawn by a release with 1.
    virtual void PickEnded() {}
    virtual void TakenOver(WindowHandle) {}
    virtual void Released(std::uint32_t /*flag*/) {}
    // A click or key arrived, whether or not it answered a pick.
    virtual void UserInput() {}
    // Positions are converted in another coordinate system than the sheet says it is drawn in
    // (once for each such system): what to tell the user.
    virtual void SheetCrsDiffers(std::string_view /*utf8*/) {}
};

// The engine's observers; the parts of the engine report through it.
class ObserverList {
public:
    void Add(EngineObserver& observer) { observers_.push_back(&observer); }
    void Remove(EngineObserver& observer) { std::erase(observers_, &observer); }

    // Observers may add or remove observers while they are told: each event goes to those
    // registered when it began.
    template <class... Params, class... Args>
    void Notify(void (EngineObserver::*event)(Params...), const Args&... args) const
    {
        const auto observers = observers_;
        for (EngineObserver* observer : observers)
            (observer->*event)(args...);
    }

private:
    std::vector<EngineObserver*> observers_;
};

}  // namespace sis
