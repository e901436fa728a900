#include "shell/frm_main.h"

#include "capture/map_drawing.h"
#include "capture/pass_drawing.h"
#include "dataset/work_state.h"
#include "desktop/desktop.h"
#include "desktop/fonts.h"
#include "desktop/list_rows.h"
#include "desktop/placement.h"
#include "desktop/widget_look.h"
#include "gislink/link.h"
#include "gislink/taken_over.h"
#include "shell/line_list_view.h"
#include "shell/frm_about.h"
#include "shell/pass_journal_keeper.h"
#include "shell/unfinished_pass_box.h"
#include "shell/program_icon.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <optional>

namespace shell {
namespace {

constexpr desktop::TwipsSize kSize{7080, 5850};

QListWidget* MakeList(QWidget& parent, const char* name, desktop::TwipsRect place, std::optional<QColor> background)
{
    auto* list = new QListWidget(&parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);
    list->setFont(desktop::Font(desktop::kGothic, 9.75));
    desktop::FitRowsToFont(*list);
    if (background)
        desktop::SetBackground(*list, *background);
    desktop::SetTwipsGeometry(*list, place);
    return list;
}

QLabel* MakeCaption(QWidget& parent, const char* name, const QString& caption, int left, int top)
{
    auto* label = new QLabel(caption, &parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(desktop::Font(desktop::kProportionalGothic, 9.75, desktop::Bold));
    desktop::SetBackground(*label, Qt::white);
    label->adjustSize();
    label->move(desktop::Pixels(left), desktop::Pixels(top));
    return label;
}

QAction* MakeItem(QMenu& menu, const char* name, const QString& caption, bool enabled)
{
    QAction* item = menu.addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    item->setEnabled(enabled);
    return item;
}

QAction* MakeSeparator(QMenu& menu, const char* name)
{
    QAction* separator = menu.addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

QMenu* MakeMenu(QMenuBar& bar, const char* name, const QString& caption)
{
    QMenu* menu = bar.addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

}  // namespace

frmMain::frmMain(gislink::Link& link, dataset::WorkState& state, desktop::Desktop& desktop, PageMaker makePage,
                 PassJournalKeeper* journal)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      link_(link),
      state_(state),
      desktop_(desktop),
      pass_(state),
      journal_(journal)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Sorvanta"));
    setWindowIcon(ProgramIcon());
    desktop::SetFixedTwipsSize(*this, kSize);

    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("clientArea"));
    desktop::SetBackground(*area, QColor(128, 128, 255));
    setCentralWidget(area);
    lstCorners = MakeList(*area, "lstCorners", {1440, 0, 5655, 840}, QColor(0, 255, 0));
    lstEndPnt = MakeList(*area, "lstEndPnt", {1440, 840, 5655, 1425}, QColor(255, 255, 0));
    lstData = MakeList(*area, "lstData", {1440, 2280, 5655, 3570}, std::nullopt);
    lblCapt1 = MakeCaption(*area, "lblCapt1", QStringLiteral("四隅の座標"), 165, 120);
    lblCapt2 = MakeCaption(*area, "lblCapt2", QStringLiteral("端点の座標"), 165, 960);
    lblCapt3 = MakeCaption(*area, "lblCapt3", QStringLiteral("座標データ"), 195, 2400);

    mnuFile = MakeMenu(*menuBar(), "mnuFile", QStringLiteral("ﾌｧｲﾙ(&F)"));
    mnuFileBegin = MakeItem(*mnuFile, "mnuFileBegin", QStringLiteral("入力開始(&B)"), true);
    mnuFileBegin->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    mnuFileResume = MakeItem(*mnuFile, "mnuFileResume", QStringLiteral("中断した入力の再開(&R)"), journal != nullptr);
    mnuFileSep1 = MakeSeparator(*mnuFile, "mnuFileSep1");
    mnuFileClearData = MakeItem(*mnuFile, "mnuFileClearData", QStringLiteral("ﾃﾞｰﾀのｸﾘｱ(&C)"), false);
    mnuFileClearOverlay = MakeItem(*mnuFile, "mnuFileClearOverlay", QStringLiteral("作業用ｵｰﾊﾞｰﾚｲの削除(&O)"), false);
    mnuFileSep2 = MakeSeparator(*mnuFile, "mnuFileSep2");
    mnuFileExit = MakeItem(*mnuFile, "mnuFileExit", QStringLiteral("終了(&X)"), true);
    mnuHelp = MakeMenu(*menuBar(), "mnuHelp", QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    mnuHelpAbout = MakeItem(*mnuHelp, "mnuHelpAbout", QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"), true);

    connect(mnuFileBegin, &QAction::triggered, this, &frmMain::mnuFileBegin_Click);
    connect(mnuFileResume, &QAction::triggered, this, &frmMain::mnuFileResume_Click);
    connect(mnuFileClearData, &QAction::triggered, this, &frmMain::mnuFileClearData_Click);
    connect(mnuFileClearOverlay, &QAction::triggered, this, &frmMain::mnuFileClearOverlay_Click);
    connect(mnuFileExit, &QAction::triggered, this, &frmMain::mnuFileExit_Click);
    connect(mnuHelpAbout, &QAction::triggered, this, &frmMain::mnuHelpAbout_Click);

    pass_.SetListener([this](const dataset::LinesChanged& change) { ShowChange(change); });
    wizard_ = std::make_unique<Wizard>(link_, pass_, desktop_, *this, std::move(makePage));
    Load();
    if (journal_) {
        QTimer::singleShot(0, this, [this] { OfferUnfinishedPass(false); });
        // Said from the loop: a change is noted in the middle of a step.
        journal_->OnFailure([this](const QString& reason) {
            QTimer::singleShot(0, this, [this, reason] { desktop_.ShowMessageBox(nullptr, JournalRefusedBox(reason)); });
        });
    }
}

void frmMain::ShowChange(const dataset::LinesChanged& change)
{
    QListWidget* list = change.list == dataset::LineList::Corners     ? lstCorners
                        : change.list == dataset::LineList::EndPoints ? lstEndPnt
                                                                      : lstData;
    ShowLines(*list, change.from, pass_.Lines(change.list, change.from));
}

void frmMain::Load() { desktop::PlaceCentred(*this, kSize, desktop_); }

void frmMain::Activate()
{
    if (pass_.HasLines())
        mnuFileClearData->setEnabled(true);
    if (state_.gWorkOverlay)
        mnuFileClearOverlay->setEnabled(true);
    wizard_->Discard();
    // Saved or cancelled, the pass's journal stays as it is on the disk.
    if (journal_)
        journal_->Close();
}

void frmMain::mnuFileBegin_Click()
{
    if (state_.gWorkOverlay)
        RemoveWorkOverlay();
    state_.ResetForPass();
    if (journal_)
        if (const auto refused = journal_->Begin(state_))
            desktop_.ShowMessageBox(this, JournalRefusedBox(*refused));
    setEnabled(false);
    hide();
    wizard_->Begin();
}

void frmMain::mnuFileResume_Click() { OfferUnfinishedPass(true); }

void frmMain::OfferUnfinishedPass(bool asked)
{
    // A pass begun before the offer came is the one its journal now holds.
    if (wizard_->CurrentPage() != nullptr)
        return;
    PassJournalKeeper::Found found = journal_->Look();
    if (!found.setAside.isEmpty())
        desktop_.ShowMessageBox(this, {found.setAside, QString(), desktop::BoxIcon::Exclamation});
    if (!found.pass) {
        if (asked)
            desktop_.ShowMessageBox(this, kNoUnfinishedPassBox);
        return;
    }
    switch (desktop_.ShowMessageBox(this, UnfinishedPassBox(*found.pass))) {
    case desktop::BoxAnswer::Resume: break;
    case desktop::BoxAnswer::Discard: journal_->Discard(); return;
    default: return;
    }
    if (const auto refused = journal_->Resume(state_, pass_, *found.pass))
        desktop_.ShowMessageBox(this, JournalRefusedBox(*refused));
    // The work as the pages drew it, whether this GIS holds the old drawing or none.
    capture::RedrawPassWork(link_, state_);
    setEnabled(false);
    hide();
    wizard_->ResumeAt(ResumedStep(*found.pass));
    if (found.pass->tracing && wizard_->CurrentPage() != nullptr)
        wizard_->CurrentPage()->TakeUpWorkUnderWay();
}

void frmMain::mnuFileClearData_Click()
{
    pass_.ClearLines();
    mnuFileClearData->setEnabled(false);
}

void frmMain::mnuFileClearOverlay_Click()
{
    if (state_.gWorkOverlay) {
        RemoveWorkOverlay();
        state_.gWorkOverlay = false;
    }
    mnuFileClearOverlay->setEnabled(false);
}

void frmMain::mnuFileExit_Click() { close(); }

void frmMain::mnuHelpAbout_Click()
{
    frmAbout about(this, desktop_);
    about.exec();
    // The owner is active again once the box is gone (its Activate runs); not every window
    // system hands the activation back by itself.
    activateWindow();
}

void frmMain::Unload()
{
    gislink::GisRelease(link_, gislink::ReleaseFlag::ForPickOrEnd);
    desktop_.EndProgram();
}

bool frmMain::event(QEvent* event)
{
    // The user comes back to the main window only while it is shown. The window system may still
    // deliver an activation it queued before Begin hid the window; that one must not end the pass.
    if (event->type() == QEvent::WindowActivate && isVisible())
        Activate();
    return QMainWindow::event(event);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    Unload();
    event->accept();
}

void frmMain::RemoveWorkOverlay()
{
    const gislink::TakenOver held(link_);
    capture::RemoveWorkOverlay(link_);
}

}  // namespace shell
