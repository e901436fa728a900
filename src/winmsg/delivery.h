#pragma once
// What a window's handler is given: the message, and what it may do besides returning its
// result (answer later, reach its window's atom table).

#include "winmsg/atom_table.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace winmsg {

using Handle = std::uint32_t;
using Atom = std::uint16_t;

struct Message {
    Handle window = 0;
    std::uint32_t message = 0;
    std::uint32_t wParam = 0;
    std::int32_t lParam = 0;
};

// The answer to one sent message, given after its handler has returned. Dropping it unanswered
// answers 0, so a sender never waits on a reply that nobody will give.
class DeferredReply {
public:
    DeferredReply() = default;
    DeferredReply(DeferredReply&& other) noexcept;
    DeferredReply& operator=(DeferredReply&& other) noexcept;
    ~DeferredReply();

    // Only the first answer counts.
    void Answer(std::int32_t result);
    bool Pending() const { return static_cast<bool>(deliver_); }

private:
    friend class Delivery;
    explicit DeferredReply(std::function<void(std::int32_t)> deliver) : deliver_(std::move(deliver)) {}

    std::function<void(std::int32_t)> deliver_;
};

// What a handler may do with the message in hand besides returning its result.
class Delivery {
public:
    bool Posted() const { return posted_; }
    // The window's atom table; nullptr unless the window hosts atoms.
    AtomTable* Atoms() const { return atoms_; }
    // The atom of a reply text for the sender to read: it belongs to the sender's connection and
    // is reclaimed if not read in time. 0 when the table is full or the window hosts no atoms.
    Atom AddReplyAtom(std::string_view text) const { return atoms_ ? atoms_->AddReply(text, sender_) : 0; }
    // Answer later instead: the handler's return value is then ignored. For a posted message the
    // reply answers nobody.
    DeferredReply Defer();

private:
    friend class Endpoint;  // the only one to hand out deliveries
    // An empty deliver stands for a posted message.
    Delivery(AtomTable* atoms, std::function<void(std::int32_t)> deliver, AtomOwner sender)
        : atoms_(atoms), deliver_(std::move(deliver)), posted_(!deliver_), sender_(sender)
    {
    }

    AtomTable* atoms_;
    std::function<void(std::int32_t)> deliver_;
    bool posted_;
    AtomOwner sender_;
    bool deferred_ = false;
};

using Handler = std::function<std::int32_t(const Message&, Delivery&)>;

}  // namespace winmsg
