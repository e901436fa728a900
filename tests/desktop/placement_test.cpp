/*
 * Checks the conversion between twips and pixels and the placing of a window on a screen, mostly
 * by tables whose row name is printed when a row fails.
 */
#include "desktop/placement.h"
#include "desktop/twips.h"

#include <gtest/gtest.h>

namespace {

TEST(Twips, ToPixelsAtTheScreensDpi)
{
    // An inch has 1440 twips, so at 96 dpi a pixel is 15: 7 / 15 = 0.47 gives 0 and 8 / 15 = 0.53
    // gives 1.
    const struct {
        const char* name;
        double twips, dpi;
        int pixels;
    } rows[] = {
        {"15 twips a pixel at 96 dpi", 7080, 96, 472},
        {"12 twips a pixel at 120 dpi", 7080, 120, 590},
        {"just under half a pixel", 7, 96, 0},
        {"just over half a pixel", 8, 96, 1},
        {"negative", -120, 96, -8},
    };
    for (const auto& row : rows)
        EXPECT_EQ(desktop::TwipsToPixels(row.twips, row.dpi), row.pixels) << row.name;
    EXPECT_EQ(desktop::PixelsToTwips(1920, 96), 28800);
}

TEST(Placement, CentredAcrossAQuarterOfTheFreeHeightDown)
{
    // For the main window, left is (28800 - 7080) / 2 = 10860 and top is (16200 - 5850) / 4 =
    // 2587.5, cut to 2587.
    const struct {
        const char* name;
        double screenWidth, screenHeight, width, height;
        long left, top;
    } rows[] = {
        {"main window on 1920 x 1080", 28800, 16200, 7080, 5850, 10860, 2587},
        {"opening page on 1024 x 768", 15360, 11520, 4800, 2535, 5280, 2246},
        {"a half difference rounds to even, down", 1002.5, 1000, 1000, 1000, 1, 0},
        {"a half difference rounds to even, up", 1003.5, 1000, 1000, 1000, 2, 0},
        {"a larger window truncates toward zero", 1000, 1000, 1003, 1007, -1, -1},
    };
    for (const auto& row : rows) {
        const desktop::TwipsPoint at =
            desktop::CentredPlacement(row.screenWidth, row.screenHeight, row.width, row.height);
        EXPECT_EQ(at.left, row.left) << row.name;
        EXPECT_EQ(at.top, row.top) << row.name;
    }
}

}  // namespace
