// The code page 932 conversion against ICU's converter, an encoder that shares no table with ours.

#include "codepage/cp932.h"
#include "cp932_texts.h"
#include "dataset/dataset_file.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using codepage_test::kTexts;
using codepage_test::TextRow;

// The whole text through ICU's table for code page 932, or nothing when ICU cannot encode some
// character of it.
std::optional<std::string> IcuToCp932(std::string_view utf8)
{
    // ICU calls do nothing once status holds a failure, so a single check after the conversion
    // covers the calls before it. A converter that cannot be opened also gives an empty result.
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("ibm-943_P15A-2003", &status);
    if (U_FAILURE(status))
        return std::nullopt;
    // By default ICU writes a substitution character for what it cannot map. Stopping turns that
    // into an error, so a text outside the table is reported instead of being compared with
    // substitutes.
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // A character takes at most two bytes in this code page and at least one in UTF-8, so twice
    // the input size is enough. The zero bytes left over are cut off by the resize below.
    std::string out(utf8.size() * 2 + 8, '\0');
    char* target = out.data();
    const char* source = utf8.data();
    UConverter* fromUtf8 = ucnv_open("UTF-8", &status);
    // With null pivot pointers ICU uses a buffer of its own, which it allows only when the whole
    // source is passed in one call with flush set.
    ucnv_convertEx(converter, fromUtf8, &target, out.data() + out.size(), &source, utf8.data() + utf8.size(),
                   nullptr, nullptr, nullptr, nullptr, true, true, &status);
    ucnv_close(fromUtf8);
    ucnv_close(converter);
    if (U_FAILURE(status))
        return std::nullopt;
    out.resize(static_cast<size_t>(target - out.data()));
    return out;
}

TEST(CodepageCp932, EncodesAsAnIndependentTableDoes)
{
    for (const TextRow& row : kTexts) {
        SCOPED_TRACE(row.name);
        const std::optional<std::string> expected = IcuToCp932(row.utf8);
        // An assertion, because the next line dereferences the optional.
        ASSERT_TRUE(expected.has_value()) << "the reference cannot encode " << row.utf8;
        EXPECT_EQ(codepage::Utf8ToCp932(row.utf8), *expected);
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
    // Lines are encoded one at a time and joined with CRLF, the last one included. The order and
    // wording come from DatasetFileLines, so this test covers the encoding and the line ends, not
    // the layout.
    std::string expected;
    for (const std::string& line : dataset::DatasetFileLines(content)) {
        const std::optional<std::string> bytes = IcuToCp932(line);
        ASSERT_TRUE(bytes.has_value()) << line;
        expected += *bytes + "\r\n";
    }
    EXPECT_EQ(dataset::DatasetFileBytes(content), expected);
}

}  // namespace
