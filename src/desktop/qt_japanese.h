#pragma once
// Qt's own texts in Japanese, like every other text of the program: the buttons of the boxes
// ("はい(&Y)", "いいえ(&N)", "キャンセル") and the save dialog. The translation is built into the
// program, so it does not depend on where Qt is installed.

namespace desktop {

// Once, before the first window. False when the built-in translation could not be read.
bool InstallQtJapanese();

}  // namespace desktop
