#pragma once
// What the sheet checks find in the sheet the main window holds: one line a finding, with the
// line and column of the file the pass would write now. Shown beside the main window, refreshed
// after each correction.

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

namespace dataset {
struct Finding;
}
namespace desktop {
class Desktop;
}

namespace shell {

class frmFindings : public QDialog {
public:
    frmFindings(QWidget* owner, desktop::Desktop& desktop);

    // The findings of `file` (a path or a name), replacing those shown before.
    void Show(const QString& file, const std::vector<dataset::Finding>& findings);

    QListWidget* lstFindings;
};

// One finding as the list shows it: "行 12 列 5: 誤り: ..." (警告 for a warning).
QString FindingText(const dataset::Finding& finding);

}  // namespace shell
