#pragma once
// Parts put into a pass as if earlier steps had made them, each list showing one line per part
// (corners come four at once, as a corner capture makes them).

#include "dataset/pass_model.h"

#include <cstddef>
#include <utility>

namespace testing_support {

// `count` more made-up parts of the list's kind: end points numbered on, segments of one point
// (one line each; the file would refuse them, the lists show them).
inline void AddLines(dataset::PassModel& pass, dataset::LineList list, std::size_t count = 1)
{
    dataset::PassParts parts = pass.Parts();
    for (std::size_t k = 0; k < count; ++k) {
        switch (list) {
        case dataset::LineList::Corners: parts.corners = dataset::Corners{}; break;
        case dataset::LineList::EndPoints: {
            const int number = static_cast<int>(parts.endPoints.size()) + 1;
            parts.endPoints.push_back({number, {35, 139 + 0.01 * number, 10}, 0, 0});
            break;
        }
        case dataset::LineList::Data: {
            const int number = static_cast<int>(parts.segments.size()) + 1;
            parts.segments.push_back({number, {{1, 1, 1, 0, {35, 139 + 0.01 * number, 10}, 0}}});
            break;
        }
        }
    }
    pass.SetParts(std::move(parts));
}

inline void ClearLines(dataset::PassModel& pass, dataset::LineList list)
{
    dataset::PassParts parts = pass.Parts();
    switch (list) {
    case dataset::LineList::Corners: parts.corners.reset(); break;
    case dataset::LineList::EndPoints: parts.endPoints.clear(); break;
    case dataset::LineList::Data: parts.segments.clear(); break;
    }
    pass.SetParts(std::move(parts));
}

}  // namespace testing_support
