#pragma once
// List rows as high as the list's font is large, as the lists' designed heights count them: a
// list of 840 twips holds its four lines in 9.75 pt. Qt's own rows add the font's leading and a
// margin, and the fourth line would fall under the edge.

class QListWidget;

namespace desktop {

void FitRowsToFont(QListWidget& list);

}  // namespace desktop
