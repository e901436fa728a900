/*
 * Reads an angle typed as up to three numbers into signed decimal degrees, and writes decimal
 * degrees back as degrees, minutes, seconds and a hemisphere letter. ParseAngle eats one
 * string_view from the front, with helpers that drop blanks and marks, and collects the numbers as
 * Parts. Marks, fractions and ranges are judged by position once the text is used up. The sign is
 * held apart until the end, so the limits are checked on the magnitude.
 */
#include "sis/placing/angle_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace sis::placing {
namespace {

// Longer than any angle written out with its marks.
constexpr std::size_t kMaxAngleText = 64;

using namespace std::string_view_literals;

// The marks of each part: degrees, minutes, seconds (the typographic ones and what a keyboard has).
constexpr std::array<std::array<std::string_view, 4>, 3> kMarks = {{
    {"°"sv, "º"sv, "˚"sv, ""sv},
    {"′"sv, "'"sv, "’"sv, ""sv},
    {"″"sv, "\""sv, "''"sv, "”"sv},
}};

// One number as read; whether its fraction and mark are allowed depends on its place among the
// others, known only at the end.
struct Part {
    double value = 0;
    bool fraction = false;
    int mark = -1;  // which part its mark says it is; -1 without one
};

// The mark at the front of text, longest first so that "''" is seconds rather than minutes.
int MarkAt(std::string_view& text)
{
    int found = -1;
    std::size_t length = 0;
    for (int part = 0; part < 3; ++part)
        for (std::string_view mark : kMarks[part])
            if (!mark.empty() && mark.size() > length && text.starts_with(mark)) {
                found = part;
                length = mark.size();
            }
    // Without a mark, length is still 0 and the text stays as it was.
    text.remove_prefix(length);
    return found;
}

void SkipBlanks(std::string_view& text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
}

// 'N', 'S', 'E', 'W' in either case: +1 or -1 when it is one of this axis's, 0 when it is no
// hemisphere letter; 2 for one of the other axis.
int Hemisphere(char letter, AngleAxis axis)
{
    const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    const bool latitude = axis == AngleAxis::Latitude;
    switch (upper) {
    case 'N': return latitude ? 1 : 2;
    case 'S': return latitude ? -1 : 2;
    case 'E': return latitude ? 2 : 1;
    case 'W': return latitude ? 2 : -1;
    default: return 0;
    }
}

}  // namespace

std::optional<double> ParseAngle(std::string_view text, AngleAxis axis, std::string& error)
{
    // Copied before parsing shortens text, so that messages show the input from its start, cut at
    // 64 bytes.
    const std::string quoted = "\"" + std::string(text.substr(0, kMaxAngleText)) + "\"";
    const auto fail = [&](const std::string& why) {
        error = quoted + ": " + why;
        return std::nullopt;
    };
    if (text.size() > kMaxAngleText)
        return fail("longer than any angle");
    const char* axisName = axis == AngleAxis::Latitude ? "latitude" : "longitude";
    const std::string letters = axis == AngleAxis::Latitude ? "N or S" : "E or W";

    int sign = 0;  // 0 until a sign or a hemisphere letter says
    // Takes the first sign or hemisphere and refuses a second, so "-36 S" is an error rather than
    // two signs cancelling.
    const auto takeSign = [&](int given) { return sign == 0 ? (sign = given, true) : false; };
    std::vector<Part> parts;
    SkipBlanks(text);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        takeSign(text.front() == '-' ? -1 : 1);
        text.remove_prefix(1);
    }
    SkipBlanks(text);
    while (!text.empty()) {
        const char first = text.front();
        if (const int hemisphere = Hemisphere(first, axis)) {
            if (hemisphere == 2)
                return fail(std::string("a ") + axisName + " takes " + letters);
            if (!takeSign(hemisphere))
                return fail("a sign or a hemisphere, not both, and once");
            text.remove_prefix(1);
            SkipBlanks(text);
            // Before the numbers a letter may be followed by them; after one it must end the text,
            // so "36 N 5" fails.
            if (!parts.empty() && !text.empty())
                return fail("the hemisphere stands first or last");
            continue;
        }
        // from_chars would itself take a minus sign or "inf", so what may start a number is
        // checked first.
        if (!(first >= '0' && first <= '9') && first != '.')
            return fail("not a latitude or longitude (degrees, minutes and seconds, or decimal degrees)");
        if (parts.size() == 3)
            return fail("degrees, minutes and seconds are three numbers at most");
        Part part;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), part.value);
        // Catches a lone "." and a number too large for a double, such as 1e999.
        if (ec != std::errc() || !std::isfinite(part.value))
            return fail("not a number where one is expected");
        const std::string_view digits = text.substr(0, static_cast<std::size_t>(end - text.data()));
        // An exponent counts as a fraction too, so 1e1 can stand only as the last part.
        part.fraction = digits.find_first_of(".eE") != std::string_view::npos;
        text.remove_prefix(digits.size());
        SkipBlanks(text);
        part.mark = MarkAt(text);
        SkipBlanks(text);
        parts.push_back(part);
    }
    if (parts.empty())
        return fail("no number");
    static constexpr const char* kPartNames[] = {"degrees", "minutes", "seconds"};
    double degrees = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Part& part = parts[i];
        // The place decides what a number means and the mark can only confirm it: 36°05″ is
        // refused, its second number being minutes.
        if (part.mark != -1 && part.mark != static_cast<int>(i))
            return fail(std::string("the ") + kPartNames[part.mark] + " mark stands where the " + kPartNames[i] + " are");
        if (part.fraction && i + 1 < parts.size())
            return fail(std::string("only the last part may have a fraction, not the ") + kPartNames[i]);
        if (i > 0 && part.value >= 60)
            return fail(std::string("the ") + kPartNames[i] + " run from 0 to 59");
        // 36 05 30 adds up as 36 + 5/60 + 30/3600, about 36.0917.
        degrees += part.value / std::pow(60.0, static_cast<double>(i));
    }
    const double limit = axis == AngleAxis::Latitude ? 90 : 180;
    // Checked on the sum, so 90 passes as a latitude while 90 00 01 does not.
    if (degrees > limit)
        return fail(std::string("a ") + axisName + " lies within " + (axis == AngleAxis::Latitude ? "90°" : "180°"));
    return sign < 0 ? -degrees : degrees;
}

std::string AngleText(double degrees, AngleAxis axis)
{
    const char hemisphere = axis == AngleAxis::Latitude ? (degrees < 0 ? 'S' : 'N') : (degrees < 0 ? 'W' : 'E');
    // In hundredths of a second, so that rounding carries into the minutes and degrees.
    const auto hundredths = static_cast<long long>(std::llround(std::fabs(degrees) * 360000));
    // 139.875 is 50355000 hundredths: 139 whole degrees, 8392 whole minutes of which 52 are left
    // over, and 3000 hundredths, giving 139°52′30″. 35.9999999 rounds to 12960000 and prints as
    // 36°00′00″, never with 60 seconds.
    const long long whole = hundredths / 360000, minutes = hundredths / 6000 % 60, seconds = hundredths % 6000;
    char buffer[48];
    if (seconds % 100 == 0)
        std::snprintf(buffer, sizeof buffer, "%lld°%02lld′%02lld″%c", whole, minutes, seconds / 100, hemisphere);
    else
        std::snprintf(buffer, sizeof buffer, "%lld°%02lld′%02lld.%02lld″%c", whole, minutes, seconds / 100, seconds % 100,
                      hemisphere);
    return buffer;
}

}  // namespace sis::placing
