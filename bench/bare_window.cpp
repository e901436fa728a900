// The floor the wizard's start-up is measured against: a Qt Widgets program that shows one
// window with one line of Japanese text in the font the wizard's lists use (so that both pay
// for the font configuration) and, once it is shown and the event loop runs, writes one byte
// to its standard output.

#include "desktop/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    desktop::InstallFontSubstitutes();
    QLabel window(QStringLiteral("河川の区間と端点を地図から読み取ります。"));
    window.setFont(desktop::Font(desktop::kGothic, 9.75));
    window.resize(640, 480);
    // Shown from the event loop, as the wizard shows its main window from the GIS's click.
    QTimer::singleShot(0, &window, [&window] {
        window.show();
        [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, "s", 1);
    });
    return application.exec();
}
