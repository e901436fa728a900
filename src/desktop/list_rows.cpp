#include "desktop/list_rows.h"

#include <QFontInfo>
#include <QListWidget>
#include <QStyledItemDelegate>

namespace desktop {
namespace {

class FontSizedRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Measured at the first row: a list starts empty, and measuring its font as it is
        // built loaded the font before the window was shown, for rows that did not exist yet.
        // The font's size in pixels, as the screen renders it: ascent and descent, no leading.
        if (height_ < 0)
            height_ = QFontInfo(option.font).pixelSize();
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    mutable int height_ = -1;
};

}  // namespace

void FitRowsToFont(QListWidget& list)
{
    list.setItemDelegate(new FontSizedRows(&list));
    list.setUniformItemSizes(true);
}

}  // namespace desktop
