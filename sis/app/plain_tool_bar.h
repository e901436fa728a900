#pragma once
// A tool bar of the map window, its background plain in the window's colour. The style's own
// (a faint gradient and edge lines along the whole window's width) is drawn by Qt's painter in
// parts handed to a pool of threads and waited for: at start-up four threads were made and woken
// for that strip alone, and on a busy machine the first paint waited for them to be run.

#include <QToolBar>

namespace sis {

class PlainToolBar final : public QToolBar {
public:
    using QToolBar::QToolBar;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace sis
