// The sheets missing between done ones, drawn as small maps of one zone: '#' a done sheet, 'm' a
// sheet that must be told missing, '.' one that must not.

#include "tools/catalogue/missing_sheets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace catalogue {
void PrintTo(const SheetPlace& place, std::ostream* out) { *out << place.zone << "/" << place.column << "-" << place.row; }
}  // namespace catalogue

namespace {

using catalogue::SheetPlace;

struct Picture {
    const char* name;
    std::vector<std::string> rows;
};

void PrintTo(const Picture& picture, std::ostream* out) { *out << picture.name; }

class MissingSheets : public testing::TestWithParam<Picture> {};

TEST_P(MissingSheets, AreThoseBetweenDoneNeighboursOrEnclosedByThem)
{
    std::set<SheetPlace> done, expected;
    const std::vector<std::string>& rows = GetParam().rows;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const SheetPlace place{"IX", static_cast<int>(c) + 1, static_cast<int>(r) + 1};
            if (rows[r][c] == '#')
                done.insert(place);
            else if (rows[r][c] == 'm')
                expected.insert(place);
        }
    EXPECT_EQ(catalogue::MissingBetween(done), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, MissingSheets,
    testing::Values(Picture{"InARow", {"#m#"}}, Picture{"InAColumn", {"#", "m", "#"}},
                    Picture{"TwoApartOnlyAcrossACorner", {"#..", "...", "..#"}},
                    Picture{"AnEnclosedHole", {"####", "#mm#", "#mm#", "####"}},
                    Picture{"AHoleClosedCornerToCorner", {"..#..", ".#m#.", "#mmm#", ".#m#.", "..#.."}},
                    Picture{"ABayOpenToTheEast", {"#####", "#....", "#....", "#####"}},
                    Picture{"AHoleOpenAtOneCorner", {"####", "#..#", "#...", "###."}},
                    Picture{"NoneDone", {"..."}}),
    [](const testing::TestParamInfo<Picture>& info) { return std::string(info.param.name); });

TEST(MissingSheetsAcrossZones, AreNeverBetweenSheetsOfTwoZones)
{
    EXPECT_TRUE(catalogue::MissingBetween({{"IX", 1, 1}, {"X", 3, 1}, {"X", 2, 2}, {"IX", 2, 0}}).empty());
    // A sheet of another zone in the place does not fill the gap.
    EXPECT_EQ(catalogue::MissingBetween({{"X", 1, 1}, {"X", 3, 1}, {"IX", 2, 1}}), (std::set<SheetPlace>{{"X", 2, 1}}));
}

}  // namespace
