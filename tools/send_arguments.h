#pragma once
// The command line of gislink-send: NAME [-s TEXT | -i N | -l N | -d X]... or --raw TEXT.

#include "gislink/commands.h"

#include <string>
#include <variant>
#include <vector>

namespace tools {

struct SendInvocation {
    std::string commandText;  // UTF-8, as the link client takes it
    gislink::ReplyKind reply = gislink::ReplyKind::None;
};

struct UsageError {
    std::string message;
};

std::variant<SendInvocation, UsageError> ParseSendArguments(const std::vector<std::string>& arguments);

// The reply, converted by the command's ending, as one line of output (without the newline).
std::string FormatReply(gislink::ReplyKind kind, const std::string& reply);

inline constexpr const char* kSendUsage =
    "usage: gislink-send NAME [-s TEXT | -i N | -l N | -d X]...\n"
    "       gislink-send --raw TEXT\n"
    "       gislink-send --probe      (exit status 0 when a GIS is running)\n"
    "Sends one command to the running GIS: NAME as the GIS writes it (\"GISREDRAW\", \"GISGETNUMSEL%\"),\n"
    "then its arguments in order: -s text, -i 16-bit integer, -l 32-bit integer, -d double.\n"
    "A NAME ending in $ & % # is a request: its reply is printed on one line.\n"
    "Exit status: 0 the command was passed (and its reply printed); 1 no GIS is running, or the\n"
    "link failed during the call (the GIS ended, refused the connection, or its atom table is full;\n"
    "standard error says which), and no reply is printed; 2 the command line is wrong.\n";

}  // namespace tools
