#pragma once
// The link window: hidden for the life of the program. Its Load makes the link to the GIS; its
// button, clicked by the GIS through the advertised window, shows the main window.

#include "shell/page_maker.h"
#include "shell/catalogue_add.h"
#include "shell/sheet_checks.h"

#include <QWidget>

#include <memory>

class QPushButton;

namespace dataset {
struct WorkState;
}
namespace desktop {
class Desktop;
class InstanceLock;
}
namespace gislink {
class Link;
}

namespace shell {

class LinkWindowHost;
class PassJournalKeeper;
class frmMain;

class frmListCaps : public QWidget {
public:
    frmListCaps(gislink::Link& link, dataset::WorkState& state, desktop::Desktop& desktop,
                desktop::InstanceLock& instance, LinkWindowHost& host, PageMaker makePage,
                PassJournalKeeper* journal = nullptr);
    ~frmListCaps() override;

    // Start-up: refuses a second instance, links to the GIS (or says it is not running), then
    // hands the GIS back to the user. Both refusals end the program.
    void Load();

    // Handed to the main window when it is made.
    void SetSheetChecks(SheetChecks checks) { checks_ = std::move(checks); }
    void SetCatalogueAdd(CatalogueAdd add) { catalogueAdd_ = std::move(add); }
    // A saved sheet to open once the main window is first shown (the program's argument).
    void OpenOnFirstShow(const QString& path) { sheetToOpen_ = path; }

    // nullptr until the first Click of cmdListCaps.
    frmMain* MainWindow() const { return main_.get(); }

    QPushButton* cmdListCaps;

private:
    void cmdListCaps_Click();

    gislink::Link& link_;
    dataset::WorkState& state_;
    desktop::Desktop& desktop_;
    desktop::InstanceLock& instance_;
    LinkWindowHost& host_;
    PageMaker makePage_;
    PassJournalKeeper* journal_;
    std::unique_ptr<frmMain> main_;
    QString sheetToOpen_;
    SheetChecks checks_;
    CatalogueAdd catalogueAdd_;
};

}  // namespace shell
