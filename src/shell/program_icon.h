#pragma once
// The program's own icon: a river network on a map sheet, painted at build time.

#include <QIcon>
#include <QPixmap>

namespace shell {

QPixmap ProgramIconPixmap();
QIcon ProgramIcon();

}  // namespace shell
