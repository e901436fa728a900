/*
 * Shows check results in a list that can stay open and be filled again. Show replaces the title
 * and all rows for one sheet, and FindingText words each row.
 */
#include "shell/frm_findings.h"

#include "dataset/finding.h"
#include "desktop/fonts.h"
#include "desktop/placement.h"
#include "desktop/twips.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace shell {
namespace {

constexpr desktop::TwipsSize kSize{9000, 3600};

}  // namespace

frmFindings::frmFindings(QWidget* owner, desktop::Desktop& desktop) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmFindings"));
    // Not modal, so the main window can still be used for corrections while the list is open.
    setModal(false);
    lstFindings = new QListWidget(this);
    lstFindings->setObjectName(QStringLiteral("lstFindings"));
    lstFindings->setFont(desktop::Font(desktop::kGothic, 9.75));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstFindings);
    resize(desktop::Pixels(kSize));
    desktop::PlaceCentred(*this, kSize, desktop);
}

void frmFindings::Show(const QString& file, const std::vector<dataset::Finding>& findings)
{
    setWindowTitle(QStringLiteral("検査の結果 - ") + file);
    lstFindings->clear();
    // A row says that nothing was found, so an empty result does not look like a check that never
    // ran.
    if (findings.empty())
        lstFindings->addItem(QStringLiteral("見つかった問題はありません．"));
    for (const dataset::Finding& finding : findings)
        lstFindings->addItem(FindingText(finding));
    show();
    raise();
}

QString FindingText(const dataset::Finding& finding)
{
    QString place;
    if (finding.line > 0)
        place = QStringLiteral("行 %1").arg(finding.line);
    if (finding.column > 0)
        place += QStringLiteral(" 列 %1").arg(finding.column);
    if (!place.isEmpty())
        place += QStringLiteral(": ");
    const QString kind = finding.severity == dataset::Severity::Error ? QStringLiteral("誤り") : QStringLiteral("警告");
    return place + kind + QStringLiteral(": ") + QString::fromStdString(finding.message);
}

}  // namespace shell
