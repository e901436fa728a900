// The platform's texts go UTF-8 -> UTF-16 -> the system's ANSI code page and back; under the Wine
// tests that code page is 932.

#include "codepage/cp932.h"
#include "winmsg/win32_link_platform.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace wine_test {
namespace {

struct CodePageCase {
    const char* name;
    std::string utf8;
    std::string cp932;
};

void PrintTo(const CodePageCase& c, std::ostream* out) { *out << c.name; }

class Win32CodePageTest : public testing::TestWithParam<CodePageCase> {
protected:
    void SetUp() override { ASSERT_EQ(GetACP(), 932u) << "the ANSI code page must be 932: run through scripts/wine-run"; }
    winmsg::Win32LinkPlatform platform{{.explainNoAtomLibrary = [](const std::string&) {}}};
};

TEST_P(Win32CodePageTest, Utf8BecomesTheAnsiBytes)
{
    EXPECT_EQ(platform.Utf8ToAnsi(GetParam().utf8), GetParam().cp932);
}

TEST_P(Win32CodePageTest, TheAnsiBytesComeBackAsUtf8)
{
    EXPECT_EQ(platform.AnsiToUtf8(GetParam().cp932), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Win32CodePageTest,
    testing::Values(CodePageCase{"Empty", "", ""}, CodePageCase{"Ascii", "GISREDRAW  0", "GISREDRAW  0"},
                    CodePageCase{"Kanji", "19座標系 I", "19\x8d\xc0\x95\x57\x8c\x6e I"},
                    CodePageCase{"FullWidthPeriod", "下さい．", "\x89\xba\x82\xb3\x82\xa2\x81\x44"},
                    CodePageCase{"HalfWidthKatakana", "横ﾒﾙｶﾄﾙ", "\x89\xa1\xd2\xd9\xb6\xc4\xd9"},
                    CodePageCase{"SeparatorControlCode", "A\x17" "B", "A\x17" "B"}),
    [](const testing::TestParamInfo<CodePageCase>& info) { return std::string(info.param.name); });

TEST(Win32CodePage, ACharacterTheCodePageCannotHoldIsSentAsAQuestionMark)
{
    ASSERT_EQ(GetACP(), 932u);
    winmsg::Win32LinkPlatform platform{{.explainNoAtomLibrary = [](const std::string&) {}}};
    EXPECT_EQ(platform.Utf8ToAnsi("한1"), "?1");
}

// The save dialog's limit counts a path's bytes as the file functions take it: in the ANSI code
// page, a kanji two bytes, a half-width katakana one, a character the code page lacks one "?".
TEST(Win32PathBytes, APathIsCountedInTheAnsiCodePage)
{
    ASSERT_EQ(GetACP(), 932u);
    EXPECT_EQ(codepage::PathBytes("C:\\河川\\ﾃﾞｰﾀ.dat"), 3u + 5u + 4u + 4u);
    EXPECT_EQ(codepage::PathBytes("C:\\\xC3\xBC.dat"), 3u + 1u + 4u) << "u-umlaut is not in code page 932";
    EXPECT_EQ(codepage::PathBytes(""), 0u);
}

}  // namespace
}  // namespace wine_test
