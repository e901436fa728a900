// Twips at the screen's DPI on Windows: with the system's DPI at 96, 120 and 144, a window sized
// one inch by half an inch in twips is that many device pixels on the screen (Qt scales the
// program's pixels for the DPI). The DPI is the session's setting, read by each new process, so
// each case runs the probe program (twips_dpi_probe.exe beside the test) after setting it.

#include "test_gis_process.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kLogPixels[] = L"LogPixels";

std::optional<DWORD> ReadDpi()
{
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

bool WriteDpi(DWORD dpi)
{
    return RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, REG_DWORD, &dpi, sizeof dpi) == ERROR_SUCCESS;
}

// The probe's window's client size in device pixels, or nothing when it did not run.
std::optional<std::pair<long, long>> ProbeClientSize()
{
    char folder[MAX_PATH];
    char file[MAX_PATH];
    if (GetTempPathA(MAX_PATH, folder) == 0 || GetTempFileNameA(folder, "dpi", 0, file) == 0)
        return std::nullopt;
    std::string commandLine = "\"" + wine_test::ProgramFolder() + "twips_dpi_probe.exe\" \"" + file + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return std::nullopt;
    DWORD code = 1;
    if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::optional<std::pair<long, long>> size;
    if (FILE* in = code == 0 ? std::fopen(file, "r") : nullptr) {
        long width = 0;
        long height = 0;
        if (std::fscanf(in, "%ld %ld", &width, &height) == 2)
            size = std::make_pair(width, height);
        std::fclose(in);
    }
    DeleteFileA(file);
    return size;
}

// Puts the session's DPI back as it was, whatever the case did.
struct RestoreDpi {
    std::optional<DWORD> before = ReadDpi();
    ~RestoreDpi()
    {
        if (before)
            WriteDpi(*before);
        else
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels);
    }
};

// What the program's pixels are is Qt's business; what a user sees is this: a twip size keeps
// its size on the screen at every DPI.
TEST(Win32TwipsDpi, AnInchInTwipsIsTheScreensDpiInPixels)
{
    const RestoreDpi restore;
    for (const DWORD dpi : {96ul, 120ul, 144ul}) {
        ASSERT_TRUE(WriteDpi(dpi));
        const auto size = ProbeClientSize();
        ASSERT_TRUE(size.has_value()) << "the probe did not run at " << dpi << " dpi";
        EXPECT_EQ(size->first, static_cast<long>(dpi)) << dpi << " dpi";
        EXPECT_EQ(size->second, static_cast<long>(dpi / 2)) << dpi << " dpi";
    }
}

}  // namespace
