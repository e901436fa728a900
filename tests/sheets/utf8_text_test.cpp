// Well-formed UTF-8 as both systems' decoders judge it: one table, run on Linux and under Wine.

#include "sheets/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf8Case {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    const char* what;
    // A `std::string` with its own length, so that a NUL can stand inside: "EPSG\0:6677" counts 10
    // bytes.
    std::string bytes;
    bool wellFormed;
};

class Utf8TextTest : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8TextTest, IsJudgedAsTheStandardHasIt)
{
    EXPECT_EQ(sheets::IsWellFormedUtf8(GetParam().bytes), GetParam().wellFormed) << GetParam().what;
}

// Literals such as "a\x80" "b" are split because a hex escape takes every hex digit after it, and
// b would be one. The refused rows sit at the edges of the encoding: C0 AF and E0 80 AF both spell
// 2F, which fits in one byte, and F4 90 80 80 comes to U+110000, one past the last code point.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8TextTest,
    testing::Values(Utf8Case{"Empty", "empty", "", true}, Utf8Case{"AsciiWithANul", "ASCII with a NUL", std::string("EPSG\0:6677", 10), true},
                    Utf8Case{"KanjiAndHalfWidthKatakana", "kanji and half-width katakana", "\xE5\xB9\xB3\xE9\x9D\xA2\xEF\xBD\xB1", true},
                    Utf8Case{"FourBytes", "four bytes, U+1F5FE", "\xF0\x9F\x97\xBE", true},
                    Utf8Case{"TheLastCodePoint", "the last code point, U+10FFFF", "\xF4\x8F\xBF\xBF", true},
                    Utf8Case{"CodePage932Bytes", "code page 932's bytes of a kanji", "\x95\xBD\x96\xCA", false},
                    Utf8Case{"AContinuationByteAlone", "a continuation byte alone", "a\x80" "b", false},
                    Utf8Case{"CutShortAtTheEnd", "cut short at the end", "\xE5\xB9", false},
                    Utf8Case{"CutShortBeforeAscii", "cut short before ASCII", "\xE5\xB9" "a", false},
                    Utf8Case{"OverlongSlash", "overlong slash", "\xC0\xAF", false}, Utf8Case{"OverlongInThreeBytes", "overlong in three bytes", "\xE0\x80\xAF", false},
                    Utf8Case{"ASurrogate", "a surrogate, U+D800", "\xED\xA0\x80", false},
                    Utf8Case{"PastTheLastCodePoint", "past U+10FFFF", "\xF4\x90\x80\x80", false}, Utf8Case{"AByteNeverInUtf8", "a byte never in UTF-8", "\xFF", false}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

}  // namespace
