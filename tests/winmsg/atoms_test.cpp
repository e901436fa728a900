// Atoms held by a peer's atom host window: texts cross byte for byte and are reclaimed.

#include "winmsg/peer_process.h"
#include "winmsg/peer_protocol.h"

#include <numeric>

namespace winmsg::test {
namespace {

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

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name << " (" << c.text.size() << " bytes)"; }

class AtomText : public TwoProcessTest, public ::testing::WithParamInterface<TextCase> {};

// The round trip of a request: the command text goes in as an atom, the peer takes it and answers
// a reply atom of the same text, which reads back once.
TEST_P(AtomText, ReadsBackIdenticalAndOnce)
{
    const std::string& text = GetParam().text;
    ServingPeer peer = StartPeer();

    WithinFiveSeconds([&] {
        const Atom command = endpoint_->AtomFromText(peer.window, text);
        EXPECT_GE(command, AtomTable::kFirstAtom);
        const auto reply = static_cast<Atom>(endpoint_->SendMessage(peer.window, kEchoCommand, command, 0));
        EXPECT_GE(reply, AtomTable::kFirstAtom);
        EXPECT_NE(reply, command) << "the reply reused the command's atom while it was taken";

        std::string buffer(text.size() + 16, '#');
        const std::size_t length = endpoint_->TextFromAtom(peer.window, reply, buffer.data(), buffer.size());
        EXPECT_EQ(length, text.size());
        EXPECT_TRUE(buffer.compare(0, text.size(), text) == 0) << "the text changed on the way";
        EXPECT_EQ(buffer.substr(text.size()), std::string(16, '#')) << "written past the text";

        EXPECT_EQ(endpoint_->TextFromAtom(peer.window, reply, buffer.data(), buffer.size()), 0u) << "read twice";
        EXPECT_EQ(endpoint_->SendMessage(peer.window, kAtomCount, 0, 0), 0) << "an atom was not reclaimed";
        return 0;
    }, [&] { peer.process->Kill(); });
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AtomText,
    ::testing::Values(TextCase{"Command", "GISREDRAW 0"},
                      TextCase{"ShiftJisBytes", "GISPROMPT \"\x8f\x49\x93\x5f\x82\xf0\x83\x4e\x83\x8a\x83\x62\x83\x4e\""},
                      TextCase{"EveryByteValueWithNuls", EveryByteValue(512)},
                      TextCase{"Of65535Bytes", EveryByteValue(65535)},
                      TextCase{"LargerThanTheSocketBuffers", EveryByteValue(3 << 20)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Atoms, ASmallBufferTakesTheTextsStart)
{
    ServingPeer peer = StartPeer();
    const Atom atom = endpoint_->AtomFromText(peer.window, "0123456789");
    char buffer[4];
    EXPECT_EQ(endpoint_->TextFromAtom(peer.window, atom, buffer, sizeof buffer), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(endpoint_->SendMessage(peer.window, kAtomCount, 0, 0), 0) << "a cut read still reclaims the atom";
}

TEST_F(Atoms, AtomsReadBackAreFreeForNewTexts)
{
    ServingPeer peer = StartPeer();
    std::vector<Atom> atoms;
    for (Atom atom; (atom = endpoint_->AtomFromText(peer.window, std::to_string(atoms.size()))) != 0;)
        atoms.push_back(atom);
    ASSERT_EQ(atoms.size(), std::size_t{AtomTable::kLastAtom - AtomTable::kFirstAtom + 1}) << "the table filled early";

    char buffer[16];
    const Atom freed = atoms[100];
    ASSERT_EQ(endpoint_->TextFromAtom(peer.window, freed, buffer, sizeof buffer), 3u);
    EXPECT_EQ(std::string(buffer, 3), "100");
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
