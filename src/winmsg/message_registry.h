#pragma once
// Registered window messages: one file in the private directory lists every name registered so
// far with its number, one "xxxx name" line each. A name is added under the file's lock, so every
// process of the user gets the same number for a name and different numbers for different names.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace winmsg {

class MessageRegistry {
public:
    static constexpr std::uint32_t kFirstMessage = 0xC000;
    static constexpr std::uint32_t kLastMessage = 0xFFFF;

    explicit MessageRegistry(std::filesystem::path file) : file_(std::move(file)) {}

    // The name's number; 0 for an empty name, one with a NUL or line break, when every number is
    // taken, or when the file cannot be used or is damaged (a line that is not four hex digits,
    // a blank and a name; a number outside kFirstMessage..kLastMessage; a number or a name given
    // twice), which is logged. A damaged file is not rebuilt: numbers already handed out live on
    // in running programs.
    std::uint32_t Register(std::string_view name);

private:
    // What is wrong with the content, if anything; else its names become the known ones.
    std::optional<std::string> Learn(std::string_view content);

    std::filesystem::path file_;
    // Numbers never change once given, so what this process has seen can be kept.
    std::unordered_map<std::string, std::uint32_t> known_;
};

}  // namespace winmsg
