#pragma once
// What a capture step says when the GIS gave it no positions.

#include "capture/geographic.h"
#include "desktop/desktop.h"

class QWidget;

namespace capture_pages {

// The GIS runs but brought no position back: the step keeps nothing, and the user can choose
// another coordinate system or try again. The line breaks are single carriage returns.
inline const desktop::MessageBox kNotConvertedBox{QStringLiteral("** 位置を緯度・経度に変換できませんでした． **\r\r"
                                                                 " 座標系を確かめてから，操作をやり直して下さい．"),
                                                  QStringLiteral("注意"), desktop::BoxIcon::Exclamation,
                                                  desktop::BoxButtons::Ok, true};

// The GIS went while a step waited for it (killed during a pick): the not-running box; the
// lines kept stay.
void ShowGisGone(desktop::Desktop& desktop, QWidget* owner);

// The not-running box when the GIS is gone, else the box above.
void ShowConversionFailure(desktop::Desktop& desktop, QWidget* owner, capture::ConversionFailure failure);

}  // namespace capture_pages
