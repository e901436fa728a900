#pragma once
// What every page of a pass works with.

#include "shell/catalogue_add.h"

#include <functional>

namespace dataset {
class PassModel;
struct WorkState;
}
namespace desktop {
class Desktop;
}
namespace gislink {
class Link;
}

namespace shell {

class PageFlow;

struct PageContext {
    dataset::PassModel& pass;
    dataset::WorkState& state;  // the pass's work state, pass.State()
    desktop::Desktop& desktop;
    PageFlow& flow;
    // The link to the GIS the pages and their steps talk through; a GIS started again is linked by
    // a new object, which the pass's context is then given (Wizard::SetLink).
    std::reference_wrapper<gislink::Link> link;
    // Where the save page adds the saved sheet; empty: nowhere.
    CatalogueAdd catalogueAdd = {};
};

}  // namespace shell
