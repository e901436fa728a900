#pragma once
// The work state of a capture pass: what the pages and dialogs hand to one another. One instance
// is owned by the application and handed to every window by reference; the members carry the
// names every window uses for them.

#include "geometry/map_point.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace dataset {

class JournalSink;

// A growable table indexed from 1. Growing keeps the entries already there; new ones start
// cleared (zero, or a default record).
template <class T>
class GrowableTable {
public:
    std::size_t Size() const { return entries_.size(); }

    // Sets the table to count entries: those below count stay, the others go.
    void Grow(std::size_t count) { entries_.resize(count); }
    void Empty() { entries_.clear(); }

    // Entry n, 1 <= n <= Size(); any other n throws std::out_of_range.
    T& operator[](std::size_t n) { return entries_.at(Position(n)); }
    const T& operator[](std::size_t n) const { return entries_.at(Position(n)); }

    // Entries first to first + count - 1; a run past the end throws std::out_of_range.
    std::span<const T> Run(std::size_t first, std::size_t count) const
    {
        if (count == 0)
            return {};
        if (Position(first) + count > entries_.size())
            throw std::out_of_range("a run past the table's end");
        return std::span<const T>(entries_).subspan(Position(first), count);
    }

private:
    static std::size_t Position(std::size_t n)
    {
        if (n == 0)
            throw std::out_of_range("tables are indexed from 1");
        return n - 1;
    }

    std::vector<T> entries_;
};

// Map positions indexed from 1: entry n is end point n, or a point of a segment.
using PointTable = GrowableTable<geometry::MapPoint>;

struct WorkState {
    std::int16_t gAreaColumn = 0;
    std::int16_t gAreaRow = 0;
    // Position in the coordinate page's list; -1 once Begin has run and nothing is chosen yet.
    std::int16_t gCoordinateSystemIndex = 0;
    std::string gCoordinateSystem;  // UTF-8, exactly as listed
    bool gCornersDone = false;

    // The point table: end points first, then the points of every kept segment, then the segment
    // being traced. z is an elevation in metres, -99 for a traced point without one.
    PointTable gPoints;
    // Leading entries of the point table that belong to the dataset.
    std::int16_t gPointCount = 0;

    std::uint8_t gEndPointCount = 0;
    GrowableTable<std::uint8_t> gEndPointLocation;  // location code 0..8 of end point n
    bool gWorkOverlay = false;  // the working overlay exists in the GIS

    std::uint8_t gUpstreamEndPoint = 0;
    std::uint8_t gDownstreamEndPoint = 0;
    std::int16_t gTraceFromEndPoint = 0;
    std::int16_t gTraceToEndPoint = 0;
    std::uint8_t gSegmentCount = 0;
    GrowableTable<std::int16_t> gSegmentPointCount;  // points of segment k, both ends included

    // Hears every change of the pass when it is journaled (pass_journal.h); not part of the pass.
    JournalSink* journal = nullptr;

    // Begin of a new pass. The lists, the system's name, the point table, the locations, the
    // segment point counts and the picked end points stay: each step
    // replaces what it produces before anything reads it. gWorkOverlay is cleared here because
    // Begin has removed the overlay just before.
    void ResetForPass()
    {
        gAreaRow = 0;
        gAreaColumn = 0;
        gCornersDone = false;
        gCoordinateSystemIndex = -1;
        gPointCount = 0;
        gWorkOverlay = false;
        gSegmentCount = 0;
        gEndPointCount = 0;
    }

    // Start of an end point capture: the point table starts afresh with one cleared entry, which
    // the first click fills. Emptying lstEndPnt is the page's part.
    void StartEndPointCapture()
    {
        gEndPointCount = 0;
        gPoints.Empty();
        gPoints.Grow(1);
        gEndPointLocation.Empty();
        gEndPointLocation.Grow(1);
    }
};

}  // namespace dataset
