#include "test_hook.h"

namespace program {

void OnStarted(shell::frmListCaps&) {}

}  // namespace program
