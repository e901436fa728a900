#pragma once
// What every page of a pass works with.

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
    gislink::Link& link;  // the link to the GIS the pages and their steps talk through
};

}  // namespace shell
