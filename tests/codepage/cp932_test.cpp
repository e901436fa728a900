// The code page 932 conversion against ICU's converter, an encoder that shares no table with ours.

#include "codepage/cp932.h"
#include "dataset/dataset_file.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The whole text through ICU's table for code page 932, or nothing when ICU cannot encode some
// character of it.
std::optional<std::string> IcuToCp932(std::string_view utf8)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("ibm-943_P15A-2003", &status);
    if (U_FAILURE(status))
        return std::nullopt;
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    std::string out(utf8.size() * 2 + 8, '\0');
    char* target = out.data();
    const char* source = utf8.data();
    UConverter* fromUtf8 = ucnv_open("UTF-8", &status);
    ucnv_convertEx(converter, fromUtf8, &target, out.data() + out.size(), &source, utf8.data() + utf8.size(),
                   nullptr, nullptr, nullptr, nullptr, true, true, &status);
    ucnv_close(fromUtf8);
    ucnv_close(converter);
    if (U_FAILURE(status))
        return std::nullopt;
    out.resize(static_cast<size_t>(target - out.data()));
    return out;
}

struct TextRow {
    const char* name;
    const char* utf8;
};

// Texts the program writes into the dataset file or shows through the GIS.
const TextRow kTexts[] = {
    {"coordinate system entry", "19座標系 I"},
    {"half-width katakana", "横ﾒﾙｶﾄﾙ"},
    {"bare coordinate system word", "座標系"},
    {"prompt with full-width punctuation", "図郭の四隅の位置をクリックして下さい．＜[Esc]キーで中止＞"},
    {"half-width middle dot", "0.図郭内部の端点･合流点"},
    {"full-width letters", "ＯＫ"},
    {"half-width cancel", "ｷｬﾝｾﾙ"},
    {"full-width bracket and accelerator", "＜ 戻る(&B)"},
    {"voiced half-width katakana", "ﾌｧｲﾙ名を付けて保存"},
    {"message with full stop", "標高値が大きすぎます．"},
    {"full-width tilde", " ５．１～４ を繰り返す．"},
    {"ideographic space", "　トレースを開始します．"},
    {"backslash", "C:\\data\\sheet.dat"},
    {"tilde", "~user"},
    {"plain ASCII", "plain format V.2 [Data] 0.0 0.0 -99.00"},
};

TEST(CodepageCp932, EncodesAsAnIndependentTableDoes)
{
    for (const TextRow& row : kTexts) {
        SCOPED_TRACE(row.name);
        const std::optional<std::string> expected = IcuToCp932(row.utf8);
        ASSERT_TRUE(expected.has_value()) << "the reference cannot encode " << row.utf8;
        EXPECT_EQ(codepage::Utf8ToCp932(row.utf8), *expected);
    }
}

TEST(CodepageCp932, DecodesBackToTheSameText)
{
    for (const TextRow& row : kTexts) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(codepage::Cp932ToUtf8(codepage::Utf8ToCp932(row.utf8)), row.utf8);
    }
}

TEST(CodepageCp932, DatasetFileBytesAreTheLinesEncodedByAnIndependentTable)
{
    const dataset::DatasetContent content{
        "横ﾒﾙｶﾄﾙ", 7, 12, 1, 1,
        {"135.50000000 34.75000000 0.00   ", "135.60000000 34.75000000 0.00   ",
         "135.60000000 34.80000000 0.00   ", "135.50000000 34.80000000 0.00   "},
        {"   1 135.50000000 34.75000000 12.30        5 "},
        {"  7  12    1   1  5  135.50000000 34.75000000 12.30   0"},
    };
    std::string expected;
    for (const std::string& line : dataset::DatasetFileLines(content)) {
        const std::optional<std::string> bytes = IcuToCp932(line);
        ASSERT_TRUE(bytes.has_value()) << line;
        expected += *bytes + "\r\n";
    }
    EXPECT_EQ(dataset::DatasetFileBytes(content), expected);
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
