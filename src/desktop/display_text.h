#pragma once
// The program writes line breaks as the system's boxes and text panels take them: a single CR,
// or CR LF. Qt widgets break lines at LF only.

#include <QString>

namespace desktop {

QString WithLineFeeds(QString text);

}  // namespace desktop
