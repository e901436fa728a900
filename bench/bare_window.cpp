// The floor the wizard's start-up is measured against: a Qt Widgets program that shows one
// window and, once it is shown and the event loop runs, writes one byte to its standard output.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(640, 480);
    // Shown from the event loop, as the wizard shows its main window from the GIS's click.
    QTimer::singleShot(0, &window, [&window] {
        window.show();
        [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, "s", 1);
    });
    return application.exec();
}
