#pragma once
// A main window list as a view of one of the pass's line lists.

#include <cstddef>
#include <string>
#include <vector>

class QListWidget;

namespace shell {

// The list keeps its first `from` rows and shows lines[from...] after them.
void ShowLines(QListWidget& list, const std::vector<std::string>& lines, std::size_t from);

}  // namespace shell
