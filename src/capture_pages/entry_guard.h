#pragma once
// Holds a box to its entry rules for text that does not come as a key press: text pasted or
// dropped into it, and text an input method commits. Key presses stay with the page's own
// KeyPress filter. A refused text leaves the box as it was and calls `refused` (the page's beep).

#include <functional>
#include <string_view>

class QLineEdit;

namespace capture_pages {

struct EntryRules {
    // The box's whole text after a paste or a drop.
    std::function<bool(std::string_view text)> text;
    // The characters an input method commits, judged against the text as it stands.
    std::function<bool(std::u32string_view committed, std::string_view text)> commit;
};

// Also switches the input method off for the box: a number is typed as it stands on the keys,
// never converted to full-width first.
void GuardEntry(QLineEdit& box, EntryRules rules, std::function<void()> refused);

}  // namespace capture_pages
