#pragma once
// The keys that answer an argument pick: Esc stops (type 0), Enter, on either key, goes on
// (type 1), Backspace takes back the last input (type 2). A click is type 3.

#include "sis/engine/engine.h"

#include <optional>

namespace sis {

// nullopt for a key that answers no pick (it keeps its ordinary meaning).
std::optional<UserKey> PickKeyFor(int qtKey);

}  // namespace sis
