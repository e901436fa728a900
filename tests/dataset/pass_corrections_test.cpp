// A saved sheet opened again and corrected: unchanged it saves as the file read; corrected, as a
// fresh pass with the corrected content saves; the work state keeps counting what the parts hold.

#include "dataset/dataset_reader.h"
#include "dataset/line_layouts.h"
#include "dataset/pass_corrections.h"
#include "dataset/pass_journal.h"
#include "support/dataset_samples.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using dataset::PassModel;
using dataset::Sheet;
using dataset::WorkState;

// For bytes that have to read without a finding. A finding only records a failure, but a missing
// sheet throws at value().
Sheet Read(const std::string& bytes)
{
    dataset::ReadResult read = dataset::ReadDataset(bytes);
    EXPECT_THAT(read.findings, testing::IsEmpty());
    return read.sheet.value();
}

// Map positions a GIS could have given: a distinct one for every part, the ends copies of their
// end points' as a pass holds them.
dataset::PassPositions PositionsFor(const Sheet& sheet)
{
    // Longitude becomes x and latitude y, scaled by 1000. The end points go first because the
    // segments' ends are looked up among them.
    dataset::PassPositions positions;
    for (const dataset::EndPoint& e : sheet.endPoints)
        positions.endPoints.push_back({e.position.longitude * 1000, e.position.latitude * 1000, e.position.height});
    for (const dataset::Segment& s : sheet.segments) {
        auto& run = positions.segments.emplace_back();
        for (const dataset::SegmentPoint& p : s.points) {
            // The end point number is signed and counts from 1, with 0 for an inner point: both 3
            // and -3 take endPoints[2], and 0 gets a position of its own.
            const int n = std::abs(p.endPointNumber);
            run.push_back(n != 0 ? positions.endPoints[n - 1]
                                 : geometry::MapPoint{p.position.longitude * 1000, p.position.latitude * 1000,
                                                      p.position.height});
        }
    }
    return positions;
}

// The file a fresh pass with this content writes, step by step as the pages drive the pass.
std::string FreshPassBytes(const Sheet& sheet)
{
    // Has a work state of its own, so nothing of the opened pass can leak into the expected bytes.
    WorkState state;
    PassModel pass(state);
    state.gCoordinateSystem = sheet.coordinateSystem;
    pass.SetSheet(static_cast<std::int16_t>(sheet.column), static_cast<std::int16_t>(sheet.row));
    pass.ReplaceCorners(sheet.corners);
    pass.StartEndPoints();
    // The count is a single byte, which the limit of 255 end points just fits. It is set before
    // the end points themselves are handed over.
    state.gEndPointCount = static_cast<std::uint8_t>(sheet.endPoints.size());
    pass.SetEndPoints(dataset::PartsOf(sheet).endPoints);
    for (std::size_t k = 0; k < sheet.segments.size(); ++k) {
        // The table counts from 1, so the segment at index 0 fills entry 1. Its entry is in place
        // before KeepSegment is called, as after a trace.
        state.gSegmentPointCount.Grow(k + 1);
        state.gSegmentPointCount[k + 1] = static_cast<std::int16_t>(sheet.segments[k].points.size());
        pass.KeepSegment(dataset::PartsOf(sheet).segments[k]);
    }
    return pass.FileBytes().value();
}

// Holds one sheet three ways: the bytes as read, the sheet parsed from them, and the pass that
// took it over. A case corrects the pass and builds its expectation from the other two, which stay
// as they were read.
class OpenedSheet : public testing::Test {
protected:
    void Open(const std::string& bytes)
    {
        read = bytes;
        sheet = Read(bytes);
        // 5 is the coordinate system index handed to the pass, which a case below looks for in the
        // work state.
        ASSERT_TRUE(dataset::TakeSheet(pass, sheet, PositionsFor(sheet), 5));
    }
    // A pass that cannot give a file yields the placeholder, so a comparison fails with readable
    // text instead of an exception.
    std::string Saved() const { return pass.FileBytes().value_or("(not whole)"); }
    // The work state counts the parts and holds their positions in the pass's order.
    void ExpectCountsTrue() const
    {
        EXPECT_TRUE(pass.CountsAgree());
        // The total takes in the end points and every segment point, the segments' ends included
        // although they repeat end points: 5 end points with segments of 4 and 3 points make 12.
        std::size_t points = pass.Parts().endPoints.size();
        for (std::size_t k = 0; k < pass.Parts().segments.size(); ++k) {
            EXPECT_EQ(state.gSegmentPointCount[k + 1], static_cast<int>(pass.Parts().segments[k].points.size()));
            points += pass.Parts().segments[k].points.size();
        }
        EXPECT_EQ(state.gPointCount, static_cast<int>(points));
    }

    std::string read;
    Sheet sheet;
    WorkState state;
    // Declared after state, which it works on and which therefore has to be constructed first.
    PassModel pass{state};
};

TEST_F(OpenedSheet, SavedUnchangedIsTheFileRead)
{
    for (const std::string& bytes :
         {testing_support::SampleSheetPassBytes(), testing_support::GeneratedSheetBytes(0, 0),
          testing_support::GeneratedSheetBytes(2, 1, 1000)}) {
        // The same pass takes the three sheets one after another, so each must fully replace the
        // one before.
        Open(bytes);
        EXPECT_EQ(Saved(), read);
        ExpectCountsTrue();
        EXPECT_TRUE(state.gCornersDone);
        EXPECT_EQ(state.gCoordinateSystemIndex, 5);
        EXPECT_EQ(state.gAreaColumn, sheet.column);
    }
    EXPECT_EQ(state.gEndPointCount, 255) << "the last sheet is at the end point limit";
}

// The sample sheet's file with segment 1's lines gone and the later numbers one lower, edited as
// text: the count line and the segment number field.
TEST_F(OpenedSheet, ADeletedSegmentsLinesGoAndTheLaterOnesAreNumberedOneLower)
{
    Open(testing_support::SampleSheetPassBytes());
    // A segment has one line for each point, so this is how many lines have to go.
    const std::size_t firstLines = sheet.segments[0].points.size();
    ASSERT_EQ(sheet.segments.size(), 3u);

    ASSERT_TRUE(dataset::DeleteSegment(pass, 1));

    std::vector<std::string> lines;
    // Splits at each CRLF and leaves the CRLF out; the join further down puts one back after every
    // line.
    for (std::size_t at = 0, end; (end = read.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(read.substr(at, end - at));
    // The line just before [Data] holds the segment count, and segment 1's lines follow directly
    // after it.
    const auto data = std::find(lines.begin(), lines.end(), "[Data]") - lines.begin();
    ASSERT_EQ(lines[data - 1], " 3 ");
    lines[data - 1] = " 2 ";
    lines.erase(lines.begin() + data + 1, lines.begin() + data + 1 + static_cast<long>(firstLines));
    // Column counts from 1 and string indexes from 0, hence the 1 taken off. The number's single
    // digit is the third character of its field, at column + 2.
    const auto column = static_cast<std::size_t>(dataset::kSegmentLine.Column(3) - 1);
    for (auto line = lines.begin() + data + 1; line != lines.end(); ++line) {
        const char digit = (*line)[column + 2];
        // With segment 1 gone only 2 and 3 can remain, so lowering the character by one is enough:
        // '3' becomes '2', with no borrow from a neighbouring digit.
        ASSERT_TRUE(digit == '2' || digit == '3') << *line;
        (*line)[column + 2] = static_cast<char>(digit - 1);
    }
    std::string expected;
    for (const std::string& line : lines)
        expected += line + "\r\n";
    EXPECT_EQ(Saved(), expected);
    ExpectCountsTrue();
}

// One correction told twice: as the call on the pass and as a plain edit of the sheet's content.
// The case holds if both lead to the same bytes.
struct Correction {
    const char* name;
    std::function<bool(PassModel&)> correct;  // on the opened sheet
    std::function<void(Sheet&)> content;      // what a fresh pass is given instead
};
// GoogleTest finds this overload by argument lookup and shows the name in its messages; otherwise
// it would print the struct's raw bytes.
void PrintTo(const Correction& c, std::ostream* out) { *out << c.name; }

// The generated sheet at the limits, its points shared out thinly: 255 end points, 255 segments.
class SheetCorrection : public OpenedSheet, public testing::WithParamInterface<Correction> {};

// Numbers follow the order from 1 without gaps, so this has to run after a segment is erased from
// anywhere but the end.
void Renumber(Sheet& sheet)
{
    for (std::size_t k = 0; k < sheet.segments.size(); ++k)
        sheet.segments[k].number = static_cast<int>(k + 1);
}

// Segment ends carry copies of their end point's code and position, under its number with either
// sign. An edit of an end point's content has to reach these copies too.
template <class Change>
void ForEndsOf(Sheet& sheet, int endPoint, Change change)
{
    for (dataset::Segment& s : sheet.segments)
        for (dataset::SegmentPoint& p : s.points)
            if (p.endPointNumber == endPoint || p.endPointNumber == -endPoint)
                change(p);
}

// Segment 7's ends, traced again through one new inner point; its ends as converted lie a
// hair off the end points' positions as read, as a conversion back and forth leaves them.
dataset::Segment Retraced(const Sheet& sheet, int number)
{
    // The shifts below are there to be undone: the cases expect the ends to be saved at their end
    // points' own positions, and only the inner point to be new.
    dataset::Segment segment = dataset::PartsOf(sheet).segments[static_cast<std::size_t>(number - 1)];
    dataset::SegmentPoint first = segment.points.front(), last = segment.points.back();
    first.position.latitude += 1e-12;
    last.position.longitude -= 1e-12;
    dataset::SegmentPoint inner{first.sheetColumn, first.sheetRow, 0, -1, {36.01, 139.51, 88.5}, 0};
    segment.points = {first, inner, last};
    return segment;
}

// Leaves the work state as a finished trace does and then keeps the segment. The order matters:
// the points and their count stand behind the kept segments before KeepSegment is called.
void KeepAsTraced(PassModel& pass, dataset::Segment segment)
{
    WorkState& state = pass.State();
    // One past the kept segments, also for a retrace: on a sheet with 255 segments the traced one
    // waits as entry 256 until it takes its place.
    const auto next = static_cast<std::size_t>(state.gSegmentCount + 1);
    // What the trace leaves behind the kept segments before the page keeps it.
    state.gPoints.Grow(static_cast<std::size_t>(state.gPointCount) + segment.points.size());
    // The points go behind those counted so far: with 1000 counted and three traced, the loop
    // below notes entries 1001 to 1003.
    state.gSegmentPointCount.Grow(next);
    state.gSegmentPointCount[next] = static_cast<std::int16_t>(segment.points.size());
    // Journaled as the trace journals its points.
    for (std::size_t n = static_cast<std::size_t>(state.gPointCount) + 1; n <= state.gPoints.Size(); ++n)
        dataset::NotePoint(state, n, dataset::Durability::Soon);
    dataset::NoteSegmentPoints(state, next);
    // The traced number is the next free one even when a segment is traced again; the place it
    // goes to comes from RetraceOnKeep.
    segment.number = static_cast<int>(next);
    pass.KeepSegment(std::move(segment));
}

TEST_P(SheetCorrection, SavesAsAFreshPassWithTheCorrectedContent)
{
    Open(testing_support::GeneratedSheetBytes(1, 1, 2000));
    // Makes sure that 255 in the table below really is the last segment.
    ASSERT_EQ(sheet.segments.size(), 255u);

    ASSERT_TRUE(GetParam().correct(pass));

    // Copied from the sheet as read, not from the corrected pass, so the expected content owes
    // nothing to the functions under test.
    Sheet corrected = sheet;
    GetParam().content(corrected);
    EXPECT_EQ(Saved(), FreshPassBytes(corrected));
    ExpectCountsTrue();
}

// The calls on the pass count from 1 and the vectors from 0: segment 100 is begin() + 99 and end
// point 20 is endPoints[19]. DeleteLast needs no Renumber, since no later segment moves up.
INSTANTIATE_TEST_SUITE_P(
    Limits, SheetCorrection,
    testing::Values(
        Correction{"DeleteFirst", [](PassModel& p) { return dataset::DeleteSegment(p, 1); },
                   [](Sheet& s) { s.segments.erase(s.segments.begin()); Renumber(s); }},
        Correction{"DeleteLast", [](PassModel& p) { return dataset::DeleteSegment(p, 255); },
                   [](Sheet& s) { s.segments.pop_back(); }},
        Correction{"DeleteMiddle", [](PassModel& p) { return dataset::DeleteSegment(p, 100); },
                   [](Sheet& s) { s.segments.erase(s.segments.begin() + 99); Renumber(s); }},
        Correction{"LocationCode", [](PassModel& p) { return dataset::SetEndPointLocation(p, 20, 3); },
                   [](Sheet& s) {
                       s.endPoints[19].locationCode = 3;
                       ForEndsOf(s, 20, [](dataset::SegmentPoint& e) { e.locationCode = 3; });
                   }},
        Correction{"Elevation", [](PassModel& p) { return dataset::SetEndPointElevation(p, 255, 1234.5); },
                   [](Sheet& s) {
                       s.endPoints[254].position.height = 1234.5;
                       ForEndsOf(s, 255, [](dataset::SegmentPoint& e) { e.position.height = 1234.5; });
                   }},
        Correction{"Move",
                   [](PassModel& p) { return dataset::MoveEndPoint(p, 1, {1, 2, 3}, {36.00012345, 139.5001, 3}); },
                   [](Sheet& s) {
                       // Only the geographic position shows in the expected content; the map
                       // position {1, 2, 3} belongs to the work state and not to the file.
                       s.endPoints[0].position = {36.00012345, 139.5001, 3};
                       ForEndsOf(s, 1, [](dataset::SegmentPoint& e) { e.position = {36.00012345, 139.5001, 3}; });
                   }}));

TEST_F(OpenedSheet, ASegmentTracedAgainReplacesItsLinesInPlaceAndKeepsItsNumberAndItsEndPointsPositions)
{
    Open(testing_support::GeneratedSheetBytes(0, 1, 1000));
    ASSERT_EQ(state.gSegmentCount, 255) << "a sheet at the segment limit";
    const dataset::Segment again = Retraced(sheet, 7);
    // Has to be chosen before the keep, which would otherwise add a segment; this sheet is already
    // at the limit.
    pass.RetraceOnKeep(7);

    KeepAsTraced(pass, again);

    Sheet corrected = sheet;
    corrected.segments[6].points = dataset::PartsOf(sheet).segments[6].points;
    // The ends are the original ones, without the shift, and only the inner point comes from the
    // new trace.
    corrected.segments[6].points = {corrected.segments[6].points.front(), again.points[1],
                                    corrected.segments[6].points.back()};
    EXPECT_EQ(Saved(), FreshPassBytes(corrected));
    // One keep uses the choice up, so the next segment kept would be an added one.
    EXPECT_FALSE(pass.Retracing());
    ExpectCountsTrue();
    // The map positions are replaced along with the lines: two ends and one inner point.
    EXPECT_EQ(dataset::PositionsOf(state).segments[6].size(), 3u);
}

TEST_F(OpenedSheet, AnAddedSegmentIsNumberedOnFromTheLastAndEndsAtItsEndPointsAsRead)
{
    Open(testing_support::SampleSheetPassBytes());
    state.gPointCount = 0;  // as the save page leaves it
    // Brings the count back to what the parts hold. The new points are placed from gPointCount +
    // 1, so a count left at 0 would put them over the first entries of the table.
    dataset::SettlePointTable(pass);

    dataset::Segment added = Retraced(sheet, 2);
    KeepAsTraced(pass, added);

    Sheet corrected = sheet;
    added = Retraced(sheet, 2);
    // The sheet has three segments, so the added one becomes the fourth, although it runs between
    // segment 2's end points.
    added.number = 4;
    added.points.front().position = sheet.segments[1].points.front().position;
    added.points.back().position = sheet.segments[1].points.back().position;
    corrected.segments.push_back(added);
    EXPECT_EQ(Saved(), FreshPassBytes(corrected));
    ExpectCountsTrue();
}

TEST_F(OpenedSheet, CorrectionsOfNothingChangeNothing)
{
    // Numbers start at 1, so 0 lies below the range; segment 4 and end point 6 lie just past the
    // end of the sample sheet's.
    Open(testing_support::SampleSheetPassBytes());
    EXPECT_FALSE(dataset::DeleteSegment(pass, 0));
    EXPECT_FALSE(dataset::DeleteSegment(pass, 4));
    EXPECT_FALSE(dataset::ReplaceSegment(pass, 4, {}));
    EXPECT_FALSE(dataset::SetEndPointLocation(pass, 6, 1));
    EXPECT_FALSE(dataset::SetEndPointElevation(pass, 0, 1));
    EXPECT_FALSE(dataset::MoveEndPoint(pass, 6, {}, {}));
    EXPECT_EQ(Saved(), read);

    dataset::PassPositions tooFew = PositionsFor(sheet);
    // One position short in the last segment. The sheet has to be refused as a whole, so the pass
    // must be left without lines.
    tooFew.segments.back().pop_back();
    WorkState other;
    PassModel untouched(other);
    EXPECT_FALSE(dataset::TakeSheet(untouched, sheet, tooFew, 0));
    EXPECT_FALSE(untouched.HasLines());
}

// The journal of a sheet opened at the limits and corrected: read back, it is the pass as it
// stands, table for table, and the file it saves; a correction is one small record.
TEST_F(OpenedSheet, ItsJournalGivesTheSheetOpenedAndEveryCorrectionBack)
{
    // Keeps the journal in memory, starting with the header the reader needs in front of the
    // records. Durability is ignored, as nothing goes to a disk, and the largest record is
    // remembered for the size check.
    struct Kept final : dataset::JournalSink {
        std::string bytes = dataset::EncodeHeader(1767225600);
        std::size_t largest = 0;
        void Append(std::string_view record, dataset::Durability) override
        {
            bytes.append(record);
            largest = std::max(largest, record.size());
        }
    } journal;
    Open(testing_support::GeneratedSheetBytes(1, 1, 2000));
    // Attached only after the sheet is open, so the journal holds the opened sheet as
    // NoteOpenedSheet writes it and after that only the corrections.
    state.journal = &journal;
    dataset::NoteOpenedSheet(state, pass.Parts(), "/home/user/シート.dat");
    // A sheet at the limits must not go out as one oversized record.
    EXPECT_LE(journal.largest, dataset::kMaxJournalRecordBytes);
    const std::size_t opened = journal.bytes.size();

    ASSERT_TRUE(dataset::DeleteSegment(pass, 100));
    ASSERT_TRUE(dataset::SetEndPointLocation(pass, 20, 3));
    ASSERT_TRUE(dataset::SetEndPointElevation(pass, 255, 1234.5));
    ASSERT_TRUE(dataset::MoveEndPoint(pass, 1, {1, 2, 3}, {36.00012345, 139.5001, 3}));
    // Deleting segment 100 left the lower numbers alone, so 7 still means the segment that was 7
    // in the sheet as read.
    pass.RetraceOnKeep(7);
    KeepAsTraced(pass, Retraced(sheet, 7));
    EXPECT_LT(journal.bytes.size() - opened, 1000u) << "the corrections are small records";

    const dataset::JournalReadResult read = dataset::ReadJournal(journal.bytes);
    ASSERT_EQ(read.verdict, dataset::JournalVerdict::Read)
        << (read.findings.empty() ? "" : read.findings[0].message);
    EXPECT_EQ(read.pass->opened, "/home/user/シート.dat");
    EXPECT_EQ(read.pass->page, 0);
    // The retrace of segment 7 was chosen and kept, so none is pending.
    EXPECT_EQ(read.pass->retrace, 0);
    EXPECT_EQ(read.pass->parts, pass.Parts());
    // The journal gives the work state and the parts separately; a pass needs both before it can
    // give the file's bytes.
    WorkState replayed = read.pass->state;
    PassModel again(replayed);
    again.SetParts(read.pass->parts);
    EXPECT_EQ(again.FileBytes(), pass.FileBytes());
    // The sizes are compared first, so the loop over entries 1 to Size() stays within both tables.
    ASSERT_EQ(replayed.gPoints.Size(), state.gPoints.Size());
    for (std::size_t n = 1; n <= state.gPoints.Size(); ++n)
        ASSERT_EQ(replayed.gPoints[n], state.gPoints[n]) << "entry " << n;
    ASSERT_EQ(replayed.gSegmentPointCount.Size(), state.gSegmentPointCount.Size());
    for (std::size_t k = 1; k <= state.gSegmentPointCount.Size(); ++k)
        ASSERT_EQ(replayed.gSegmentPointCount[k], state.gSegmentPointCount[k]) << "segment " << k;
    for (std::size_t n = 1; n <= state.gEndPointCount; ++n)
        ASSERT_EQ(replayed.gEndPointLocation[n], state.gEndPointLocation[n]) << "end point " << n;
    EXPECT_EQ(replayed.gPointCount, state.gPointCount);
    EXPECT_EQ(replayed.gSegmentCount, state.gSegmentCount);
    EXPECT_EQ(replayed.gCoordinateSystemIndex, state.gCoordinateSystemIndex);

    // A retrace chosen and not yet kept comes back chosen.
    pass.RetraceOnKeep(3);
    // No keep follows here, so the choice itself must have gone into the journal, after the
    // earlier one of 7 that was used up.
    EXPECT_EQ(dataset::ReadJournal(journal.bytes).pass->retrace, 3);
}

}  // namespace
