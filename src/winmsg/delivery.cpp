/*
 * Passes the right to answer a message from holder to holder, so that it is used at most once.
 */
#include "winmsg/delivery.h"

#include <utility>

namespace winmsg {

DeferredReply::DeferredReply(DeferredReply&& other) noexcept : deliver_(std::exchange(other.deliver_, {})) {}

DeferredReply& DeferredReply::operator=(DeferredReply&& other) noexcept
{
    if (this != &other) {
        Answer(0);
        deliver_ = std::exchange(other.deliver_, {});
    }
    return *this;
}

DeferredReply::~DeferredReply() { Answer(0); }

void DeferredReply::Answer(std::int32_t result)
{
    // Emptied before the call, so a second Answer, even one made from inside deliver, finds
    // nothing to call.
    if (auto deliver = std::exchange(deliver_, {}))
        deliver(result);
}

DeferredReply Delivery::Defer()
{
    deferred_ = true;
    return DeferredReply(std::exchange(deliver_, {}));
}
}  // namespace winmsg
