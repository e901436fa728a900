#pragma once
// Makes a folder that nothing can be created in, for as long as the object lives. Mode 0555 is
// enough for an ordinary user; a process that may write anyway (root) also gets the folder's
// immutable flag. Holds() says whether the folder really refuses a new file here.

#include <filesystem>

namespace testing_support {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool Holds() const { return holds_; }

private:
    std::filesystem::path folder_;
    bool immutable_ = false;
    bool holds_ = false;
};

}  // namespace testing_support
