#pragma once
// A folder only this user may enter, for one case: the window-messaging layer's directory and the
// home of the programs the case starts, so that nothing of the user's own session is touched.
// It is removed, with all in it, when the object goes.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class PrivateFolder {
public:
    // Under the temporary folder, named `name` and this process's id.
    explicit PrivateFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / (name + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directory(path_);
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    }
    ~PrivateFolder()
    {
        if (linked_)
            ::unsetenv("SORVANTA_WINMSG_DIR");
        std::filesystem::remove_all(path_);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // This process, and the programs it starts from now on, link through the folder.
    void LinkThisProcess()
    {
        ::setenv("SORVANTA_WINMSG_DIR", path_.c_str(), 1);
        linked_ = true;
    }

    // For a wizard started as its own program: it links through the folder and keeps its lock
    // and settings there, on the offscreen platform.
    std::vector<std::string> WizardEnvironment() const
    {
        const std::string home = path_.string();
        return {"SORVANTA_WINMSG_DIR=" + home, "QT_QPA_PLATFORM=offscreen", "HOME=" + home,
                "XDG_RUNTIME_DIR=" + home, "XDG_CONFIG_HOME=" + home, "XDG_DATA_HOME=" + home};
    }

private:
    std::filesystem::path path_;
    bool linked_ = false;
};

}  // namespace testing_support
