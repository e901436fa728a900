// The code page 932 conversion against glibc's iconv, an encoder that shares no table with ours.

#include "codepage/cp932.h"
#include "dataset/dataset_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The whole text through iconv, or nothing when iconv cannot encode some character of it.
std::optional<std::string> IconvToCp932(std::string_view utf8)
{
    const iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string in(utf8);
    std::string out(in.size() * 2 + 1, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    size_t inLeft = in.size();
    size_t outLeft = out.size();
    const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == static_cast<size_t>(-1))
        return std::nullopt;
    out.resize(out.size() - outLeft);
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

TEST(CodepageCp932, EncodesAsIconvDoes)
{
    for (const TextRow& row : kTexts) {
        SCOPED_TRACE(row.name);
        const std::optional<std::string> expected = IconvToCp932(row.utf8);
        ASSERT_TRUE(expected.has_value()) << "iconv cannot encode " << row.utf8;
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

TEST(CodepageCp932, DatasetFileBytesAreIconvOfItsLines)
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
        const std::optional<std::string> bytes = IconvToCp932(line);
        ASSERT_TRUE(bytes.has_value()) << line;
        expected += *bytes + "\r\n";
    }
    EXPECT_EQ(dataset::DatasetFileBytes(content), expected);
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
