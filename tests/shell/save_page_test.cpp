#include "shell_fixture.h"

#include "dataset/data_lines.h"
#include "dataset/dataset_file.h"
#include "dataset/pass_model.h"
#include "desktop/qt_desktop.h"
#include "saved_sheet_catalogue.h"
#include "tools/catalogue/catalogue_commands.h"
#include "support/modal.h"
#include "support/pass_lines.h"
#include "support/read_only_folder.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

#include <sstream>

namespace shell_test {
namespace {

using shell::WizardStep;

// A finished pass over sheet 7/12: four corners, two end points, one segment of three points.
class SavePageTest : public ShellTest {
protected:
    SavePageTest()
    {
        content.coordinateSystem = "横ﾒﾙｶﾄﾙ";
        content.areaColumn = 7;
        content.areaRow = 12;
        content.endPointCount = 2;
        content.segmentCount = 1;
        parts.corners.emplace();
        for (int corner = 0; corner < 4; ++corner) {
            (*parts.corners)[static_cast<std::size_t>(corner)] = {34.75 + 0.05 * (corner / 2), 135.5, 0};
            content.corners.push_back(dataset::ComposeCornerLine(34.75 + 0.05 * (corner / 2), 135.5, 0));
        }
        parts.endPoints = {{1, {34.76, 135.51, 120}, 0, 0}, {2, {34.78, 135.53, 80.5}, 3, 0}};
        content.endPoints = {dataset::ComposeEndPointLine(1, 34.76, 135.51, 120, 0),
                             dataset::ComposeEndPointLine(2, 34.78, 135.53, 80.5, 3)};
        parts.segments = {{1,
                           {{7, 12, 1, 0, {34.76, 135.51, 120}, 0},
                            {7, 12, 0, -1, {34.77, 135.52, -99}, 0},
                            {7, 12, -2, 3, {34.78, 135.53, 80.5}, 0}}}};
        content.data = {dataset::ComposeSegmentLine(7, 12, 1, 1, 0, 34.76, 135.51, 120),
                        dataset::ComposeSegmentLine(7, 12, 0, 1, -1, 34.77, 135.52, -99),
                        dataset::ComposeSegmentLine(7, 12, -2, 1, 3, 34.78, 135.53, 80.5)};
    }

    // The pass reaches the save page holding the content.
    shell::WizardPage& ToSavePage()
    {
        shell::frmMain& main = linkWindow->MainWindow() != nullptr ? Main() : Home();
        // The pages on the way store their own work (the sheet number page empties lstData), so
        // the content is put in place once the save page is reached.
        WalkTo(WizardStep::Save);
        main.Pass().SetParts(parts);
        state.gCoordinateSystem = content.coordinateSystem;
        state.gAreaColumn = static_cast<std::int16_t>(content.areaColumn);
        state.gAreaRow = static_cast<std::int16_t>(content.areaRow);
        state.gEndPointCount = static_cast<std::uint8_t>(content.endPointCount);
        state.gSegmentCount = static_cast<std::uint8_t>(content.segmentCount);
        state.gPointCount = 5;
        return Page();
    }

    static std::string Contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<no file>");
    }

    // Still on the save page, as the user left it, and ready for another try.
    void ExpectTheSavePageStands()
    {
        ASSERT_EQ(Page().objectName(), QStringLiteral("frmSave"));
        EXPECT_EQ(VisibleWindows(), testing_support::Sorted({QStringLiteral("frmIndicate"), QStringLiteral("frmSave")}));
        for (const QPushButton* button : {Page().cmdNext, Page().cmdBack, Page().cmdCancel})
            EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        EXPECT_EQ(StripState(), "RRRRRRG") << "lblSave grey with black text";
        EXPECT_EQ(state.gPointCount, 5);
    }

    dataset::PassParts parts;  // what the pass holds
    dataset::DatasetContent content;  // the file they make
    QTemporaryDir folder;
};

TEST_F(SavePageTest, ASaveWritesTheDatasetAndShowsTheEndingPage)
{
    const QString target = folder.filePath(QStringLiteral("sheet.dat"));
    const struct {
        const char* name;
        QString chosen;
    } rows[] = {
        {"as chosen", target},
        {"outer spaces removed", QStringLiteral("  ") + target + QStringLiteral(" ")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(target);
        desktop.saveDialogs.clear();
        ToSavePage();
        desktop.saveAnswers = {row.chosen};
        Press(Qt::Key_Return);

        ASSERT_EQ(desktop.saveDialogs.size(), 1u);
        EXPECT_EQ(desktop.saveDialogs[0].owner, QStringLiteral("frmSave"));
        EXPECT_EQ(desktop.saveDialogs[0].dialog,
                  (desktop::SaveDialog{QStringLiteral("ﾌｧｲﾙ名を付けて保存"),
                                       {QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙ(*.dat)"), QStringLiteral("全てのﾌｧｲﾙ(*.*)")},
                                       QStringLiteral("dat"), true, 254}));
        EXPECT_EQ(Contents(target), dataset::DatasetFileBytes(content));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("sheet.dat")});
        EXPECT_TRUE(desktop.boxes.empty());
        EXPECT_EQ(state.gPointCount, 0);
        ASSERT_EQ(Page().objectName(), QStringLiteral("frmEnding"));
        EXPECT_EQ(StripState(), "RRRRRRR");

        Press(Qt::Key_Return);
        EXPECT_EQ(VisibleWindows(), QStringList{QStringLiteral("frmMain")});
        EXPECT_TRUE(Main().isEnabled());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    }
}

TEST_F(SavePageTest, ACancelledDialogChangesNothing)
{
    ToSavePage();
    desktop.saveAnswers = {std::nullopt};
    Click(Page().cmdNext);
    ExpectTheSavePageStands();
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    Click(Page().cmdBack);
    EXPECT_EQ(Page().objectName(), QStringLiteral("frmTraceMain"));
}

TEST_F(SavePageTest, AFailedSaveSaysSoOnceAndLeavesTheOldFileAndThePage)
{
    const QString old = folder.filePath(QStringLiteral("old.dat"));
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("an earlier sheet\r\n");
    }
    testing_support::ReadOnlyFolder readOnly(folder.path().toStdString());
    if (!readOnly.Holds())
        GTEST_SKIP() << "this system lets the process write into any folder";

    ToSavePage();
    desktop.saveAnswers = {old};
    Click(Page().cmdNext);

    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].box, (desktop::MessageBox{QStringLiteral("ファイルエラー"), QStringLiteral("データの保存"),
                                                         desktop::BoxIcon::Exclamation}));
    EXPECT_EQ(desktop.boxes[0].owner, QStringLiteral("frmSave"));
    EXPECT_EQ(Contents(old), "an earlier sheet\r\n");
    ExpectTheSavePageStands();

    // The page is there for another try, elsewhere.
    QTemporaryDir elsewhere;
    desktop.saveAnswers = {elsewhere.filePath(QStringLiteral("sheet.dat"))};
    Click(Page().cmdNext);
    EXPECT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(Page().objectName(), QStringLiteral("frmEnding"));
}

TEST_F(SavePageTest, CountsThatTheLinesContradictAreNotWritten)
{
    const QString old = folder.filePath(QStringLiteral("old.dat"));
    const struct {
        const char* name;
        std::function<void(shell::frmMain&)> spoil;
    } rows[] = {
        {"AnEndPointWithoutItsLine", [this](shell::frmMain&) { state.gEndPointCount = 3; }},
        {"EndPointsCountedWithNoLines",
         [](shell::frmMain& m) { testing_support::ClearLines(m.Pass(), dataset::LineList::EndPoints); }},
        {"ASegmentCountedWithNoLines",
         [](shell::frmMain& m) { testing_support::ClearLines(m.Pass(), dataset::LineList::Data); }},
        {"TwoSegmentsCountedInThreeLines", [this](shell::frmMain&) { state.gSegmentCount = 2; }},
        {"SegmentLinesWithNoSegmentCounted", [this](shell::frmMain&) { state.gSegmentCount = 0; }},
        {"NoCorners", [](shell::frmMain& m) { testing_support::ClearLines(m.Pass(), dataset::LineList::Corners); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        {
            QFile file(old);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("an earlier sheet\r\n");
        }
        desktop.boxes.clear();
        ToSavePage();
        row.spoil(Main());
        desktop.saveAnswers = {old};
        Click(Page().cmdNext);

        ASSERT_EQ(desktop.boxes.size(), 1u);
        EXPECT_EQ(desktop.boxes[0].box.text, QStringLiteral("ファイルエラー"));
        EXPECT_EQ(Contents(old), "an earlier sheet\r\n");
        ExpectTheSavePageStands();
        Click(Page().cmdCancel);
    }
}

// The save page with the real dialog: the name typed there, the extension it adds, and the
// question it asks before replacing a file.
TEST_F(SavePageTest, TheRealDialogAddsTheExtensionAndAsksBeforeReplacing)
{
    desktop::QtDesktop real;
    desktop.realSaveDialogs = &real;
    const auto saveTyping = [this](const QString& typed, bool expectPrompt) {
        bool prompted = false;
        testing_support::OnNextModal([&](QWidget& dialog) {
            if (expectPrompt)
                testing_support::OnNextModal([&](QWidget& prompt) {
                    prompted = true;
                    auto* box = qobject_cast<QMessageBox*>(&prompt);
                    ASSERT_NE(box, nullptr);
                    QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
                });
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(typed);
            QTest::keyClick(name, Qt::Key_Return);
        });
        ToSavePage();
        Click(Page().cmdNext);
        EXPECT_EQ(prompted, expectPrompt);
        Click(Page().findChild<QPushButton*>(QStringLiteral("cmdEnd")));
    };

    saveTyping(folder.filePath(QStringLiteral("sheet")), false);
    const QString written = folder.filePath(QStringLiteral("sheet.dat"));
    EXPECT_EQ(Contents(written), dataset::DatasetFileBytes(content));

    {
        QFile file(written);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(std::string(8192, 'x').c_str());
    }
    parts.segments[0].points.pop_back();
    content.data.pop_back();
    saveTyping(written, true);
    EXPECT_EQ(Contents(written), dataset::DatasetFileBytes(content)) << "replaced whole";
}

// The catalogue a save adds to, named in the user's settings file.
class SaveCatalogueTest : public SavePageTest {
protected:
    QString Settings(const std::string& text, const QString& name = QStringLiteral("sorvanta.conf"))
    {
        const QString file = folder.filePath(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.data(), static_cast<qint64>(text.size()));
        return file;
    }
    // The save page's Next with the add the settings give, to the ending page.
    void SaveWith(const QString& settingsFile)
    {
        std::string warning;
        shell::CatalogueAdd add = program::CatalogueAddFromSettings(settingsFile, warning);
        EXPECT_TRUE(warning.empty()) << warning;
        ToSavePage();
        Main().SetCatalogueAdd(std::move(add));
        desktop.saveAnswers = {target};
        Click(Page().cmdNext);
        EXPECT_EQ(Contents(target), dataset::DatasetFileBytes(content)) << "the file saved whatever the catalogue did";
        EXPECT_EQ(state.gPointCount, 0);
        EXPECT_EQ(Page().objectName(), QStringLiteral("frmEnding"));
    }
    const QString target = folder.filePath(QStringLiteral("sheet.dat"));
};

TEST_F(SaveCatalogueTest, NoCatalogueNamedAddsNothing)
{
    const std::string big(program::kMaxWizardSettingsBytes + 1, '#');
    const QString fifo = folder.filePath(QStringLiteral("fifo.conf"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const struct {
        const char* name;
        QString file;
        const char* warning;  // a part of it; nullptr: none
    } rows[] = {
        {"no settings file", folder.filePath(QStringLiteral("none.conf")), nullptr},
        {"no catalogue key", Settings("[save]\nother=1\n", QStringLiteral("other.conf")), nullptr},
        {"an empty name", Settings("[save]\ncatalogue=\n", QStringLiteral("empty.conf")), nullptr},
        {"a FIFO in its place", fifo, "is a FIFO"},
        {"larger than a settings file", Settings(big, QStringLiteral("big.conf")), "no catalogue is used"},
        {"a list, not one name", Settings("[save]\ncatalogue=a.gpkg, b.gpkg\n", QStringLiteral("list.conf")), "double quotes"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string warning;
        EXPECT_FALSE(program::CatalogueAddFromSettings(row.file, warning));
        if (row.warning)
            EXPECT_NE(warning.find(row.warning), std::string::npos) << warning;
        else
            EXPECT_EQ(warning, "");
    }

    for (const QString& name : QDir(folder.path()).entryList(QDir::Files | QDir::System))
        QFile::remove(folder.filePath(name));
    SaveWith(folder.filePath(QStringLiteral("none.conf")));
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::System), QStringList{QStringLiteral("sheet.dat")});
}

TEST_F(SaveCatalogueTest, TheSavedSheetLandsInTheGeoPackageNamed)
{
    const std::string cat = folder.filePath(QStringLiteral("team.gpkg")).toStdString();
    std::ostringstream out, err;
    ASSERT_EQ(catalogue::Init(*catalogue::OpenStore(cat), {}, out, err), 0) << err.str();

    SaveWith(Settings("[save]\ncatalogue=" + cat + "\n"));
    EXPECT_TRUE(desktop.boxes.empty());

    std::ostringstream status, statusErr;
    ASSERT_EQ(catalogue::Status(*catalogue::OpenStore(cat), status, statusErr), 0) << statusErr.str();
    EXPECT_NE(status.str().find(target.toStdString()), std::string::npos) << status.str();
}

TEST_F(SaveCatalogueTest, AnUnreachableCatalogueSaysSoOnceAndKeepsTheFile)
{
    const struct {
        const char* name;
        std::string setting;
    } rows[] = {
        {"a GeoPackage in no folder", "catalogue=" + folder.filePath(QStringLiteral("gone/team.gpkg")).toStdString()},
        {"a GeoPackage never made", "catalogue=" + folder.filePath(QStringLiteral("team.gpkg")).toStdString()},
        {"a database that is not there", "catalogue=\"PG:host=" + folder.path().toStdString() + " port=1 dbname=rivers\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        desktop.boxes.clear();
        SaveWith(Settings("[save]\n" + row.setting + "\n"));
        ASSERT_EQ(desktop.boxes.size(), 1u);
        EXPECT_EQ(desktop.boxes[0].owner, QStringLiteral("frmSave"));
        const desktop::MessageBox& box = desktop.boxes[0].box;
        EXPECT_EQ(box.title, QStringLiteral("カタログへの追加"));
        EXPECT_EQ(box.icon, desktop::BoxIcon::Exclamation);
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("ファイルは保存しましたが，カタログに追加できませんでした．\r")))
            << box.text.toStdString();
        EXPECT_GT(box.text.size(), 30) << "and why, in the catalogue's words";
        EXPECT_FALSE(box.text.contains(QLatin1Char('\n')));
        Click(Page().findChild<QPushButton*>(QStringLiteral("cmdEnd")));
    }
}

}  // namespace
}  // namespace shell_test
