/*
 * Checks how command-line arguments and one-line user commands are read. ParseOptions returns a
 * variant that holds either the settings or an OptionsError, so the first test reads the settings
 * out of it and the second only asks which of the two it holds. ParseUserAction returns an action
 * or nothing and reports through the caller's error string, so nothing together with an empty
 * string means a line to pass over, while nothing with a message means a refused line.
 */
#include "sis/app/options.h"

#include <gtest/gtest.h>

namespace sis {
namespace {

TEST(SisOptions, ReadTheSettings)
{
    const auto parsed = ParseOptions({"--headless", "--jp-datum", "tokyo", "--class-d", "--no-auto-open", "--snap",
                                      "0.5", "--tm", "+proj=tmerc +lon_0=135", "--log", "/tmp/x.log", "sheet.png"});
    // The pointer looks into `parsed`, which must outlive it. It is null when the arguments were
    // refused, and only then is the message on the assertion evaluated, so std::get finds the
    // error there.
    const auto* options = std::get_if<Options>(&parsed);
    ASSERT_NE(options, nullptr) << std::get<OptionsError>(parsed).message;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->engine.conversions.japanDatum, JapanDatum::Tokyo);
    EXPECT_TRUE(options->engine.debugWindowClass);
    EXPECT_FALSE(options->engine.autoOpen);
    EXPECT_EQ(options->engine.snapDistance, 0.5);
    EXPECT_EQ(options->engine.conversions.transverseMercator, "+proj=tmerc +lon_0=135");
    EXPECT_EQ(options->logFile, "/tmp/x.log");
    EXPECT_EQ(options->mapFile, "sheet.png");
    // `given` tells whether a setting came from the command line, whatever its value; the defaults
    // below have values too, yet none of these flags is set.
    EXPECT_TRUE(options->given.japanDatum && options->given.transverseMercator && options->given.snapDistance &&
                options->given.autoOpen);

    // Here std::get throws if the arguments are refused, which fails the test. There is no
    // --headless in this row because --dataset is refused together with it, as the rows of the
    // next test show.
    const auto window = std::get<Options>(
        ParseOptions({"--view", "-7500.5,9250,3.175", "--screenshot", "shot.png", "--dataset", "pass.dat"}));
    EXPECT_EQ(window.datasetFile, "pass.dat");
    ASSERT_TRUE(window.view);
    EXPECT_EQ(window.view->x, -7500.5);
    EXPECT_EQ(window.view->y, 9250);
    EXPECT_EQ(window.view->unitsPerPixel, 3.175);
    EXPECT_EQ(window.screenshotFile, "shot.png");

    const auto defaults = std::get<Options>(ParseOptions({}));
    EXPECT_FALSE(defaults.headless);
    EXPECT_FALSE(defaults.view);
    EXPECT_FALSE(defaults.given.japanDatum || defaults.given.transverseMercator || defaults.given.snapDistance ||
                 defaults.given.autoOpen);
    EXPECT_EQ(defaults.engine.conversions.japanDatum, JapanDatum::Jgd2011);
    EXPECT_TRUE(defaults.engine.autoOpen);
}

TEST(SisOptions, RefuseWhatTheyCannotRead)
{
    // Each row is one whole command line with a reason to be refused: a value left out, empty,
    // unknown or no number, a negative snap distance, a second map file, or a view whose units per
    // pixel are zero or missing.
    const std::vector<std::vector<std::string>> rows = {
        {"--jp-datum"}, {"--jp-datum", "wgs84"}, {"--snap", "-1"}, {"--snap", "x"}, {"--log"},
        {"--tm", ""},   {"--bogus"},             {"a.png", "b.png"},
        {"--view", "1,2"}, {"--view", "1,2,0"}, {"--view", "1,2,x"}, {"--view"}, {"--screenshot"},
        {"--dataset"}, {"--headless", "--dataset", "pass.dat"},
    };
    for (const auto& row : rows)
        EXPECT_TRUE(std::holds_alternative<OptionsError>(ParseOptions(row))) << testing::PrintToString(row);
}

TEST(SisUserActions, OneActionALine)
{
    std::string error;
    const auto click = ParseUserAction("click -12.5 300", error);
    ASSERT_TRUE(click);
    EXPECT_EQ(click->kind, UserAction::Kind::Click);
    EXPECT_EQ(click->x, -12.5);
    EXPECT_EQ(click->y, 300);
    const auto trace = ParseUserAction("trace -7504.978 9248.938", error);
    ASSERT_TRUE(trace);
    EXPECT_EQ(trace->kind, UserAction::Kind::Trace);
    EXPECT_EQ(trace->x, -7504.978);

    const struct {
        const char* line;
        UserKey key;
    } keys[] = {{"esc", UserKey::Escape}, {"enter", UserKey::Enter}, {" back ", UserKey::TakeBack}};
    // The spaces around "back" are deliberate: they must not keep a key's name from being
    // recognised.
    for (const auto& row : keys) {
        const auto action = ParseUserAction(row.line, error);
        ASSERT_TRUE(action) << row.line;
        EXPECT_EQ(action->kind, UserAction::Kind::Key);
        EXPECT_EQ(action->key, row.key);
    }
    EXPECT_EQ(ParseUserAction("quit", error)->kind, UserAction::Kind::Quit);

    // An empty line, spaces alone and a comment give no action and no error either.
    for (const char* blank : {"", "   ", "# a comment"}) {
        EXPECT_FALSE(ParseUserAction(blank, error));
        EXPECT_TRUE(error.empty()) << blank;
    }
    // Numbers are counted exactly: one too few and one too many are both refused, as is a word
    // after a key's name.
    for (const char* bad : {"click 1", "click 1 2 3", "click a b", "trace 1", "trace -x 2", "esc now", "jump"}) {
        EXPECT_FALSE(ParseUserAction(bad, error));
        EXPECT_FALSE(error.empty()) << bad;
    }
}

}  // namespace
}  // namespace sis
