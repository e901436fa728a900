#pragma once
// Help > Keys and Help > About.

class QWidget;

namespace sis {

void ShowKeysHelp(QWidget* parent);
void ShowAboutBox(QWidget* parent);

}  // namespace sis
