#include "desktop/list_rows.h"

#include <QFontInfo>
#include <QListWidget>
#include <QStyledItemDelegate>

namespace desktop {
namespace {

class FontSizedRows : public QStyledItemDelegate {
public:
    FontSizedRows(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

}  // namespace

void FitRowsToFont(QListWidget& list)
{
    // The font's size in pixels, as the screen renders it: ascent and descent, no leading.
    list.setItemDelegate(new FontSizedRows(QFontInfo(list.font()).pixelSize(), &list));
    list.setUniformItemSizes(true);
}

}  // namespace desktop
