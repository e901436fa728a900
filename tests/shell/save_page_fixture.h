#pragma once
// A finished pass brought to the save page, for the save page's suites.

#include "shell_fixture.h"

#include "dataset/data_lines.h"
#include "dataset/dataset_file.h"
#include "dataset/pass_model.h"
#include "support/pass_lines.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace shell_test {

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

}  // namespace shell_test
