#include "sheets/dataset_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace sheets {
namespace {

dataset::Finding CannotRead(const std::string& reason)
{
    return dataset::Finding{0, 0, dataset::Severity::Error, "cannot read the file: " + reason};
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::optional<dataset::Finding> ReadDatasetBytes(const std::string& path, std::string& bytes)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return CannotRead(error.message());
    // Refused by its size on disk, before it is opened or memory is taken for it.
    if (auto tooLarge = dataset::SizeFinding(size))
        return std::move(*tooLarge);
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return CannotRead(std::strerror(errno));
    // Unbuffered: the bytes come in one read straight into the caller's buffer. One byte more
    // than the size tells a file that grew since; it is read on, up to the bound.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    std::size_t held = 0;
    // For a file of 100 bytes, 101 are asked for: 100 come and the loop ends. Had it grown to 150,
    // all 101 come and a second round fetches the other 49.
    std::size_t want = static_cast<std::size_t>(size) + 1;
    for (;;) {
        bytes.resize(held + want);
        const std::size_t got = std::fread(bytes.data() + held, 1, want, file.get());
        held += got;
        if (got < want || held > dataset::kMaxDatasetBytes)
            break;
        // `held` is at most the bound here, so at least one byte is asked for, and reading stops
        // one past the bound, enough for the size check below to see the excess.
        want = dataset::kMaxDatasetBytes + 1 - held;
    }
    bytes.resize(held);
    if (std::ferror(file.get()))
        return CannotRead(std::strerror(errno));
    if (auto tooLarge = dataset::SizeFinding(held))
        return std::move(*tooLarge);
    return std::nullopt;
}

dataset::ReadResult ReadDatasetFile(const std::string& path, std::string& buffer)
{
    if (auto failure = ReadDatasetBytes(path, buffer))
        return {std::nullopt, {std::move(*failure)}};
    return dataset::ReadDataset(buffer);
}

dataset::ReadResult ReadDatasetFile(const std::string& path)
{
    std::string bytes;
    return ReadDatasetFile(path, bytes);
}

}  // namespace sheets
