#pragma once
// The whole pass's files (pass/): the bytes a test reads back, and the dataset the pass saves
// (expected-pass.dat.txt, UTF-8 with LF) as the program writes it: code page 932, CR LF.

#include "conversion_table.h"

#include <windows.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace wine_test {

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each line of the expected file that `keep` lets through (it may change the line), in code page
// 932 with CR LF.
template <class Keep>
std::string ExpectedPassBytes(const std::string& folder, Keep keep)
{
    std::istringstream lines(ReadBytes(folder + "/expected-pass.dat.txt"));
    std::string bytes, line;
    while (std::getline(lines, line))
        if (keep(line))
            bytes += Utf8ToCodePage(line, 932) + "\r\n";
    return bytes;
}

inline std::string ExpectedPassBytes(const std::string& folder)
{
    return ExpectedPassBytes(folder, [](const std::string&) { return true; });
}

inline std::string TemporaryFolder()
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    return folder;
}

}  // namespace wine_test
