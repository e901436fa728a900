/*
 * Takes the wizard over the sample sheet up to its trace page, where the test cases begin. Map
 * input is written to the GIS, and dialog answers are queued, before the control that starts the
 * picking is pressed.
 */
#include "whole_sheet_fixture.h"

namespace e2e {

capture_pages::frmCorners& WholeSheetTest::UpToTheCornersPage() { return capture_test::UpToTheSampleSheetCorners(*main_); }

capture_pages::frmTraceMain& WholeSheetTest::CaptureUpToTheTracePage()
{
    capture_pages::frmCorners& corners = UpToTheCornersPage();
    std::string clicks;
    for (const At& corner : kCorners)
        clicks += Click(corner);
    gis_->Write(clicks);
    Press(&corners, Qt::Key_Return);  // Start
    EXPECT_EQ(main_->lstCorners->count(), 4);
    ClickOn(corners.cmdNext);

    // End point 10 is recorded, then taken back; its number goes to end point 6.
    auto& ends = Page<capture_pages::frmEndPointMain>(WizardStep::EndPoints);
    gis_->Write(Click(kE3) + Click(kE4) + Click(kE5) + Click(kE10) + "back\n" + Click(kE6) + Click(kE12) + "esc\n");
    // One location and elevation pair per click, in click order. The fourth, 95, goes to end point
    // 10, which "back" removes, so six pairs leave five end points.
    AnswerModals({ChooseLocation(0), TypeElevation("250"), ChooseLocation(3), TypeElevation("300"), ChooseLocation(0),
                  TypeElevation("140"), ChooseLocation(1), TypeElevation("95"), ChooseLocation(6), TypeElevation("60"),
                  ChooseLocation(2), TypeElevation("210")});
    ClickOn(ends.cmdStart);
    EXPECT_EQ(state_.gEndPointCount, 5);
    ClickOn(ends.cmdNext);

    return Page<capture_pages::frmTraceMain>(WizardStep::Trace);
}


}  // namespace e2e
