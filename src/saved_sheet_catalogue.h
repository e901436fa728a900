#pragma once
// The catalogue a saved sheet goes into, named by the user's own settings file, and the add
// itself through the catalogue's library (in the sheet tools module, sheet_tools_calls.h). The wizard only reads that file, never writes it.

#include "shell/catalogue_add.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string>

namespace program {

// A handful of entries: a settings file larger than this was not written for the wizard.
inline constexpr std::size_t kMaxWizardSettingsBytes = 64 * 1024;

// ~/.config/Sorvanta/sorvanta.conf, or under XDG_CONFIG_HOME.
QString WizardSettingsFile();

struct CatalogueSetting {
    std::string catalogue;  // a GeoPackage file or "PG:" and a connection; empty: none
    std::string warning;    // why the file was not read; empty when nothing was wrong
};

// save/catalogue from the settings file. Only a regular file of at most kMaxWizardSettingsBytes
// is read: a FIFO or a device in its place would hold the program before its first window.
CatalogueSetting ReadCatalogueSetting(const QString& settingsFile);

// Adds the saved file as `sorvanta-catalogue CAT add FILE` does; nothing once it is in, else the
// catalogue's own words on why not.
std::optional<QString> AddToCatalogue(const std::string& catalogue, const QString& file);

// The save page's add for the catalogue the settings name; empty when they name none. A file
// that cannot be read leaves it empty and says why in `warning`.
shell::CatalogueAdd CatalogueAddFromSettings(const QString& settingsFile, std::string& warning);

}  // namespace program
