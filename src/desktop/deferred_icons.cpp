#include "desktop/deferred_icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

#include <optional>

namespace desktop {
namespace {

class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap icon, Qt::LayoutDirection direction)
        : style_(style), which_(icon)
    {
        option_.direction = direction;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    // The style has every standard icon; asking is no reason to make it.
    bool isNull() override { return made_ ? made_->isNull() : false; }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& Icon()
    {
        if (!made_)
            made_ = style_->standardIcon(which_, &option_);
        return *made_;
    }

    const QStyle* style_;
    QStyle::StandardPixmap which_;
    QStyleOption option_;
    std::optional<QIcon> made_;
};

}  // namespace

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // The option and widget may be gone by the time it is drawn: of what they tell the style,
    // only the layout direction chooses between standard icons, so that is what is kept.
    const Qt::LayoutDirection direction = widget != nullptr   ? widget->layoutDirection()
                                          : option != nullptr ? option->direction
                                                              : QGuiApplication::layoutDirection();
    return QIcon(new DeferredIconEngine(baseStyle(), icon, direction));
}

void DeferStandardIcons() { QApplication::setStyle(new DeferredIconStyle); }

}  // namespace desktop
