/*
 * Picks the directory path from the environment and, as a separate step, creates or vets it.
 * DefaultDirectory touches nothing on disk beyond looking up the temporary directory;
 * EnsurePrivateDirectory puts a new directory and an existing one through the same checks.
 */
#include "winmsg/private_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace winmsg {
namespace {

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

}  // namespace

std::filesystem::path DefaultDirectory()
{
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv(kDirectoryVariable); dir && *dir)
        return dir;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return std::filesystem::path(runtime) / "sorvanta-winmsg";
    std::error_code error;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(error);
    if (error)
        tmp = "/tmp";
    // The uid keeps users apart in a shared temporary directory.
    return tmp / ("sorvanta-winmsg-" + std::to_string(::geteuid()));
}

void EnsurePrivateDirectory(const std::filesystem::path& directory)
{
    // EEXIST is no failure here: whatever already has the name is judged by the checks below.
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
        throw DirectoryRefused("cannot create " + Quoted(directory) + ": " + std::strerror(errno));

    struct stat info {};
    // lstat does not follow a link, so a link to a directory fails the S_ISDIR test.
    if (::lstat(directory.c_str(), &info) != 0)
        throw DirectoryRefused("cannot inspect " + Quoted(directory) + ": " + std::strerror(errno));
    if (!S_ISDIR(info.st_mode))
        throw DirectoryRefused("refusing " + Quoted(directory) + ": it is not a directory");
    if (info.st_uid != ::geteuid())
        throw DirectoryRefused("refusing " + Quoted(directory) + ": it belongs to uid " +
                               std::to_string(info.st_uid) + ", not to uid " + std::to_string(::geteuid()));
    // Any group or other bit refuses: 0750 & 077 is 050, while 0700 gives 0.
    if ((info.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        throw DirectoryRefused("refusing " + Quoted(directory) + ": its mode " + mode +
                               " lets other users in; it must be 0700 (mend it with: chmod 700 " + Quoted(directory) + ")");
    }
}

}  // namespace winmsg
