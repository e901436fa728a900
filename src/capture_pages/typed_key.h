#pragma once
// The character a key press types, as a box's key filter judges it.

#include <optional>

class QKeyEvent;

namespace capture_pages {

// nullopt for a key that types nothing (arrows, Delete, Home) and for Tab, which moves the focus
// before any box sees it. Backspace types 8, Enter 13, Esc 27.
std::optional<char32_t> TypedCharacter(const QKeyEvent& event);

// Enter and Esc: on a page they belong to its default and cancel buttons, not to a box.
bool IsEnterOrEsc(const QKeyEvent& event);

}  // namespace capture_pages
