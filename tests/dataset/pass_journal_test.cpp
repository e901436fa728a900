// The journal's bytes read back: whole records replayed, a torn last record dropped at any byte,
// damage and other versions refused with a finding, and the file kept private.

#include "dataset/journal_file.h"
#include "dataset/pass_journal.h"
#include "journal_harness.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

using dataset::Durability;
using dataset::JournalKind;
using dataset::JournalVerdict;

// Keeps each record, as the file would, and where each ends.
struct Recorder final : dataset::JournalSink {
    // Starting from an encoded header makes these bytes a complete journal before any record is
    // added, so they can go straight into ReadJournal. The start time is the one the replay tests
    // expect back.
    std::string bytes = dataset::EncodeHeader(1767225600);
    // Entry n is the offset just past record n, counted from the start of the bytes with the
    // header included. The tests take one Append as one record, so the size of this list is also
    // the number of records.
    std::vector<std::size_t> ends;
    void Append(std::string_view record, Durability) override
    {
        bytes.append(record);
        ends.push_back(bytes.size());
    }
};

// The sample pass, stopped with a second segment under way.
struct SmallPass {
    // The state comes before the pass that is built on it. A copy of this struct would hold a
    // state whose journal pointer still leads to the first object's Recorder.
    dataset::WorkState state;
    dataset::PassModel pass{state};
    Recorder journal;

    SmallPass()
    {
        // The journal is attached before the pass is played, or its records would not reach the
        // Recorder.
        state.journal = &journal;
        journal_fuzz::PlaySamplePass(state, pass, false);
    }
};

// Compares the counts first, then each table entry by entry. The ASSERTs on size leave this
// helper, not the test that called it.
void ExpectSameState(const dataset::WorkState& read, const dataset::WorkState& live)
{
    EXPECT_EQ(read.gAreaColumn, live.gAreaColumn);
    EXPECT_EQ(read.gAreaRow, live.gAreaRow);
    EXPECT_EQ(read.gCoordinateSystemIndex, live.gCoordinateSystemIndex);
    EXPECT_EQ(read.gCoordinateSystem, live.gCoordinateSystem);
    EXPECT_EQ(read.gCornersDone, live.gCornersDone);
    EXPECT_EQ(read.gPointCount, live.gPointCount);
    EXPECT_EQ(read.gEndPointCount, live.gEndPointCount);
    EXPECT_EQ(read.gSegmentCount, live.gSegmentCount);
    ASSERT_EQ(read.gPoints.Size(), live.gPoints.Size());
    // The tables count from 1, so the loop runs from 1 to Size() inclusive. Equal sizes are
    // asserted first, which keeps the index inside both tables.
    for (std::size_t n = 1; n <= live.gPoints.Size(); ++n)
        EXPECT_EQ(read.gPoints[n], live.gPoints[n]) << "entry " << n;
    ASSERT_EQ(read.gEndPointLocation.Size(), live.gEndPointLocation.Size());
    for (std::size_t n = 1; n <= live.gEndPointLocation.Size(); ++n)
        EXPECT_EQ(read.gEndPointLocation[n], live.gEndPointLocation[n]);
    ASSERT_EQ(read.gSegmentPointCount.Size(), live.gSegmentPointCount.Size());
    for (std::size_t n = 1; n <= live.gSegmentPointCount.Size(); ++n)
        EXPECT_EQ(read.gSegmentPointCount[n], live.gSegmentPointCount[n]);
}

TEST(PassJournal, AWholeJournalGivesThePassAsItStood)
{
    const SmallPass live;
    const auto read = dataset::ReadJournal(live.journal.bytes);
    // The verdict is asserted because the lines below dereference the pass, which a refused
    // journal does not have.
    ASSERT_EQ(read.verdict, JournalVerdict::Read) << (read.findings.empty() ? "" : read.findings[0].message);
    EXPECT_EQ(read.pass->startedAt, 1767225600);
    EXPECT_EQ(read.pass->page, 6);
    EXPECT_FALSE(read.pass->saved);
    EXPECT_FALSE(read.pass->tornTail);
    EXPECT_EQ(read.pass->records, live.journal.ends.size());
    EXPECT_EQ(read.pass->parts, live.pass.Parts());
    ExpectSameState(read.pass->state, live.state);
}

// Cut at every byte: the records wholly before the cut are kept, the one it cuts is dropped.
TEST(PassJournal, ATornLastRecordIsDroppedAtEveryByteAndAllBeforeItKept)
{
    const SmallPass live;
    const std::string& bytes = live.journal.bytes;
    std::size_t whole = 0;
    std::string previous;
    // The first cut leaves the header alone and the last one leaves the whole journal, so both
    // ends of the range are checked too.
    for (std::size_t cut = dataset::kJournalHeaderBytes; cut <= bytes.size(); ++cut) {
        // Because the cut only grows, the count of whole records can be carried along. With ends
        // at 40 and 52, a cut at 51 gives 1 and a cut at 52 gives 2.
        while (whole < live.journal.ends.size() && live.journal.ends[whole] <= cut)
            ++whole;
        const auto read = dataset::ReadJournal(std::string_view(bytes).substr(0, cut));
        ASSERT_EQ(read.verdict, JournalVerdict::Read) << "cut at " << cut;
        EXPECT_EQ(read.pass->records, whole) << "cut at " << cut;
        // A cut is clean when it falls exactly on the end of the last whole record. With no whole
        // record there is no earlier end to look up, and the header alone counts as an untorn
        // journal.
        const bool atABoundary = whole == 0 ? cut == dataset::kJournalHeaderBytes : live.journal.ends[whole - 1] == cut;
        EXPECT_EQ(read.pass->tornTail, !atABoundary) << "cut at " << cut;
        // What a cut inside a record gives is what the cut at its start gave.
        const auto prefix = dataset::ReadJournal(
            std::string_view(bytes).substr(0, whole == 0 ? dataset::kJournalHeaderBytes : live.journal.ends[whole - 1]));
        EXPECT_EQ(read.pass->parts, prefix.pass->parts) << "cut at " << cut;
        EXPECT_EQ(read.pass->page, prefix.pass->page) << "cut at " << cut;
    }
    // A header cut short is no journal.
    for (std::size_t cut = 0; cut < dataset::kJournalHeaderBytes; ++cut)
        EXPECT_EQ(dataset::ReadJournal(std::string_view(bytes).substr(0, cut)).verdict, JournalVerdict::Damaged);
}

TEST(PassJournal, DamageBeforeTheLastRecordOrAnotherVersionIsRefused)
{
    const SmallPass live;
    const std::string& good = live.journal.bytes;
    // The offset where the first record ends and the second begins, so damage put here follows one
    // good record.
    const std::size_t secondRecord = live.journal.ends[0];
    struct Row {
        const char* name;
        std::string bytes;
        JournalVerdict verdict;
    };
    std::vector<Row> rows;
    {
        std::string b = good;
        // Exclusive-or with 0x40 turns one bit over, so the byte changes whatever it held. The
        // record's own header stays as it was.
        b[secondRecord + dataset::kRecordHeaderBytes] ^= 0x40;
        rows.push_back({"a flipped payload byte inside", b, JournalVerdict::Damaged});
    }
    {
        std::string b = good;
        // This writes to the first byte of the record's header and leaves its payload alone.
        b[secondRecord] = 1;
        rows.push_back({"a length shortened inside", b, JournalVerdict::Damaged});
    }
    {
        std::string b = good;
        // A change here must give OtherVersion, while one in byte 0 gives Damaged, so the two
        // refusals stay distinct.
        b[8] = 2;
        rows.push_back({"version 2", b, JournalVerdict::OtherVersion});
    }
    {
        std::string b = good;
        b[0] = 'X';
        rows.push_back({"no magic", b, JournalVerdict::Damaged});
    }
    // The added record goes through EncodeRecord like a real one, so a refusal has to come from
    // its kind or payload, not from how it is framed. Each call returns a new string and leaves
    // the good bytes unchanged.
    const auto withRecord = [&good](JournalKind kind, std::string payload) {
        return good + dataset::EncodeRecord(kind, payload);
    };
    // Low byte first: 258 becomes the bytes 2 and 1.
    const auto u16 = [](int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; };
    // Copies the eight bytes of the double as the host holds them, which also lets a NaN through
    // unchanged.
    const auto real = [](double v) {
        std::string s(8, '\0');
        std::memcpy(s.data(), &v, 8);
        return s;
    };
    // Three finite values, 24 bytes, so the rows that use them are refused for something else.
    const std::string point = real(1) + real(2) + real(3);
    rows.push_back({"an unknown kind", withRecord(static_cast<JournalKind>(99), ""), JournalVerdict::Damaged});
    // A Point payload is the entry, the table's size and three doubles. Entries count from 1, so 0
    // names none.
    rows.push_back({"entry 0", withRecord(JournalKind::Point, u16(0) + u16(5) + point), JournalVerdict::Damaged});
    // Entry 6 in a table said to hold 5.
    rows.push_back({"a table smaller than its entry", withRecord(JournalKind::Point, u16(6) + u16(5) + point),
                    JournalVerdict::Damaged});
    // Entry 1 of 2 is in range, which leaves the NaN as the one thing wrong.
    rows.push_back({"a point not finite",
                    withRecord(JournalKind::Point,
                               u16(1) + u16(2) + real(std::numeric_limits<double>::quiet_NaN()) + real(2) + real(3)),
                    JournalVerdict::Damaged});
    rows.push_back({"location code 9", withRecord(JournalKind::Location, u16(1) + u16(2) + std::string(1, '\x09')),
                    JournalVerdict::Damaged});
    // The entry and size are followed by 8 bytes of values where 24 are needed.
    rows.push_back({"a payload too short", withRecord(JournalKind::Point, u16(1) + u16(2) + real(1)),
                    JournalVerdict::Damaged});
    // A Saved record is otherwise written with an empty payload, so a single byte is already too
    // many.
    rows.push_back({"bytes after the values", withRecord(JournalKind::Saved, "x"), JournalVerdict::Damaged});
    rows.push_back({"page 9", withRecord(JournalKind::Page, std::string(1, '\x09')), JournalVerdict::Damaged});
    rows.push_back({"a tracing flag of 2", withRecord(JournalKind::Tracing, std::string(1, '\x02')),
                    JournalVerdict::Damaged});
    {
        // A state record that counts three end points, the table holding two.
        dataset::WorkState counted = live.state;
        counted.gEndPointCount = 3;
        Recorder more;
        // The copied state still points at the live journal. Without this line NoteState would
        // append there and change the good bytes that the other rows are built from.
        counted.journal = &more;
        dataset::NoteState(counted);
        // The second Recorder begins with a header of its own. It is cut off so that just the
        // state record follows the good journal.
        rows.push_back({"counts past the tables", good + more.bytes.substr(dataset::kJournalHeaderBytes),
                        JournalVerdict::Damaged});
    }
    // Number 1 and count 1 as four bytes each, then 40 bytes for the one point. The length 8 is
    // given because the literal holds zero bytes.
    rows.push_back({"a segment of one point",
                    withRecord(JournalKind::SegmentKept, std::string("\x01\0\0\0\x01\0\0\0", 8) + std::string(40, '\0')),
                    JournalVerdict::Damaged});
    // A sheet opened again and its corrections: each correction must change what it names.
    const auto i32 = [&u16](int v) { return u16(v) + u16(v >> 16); };
    rows.push_back({"an opened sheet without its file's name", withRecord(JournalKind::Opened, ""),
                    JournalVerdict::Damaged});
    // Without the length 3 the string would end at the NUL and hold the plain name "a".
    rows.push_back({"a file's name holding a NUL", withRecord(JournalKind::Opened, std::string("a\0b", 3)),
                    JournalVerdict::Damaged});
    rows.push_back({"a segment deleted that is not there", withRecord(JournalKind::SegmentDeleted, i32(9)),
                    JournalVerdict::Damaged});
    // The table holds two end points, so number 1 exists and the code 9 is what must be refused.
    rows.push_back({"an end point's code set past 8",
                    withRecord(JournalKind::EndPointLocationSet, i32(1) + std::string(1, '\x09')),
                    JournalVerdict::Damaged});
    rows.push_back({"an end point moved that is not there",
                    withRecord(JournalKind::EndPointMoved, i32(200) + point + point), JournalVerdict::Damaged});
    // The replacement itself is well formed, two points in 80 bytes, so the refusal rests on
    // segment 5 not being there.
    rows.push_back({"a segment replaced that is not there",
                    withRecord(JournalKind::SegmentReplaced,
                               i32(5) + std::string("\x01\0\0\0\x02\0\0\0", 8) + std::string(80, '\0')),
                    JournalVerdict::Damaged});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto read = dataset::ReadJournal(row.bytes);
        EXPECT_EQ(read.verdict, row.verdict);
        // A refused journal hands over no partly replayed pass, and gives exactly one finding to
        // say why.
        EXPECT_FALSE(read.pass);
        ASSERT_EQ(read.findings.size(), 1u);
        EXPECT_FALSE(read.findings[0].message.empty());
    }
    // The same faulty record followed by another is damage too, never a torn tail.
    const std::string trailing = withRecord(JournalKind::Page, std::string(1, '\x09')) +
                                 dataset::EncodeRecord(JournalKind::Saved, "");
    EXPECT_EQ(dataset::ReadJournal(trailing).verdict, JournalVerdict::Damaged);
}

// Gives each test a folder under the system's temporary one, named by process id so that runs side
// by side do not share it. It is removed before the test as well as after, in case an earlier
// process left one under the same id.
class JournalFileTest : public ::testing::Test {
protected:
    JournalFileTest() : folder_(std::filesystem::temp_directory_path() / ("journal-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(folder_);
    }
    ~JournalFileTest() override { std::filesystem::remove_all(folder_); }

    static unsigned ModeOf(const std::filesystem::path& path)
    {
        // The zeroed status makes a failed lstat read as mode 0, which matches none of the
        // expected modes. lstat reports on a link itself, not on its target.
        struct stat status {};
        ::lstat(path.c_str(), &status);
        // Drops the file type bits: a regular file's 0100600 becomes 0600.
        return status.st_mode & 0777;
    }

    std::filesystem::path folder_;
};

TEST_F(JournalFileTest, APrivateFileInAPrivateFolderGoesOnAfterItsTornTail)
{
    // Neither level exists yet, so preparing the folder has to create the parents too.
    const auto folder = folder_ / "data" / "sorvanta";
    ASSERT_FALSE(dataset::PrepareJournalFolder(folder));
    EXPECT_EQ(ModeOf(folder), 0700u);
    const auto path = folder / dataset::kJournalName;
    SmallPass live;
    {
        auto file = dataset::JournalFile::Begin(path, 1767225600);
        ASSERT_TRUE(file);
        // The file gets its header from Begin, so the Recorder's is removed or it would be there
        // twice. From here on the recorded ends no longer fit these bytes.
        live.journal.bytes.erase(0, dataset::kJournalHeaderBytes);
        file->Append(live.journal.bytes, Durability::Soon);
        EXPECT_FALSE(file->Failure());
    }
    EXPECT_EQ(ModeOf(path), 0600u);
    // A stop in the middle of a record: three bytes of the next one.
    {
        // The stream is closed at the end of this block, so the three bytes are in the file before
        // it is read.
        std::ofstream torn(path, std::ios::binary | std::ios::app);
        torn << dataset::EncodeRecord(JournalKind::Saved, "").substr(0, 3);
    }
    auto read = dataset::ReadJournalFile(path);
    ASSERT_TRUE(read.exists);
    ASSERT_FALSE(read.failure);
    const auto replayed = dataset::ReadJournal(read.bytes);
    ASSERT_EQ(replayed.verdict, JournalVerdict::Read);
    EXPECT_TRUE(replayed.pass->tornTail);
    // The length up to the end of the last whole record, without the three torn bytes. Continue
    // needs it so that the next record follows a whole one.
    const auto whole = dataset::kJournalHeaderBytes + live.journal.bytes.size();
    {
        auto file = dataset::JournalFile::Continue(path, whole);
        ASSERT_TRUE(file);
        dataset::WorkState state;
        // The state borrows the file through a bare pointer, so the file is declared first and
        // outlives it.
        state.journal = file.get();
        dataset::NoteSaved(state);
    }
    const auto again = dataset::ReadJournal(dataset::ReadJournalFile(path).bytes);
    ASSERT_EQ(again.verdict, JournalVerdict::Read);
    EXPECT_FALSE(again.pass->tornTail);
    EXPECT_TRUE(again.pass->saved);
    EXPECT_EQ(again.pass->parts, live.pass.Parts());
}

TEST_F(JournalFileTest, AWiderFolderIsMadePrivateAndAJournalSetAsideKeepsItsBytes)
{
    // The folder exists beforehand, and its mode is set explicitly so that the umask does not
    // decide it.
    std::filesystem::create_directories(folder_);
    ::chmod(folder_.c_str(), 0755);
    ASSERT_FALSE(dataset::PrepareJournalFolder(folder_));
    EXPECT_EQ(ModeOf(folder_), 0700u);
    const auto path = folder_ / dataset::kJournalName;
    // The temporary stream closes at the end of the statement, so the text is written before the
    // file is moved.
    std::ofstream(path, std::ios::binary) << "not a journal";
    const auto aside = dataset::SetJournalAside(path, "damaged");
    ASSERT_TRUE(aside);
    EXPECT_FALSE(std::filesystem::exists(path));
    // The reason passed in becomes part of the name. What follows the hyphen is left unchecked.
    EXPECT_NE(aside->filename().string().find("pass.journal.damaged-"), std::string::npos);
    EXPECT_EQ(dataset::ReadJournalFile(*aside).bytes, "not a journal");
    // A link in the journal's place is not followed.
    std::filesystem::create_symlink(*aside, path);
    const auto linked = dataset::ReadJournalFile(path);
    // The link leads to a readable file, so the failure comes from the link itself. It is reported
    // as existing, which keeps it apart from a journal that is absent.
    EXPECT_TRUE(linked.exists);
    EXPECT_TRUE(linked.failure);
}

}  // namespace
