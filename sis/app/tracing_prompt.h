#pragma once
// The prompt line's text: the linked program's prompt, with what tracing adds to it.

#include <QString>

#include <string_view>

namespace sis {

struct TracingState {
    bool on = false;
    // The last run stopped short of an end point mark.
    bool shortOfMark = false;
};

QString PromptLineText(std::string_view promptUtf8, const TracingState& tracing);

}  // namespace sis
