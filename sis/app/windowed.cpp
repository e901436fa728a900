#include "sis/app/windowed.h"

#include "desktop/deferred_icons.h"
#include "sis/app/engine_log.h"
#include "sis/app/input_notifier.h"
#include "sis/app/link_server.h"
#include "sis/app/link_ticker.h"
#include "sis/app/map_canvas.h"
#include "sis/app/map_window.h"
#include "sis/app/settings_file.h"
#include "sis/app/settings_store.h"
#include "sis/app/signal_pipe.h"
#include "winmsg/endpoint.h"
#include "winmsg/qt_dispatcher.h"
#include "winmsg/window_directory.h"

#include <QApplication>
#include <QPixmap>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

#include <csignal>
#include <memory>
#include <optional>
#include <stdexcept>
#include <iostream>

namespace sis {
namespace {

// The size of a screenshot, so that pictures of different runs compare.
constexpr QSize kScreenshotSize(1280, 860);

}  // namespace

MapWindow::WindowNamer NamerFor(const winmsg::Endpoint& endpoint)
{
    // The closure owns its own directory object instead of referring to the endpoint. A window
    // with no record, or whose owner is no longer alive, gets no name; an untitled one goes by its
    // class name.
    return [directory = winmsg::WindowDirectory(endpoint.Directory())](WindowHandle window) -> std::optional<QString> {
        const auto record = directory.ReadWindow(window);
        if (!record || !directory.OwnerAlive(record->owner))
            return std::nullopt;
        return QString::fromStdString(record->title.empty() ? record->className : record->title);
    };
}

int RunMapWindow(const Options& options, int& argc, char** argv)
{
    // Qt would abort without a word a user can act on.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        throw std::runtime_error("no display to open the map window on: run with --headless, or set QT_QPA_PLATFORM");
    QApplication app(argc, argv);
    // The menu bar's overflow arrow would read the first picture, and so load every image
    // format plugin installed, as the window is built.
    desktop::DeferStandardIcons();
    QApplication::setOrganizationName(QStringLiteral("Sorvanta"));
    QApplication::setApplicationName(QStringLiteral("sis"));
    // The file QSettings keeps the organisation's application settings in, looked at first.
    const QString settingsPath = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                 QStringLiteral("/Sorvanta/sis.conf");
    const SettingsFileCheck settingsCheck = SetAsideUnfitSettings(settingsPath.toStdString());
    if (!settingsCheck.warning.empty())
        std::cerr << "sis: " << settingsCheck.warning << '\n';
    // An unfit file that could not be moved away is left alone: this run keeps its settings in a
    // file of its own that goes when it ends (made only then).
    std::optional<QTemporaryDir> runOnly;
    if (!settingsCheck.usable)
        runOnly.emplace();
    QSettings store(settingsCheck.usable ? settingsPath : runOnly->filePath(QStringLiteral("sis.conf")),
                    QSettings::IniFormat);
    const MapSettings stored = LoadMapSettings(store);

    Engine engine(StartUpSettings(options, stored));
    const auto logFile = UseLogFile(engine, options.logFile);
    std::signal(SIGPIPE, SIG_IGN);

    winmsg::Endpoint endpoint;
    LinkServer server(endpoint, engine);
    winmsg::QtDispatcher dispatcher(endpoint);
    LinkTicker ticker(server);

    MapWindow window(engine, store, stored, StartUpSnapRule(options, stored), NamerFor(endpoint));
    window.SetScanLimits(LoadScanLimits(store));
    if (!options.mapFile.empty())
        window.OpenSheetInBackground(QString::fromStdString(options.mapFile), true);
    if (options.view)
        window.Canvas()->SetView(QPointF(options.view->x, options.view->y), options.view->unitsPerPixel);
    if (!options.datasetFile.empty()) {
        const QString error = window.OpenDataset(QString::fromStdString(options.datasetFile));
        if (!error.isEmpty())
            std::cerr << "sis: " << error.toStdString() << '\n';
    }

    SignalPipe signalPipe({SIGINT, SIGTERM, SIGUSR1});
    QObject::connect(&signalPipe, &SignalPipe::raised, &app, [&](int number) {
        if (number == SIGUSR1 && !options.screenshotFile.empty()) {
            if (!window.grab().save(QString::fromStdString(options.screenshotFile)))
                std::cerr << "sis: cannot write the screenshot " << options.screenshotFile << '\n';
        }
        if (number != SIGUSR1 || !options.screenshotFile.empty())
            QApplication::quit();
    });
    if (!options.screenshotFile.empty())
        window.setFixedSize(kScreenshotSize);

    std::unique_ptr<InputNotifier> actions;
    if (options.actionsFromInput)
        actions = std::make_unique<InputNotifier>(STDIN_FILENO, engine);

    window.show();
    LogServing(engine);
    return QApplication::exec();
}

}  // namespace sis
