/*
 * Redraws just the tail of a list after its lines change, so rows before the first changed line
 * stay untouched.
 */
#include "shell/line_list_view.h"

#include <QListWidget>

namespace shell {

void ShowLines(QListWidget& list, const std::vector<std::string>& lines, std::size_t from)
{
    // from may lie past the end: 5 with 3 lines keeps 3 rows and adds none.
    const int kept = static_cast<int>(std::min(from, lines.size()));
    if (kept == 0) {
        list.clear();
    } else {
        while (list.count() > kept)
            delete list.takeItem(list.count() - 1);
    }
    QStringList added;
    added.reserve(static_cast<qsizetype>(lines.size() - static_cast<std::size_t>(kept)));
    for (std::size_t n = static_cast<std::size_t>(kept); n < lines.size(); ++n)
        added << QString::fromStdString(lines[n]);
    list.addItems(added);
}

}  // namespace shell
