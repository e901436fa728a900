#pragma once
// The strict reader of the dataset file: its bytes exactly as the writer makes them (code page
// 932, CR LF after every line, the sections in their order, the fixed-width lines of
// line_layouts.h) into a Sheet. Whatever differs is a finding naming the line and the column and
// saying what was expected; nothing is guessed.

#include "dataset/finding.h"
#include "dataset/sheet.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace dataset {

// The largest file the wizard writes is under 2 MB (32767 segment lines of 57 bytes and 255 end
// point lines); anything past twice that is refused unread.
inline constexpr std::size_t kMaxDatasetBytes = 4u << 20;
// The limits of the wizard's counts.
inline constexpr int kMaxEndPoints = 255;
inline constexpr int kMaxSegments = 255;
inline constexpr int kMaxPoints = 32767;  // the point table: end points and every segment's points
// A file broken everywhere is reported by its first findings only.
inline constexpr std::size_t kMaxFindings = 50;

struct ReadResult {
    std::optional<Sheet> sheet;  // only when there is no finding
    std::vector<Finding> findings;
};

ReadResult ReadDataset(std::string_view bytes);

// The finding for a file of `size` bytes when that is more than kMaxDatasetBytes; a caller that
// reads from disk asks before reading.
std::optional<Finding> SizeFinding(std::uintmax_t size);

}  // namespace dataset
