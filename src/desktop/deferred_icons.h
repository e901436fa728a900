#pragma once
// The style's standard icons made when first drawn, not when a widget asks for them: a menu
// bar asks for its overflow arrow as it is built, and reading that first picture loads every
// image format plugin installed, on the way to the main window.

#include <QProxyStyle>

namespace desktop {

class DeferredIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Puts the application's style behind a DeferredIconStyle; call once QApplication exists.
void DeferStandardIcons();

}  // namespace desktop
