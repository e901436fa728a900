#pragma once
// The program's own icon: a river network on a map sheet, painted at build time: the large
// picture for the About box, small ones for the windows.

#include <QIcon>
#include <QPixmap>

namespace shell {

QPixmap ProgramIconPixmap();
QIcon ProgramIcon();

}  // namespace shell
