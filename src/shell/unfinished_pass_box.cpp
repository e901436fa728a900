/*
 * Turns a replayed journal into what the user is asked and where the pass goes on. HoldingsOf
 * counts the work for the question box, while ResumedStep and WorkUnderWay read the recorded page
 * and flags to tell the step and whether something was left half done there. Nothing here changes
 * the pass.
 */
#include "shell/unfinished_pass_box.h"

#include <QDateTime>
#include <QFileInfo>

namespace shell {

PassHoldings HoldingsOf(const dataset::ReplayedPass& pass)
{
    PassHoldings holds;
    holds.corners = pass.parts.corners ? static_cast<int>(pass.parts.corners->size()) : 0;
    // Clicked end points may be counted in the state before the parts hold them: 0 in the parts
    // and 3 clicked gives 3.
    holds.endPoints = std::max<int>(static_cast<int>(pass.parts.endPoints.size()), pass.state.gEndPointCount);
    holds.segments = static_cast<int>(pass.parts.segments.size());
    for (const dataset::Segment& segment : pass.parts.segments)
        holds.points += static_cast<int>(segment.points.size());
    // The segment being traced comes after the finished ones: with 2 finished its count is entry
    // 3, read only if the list reaches that far.
    const auto underWay = static_cast<std::size_t>(pass.state.gSegmentCount) + 1;
    if ((pass.tracing || pass.traceClosed) && pass.state.gSegmentPointCount.Size() >= underWay)
        holds.points += pass.state.gSegmentPointCount[underWay];
    return holds;
}

desktop::MessageBox UnfinishedPassBox(const dataset::ReplayedPass& pass)
{
    const PassHoldings holds = HoldingsOf(pass);
    const QString began =
        QDateTime::fromSecsSinceEpoch(pass.startedAt).toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    // The file row is inserted after these values are filled in, so a file name containing
    // something like %4 is not taken for a placeholder.
    QString text = QStringLiteral(
                             "中断した入力があります．\r\r"
                             "図葉番号: %1 %2\r"
                             "開始: %3\r"
                             "四隅: %4  端点: %5  区間: %6  点: %7\r\r"
                             "再開しますか．")
                             .arg(pass.state.gAreaColumn)
                             .arg(pass.state.gAreaRow)
                             .arg(began)
                             .arg(holds.corners)
                             .arg(holds.endPoints)
                             .arg(holds.segments)
                             .arg(holds.points);
    // A sheet opened again: its file too.
    if (!pass.opened.empty())
        text.replace(QStringLiteral("\r開始:"),
                     QStringLiteral("\rファイル: %1\r開始:")
                         .arg(QFileInfo(QString::fromStdString(pass.opened)).fileName()));
    return {text, QStringLiteral("入力の再開"), desktop::BoxIcon::Question, desktop::BoxButtons::ResumeDiscardLater};
}

desktop::MessageBox JournalRefusedBox(const QString& reason)
{
    return {QStringLiteral("作業の記録を書けません．入力は続けられますが，中断すると戻せません．\r") + reason,
            QString(), desktop::BoxIcon::Exclamation};
}

WizardStep ResumedStep(const dataset::ReplayedPass& pass)
{
    // The page number comes from a file, so one outside Opening to Save falls back to the first
    // page instead of becoming an invalid step.
    if (pass.page < static_cast<int>(WizardStep::Opening) || pass.page > static_cast<int>(WizardStep::Save))
        return WizardStep::Opening;
    return static_cast<WizardStep>(pass.page);
}

// True for corners already converted on the corners page, for clicks not yet turned into end
// points, or for an open trace. For example, the end point page with no stored end points and 2
// clicks gives true; with stored ones, only tracing does.
bool WorkUnderWay(const dataset::ReplayedPass& pass)
{
    const bool endPointsClicked = ResumedStep(pass) == WizardStep::EndPoints && pass.parts.endPoints.empty() &&
                                  pass.state.gEndPointCount > 0;
    const bool cornersConverted = ResumedStep(pass) == WizardStep::Corners && pass.parts.corners.has_value();
    return cornersConverted || endPointsClicked || pass.tracing;
}

}  // namespace shell
