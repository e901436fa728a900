#pragma once
// The main window: the three dataset lists and the menu from which a pass is begun, the lists
// are cleared, the working overlay is removed, the About box is opened and the program is left.
// Created the first time it is shown and kept until the program ends.

#include "dataset/pass_model.h"
#include "shell/wizard.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QLabel;
class QListWidget;
class QMenu;

namespace gislink {
class Link;
}

namespace shell {

class PassJournalKeeper;

class frmMain : public QMainWindow {
public:
    // With a journal keeper, every pass is journaled and an unfinished one is offered back as the
    // window first opens.
    frmMain(gislink::Link& link, dataset::WorkState& state, desktop::Desktop& desktop, PageMaker makePage,
            PassJournalKeeper* journal = nullptr);

    Wizard& CurrentPass() { return *wizard_; }
    // The pass's data; the three lists below show its lines.
    dataset::PassModel& Pass() { return pass_; }

    QListWidget* lstCorners;
    QListWidget* lstEndPnt;
    QListWidget* lstData;
    QLabel* lblCapt1;
    QLabel* lblCapt2;
    QLabel* lblCapt3;

    QMenu* mnuFile;
    QAction* mnuFileBegin;
    QAction* mnuFileResume;
    QAction* mnuFileSep1;
    QAction* mnuFileClearData;
    QAction* mnuFileClearOverlay;
    QAction* mnuFileSep2;
    QAction* mnuFileExit;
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

    gislink::Link& link_;
    dataset::WorkState& state_;
    desktop::Desktop& desktop_;
    dataset::PassModel pass_;
    PassJournalKeeper* journal_;
    std::unique_ptr<Wizard> wizard_;  // made once the lists exist
};

}  // namespace shell
