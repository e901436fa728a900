#include "saved_sheet_catalogue.h"

#include "tools/catalogue/catalogue_commands.h"
#include "winmsg/fd_io.h"

#include <QSettings>
#include <QStandardPaths>

#include <exception>
#include <sstream>

namespace program {

QString WizardSettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Sorvanta/sorvanta.conf");
}

CatalogueSetting ReadCatalogueSetting(const QString& settingsFile)
{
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
    return {named.toString().trimmed().toStdString(), {}};
}

std::optional<QString> AddToCatalogue(const std::string& catalogue, const QString& file)
{
    std::ostringstream out, err;
    int status = 3;
    try {
        catalogue::AddOptions options;
        catalogue::StampAdder(options);
        status = catalogue::Add(*catalogue::OpenStore(catalogue), {file.toStdString()}, options, out, err);
    } catch (const std::exception& failed) {
        err << failed.what() << '\n';
    }
    if (status == 0)
        return std::nullopt;
    const std::string said = err.str().empty() ? out.str() : err.str();
    return QString::fromStdString(said.empty() ? "sorvanta-catalogue add ended with " + std::to_string(status) : said);
}

shell::CatalogueAdd CatalogueAddFromSettings(const QString& settingsFile, std::string& warning)
{
    const CatalogueSetting setting = ReadCatalogueSetting(settingsFile);
    warning = setting.warning;
    if (setting.catalogue.empty())
        return {};
    return [catalogue = setting.catalogue](const QString& file) { return AddToCatalogue(catalogue, file); };
}

}  // namespace program
