#pragma once
// Qt in a test process: one application for the whole run (offscreen, set by the test's
// environment), and the check that a case left no window behind.

#include <QString>
#include <QStringList>

#include <ostream>

// So that a failed comparison prints the text, not its bytes.
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QStringList& texts, std::ostream* out);

namespace testing_support {

// Creates the application on first use, with the font mapping the program installs.
void EnsureQtApplication();

// Lets deleteLater() and pending events run, then names every top-level widget still there.
QStringList LeftoverWindows();

// The names in order, for comparing sets of windows.
QStringList Sorted(QStringList names);

// The names of the top-level windows shown now, in order.
QStringList VisibleWindows();

}  // namespace testing_support
