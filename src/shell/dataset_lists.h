#pragma once
// The three lists of the main window. They are the dataset: the capture pages fill them, the
// save page writes the file from them, and nothing else keeps a copy of their lines.

class QListWidget;

namespace shell {

struct DatasetLists {
    QListWidget& lstCorners;
    QListWidget& lstEndPnt;
    QListWidget& lstData;
};

}  // namespace shell
