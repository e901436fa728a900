// Texts the interpreter cannot carry out: each is logged, changes nothing and crashes nothing.

#include "engine_fixture.h"
#include "sis/engine/log_line.h"

#include <gmock/gmock.h>

namespace sis_test {
namespace {

using testing::HasSubstr;

// Gives an engine texts through both of its entries, Execute for commands and Request for those
// with a reply, and reads the fixture's log to see how each was taken. Texts that cannot be
// carried out must leave a line in the log and the map, prompt and pick as they were. The later
// tests turn to the number forms that must be accepted, to one command cut at every byte, and to
// the shape of the log lines themselves.
struct MalformedCase {
    const char* name;
    std::string text;  // CP932 bytes as they arrive
    bool accepted;     // a well-formed command of the library, even if it did nothing
    const char* logged;
};
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class SisMalformedText : public EngineTest, public testing::WithParamInterface<MalformedCase> {};

TEST_P(SisMalformedText, IsLoggedAndChangesNothing)
{
    const MalformedCase& c = GetParam();
    const std::string promptBefore = "before";
    // A known prompt makes an unwanted change visible. Setting it directly logs nothing, so the
    // count of two lines below still holds.
    engine.SetPrompt(promptBefore);

    // The result tells whether the text was a proper command, not whether it did anything:
    // GISDELETEITEM without a current item gives true and is still logged.
    EXPECT_EQ(engine.Execute(c.text), c.accepted);
    EXPECT_EQ(engine.Request(c.text), "");

    EXPECT_THAT(log, testing::Each(HasSubstr(c.logged)));
    // Each is also satisfied by an empty log, so the count is what proves that both tries were
    // logged.
    EXPECT_EQ(log.size(), 2u) << "one line for each of the two tries";
    EXPECT_TRUE(engine.Map().Items().empty());
    EXPECT_EQ(engine.Prompt(), promptBefore);
    EXPECT_FALSE(engine.PickWaiting());
}

// A string and not a char, because adding a char to a literal would move a pointer instead of
// joining text.
const std::string S(1, gislink::kArgumentSeparator);

// The cases go from the outer form inwards: the text as a whole, the number of arguments, each
// argument, then commands that are sound but find nothing to act on. In EmptyNumber two separators
// stand side by side, so the count of four is right and the complaint is about argument 2.
// GISPROMPT needs the blank after its name for an argument to exist at all.
INSTANTIATE_TEST_SUITE_P(
    Texts, SisMalformedText,
    testing::Values(
        MalformedCase{"Empty", "", false, "malformed command text"},
        MalformedCase{"LowerCaseName", "gisprompt hello", false, "malformed command text"},
        MalformedCase{"BlankBeforeTheName", " GISPROMPT hello", false, "malformed command text"},
        MalformedCase{"NotCp932", "\xFF\xFE" + S + S, false, "malformed command text"},
        MalformedCase{"PromptWithoutItsBlank", "GISPROMPT", false, "takes 1 argument, not 0"},
        MalformedCase{"TooFewArguments", "GISCREATEPOINT  1" + S + " 2", false, "takes 6 arguments, not 2"},
        MalformedCase{"TooManyArguments", "GISMOVETO  1" + S + " 2" + S + " 3" + S + " 4", false,
                      "takes 3 arguments, not 4"},
        MalformedCase{"TextWhereANumberGoes", "GISCREATECIRCLE  1" + S + "x" + S + " 3" + S + " 100", false,
                      "argument 2 is not a number"},
        MalformedCase{"EmptyNumber", "GISCREATECIRCLE  1" + S + S + " 3" + S + " 100", false,
                      "argument 2 is not a number"},
        MalformedCase{"ExponentWithoutDigits", "GISLINETO  1E+" + S + " 2" + S + " 3", false,
                      "argument 1 is not a number"},
        MalformedCase{"TwoPeriods", "GISLINETO  1.2.3" + S + " 2" + S + " 3", false, "argument 1 is not a number"},
        MalformedCase{"ArgumentsToACommandWithout", "GISDESELECTALL now", false, "takes no arguments"},
        MalformedCase{"NoCurrentItemToAdd", "GISADDTOLIST EndPoints", true, "no current item to add"},
        MalformedCase{"NoCurrentItemToDelete", "GISDELETEITEM", true, "no current item to delete"},
        MalformedCase{"NoSuchListItem", "GISOPENLIST EndPoints" + S + " 3", true, "has no item 3"},
        MalformedCase{"NoSuchOverlay", "GISREMOVEOVERLAY  0", true, "no overlay at position 0"},
        MalformedCase{"UnknownProperty", "GISGETINT&  2" + S + " 0" + S + "_Nothing&", true, "no property"},
        MalformedCase{"LibraryCommandNotCarriedOut", "GISZOOMEXTENT", true, "ignored"},
        MalformedCase{"NoCommandOfTheLibrary", "GISFROBNICATE  1", false, "unknown command"}),
    [](const auto& info) { return std::string(info.param.name); });

// text goes in as the last argument of a command, and value is the double it must become.
struct NumberFormCase {
    const char* name;
    const char* text;
    double value;
};
void PrintTo(const NumberFormCase& c, std::ostream* out) { *out << c.name; }

class SisNumberForm : public EngineTest, public testing::WithParamInterface<NumberFormCase> {};

// The client's Str form and the other ways a number may be written are all numbers.
TEST_P(SisNumberForm, IsReadAsANumber)
{
    // The form under test is the circle's radius, which the map keeps and the test can read back.
    EXPECT_TRUE(Execute("GISCREATECIRCLE  1" + S + " 2" + S + " 3" + S + GetParam().text));
    ASSERT_EQ(engine.Map().Items().size(), 1u);
    // Compared exactly, so the text must turn into the very double the compiler makes of the same
    // number.
    EXPECT_EQ(engine.Map().Items()[0]->radius, GetParam().value);
    EXPECT_THAT(log, testing::IsEmpty());
}

// The forms differ in sign, leading zero, exponent and blanks around the digits. " .5" and "0.5"
// must give the same value.
INSTANTIATE_TEST_SUITE_P(
    Forms, SisNumberForm,
    testing::Values(NumberFormCase{"StrFormBelowOne", " .5", 0.5}, NumberFormCase{"ZeroBeforeThePoint", "0.5", 0.5},
                    NumberFormCase{"NegativeBelowOne", "-.25", -0.25}, NumberFormCase{"Exponent", " 1E+15", 1e15},
                    NumberFormCase{"NegativeExponent", " 1.5E-05", 1.5e-5},
                    NumberFormCase{"LowerCaseExponent", "2e3", 2000}, NumberFormCase{"PlusSign", "+3", 3},
                    NumberFormCase{"TrailingPoint", "2.", 2}, NumberFormCase{"TrailingBlank", " 100 ", 100}),
    [](const auto& info) { return std::string(info.param.name); });

class SisMalformedPrefix : public EngineTest {};

// Every cut of a well-formed text is either carried out or logged, never a crash.
TEST_F(SisMalformedPrefix, EveryPrefixOfACommandIsHandled)
{
    // Converted before it is cut, so lengths count CP932 bytes. A character such as 座 takes two of
    // them, and some cuts leave half a character at the end.
    const std::string full = codepage::Utf8ToCp932(
        CommandText("GISGETLATLONHGTFROMAXES$ ", 22916.2436, 11543.6883, -99.0, "19座標系 I"));
    // Runs from the empty text up to and including the whole command.
    for (std::size_t length = 0; length <= full.size(); ++length) {
        // Emptied on each turn, or a line from an earlier prefix would satisfy the check for this
        // one.
        log.clear();
        const std::string reply = engine.Request(full.substr(0, length));
        EXPECT_TRUE(!reply.empty() || !log.empty()) << "prefix of " << length << " bytes";
    }
}

}  // namespace
}  // namespace sis_test

namespace sis_test {
namespace {

using SisLogLine = EngineTest;

// What a peer sends may hold line breaks or be very long; each log line stays one short line.
TEST_F(SisLogLine, NeitherForgesALineNorFloodsTheLog)
{
    Execute("NOSUCH\r\nsis: > GISREDRAW 0");
    Execute("NOSUCH " + std::string(100000, 'x'));
    ASSERT_EQ(log.size(), 2u);
    // Control bytes are written as their hex value in angle brackets, so the second half of the
    // text cannot start a line that looks like a real entry.
    EXPECT_EQ(log[0], "malformed command text \"NOSUCH<0d><0a>sis: > GISREDRAW 0\"");
    EXPECT_THAT(log[1], testing::StartsWith("unknown command \"NOSUCH xxx"));
    // The count is of the whole uncut line: 7 bytes of "NOSUCH " and 100000 of x make 100007, and
    // the 17 bytes before them and the closing quote bring it to 100025.
    EXPECT_THAT(log[1], testing::EndsWith("... (100025 bytes in all)"));
    // The limit covers the note about the full length too, not just the text kept before it.
    EXPECT_LE(log[1].size(), sis::kMaxLogLine);
}

}  // namespace
}  // namespace sis_test
