#pragma once
// The program's pending window events, as the capture steps let them run before a pick.

#include "capture/capture_step.h"

#include <QApplication>

namespace capture_pages {

inline capture::LetEventsRun QtEventsRun()
{
    return [] { QApplication::processEvents(); };
}

}  // namespace capture_pages
