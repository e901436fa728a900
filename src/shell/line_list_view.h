#pragma once
// A main window list as a view of one of the pass's line lists.

#include <cstddef>
#include <string>
#include <vector>

class QListWidget;

namespace shell {

// The list keeps its first `from` rows and shows the new lines after them.
void ShowLines(QListWidget& list, std::size_t from, const std::vector<std::string>& newLines);

}  // namespace shell
