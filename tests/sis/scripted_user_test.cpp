// The scripted user answers picks from its script and makes a test fail at once when a pick
// waits for more than the script holds.

#include "engine_fixture.h"
#include "sis/engine/scripted_user.h"

#include <gmock/gmock.h>

namespace sis_test {
namespace {

using sis::ScriptedUser;
using sis::UserKey;

class SisScriptedUser : public EngineTest {
protected:
    std::string AnswerOnePick()
    {
        StartPick();
        user.AnswerPick(engine);
        return TypeArg() + " " + ArgPos();
    }
    ScriptedUser user;
};

TEST_F(SisScriptedUser, AnswersPicksInScriptOrder)
{
    user.ClickAt(10.5, 20.25).Press(UserKey::Enter).Press(UserKey::TakeBack).Press(UserKey::Escape);
    EXPECT_EQ(AnswerOnePick(), "3 10.5,20.25,0");
    EXPECT_EQ(AnswerOnePick(), "1 ");
    EXPECT_EQ(AnswerOnePick(), "2 ");
    EXPECT_EQ(AnswerOnePick(), "0 ");
    EXPECT_FALSE(user.HasInput());
}

TEST_F(SisScriptedUser, KeepsItsInputWhileNoPickWaits)
{
    user.ClickAt(1, 2);
    user.AnswerPick(engine);
    Execute(CommandText("GISSWITCHCOMMAND ", "AComGetArg"));
    user.AnswerPick(engine);  // armed, but not yet handed to the user
    EXPECT_EQ(user.Remaining(), 1u);
}

TEST_F(SisScriptedUser, ExhaustedScriptThrowsAtOnce)
{
    StartPick();
    EXPECT_THROW(user.AnswerPick(engine), sis::ScriptExhausted);
}

TEST_F(SisScriptedUser, ExhaustedScriptCallsTheFailureAndAnswersEsc)
{
    int failures = 0;
    user.OnExhausted([&] { ++failures; });
    const auto number = static_cast<std::int16_t>(StartPick());
    user.AnswerPick(engine);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(engine.PollArgument(number)) << "the client's poll ends";
    EXPECT_EQ(TypeArg(), "0");
}

}  // namespace
}  // namespace sis_test
