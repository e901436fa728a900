// A pass stopped in the middle and started again: the offer of its journal, Resume putting the
// state, the lists and the page back so that the save writes what the uninterrupted pass would,
// Discard and Later, and a damaged journal set aside.

#include "shell_fixture.h"

#include "capture/end_points.h"
#include "capture/segments.h"
#include "dataset/journal_file.h"
#include "dataset/pass_model.h"
#include "shell/pass_journal_keeper.h"
#include "shell/unfinished_pass_box.h"
#include "wizard_pages.h"
#ifndef _WIN32
#include "support/file_size_limit.h"
#endif

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace shell_test {
namespace {

using shell::WizardStep;
namespace fs = std::filesystem;

class ResumeTest : public ShellTest {
protected:
    ResumeTest()
    {
        journal = std::make_unique<shell::PassJournalKeeper>(Folder());
        linkWindow = std::make_unique<shell::frmListCaps>(link, state, desktop, instance, host, program::MakePage,
                                                          journal.get());
    }

    // The windows and the journal go before the state they hear.
    ~ResumeTest() override
    {
        linkWindow.reset();
        journal.reset();
    }

    fs::path Folder() const { return fs::path(runtime.path().toStdString()) / "data" / "sorvanta"; }
    fs::path JournalPath() const { return Folder() / dataset::kJournalName; }

    // Up to the save page with a whole pass made through the model, as the pages make it:
    // sheet 7 12, four corners, two end points, one segment of three points.
    void PassUpToTheSavePage()
    {
        Home();
        // The first start finds no journal and offers nothing.
        ASSERT_TRUE(desktop.boxes.empty());
        // As the coordinate page leaves it; the page turns after it keep it.
        state.gCoordinateSystem = "19座標系 VI";
        WalkTo(WizardStep::Save);
        dataset::PassModel& pass = Main().Pass();
        pass.SetSheet(7, 12);
        dataset::Corners corners{};
        for (std::size_t corner = 0; corner < 4; ++corner)
            corners[corner] = {34.75 + 0.05 * static_cast<double>(corner / 2), 135.5, 0};
        pass.ReplaceCorners(corners);
        // The steps' own changes of the work state, each noted as the pages make them.
        pass.StartEndPoints();
        capture::StoreEndPoint(link, state, {-100, 200, 0}, 120, 0);
        capture::StoreEndPoint(link, state, {-300, 400, 0}, 80.5, 3);
        pass.SetEndPoints({{1, {34.76, 135.51, 120}, 0, 0}, {2, {34.78, 135.53, 80.5}, 3, 0}});
        state.gUpstreamEndPoint = 1;
        state.gDownstreamEndPoint = 2;
        capture::ChooseTraceDirection(state, 0);
        capture::Trace trace = capture::BeginTrace(state);
        capture::RecordClickedPoint(link, state, trace, {-200, 300, 0});
        capture::FinishTrace(link, state, trace);
        pass.KeepSegment({1,
                          {{7, 12, 1, 0, {34.76, 135.51, 120}, 0},
                           {7, 12, 0, -1, {34.77, 135.52, -99}, 0},
                           {7, 12, -2, 3, {34.78, 135.53, 80.5}, 0}}});
        expectedFile = pass.FileBytes().value_or("");
        ASSERT_FALSE(expectedFile.empty());
        expectedParts = pass.Parts();
    }

    // The program stops where it stands (what it wrote is on the disk) and starts again.
    void StopAndStartAgain()
    {
        linkWindow.reset();
        journal.reset();
        resumed = std::make_unique<dataset::WorkState>();
        journal = std::make_unique<shell::PassJournalKeeper>(Folder());
        linkWindow = std::make_unique<shell::frmListCaps>(link, *resumed, desktop, instance, host, program::MakePage,
                                                          journal.get());
        desktop.boxes.clear();
    }

    // The start-up's offer, answered; the boxes shown by then.
    void StartWith(desktop::BoxAnswer answer)
    {
        desktop.boxAnswers = {answer};
        linkWindow->Load();
        host.PostClick();
        QTest::qWait(50);
        QApplication::processEvents();
    }

    std::unique_ptr<shell::PassJournalKeeper> journal;
    std::unique_ptr<dataset::WorkState> resumed;
    std::string expectedFile;
    dataset::PassParts expectedParts;
};

TEST_F(ResumeTest, APassStoppedOnItsSavePageComesBackWholeAndSavesTheSameBytes)
{
    PassUpToTheSavePage();
    StopAndStartAgain();
    StartWith(desktop::BoxAnswer::Resume);

    ASSERT_EQ(desktop.boxes.size(), 1u);
    const desktop::MessageBox& offer = desktop.boxes[0].box;
    EXPECT_EQ(offer.buttons, desktop::BoxButtons::ResumeDiscardLater);
    EXPECT_EQ(offer.title, QStringLiteral("入力の再開"));
    EXPECT_TRUE(offer.text.contains(QStringLiteral("図葉番号: 7 12"))) << offer.text.toStdString();
    EXPECT_TRUE(offer.text.contains(QStringLiteral("四隅: 4  端点: 2  区間: 1  点: 3"))) << offer.text.toStdString();

    EXPECT_EQ(Main().Pass().Parts(), expectedParts);
    EXPECT_EQ(resumed->gAreaColumn, 7);
    EXPECT_EQ(resumed->gPointCount, 5);
    EXPECT_EQ(resumed->gPoints[4], (geometry::MapPoint{-200, 300, -99}));
    EXPECT_EQ(resumed->gEndPointLocation[2], 3);
    EXPECT_EQ(resumed->gCoordinateSystem, "19座標系 VI");
    EXPECT_EQ(Main().lstCorners->count(), 4);
    EXPECT_EQ(Main().lstEndPnt->count(), 2);
    EXPECT_EQ(Main().lstData->count(), 3);
    ASSERT_EQ(Page().Step(), WizardStep::Save);
    EXPECT_EQ(StripState().substr(0, 6), "RRRRRR") << StripState();

    const QString saved = runtime.filePath(QStringLiteral("resumed.dat"));
    desktop.saveAnswers = {saved};
    Click(Page().cmdNext);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), expectedFile);
    // The save finished the journal: kept as the last pass, offered no more.
    EXPECT_FALSE(fs::exists(JournalPath()));
    EXPECT_TRUE(fs::exists(Folder() / dataset::kFinishedJournalName));
    StopAndStartAgain();
    StartWith(desktop::BoxAnswer::Resume);
    desktop.boxAnswers.clear();
    EXPECT_TRUE(desktop.boxes.empty());
    Choose(*Main().mnuFileResume);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].box, shell::kNoUnfinishedPassBox);
}

TEST_F(ResumeTest, DiscardSetsTheJournalAsideAndLaterKeepsItForTheMenu)
{
    PassUpToTheSavePage();
    StopAndStartAgain();
    StartWith(desktop::BoxAnswer::Later);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_FALSE(Main().CurrentPass().CurrentPage());
    EXPECT_FALSE(Main().Pass().HasLines());
    EXPECT_TRUE(fs::exists(JournalPath()));

    desktop.boxAnswers = {desktop::BoxAnswer::Discard};
    Choose(*Main().mnuFileResume);
    EXPECT_EQ(desktop.boxes.size(), 2u);
    EXPECT_FALSE(fs::exists(JournalPath()));
    bool setAside = false;
    for (const auto& entry : fs::directory_iterator(Folder()))
        setAside = setAside || entry.path().filename().string().starts_with("pass.journal.discarded-");
    EXPECT_TRUE(setAside);
    EXPECT_FALSE(Main().Pass().HasLines());
}

TEST_F(ResumeTest, ANewPassAfterLaterSetsTheUnfinishedJournalAsideAndSaysWhere)
{
    PassUpToTheSavePage();
    StopAndStartAgain();
    StartWith(desktop::BoxAnswer::Later);
    ASSERT_EQ(desktop.boxes.size(), 1u);

    Choose(*Main().mnuFileBegin);
    ASSERT_EQ(desktop.boxes.size(), 2u);
    const QString told = desktop.boxes[1].box.text;
    EXPECT_EQ(desktop.boxes[1].box.icon, desktop::BoxIcon::Information);
    const qsizetype at = told.indexOf(QStringLiteral(": "));
    ASSERT_GE(at, 0) << told.toStdString();
    const fs::path aside = told.mid(at + 2).toStdU16String();
    EXPECT_TRUE(aside.filename().string().starts_with("pass.journal.unfinished-")) << told.toStdString();
    EXPECT_TRUE(fs::exists(aside));
    // The new pass's journal is the one the folder holds now.
    EXPECT_TRUE(fs::exists(JournalPath()));
}

TEST_F(ResumeTest, ADamagedJournalIsSetAsideAndSaidSo)
{
    ASSERT_FALSE(dataset::PrepareJournalFolder(Folder()));
    std::ofstream(JournalPath(), std::ios::binary) << "SVJOURNL\x01";
    StartWith(desktop::BoxAnswer::Resume);
    desktop.boxAnswers.clear();
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].box.icon, desktop::BoxIcon::Exclamation);
    EXPECT_TRUE(desktop.boxes[0].box.text.contains(QStringLiteral("pass.journal.damaged-")))
        << desktop.boxes[0].box.text.toStdString();
    EXPECT_FALSE(fs::exists(JournalPath()));
    EXPECT_FALSE(Main().CurrentPass().CurrentPage());
}

#ifndef _WIN32
// A journal that cannot be written (a file-size limit here; a full disk alike) is said once, and
// the pass goes on. (The limit is a POSIX one.)
TEST_F(ResumeTest, AJournalThatCannotBeWrittenIsSaidOnceAndThePassGoesOn)
{
    Home();
    {
        const testing_support::FileSizeLimit limit(dataset::kJournalHeaderBytes + 12);
        ASSERT_TRUE(limit.Holds());
        WalkTo(WizardStep::CoordinateSystem);
        QTest::qWait(20);
        QApplication::processEvents();
    }
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].box.icon, desktop::BoxIcon::Exclamation);
    EXPECT_TRUE(desktop.boxes[0].box.text.startsWith(QStringLiteral("作業の記録を書けません．")))
        << desktop.boxes[0].box.text.toStdString();
    EXPECT_EQ(Page().Step(), WizardStep::CoordinateSystem);
}
#endif

}  // namespace
}  // namespace shell_test
