#pragma once
// What every page of a pass works with.

#include "shell/dataset_lists.h"

namespace dataset {
struct WorkState;
}
namespace desktop {
class Desktop;
}

namespace shell {

class PageFlow;

struct PageContext {
    dataset::WorkState& state;
    desktop::Desktop& desktop;
    DatasetLists lists;
    PageFlow& flow;
};

}  // namespace shell
