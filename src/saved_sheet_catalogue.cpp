/*
 * Finds the catalogue named in the user's settings and turns it into the function that adds a
 * saved sheet to it. The settings are read once, when that function is made; an unusable file
 * gives an empty function and a warning. The sheet tools are asked for only when a sheet is added.
 */
#include "saved_sheet_catalogue.h"

#include "sheet_tools_calls.h"
#include "winmsg/fd_io.h"

#include <QSettings>
#include <QStandardPaths>

namespace program {

QString WizardSettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Sorvanta/sorvanta.conf");
}

CatalogueSetting ReadCatalogueSetting(const QString& settingsFile)
{
    // Looked at before QSettings opens the same path, so a file that is unfit never reaches it.
    const winmsg::SmallFile looked = winmsg::ReadSmallFile(settingsFile.toStdString(), kMaxWizardSettingsBytes);
    if (looked.status == winmsg::SmallFile::Status::Missing)
        return {};
    if (looked.status == winmsg::SmallFile::Status::Unfit)
        return {{}, "the settings file " + settingsFile.toStdString() + " " + looked.reason + ": no catalogue is used"};
    const QSettings settings(settingsFile, QSettings::IniFormat);
    const QVariant named = settings.value(QStringLiteral("save/catalogue"));
    // Unquoted commas make a list of it: the name is then not the one the user meant.
    if (named.isValid() && named.typeId() != QMetaType::QString)
        return {{}, "save/catalogue in " + settingsFile.toStdString() + " is not one text (put it in double quotes): no catalogue is used"};
    // A missing key gives an invalid QVariant, whose text is empty: no catalogue and no warning,
    // as with a missing file.
    return {named.toString().trimmed().toStdString(), {}};
}

std::optional<QString> AddToCatalogue(const std::string& catalogue, const QString& file)
{
    std::string why;
    const SheetToolCalls* tools = SheetTools(why);
    if (!tools)
        return QString::fromStdString("the catalogue cannot be loaded: " + why);
    if (tools->add(catalogue, file.toStdString(), why))
        return std::nullopt;
    return QString::fromStdString(why);
}

shell::CatalogueAdd CatalogueAddFromSettings(const QString& settingsFile, std::string& warning)
{
    const CatalogueSetting setting = ReadCatalogueSetting(settingsFile);
    warning = setting.warning;
    if (setting.catalogue.empty())
        return {};
    // The lambda keeps its own copy of the name, since `setting` ends with this call.
    return [catalogue = setting.catalogue](const QString& file) { return AddToCatalogue(catalogue, file); };
}

}  // namespace program
