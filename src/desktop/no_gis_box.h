#pragma once
// The boxes about the GIS itself. The not-running one: at start-up when no link window is found,
// and when a step finds the link gone in the middle of a pass.

#include "desktop/desktop.h"

namespace desktop {

// The two line breaks are single carriage returns.
inline const MessageBox kNoGisBox{QStringLiteral("** SIS が作動していません． **\r\r"
                                                 " SIS を起動した後に，操作をやり直して下さい．"),
                                  QStringLiteral("エラー"), BoxIcon::Exclamation};

// The GIS runs but has given no answer for a while (stopped, or hung): wait on (Yes) or give the
// step up (No), the lines kept either way.
inline const MessageBox kSilentGisBox{QStringLiteral("** SIS が応答しません． **\r\r"
                                                     " 応答を待ち続けますか？\r"
                                                     "＜いいえ＞でこの操作を中止します（入力済みのデータは残ります）．"),
                                      QStringLiteral("注意"), BoxIcon::Question, BoxButtons::YesNo, true};

}  // namespace desktop
