#pragma once
// Lines put into a pass as if earlier steps had made them.

#include "dataset/pass_model.h"

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

inline void AddLines(dataset::PassModel& pass, dataset::LineList list, const std::vector<std::string>& lines)
{
    std::vector<std::string> all = pass.Lines(list);
    all.insert(all.end(), lines.begin(), lines.end());
    pass.SetLines(list, std::move(all));
}

inline void ClearLines(dataset::PassModel& pass, dataset::LineList list) { pass.SetLines(list, {}); }

}  // namespace testing_support
