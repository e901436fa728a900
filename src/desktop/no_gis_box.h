#pragma once
// The box that says the GIS is not running: at start-up when no link window is found, and when a
// conversion finds the link gone in the middle of a pass.

#include "desktop/desktop.h"

namespace desktop {

// The two line breaks are single carriage returns.
inline const MessageBox kNoGisBox{QStringLiteral("** SIS が作動していません． **\r\r"
                                                 " SIS を起動した後に，操作をやり直して下さい．"),
                                  QStringLiteral("エラー"), BoxIcon::Exclamation};

}  // namespace desktop
