#pragma once
// What the capture pages accept from the keyboard and how they read what their boxes hold. No
// widgets here: the windows ask these rules and act on the answer (beep, discard, cut, enable).
// Texts are UTF-8; a key is the one character it types.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace capture {

inline constexpr char32_t kBackspace = 8;

// --- The sheet number boxes

inline constexpr int kLowestSheetNumber = 1;
inline constexpr int kHighestSheetNumber = 999;

// The ten ASCII digits and Backspace; every other character, control characters included.
bool SheetNumberKeyAccepted(char32_t key);

// What an input method commits is typing: each character passes the key rule, or none goes in.
bool SheetNumberCommitAccepted(std::u32string_view committed);

// A box's whole text after a paste or a drop: only the characters a number is written with
// (digits, blanks, sign, point, exponent), which the number rule then reads. A text holding any
// other character, a full-width digit among them, would read as a number nobody meant.
bool SheetNumberTextAccepted(std::string_view text);

// The sheet number a box stands for: blanks anywhere are skipped, the leading number is read
// (sign, digits, point, exponent) and rounded to the nearest integer, halves to even. Nothing
// unless that is 1 to 999, which keeps Next disabled: "0.5" is no sheet, nor is "1e4".
std::optional<std::int16_t> SheetNumber(std::string_view text);

// --- The elevation box

inline constexpr double kHighestElevation = 8848;
inline constexpr double kLowestElevation = -400;

// Backspace and the digits; "-" and "." each only while the text holds none yet. Everything
// else, Enter included, is refused.
bool ElevationKeyAccepted(char32_t key, std::string_view text);

// The characters an input method commits into text, each judged by the key rule as if typed in
// turn; all go in or none.
bool ElevationCommitAccepted(std::u32string_view committed, std::string_view text);

// A box's whole text after a paste or a drop: what typing could have made, digits with at most
// one "-" and one ".". Removing characters never makes an accepted text refused.
bool ElevationTextAccepted(std::string_view text);

// The number the leading characters form: an optional "-", digits, an optional "." and digits;
// what follows is ignored, and no leading number ("", "-", ".") gives 0.
double ElevationValue(std::string_view text);

enum class ElevationRange { Within, TooLarge, TooSmall };
ElevationRange ElevationRangeOf(double value);

// The text cut after the second character behind its "."; nullopt when nothing needs cutting.
std::optional<std::string> CutToTwoDecimals(std::string_view text);

}  // namespace capture
