// The code page 932 conversion where it must behave as Windows does, on every system it is built
// for (Linux's iconv, Windows' own code page functions).

#include "codepage/cp932.h"
#include "cp932_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using codepage_test::kTexts;
using codepage_test::TextRow;

TEST(CodepageCp932, EncodesKnownTextsToTheirBytes)
{
    const struct {
        const char* name;
        const char* utf8;
        std::string expected;
    } rows[] = {
        {"coordinate system entry", "19座標系 I", "19\x8D\xC0\x95\x57\x8C\x6E I"},
        {"half-width katakana", "横ﾒﾙｶﾄﾙ", "\x89\xA1\xD2\xD9\xB6\xC4\xD9"},
        {"full-width stop and tilde", "．～", "\x81\x44\x81\x60"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(codepage::Utf8ToCp932(row.utf8), row.expected);
    }
}

TEST(CodepageCp932, DecodesBackToTheSameText)
{
    for (const TextRow& row : kTexts) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(codepage::Cp932ToUtf8(codepage::Utf8ToCp932(row.utf8)), row.utf8);
    }
}

TEST(CodepageCp932, FollowsWindowsWhereTablesDisagree)
{
    // Control codes pass unchanged (some tables rotate 0x1A, 0x1C and 0x7F); the yen sign and the
    // minus sign take their best-fit bytes; an invisible format character is not dropped.
    const struct {
        const char* name;
        std::string utf8;
        std::string expected;
    } rows[] = {
        {"control codes", std::string("\x17\x1A\x1C\x7F", 4), std::string("\x17\x1A\x1C\x7F", 4)},
        {"yen sign", "\u00A5", "\x5C"},
        {"minus sign", "\u2212", "\x81\x7C"},
        {"zero-width space", "a\u200Bb", "a?b"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(codepage::Utf8ToCp932(row.utf8), row.expected);
    }
    EXPECT_EQ(codepage::Cp932ToUtf8(std::string("\x1A\x7F", 2)), std::string("\x1A\x7F", 2));
    // ASCII is ASCII in the code page, every byte of it, both ways (backslash and tilde too).
    std::string ascii;
    for (int c = 0; c < 0x80; ++c)
        ascii.push_back(static_cast<char>(c));
    EXPECT_EQ(codepage::Cp932ToUtf8(ascii), ascii);
    EXPECT_EQ(codepage::Utf8ToCp932(ascii), ascii);
}

TEST(CodepageCp932, AppendingGivesWhatConvertingGives)
{
    for (const std::string& text : {std::string("plain"), std::string("19座標系 IX"), std::string("a\xE3\x81"), std::string()}) {
        std::string out = "head";
        codepage::AppendCp932(out, text);
        EXPECT_EQ(out, "head" + codepage::Utf8ToCp932(text)) << text;
    }
}

TEST(CodepageCp932, UnmappableCharactersBecomeQuestionMarks)
{
    const struct {
        const char* name;
        const char* utf8;
        const char* expected;
    } rows[] = {
        {"euro sign", "€", "?"},
        {"hangul", "한", "?"},
        {"emoji outside the BMP", "\xF0\x9F\x98\x80", "?"},
        {"between mappable text", "a€b", "a?b"},
        {"malformed UTF-8", "a\xFF" "b", "a?b"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(codepage::Utf8ToCp932(row.utf8), row.expected);
    }
}

TEST(CodepageCp932, CutDoubleByteTextDecodesWithoutCrashing)
{
    // A reply cut after the lead byte of 標: the text before it survives, the lone byte is U+FFFD.
    const std::string bytes = codepage::Utf8ToCp932("座標");
    const std::string cut = bytes.substr(0, bytes.size() - 1);
    std::string decoded;
    ASSERT_NO_THROW(decoded = codepage::Cp932ToUtf8(cut));
    EXPECT_EQ(decoded, "座\uFFFD");
}

}  // namespace
