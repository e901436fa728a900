#pragma once
// How many cores this process may run on: those its affinity allows (a run pinned with taskset
// counts one), else the machine's.

namespace sheets {

unsigned UsableCores();

}  // namespace sheets
