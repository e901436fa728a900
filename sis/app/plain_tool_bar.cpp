#include "sis/app/plain_tool_bar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolBar>

namespace sis {

void PlainToolBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // The handle it is dragged by, as the style draws it.
    QStyleOptionToolBar option;
    initStyleOption(&option);
    option.rect = style()->subElementRect(QStyle::SE_ToolBarHandle, &option, this);
    if (option.rect.isValid())
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, &painter, this);
}

}  // namespace sis
