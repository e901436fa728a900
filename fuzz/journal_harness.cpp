/*
 * Holds the journal reader to rules that must be true of whatever bytes come in, and makes the
 * journals the fuzzer starts from. RunJournalInput reads the input once, tests the refusal or the
 * pass that came out, then reads the whole records alone and compares the two passes. JournalSeeds
 * works the other way: PlaySamplePass drives a WorkState and its PassModel, the notes go through
 * state.journal into a Recorder, and the recorded bytes are then copied and spoilt. The Recorder
 * has to be attached before the first step is played, for it holds only what is appended to it.
 */
#include "journal_harness.h"

#include "dataset/pass_corrections.h"
#include "dataset/pass_journal.h"

#include <algorithm>

namespace journal_fuzz {
namespace {

// A journal in memory. It starts with an encoded header, so the bytes form a journal even before
// the first record, and it ignores the durability because nothing goes to disk.
struct Recorder final : dataset::JournalSink {
    std::string bytes = dataset::EncodeHeader(1767225600);
    void Append(std::string_view record, dataset::Durability) override { bytes.append(record); }
};

}  // namespace

JournalRun RunJournalInput(std::string_view bytes)
{
    JournalRun run;
    const dataset::JournalReadResult result = dataset::ReadJournal(bytes);
    run.read = result.pass.has_value();
    // The optional, the verdict and the findings tell one outcome three times. This check also
    // lets the refusal branch call front(): without a pass, the list cannot be empty past here.
    if (run.read != (result.verdict == dataset::JournalVerdict::Read) || run.read != result.findings.empty()) {
        run.broken = "a pass came out with findings, or none without";
        return run;
    }
    if (!run.read) {
        const dataset::Finding& finding = result.findings.front();
        // The column is a byte offset into the input. The limit is at least 1 so that a refusal of
        // empty input can name column 0; with 20 bytes the last column allowed is 19.
        if (result.findings.size() != 1 || finding.message.empty() || finding.line < 0 || finding.column < 0 ||
            static_cast<std::size_t>(finding.column) >= std::max<std::size_t>(bytes.size(), 1))
            run.broken = "a refusal that names no record inside the input: " + finding.message;
        return run;
    }
    const dataset::ReplayedPass& pass = *result.pass;
    const dataset::WorkState& state = pass.state;
    if (state.gPoints.Size() > 32768 || state.gEndPointLocation.Size() > 256 || state.gSegmentPointCount.Size() > 257 ||
        pass.parts.segments.size() > 255 || pass.parts.endPoints.size() > 255 ||
        state.gEndPointCount > state.gPoints.Size()) {
        run.broken = "a pass larger than any pass can be";
        return run;
    }
    // With 100 bytes of input, 97 whole bytes need a torn tail and 100 need none. The first
    // comparison is needed for a count such as 120 with tornTail set, which the second would let
    // through.
    if (pass.wholeBytes > bytes.size() || pass.tornTail == (pass.wholeBytes == bytes.size())) {
        run.broken = "the whole records do not end where the torn tail begins";
        return run;
    }
    const dataset::JournalReadResult again = dataset::ReadJournal(bytes.substr(0, pass.wholeBytes));
    if (!again.pass || again.pass->tornTail || again.pass->records != pass.records ||
        again.pass->parts != pass.parts || again.pass->page != pass.page)
        run.broken = "the whole records alone give another pass";
    return run;
}

// The note functions get the state and an index, not the value, so each table is grown, then
// written, then noted.
void PlaySamplePass(dataset::WorkState& state, dataset::PassModel& pass, bool saved)
{
    state.ResetForPass();
    pass.SetSheet(3, 17);
    state.gCoordinateSystemIndex = 8;
    state.gCoordinateSystem = "19座標系 IX";
    dataset::NotePage(state, 3);
    pass.ReplaceCorners({{{34.5, 135.5, 0}, {34.5, 135.75, 0}, {34.75, 135.75, 0}, {34.75, 135.5, 0}}});
    state.gCornersDone = true;
    dataset::NotePage(state, 5);
    pass.StartEndPoints();
    // Points count from 1: the first is (-1000, 2000, 10), the second (-2000, 4000, 20).
    for (std::size_t n = 1; n <= 2; ++n) {
        state.gPoints.Grow(n);
        state.gPoints[n] = {-1000.0 * static_cast<double>(n), 2000.0 * static_cast<double>(n),
                            10.0 * static_cast<double>(n)};
        state.gEndPointLocation.Grow(n);
        state.gEndPointLocation[n] = static_cast<std::uint8_t>(n);
        ++state.gEndPointCount;
        dataset::NotePoint(state, n);
        dataset::NoteLocation(state, n);
        dataset::NoteState(state);
    }
    pass.SetEndPoints({{1, {34.75, 135.5, 12.5}, 1, 0}, {2, {34.8, 135.6, 5}, 2, 0}});
    dataset::NotePage(state, 6);
    state.gSegmentPointCount.Grow(1);
    state.gSegmentPointCount[1] = 3;
    // Points 1 and 2 are the end points, so the segment takes 3 to 5. Growing to 6 also makes room
    // for the second segment's point, written below without another Grow.
    state.gPoints.Grow(6);
    for (std::size_t n = 3; n <= 5; ++n) {
        state.gPoints[n] = {1.0 * static_cast<double>(n), 2.0 * static_cast<double>(n), -99};
        dataset::NotePoint(state, n, dataset::Durability::Soon);
    }
    dataset::NoteSegmentPoints(state, 1);
    // Three entries, as gSegmentPointCount[1] says; the first and last repeat the converted
    // positions of end points 1 and 2.
    pass.KeepSegment({1,
                      {{3, 17, 1, 1, {34.75, 135.5, 12.5}, 0},
                       {3, 17, 0, -1, {34.76, 135.52, -99}, 0},
                       {3, 17, -2, 2, {34.8, 135.6, 5}, 0}}});
    if (saved) {
        dataset::NoteSaved(state);
        return;
    }
    state.gSegmentPointCount.Grow(2);
    state.gSegmentPointCount[2] = 2;
    state.gPoints[6] = {7, 8, -99};
    dataset::NotePoint(state, 6, dataset::Durability::Soon);
    dataset::NoteSegmentPoints(state, 2, dataset::Durability::Soon);
}

std::vector<JournalSeed> JournalSeeds()
{
    dataset::WorkState state;
    dataset::PassModel pass(state);
    Recorder journal;
    state.journal = &journal;
    PlaySamplePass(state, pass, true);
    const std::string& whole = journal.bytes;
    std::string flipped = whole;
    // The first record's kind: its checksum fails, with records after it.
    flipped[dataset::kJournalHeaderBytes + dataset::kRecordHeaderBytes - 1] ^= 0x10;
    std::string otherVersion = whole;
    // The byte right after the magic.
    otherVersion[dataset::kJournalMagic.size()] = 2;
    // The same pass saved, opened again and corrected in each way, a retrace chosen and a trace
    // closed on the segment page.
    dataset::WorkState opened = state;
    dataset::PassModel sheet(opened);
    sheet.SetParts(pass.Parts());
    Recorder corrected;
    // The copied state still points to the first Recorder. Without this line the corrections would
    // be appended there and show up in `whole`, which is a reference to its bytes.
    opened.journal = &corrected;
    dataset::SettlePointTable(sheet);
    dataset::NoteOpenedSheet(opened, sheet.Parts(), "sheet.dat");
    // End point 1 goes from location 1 to 4, end point 2 from elevation 5 to 7.5, then end point 1
    // moves from (-1000, 2000) to (-900, 1900).
    dataset::SetEndPointLocation(sheet, 1, 4);
    dataset::SetEndPointElevation(sheet, 2, 7.5);
    dataset::MoveEndPoint(sheet, 1, {-900, 1900, 12.5}, {34.7501, 135.5001, 12.5});
    dataset::NoteSheetShown(opened);
    sheet.RetraceOnKeep(1);
    dataset::NotePage(opened, 6);
    dataset::NoteTraceClosed(opened);
    return {{"pass", whole},
            {"pass-torn", whole.substr(0, whole.size() - 3)},
            {"pass-flipped", flipped},
            {"pass-version-2", otherVersion},
            {"sheet-corrected", corrected.bytes}};
}

}  // namespace journal_fuzz
