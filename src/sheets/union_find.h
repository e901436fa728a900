#pragma once
// Sets of places joined two at a time: each set is named by its lowest member, so a set's name
// does not depend on the order its members were joined in.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace sheets {

class UnionFind {
public:
    // A new set of one; returns its member.
    std::size_t Add()
    {
        parent_.push_back(parent_.size());
        return parent_.size() - 1;
    }

    std::size_t Size() const { return parent_.size(); }

    // The lowest member of n's set (halving the paths on the way).
    std::size_t Find(std::size_t n)
    {
        while (parent_[n] != n) {
            parent_[n] = parent_[parent_[n]];
            n = parent_[n];
        }
        return n;
    }

    void Join(std::size_t a, std::size_t b)
    {
        const std::size_t ra = Find(a), rb = Find(b);
        if (ra != rb)
            parent_[std::max(ra, rb)] = std::min(ra, rb);
    }

private:
    std::vector<std::size_t> parent_;
};

}  // namespace sheets
