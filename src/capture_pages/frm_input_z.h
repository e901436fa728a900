#pragma once
// The elevation dialog. The end point and tracing dialogs ask for an elevation with
//
//     std::optional<double> capture_pages::AskElevation(shell::PageContext& context);
//
// which shows frmInputZ modally, lets pending window events run once it is closed and destroys
// it, so the next showing starts with an empty box. It returns the confirmed value, -400 to 8848
// with at most two decimals. There is no cancel: the dialog is left only through OK, and only a
// dialog closed from outside (the program ending) gives no value.

#include "shell/page_context.h"

#include <QDialog>

#include <optional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace desktop {
class Desktop;
}
namespace gislink {
class Link;
}

namespace capture_pages {

std::optional<double> AskElevation(shell::PageContext& context);

class frmInputZ : public QDialog {
public:
    frmInputZ(desktop::Desktop& desktop, gislink::Link& link);

    // Places the dialog and brings it to the foreground: the user was clicking in the GIS.
    void Load();
    // The value OK confirmed; none before.
    std::optional<double> Confirmed() const { return confirmed_; }

    QLabel* lblInfo1;
    QLabel* lblInfo2;
    QLineEdit* txtInputZ;
    QLabel* lblM;
    QPushButton* cmdOK;

private:
    // True when the key is discarded.
    bool txtInputZ_KeyPress(const QKeyEvent& key);
    void txtInputZ_KeyDown(const QKeyEvent& key);
    void txtInputZ_Change();
    void cmdOK_Click();

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc and the window manager's close: the dialog has no cancel.
    void reject() override {}

    desktop::Desktop& desktop_;
    gislink::Link& link_;
    std::optional<double> confirmed_;
};

}  // namespace capture_pages
