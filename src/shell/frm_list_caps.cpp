/*
 * Starts the program's link to the GIS and makes the main window on the first click of
 * cmdListCaps. Load claims the single instance, then creates the window that receives the GIS's
 * click, then connects. The sheet checks and the catalogue function must be set before the first
 * click, because they are handed over only when the main window is made.
 */
#include "shell/frm_list_caps.h"

#include <utility>

#include "desktop/desktop.h"
#include "desktop/instance_lock.h"
#include "desktop/no_gis_box.h"
#include "desktop/widget_look.h"
#include "gislink/link.h"
#include "shell/frm_main.h"
#include "shell/link_window_host.h"

#include <QPushButton>

namespace shell {
namespace {

const QString kCaption = QStringLiteral("ListCaps");

const desktop::MessageBox kAlreadyRunningBox{QStringLiteral("既に起動しています．"), QStringLiteral("エラー"),
                                             desktop::BoxIcon::Exclamation};

}  // namespace

frmListCaps::frmListCaps(gislink::Link& link, dataset::WorkState& state, desktop::Desktop& desktop,
                         desktop::InstanceLock& instance, LinkWindowHost& host, PageMaker makePage,
                         PassJournalKeeper* journal)
    : link_(link), state_(state), desktop_(desktop), instance_(instance), host_(host), makePage_(std::move(makePage)),
      journal_(journal)
{
    setObjectName(QStringLiteral("frmListCaps"));
    setWindowTitle(kCaption);
    cmdListCaps = new QPushButton(kCaption, this);
    cmdListCaps->setObjectName(QStringLiteral("cmdListCaps"));
    desktop::SetTwipsGeometry(*cmdListCaps, {120, 120, 1215, 495});
    connect(cmdListCaps, &QPushButton::clicked, this, &frmListCaps::cmdListCaps_Click);
}

// Defined here because unique_ptr needs the complete frmMain to destroy it, and the header only
// declares that class.
frmListCaps::~frmListCaps() = default;

void frmListCaps::Load()
{
    if (!instance_.TryAcquire()) {
        desktop_.ShowMessageBox(nullptr, kAlreadyRunningBox);
        desktop_.EndProgram();
        return;
    }
    // The window comes before the connection, which needs its handle.
    const gislink::WindowHandle ownWindow = host_.CreateLinkWindow(kCaption.toStdString());
    // The GIS may post its click as soon as it has the advertise message.
    host_.OnClick([this] { cmdListCaps->click(); });
    if (gislink::GisLinkConnect(link_, ownWindow) == 0) {
        desktop_.ShowMessageBox(nullptr, desktop::kNoGisBox);
        desktop_.EndProgram();
        return;
    }
    gislink::GisRelease(link_, gislink::ReleaseFlag::ToUser);
}

void frmListCaps::cmdListCaps_Click()
{
    // Later clicks show the same main window again, with its pass kept.
    if (!main_) {
        main_ = std::make_unique<frmMain>(link_, state_, desktop_, makePage_, journal_);
        main_->SetSheetChecks(checks_);
        main_->SetCatalogueAdd(catalogueAdd_);
    }
    main_->show();
    gislink::GisRelease(link_, gislink::ReleaseFlag::ToUser);
    // The path is emptied before the sheet is opened, so another click does not open it a second
    // time.
    if (!sheetToOpen_.isEmpty())
        main_->OpenSheetFile(std::exchange(sheetToOpen_, QString()));
}

}  // namespace shell
