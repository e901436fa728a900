/*
 * Moves a pass from page to page: a transition disposes of the current page, marks the strip, then
 * has the page maker build the next one from the shared context. Begin or BeginAt must run before
 * Next or Back, which use the strip unchecked. Cancel and End close both windows and bring the
 * main window back.
 */
#include "shell/wizard.h"

#include "dataset/pass_journal.h"
#include "dataset/pass_model.h"

#include <QPushButton>

namespace shell {
namespace {

// A window leaves at once but is deleted only once its own event handler has returned: every
// transition runs inside a Click of the page it closes.
template <class Window>
void Dispose(QPointer<Window>& window)
{
    if (window) {
        window->hide();
        window->deleteLater();
    }
    // Cleared by hand, since the QPointer would otherwise keep naming the hidden window until its
    // deletion.
    window = nullptr;
}

}  // namespace

Wizard::Wizard(gislink::Link& link, dataset::PassModel& pass, desktop::Desktop& desktop, QWidget& mainWindow,
               PageMaker makePage)
    : desktop_(desktop), context_{pass, pass.State(), desktop, *this, link, {}}, mainWindow_(mainWindow),
      makePage_(std::move(makePage))
{
}

Wizard::~Wizard()
{
    delete page_;
    delete strip_;
}

void Wizard::Begin()
{
    strip_ = new frmIndicate(desktop_);
    strip_->show();
    Show(WizardStep::Opening).cmdNext->setFocus();
}

void Wizard::BeginAt(WizardStep step)
{
    strip_ = new frmIndicate(desktop_);
    strip_->show();
    // For Corners (4) this marks steps 1 to 3, for Opening none. Only equality ends the loop, so
    // step must not precede Opening.
    for (auto done = WizardStep::Opening; done != step; done = Following(done)) {
        strip_->MarkReached(done);
        strip_->MarkDone(done);
    }
    Show(step);
}

void Wizard::Discard()
{
    // The main window stays as it is, unlike in Cancel and End.
    Dispose(page_);
    Dispose(strip_);
}

void Wizard::Next(WizardStep from)
{
    ClosePage();
    strip_->MarkDone(from);
    Show(Following(from));
}

void Wizard::Back(WizardStep from)
{
    ClosePage();
    const WizardStep previous = Preceding(from);
    strip_->MarkOpen(previous);
    Show(previous).ShownByBack();
}

void Wizard::Cancel()
{
    BringBackMainWindow();
    CloseStrip();
    ClosePage();
}

void Wizard::End()
{
    CloseStrip();
    ClosePage();
    BringBackMainWindow();
}

WizardPage& Wizard::Show(WizardStep step)
{
    // Noted before the page is made, so the state already names this step during its Load.
    dataset::NotePage(context_.state, static_cast<int>(step));
    page_ = makePage_(step, context_);
    page_->Load();
    page_->show();
    return *page_;
}

void Wizard::ClosePage() { Dispose(page_); }

void Wizard::CloseStrip() { Dispose(strip_); }

void Wizard::BringBackMainWindow()
{
    mainWindow_.setEnabled(true);
    mainWindow_.show();
}

}  // namespace shell
