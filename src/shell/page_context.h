#pragma once
// What every page of a pass works with.

namespace dataset {
class PassModel;
struct WorkState;
}
namespace desktop {
class Desktop;
}

namespace shell {

class PageFlow;

struct PageContext {
    dataset::PassModel& pass;
    dataset::WorkState& state;  // the pass's work state, pass.State()
    desktop::Desktop& desktop;
    PageFlow& flow;
};

}  // namespace shell
