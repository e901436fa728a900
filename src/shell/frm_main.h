#pragma once
// The main window: the three dataset lists and the menu from which a pass is begun, the lists
// are cleared, the working overlay is removed, the About box is opened and the program is left.
// Created the first time it is shown and kept until the program ends.

#include "dataset/pass_model.h"
#include "shell/sheet_checks.h"
#include "shell/wizard.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QMenu;

namespace dataset {
struct ReplayedPass;
}

namespace gislink {
class Link;
}

namespace shell {

class PassJournalKeeper;
class frmFindings;

class frmMain : public QMainWindow {
public:
    // With a journal keeper, every pass is journaled and an unfinished one is offered back as the
    // window first opens.
    frmMain(gislink::Link& link, dataset::WorkState& state, desktop::Desktop& desktop, PageMaker makePage,
            PassJournalKeeper* journal = nullptr);

    Wizard& CurrentPass() { return *wizard_; }
    // The pass's data; the three lists below show its lines.
    dataset::PassModel& Pass() { return pass_; }

    // A saved sheet opened again: read strictly, made the pass, shown in the lists, drawn in the
    // GIS, its findings listed; every failure said in a box. The path as ﾌｧｲﾙ > 開く… or the
    // command line gives it.
    void OpenSheetFile(const QString& path);
    // The checks whose findings the main window lists for a sheet opened again; none in a build
    // without them.
    void SetSheetChecks(SheetChecks checks) { checks_ = std::move(checks); }
    // Where a pass's save page adds the saved sheet; without it, nowhere.
    void SetCatalogueAdd(CatalogueAdd add) { wizard_->SetCatalogueAdd(std::move(add)); }
    // The link the windows talk through now: the start-up one, or the newest made since.
    gislink::Link& CurrentLink();
    // When the link's window is gone (the GIS ended or was started again): the GIS window looked
    // for again and, found, a new link made to it as at start-up and the pass's work drawn in it.
    void RelinkIfGone();
    // The same without the drawing, for a caller that draws (or clears) the work itself: whether
    // a new link was made.
    bool RelinkOnly();
    // The findings beside the main window; nullptr until a sheet was opened.
    frmFindings* Findings() const;

    QListWidget* lstCorners;
    QListWidget* lstEndPnt;
    QListWidget* lstData;
    QLabel* lblCapt1;
    QLabel* lblCapt2;
    QLabel* lblCapt3;

    QMenu* mnuFile;
    QAction* mnuFileBegin;
    QAction* mnuFileResume;
    QAction* mnuFileOpen;
    QAction* mnuFileSave;
    QAction* mnuFileSep1;
    QAction* mnuFileClearData;
    QAction* mnuFileClearOverlay;
    QAction* mnuFileSep2;
    QAction* mnuFileExit;
    // The corrections of a sheet opened again; enabled while one is held.
    QMenu* mnuEdit;
    QAction* mnuEditAddSegments;
    QAction* mnuEditRetrace;
    QAction* mnuEditDeleteSegment;
    QAction* mnuEditEndPoint;
    QAction* mnuEditMoveEndPoint;
    QMenu* mnuHelp;
    QAction* mnuHelpAbout;

private:
    void Load();
    void Activate();
    void mnuFileBegin_Click();
    // The unfinished pass offered back: Resume, Discard or Later. `asked`: from the menu, where
    // finding none is said.
    void mnuFileResume_Click();
    void OfferUnfinishedPass(bool asked);
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuEditAddSegments_Click();
    void mnuEditRetrace_Click();
    void mnuEditDeleteSegment_Click();
    void mnuEditEndPoint_Click();
    void mnuEditMoveEndPoint_Click();
    void mnuFileClearData_Click();
    void mnuFileClearOverlay_Click();
    void mnuFileExit_Click();
    void mnuHelpAbout_Click();
    void Unload();

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // The overlay the end point page makes; both removals address it by its position, 0.
    void RemoveWorkOverlay();
    void ShowChange(const dataset::LinesChanged& change);
    // Whether a sheet opened again is held: its corrections and its save are offered.
    void SetCorrecting(bool opened);
    // After a correction: the GIS drawn afresh, the findings listed again.
    void Corrected();
    void ListFindings();
    // The selected segment or end point; a box says so when none is selected.
    std::optional<int> SelectedSegment();
    std::optional<int> SelectedEndPoint();
    // The pass goes on at the segment page, as Begin's pass would have reached it.
    void ContinueAtSegments();
    // The corrections of the sheet opened again are journaled: a journal begins with the sheet
    // as it stands when none hears them (the sheet just opened, or saved since).
    void JournalCorrections();
    void TellUnfinishedSetAside();
    // A sheet opened again brought back from its journal: the main window or its segment page.
    void ResumeCorrections(const dataset::ReplayedPass& replayed);

    gislink::Link& link_;
    dataset::WorkState& state_;
    desktop::Desktop& desktop_;
    dataset::PassModel pass_;
    PassJournalKeeper* journal_;
    std::unique_ptr<Wizard> wizard_;  // made once the lists exist
    std::vector<std::unique_ptr<gislink::Link>> relinked_;
    QPointer<frmFindings> findings_;
    SheetChecks checks_;
    QString openedFile_;
    bool inCorrectionPass_ = false;  // the segment page runs for a sheet opened again
    bool correcting_ = false;        // a sheet opened again is in the main window
};

}  // namespace shell
