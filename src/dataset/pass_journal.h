#pragma once
// The journal of a pass: every change of the work state and of the pass's parts as one record,
// so that a pass stopped by anything comes back as it stood. A record carries the values a change
// left, never the step that made them, so replaying is assigning and needs no GIS.
//
// The bytes: a header (the magic "SVJOURNL", a version of 2 bytes, the pass's start time of 8),
// then records, each a length of 4 bytes, a CRC-32 of 4 over the kind and the payload, the kind
// (1 byte) and the payload; little-endian throughout. A last record that the file's end cuts, or
// whose checksum fails, was torn by a stop in the middle of its write and is dropped; a fault
// anywhere before it is damage.

#include "dataset/finding.h"
#include "dataset/pass_model.h"
#include "dataset/work_state.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dataset {

inline constexpr std::string_view kJournalMagic = "SVJOURNL";
inline constexpr std::uint16_t kJournalVersion = 1;
inline constexpr std::size_t kJournalHeaderBytes = 8 + 2 + 8;
inline constexpr std::size_t kRecordHeaderBytes = 4 + 4 + 1;
// A kept segment of the most points is the largest record (48 bytes a point); a pass's journal
// is bounded by a generous multiple of its records.
inline constexpr std::size_t kMaxJournalRecordBytes = 2u << 20;
inline constexpr std::size_t kMaxJournalBytes = 256u << 20;

enum class JournalKind : std::uint8_t {
    State = 1,           // the work state's counts and numbers
    CoordinateSystem,    // the system's name
    Point,               // entry n of the point table, and the table's size after it
    Location,            // end point n's location code, and the table's size after it
    SegmentPoints,       // segment k's point count, and the table's size after it
    EndPointsStarted,    // an end point capture began: its tables afresh, no end points
    Corners,             // the four corners converted
    EndPoints,           // the end points converted
    SegmentKept,         // a segment converted and kept
    SegmentsCleared,     // the sheet number confirmed: the segments went
    PartsCleared,        // every part went
    Page,                // the page the pass turned to
    Saved,               // the pass was saved: the journal is finished
    Tracing,             // a trace began (1) or was finished or discarded (0)
    // A sheet opened again, and its corrections. Opened starts the pass afresh (its records, up to
    // a state, are the whole pass); a correction is replayed through the operation that made it
    // (pass_corrections.h), which needs no GIS either.
    Opened,              // the file the sheet was read from
    SheetShown,          // back at the main window with the sheet
    Retrace,             // the segment the next kept one replaces (0: none)
    SegmentDeleted,      // segment n
    EndPointLocationSet, // end point n, its code
    EndPointElevationSet,  // end point n, its elevation
    EndPointMoved,       // end point n, its map position and its conversion
    SegmentReplaced,     // segment n, by the segment traced again
    PointTableSettled,   // the point table's counts made good again
    TraceClosed,         // the trace ended with Esc: it waits to be kept or discarded
};

// How soon a record must be on the disk: a kept step or a page turn before the call returns,
// a traced point within a second.
enum class Durability { Now, Soon };

// What hears the pass's changes (the journal's file, or a test's recorder).
class JournalSink {
public:
    virtual ~JournalSink() = default;
    // One record's bytes, as EncodeRecord makes them.
    virtual void Append(std::string_view record, Durability durability) = 0;
};

// The journal's header and one record, as written.
std::string EncodeHeader(std::int64_t startedAt);
std::string EncodeRecord(JournalKind kind, std::string_view payload);

// The notes of a change, each sent to the state's journal when it has one. The values are read
// from the state and the parts as the change left them. A step's records but the last are sent
// Soon and its last one Now (a state record, or the page), so that one flush makes it durable.
void NoteState(const WorkState& state, Durability durability = Durability::Now);
void NotePoint(const WorkState& state, std::size_t entry, Durability durability = Durability::Now);
void NoteLocation(const WorkState& state, std::size_t endPoint, Durability durability = Durability::Soon);
void NoteSegmentPoints(const WorkState& state, std::size_t segment, Durability durability = Durability::Now);
void NoteEndPointsStarted(const WorkState& state);  // Now: it ends its step
void NoteCorners(const WorkState& state, const Corners& corners);
void NoteEndPoints(const WorkState& state, const std::vector<EndPoint>& endPoints);  // Soon: a state follows
void NoteSegmentKept(const WorkState& state, const Segment& segment);  // Soon: a state follows
void NoteSegmentsCleared(const WorkState& state);  // Soon: a state follows
void NotePartsCleared(const WorkState& state);
// A page turn: the page's number, and the page inputs as they stand (the numbers, the system).
void NotePage(const WorkState& state, int page);
void NoteSaved(const WorkState& state);
// A trace began (its points follow) or was finished or discarded; Soon.
void NoteTracing(const WorkState& state, bool underWay);
// A trace ended with Esc: finished, its confirmation waits (kept or discarded next); Soon.
void NoteTraceClosed(const WorkState& state);

// A sheet opened again: the whole pass as it stands, the file it came from; the last record Now.
void NoteOpenedSheet(const WorkState& state, const PassParts& parts, std::string_view path);
// Back at the main window with a sheet opened again (from the segment page); Now.
void NoteSheetShown(const WorkState& state);
// The segment the next kept one takes the place of; none: kept segments follow the last. Soon.
void NoteRetrace(const WorkState& state, std::optional<int> segment);
// The corrections (pass_corrections.h), each once made; Now.
void NoteSegmentDeleted(const WorkState& state, int segment);
void NoteEndPointLocationSet(const WorkState& state, int endPoint, int locationCode);
void NoteEndPointElevationSet(const WorkState& state, int endPoint, double elevation);
void NoteEndPointMoved(const WorkState& state, int endPoint, const geometry::MapPoint& at, const Position& converted);
void NoteSegmentReplaced(const WorkState& state, int segment, const Segment& traced);
void NotePointTableSettled(const WorkState& state);  // Soon: a page turn follows

// A journal read back: the pass as its last whole record left it.
struct ReplayedPass {
    std::int64_t startedAt = 0;  // seconds since 1970
    WorkState state;
    PassParts parts;
    int page = 0;           // the last page turned to; 0 before the first turn
    bool saved = false;     // the pass was saved after all
    bool tracing = false;   // a segment was being traced: its points so far are in the state
    bool traceClosed = false;  // a trace had ended with Esc, neither kept nor discarded yet
    std::string opened;     // the file of a sheet opened again; empty for a pass from Begin
    int retrace = 0;        // the segment the next kept one replaces; 0: none
    std::size_t records = 0;
    std::size_t wholeBytes = 0;  // the header and the whole records: where the next record goes
    bool tornTail = false;       // a torn last record was dropped
};

enum class JournalVerdict { Read, OtherVersion, Damaged };

struct JournalReadResult {
    JournalVerdict verdict = JournalVerdict::Damaged;
    std::optional<ReplayedPass> pass;  // only when Read
    std::vector<Finding> findings;     // line = the record's number (0 the header), column = its byte offset
};

// Reads a journal's bytes strictly: every record's length, checksum, kind and payload size, and
// every value in the bounds of the work state (entries, counts, codes, finite positions).
JournalReadResult ReadJournal(std::string_view bytes);

}  // namespace dataset
