/*
 * Gives tests one shared QApplication, readable Qt strings in failures, and lists of the top-level
 * widgets that exist or are shown.
 */
#include "support/qt_windows.h"

#include "desktop/fonts.h"

#include <QApplication>
#include <QWidget>

void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '{';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        *out << (i == 0 ? "" : ", ");
        PrintTo(texts[i], out);
    }
    *out << '}';
}

namespace testing_support {

void EnsureQtApplication()
{
    if (QApplication::instance() != nullptr)
        return;
    // QApplication keeps references to argc and argv, so both must outlive this call.
    static int argc = 1;
    static char name[] = "sorvanta-test";
    static char* argv[] = {name, nullptr};
    // Kept until the process ends and never destroyed: Qt's own globals are gone by the time
    // a static application would be.
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
    // Otherwise closing one case's last window would ask the shared application to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    desktop::InstallFontSubstitutes();
}

QStringList LeftoverWindows()
{
    // processEvents() alone does not run deleteLater() deletions posted at this level, so they are
    // sent first; a widget awaiting deletion would otherwise be listed.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QStringList names;
    // An unnamed widget is listed by its class name, so it never shows up as an empty string.
    for (const QWidget* window : QApplication::topLevelWidgets())
        names << (window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                 : window->objectName());
    return names;
}

QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

QStringList VisibleWindows()
{
    QStringList names;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            names << window->objectName();
    return Sorted(names);
}

}  // namespace testing_support
