/*
 * Redraws only the tail of a list widget, so rows before the change stay in place.
 */
#include "shell/line_list_view.h"

#include <QListWidget>

namespace shell {

void ShowLines(QListWidget& list, std::size_t from, const std::vector<std::string>& newLines)
{
    // A start past the end is clamped: with 3 rows, 5 keeps 3 and appends.
    const int kept = static_cast<int>(std::min(from, static_cast<std::size_t>(list.count())));
    if (kept == 0) {
        list.clear();
    } else {
        while (list.count() > kept)
            delete list.takeItem(list.count() - 1);
    }
    QStringList added;
    added.reserve(static_cast<qsizetype>(newLines.size()));
    for (const std::string& line : newLines)
        added << QString::fromStdString(line);
    list.addItems(added);
}

}  // namespace shell
