/*
 * Joins the map canvas, the engine and the background sheet loader: canvas signals, menu choices
 * and drops become engine calls or sheet loads, and what engine and loader report is put on the
 * canvas, the prompt line and the status bar. The sheet shown is owned through sheet_ while the
 * canvas gets a plain pointer, so the canvas is told of a change before the old sheet is let go. A
 * background load ends in SheetRead, with SheetBegun before it when the sheet can be shown while
 * still being read. A map click goes to the placing dialog, to tracing or to the engine's ordinary
 * click.
 */
#include "sis/app/map_window.h"

#include "dataset/dataset_reader.h"
#include "sis/app/help_dialogs.h"
#include "sis/app/map_canvas.h"
#include "sis/app/place_scan_dialog.h"
#include "sis/app/plain_tool_bar.h"
#include "sis/app/prompt_line.h"
#include "sis/app/scan_tracing.h"
#include "sis/app/settings_dialog.h"
#include "sis/app/settings_store.h"
#include "sis/app/sheet.h"
#include "sis/app/sheet_loader.h"
#include "sis/app/tracing_prompt.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include <cmath>
#include <iostream>
#include <utility>

namespace sis {
namespace {

// Zooming out uses 1 / kZoomStep, so one step in and one step out bring back the same scale.
constexpr double kZoomStep = 1.5;
constexpr int kStatusMessageMs = 4000;
// The preview follows the cursor once it rests this long: a trace takes some milliseconds.
constexpr int kPreviewDelayMs = 40;
const QString kSheetFilter = QStringLiteral("Scanned sheets (*.png *.jpg *.jpeg *.tif *.tiff);;All files (*)");
const QString kDatasetFilter = QStringLiteral("Datasets (*.dat);;All files (*)");

// The first local file of a drop, if any.
QString DroppedFile(const QMimeData* data)
{
    // An empty result means there is nothing to open; dragEnterEvent and dropEvent both decide by
    // it.
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

}  // namespace

// The order matters: the widgets first, then the menus and the loader that refer to them, then the
// first display, and the engine's observer last.
MapWindow::MapWindow(Engine& engine, QSettings& store, const MapSettings& stored, const SnapRule& snap, WindowNamer namer)
    : engine_(engine), store_(store), settings_(stored), snap_(snap), namer_(std::move(namer))
{
    setObjectName(QStringLiteral("mapWindow"));
    setAcceptDrops(true);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    prompt_ = MakePromptLine(central);
    canvas_ = new MapCanvas(engine_.Map(), central);
    layout->addWidget(prompt_);
    layout->addWidget(canvas_, 1);
    setCentralWidget(central);

    // The Fit sheet action is connected straight to canvas_, so the canvas has to exist before the
    // menus are built.
    BuildMenus();
    BuildStatusBar();
    // The handlers capture this window, which is why the destructor ends the loader before the
    // members go.
    loader_ = std::make_unique<SheetLoader>(
        *this, SheetLoader::Handlers{[this](int done, int total) { ShowSheetProgress(done, total); },
                                     [this](const QString& path, std::shared_ptr<Sheet> sheet) {
                                         SheetBegun(path, std::move(sheet));
                                     },
                                     [this](const QString& path, std::shared_ptr<Sheet> sheet, const QString& error) {
                                         SheetRead(path, std::move(sheet), error);
                                     }});
    connect(canvas_, &MapCanvas::clicked, this, &MapWindow::OnCanvasClicked);
    connect(canvas_, &MapCanvas::pickKeyPressed, this, &MapWindow::OnPickKey);
    connect(canvas_, &MapCanvas::cursorMoved, this, &MapWindow::OnCursorMoved);
    connect(canvas_, &MapCanvas::cursorLeft, this, &MapWindow::OnCursorLeft);
    connect(canvas_, &MapCanvas::viewChanged, this, &MapWindow::OnViewChanged);
    // A dragged handle arrives as a map position, but the dialog keeps its corners in scan pixels.
    // PlacingShown comes first because PixelOf needs a sheet.
    connect(canvas_, &MapCanvas::cornerHandleMoved, this, [this](int index, QPointF map) {
        if (PlacingShown())
            placeDialog_->SetCorner(index, PixelOf(map));
    });

    // Starting a running timer begins its wait anew, so a mouse that keeps moving puts the trace
    // off until it has been still for kPreviewDelayMs.
    previewTimer_.setSingleShot(true);
    previewTimer_.setInterval(kPreviewDelayMs);
    connect(&previewTimer_, &QTimer::timeout, this, &MapWindow::ShowPreview);
    // The observer hears only of changes from here on, so what the engine already holds (a prompt,
    // a waiting pick, a program that has taken over) is read once by hand.
    ShowPrompt();
    canvas_->SetPicking(engine_.PickWaiting());
    ShowLinkState();
    ShowSheetName();
    OnViewChanged();
    // Engine reports write to the labels, the canvas and the timer, so the window registers only
    // once all of them are set up.
    engine_.AddObserver(*this);
    resize(1100, 800);
}

// The placing dialog goes first, because its destroyed signal makes the canvas drop the corner
// handles, and here the canvas is still alive. Then the loader goes, whose handlers call into this
// window, and last the window leaves the engine's observers.
MapWindow::~MapWindow()
{
    delete placeDialog_.data();
    loader_.reset();
    engine_.RemoveObserver(*this);
}

// Reads the sheet before returning. ShowSheet is reached only on success, so a failure leaves the
// map as it was. The guard is built from the loader's limits, so SetScanLimits counts here as well
// as in background loads.
QString MapWindow::OpenSheet(const QString& path)
{
    QString error;
    std::shared_ptr<Sheet> sheet = Sheet::Open(path, error, {}, ScanGuard(loader_->Limits()));
    if (!sheet)
        return error;
    ShowSheet(path, std::move(sheet));
    return {};
}

// Everything the loader's handlers look at (where errors go, growing_, the view at the start) is
// set before the loader is asked to read.
void MapWindow::OpenSheetInBackground(const QString& path, bool toConsole, const std::optional<WorldFile>& placement)
{
    loadErrorsToConsole_ = toConsole;
    // A sheet still being read stays as far as it came.
    growing_ = false;
    // ViewMovedSinceLoad compares against this to decide whether the new sheet may be fitted to
    // the window or the user's view has to stay.
    viewAtLoad_ = {canvas_->View().Centre(), canvas_->View().UnitsPerPixel()};
    statusBar()->showMessage(QStringLiteral("Reading %1...").arg(QFileInfo(path).fileName()));
    // With a total of 0 the bar's range is 0 to 0, which Qt draws as a busy indicator until real
    // counts come.
    ShowSheetProgress(0, 0);
    loader_->Open(path, placement);
}

void MapWindow::SetScanLimits(const ScanLimits& limits) { loader_->SetLimits(limits); }

bool MapWindow::SheetLoading() const { return loader_->Busy(); }

void MapWindow::ShowSheet(const QString& path, std::shared_ptr<Sheet> sheet, bool keepView)
{
    // The canvas takes the new pointer while sheet_ still owns the old sheet; the other way round
    // it would for a moment point at a sheet already freed. The calls below read sheet_ and
    // sheetPath_, so they follow both assignments.
    canvas_->SetSheet(sheet.get(), keepView);
    sheet_ = std::move(sheet);
    sheetPath_ = path;
    ShowSheetName();
    ShowSheetCrs();
    AttachTracing();
}

// Tells the engine as well as the status bar. With no sheet, an empty name goes to the engine, so
// the system of a closed sheet does not linger, and the label is hidden.
void MapWindow::ShowSheetCrs()
{
    const Sheet::Crs crs = sheet_ ? sheet_->OwnCrs() : Sheet::Crs{};
    engine_.SetSheetCrs(crs.name.toStdString(), crs.wkt);
    sheetCrs_->setText(crs.name.isEmpty() ? QString() : QStringLiteral("Scan in %1").arg(crs.name));
    sheetCrs_->setVisible(!crs.name.isEmpty());
}

// A pan changes the centre and a zoom the units per pixel, so either counts as moved. A view moved
// and brought back to where it was counts as unmoved.
bool MapWindow::ViewMovedSinceLoad() const
{
    return viewAtLoad_ != std::pair(canvas_->View().Centre(), canvas_->View().UnitsPerPixel());
}

// Shows a sheet that is still being read, fitted to the window unless the user has moved the view
// since asking for it.
void MapWindow::SheetBegun(const QString& path, std::shared_ptr<Sheet> sheet)
{
    ShowSheet(path, std::move(sheet), ViewMovedSinceLoad());
    // The view the sheet was fitted to is the user's now.
    viewAtLoad_ = {canvas_->View().Centre(), canvas_->View().UnitsPerPixel()};
    // From here ShowSheetProgress makes the canvas take in what was newly read, and a failure in
    // SheetRead closes the sheet.
    growing_ = true;
}

// Ends a background load in one of three ways: the sheet SheetBegun already showed is now
// complete, a sheet not shown before is put up, or a null sheet means failure and `error` says
// why.
void MapWindow::SheetRead(const QString& path, std::shared_ptr<Sheet> sheet, const QString& error)
{
    sheetProgress_->hide();
    statusBar()->clearMessage();
    // Cleared at once, with the old value kept, because the failure branch still has to know
    // whether a partly read sheet is on the map.
    const bool grew = std::exchange(growing_, false);
    if (sheet) {
        // The same object is already on the canvas, so the view is left alone. Tracing is attached
        // again because ShowSheet did it while the sheet was incomplete.
        if (sheet == sheet_) {
            canvas_->SheetGrew();
            AttachTracing();
        } else
            ShowSheet(path, std::move(sheet), ViewMovedSinceLoad());
        return;
    }
    // A sheet shown while it was read, whose reading failed, goes.
    if (grew)
        CloseSheet();
    // The message box runs its own event loop, so the failed sheet is closed and growing_ cleared
    // before it opens. If nothing of the failed sheet was shown, the earlier sheet stays.
    if (loadErrorsToConsole_)
        std::cerr << "sis: " << error.toStdString() << '\n';
    else
        QMessageBox::warning(this, QStringLiteral("Open sheet"), error);
}

void MapWindow::ShowSheetProgress(int done, int total)
{
    // The range is set before the value, since the bar ignores a value outside its current range.
    sheetProgress_->setRange(0, total);
    sheetProgress_->setValue(done);
    sheetProgress_->show();
    if (growing_)
        canvas_->SheetGrew();
}

void MapWindow::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open sheet..."), QKeySequence::Open, this, &MapWindow::OnOpenSheet);
    file->addAction(QStringLiteral("&Close sheet"), this, &MapWindow::OnCloseSheet);
    file->addAction(QStringLiteral("&Place scan..."), this, &MapWindow::OnPlaceScan);
    file->addSeparator();
    file->addAction(QStringLiteral("Open &dataset..."), this, &MapWindow::OnOpenDataset);
    file->addAction(QStringLiteral("Close d&ataset"), this, &MapWindow::OnCloseDataset);
    file->addSeparator();
    file->addAction(QStringLiteral("&Settings..."), this, &MapWindow::OnSettings);
    file->addSeparator();
    file->addAction(QStringLiteral("&Quit"), QKeySequence::Quit, this, &QWidget::close);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    QAction* zoomIn = view->addAction(QStringLiteral("Zoom &in"), this, [this] { canvas_->ZoomBy(kZoomStep); });
    // The plain = key is there too, so zooming in needs no Shift on keyboards where + shares that
    // key.
    zoomIn->setShortcuts({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal), QKeySequence::ZoomIn});
    QAction* zoomOut = view->addAction(QStringLiteral("Zoom &out"), this, [this] { canvas_->ZoomBy(1 / kZoomStep); });
    zoomOut->setShortcuts({QKeySequence(Qt::Key_Minus), QKeySequence::ZoomOut});
    view->addAction(QStringLiteral("&Fit sheet"), QKeySequence(Qt::CTRL | Qt::Key_0), canvas_, &MapCanvas::FitSheet);

    applicationsMenu_ = menuBar()->addMenu(QStringLiteral("&Applications"));
    applicationsMenu_->setObjectName(QStringLiteral("applicationsMenu"));
    // The list is filled each time the menu opens, so programs that came or went since are taken
    // into account.
    connect(applicationsMenu_, &QMenu::aboutToShow, this, &MapWindow::OnApplicationsMenuShown);

    // One action serves both the menu and the tool bar, so the two always show the same checked
    // state. Triggering it hands the new state to SetTracing.
    traceAction_ = view->addAction(QStringLiteral("&Trace by the scan"), this, &MapWindow::SetTracing);
    traceAction_->setObjectName(QStringLiteral("traceAction"));
    traceAction_->setCheckable(true);
    traceAction_->setShortcut(QKeySequence(Qt::Key_T));
    traceAction_->setToolTip(QStringLiteral("Trace by the scan (T): a click answers the waiting picks with the river's course to it"));
    auto* tools = new PlainToolBar(QStringLiteral("Tracing"), this);
    addToolBar(tools);
    tools->setObjectName(QStringLiteral("tracingToolBar"));
    tools->addAction(traceAction_);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&Keys and mouse"), QKeySequence::HelpContents, this, &MapWindow::OnKeysHelp);
    help->addAction(QStringLiteral("&About sis"), this, &MapWindow::OnAbout);
}

void MapWindow::BuildStatusBar()
{
    position_ = new QLabel(this);
    scale_ = new QLabel(this);
    pickState_ = new QLabel(this);
    linkState_ = new QLabel(this);
    position_->setObjectName(QStringLiteral("cursorPosition"));
    scale_->setObjectName(QStringLiteral("mapScale"));
    pickState_->setObjectName(QStringLiteral("pickState"));
    linkState_->setObjectName(QStringLiteral("linkState"));
    // Room for a long pair of coordinates, so the neighbouring labels do not shift as the numbers
    // change under a moving mouse.
    position_->setMinimumWidth(position_->fontMetrics().horizontalAdvance(QStringLiteral("x -000000.000   y -0000000.000")));
    sheetProgress_ = new QProgressBar(this);
    sheetProgress_->setObjectName(QStringLiteral("sheetProgress"));
    sheetProgress_->setMaximumWidth(160);
    sheetProgress_->setTextVisible(false);
    sheetProgress_->hide();
    statusBar()->addPermanentWidget(sheetProgress_);
    statusBar()->addPermanentWidget(pickState_);
    statusBar()->addPermanentWidget(position_);
    statusBar()->addPermanentWidget(scale_);
    statusBar()->addPermanentWidget(linkState_);
    sheetCrs_ = new QLabel(this);
    sheetCrs_->setObjectName(QStringLiteral("sheetCrs"));
    sheetCrs_->hide();
    // Index 0 puts it to the left of the permanent widgets added above.
    statusBar()->insertPermanentWidget(0, sheetCrs_);
}

void MapWindow::OnOpenSheet()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open a scanned sheet"),
                                                      QFileInfo(sheetPath_).absolutePath(), kSheetFilter);
    if (!path.isEmpty())
        OpenSheetInBackground(path);
}

void MapWindow::OnPlaceScan()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Place a scanned sheet by its corners"),
                                                      sheetPath_.isEmpty() ? QString() : sheetPath_, kSheetFilter);
    if (!path.isEmpty())
        PlaceScan(path);
}

// Loads the scan with a made-up placement and opens the dialog beside it. By the world file's rule
// the centre of the top-left pixel lies at (0.5, -0.5), so the pixel in column 10, row 20 has its
// centre at x 10.5, y -20.5.
void MapWindow::PlaceScan(const QString& path)
{
    if (placeDialog_)
        placeDialog_->close();
    // Map coordinates are the scan's pixels meanwhile: x the column, y the row upwards.
    OpenSheetInBackground(path, false, WorldFile{1, 0, 0, -1, 0.5, -0.5});
    placeDialog_ = new PlaceScanDialog(path, engine_.Settings().conversions, engine_.Converter(), this);
    placeDialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(placeDialog_, &PlaceScanDialog::cornersChanged, this, &MapWindow::ShowCornerHandles);
    connect(placeDialog_, &PlaceScanDialog::placed, this, &MapWindow::ScanPlaced);
    // Tied to the dialog's end rather than to a button, so the handles go however it is closed.
    // The canvas is the connection's context, so nothing is called once the canvas itself is gone.
    connect(placeDialog_, &QObject::destroyed, canvas_, [canvas = canvas_] { canvas->SetCornerHandles({}); });
    placeDialog_->show();
    ShowCornerHandles();
}

PlaceScanDialog* MapWindow::PlaceDialog() const { return placeDialog_; }

// Opening another sheet while the dialog is up makes this false, and clicks go to the engine
// again. The paths are compared as text, and placeDialog_ turns null by itself when the dialog is
// deleted.
bool MapWindow::PlacingShown() const { return placeDialog_ && sheet_ && sheetPath_ == placeDialog_->ScanPath(); }

// Runs the sheet's image-to-map transform backwards; the result may have fractions. sheet_ must
// not be null, so callers test PlacingShown first.
placing::PixelPosition MapWindow::PixelOf(QPointF map) const
{
    const QPointF pixel = sheet_->ImageToMap().inverted().map(map);
    return {pixel.x(), pixel.y()};
}

// When no scan is being placed the list stays empty, and handing that over clears the handles.
void MapWindow::ShowCornerHandles()
{
    std::vector<CornerHandle> handles;
    if (PlacingShown())
        for (std::size_t i = 0; i < 4; ++i)
            if (const auto& pixel = placeDialog_->Corners()[i])
                handles.push_back({sheet_->ImageToMap().map(QPointF(pixel->column, pixel->row)),
                                   QStringLiteral("%1 %2").arg(i + 1).arg(QString::fromUtf8(placing::kCornerNames[i].data(),
                                                                                           static_cast<qsizetype>(placing::kCornerNames[i].size())))});
    canvas_->SetCornerHandles(std::move(handles));
}

void MapWindow::ScanPlaced(const QString& worldFile)
{
    // The dialog may already be gone when this runs; the sheet shown is then taken to be the scan.
    const QString scan = placeDialog_ ? placeDialog_->ScanPath() : sheetPath_;
    // Opened with no placement this time, so the scan is placed by its world file instead of in
    // pixels.
    OpenSheetInBackground(scan);
    // Comes after the load is started, because OpenSheetInBackground writes its own message, which
    // this one replaces.
    statusBar()->showMessage(QStringLiteral("Placed %1 by its corners: wrote %2")
                                 .arg(QFileInfo(scan).fileName(), QFileInfo(worldFile).fileName()),
                             kStatusMessageMs);
}

// Calls off a load under way before closing, and clears its progress and message. SheetRead calls
// CloseSheet directly, since by then its load is over.
void MapWindow::OnCloseSheet()
{
    loader_->Cancel();
    growing_ = false;
    sheetProgress_->hide();
    statusBar()->clearMessage();
    CloseSheet();
}

// The canvas lets go of its pointer before the sheet is released. The three calls at the end then
// run with no sheet and reset the title, the coordinate system and the tracing.
void MapWindow::CloseSheet()
{
    canvas_->SetSheet(nullptr);
    sheet_.reset();
    sheetPath_.clear();
    ShowSheetName();
    ShowSheetCrs();
    AttachTracing();
}

// Every failure returns before review_ is replaced, so the dataset shown before stays on the map.
QString MapWindow::OpenDataset(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    if (const auto tooLarge = dataset::SizeFinding(static_cast<std::uintmax_t>(file.size())))
        return QStringLiteral("%1: %2").arg(path, QString::fromStdString(tooLarge->message));
    // Reads at most one byte past the limit: the file may have grown since its size was checked,
    // and the extra byte still shows that it is too large without reading all of it.
    const QByteArray bytes = file.read(static_cast<qint64>(dataset::kMaxDatasetBytes) + 1);
    review::ReviewResult result = review::ReviewDataset(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                                        engine_.Converter(), engine_.Settings().conversions);
    // No review means the text could not be read as a dataset. Each finding becomes a line of the
    // form path:line: message, and together they are the error returned.
    if (!result.review) {
        QStringList lines;
        for (const dataset::Finding& f : result.unreadable)
            lines << QStringLiteral("%1:%2: %3").arg(path).arg(f.line).arg(QString::fromStdString(f.message));
        return lines.join(QLatin1Char('\n'));
    }
    review_ = std::make_unique<review::DatasetReview>(std::move(*result.review));
    datasetPath_ = path;
    canvas_->SetReview(review_.get());
    statusBar()->showMessage(QStringLiteral("%1: %2 end points, %3 segments, %4 findings")
                                 .arg(QFileInfo(path).fileName())
                                 .arg(review_->endPoints.size())
                                 .arg(review_->segments.size())
                                 .arg(review_->findings.size()));
    return {};
}

void MapWindow::OnOpenDataset()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open a saved dataset"),
                                                      QFileInfo(datasetPath_.isEmpty() ? sheetPath_ : datasetPath_).absolutePath(),
                                                      kDatasetFilter);
    if (path.isEmpty())
        return;
    const QString error = OpenDataset(path);
    if (!error.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Open dataset"), error);
}

void MapWindow::OnCloseDataset()
{
    // The canvas draws from the review that review_ owns, so it has to forget it before it is
    // freed.
    canvas_->SetReview(nullptr);
    review_.reset();
    datasetPath_.clear();
}

void MapWindow::OnSettings()
{
    SettingsDialog dialog(settings_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    settings_ = dialog.Values();
    SaveMapSettings(store_, settings_);
    // The engine uses the new values from now on; a dataset review already shown is not made
    // again.
    Apply(settings_, engine_.Settings());
    // Confirming the dialog ends a fixed --snap distance from the command line. OnViewChanged then
    // works out the new reach for the current zoom.
    snap_ = SnapRule{settings_.snapPixels, std::nullopt};
    OnViewChanged();
}

void MapWindow::OnApplicationsMenuShown()
{
    applicationsMenu_->clear();
    for (const WindowHandle window : engine_.Applications()) {
        const std::optional<QString> name = namer_(window);
        if (!name)
            continue;  // its program has ended
        // The handle and the name are captured by copy, because the action is triggered long after
        // this loop has ended.
        QAction* action = applicationsMenu_->addAction(*name, this, [this, window, name] {
            engine_.OpenApplication(window);
            statusBar()->showMessage(QStringLiteral("Opened %1").arg(*name), kStatusMessageMs);
        });
        action->setData(window);
    }
    // Also reached when programs did link but all their windows are gone. The entry is disabled,
    // so it only informs.
    if (applicationsMenu_->isEmpty())
        applicationsMenu_->addAction(QStringLiteral("(no program has linked to the GIS)"))->setEnabled(false);
}

// The first that applies takes the click: a scan being placed, then a program's takeover, which
// refuses it, then the ordinary click, and tracing last. Corners can thus be set even while the
// GIS is taken over.
void MapWindow::OnCanvasClicked(QPointF map)
{
    if (PlacingShown()) {
        placeDialog_->CornerClicked(PixelOf(map));
        return;
    }
    if (engine_.TakenOverBy()) {
        statusBar()->showMessage(QStringLiteral("The GIS is taken over by a program: the click was not taken."),
                                 kStatusMessageMs);
        return;
    }
    if (!tracing_) {
        engine_.Click(map.x(), map.y());
        return;
    }
    // The preview showed the course to the old cursor position, which this click settles.
    canvas_->SetPreview({});
    const TraceOutcome outcome = engine_.TraceClick(map.x(), map.y());
    // An empty refusal means the trace was accepted.
    if (!outcome.refusal.empty())
        statusBar()->showMessage(QStringLiteral("Not traced: %1. Click nearer.").arg(QString::fromStdString(outcome.refusal)),
                                 kStatusMessageMs);
    // A traced click can change the queue, from which part of the prompt line is made.
    ShowPrompt();
}

void MapWindow::OnPickKey(UserKey key)
{
    // Esc and Backspace also reach the points of a run not yet given.
    if (engine_.PickWaiting() || !engine_.Queue().Empty())
        engine_.Key(key);
    ShowPrompt();
}

void MapWindow::OnCursorMoved(QPointF map)
{
    position_->setText(QStringLiteral("x %1   y %2").arg(map.x(), 0, 'f', 3).arg(map.y(), 0, 'f', 3));
    // Kept for ShowPreview, which runs later from the timer, and so that a pick or tracing mode
    // that starts under a resting mouse can preview without a move.
    cursor_ = map;
    if (tracing_ && engine_.PickWaiting() && engine_.CanTrace())
        previewTimer_.start();
}

// Forgetting the position keeps a later pick from previewing a course to a place the mouse has
// left, and stopping the timer drops a preview already due.
void MapWindow::OnCursorLeft()
{
    position_->clear();
    cursor_.reset();
    previewTimer_.stop();
    canvas_->SetPreview({});
}

// The engine and the canvas take the snapping reach in map units, so a reach given in pixels is
// worked out again at each zoom: 10 pixels at 2.5 units per pixel make 25 map units, at 0.5 only
// 5. A fixed reach stays the same.
void MapWindow::OnViewChanged()
{
    const double unitsPerPixel = canvas_->View().UnitsPerPixel();
    const double snap = snap_.MapDistance(unitsPerPixel);
    engine_.Settings().snapDistance = snap;
    canvas_->SetSnapDistance(snap);
    const double denominator = ScaleDenominator(unitsPerPixel, canvas_->logicalDpiX());
    // The English locale groups the digits with commas whatever the user's own locale is, as in
    // 1:25,000.
    scale_->setText(QStringLiteral("1:%1").arg(QLocale(QLocale::English).toString(std::llround(denominator))));
}

void MapWindow::OnKeysHelp() { ShowKeysHelp(this); }

void MapWindow::OnAbout() { ShowAboutBox(this); }

void MapWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag left unaccepted here brings no drop, so text or web links are turned away while still
    // over the window.
    if (!DroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MapWindow::dropEvent(QDropEvent* event)
{
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    OpenSheetInBackground(path);
}

// Asks the engine who holds it instead of being told, so the constructor and both observer calls
// can share it. A window the namer no longer knows is shown by its number.
void MapWindow::ShowLinkState()
{
    const auto owner = engine_.TakenOverBy();
    if (!owner) {
        linkState_->setText(QStringLiteral("Free"));
        linkState_->setStyleSheet(QStringLiteral("color: #006000; padding: 0 6px;"));
        return;
    }
    const QString name = namer_(*owner).value_or(QStringLiteral("window %1").arg(*owner));
    linkState_->setText(QStringLiteral("Taken over by %1").arg(name));
    linkState_->setStyleSheet(QStringLiteral("color: white; background: #a03000; padding: 0 6px;"));
}

void MapWindow::ShowSheetName()
{
    setWindowTitle(sheetPath_.isEmpty() ? QStringLiteral("sis") : QStringLiteral("%1 - sis").arg(QFileInfo(sheetPath_).fileName()));
}

void MapWindow::ItemAdded(const Item& item) { canvas_->ItemAdded(item); }
void MapWindow::ItemChanged(const Item& item) { canvas_->ItemChanged(item); }
void MapWindow::ItemRemoved(ItemId id) { canvas_->ItemRemoved(id); }
void MapWindow::RedrawRequested() { canvas_->Redraw(); }

// The text passed in is not used: ShowPrompt reads the prompt from the engine and joins it with
// the tracing mode and the queue's state.
void MapWindow::PromptChanged(std::string_view) { ShowPrompt(); }

void MapWindow::PickStarted()
{
    canvas_->SetPicking(true);
    pickState_->setText(QStringLiteral("Waiting for a position: click, or Esc, Enter, Backspace"));
    ShowPrompt();
    ShowClickedCorners();
    // The mouse may already rest on the map, and then no move would come to start the preview.
    if (tracing_ && cursor_)
        previewTimer_.start();
    // The user was just working in the program's window; the answer is expected here.
    raise();
    activateWindow();
    // Esc, Enter and Backspace reach the engine through the canvas's pickKeyPressed, so the canvas
    // needs the keyboard focus.
    canvas_->setFocus(Qt::OtherFocusReason);
}

// Undoes what PickStarted set up. The timer is stopped before the preview is cleared, so that none
// is drawn after the pick.
void MapWindow::PickEnded()
{
    canvas_->SetPicking(false);
    pickState_->clear();
    previewTimer_.stop();
    canvas_->SetPreview({});
    ShowClickedCorners();
    ShowPrompt();
}

void MapWindow::SetTracing(bool on)
{
    tracing_ = on;
    // Needed when the mode is set from code rather than by the action. setChecked does not emit
    // triggered, so this does not call SetTracing again.
    if (traceAction_->isChecked() != on)
        traceAction_->setChecked(on);
    // The mode stays on all the same, and tracing begins to work once the scan has been read.
    if (on && !engine_.CanTrace())
        statusBar()->showMessage(QStringLiteral("Tracing needs a scan read whole: until then a click is an ordinary click."),
                                 kStatusMessageMs);
    if (on && cursor_ && engine_.PickWaiting())
        previewTimer_.start();
    if (!on) {
        previewTimer_.stop();
        canvas_->SetPreview({});
    }
    ShowPrompt();
}

// Run whenever the sheet is shown, completed or closed, so the engine's tracing belongs to the
// sheet on the map.
void MapWindow::AttachTracing()
{
    scanTracing_ = ScanTracing::For(sheet_);
    ScanTracing::Use(engine_, scanTracing_);
    ShowClickedCorners();
}

// Must be called after anything that changes the prompt, the tracing mode or the queue, since the
// line is made from all three.
void MapWindow::ShowPrompt()
{
    canvas_->SetRunPending(!engine_.Queue().Empty());
    prompt_->setText(PromptLineText(engine_.Prompt(), {tracing_, engine_.Queue().EndsOnMark()}));
}

void MapWindow::ShowPreview()
{
    // Checked again because the pick may have ended or the mouse left between the timer's start
    // and now; an outdated preview is then wiped.
    if (!tracing_ || !cursor_ || !engine_.PickWaiting()) {
        canvas_->SetPreview({});
        return;
    }
    const Course course = engine_.CourseTo(cursor_->x(), cursor_->y());
    std::vector<QPointF> points;
    points.reserve(course.points.size());
    for (const MapPoint& p : course.points)
        points.emplace_back(p.x, p.y);
    canvas_->SetPreview(std::move(points));
}

void MapWindow::ShowClickedCorners()
{
    std::vector<std::pair<QPointF, int>> corners;
    // The number is taken from the list's size before the corner is added, so the first is 1, the
    // second 2, and so on in the engine's order.
    for (const MapPoint& at : engine_.Corners().Corners())
        corners.emplace_back(QPointF(at.x, at.y), static_cast<int>(corners.size()) + 1);
    canvas_->SetClickedCorners(std::move(corners));
}

void MapWindow::SheetCrsDiffers(std::string_view utf8)
{
    // Told once for each system, without stopping the program's pick that may follow.
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // show() returns at once and the box frees itself when closed, so it must live on the heap.
    // The engine's text gets a capital first letter and a full stop.
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Coordinate systems differ"),
                                text.left(1).toUpper() + text.mid(1) + QLatin1Char('.'), QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("sheetCrsDiffers"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

// Neither call uses its argument: ShowLinkState asks the engine, which must already hold the new
// state when it reports.
void MapWindow::TakenOver(WindowHandle) { ShowLinkState(); }
void MapWindow::Released(std::uint32_t) { ShowLinkState(); }

}  // namespace sis
