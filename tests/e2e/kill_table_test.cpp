// A pass through the `sorvanta` program itself stopped at each kind of step — the wizard killed,
// sent SIGTERM, the GIS killed, the X server ended — then what stopped started again, the
// journal's offer taken with Enter, the pass finished and saved: the file is byte for byte the
// uninterrupted pass's.
//
// The program runs on a private X screen with a window manager, linked to `sis`; the user's hand
// is xdotool's keys in the wizard's windows, each sent once the window that takes it is the active
// one, and `sis`'s scripted actions answer the picks in the map. A step is known done when the
// journal on the disk holds it: that is what a stop must not lose.

#include "dataset/dataset_reader.h"
#include "dataset/journal_file.h"
#include "dataset/pass_corrections.h"
#include "dataset/pass_journal.h"
#include "x_session.h"

#include "support/child_process.h"
#include "support/dataset_samples.h"
#include "support/private_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::ChildProcess;

// Where the scripted pass is stopped: after the step, or while its pick waits.
enum class Stop { Corner, PageTurn, EndPoint, KeptSegment, TracedPoint, ClosedTrace };
enum class How { Kill9, Sigterm, GisKilled, XServerEnded };

struct Row {
    Stop stop;
    How how;
    const char* name;
};

std::string Click(const char* x, const char* y) { return std::string("click ") + x + " " + y + "\n"; }
// The sample sheet's corners and end points 3, 4, 5, 6, 12 and 10, in zone IX metres.
const std::string kCorners = Click("-7504.978", "9248.938") + Click("3752.489", "9246.527") +
                             Click("3748.525", "18492.379") + Click("-7497.050", "18494.792");
const std::string kE3 = Click("-4125.122", "14794.192"), kE4 = Click("-299.882", "18491.580"),
                  kE5 = Click("-75.016", "13128.966"), kE6 = Click("3752.489", "9246.527"),
                  kE10 = Click("-4127.738", "9246.695"), kE12 = Click("3750.032", "14978.940");

std::string Xdotool(const std::vector<std::string>& arguments)
{
    const testing_support::RunResult run = testing_support::RunToEnd("/usr/bin/xdotool", arguments);
    return run.status == 0 ? run.output : std::string();
}

struct Active {
    std::string id, title;
};
Active ActiveNow()
{
    std::string id = Xdotool({"getactivewindow"});
    while (!id.empty() && id.back() == '\n')
        id.pop_back();
    if (id.empty())
        return {};
    std::string title = Xdotool({"getwindowname", id});
    while (!title.empty() && title.back() == '\n')
        title.pop_back();
    return {id, title};
}

// The wizard program and its GIS, as the user has them.
class Desk {
public:
    Desk(const fs::path& home, std::vector<std::string> environment)
        : home_(home), environment_(std::move(environment))
    {
    }

    // `opensWizard`: its start-up click opens the wizard's main window, as when both start.
    void StartGis(bool opensWizard = true)
    {
        std::vector<std::string> arguments{"--headless"};
        if (!opensWizard)
            arguments.push_back("--no-auto-open");
        gis_ = std::make_unique<ChildProcess>(SIS_PATH, arguments, environment_);
        ASSERT_TRUE(gis_->WaitForErrors("serving the link window", 20s)) << gis_->Errors();
    }
    void StartWizard(std::vector<std::string> arguments = {})
    {
        lastWindow_.clear();
        wizard_ = std::make_unique<ChildProcess>(SORVANTA_PATH, arguments, environment_);
    }
    // Under a limit on the size of any file it writes (RLIMIT_FSIZE), as a quota may set one.
    void StartWizardLimited(std::size_t fileBytes, const std::vector<std::string>& arguments)
    {
        lastWindow_.clear();
        std::vector<std::string> command{"--fsize=" + std::to_string(fileBytes), SORVANTA_PATH};
        command.insert(command.end(), arguments.begin(), arguments.end());
        wizard_ = std::make_unique<ChildProcess>("/usr/bin/prlimit", command, environment_);
    }
    // Closes the checks' findings, shown before a box that has just gone, should they be the
    // active window again, until the main window is.
    ::testing::AssertionResult UpToTheMainWindow()
    {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        Active now;
        do {
            now = ActiveNow();
            if (now.title == "Sorvanta") {
                lastWindow_ = now.id;
                return ::testing::AssertionSuccess();
            }
            if (now.id != lastWindow_ && now.title.starts_with("検査の結果")) {
                lastWindow_ = now.id;
                Keys({"Escape"});
            }
            Drain();
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < deadline);
        return ::testing::AssertionFailure() << "[" << now.title << "] is active";
    }
    ChildProcess& Wizard() { return *wizard_; }
    ChildProcess& Gis() { return *gis_; }
    void EndGis() { gis_.reset(); }

    // The map user's next actions, each waiting for the pick it answers.
    void Map(const std::string& actions) { gis_->Write(actions); }

    // Waits for a window of that title to be the active one, a new one unless `same` (a page the
    // pass comes back to); then the keys go to it.
    ::testing::AssertionResult At(const std::string& title, bool same = false)
    {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        Active now;
        do {
            now = ActiveNow();
            if (now.title == title && (same || now.id != lastWindow_)) {
                lastWindow_ = now.id;
                return ::testing::AssertionSuccess();
            }
            Drain();
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < deadline);
        return ::testing::AssertionFailure() << "[" << title << "] did not come; [" << now.title
                                             << "] is active";
    }
    void Keys(const std::vector<std::string>& keys)
    {
        std::vector<std::string> arguments{"key", "--clearmodifiers", "--delay", "30"};
        arguments.insert(arguments.end(), keys.begin(), keys.end());
        Xdotool(arguments);
    }
    // A click of the left button at that place of the active window, given in the twips of its
    // design: the window's width in pixels against its width in twips gives the scale.
    void ClickAtTwips(int widthTwips, int x, int y)
    {
        const std::string shell = Xdotool({"getwindowgeometry", "--shell", lastWindow_});
        const auto at = shell.find("WIDTH=");
        ASSERT_NE(at, std::string::npos) << shell;
        const double scale = std::atof(shell.c_str() + at + 6) / widthTwips;
        Xdotool({"mousemove", "--window", lastWindow_, std::to_string(static_cast<int>(x * scale)),
                 std::to_string(static_cast<int>(y * scale)), "click", "1"});
    }
    void Type(const std::string& text) { Xdotool({"type", "--delay", "30", text}); }
    // Down presses in a list of choices, then Enter.
    void Choose(int presses)
    {
        std::vector<std::string> keys(static_cast<std::size_t>(presses), "Down");
        keys.push_back("Return");
        Keys(keys);
    }

    // Waits for the pass's journal to be finished (a save ends it).
    bool Finished()
    {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        do {
            if (fs::exists(home_ / "sorvanta" / dataset::kFinishedJournalName))
                return true;
            Drain();
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }

    // The file's name typed into the file dialog that has come, then Enter.
    void ChooseFile(const std::string& title, const fs::path& file)
    {
        ASSERT_TRUE(At(title));
        Type(file.string());
        Keys({"Return"});
    }

    // Waits for the journal on the disk to hold what `holds` wants.
    ::testing::AssertionResult Journaled(const std::function<bool(const dataset::ReplayedPass&)>& holds,
                                         const char* what)
    {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        do {
            const dataset::JournalBytes bytes = dataset::ReadJournalFile(home_ / "sorvanta" / dataset::kJournalName);
            if (bytes.exists && !bytes.failure) {
                const dataset::JournalReadResult read = dataset::ReadJournal(bytes.bytes);
                if (read.pass && holds(*read.pass))
                    return ::testing::AssertionSuccess();
            }
            Drain();
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < deadline);
        return ::testing::AssertionFailure() << "the journal never held " << what;
    }

private:
    // Their output read as it comes, so that neither waits on a full pipe.
    void Drain()
    {
        if (gis_)
            gis_->Errors();
        if (wizard_)
            wizard_->Errors();
    }

    fs::path home_;
    std::vector<std::string> environment_;
    std::unique_ptr<ChildProcess> gis_, wizard_;
    std::string lastWindow_;
};

const std::string kMain = "Sorvanta";
const std::string kBox = "SORV";  // a box of the program's without a title of its own
const std::string kTracePage = "流路位置データの入力";
constexpr int kTracePageWidth = 5160;  // twips

// The sample pass as its user makes it: from Begin, or on from `from` (the journal's offer taken
// first when `offered`); up to `stop` (its work journaled, `stopped` then true), or to the save.
class ThePass {
public:
    ThePass(Desk& desk, std::optional<Stop> from, std::optional<Stop> stop, bool offered = true)
        : desk_(desk), from_(from), stop_(stop), offered_(offered && from)
    {
    }

    void Run(const fs::path& saveTo);

private:
    bool Done(Stop step) const { return from_ && step < *from_; }
    bool PicksUpAt(Stop step) const { return from_ && step == *from_; }
    bool StopsAt(Stop step) const { return stop_ && step == *stop_; }
    void Segment(const std::string& ends, int direction, const std::string& trace);
    void TraceRun(const std::string& trace);
    void Confirm(bool keep);

    Desk& desk_;
    std::optional<Stop> from_, stop_;
    bool offered_;

public:
    bool stopped = false;
};

void ThePass::TraceRun(const std::string& trace)
{
    desk_.Map(trace);
    ASSERT_TRUE(desk_.At("トレースの開始"));
    desk_.Keys({"Return"});
    for (int box = 0; box < 2; ++box) {
        ASSERT_TRUE(desk_.At(kBox));
        desk_.Keys({"Return"});
    }
}

void ThePass::Confirm(bool keep)
{
    ASSERT_TRUE(desk_.At("データ保存の確認"));
    if (keep)
        desk_.Keys({"Return"});
    else
        desk_.Keys({"Tab", "space"});
}

// From the trace page's Start to the trace's own Start: the two end points, the direction.
void ThePass::Segment(const std::string& ends, int direction, const std::string& trace)
{
    ASSERT_TRUE(desk_.At(kTracePage, true));
    desk_.Map(ends);
    // Start, clicked: Next has the focus once a segment is kept.
    desk_.ClickAtTwips(kTracePageWidth, 240 + 1095 / 2, 4080 + 375 / 2);
    ASSERT_TRUE(desk_.At(kBox));
    desk_.Keys({"Return"});
    ASSERT_TRUE(desk_.At("トレースする方向の選択"));
    desk_.Choose(direction + 1);
    TraceRun(trace);
}

void ThePass::Run(const fs::path& saveTo)
{
    if (offered_) {
        // The offer comes with the main window; Enter is Resume.
        ASSERT_TRUE(desk_.At("入力の再開"));
        desk_.Keys({"Return"});
    }
    if (!Done(Stop::Corner) && !PicksUpAt(Stop::Corner)) {
        ASSERT_TRUE(desk_.At(kMain));
        desk_.Keys({"ctrl+b"});
        ASSERT_TRUE(desk_.At("スタート"));
        desk_.Keys({"Return"});
        ASSERT_TRUE(desk_.At("図郭番号の入力"));
        desk_.Keys({"ctrl+a"});
        desk_.Type("3");
        desk_.Keys({"Tab", "ctrl+a"});
        desk_.Type("17");
        desk_.Keys({"Return"});
        // 19座標系 I, the ninth.
        ASSERT_TRUE(desk_.At("地図の座標系の選択"));
        desk_.Choose(9);
        ASSERT_TRUE(desk_.At("四隅の座標の入力"));
        desk_.Map(kCorners);
        desk_.Keys({"Return"});
        ASSERT_TRUE(desk_.Journaled([](const dataset::ReplayedPass& p) { return p.parts.corners.has_value(); },
                                    "the corners"));
        if ((stopped = StopsAt(Stop::Corner)))
            return;
    }
    if (!Done(Stop::PageTurn) && !PicksUpAt(Stop::PageTurn)) {
        // Next has the focus once the corners are in.
        ASSERT_TRUE(desk_.At("四隅の座標の入力", true));
        desk_.Keys({"Return"});
        ASSERT_TRUE(desk_.At("端点の入力"));
        ASSERT_TRUE(desk_.Journaled([](const dataset::ReplayedPass& p) { return p.page == 5; }, "the page turn"));
        if ((stopped = StopsAt(Stop::PageTurn)))
            return;
    }
    if (!Done(Stop::EndPoint)) {
        // End point 10 is taken back; its number goes to end point 6.
        struct End {
            const std::string& at;
            int code;
            const char* elevation;
        };
        const std::vector<End> first{{kE3, 0, "250"}, {kE4, 3, "300"}};
        const std::vector<End> rest{{kE5, 0, "140"}, {kE10, 1, "95"}, {kE6, 6, "60"}, {kE12, 2, "210"}};
        const auto answer = [this](const std::vector<End>& ends) {
            for (const End& end : ends) {
                ASSERT_TRUE(desk_.At("端点の位置情報の入力"));
                desk_.Choose(end.code + 1);
                ASSERT_TRUE(desk_.At("標高値の入力"));
                desk_.Type(end.elevation);
                desk_.Keys({"Return"});
            }
        };
        const auto mapActions = [](const std::vector<End>& ends) {
            std::string actions;
            for (const End& end : ends) {
                actions += end.at;
                if (&end.at == &kE10)
                    actions += "back\n";
            }
            return actions;
        };
        ASSERT_TRUE(desk_.At("端点の入力", true));
        if (!PicksUpAt(Stop::EndPoint))
            desk_.Map(mapActions(first));
        if (!StopsAt(Stop::EndPoint))
            desk_.Map(mapActions(rest) + "esc\n");
        desk_.Keys({"Return"});
        if (!PicksUpAt(Stop::EndPoint))
            answer(first);
        if ((stopped = StopsAt(Stop::EndPoint))) {
            ASSERT_TRUE(desk_.Journaled([](const dataset::ReplayedPass& p) { return p.state.gEndPointCount == 2; },
                                        "two end points"));
            return;
        }
        answer(rest);
        ASSERT_TRUE(desk_.Journaled([](const dataset::ReplayedPass& p) { return p.parts.endPoints.size() == 5; },
                                    "five end points converted"));
        ASSERT_TRUE(desk_.At("端点の入力", true));
        desk_.Keys({"Return"});
        ASSERT_TRUE(desk_.At(kTracePage));
    }
    // Segment 1: end point 3 down to 5, with an elevation point.
    if (!Done(Stop::KeptSegment) && !PicksUpAt(Stop::KeptSegment)) {
        Segment(kE3 + kE5, 0,
                "click -3068.341 14479.221\nenter\nclick -2097.221 13955.619\nclick -1176.196 13309.844\nesc\n");
        ASSERT_TRUE(desk_.At("確認"));  // an elevation point: yes
        desk_.Keys({"Return"});
        ASSERT_TRUE(desk_.At("標高値の入力"));
        desk_.Type("184.5");
        desk_.Keys({"Return"});
        Confirm(true);
        ASSERT_TRUE(desk_.Journaled([](const dataset::ReplayedPass& p) { return p.parts.segments.size() == 1; },
                                    "segment 1 kept"));
        if ((stopped = StopsAt(Stop::KeptSegment)))
            return;
    }
    // Segment 2: end point 5 up to end point 4 (direction B), three clicks.
    if (!Done(Stop::ClosedTrace)) {
        const std::string firstClicks = "click -203.071 14394.072\nclick -322.714 15789.583\n";
        const std::string lastClick = "click -49.076 17201.613\nesc\n";
        if (PicksUpAt(Stop::TracedPoint)) {
            // The trace under way comes back with its points; its Start goes on from the last.
            TraceRun(lastClick);
        } else if (!PicksUpAt(Stop::ClosedTrace)) {
            const bool stopsTracing = StopsAt(Stop::TracedPoint);
            Segment(kE4 + kE5, 1, stopsTracing ? firstClicks : firstClicks + lastClick);
            if ((stopped = stopsTracing)) {
                ASSERT_TRUE(desk_.Journaled(
                    [](const dataset::ReplayedPass& p) {
                        return p.tracing && p.state.gSegmentPointCount.Size() >= 2 && p.state.gSegmentPointCount[2] == 3;
                    },
                    "two points of segment 2 traced"));
                return;
            }
        }
        if ((stopped = StopsAt(Stop::ClosedTrace))) {
            ASSERT_TRUE(desk_.Journaled([](const dataset::ReplayedPass& p) { return p.traceClosed; },
                                        "segment 2's trace closed"));
            return;
        }
        // The confirmation, also when it came back with its trace.
        Confirm(true);
    }
    // Segment 3: end point 5 down to 6, traced with a take-back and discarded, traced again.
    Segment(kE5 + kE6, 0, "click 853.772 12081.731\nclick 1350.736 11730.428\nback\nesc\n");
    Confirm(false);
    TraceRun("click 853.772 12081.731\nclick 1350.736 11730.428\nback\nclick 1923.012 11172.901\n"
             "click 2485.141 10745.587\nback\nclick 2834.243 10108.121\nesc\n");
    Confirm(true);
    ASSERT_TRUE(desk_.Journaled([](const dataset::ReplayedPass& p) { return p.parts.segments.size() == 3; },
                                "three segments"));
    // Next, then the save page's Enter and its file.
    ASSERT_TRUE(desk_.At(kTracePage, true));
    desk_.Keys({"Return"});
    ASSERT_TRUE(desk_.At("ファイルに保存"));
    desk_.Keys({"Return"});
    desk_.ChooseFile("ﾌｧｲﾙ名を付けて保存", saveTo);
    ASSERT_TRUE(desk_.At("作業の完了"));
    desk_.Keys({"Return"});
    ASSERT_TRUE(desk_.At(kMain));
}

std::string Contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program's environment on the case's own screen, as a user has it; the data folder (and
// its journal) the runs share; an empty folder for the saved file, where the file dialog's
// completion offers nothing.
class StoppedProgram {
protected:
    StoppedProgram()
    {
        screen.SetUp();
        std::erase(environment, std::string("QT_QPA_PLATFORM=offscreen"));
        environment.push_back("QT_QPA_PLATFORM=xcb");
        fs::create_directory(output);
    }
    ~StoppedProgram() { screen.TearDown(); }

    const testing_support::PrivateFolder home{"sorvanta-kill-table-"};
    XSession screen;
    std::vector<std::string> environment = home.WizardEnvironment();
    Desk desk{home.Path(), environment};
    const fs::path output = home.Path() / "out";
    const fs::path saved = output / "sheet.dat";
};

class KillTableTest : public StoppedProgram, public ::testing::TestWithParam<Row> {};

TEST_P(KillTableTest, ThePassStoppedResumesAndSavesTheUninterruptedBytes)
{
    const Row row = GetParam();

    desk.StartGis();
    desk.StartWizard();
    ThePass first(desk, std::nullopt, row.stop);
    first.Run(saved);
    ASSERT_TRUE(first.stopped) << desk.Wizard().Errors();

    switch (row.how) {
    case How::Kill9: desk.Wizard().Kill(); break;
    case How::Sigterm:
        desk.Wizard().Signal(SIGTERM);
        EXPECT_EQ(desk.Wizard().Wait(), 0) << desk.Wizard().Errors();
        break;
    case How::XServerEnded:
        screen.TearDown();
        EXPECT_NE(desk.Wizard().Wait(), 0) << "the wizard outlived its X server";
        screen.SetUp();
        break;
    case How::GisKilled: break;
    }
    if (row.how == How::GisKilled) {
        // While the trace's pick waits: the not-running box, and the wizard goes on with the
        // segment kept. A new GIS is started; the next Start links to it and draws the kept work
        // there, and the segment whose trace went with the GIS is traced again from its start.
        ::kill(desk.Gis().Pid(), SIGKILL);
        ASSERT_TRUE(desk.At("エラー")) << "the not-running box";
        desk.Keys({"Return"});
        ASSERT_TRUE(desk.Journaled([](const dataset::ReplayedPass& p) { return p.parts.segments.size() == 1; },
                                   "segment 1 still kept"));
        desk.EndGis();
        desk.StartGis(false);
        ThePass onwards(desk, Stop::KeptSegment, std::nullopt, false);
        onwards.Run(saved);
    } else {
        // Everything stopped starts again: a GIS afresh, the wizard, which offers the pass back.
        desk.EndGis();
        desk.StartGis();
        desk.StartWizard();
        ThePass resumed(desk, row.stop, std::nullopt);
        resumed.Run(saved);
    }
    EXPECT_EQ(Contents(saved), testing_support::SampleSheetPassBytes());
    desk.Wizard().Signal(SIGTERM);
    EXPECT_EQ(desk.Wizard().Wait(), 0) << desk.Wizard().Errors();
}

// Each stop kind, each step kind.
INSTANTIATE_TEST_SUITE_P(Stops, KillTableTest,
                         ::testing::Values(Row{Stop::Corner, How::Kill9, "CornerKill9"},
                                           Row{Stop::PageTurn, How::XServerEnded, "PageTurnXServerEnded"},
                                           Row{Stop::EndPoint, How::Sigterm, "EndPointSigterm"},
                                           Row{Stop::KeptSegment, How::XServerEnded, "KeptSegmentXServerEnded"},
                                           Row{Stop::TracedPoint, How::Kill9, "TracedPointKill9"},
                                           Row{Stop::TracedPoint, How::GisKilled, "TracedPointGisKilled"},
                                           Row{Stop::ClosedTrace, How::Sigterm, "ClosedTraceSigterm"}),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// A saved sheet opened by the program's argument and corrected (segment 1 deleted through the
// menu), the wizard killed: started again, the offer brings the sheet back with its correction,
// and ﾌｧｲﾙ > 保存 writes what the corrected sheet writes.
class CorrectionKillTest : public StoppedProgram, public ::testing::Test {};

TEST_F(CorrectionKillTest, ASheetCorrectedAndKilledComesBackCorrected)
{
    const fs::path sheetFile = output / "sample.dat";
    const std::string sample = testing_support::SampleSheetPassBytes();
    std::ofstream(sheetFile, std::ios::binary) << sample;
    const fs::path corrected = output / "corrected.dat";
    constexpr int kMainWidth = 7080;  // twips

    desk.StartGis();
    desk.StartWizard({sheetFile.string()});
    // The checks' findings come up over the main window; the user closes them.
    ASSERT_TRUE(desk.At("検査の結果 - sample.dat"));
    desk.Keys({"Escape"});
    ASSERT_TRUE(desk.At(kMain));
    // A line of segment 1 clicked in the data list, then 修正 > 選んだ河道の削除, and Yes.
    desk.ClickAtTwips(kMainWidth, 1440 + 5655 / 2, 2280 + 600);
    desk.Keys({"alt+e"});
    desk.Keys({"Down", "Down", "Return"});
    ASSERT_TRUE(desk.At("河道の削除"));
    desk.Keys({"Return"});
    ASSERT_TRUE(desk.Journaled(
        [](const dataset::ReplayedPass& p) { return !p.opened.empty() && p.parts.segments.size() == 2; },
        "the sheet with segment 1 deleted"));
    desk.Wizard().Kill();

    desk.EndGis();
    desk.StartGis();
    desk.StartWizard();
    ASSERT_TRUE(desk.At("入力の再開"));
    desk.Keys({"Return"});
    ASSERT_TRUE(desk.At("検査の結果 - sample.dat"));
    desk.Keys({"Escape"});
    ASSERT_TRUE(desk.At(kMain));
    desk.Keys({"ctrl+s"});
    desk.ChooseFile("ﾌｧｲﾙ名を付けて保存", corrected);
    // Saved: the journal is finished, kept as the last pass's.
    ASSERT_TRUE(desk.Finished());

    // What the sheet with segment 1 deleted writes, whatever its map positions.
    dataset::WorkState state;
    dataset::PassModel pass(state);
    const dataset::Sheet sheet = dataset::ReadDataset(sample).sheet.value();
    dataset::PassPositions positions;
    positions.endPoints.resize(sheet.endPoints.size());
    for (const dataset::Segment& segment : sheet.segments)
        positions.segments.emplace_back(segment.points.size());
    ASSERT_TRUE(dataset::TakeSheet(pass, sheet, positions, 8));
    ASSERT_TRUE(dataset::DeleteSegment(pass, 1));
    EXPECT_EQ(Contents(corrected), pass.FileBytes().value());
    desk.Wizard().Signal(SIGTERM);
    EXPECT_EQ(desk.Wizard().Wait(), 0) << desk.Wizard().Errors();
}

// A limit on the size of a file (a quota): writes past it fail, as on a full disk, instead of
// ending the program. The journal of the sheet opened says once that it cannot be written, and
// ﾌｧｲﾙ > 保存 says "ファイルエラー"; the program goes on and ends cleanly.
TEST_F(CorrectionKillTest, AFileSizeLimitMakesTheSaveSayFileErrorAndTheProgramLivesOn)
{
    const fs::path sheetFile = output / "sample.dat";
    const std::string sample = testing_support::SampleSheetPassBytes();
    std::ofstream(sheetFile, std::ios::binary) << sample;
    ASSERT_GT(sample.size(), 1024u);

    desk.StartGis();
    desk.StartWizardLimited(1024, {sheetFile.string()});
    // The journal's box, modal over the rest.
    ASSERT_TRUE(desk.At("SORV"));
    desk.Keys({"Return"});
    ASSERT_TRUE(desk.UpToTheMainWindow());
    desk.Keys({"ctrl+s"});
    desk.ChooseFile("ﾌｧｲﾙ名を付けて保存", output / "limited.dat");
    ASSERT_TRUE(desk.At("データの保存")) << "the box of a failed save";
    desk.Keys({"Return"});
    ASSERT_TRUE(desk.At(kMain, true));
    EXPECT_FALSE(fs::exists(output / "limited.dat"));
    desk.Wizard().Signal(SIGTERM);
    EXPECT_EQ(desk.Wizard().Wait(), 0) << desk.Wizard().Errors();
}

}  // namespace
}  // namespace e2e
