#pragma once
// What the capture pages accept from the keyboard and how they read what their boxes hold. No
// widgets here: the windows ask these rules and act on the answer (beep, discard, cut, enable).
// Texts are UTF-8; a key is the one character it types.

#include <optional>
#include <string>
#include <string_view>

namespace capture {

inline constexpr char32_t kBackspace = 8;

// --- The sheet number boxes

// The ten ASCII digits and Backspace; every other character, control characters included.
bool SheetNumberKeyAccepted(char32_t key);

// The number a box stands for, whatever was typed or pasted into it: blanks anywhere are skipped,
// then the leading number is read (sign, digits, point, exponent); no number reads as 0. A number
// above 999 reads as 0 too: it would not survive being stored as a sheet number, and a 0 keeps
// Next disabled.
double SheetNumberValue(std::string_view text);

// --- The elevation box

inline constexpr double kHighestElevation = 8848;
inline constexpr double kLowestElevation = -400;

// Backspace and the digits; "-" and "." each only while the text holds none yet. Everything
// else, Enter included, is refused.
bool ElevationKeyAccepted(char32_t key, std::string_view text);

// The number the leading characters form: an optional "-", digits, an optional "." and digits;
// what follows is ignored, and no leading number ("", "-", ".") gives 0.
double ElevationValue(std::string_view text);

enum class ElevationRange { Within, TooLarge, TooSmall };
ElevationRange ElevationRangeOf(double value);

// The text cut after the second character behind its "."; nullopt when nothing needs cutting.
std::optional<std::string> CutToTwoDecimals(std::string_view text);

}  // namespace capture
