#pragma once
// A saved sheet added to the team's catalogue, as the program composes it: the catalogue's own
// library where the build has one and the user's settings name a catalogue; left empty, the file
// alone is what a save makes.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace desktop {
class Desktop;
}

namespace shell {

// Nothing once the sheet is in the catalogue; else why it is not, in the catalogue's words.
using CatalogueAdd = std::function<std::optional<QString>(const QString& savedFile)>;

// After a save: the file stays as it is written whatever the catalogue does; an add that fails
// says so in one box.
void AddSavedSheet(desktop::Desktop& desktop, QWidget* owner, const CatalogueAdd& add, const QString& savedFile);

}  // namespace shell
