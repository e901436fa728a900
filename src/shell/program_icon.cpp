#include "shell/program_icon.h"

namespace shell {

QPixmap ProgramIconPixmap() { return QPixmap(QStringLiteral(":/sorvanta/sorvanta.png")); }

QIcon ProgramIcon() { return QIcon(ProgramIconPixmap()); }

}  // namespace shell
