/*
 * Runs the main window: it shows the lines of the pass and begins, resumes, opens, corrects and
 * saves passes. Handlers change pass_ or state_, and changed lines reach the lists through
 * ShowChange. The window is disabled and hidden before the wizard starts; when it is shown and
 * activated again, Activate discards the wizard's page and settles what the run left behind. Calls
 * to the GIS go through CurrentLink, since RelinkOnly may have put a new link in place. A
 * correction to an opened sheet has its journal begun before the pass is changed.
 */
#include "shell/frm_main.h"

#include "capture/map_drawing.h"
#include "capture/pass_drawing.h"
#include "capture/sheet_opening.h"
#include "dataset/dataset_reader.h"
#include "dataset/pass_corrections.h"
#include "dataset/pass_journal.h"
#include "desktop/no_gis_box.h"
#include "shell/dataset_saving.h"
#include "shell/frm_end_point_values.h"
#include "shell/frm_findings.h"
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

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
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
    // Rows are found again by position (row 0 of lstEndPnt is end point 1), so the list must keep
    // the order of the pass's lines.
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
    // Sized only now, because the text, frame and font that decide the size have to be set first.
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
    // The menu bar holds the menu's action and not the menu itself, so the action carries the name
    // too.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

const desktop::OpenDialog kOpenDialog{
    QStringLiteral("ﾌｧｲﾙを開く"),
    {QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙ(*.dat)"), QStringLiteral("全てのﾌｧｲﾙ(*.*)")},
};

const desktop::MessageBox kUnreadableBox{QStringLiteral("データセットとして読めないファイルです．\r"
                                                        " 見つかった誤りを一覧に示します．"),
                                         QStringLiteral("ファイルを開く"), desktop::BoxIcon::Exclamation};
const desktop::MessageBox kNotConvertedBackBox{QStringLiteral("** 緯度・経度を地図の位置に変換できませんでした． **\r\r"
                                                              " ファイルの座標系を確かめて下さい．"),
                                               QStringLiteral("注意"), desktop::BoxIcon::Exclamation};
const desktop::MessageBox kNoSegmentSelectedBox{QStringLiteral("座標データの行を選んで下さい．"),
                                                QStringLiteral("警告"), desktop::BoxIcon::Exclamation};
const desktop::MessageBox kNoEndPointSelectedBox{QStringLiteral("端点の行を選んで下さい．"),
                                                 QStringLiteral("警告"), desktop::BoxIcon::Exclamation};

// Bounded before it is read: a file larger than any dataset is refused unread.
dataset::ReadResult ReadSheetFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, {{0, 0, dataset::Severity::Error, "the file cannot be opened: " + file.errorString().toStdString()}}};
    if (const std::optional<dataset::Finding> tooLarge = dataset::SizeFinding(static_cast<std::uintmax_t>(file.size())))
        return {std::nullopt, {*tooLarge}};
    // One byte more than the limit is asked for, so a file that grew after size() was taken is
    // noticed by the check below. Reading just the limit would cut such a file short and parse it
    // as if it were whole.
    const QByteArray bytes = file.read(static_cast<qint64>(dataset::kMaxDatasetBytes) + 1);
    if (const std::optional<dataset::Finding> grew = dataset::SizeFinding(static_cast<std::uintmax_t>(bytes.size())))
        return {std::nullopt, {*grew}};
    return dataset::ReadDataset(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

desktop::MessageBox DeleteQuestion(int segment)
{
    return {QStringLiteral("河道 %1 の座標データを削除しますか？").arg(segment),
            QStringLiteral("河道の削除"), desktop::BoxIcon::Question, desktop::BoxButtons::YesNo};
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
    // Enabled only with a journal keeper, because OfferUnfinishedPass uses journal_ without
    // testing it.
    mnuFileResume = MakeItem(*mnuFile, "mnuFileResume", QStringLiteral("中断した入力の再開(&R)"), journal != nullptr);
    mnuFileOpen = MakeItem(*mnuFile, "mnuFileOpen", QStringLiteral("開く…"), true);
    mnuFileOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileSave = MakeItem(*mnuFile, "mnuFileSave", QStringLiteral("保存…"), false);
    mnuFileSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFileSep1 = MakeSeparator(*mnuFile, "mnuFileSep1");
    mnuFileClearData = MakeItem(*mnuFile, "mnuFileClearData", QStringLiteral("ﾃﾞｰﾀのｸﾘｱ(&C)"), false);
    mnuFileClearOverlay = MakeItem(*mnuFile, "mnuFileClearOverlay", QStringLiteral("作業用ｵｰﾊﾞｰﾚｲの削除(&O)"), false);
    mnuFileSep2 = MakeSeparator(*mnuFile, "mnuFileSep2");
    mnuFileExit = MakeItem(*mnuFile, "mnuFileExit", QStringLiteral("終了(&X)"), true);
    mnuEdit = MakeMenu(*menuBar(), "mnuEdit", QStringLiteral("修正(&E)"));
    mnuEditAddSegments = MakeItem(*mnuEdit, "mnuEditAddSegments", QStringLiteral("河道の追加…"), false);
    mnuEditRetrace = MakeItem(*mnuEdit, "mnuEditRetrace", QStringLiteral("選んだ河道のﾄﾚｰｽのやり直し…"), false);
    mnuEditDeleteSegment = MakeItem(*mnuEdit, "mnuEditDeleteSegment", QStringLiteral("選んだ河道の削除"), false);
    mnuEditEndPoint = MakeItem(*mnuEdit, "mnuEditEndPoint", QStringLiteral("選んだ端点の位置情報・標高…"), false);
    mnuEditMoveEndPoint = MakeItem(*mnuEdit, "mnuEditMoveEndPoint", QStringLiteral("選んだ端点の移動"), false);
    mnuHelp = MakeMenu(*menuBar(), "mnuHelp", QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    mnuHelpAbout = MakeItem(*mnuHelp, "mnuHelpAbout", QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"), true);

    connect(mnuFileBegin, &QAction::triggered, this, &frmMain::mnuFileBegin_Click);
    connect(mnuFileResume, &QAction::triggered, this, &frmMain::mnuFileResume_Click);
    connect(mnuFileOpen, &QAction::triggered, this, &frmMain::mnuFileOpen_Click);
    connect(mnuFileSave, &QAction::triggered, this, &frmMain::mnuFileSave_Click);
    connect(mnuEditAddSegments, &QAction::triggered, this, &frmMain::mnuEditAddSegments_Click);
    connect(mnuEditRetrace, &QAction::triggered, this, &frmMain::mnuEditRetrace_Click);
    connect(mnuEditDeleteSegment, &QAction::triggered, this, &frmMain::mnuEditDeleteSegment_Click);
    connect(mnuEditEndPoint, &QAction::triggered, this, &frmMain::mnuEditEndPoint_Click);
    connect(mnuEditMoveEndPoint, &QAction::triggered, this, &frmMain::mnuEditMoveEndPoint_Click);
    connect(mnuFileClearData, &QAction::triggered, this, &frmMain::mnuFileClearData_Click);
    connect(mnuFileClearOverlay, &QAction::triggered, this, &frmMain::mnuFileClearOverlay_Click);
    connect(mnuFileExit, &QAction::triggered, this, &frmMain::mnuFileExit_Click);
    connect(mnuHelpAbout, &QAction::triggered, this, &frmMain::mnuHelpAbout_Click);

    // Set before the wizard exists, so lines changed by its pages already have their way to the
    // lists. The lambda may hold `this` because pass_ is a member and goes with the window.
    pass_.SetListener([this](const dataset::LinesChanged& change) { ShowChange(change); });
    wizard_ = std::make_unique<Wizard>(link_, pass_, desktop_, *this, std::move(makePage));
    wizard_->OnBeforeStep([this] { RelinkIfGone(); });
    Load();
    if (journal_) {
        // The offer waits for the event loop: the window is not shown yet, and frmListCaps may
        // still open a sheet in the click that made it.
        QTimer::singleShot(0, this, [this] { OfferUnfinishedPass(false); });
        // Said from the loop: a change is noted in the middle of a step.
        journal_->OnFailure([this](const QString& reason) {
            // The reason is copied into the inner lambda, since the reference may no longer be
            // valid when the timer fires.
            QTimer::singleShot(0, this, [this, reason] { desktop_.ShowMessageBox(nullptr, JournalRefusedBox(reason)); });
        });
    }
}

// Only the lines from change.from onward are fetched and passed on, so earlier rows need no new
// text. A change that is neither for the corners nor for the end points goes to lstData.
void frmMain::ShowChange(const dataset::LinesChanged& change)
{
    QListWidget* list = change.list == dataset::LineList::Corners     ? lstCorners
                        : change.list == dataset::LineList::EndPoints ? lstEndPnt
                                                                      : lstData;
    ShowLines(*list, change.from, pass_.Lines(change.list, change.from));
}

void frmMain::Load() { desktop::PlaceCentred(*this, kSize, desktop_); }

// Runs at each activation of the visible window, also when one of its own dialogs closes, so its
// steps must bear being repeated.
void frmMain::Activate()
{
    // The two clear items are only switched on here; their own Click handlers grey them again.
    if (pass_.HasLines())
        mnuFileClearData->setEnabled(true);
    if (state_.gWorkOverlay)
        mnuFileClearOverlay->setEnabled(true);
    wizard_->Discard();
    // Saved or cancelled, the pass's journal stays as it is on the disk; a sheet opened again
    // goes on hearing its corrections.
    if (journal_ && !correcting_)
        journal_->Close();
    // Back from the segment page of a sheet opened again: a segment traced again took its place
    // or nothing did; either way the GIS shows the pass as it now stands.
    if (std::exchange(inCorrectionPass_, false)) {
        // Clears the segment chosen in mnuEditRetrace_Click; left standing, the choice would still
        // be in force at the next visit to the segment page. inCorrectionPass_ is already lowered
        // at this point, so a further activation does not repeat these steps.
        pass_.RetraceOnKeep(std::nullopt);
        dataset::NoteSheetShown(state_);
        Corrected();
    }
}

// The newest replacement, or the start-up link while there has been none. link_ is a reference and
// cannot be pointed at another link, so callers ask here each time instead of keeping an earlier
// result.
gislink::Link& frmMain::CurrentLink() { return relinked_.empty() ? link_ : *relinked_.back(); }

// For callers that need the present work visible in the GIS. Those that drop the pass or draw it
// themselves call RelinkOnly.
void frmMain::RelinkIfGone()
{
    if (RelinkOnly())
        capture::DrawPassWork(CurrentLink(), state_);
}

// True only when a new link was made. False means either that the old GIS window still exists or
// that no GIS could be reached, so it must not be read as proof of a working link.
bool frmMain::RelinkOnly()
{
    if (gislink::GisLinkWindowExists(CurrentLink()))
        return false;
    // A new link over the same platform, advertised with the same window as at start-up; the
    // ones before stay alive, unused, for whatever still names them.
    auto fresh = std::make_unique<gislink::Link>(link_.Platform());
    if (gislink::GisLinkConnect(*fresh, link_.State().ownWindow) == 0)
        return false;  // no GIS yet: the step finds it gone and says so
    gislink::GisRelease(*fresh, gislink::ReleaseFlag::ToUser);
    // Stored first, because CurrentLink() below must already return the new link. Each link is
    // held by its own pointer and keeps its address when relinked_ grows, so references to earlier
    // links stay valid.
    relinked_.push_back(std::move(fresh));
    wizard_->SetLink(CurrentLink());
    // The new GIS holds none of the pass: no working overlay to remove.
    state_.gWorkOverlay = false;
    return true;
}

void frmMain::mnuFileBegin_Click()
{
    RelinkOnly();  // the pass before goes: nothing of it is drawn in a new GIS
    // RelinkOnly has lowered the flag if the GIS is new, so the removal goes only to a GIS that
    // can still hold the overlay. This comes before ResetForPass because the flag belongs to the
    // pass being dropped.
    if (state_.gWorkOverlay)
        RemoveWorkOverlay();
    state_.ResetForPass();
    SetCorrecting(false);
    if (journal_) {
        // A journal that cannot be begun is reported, but the pass starts all the same.
        if (const auto refused = journal_->Begin(state_))
            desktop_.ShowMessageBox(this, JournalRefusedBox(*refused));
        TellUnfinishedSetAside();
    }
    // The window goes away before the first page comes. If it stayed visible, an activation would
    // run Activate, and that discards the wizard's page.
    setEnabled(false);
    hide();
    wizard_->Begin();
}

void frmMain::mnuFileResume_Click() { OfferUnfinishedPass(true); }

// `asked` is true from the menu and false at start-up. It decides only whether the user is told
// that there is no unfinished pass to offer; at start-up that case stays silent.
void frmMain::OfferUnfinishedPass(bool asked)
{
    // A pass begun before the offer came is the one its journal now holds, and so is a sheet
    // opened again whose corrections are heard (one opened by the program's argument, too).
    if (wizard_->CurrentPage() != nullptr)
        return;
    if (journal_->Journaling()) {
        if (asked)
            desktop_.ShowMessageBox(this, kNoUnfinishedPassBox);
        return;
    }
    PassJournalKeeper::Found found = journal_->Look();
    // Told whether or not the user asked, and before the test for a pass, because a record can be
    // set aside with nothing left to resume.
    if (!found.setAside.isEmpty())
        desktop_.ShowMessageBox(this, {found.setAside, QString(), desktop::BoxIcon::Exclamation});
    if (!found.pass) {
        if (asked)
            desktop_.ShowMessageBox(this, kNoUnfinishedPassBox);
        return;
    }
    // Only Resume goes on below. Discard gives the journal up, and any other answer returns with
    // it neither resumed nor discarded.
    switch (desktop_.ShowMessageBox(this, UnfinishedPassBox(*found.pass))) {
    case desktop::BoxAnswer::Resume: break;
    case desktop::BoxAnswer::Discard: journal_->Discard(); return;
    default: return;
    }
    if (const auto refused = journal_->Resume(state_, pass_, *found.pass))
        desktop_.ShowMessageBox(this, JournalRefusedBox(*refused));
    // The work as the pages drew it, whether this GIS holds the old drawing or none.
    RelinkOnly();
    capture::RedrawPassWork(CurrentLink(), state_);
    // A record that names an opened file goes back to correcting that sheet. Page 0 means that no
    // wizard page was open, so the main window stays; any other page also has the wizard started
    // below.
    if (!found.pass->opened.empty()) {
        ResumeCorrections(*found.pass);
        if (found.pass->page == 0)
            return;
    }
    setEnabled(false);
    hide();
    wizard_->BeginAt(ResumedStep(*found.pass));
    // There may be no current page, so it is tested first. A closed trace takes precedence: when
    // traceClosed is set, WorkUnderWay is not consulted.
    if (WizardPage* page = wizard_->CurrentPage()) {
        if (found.pass->traceClosed)
            page->TakeUpClosedTrace();
        else if (WorkUnderWay(*found.pass))
            page->TakeUpWorkUnderWay();
    }
}

// Puts the window in the state OpenSheetFile leaves it in, but without reading the file or
// beginning a journal: the replayed pass already holds the sheet and its corrections.
void frmMain::ResumeCorrections(const dataset::ReplayedPass& replayed)
{
    openedFile_ = QString::fromStdString(replayed.opened);
    SetCorrecting(true);
    mnuFileClearData->setEnabled(true);
    if (state_.gWorkOverlay)
        mnuFileClearOverlay->setEnabled(true);
    // ListFindings returns at once while there is no findings window, so the window has to be made
    // before it is called.
    if (!findings_)
        findings_ = new frmFindings(this, desktop_);
    ListFindings();
    // Away at the segment page: back from it the sheet is shown again, as after 河道の追加.
    inCorrectionPass_ = replayed.page != 0;
}

// Call this before changing the pass, so that the journal starts from the sheet as it stood. While
// a journal is running it does nothing, which lets mnuEditRetrace_Click and ContinueAtSegments
// both call it on the same path.
void frmMain::JournalCorrections()
{
    if (!journal_ || journal_->Journaling())
        return;
    if (const auto refused = journal_->BeginOpened(state_, pass_.Parts(), openedFile_))
        desktop_.ShowMessageBox(this, JournalRefusedBox(*refused));
    TellUnfinishedSetAside();
}

// TakeSetAsideUnfinished gives an empty name when there is nothing to tell, and then no box
// appears.
void frmMain::TellUnfinishedSetAside()
{
    // The unfinished pass is no longer the one the menu offers back: the user hears where it is.
    const QString aside = journal_->TakeSetAsideUnfinished();
    if (!aside.isEmpty())
        desktop_.ShowMessageBox(this, {QStringLiteral("中断した入力の記録は次の名前で残しました: ") + aside, QString(),
                                       desktop::BoxIcon::Information});
}

void frmMain::mnuFileClearData_Click()
{
    // An opened sheet's lines given up: its file stays as it was, and its journal would only offer
    // back an empty sheet, so it is set aside as given up, as Discard does.
    if (correcting_ && journal_ && journal_->Journaling())
        journal_->Discard();
    pass_.ClearLines();
    // With the lines gone there is nothing to save or correct, so those items go grey until a
    // sheet is opened or resumed.
    SetCorrecting(false);
    mnuFileClearData->setEnabled(false);
}

void frmMain::mnuFileClearOverlay_Click()
{
    if (state_.gWorkOverlay) {
        RemoveWorkOverlay();
        // RemoveWorkOverlay works on the GIS alone and leaves the flag as it is. If it stayed
        // raised, the next activation would enable this item again.
        state_.gWorkOverlay = false;
    }
    mnuFileClearOverlay->setEnabled(false);
}

// Goes through closeEvent, so the menu and the title bar's close button end the program by the
// same path.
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
    // The GIS is released before the program ends, on the link now in use, which need not be the
    // one from start-up.
    gislink::GisRelease(CurrentLink(), gislink::ReleaseFlag::ForPickOrEnd);
    desktop_.EndProgram();
}

bool frmMain::event(QEvent* event)
{
    // The user comes back to the main window only while it is shown. The window system may still
    // deliver an activation it queued before Begin hid the window; that one must not end the pass.
    if (event->type() == QEvent::WindowActivate && isVisible())
        Activate();
    // The base class still gets each event, activations included; Activate comes in addition to
    // Qt's own handling.
    return QMainWindow::event(event);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    Unload();
    event->accept();
}

void frmMain::RemoveWorkOverlay()
{
    // A named object, so that it lasts until the method returns. A temporary would be destroyed
    // before the overlay is removed.
    const gislink::TakenOver held(CurrentLink());
    capture::RemoveWorkOverlay(CurrentLink());
}

frmFindings* frmMain::Findings() const { return findings_; }

void frmMain::mnuFileOpen_Click()
{
    if (const std::optional<QString> chosen = desktop_.AskOpenFileName(this, kOpenDialog))
        OpenSheetFile(*chosen);
}

// Replaces the present work with the sheet in a file. Reading comes first, then the conversion
// through the GIS; a failure in either returns before openedFile_, the correcting state or the
// journal is touched.
void frmMain::OpenSheetFile(const QString& path)
{
    const dataset::ReadResult read = ReadSheetFile(path);
    // Made before the result is tested: an unreadable file lists its errors there, and an opened
    // sheet lists its findings there through Corrected.
    if (!findings_)
        findings_ = new frmFindings(this, desktop_);
    if (!read.sheet) {
        desktop_.ShowMessageBox(this, kUnreadableBox);
        findings_->Show(path, read.findings);
        return;
    }
    const bool relinked = RelinkOnly();  // the opened sheet is drawn in it once taken
    if (const auto failure = capture::OpenSheet(CurrentLink(), pass_, *read.sheet)) {
        // Not taken: the work that stays is what a new GIS is to show.
        if (relinked)
            capture::DrawPassWork(CurrentLink(), state_);
        // A GIS that is gone gets the same box as at start-up; other failures are put down to the
        // file's coordinates.
        desktop_.ShowMessageBox(this, *failure == capture::ConversionFailure::GisGone ? desktop::kNoGisBox
                                                                                      : kNotConvertedBackBox);
        return;
    }
    openedFile_ = path;
    SetCorrecting(true);
    // A sheet of its own: the journal of whatever was before ends, and one begins with this sheet.
    if (journal_)
        journal_->Close();
    // The old journal is closed first because this call does nothing while one is running.
    // openedFile_ is already the new path, which is passed to the journal.
    JournalCorrections();
    Corrected();
    if (state_.gWorkOverlay)
        mnuFileClearOverlay->setEnabled(true);
    mnuFileClearData->setEnabled(true);
}

void frmMain::mnuFileSave_Click()
{
    // A cancelled dialog or a failed write gives nothing back, and then the save is not noted, so
    // the journal is not marked as finished.
    if (SaveDataset(desktop_, this, pass_)) {
        // Saved: the journal is finished; a further correction begins another.
        dataset::NoteSaved(state_);
        ListFindings();
    }
}

void frmMain::mnuEditAddSegments_Click() { ContinueAtSegments(); }

void frmMain::mnuEditRetrace_Click()
{
    if (const std::optional<int> segment = SelectedSegment()) {
        JournalCorrections();
        // Noted before the page opens, so that the trace kept there takes this segment's place.
        // Activate withdraws it when the user comes back, whether or not a new trace was made.
        pass_.RetraceOnKeep(*segment);
        ContinueAtSegments();
    }
}

void frmMain::mnuEditDeleteSegment_Click()
{
    const std::optional<int> segment = SelectedSegment();
    // A missing selection needs no message here, since SelectedSegment has already shown one. The
    // question comes before the journal is begun, so answering No leaves nothing behind.
    if (!segment || desktop_.ShowMessageBox(this, DeleteQuestion(*segment)) != desktop::BoxAnswer::Yes)
        return;
    JournalCorrections();
    dataset::DeleteSegment(pass_, *segment);
    Corrected();
}

void frmMain::mnuEditEndPoint_Click()
{
    const std::optional<int> number = SelectedEndPoint();
    if (!number)
        return;
    // End points are numbered from 1 and the table from 0: end point 3 is element 2.
    // SelectedEndPoint has checked that the element exists.
    const dataset::EndPoint& now = pass_.Parts().endPoints[static_cast<std::size_t>(*number - 1)];
    frmEndPointValues dialog(this, desktop_, *number, {now.locationCode, now.position.height});
    dialog.exec();
    const std::optional<EndPointValues> chosen = dialog.Chosen();
    if (!chosen)
        return;
    // Begun only after OK, so a cancelled dialog starts no journal.
    JournalCorrections();
    if (chosen->locationCode != now.locationCode)
        dataset::SetEndPointLocation(pass_, *number, chosen->locationCode);
    // Looked up again instead of read from `now`, because the call above may have changed the
    // table that `now` refers to. A value equal to the present one is not set.
    if (chosen->elevation != pass_.Parts().endPoints[static_cast<std::size_t>(*number - 1)].position.height)
        dataset::SetEndPointElevation(pass_, *number, chosen->elevation);
    Corrected();
}

void frmMain::mnuEditMoveEndPoint_Click()
{
    const std::optional<int> number = SelectedEndPoint();
    if (!number)
        return;
    // The user is about to click on the map, so a restarted GIS first gets a new link and the
    // drawing of the work.
    RelinkIfGone();
    JournalCorrections();
    // The callback runs Qt's pending events, so other handlers of this window can be entered
    // before this call returns.
    switch (capture::MoveEndPointByClick(CurrentLink(), pass_, *number, [] { QApplication::processEvents(); })) {
    case capture::MoveOutcome::Moved: ListFindings(); break;
    case capture::MoveOutcome::Abandoned: break;
    case capture::MoveOutcome::NotConverted: desktop_.ShowMessageBox(this, kNotConvertedBackBox); break;
    case capture::MoveOutcome::GisGone: desktop_.ShowMessageBox(this, desktop::kNoGisBox); break;
    }
}

// The switch between a new pass and an opened sheet. Saving and editing from the menu are open
// only for a sheet, and Activate reads correcting_ to decide whether the journal is closed.
void frmMain::SetCorrecting(bool opened)
{
    correcting_ = opened;
    for (QAction* item : {mnuFileSave, mnuEditAddSegments, mnuEditRetrace, mnuEditDeleteSegment, mnuEditEndPoint,
                          mnuEditMoveEndPoint})
        item->setEnabled(opened);
}

// Run after the pass has changed, since both the drawing and the findings are made from its
// present state.
void frmMain::Corrected()
{
    capture::RedrawPassWork(CurrentLink(), state_);
    ListFindings();
}

// Checks the bytes the pass would write now and not the file on the disk, so unsaved corrections
// count. When the pass is not whole or there are no checks, a single finding says so; its line and
// column are 0, which makes FindingText leave out the place.
void frmMain::ListFindings()
{
    if (!findings_)
        return;
    const std::optional<std::string> bytes = pass_.FileBytes();
    const QString name = QFileInfo(openedFile_).fileName();
    if (!bytes) {
        findings_->Show(name, {{0, 0, dataset::Severity::Error, "the pass is not whole: it would not be saved"}});
        return;
    }
    if (!checks_) {
        findings_->Show(name, {{0, 0, dataset::Severity::Warning, "this build has no sheet checks"}});
        return;
    }
    findings_->Show(name, checks_(*bytes));
}

std::optional<int> frmMain::SelectedSegment()
{
    const int row = lstData->currentRow();
    // Without a current row Qt gives -1, which has to be caught before the cast: as an unsigned
    // number it would be a huge row. A row that belongs to no segment gives nullopt as well and
    // leads to the same box.
    const std::optional<int> segment =
        row < 0 ? std::nullopt : dataset::SegmentAtDataRow(pass_, static_cast<std::size_t>(row));
    if (!segment)
        desktop_.ShowMessageBox(this, kNoSegmentSelectedBox);
    return segment;
}

std::optional<int> frmMain::SelectedEndPoint()
{
    const int row = lstEndPnt->currentRow();
    // The row must lie within both the count in state_ and the table itself, because callers index
    // the table with the result. With three end points in both, rows 0 to 2 are accepted and give
    // numbers 1 to 3.
    if (row < 0 || row >= state_.gEndPointCount || static_cast<std::size_t>(row) >= pass_.Parts().endPoints.size()) {
        desktop_.ShowMessageBox(this, kNoEndPointSelectedBox);
        return std::nullopt;
    }
    return row + 1;
}

void frmMain::ContinueAtSegments()
{
    // The journal is begun before SettlePointTable works on the pass, so it starts from the sheet
    // as it was.
    JournalCorrections();
    dataset::SettlePointTable(pass_);
    // Raised before the wizard starts, so that the next activation of this window redraws the
    // sheet and lists its findings again.
    inCorrectionPass_ = true;
    setEnabled(false);
    hide();
    wizard_->BeginAt(WizardStep::Trace);
}

}  // namespace shell
