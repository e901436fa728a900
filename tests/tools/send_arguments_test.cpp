/*
 * Checks both directions of a command given on the command line: ParseSendArguments turns the
 * arguments into either a SendInvocation, with the text to send and the kind of reply to expect,
 * or a UsageError, and FormatReply turns the reply's text into what is shown for that kind.
 */
#include "send_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tools {
namespace {

using gislink::ReplyKind;

TEST(SendArguments, BuildTheCommandTextInOrder)
{
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        std::string text;
        ReplyKind reply;
    };
    // The name's ending picks the reply: % Int16, & Int32, # Double, $ Text, none of these None.
    // Arguments are parted by \x17, and a number that is not negative has a blank before it, so
    // "-i 2 -l -70000" gives " 2\x17-70000". The last literal of the doubles row is split because
    // \x17 would otherwise take in the digits 1 and 9 after it.
    const Row rows[] = {
        {"bare command", {"GISDESELECTALL"}, "GISDESELECTALL", ReplyKind::None},
        {"request without arguments keeps its blank", {"GISGETNUMSEL%"}, "GISGETNUMSEL% ", ReplyKind::Int16},
        {"16-bit", {"GISREDRAW", "-i", "0"}, "GISREDRAW  0", ReplyKind::None},
        {"name given with its blank", {"GISREDRAW ", "-i", "0"}, "GISREDRAW  0", ReplyKind::None},
        {"every kind in order", {"GISGETINT&", "-i", "2", "-l", "-70000", "-s", "_NumArg&"},
         "GISGETINT&  2\x17-70000\x17_NumArg&", ReplyKind::Int32},
        {"doubles in the Str form", {"GISGETLATLONHGTFROMAXES$", "-d", "-22916.2436", "-d", "0.5", "-d", "0", "-s", "19座標系 I"},
         "GISGETLATLONHGTFROMAXES$ -22916.2436\x17 .5\x17 0\x17" "19座標系 I", ReplyKind::Text},
        {"empty text", {"GISCREATEINTERNALOVERLAY", "-s", "", "-i", "0"}, "GISCREATEINTERNALOVERLAY \x17 0", ReplyKind::None},
        {"raw text as it stands", {"--raw", "GISGETFLT#  2\x17 0\x17_viewScale#"}, "GISGETFLT#  2\x17 0\x17_viewScale#",
         ReplyKind::Double},
    };
    for (const Row& row : rows) {
        const auto parsed = ParseSendArguments(row.arguments);
        const auto* invocation = std::get_if<SendInvocation>(&parsed);
        // The message is only evaluated when the assertion fails; on a successful parse
        // std::get<UsageError> would throw.
        ASSERT_NE(invocation, nullptr) << row.name << ": " << std::get<UsageError>(parsed).message;
        EXPECT_EQ(invocation->commandText, row.text) << row.name;
        EXPECT_EQ(invocation->reply, row.reply) << row.name;
    }
}

TEST(SendArguments, RefuseWhatCannotBeSent)
{
    // 40000 is past the 16-bit limit of 32767 and 3000000000 past the 32-bit one of 2147483647:
    // both are refused, not wrapped round.
    const std::vector<std::vector<std::string>> rows = {
        {},
        {"-i", "3"},
        {"GISREDRAW", "-i"},
        {"GISREDRAW", "-i", "40000"},
        {"GISREDRAW", "-i", "1.5"},
        {"GISREDRAW", "-l", "3000000000"},
        {"GISMOVETO", "-d", "abc"},
        {"GISMOVETO", "-x", "1"},
        {"--raw"},
    };
    for (const auto& row : rows)
        EXPECT_TRUE(std::holds_alternative<UsageError>(ParseSendArguments(row))) << testing::PrintToString(row);
}

TEST(SendArguments, RepliesAreConvertedByTheEnding)
{
    EXPECT_EQ(FormatReply(ReplyKind::Text, "34.75,135.5,0"), "34.75,135.5,0");
    // Numbers are read leniently: 2.5 is not rounded up, 99999 stops at the 16-bit limit, reading
    // ends at the x, and an empty reply counts as 0.
    EXPECT_EQ(FormatReply(ReplyKind::Int32, " 2.5"), "2");
    EXPECT_EQ(FormatReply(ReplyKind::Int16, "99999"), "32767");
    EXPECT_EQ(FormatReply(ReplyKind::Double, "-72.5e0x"), "-72.5");
    EXPECT_EQ(FormatReply(ReplyKind::Double, ""), "0");
}

}  // namespace
}  // namespace tools
