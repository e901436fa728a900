#pragma once
// The prompt line: what the linked program asks the user to do, large and in a font that has
// the Japanese glyphs (IPA from fonts-ipafont, or Noto CJK), above the map. It keeps its height
// when empty so the map does not jump as prompts come and go.

class QLabel;
class QWidget;

namespace sis {

QLabel* MakePromptLine(QWidget* parent);

}  // namespace sis
