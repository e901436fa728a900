#pragma once
// A test build's way in on Windows: called once the start-up is scheduled, before the event loop
// runs. The program's own build does nothing here (test_hook_none.cpp); a test build links its
// own in its place, to drive the program's windows as a user does (tests/wine/pass_driver.cpp).

namespace shell {
class frmListCaps;
}

namespace program {

void OnStarted(shell::frmListCaps& linkWindow);

}  // namespace program
