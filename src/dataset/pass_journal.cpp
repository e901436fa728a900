/*
 * Turns the changes made to a pass into a row of checksummed records and rebuilds the pass from
 * them. The Note functions pack their values with Writer and hand them to Send, which appends them
 * to the work state's journal if it has one. ReadJournal checks the header, then each record's
 * length and checksum, lets Apply read the payload with Reader, and has CountsFault test the
 * outcome. Since that test follows every record, table entries must be written before the counts
 * that reach them. A torn last record is dropped; other damage yields a finding and no pass.
 */
#include "dataset/pass_journal.h"

#include "dataset/dataset_reader.h"
#include "dataset/pass_corrections.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace dataset {
namespace {

std::array<std::uint32_t, 256> MakeCrcTable()
{
    // Entry n is what byte n leaves after eight shifts, lowest bit first, with the polynomial in
    // its bit-reversed form. Byte 128 loses seven zero bits, becomes 1, and its last shift leaves
    // 0xEDB88320 itself.
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// CRC-32 (the polynomial of zip and PNG).
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0)
{
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    // Complemented on the way in and out, so an earlier result passed as `crc` carries on where it
    // stopped, and no bytes at all give it back unchanged.
    crc = ~crc;
    for (const char byte : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

// Builds a run of bytes in memory. Each Put gives the writer back, so calls chain in the order the
// bytes are to stand; Reader must ask for the same types in the same order, as nothing in the
// bytes tells them apart.
class Writer {
public:
    // Lowest byte first whatever the machine: a 16-bit 0x0102 goes out as 02 01. The width written
    // is the width of T, which is why callers cast to fixed-width types.
    template <class T>
    Writer& Put(T value)
    {
        using U = std::make_unsigned_t<T>;
        auto bits = static_cast<U>(value);
        for (std::size_t k = 0; k < sizeof(T); ++k)
            bytes_.push_back(static_cast<char>((bits >> (8 * k)) & 0xFFu));
        return *this;
    }
    // A double goes out as its bit pattern and comes back exactly. This overload and the one for
    // bool are chosen over the template, whose make_unsigned_t takes neither type.
    Writer& Put(double value) { return Put(std::bit_cast<std::uint64_t>(value)); }
    Writer& Put(bool value) { return Put(static_cast<std::uint8_t>(value ? 1 : 0)); }
    Writer& Put(const Position& at) { return Put(at.latitude).Put(at.longitude).Put(at.height); }
    Writer& Put(const geometry::MapPoint& at) { return Put(at.x).Put(at.y).Put(at.z); }
    // No length is written, so a text must be the last value of its payload, where Reader::Rest
    // takes all that is left.
    Writer& Text(std::string_view text)
    {
        bytes_.append(text);
        return *this;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Reads a payload; any read past its end, or a value out of its bounds, leaves it failed with
// the first reason.
class Reader {
public:
    // Holds a view only: the bytes must outlive the reader and what Rest returns.
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    template <class T>
    T Get()
    {
        using U = std::make_unsigned_t<T>;
        // A failed read gives 0, so callers can read on and look at Failure once at the end.
        if (!Take(sizeof(T)))
            return T{};
        U bits = 0;
        // Take has already moved at_ past the value, hence the step back by sizeof(T). Without the
        // cast to unsigned char, a byte of 0x80 or more could spread its sign over the higher
        // bits.
        for (std::size_t k = 0; k < sizeof(T); ++k)
            bits |= static_cast<U>(static_cast<unsigned char>(bytes_[at_ - sizeof(T) + k])) << (8 * k);
        return static_cast<T>(bits);
    }
    double Real()
    {
        const double value = std::bit_cast<double>(Get<std::uint64_t>());
        if (!std::isfinite(value))
            Fail("a number that is not finite");
        return value;
    }
    bool Flag()
    {
        const auto value = Get<std::uint8_t>();
        if (value > 1)
            Fail("a flag other than 0 or 1");
        return value == 1;
    }
    template <class T>
    T Within(long long low, long long high, const char* what)
    {
        // The value is returned even when out of range; whoever uses it as a count or an index
        // must look at Failure first.
        const T value = Get<T>();
        if (static_cast<long long>(value) < low || static_cast<long long>(value) > high)
            Fail(std::string(what) + " out of its range");
        return value;
    }
    // Items in braces are evaluated left to right, so the three reads follow the order Writer put
    // them in; arguments of an ordinary call carry no such promise.
    Position Place() { return {Real(), Real(), Real()}; }
    geometry::MapPoint MapPlace() { return {Real(), Real(), Real()}; }
    std::string_view Rest()
    {
        const std::string_view rest = bytes_.substr(at_);
        at_ = bytes_.size();
        return rest;
    }
    // The payload must have been read to its end.
    void End()
    {
        if (at_ != bytes_.size())
            Fail("bytes after the record's values");
    }
    void Fail(std::string reason)
    {
        if (!failure_)
            failure_ = std::move(reason);
    }
    const std::optional<std::string>& Failure() const { return failure_; }

private:
    bool Take(std::size_t count)
    {
        // at_ never passes the end, so the subtraction cannot wrap, where at_ + count could. On a
        // short read the place jumps to the end, and the reads after it fail as well.
        if (bytes_.size() - at_ < count) {
            Fail("a record shorter than its values");
            at_ = bytes_.size();
            return false;
        }
        at_ += count;
        return true;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    std::optional<std::string> failure_;
};

constexpr int kMaxPointTable = 32768;  // entries 1..32767, and room for the next
constexpr int kMaxLocationCode = 8;
constexpr std::size_t kMaxSystemNameBytes = 255;
constexpr int kLastPage = 8;
constexpr std::size_t kMaxPathBytes = 4096;

void Send(const WorkState& state, JournalKind kind, const Writer& payload, Durability durability = Durability::Now)
{
    if (state.journal)
        state.journal->Append(EncodeRecord(kind, payload.Bytes()), durability);
}

void ApplyState(Reader& in, WorkState& state)
{
    // Values land in the state before a failure is known; ReadJournal hands over no pass after
    // one. The counts read without bounds here are held against the tables by CountsFault.
    state.gAreaColumn = in.Get<std::int16_t>();
    state.gAreaRow = in.Get<std::int16_t>();
    state.gCoordinateSystemIndex = in.Within<std::int16_t>(-1, 32767, "the coordinate system's position");
    state.gCornersDone = in.Flag();
    state.gPointCount = in.Within<std::int16_t>(0, kMaxPoints, "the point count");
    state.gEndPointCount = in.Get<std::uint8_t>();
    state.gWorkOverlay = in.Flag();
    state.gUpstreamEndPoint = in.Get<std::uint8_t>();
    state.gDownstreamEndPoint = in.Get<std::uint8_t>();
    state.gTraceFromEndPoint = in.Within<std::int16_t>(0, kMaxEndPoints, "the trace's first end point");
    state.gTraceToEndPoint = in.Within<std::int16_t>(0, kMaxEndPoints, "the trace's last end point");
    state.gSegmentCount = in.Get<std::uint8_t>();
}

// Entry `entry` of a table set, the table's size after it given.
template <class T, class Value>
void SetEntry(Reader& in, GrowableTable<T>& table, int maxEntry, Value value, std::uint16_t entry, std::uint16_t size)
{
    if (entry < 1 || entry > maxEntry)
        in.Fail("an entry out of its table");
    // A size may be one more than the last entry allowed: for the point table, entry 32767 with
    // size 32768 passes.
    if (size < entry || size > maxEntry + 1)
        in.Fail("a table's size short of its entry");
    // Checked before Grow, so a refused size never enlarges the table and a value that failed to
    // read is not stored.
    if (in.Failure())
        return;
    table.Grow(size);
    table[entry] = static_cast<T>(value);
}

EndPoint ReadEndPoint(Reader& in)
{
    EndPoint endPoint;
    endPoint.number = in.Within<std::int32_t>(1, kMaxEndPoints, "an end point's number");
    endPoint.position = in.Place();
    endPoint.locationCode = in.Within<std::int32_t>(0, kMaxLocationCode, "a location code");
    return endPoint;
}

Segment ReadSegment(Reader& in)
{
    Segment segment;
    segment.number = in.Within<std::int32_t>(1, kMaxSegments, "a segment's number");
    const auto count = in.Within<std::uint32_t>(2, kMaxPoints, "a segment's point count");
    // The count must be within its bounds before reserve, or a damaged one would ask for that much
    // memory.
    if (in.Failure())
        return segment;
    segment.points.reserve(count);
    for (std::uint32_t n = 0; n < count && !in.Failure(); ++n) {
        SegmentPoint point;
        point.sheetColumn = in.Within<std::int32_t>(-32768, 32767, "a sheet column");
        point.sheetRow = in.Within<std::int32_t>(-32768, 32767, "a sheet row");
        // Both signs are allowed, as a segment end may hold its end point's number negated; the
        // corrections compare it without its sign.
        point.endPointNumber = in.Within<std::int32_t>(-kMaxEndPoints, kMaxEndPoints, "an end point's number");
        point.locationCode = in.Within<std::int32_t>(-1, kMaxLocationCode, "a location code");
        point.position = in.Place();
        segment.points.push_back(point);
    }
    return segment;
}

// A correction replayed through the operation that made it, its values read to the record's end.
// One that changes nothing, or reaches past the tables, was never made so.
template <class Operation>
void Correct(Reader& in, ReplayedPass& pass, Operation operation)
{
    // The payload is checked to its end before the operation runs, so a record with bytes left
    // over changes nothing.
    in.End();
    if (in.Failure())
        return;
    // The parts are moved into the model and copied back below, also after an exception. Replaying
    // calls the correction's own Note function again, which sends nothing for a state without a
    // journal.
    PassModel model(pass.state);
    model.SetParts(std::move(pass.parts));
    bool made = false;
    try {
        made = operation(model);
    } catch (const std::exception&) {
        in.Fail("a correction past the tables");
    }
    pass.parts = model.Parts();
    if (!made)
        in.Fail("a correction of nothing");
    pass.traceClosed = false;
}

// One record's payload applied to the pass; the reason when it cannot be.
std::optional<std::string> Apply(JournalKind kind, std::string_view payload, ReplayedPass& pass)
{
    Reader in(payload);
    WorkState& state = pass.state;
    switch (kind) {
    case JournalKind::State: ApplyState(in, state); break;
    case JournalKind::CoordinateSystem: {
        const std::string_view name = in.Rest();
        if (name.size() > kMaxSystemNameBytes || name.find('\0') != std::string_view::npos)
            in.Fail("a coordinate system's name too long or holding a NUL");
        else
            state.gCoordinateSystem = name;
        break;
    }
    case JournalKind::Point: {
        const auto entry = in.Get<std::uint16_t>();
        const auto size = in.Get<std::uint16_t>();
        const geometry::MapPoint at = in.MapPlace();
        SetEntry(in, state.gPoints, kMaxPointTable - 1, at, entry, size);
        break;
    }
    case JournalKind::Location: {
        const auto entry = in.Get<std::uint16_t>();
        const auto size = in.Get<std::uint16_t>();
        const auto code = in.Within<std::uint8_t>(0, kMaxLocationCode, "a location code");
        SetEntry(in, state.gEndPointLocation, kMaxEndPoints, code, entry, size);
        break;
    }
    case JournalKind::SegmentPoints: {
        const auto entry = in.Get<std::uint16_t>();
        const auto size = in.Get<std::uint16_t>();
        const auto count = in.Within<std::int16_t>(0, kMaxPoints, "a segment's point count");
        // One entry past the segment limit is allowed, for the points of a segment being traced
        // again when the pass is already full; ReplaceSegment reads its count there.
        SetEntry(in, state.gSegmentPointCount, kMaxSegments + 1, count, entry, size);
        break;
    }
    case JournalKind::EndPointsStarted:
        state.StartEndPointCapture();
        pass.parts.endPoints.clear();
        break;
    case JournalKind::Corners: {
        Corners corners{};
        for (Position& corner : corners)
            corner = in.Place();
        pass.parts.corners = corners;
        break;
    }
    case JournalKind::EndPoints: {
        const auto count = in.Within<std::uint16_t>(0, kMaxEndPoints, "the end point count");
        std::vector<EndPoint> endPoints;
        for (std::uint16_t n = 0; n < count && !in.Failure(); ++n)
            endPoints.push_back(ReadEndPoint(in));
        // The list is replaced whole, so a later record of this kind supersedes an earlier one.
        pass.parts.endPoints = std::move(endPoints);
        break;
    }
    case JournalKind::SegmentKept:
        // Fail does not stop the push below; the pass is given up as soon as Apply returns the
        // reason.
        if (pass.parts.segments.size() >= kMaxSegments)
            in.Fail("more segments than a pass can keep");
        pass.parts.segments.push_back(ReadSegment(in));
        pass.traceClosed = false;
        break;
    case JournalKind::SegmentsCleared: pass.parts.segments.clear(); break;
    case JournalKind::PartsCleared: pass.parts = {}; break;
    case JournalKind::Page: pass.page = in.Within<std::uint8_t>(1, kLastPage, "a page's number"); break;
    case JournalKind::Saved: pass.saved = true; break;
    case JournalKind::Tracing:
        pass.tracing = in.Flag();
        pass.traceClosed = false;
        break;
    // traceClosed holds until a Tracing, SegmentKept, SheetShown or Opened record, or a
    // correction, takes it back.
    case JournalKind::TraceClosed:
        pass.tracing = false;
        pass.traceClosed = true;
        break;
    case JournalKind::Opened: {
        const std::string_view path = in.Rest();
        if (path.empty() || path.size() > kMaxPathBytes || path.find('\0') != std::string_view::npos)
            in.Fail("a file's name empty, too long or holding a NUL");
        // The records up to the next state are the whole pass.
        const ReplayedPass fresh;
        // Starts from a default state, so no table entry or count of the earlier pass lasts into
        // the opened one. NoteOpenedSheet therefore sends this record first and everything else
        // after it.
        pass.state = fresh.state;
        pass.parts = {};
        pass.page = 0;
        pass.tracing = pass.traceClosed = false;
        pass.retrace = 0;
        pass.opened = path;
        break;
    }
    case JournalKind::SheetShown:
        pass.page = 0;
        pass.tracing = pass.traceClosed = false;
        break;
    case JournalKind::Retrace: pass.retrace = in.Within<std::uint8_t>(0, kMaxSegments, "a segment's number"); break;
    case JournalKind::SegmentDeleted: {
        // The number is read without bounds, since DeleteSegment refuses one that does not exist
        // and Correct turns that into a failure.
        const auto n = in.Get<std::int32_t>();
        Correct(in, pass, [n](PassModel& model) { return DeleteSegment(model, n); });
        break;
    }
    case JournalKind::EndPointLocationSet: {
        const auto n = in.Get<std::int32_t>();
        const auto code = in.Within<std::uint8_t>(0, kMaxLocationCode, "a location code");
        Correct(in, pass, [n, code](PassModel& model) { return SetEndPointLocation(model, n, code); });
        break;
    }
    case JournalKind::EndPointElevationSet: {
        const auto n = in.Get<std::int32_t>();
        const double elevation = in.Real();
        Correct(in, pass, [n, elevation](PassModel& model) { return SetEndPointElevation(model, n, elevation); });
        break;
    }
    case JournalKind::EndPointMoved: {
        const auto n = in.Get<std::int32_t>();
        const geometry::MapPoint at = in.MapPlace();
        const Position converted = in.Place();
        Correct(in, pass, [&](PassModel& model) { return MoveEndPoint(model, n, at, converted); });
        break;
    }
    case JournalKind::SegmentReplaced: {
        const auto n = in.Get<std::int32_t>();
        // The record holds the segment's lines but no map positions: ReplaceSegment takes those
        // from the point table, behind the kept points, so the trace's Point and SegmentPoints
        // records, and the right gPointCount, must have come before.
        Segment traced = ReadSegment(in);
        Correct(in, pass, [&](PassModel& model) { return ReplaceSegment(model, n, std::move(traced)); });
        pass.retrace = 0;
        break;
    }
    case JournalKind::PointTableSettled:
        // SettlePointTable gives no result, so true is returned for it, or Correct would take the
        // record for one that did nothing.
        Correct(in, pass, [](PassModel& model) {
            SettlePointTable(model);
            return true;
        });
        break;
    // The kind is cast from whatever byte the record holds, so values outside the enumeration
    // arrive here.
    default: return "a record of an unknown kind";
    }
    in.End();
    return in.Failure();
}

// The counts of the work state stay within its tables, as every step leaves them: the end points
// and the kept segments' points are all in the point table.
std::optional<std::string> CountsFault(const WorkState& state)
{
    if (state.gEndPointCount > state.gPoints.Size() || state.gEndPointCount > state.gEndPointLocation.Size())
        return "end points counted past the point table";
    // Must come before the loop, which indexes the table up to gSegmentCount.
    if (state.gSegmentCount > state.gSegmentPointCount.Size())
        return "segments counted past their point counts";
    std::size_t entries = state.gEndPointCount;
    // With 2 end points and segments of 3 and 2 points, `entries` reaches 7, and the table must
    // have at least that many. A negative count is taken as 0, or the cast would turn it into a
    // huge one.
    for (std::size_t k = 1; k <= state.gSegmentCount; ++k)
        entries += static_cast<std::size_t>(std::max<std::int16_t>(state.gSegmentPointCount[k], 0));
    if (entries > state.gPoints.Size())
        return "segment points counted past the point table";
    return std::nullopt;
}

void PutSegment(Writer& out, const Segment& segment)
{
    // ReadSegment takes these back in the same order; the casts fix the width at four bytes
    // whatever the members' own types.
    out.Put(static_cast<std::int32_t>(segment.number)).Put(static_cast<std::uint32_t>(segment.points.size()));
    for (const SegmentPoint& point : segment.points)
        out.Put(static_cast<std::int32_t>(point.sheetColumn))
            .Put(static_cast<std::int32_t>(point.sheetRow))
            .Put(static_cast<std::int32_t>(point.endPointNumber))
            .Put(static_cast<std::int32_t>(point.locationCode))
            .Put(point.position);
}

void PutCorners(Writer& out, const Corners& corners)
{
    for (const Position& corner : corners)
        out.Put(corner);
}

void PutEndPoints(Writer& out, const std::vector<EndPoint>& endPoints)
{
    out.Put(static_cast<std::uint16_t>(endPoints.size()));
    for (const EndPoint& endPoint : endPoints)
        out.Put(static_cast<std::int32_t>(endPoint.number))
            .Put(endPoint.position)
            .Put(static_cast<std::int32_t>(endPoint.locationCode));
}

Finding Fault(int record, std::size_t offset, std::string message)
{
    return {record, static_cast<int>(offset), Severity::Error, std::move(message)};
}

}  // namespace

std::string EncodeHeader(std::int64_t startedAt)
{
    Writer header;
    // ReadJournal expects the version in two bytes and the start in eight behind the magic, and
    // kJournalHeaderBytes must count all three.
    header.Text(kJournalMagic).Put(kJournalVersion).Put(startedAt);
    return header.Bytes();
}

std::string EncodeRecord(JournalKind kind, std::string_view payload)
{
    // A record is four bytes of payload length, four of checksum, one of kind, then the payload: a
    // Page record, with one byte of payload, takes 10. The length leaves out the kind, while the
    // checksum covers the kind and payload but not the length.
    std::string body(1, static_cast<char>(kind));
    body.append(payload);
    Writer record;
    record.Put(static_cast<std::uint32_t>(payload.size())).Put(Crc32(body)).Text(body);
    return record.Bytes();
}

void NoteState(const WorkState& state, Durability durability)
{
    Writer out;
    // The order here is the order ApplyState reads; a value added or moved on one side alone would
    // shift all those behind it.
    out.Put(state.gAreaColumn).Put(state.gAreaRow).Put(state.gCoordinateSystemIndex).Put(state.gCornersDone);
    out.Put(state.gPointCount).Put(state.gEndPointCount).Put(state.gWorkOverlay);
    out.Put(state.gUpstreamEndPoint).Put(state.gDownstreamEndPoint);
    out.Put(state.gTraceFromEndPoint).Put(state.gTraceToEndPoint).Put(state.gSegmentCount);
    Send(state, JournalKind::State, out, durability);
}

void NotePoint(const WorkState& state, std::size_t entry, Durability durability)
{
    if (!state.journal)
        return;
    Writer out;
    // The table's size travels with the entry, so that the reader can grow its own table to match
    // before setting it.
    out.Put(static_cast<std::uint16_t>(entry)).Put(static_cast<std::uint16_t>(state.gPoints.Size()));
    out.Put(state.gPoints[entry]);
    Send(state, JournalKind::Point, out, durability);
}

void NoteLocation(const WorkState& state, std::size_t endPoint, Durability durability)
{
    if (!state.journal)
        return;
    Writer out;
    out.Put(static_cast<std::uint16_t>(endPoint)).Put(static_cast<std::uint16_t>(state.gEndPointLocation.Size()));
    out.Put(state.gEndPointLocation[endPoint]);
    Send(state, JournalKind::Location, out, durability);
}

void NoteSegmentPoints(const WorkState& state, std::size_t segment, Durability durability)
{
    if (!state.journal)
        return;
    Writer out;
    out.Put(static_cast<std::uint16_t>(segment)).Put(static_cast<std::uint16_t>(state.gSegmentPointCount.Size()));
    out.Put(state.gSegmentPointCount[segment]);
    Send(state, JournalKind::SegmentPoints, out, durability);
}

void NoteEndPointsStarted(const WorkState& state) { Send(state, JournalKind::EndPointsStarted, Writer{}); }

void NoteCorners(const WorkState& state, const Corners& corners)
{
    Writer out;
    PutCorners(out, corners);
    Send(state, JournalKind::Corners, out);
}

void NoteEndPoints(const WorkState& state, const std::vector<EndPoint>& endPoints)
{
    if (!state.journal)
        return;
    Writer out;
    PutEndPoints(out, endPoints);
    Send(state, JournalKind::EndPoints, out, Durability::Soon);
}

void NoteSegmentKept(const WorkState& state, const Segment& segment)
{
    if (!state.journal)
        return;
    Writer out;
    PutSegment(out, segment);
    Send(state, JournalKind::SegmentKept, out, Durability::Soon);
}

void NoteSegmentsCleared(const WorkState& state)
{
    Send(state, JournalKind::SegmentsCleared, Writer{}, Durability::Soon);
}

void NotePartsCleared(const WorkState& state) { Send(state, JournalKind::PartsCleared, Writer{}); }

void NotePage(const WorkState& state, int page)
{
    if (!state.journal)
        return;
    // The name and state go ahead of the page, so a journal that holds the Page record also holds
    // the values the pass had when that page was noted.
    Writer name;
    name.Text(state.gCoordinateSystem);
    Send(state, JournalKind::CoordinateSystem, name, Durability::Soon);
    NoteState(state, Durability::Soon);
    Writer out;
    out.Put(static_cast<std::uint8_t>(page));
    Send(state, JournalKind::Page, out);
}

void NoteSaved(const WorkState& state) { Send(state, JournalKind::Saved, Writer{}); }

void NoteTracing(const WorkState& state, bool underWay)
{
    Writer out;
    out.Put(underWay);
    Send(state, JournalKind::Tracing, out, Durability::Soon);
}

void NoteTraceClosed(const WorkState& state) { Send(state, JournalKind::TraceClosed, Writer{}, Durability::Soon); }

void NoteOpenedSheet(const WorkState& state, const PassParts& parts, std::string_view path)
{
    if (!state.journal)
        return;
    Writer file;
    file.Text(path);
    Send(state, JournalKind::Opened, file, Durability::Soon);
    // Every table entry with the table's size, then the parts, then the counts: a state last, as
    // the reader's bounds want the tables before the counts that reach into them.
    for (std::size_t n = 1; n <= state.gPoints.Size(); ++n)
        NotePoint(state, n, Durability::Soon);
    for (std::size_t n = 1; n <= state.gEndPointLocation.Size(); ++n)
        NoteLocation(state, n, Durability::Soon);
    for (std::size_t k = 1; k <= state.gSegmentPointCount.Size(); ++k)
        NoteSegmentPoints(state, k, Durability::Soon);
    Writer name;
    name.Text(state.gCoordinateSystem);
    Send(state, JournalKind::CoordinateSystem, name, Durability::Soon);
    if (parts.corners) {
        Writer corners;
        PutCorners(corners, *parts.corners);
        Send(state, JournalKind::Corners, corners, Durability::Soon);
    }
    NoteEndPoints(state, parts.endPoints);
    for (const Segment& segment : parts.segments)
        NoteSegmentKept(state, segment);
    NoteState(state);
}

void NoteSheetShown(const WorkState& state) { Send(state, JournalKind::SheetShown, Writer{}); }

void NoteRetrace(const WorkState& state, std::optional<int> segment)
{
    Writer out;
    // 0 is free to mean no segment, as segments are numbered from 1.
    out.Put(static_cast<std::uint8_t>(segment.value_or(0)));
    Send(state, JournalKind::Retrace, out, Durability::Soon);
}

void NoteSegmentDeleted(const WorkState& state, int segment)
{
    // The number alone is enough: replay runs DeleteSegment on the same parts and tables, and the
    // renumbering follows from it.
    Writer out;
    out.Put(static_cast<std::int32_t>(segment));
    Send(state, JournalKind::SegmentDeleted, out);
}

void NoteEndPointLocationSet(const WorkState& state, int endPoint, int locationCode)
{
    Writer out;
    out.Put(static_cast<std::int32_t>(endPoint)).Put(static_cast<std::uint8_t>(locationCode));
    Send(state, JournalKind::EndPointLocationSet, out);
}

void NoteEndPointElevationSet(const WorkState& state, int endPoint, double elevation)
{
    Writer out;
    out.Put(static_cast<std::int32_t>(endPoint)).Put(elevation);
    Send(state, JournalKind::EndPointElevationSet, out);
}

void NoteEndPointMoved(const WorkState& state, int endPoint, const geometry::MapPoint& at, const Position& converted)
{
    Writer out;
    // Both positions are recorded because replay makes no conversion of its own: it takes the
    // converted one as given.
    out.Put(static_cast<std::int32_t>(endPoint)).Put(at).Put(converted);
    Send(state, JournalKind::EndPointMoved, out);
}

void NoteSegmentReplaced(const WorkState& state, int segment, const Segment& traced)
{
    if (!state.journal)
        return;
    Writer out;
    // `segment` is the place to be filled, and ReplaceSegment has by then given `traced` that
    // segment's own number.
    out.Put(static_cast<std::int32_t>(segment));
    PutSegment(out, traced);
    Send(state, JournalKind::SegmentReplaced, out);
}

void NotePointTableSettled(const WorkState& state)
{
    Send(state, JournalKind::PointTableSettled, Writer{}, Durability::Soon);
}

JournalReadResult ReadJournal(std::string_view bytes)
{
    JournalReadResult result;
    if (bytes.size() > kMaxJournalBytes) {
        result.findings.push_back(Fault(0, 0, "a journal larger than any pass makes"));
        return result;
    }
    if (bytes.size() < kJournalHeaderBytes || bytes.substr(0, kJournalMagic.size()) != kJournalMagic) {
        result.findings.push_back(Fault(0, 0, "no journal header"));
        return result;
    }
    Reader header(bytes.substr(kJournalMagic.size(), kJournalHeaderBytes - kJournalMagic.size()));
    const auto version = header.Get<std::uint16_t>();
    // Nothing after the version is read until it is known to match, since another version may lay
    // out the rest differently.
    if (version != kJournalVersion) {
        result.verdict = JournalVerdict::OtherVersion;
        result.findings.push_back(Fault(0, kJournalMagic.size(), "a journal of version " + std::to_string(version)));
        return result;
    }
    ReplayedPass pass;
    pass.startedAt = header.Get<std::int64_t>();

    std::size_t at = kJournalHeaderBytes;
    int number = 0;
    while (at < bytes.size()) {
        ++number;
        const std::string_view rest = bytes.substr(at);
        // Length and checksum are the first eight bytes; kRecordHeaderBytes counts the kind byte
        // too, hence the - 1. With fewer bytes left, a read that falls short gives 0 and the test
        // below calls the record cut.
        Reader framing(rest.substr(0, std::min(rest.size(), kRecordHeaderBytes - 1)));
        const auto length = framing.Get<std::uint32_t>();
        const auto crc = framing.Get<std::uint32_t>();
        // Subtracting only once the header is known to fit keeps the difference from wrapping.
        // With 20 bytes left and a header of 9, a length of 11 is whole and 12 is cut.
        const bool cut = rest.size() < kRecordHeaderBytes || length > rest.size() - kRecordHeaderBytes;
        // A length past any record's is torn when the file ends within its reach, damage otherwise.
        if (cut) {
            pass.tornTail = true;
            break;
        }
        if (length > kMaxJournalRecordBytes) {
            result.findings.push_back(Fault(number, at, "a record longer than any the journal writes"));
            return result;
        }
        // Kind byte and payload together, the bytes EncodeRecord summed. length + 1 cannot wrap,
        // the length being held to the limits above.
        const std::string_view body = rest.substr(kRecordHeaderBytes - 1, length + 1);
        const bool last = rest.size() == kRecordHeaderBytes + length;
        if (Crc32(body) != crc) {
            // A bad checksum in the last record is taken as a write that did not finish, and the
            // records before it are kept; with more bytes behind it, it counts as damage.
            if (last) {
                pass.tornTail = true;
                break;
            }
            result.findings.push_back(Fault(number, at, "a record whose checksum fails"));
            return result;
        }
        auto failure = Apply(static_cast<JournalKind>(body[0]), body.substr(1), pass);
        if (!failure)
            failure = CountsFault(pass.state);
        if (failure) {
            result.findings.push_back(Fault(number, at, *failure));
            return result;
        }
        ++pass.records;
        at += kRecordHeaderBytes + length;
    }
    // `at` stands behind the last record applied, so with a torn tail wholeBytes tells where that
    // tail begins. The verdict is Read in that case too, and tornTail marks the difference.
    pass.wholeBytes = at;
    result.verdict = JournalVerdict::Read;
    result.pass = std::move(pass);
    return result;
}

}  // namespace dataset
