#pragma once
// A capture pass: the progress strip and the one page shown at a time, and every transition
// between them and the main window.

#include "shell/frm_indicate.h"
#include "shell/page_context.h"
#include "shell/page_flow.h"
#include "shell/page_maker.h"
#include "shell/wizard_page.h"

#include <QPointer>

#include <functional>

class QWidget;

namespace gislink {
class Link;
}

namespace shell {

class Wizard : public PageFlow {
public:
    // mainWindow is disabled and hidden while a pass runs; every way out brings it back.
    Wizard(gislink::Link& link, dataset::PassModel& pass, desktop::Desktop& desktop, QWidget& mainWindow,
           PageMaker makePage);
    ~Wizard() override;

    // Shows the strip, then the opening page with the focus on its Next.
    void Begin();
    // A pass that holds its earlier steps already (put back from its journal, or a sheet opened
    // again): the strip with those steps reached and done, then the step's page.
    void BeginAt(WizardStep step);
    // Discards the strip and any page still there; the next pass makes them afresh.
    void Discard();

    void Next(WizardStep from) override;
    void Back(WizardStep from) override;
    void Cancel() override;
    void End() override;
    frmIndicate& Strip() override { return *strip_; }
    void BeforeStep() override
    {
        if (beforeStep_)
            beforeStep_();
    }
    // What BeforeStep does: the main window's relinking.
    void OnBeforeStep(std::function<void()> beforeStep) { beforeStep_ = std::move(beforeStep); }
    // The link the pages talk through from now on.
    void SetLink(gislink::Link& link) { context_.link = link; }
    // Where the save page adds the saved sheet from now on.
    void SetCatalogueAdd(CatalogueAdd add) { context_.catalogueAdd = std::move(add); }

    // What is shown now; nullptr when no pass runs.
    WizardPage* CurrentPage() const { return page_; }
    frmIndicate* CurrentStrip() const { return strip_; }

private:
    WizardPage& Show(WizardStep step);
    void ClosePage();
    void CloseStrip();
    void BringBackMainWindow();

    desktop::Desktop& desktop_;
    PageContext context_;
    QWidget& mainWindow_;
    PageMaker makePage_;
    QPointer<frmIndicate> strip_;
    QPointer<WizardPage> page_;
    std::function<void()> beforeStep_;
};

}  // namespace shell
