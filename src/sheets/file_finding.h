#pragma once
// A finding with the file it is about, as a run over several files reports it.

#include "dataset/finding.h"

#include <string>

namespace sheets {

struct FileFinding {
    std::string file;
    dataset::Finding finding;
};

}  // namespace sheets
