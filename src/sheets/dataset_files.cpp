#include "sheets/dataset_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace sheets {

dataset::ReadResult ReadDatasetFile(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return {std::nullopt, {{0, 0, dataset::Severity::Error, "cannot read the file: " + error.message()}}};
    if (auto tooLarge = dataset::SizeFinding(size))
        return {std::nullopt, {std::move(*tooLarge)}};
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (in.bad() || !in.is_open())
        return {std::nullopt,
                {{0, 0, dataset::Severity::Error, std::string("cannot read the file: ") + std::strerror(errno)}}};
    return dataset::ReadDataset(bytes);
}

}  // namespace sheets
