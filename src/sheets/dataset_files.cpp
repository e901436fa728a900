#include "sheets/dataset_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace sheets {

std::optional<dataset::Finding> ReadDatasetBytes(const std::string& path, std::string& bytes)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return dataset::Finding{0, 0, dataset::Severity::Error, "cannot read the file: " + error.message()};
    if (auto tooLarge = dataset::SizeFinding(size))
        return std::move(*tooLarge);
    std::ifstream in(path, std::ios::binary);
    bytes.clear();
    bytes.reserve(static_cast<std::size_t>(size));
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (in.bad() || !in.is_open())
        return dataset::Finding{0, 0, dataset::Severity::Error, std::string("cannot read the file: ") + std::strerror(errno)};
    return std::nullopt;
}

dataset::ReadResult ReadDatasetFile(const std::string& path)
{
    std::string bytes;
    if (auto failure = ReadDatasetBytes(path, bytes))
        return {std::nullopt, {std::move(*failure)}};
    return dataset::ReadDataset(bytes);
}

}  // namespace sheets
