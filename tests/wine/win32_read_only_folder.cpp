// Windows' own read-only folder for the tests that need one: an access rule that denies everyone
// adding a file or a folder to it, for as long as the object lives. Holds() says whether the
// system enforces it here (Wine keeps no access rules of its own, so there it does not).

#include "support/read_only_folder.h"

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

namespace testing_support {
namespace {

// Deny adding files (0x2) and folders (0x4) to everyone, allow everything else.
constexpr wchar_t kRefusingNewFiles[] = L"D:P(D;;0x6;;;WD)(A;OICI;FA;;;WD)";

bool RefusesNewFile(const std::filesystem::path& folder)
{
    const std::filesystem::path probe = folder / L".probe";
    const HANDLE file =
        CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return true;
    CloseHandle(file);
    return false;
}

bool SetDacl(const std::filesystem::path& folder, const wchar_t* sddl)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr))
        return false;
    const bool set = SetFileSecurityW(folder.c_str(), DACL_SECURITY_INFORMATION, descriptor) != 0;
    LocalFree(descriptor);
    return set;
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder))
{
    immutable_ = SetDacl(folder_, kRefusingNewFiles);
    holds_ = immutable_ && RefusesNewFile(folder_);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // Back to the rules it inherits from its parent.
    if (immutable_)
        SetDacl(folder_, L"D:AI");
}

}  // namespace testing_support
