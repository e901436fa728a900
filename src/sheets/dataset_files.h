#pragma once
// A dataset file from disk into the reader: a file larger than any dataset is refused unread,
// and one that cannot be opened or read is a finding like the reader's.

#include "dataset/dataset_reader.h"

#include <optional>
#include <string>

namespace sheets {

dataset::ReadResult ReadDatasetFile(const std::string& path);
// The same, the bytes read into `buffer` (kept by a caller that reads many files).
dataset::ReadResult ReadDatasetFile(const std::string& path, std::string& buffer);

// The file's bytes, refused unread when larger than any dataset; the reason as a finding when
// they cannot be had.
std::optional<dataset::Finding> ReadDatasetBytes(const std::string& path, std::string& bytes);

}  // namespace sheets
