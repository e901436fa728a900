#pragma once
// What the tests of the command-line programs share: a folder of the case's own to write dataset
// files into, and a command's exit status and output.

#include "support/dataset_samples.h"
#include "support/private_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace testing_support {

struct CommandResult {
    int status;  // the exit status; -1 when the command did not exit
    std::string output;
};

// What the shell command writes to standard output; add "2>&1" to take the errors too.
inline CommandResult RunCommand(const std::string& command)
{
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class ProgramTest : public testing::Test {
protected:
    void Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(folder_.Path() / name, std::ios::binary) << bytes;
    }
    std::string Path(const std::string& name) const { return (folder_.Path() / name).string(); }

    PrivateFolder folder_{"sorvanta-program-test-"};
};

}  // namespace testing_support
