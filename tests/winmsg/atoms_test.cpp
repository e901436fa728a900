// Atoms held by a peer's atom host window: texts cross byte for byte and are reclaimed.

#include "winmsg/peer_process.h"
#include "winmsg/peer_protocol.h"
#include "winmsg/log.h"
#include "winmsg/wire.h"

#include <gmock/gmock.h>

#include <numeric>
#include <thread>

namespace winmsg::test {
namespace {

// Builds a text of any length whose bytes step by 7 modulo 256. As 7 shares no factor with 256,
// each run of 256 bytes holds every value exactly once: index 1 gives 7, index 36 gives 252 and
// index 37 wraps to 3. A shifted, cut or repeated piece of the text therefore shows up as a
// mismatch.
std::string EveryByteValue(std::size_t length)
{
    std::string text(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>(i * 7 % 256);
    return text;
}

struct TextCase {
    const char* name;
    std::string text;
};

using Atoms = TwoProcessTest;

// GoogleTest finds this by argument-dependent lookup and prints the name and size in place of the
// text, which can be as long as the largest payload.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name << " (" << c.text.size() << " bytes)"; }

class AtomText : public TwoProcessTest, public ::testing::WithParamInterface<TextCase> {};

// The round trip of a request: the command text goes in as an atom, the peer takes it and answers
// a reply atom of the same text, which reads back once.
TEST_P(AtomText, ReadsBackIdenticalAndOnce)
{
    const std::string& text = GetParam().text;
    ServingPeer peer = StartPeer();

    // The second callable kills the peer, since a send whose receiver dies comes back with zero
    // and so cannot hang the test.
    WithinFiveSeconds([&] {
        const Atom command = endpoint_->AtomFromText(peer.window, text);
        EXPECT_GE(command, AtomTable::kFirstAtom);
        const auto reply = static_cast<Atom>(endpoint_->SendMessage(peer.window, kEchoCommand, command, 0));
        EXPECT_GE(reply, AtomTable::kFirstAtom);
        EXPECT_NE(reply, command) << "the reply reused the command's atom while it was taken";

        // The buffer is 16 bytes longer than the text and its full size is passed to the read, so
        // the tail shows any byte written past the text. "GISREDRAW 0" has 11 bytes: the buffer
        // has 27, and bytes 11 to 26 must still be '#'.
        std::string buffer(text.size() + 16, '#');
        const std::size_t length = endpoint_->TextFromAtom(peer.window, reply, buffer.data(), buffer.size());
        EXPECT_EQ(length, text.size());
        // Compared by length, so NUL bytes count like any others, and through EXPECT_TRUE, so a
        // failure does not print both texts in full.
        EXPECT_TRUE(buffer.compare(0, text.size(), text) == 0) << "the text changed on the way";
        EXPECT_EQ(buffer.substr(text.size()), std::string(16, '#')) << "written past the text";

        EXPECT_EQ(endpoint_->TextFromAtom(peer.window, reply, buffer.data(), buffer.size()), 0u) << "read twice";
        EXPECT_EQ(endpoint_->SendMessage(peer.window, kAtomCount, 0, 0), 0) << "an atom was not reclaimed";
        return 0;
    }, [&] { peer.process->Kill(); });
}

// EveryByteValue starts with a NUL, so a path that stopped at a terminator would give back length
// 0 in the last three cases.
INSTANTIATE_TEST_SUITE_P(
    Texts, AtomText,
    ::testing::Values(TextCase{"Command", "GISREDRAW 0"},
                      TextCase{"ShiftJisBytes", "GISPROMPT \"\x8f\x49\x93\x5f\x82\xf0\x83\x4e\x83\x8a\x83\x62\x83\x4e\""},
                      TextCase{"EveryByteValueWithNuls", EveryByteValue(512)},
                      TextCase{"Of65535Bytes", EveryByteValue(65535)},
                      TextCase{"TheLargestLargerThanTheSocketBuffers", EveryByteValue(wire::kMaxPayload)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Atoms, ASmallBufferTakesTheTextsStart)
{
    ServingPeer peer = StartPeer();
    const Atom atom = endpoint_->AtomFromText(peer.window, "0123456789");
    char buffer[4];
    // Four of the ten bytes fit and all four are text: no terminator is written, which is why the
    // next line passes the length itself.
    EXPECT_EQ(endpoint_->TextFromAtom(peer.window, atom, buffer, sizeof buffer), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(endpoint_->SendMessage(peer.window, kAtomCount, 0, 0), 0) << "a cut read still reclaims the atom";
}

TEST_F(Atoms, AtomsReadBackAreFreeForNewTexts)
{
    ServingPeer peer = StartPeer();
    std::vector<Atom> atoms;
    // The text is the index the atom is about to get in the vector, so atoms[i] holds the text of
    // i. The first 0 ends the loop and is not stored.
    for (Atom atom; (atom = endpoint_->AtomFromText(peer.window, std::to_string(atoms.size()))) != 0;)
        atoms.push_back(atom);
    ASSERT_EQ(atoms.size(), std::size_t{AtomTable::kLastAtom - AtomTable::kFirstAtom + 1}) << "the table filled early";

    char buffer[16];
    const Atom freed = atoms[100];
    ASSERT_EQ(endpoint_->TextFromAtom(peer.window, freed, buffer, sizeof buffer), 3u);
    EXPECT_EQ(std::string(buffer, 3), "100");
    // Every other atom is still taken, so the freed number is the one the table can give out here.
    EXPECT_EQ(endpoint_->AtomFromText(peer.window, "again"), freed);
    ASSERT_EQ(endpoint_->TextFromAtom(peer.window, freed, buffer, sizeof buffer), 5u);
    EXPECT_EQ(std::string(buffer, 5), "again");
}

TEST_F(Atoms, OnlyAnAtomHostKeepsAtoms)
{
    const Handle plain = endpoint_->CreateWindow("Sorvanta", "plain", [](const Message&, Delivery&) { return 0; });
    EXPECT_EQ(endpoint_->AtomFromText(plain, "text"), 0);
    EXPECT_EQ(endpoint_->AtomFromText(0, "text"), 0);
    char buffer[8];
    EXPECT_EQ(endpoint_->TextFromAtom(0, AtomTable::kFirstAtom, buffer, sizeof buffer), 0u);
}

}  // namespace
}  // namespace winmsg::test

namespace winmsg::test {
namespace {

// The table on its own: who an atom belongs to, how long a reply waits, how much it holds.
TEST(AtomTableReclaiming, AnOwnersAtomsGoWithItAndRepliesNotTakenInTime)
{
    // Replies wait 20 ms in this table; the sleep below is five times that, so the reply has run
    // out when it is asked for.
    AtomTable table(std::chrono::milliseconds(20));
    const Atom command = table.Add("command", 1);
    const Atom reply = table.AddReply("reply", 1);
    const Atom other = table.Add("other's", 2);
    const Atom own = table.Add("the table's own");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(table.Take(reply)) << "a reply not taken in time is kept";
    EXPECT_TRUE(table.Find(command)) << "a command atom does not run out of time";

    table.ReleaseOwner(1);
    EXPECT_FALSE(table.Find(command));
    EXPECT_TRUE(table.Find(other));
    EXPECT_TRUE(table.Find(own));
    // Atoms added without an owner must survive a release of owner 0 as well.
    table.ReleaseOwner(0);
    EXPECT_TRUE(table.Find(own)) << "the table's own atoms belong to no connection";

    AtomTable patient;
    const Atom waiting = patient.AddReply("reply", 1);
    EXPECT_EQ(patient.Take(waiting), "reply");
}

TEST(AtomTableReclaiming, AFullTableRefusesAndSaysSoOnceUntilItHasRoomAgain)
{
    std::vector<std::string> logged;
    const LogSink previous = SetLogSink([&](std::string_view line) { logged.emplace_back(line); });
    AtomTable table;
    // Leaves room for exactly four bytes: five would make kMaxBytes + 1 and are refused, both as a
    // command and as a reply, while "1234" fills the table to the last byte. The two refusals in a
    // row give one log line between them.
    const Atom big = table.Add(std::string(AtomTable::kMaxBytes - 4, 'b'));
    ASSERT_NE(big, 0);
    EXPECT_EQ(table.Add("12345"), 0) << "past the bytes the table holds";
    EXPECT_EQ(table.AddReply("12345", 1), 0);
    EXPECT_NE(table.Add("1234"), 0);
    table.Remove(big);
    // "1234" still holds one atom, so this loop runs one time fewer than there are atoms and takes
    // all that are left. The add after it fails for want of a number, not of bytes, and gives the
    // second log line.
    for (int i = 0; i < AtomTable::kLastAtom - AtomTable::kFirstAtom; ++i)
        ASSERT_NE(table.Add("x"), 0) << i;
    EXPECT_EQ(table.Add("x"), 0) << "past the atoms there are";
    SetLogSink(previous);
    ASSERT_EQ(logged.size(), 2u) << "once per time the table filled";
    EXPECT_THAT(logged[0], ::testing::HasSubstr("the atom table is full"));
}

}  // namespace
}  // namespace winmsg::test
