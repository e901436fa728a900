/*
 * Sorts key presses for the boxes' key filters: which character a key types, and whether it is
 * Enter or Esc.
 */
#include "capture_pages/typed_key.h"

#include <QKeyEvent>

namespace capture_pages {

std::optional<char32_t> TypedCharacter(const QKeyEvent& event)
{
    // Tab can carry a text of its own, so the key code rules it out first.
    if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab)
        return std::nullopt;
    const QList<uint> characters = event.text().toUcs4();
    if (characters.isEmpty())
        return std::nullopt;
    return static_cast<char32_t>(characters.front());
}

bool IsEnterOrEsc(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter || event.key() == Qt::Key_Escape;
}

}  // namespace capture_pages
