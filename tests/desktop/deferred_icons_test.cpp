#include "desktop/deferred_icons.h"

#include "support/qt_windows.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

QImage Drawn(const QIcon& icon, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(0, 0), size));
    return image;
}

// Made later, the icons are the base style's: the same pictures, drawn or taken as pixmaps, and
// the right-to-left ones for a right-to-left widget.
TEST(DeferredIcons, DrawAsTheStylesOwnIcons)
{
    testing_support::EnsureQtApplication();
    const auto deferred = std::make_unique<desktop::DeferredIconStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
    const std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
    QWidget rightToLeft;
    rightToLeft.setLayoutDirection(Qt::RightToLeft);
    QStyleOption rtl;
    rtl.direction = Qt::RightToLeft;

    const struct {
        const char* name;
        QStyle::StandardPixmap icon;
    } rows[] = {
        {"menu bar overflow", QStyle::SP_ToolBarHorizontalExtensionButton},
        {"warning", QStyle::SP_MessageBoxWarning},
        {"arrow back", QStyle::SP_ArrowBack},
    };
    for (const auto& row : rows) {
        const QIcon made = deferred->standardIcon(row.icon);
        EXPECT_FALSE(made.isNull()) << row.name;
        EXPECT_EQ(Drawn(made, {32, 32}), Drawn(base->standardIcon(row.icon), {32, 32})) << row.name;
        EXPECT_EQ(made.pixmap(16).toImage(), base->standardIcon(row.icon).pixmap(16).toImage()) << row.name;
        EXPECT_EQ(Drawn(deferred->standardIcon(row.icon, nullptr, &rightToLeft), {16, 16}),
                  Drawn(base->standardIcon(row.icon, &rtl), {16, 16}))
            << row.name << " right to left";
    }
    // The arrows differ between the two directions, so the last check could have failed.
    EXPECT_NE(Drawn(base->standardIcon(QStyle::SP_ArrowBack, &rtl), {16, 16}),
              Drawn(base->standardIcon(QStyle::SP_ArrowBack), {16, 16}));
}

}  // namespace
