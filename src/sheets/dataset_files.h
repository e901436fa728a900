#pragma once
// A dataset file from disk into the reader: a file larger than any dataset is refused unread,
// and one that cannot be opened or read is a finding like the reader's.

#include "dataset/dataset_reader.h"

#include <string>

namespace sheets {

dataset::ReadResult ReadDatasetFile(const std::string& path);

}  // namespace sheets
