#pragma once
// The frame every page of a pass shares: caption, colour and size from its design, a fixed
// border without close box, the buttons with their default and cancel roles, and the Load that
// marks the step on the strip and places the page. A page is created when it is shown and
// destroyed when it is left; it keeps nothing but what it stores in the work state.

#include "desktop/twips.h"
#include "shell/page_context.h"
#include "shell/wizard_step.h"

#include <QColor>
#include <QDialog>
#include <QString>

class QPushButton;

namespace shell {

inline const QString kBackCaption = QStringLiteral("＜ 戻る(&B)");
inline const QString kNextCaption = QStringLiteral("次へ ＞");
inline const QString kNextMnemonicCaption = QStringLiteral("次へ(&N) ＞");
inline const QString kCancelCaption = QStringLiteral("ｷｬﾝｾﾙ");

struct PageDesign {
    const char* name;  // the window's name, also its objectName
    WizardStep step;
    QString caption;
    QColor background;
    desktop::TwipsSize size;
};

class WizardPage : public QDialog {
public:
    WizardPage(PageContext& context, const PageDesign& design);

    WizardStep Step() const { return step_; }

    // The step's strip label turns grey, the page places itself, then does its own start-up work.
    void Load();
    // Run on a page that Back has just shown, after its Load.
    virtual void ShownByBack() {}
    // Run on the page a pass brought back from its journal stood on, when its work was under way
    // there (a segment being traced); the page takes it up.
    virtual void TakeUpWorkUnderWay() {}
    // Likewise for a trace that had ended with Esc and waited to be kept or discarded.
    virtual void TakeUpClosedTrace() {}

    // The buttons a page has; the others stay nullptr.
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    // The page's own start-up work, after the frame's part of Load.
    virtual void OnLoad() {}
    // Each time the page becomes the active window.
    virtual void Activate() {}

    QPushButton* AddButton(const char* name, const QString& caption, desktop::TwipsRect place);
    // Enter presses it, unless another button has the focus: then Enter presses that one.
    void MakeDefault(QPushButton& button);
    // The frame's buttons. Back and Cancel do the same on every page; Next starts disabled on the
    // pages that enable it once their capture is done.
    void AddBackButton(desktop::TwipsRect place);
    void AddNextButton(const QString& caption, desktop::TwipsRect place, bool enabled);
    void AddCancelButton(desktop::TwipsRect place);

    // The Click of cmdNext: the page's own work, then GoNext. Pages without work of their own
    // leave it as it is.
    virtual void cmdNext_Click() { GoNext(); }
    // The Next transition, once the page's own work is done.
    void GoNext();

    PageContext& context;

private:
    void cmdBack_Click();
    void cmdCancel_Click();

    bool event(QEvent* event) override;
    // Esc, and the window manager's close: the page's Cancel button when it has one.
    void reject() override;

    WizardStep step_;
    desktop::TwipsSize size_;
};

}  // namespace shell
