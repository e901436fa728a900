#pragma once
// The pass's file written where the user chooses: the save page's Next and the main window's
// save of a sheet opened again both go this one way.

#include <QString>

#include <optional>

class QWidget;

namespace dataset {
class PassModel;
}
namespace desktop {
class Desktop;
}

namespace shell {

// The file's path once it is on disk. Nothing when the dialog was cancelled (nothing said) or the
// write failed or the pass is not whole (the file error box, any earlier file left as it was).
std::optional<QString> SaveDataset(desktop::Desktop& desktop, QWidget* owner, const dataset::PassModel& pass);

}  // namespace shell
