/*
 * Translates Qt key codes into the engine's pick answers; a key other than the four listed gives
 * nullopt.
 */
#include "sis/app/pick_keys.h"

#include <QtCore/qnamespace.h>

namespace sis {

std::optional<UserKey> PickKeyFor(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Escape: return UserKey::Escape;
    case Qt::Key_Return:
    case Qt::Key_Enter: return UserKey::Enter;
    case Qt::Key_Backspace: return UserKey::TakeBack;
    default: return std::nullopt;
    }
}

}  // namespace sis
