#pragma once
// What the test GIS is told and what it tells back, as text files of one line each:
//   script:  "reply HEX" (the next request's reply bytes), "poll N" (the next WM_GISLINK_GETARG
//            answer; none left answers 0), "takeover N", "click-on-advertise" (posts BM_CLICK to
//            the advertised window; "click-on-advertise button": to its button), "class NAME"
//            (the GIS window's class), and for a pass: "pick click X Y Z", "pick enter",
//            "pick back", "pick esc" (the map user's next pick; none left gives [Esc]) and
//            "conversions HEX" (the path of the conversion table, conversion_table.h, which
//            answers the conversions both ways);
//            "think MS" (the map user takes MS ms before each pick; the polls meanwhile are
//            counted, not recorded); "moves MS" (that user's hand as input the system sees,
//            through SendInput: a touch as the pick starts, the mouse moving for the last MS ms
//            before the click, then the click).
//   record:  "NAME WPARAM LPARAM [HEX]" for every link message, HEX being the command atom's text
//            for WM_GISLINK_EXECUTE and WM_GISLINK_REQUEST; besides, NO_PICK_LEFT,
//            NO_CONVERSION (with the request) and NO_BUTTON where the script had no answer;
//            "THOUGHT POLLS LATE" before the poll that sees a thinking user's pick: the polls
//            the wait cost and how many microseconds after the pick was due it was seen.
// Texts go as hex so that their code page bytes arrive exactly as they were.

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace wine_test {

inline constexpr char kGisWindowClass[] = "AfxFrameOrView40d";
// The class the link looks for first.
inline constexpr char kGisFirstWindowClass[] = "AfxFrameOrView40";

// Where the GIS clicks when the program advertises its window.
enum class AdvertiseClick { None, Window, Button };

// "_TypeArg&" of a pick.
inline constexpr std::int32_t kPickEsc = 0, kPickEnter = 1, kPickBack = 2, kPickClick = 3;

inline std::string ToHex(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

inline std::string FromHex(std::string_view hex)
{
    if (hex.size() % 2 != 0)
        throw std::invalid_argument("odd hex text");
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

// One link message as the test GIS saw it.
struct Arrival {
    std::string message;  // "WM_GISLINK_EXECUTE"
    std::uint32_t wParam = 0;
    std::int32_t lParam = 0;
    std::string text;  // the command's ANSI bytes, for execute and request
    bool operator==(const Arrival&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Arrival& a)
{
    return out << a.message << " " << a.wParam << " " << a.lParam << " [" << ToHex(a.text) << "]";
}

}  // namespace wine_test
