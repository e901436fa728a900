/*
 * Turns the bytes of a dataset file into a sheet, or into findings that tell by line and column
 * where the file departs from the expected form. Reading runs in a fixed order: the size is
 * checked, the bytes are cut into lines held as UTF-8, and the sections are read top to bottom
 * through one shared position, next_. An ASCII corner, end point or segment line is first tried
 * with a fast parse, and one that fails it goes through a slower comparison that can name the
 * place. A missing header or unreadable count ends the reading, while a bad line inside a section
 * is noted and passed over. One finding is enough to withhold the sheet.
 */
#include "dataset/dataset_reader.h"

#include "codepage/cp932.h"
#include "dataset/line_layouts.h"
#include "dataset/number_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <utility>

namespace dataset {
namespace {

// Whether the bytes are ASCII without a CR: eight bytes at a time, since lines are short but many.
bool IsPlainAscii(std::string_view bytes)
{
    // The multiplication copies the CR byte 0x0D into all eight bytes of the word, so a single XOR
    // compares eight characters at once.
    constexpr std::uint64_t ones = 0x0101010101010101u, highBits = 0x8080808080808080u, carriageReturns = '\r' * ones;
    std::uint64_t beyond = 0, returns = 0;
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, 8);
        // Gathers the bits of all words; a high bit left at the end means that some byte was 0x80
        // or more.
        beyond |= word;
        const std::uint64_t zeroWhereReturn = word ^ carriageReturns;
        // A CR byte becomes 0 after the XOR, 0 - 1 gives 0xFF, and the high bit survives the mask.
        // For 'A' the XOR gives 0x4C, and 0x4B & 0xB3 is 0x03, with no high bit. A borrow can mark
        // a neighbouring byte wrongly, but only when a real CR lies below it, so the yes or no for
        // the whole word holds.
        returns |= (zeroWhereReturn - ones) & ~zeroWhereReturn;  // a high bit set where a byte was 0
    }
    // The last bytes, up to seven, are taken singly, because an eight-byte load here would run
    // past the end of the view.
    for (; at < bytes.size(); ++at) {
        beyond |= static_cast<unsigned char>(bytes[at]);
        returns |= bytes[at] == '\r' ? highBits : 0;
    }
    return ((beyond | returns) & highBits) == 0;
}

// In UTF-8 the second and later bytes of a character have the form 10xxxxxx, so skipping them
// leaves one byte per character.
bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

int CharacterCount(std::string_view utf8)
{
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return !IsContinuationByte(c); }));
}

// The `count` characters of the text from character `from` on (fewer where it ends).
std::string_view Characters(std::string_view utf8, int from, int count)
{
    // Both indices count from 0. In "a座b" with from 1 and count 1, begin becomes 1, the loop stops
    // at byte 4 where 'b' starts, and the three bytes of 座 are returned.
    std::size_t begin = 0;
    int character = -1;
    std::size_t i = 0;
    for (; i < utf8.size(); ++i) {
        if (IsContinuationByte(utf8[i]))
            continue;
        ++character;
        if (character == from)
            begin = i;
        if (character == from + count)
            break;
    }
    // When the text has no character at `from`, begin was never set and would wrongly point at the
    // start, so the result is empty instead.
    return character < from ? std::string_view() : utf8.substr(begin, i - begin);
}

// The text in quotes for a message: at most 60 characters (a whole line), control bytes as \xNN.
std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    // The limit applies before escaping, so control bytes can make the message longer than 60
    // characters, but no character is cut in two.
    const std::string_view shown = Characters(text, 0, 60);
    for (char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            // An escape takes four characters and the terminating zero, which fits in eight.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + (shown.size() < text.size() ? "\"..." : "\"");
}

std::string_view FieldName(Field field)
{
    switch (field) {
    case Field::SheetColumn: return "sheet column";
    case Field::SheetRow: return "sheet row";
    case Field::EndPointNumber: return "end point number";
    case Field::Latitude: return "latitude";
    case Field::Longitude: return "longitude";
    case Field::Height: return "height";
    case Field::SegmentNumber: return "segment number";
    case Field::LocationCode: return "location code";
    }
    return "field";
}

// What the field holds, in the words of a message.
std::string FieldForm(Field field)
{
    const int width = DataLineFields::Width(field);
    const std::string_view pattern = PatternOf(field);
    if (IsIntegerField(field)) {
        std::string form = "a whole number right-aligned in " + std::to_string(pattern.size()) + " characters";
        // The pattern can be narrower than the field; the difference is the padding that a reader
        // of the message has to count as well.
        if (static_cast<int>(pattern.size()) < width)
            form += " and " + std::to_string(width - static_cast<int>(pattern.size())) + " space(s)";
        return form;
    }
    if (pattern == "Fixed")
        return "a number with 2 decimals, left-aligned in " + std::to_string(width) + " characters";
    // The offset of the period in the pattern is the number of characters in front of it, sign
    // included.
    return "the sign and degrees right-aligned in " + std::to_string(pattern.find('.')) +
           " characters, a period and 8 decimals";
}

// One slot of a line in the writer's plain form: the space before it, and its field's text
// read from the digits (number_text.h).
template <const LineLayout& layout, std::size_t slot>
bool PlainSlot(std::string_view text, FieldValues& values)
{
    // The slot is a template argument, so its place, width and number pattern are worked out at
    // compile time for each layout, and the run-time work is reading digits.
    constexpr FieldSlot place = layout.slots[slot];
    constexpr auto column = static_cast<std::size_t>(layout.Column(slot));
    constexpr int width = DataLineFields::Width(place.field);
    // Columns count from 1, so the field starts at index column - 1 and its separating space is at
    // column - 2. The first slot has no space before it.
    if constexpr (slot > 0)
        if (text[column - 2] != ' ')
            return false;
    const std::string_view field = text.substr(column - 1, width);
    if constexpr (place.blank) {
        // A blank slot stores nothing; its value stays as the initialisation in PlainLine left it.
        return field.find_first_not_of(' ') == std::string_view::npos;
    } else {
        constexpr NumberPlaces places = *PlacesOf(PatternOf(place.field));
        const auto value = PlainFieldNumber(field, places, width);
        if (value)
            ValueOf(values, place.field) = *value;
        return value.has_value();
    }
}

// The values of an ASCII line when every part of it is in the plain form the writer gives; else
// nothing, and the reader looks for the place that differs. Most lines are read here.
template <const LineLayout& layout>
std::optional<FieldValues> PlainLine(std::string_view text)
{
    constexpr auto length = static_cast<std::size_t>(layout.Length());
    // The length has to be checked first: PlainSlot indexes into the text by fixed columns without
    // testing bounds.
    if (text.size() != length || !text.ends_with(layout.tail))
        return std::nullopt;
    FieldValues values{};
    const bool plain = [&]<std::size_t... slot>(std::index_sequence<slot...>) {
        // The fold runs the slots from left to right and stops at the first that fails, when
        // values may be half filled; they are then dropped.
        return (PlainSlot<layout, slot>(text, values) && ...);
    }(std::make_index_sequence<layout.slots.size()>());
    if (!plain)
        return std::nullopt;
    return values;
}

// A line of the file as the section readers see it. The text is only a view, into the input bytes
// or into decoded_, so both must outlast it.
struct Line {
    std::string_view text;  // UTF-8, without its line end: the file's own bytes where they are ASCII
    int number = 0;
    bool ascii = true;  // a byte a character
};

// Holds the state of one reading. It is meant for a single call of Read, since Finish moves the
// sheet and the findings out, and the bytes given to the constructor must stay alive until then.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    ReadResult Read()
    {
        // Comes before any splitting or decoding, so an oversized input costs no memory for its
        // lines.
        if (auto tooLarge = SizeFinding(bytes_.size())) {
            findings_.push_back(std::move(*tooLarge));
            return Finish();
        }
        if (bytes_.empty()) {
            Add(1, 1, "expected \"" + std::string(section::kComment) + "\", the file is empty");
            return Finish();
        }
        SplitLines();
        ReadSections();
        return Finish();
    }

private:
    void Add(int line, int column, std::string message)
    {
        // A badly damaged file could give a finding for every line. Past the limit only the fact
        // is kept, and Finish turns it into one closing entry.
        if (findings_.size() < kMaxFindings)
            findings_.push_back({line, column, Severity::Error, std::move(message)});
        else
            overflowed_ = true;
    }

    ReadResult Finish()
    {
        if (overflowed_)
            findings_.push_back({0, 0, Severity::Error, "further findings left out"});
        ReadResult result;
        // The sheet may be partly filled when something was wrong, so it is handed over only when
        // there are no findings at all.
        if (findings_.empty())
            result.sheet = std::move(sheet_);
        result.findings = std::move(findings_);
        return result;
    }

    // Cuts the bytes at every LF; a line must end in CR LF and be code page 932.
    void SplitLines()
    {
        // Lone LFs are counted and reported once, since a file with LF line ends throughout would
        // otherwise fill the list of findings by itself.
        int loneLineFeeds = 0;
        int firstLoneLineFeed = 0;
        std::size_t start = 0;
        lines_.reserve(bytes_.size() / 40 + 16);  // the data lines' length, a little less
        // An LF as the last byte ends the loop without adding an empty line after it. The bytes
        // "a", CR, LF, "b" give two lines, the second with a finding at column 2.
        while (start < bytes_.size()) {
            const std::size_t lineFeed = bytes_.find('\n', start);
            const int number = static_cast<int>(lines_.size()) + 1;
            std::string_view raw = bytes_.substr(start, lineFeed == std::string_view::npos ? std::string_view::npos
                                                                                           : lineFeed - start);
            if (lineFeed == std::string_view::npos) {
                // A file cut between CR and LF leaves the CR behind; it is dropped here so that
                // Decode does not report the same break a second time.
                if (raw.ends_with('\r'))
                    raw.remove_suffix(1);
                Add(number, CharacterCount(codepage::Cp932ToUtf8(raw)) + 1,
                    "expected CR LF at the end of the line; the file ends here, cut short");
            } else if (raw.empty() || raw.back() != '\r') {
                if (loneLineFeeds++ == 0)
                    firstLoneLineFeed = number;
            } else {
                raw.remove_suffix(1);
            }
            // Lines with a faulty end are kept too, so the index in lines_ remains the line number
            // less one.
            lines_.push_back(Decode(raw, number));
            start = lineFeed == std::string_view::npos ? bytes_.size() : lineFeed + 1;
        }
        // Waits until the loop is done because the total is known only then; this finding can
        // therefore follow findings for later lines.
        if (loneLineFeeds > 0) {
            std::string message = "expected CR LF at the end of the line, found LF alone";
            if (loneLineFeeds > 1)
                message += " (and at the end of " + std::to_string(loneLineFeeds - 1) + " more lines)";
            Add(firstLoneLineFeed, CharacterCount(lines_[firstLoneLineFeed - 1].text) + 1, message);
        }
    }

    // The line as UTF-8; bytes the writer could not have written for it are a finding. An ASCII
    // line (nearly every one) is its own bytes, not copied.
    Line Decode(std::string_view raw, int number)
    {
        if (IsPlainAscii(raw))
            return {raw, number, true};
        // A line gets here because of a byte beyond ASCII or a CR inside it. In the second case it
        // is still ASCII and needs no conversion.
        const bool ascii = std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        // The returned line views this string. A deque leaves its elements in place when it grows
        // at the end, whereas a vector would move them and break the views of short strings.
        std::string& text = decoded_.emplace_back(ascii ? std::string(raw) : codepage::Cp932ToUtf8(raw));
        // The column counts characters, so the part before the CR is converted first: a code page
        // 932 character can take two bytes.
        if (const std::size_t cr = raw.find('\r'); cr != std::string_view::npos)
            Add(number, CharacterCount(ascii ? raw.substr(0, cr) : codepage::Cp932ToUtf8(raw.substr(0, cr))) + 1,
                "expected CR only before LF at the end of the line");
        if (!ascii) {
            // Converting back must give the very same bytes. This finds bytes that have no meaning
            // in the code page as well as those that the conversion back would write differently.
            const std::string again = codepage::Utf8ToCp932(text);
            if (again != raw) {
                const auto at = static_cast<std::size_t>(
                    std::mismatch(raw.begin(), raw.end(), again.begin(), again.end()).first - raw.begin());
                char byte[8];
                // If the bytes are a mere prefix of the converted text, the first difference lies
                // just past their end; the last byte is then shown. The line is not empty here, as
                // it holds a byte beyond ASCII.
                std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(raw[std::min(at, raw.size() - 1)]));
                Add(number, CharacterCount(codepage::Cp932ToUtf8(raw.substr(0, at))) + 1,
                    std::string("expected code page 932 text, found the byte ") + byte);
            }
        }
        return {text, number, ascii};
    }

    int EndLine() const { return static_cast<int>(lines_.size()) + 1; }
    bool AtEnd() const { return next_ >= lines_.size(); }

    // Moves on only when the line matches the literal entirely. On a mismatch next_ stays where it
    // is, the finding is already added, and the caller just has to stop.
    bool ExpectLiteral(std::string_view literal)
    {
        if (AtEnd()) {
            Add(EndLine(), 1, "expected \"" + std::string(literal) + "\", the file ends here");
            return false;
        }
        const Line& line = lines_[next_];
        if (line.text != literal) {
            // The column is that of the first difference: with "abc" expected and "abX" found, two
            // characters agree and the finding points at column 3.
            const auto prefix = static_cast<std::size_t>(
                std::mismatch(line.text.begin(), line.text.end(), literal.begin(), literal.end()).first - line.text.begin());
            Add(line.number, CharacterCount(std::string_view(line.text).substr(0, prefix)) + 1,
                "expected \"" + std::string(literal) + "\", found " + Quoted(line.text));
            return false;
        }
        ++next_;
        return true;
    }

    // The pointer stays valid for the whole reading, as lines_ does not grow after SplitLines. A
    // null result has already been reported.
    const Line* NextLine(std::string_view what)
    {
        if (AtEnd()) {
            Add(EndLine(), 1, "expected " + std::string(what) + ", the file ends here");
            return nullptr;
        }
        return &lines_[next_++];
    }

    // The numbers of a count line or the map number line: each in the form CountText gives.
    std::optional<std::vector<int>> Counts(const Line& line, std::size_t count, std::string_view what)
    {
        // Reads the numbers leniently, builds the line again from them and demands that both
        // agree. So " 07 " reads as 7 but is rebuilt as " 7 ", and the finding points at column 2.
        // Doubled spaces and trailing text fall to the same comparison.
        std::vector<int> values;
        std::string_view rest = line.text;
        std::string again;
        while (values.size() < count) {
            const std::size_t first = rest.find_first_not_of(' ');
            if (first == std::string_view::npos)
                break;
            int value = 0;
            const auto [ptr, error] = std::from_chars(rest.data() + first, rest.data() + rest.size(), value);
            // A number too large for int ends the loop here as well; the list is then too short
            // and the line is reported below.
            if (error != std::errc())
                break;
            values.push_back(value);
            again += CountText(value);
            rest.remove_prefix(static_cast<std::size_t>(ptr - rest.data()));
        }
        if (values.size() != count || again != line.text) {
            const auto prefix = static_cast<std::size_t>(
                std::mismatch(line.text.begin(), line.text.end(), again.begin(), again.end()).first - line.text.begin());
            Add(line.number, CharacterCount(std::string_view(line.text).substr(0, prefix)) + 1,
                "expected " + std::string(what) + ", each number as a space, its digits and a space; found " +
                    Quoted(line.text));
            return std::nullopt;
        }
        return values;
    }

    std::optional<int> Count(std::string_view header, std::string_view what, int most, int& countLine)
    {
        if (!ExpectLiteral(header))
            return std::nullopt;
        const Line* line = NextLine(what);
        if (!line)
            return std::nullopt;
        // Set before the number is examined, so the caller can point back to this line when the
        // lines that follow do not agree with the count.
        countLine = line->number;
        const auto values = Counts(*line, 1, what);
        if (!values)
            return std::nullopt;
        if ((*values)[0] < 0 || (*values)[0] > most) {
            // Column 2 is where the number begins, after its leading space.
            Add(line->number, 2, "expected " + std::string(what) + " from 0 to " + std::to_string(most) + ", found " +
                                     std::to_string((*values)[0]));
            return std::nullopt;
        }
        return (*values)[0];
    }

    // The lines up to the next section header or the end of the file.
    std::vector<const Line*> SectionLines()
    {
        // Leaves the next header unread for ExpectLiteral. An empty line does not end the section;
        // it is collected and later fails the layout's length.
        std::vector<const Line*> section;
        while (!AtEnd() && !lines_[next_].text.starts_with('['))
            section.push_back(&lines_[next_++]);
        return section;
    }

    // The values of a line of the layout; a finding for the first place it differs.
    template <const LineLayout& layout>
    std::optional<FieldValues> Fields(const Line& line)
    {
        // A line that PlainLine turns down is not yet a finding: FieldsOrFinding decides, and may
        // still return values.
        if (line.ascii)
            if (auto values = PlainLine<layout>(line.text))
                return values;
        return FieldsOrFinding(layout, line);
    }

    // Every field formatted again and compared with its text.
    std::optional<FieldValues> FieldsOrFinding(const LineLayout& layout, const Line& line)
    {
        const std::string_view text = line.text;
        const int length = line.ascii ? static_cast<int>(text.size()) : CharacterCount(text);
        if (length != layout.Length()) {
            // Points just past the end of a short line, or at the first surplus character of a
            // long one. For a layout of 32 characters, a line of 30 gives column 31 and one of 40
            // gives column 33.
            Add(line.number, std::min(length, layout.Length()) + 1,
                "expected " + std::string(layout.kind) + " of " + std::to_string(layout.Length()) +
                    " characters, found " + std::to_string(length) + ": " + Quoted(text));
            return std::nullopt;
        }
        // Lines are ASCII but for a stray character, where characters and bytes part.
        const bool ascii = line.ascii;
        // Takes an index from 0, while layout columns count from 1. Only a line with other than
        // ASCII text pays for walking through its characters.
        const auto characters = [&](int from, int count) {
            return ascii ? text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(count))
                         : Characters(text, from, count);
        };
        FieldValues values{};
        for (std::size_t slot = 0; slot < layout.slots.size(); ++slot) {
            const Field field = layout.slots[slot].field;
            const int column = layout.Column(slot);
            const int width = DataLineFields::Width(field);
            // Reports column - 1, the place of the missing space itself, not that of the field
            // after it.
            if (slot > 0 && characters(column - 2, 1) != " ") {
                Add(line.number, column - 1, "expected a space before the " + std::string(FieldName(field)));
                return std::nullopt;
            }
            const std::string_view fieldText = characters(column - 1, width);
            if (layout.slots[slot].blank) {
                if (fieldText.find_first_not_of(' ') != std::string_view::npos) {
                    Add(line.number, column,
                        "expected " + std::to_string(width) + " spaces (" + std::string(layout.kind) + " has no " +
                            std::string(FieldName(field)) + "), found " + Quoted(fieldText));
                    return std::nullopt;
                }
                continue;
            }
            // record_ is a working record shared by all calls, which saves building a new one for
            // each field.
            const auto value = StoredFieldValue(field, fieldText, record_);
            if (!value) {
                Add(line.number, column,
                    "expected the " + std::string(FieldName(field)) + " as " + FieldForm(field) + ", found " +
                        Quoted(fieldText));
                return std::nullopt;
            }
            ValueOf(values, field) = *value;
        }
        if (!layout.tail.empty()) {
            // The tail is the end of the full length: two characters at the end of 55 start at
            // column 54.
            const int column = layout.Length() - static_cast<int>(layout.tail.size()) + 1;
            if (characters(column - 1, static_cast<int>(layout.tail.size())) != layout.tail) {
                Add(line.number, column, "expected the line to end in \"" + std::string(layout.tail) + "\"");
                return std::nullopt;
            }
        }
        return values;
    }

    static Position PositionOf(const FieldValues& values)
    {
        return {ValueOf(values, Field::Latitude), ValueOf(values, Field::Longitude), ValueOf(values, Field::Height)};
    }
    static int IntegerOf(const FieldValues& values, Field field) { return static_cast<int>(ValueOf(values, field)); }

    // Each step relies on the one before having left next_ just behind what it read. Once a header
    // is missing the position means nothing, so reading stops there instead of adding findings
    // that merely follow from the first.
    void ReadSections()
    {
        if (!ExpectLiteral(section::kComment) || !ExpectLiteral("") || !ExpectLiteral(section::kFormatName) ||
            !ExpectLiteral(section::kFormat) || !ExpectLiteral(section::kCoordinateSystem))
            return;
        const Line* name = NextLine("the coordinate system's name");
        if (!name)
            return;
        // A header in this place means that the name was left out; taking it as a name would shift
        // every later section by a line.
        if (name->text.empty() || name->text.starts_with('[')) {
            Add(name->number, 1, "expected the coordinate system's name, found " + Quoted(name->text));
            return;
        }
        sheet_.coordinateSystem = std::string(name->text);
        sheet_.coordinateSystemLine = name->number;

        if (!ExpectLiteral(section::kMapNumber))
            return;
        const Line* mapNumber = NextLine("the sheet's column and row");
        if (!mapNumber)
            return;
        const auto numbers = Counts(*mapNumber, 2, "the sheet's column and row");
        if (!numbers)
            return;
        sheet_.column = (*numbers)[0];
        sheet_.row = (*numbers)[1];
        sheet_.mapNumberLine = mapNumber->number;

        if (!ExpectLiteral(section::kReference) || !ExpectLiteral(section::kReferenceValue) ||
            !ExpectLiteral(section::kCorners))
            return;
        // Faulty corners do not stop the reading, so the findings of the later sections come out
        // in the same run.
        ReadCorners();

        int endPointCountLine = 0;
        const auto endPointCount = Count(section::kEndPointCount, "the number of end points", kMaxEndPoints, endPointCountLine);
        if (!endPointCount || !ExpectLiteral(section::kEndPoints))
            return;
        ReadEndPoints(*endPointCount, endPointCountLine);

        int segmentCountLine = 0;
        const auto segmentCount = Count(section::kSegmentCount, "the number of river segments", kMaxSegments, segmentCountLine);
        if (!segmentCount || !ExpectLiteral(section::kData))
            return;
        ReadData(*segmentCount, segmentCountLine);
    }

    void ReadCorners()
    {
        // Must be called right after the header was matched: the line before next_ is then that
        // header, to which a wrong number of lines is attributed.
        const int header = lines_[next_ - 1].number;
        const std::vector<const Line*> corners = SectionLines();
        if (corners.size() != kCornerCount) {
            Add(header, 0, "expected " + std::to_string(kCornerCount) + " corner lines after it, found " +
                               std::to_string(corners.size()));
        }
        // With a wrong number of lines, those present are still checked, but no more than the
        // corner array has room for.
        for (std::size_t i = 0; i < std::min(corners.size(), kCornerCount); ++i) {
            if (const auto values = Fields<kCornerLine>(*corners[i])) {
                sheet_.corners[i] = PositionOf(*values);
                sheet_.cornerLines[i] = corners[i]->number;
            }
        }
    }

    void ReadEndPoints(int count, int countLine)
    {
        const std::vector<const Line*> lines = SectionLines();
        // Compares the lines present, not the points read, so a malformed line does not also show
        // up as a wrong count.
        if (static_cast<int>(lines.size()) != count)
            Add(countLine, 2, "the count says " + std::to_string(count) + " end points, but " +
                                  std::to_string(lines.size()) + " end point lines follow");
        sheet_.endPoints.reserve(lines.size());
        for (const Line* line : lines) {
            if (const auto values = Fields<kEndPointLine>(*line))
                sheet_.endPoints.push_back({IntegerOf(*values, Field::EndPointNumber), PositionOf(*values),
                                            IntegerOf(*values, Field::LocationCode), line->number});
        }
    }

    void ReadData(int count, int countLine)
    {
        const int header = lines_[next_ - 1].number;
        // End points and segment points share one limit, so the room left depends on how many end
        // points were read before.
        const int most = kMaxPoints - static_cast<int>(sheet_.endPoints.size());
        // Every remaining line counts as data, since no section follows. Checking the number first
        // avoids reading a long list that could not be kept.
        if (static_cast<int>(lines_.size() - next_) > most) {
            Add(header, 0, "more segment lines (" + std::to_string(lines_.size() - next_) + ") than the point table holds beside " +
                               std::to_string(sheet_.endPoints.size()) + " end points (" + std::to_string(most) + ")");
            return;
        }
        // The points in one list first, each segment's then copied out at its size.
        std::vector<SegmentPoint> points;
        points.reserve(lines_.size() - next_);
        // Holds indices into points, from which each run's end follows as the start of the next.
        std::vector<std::pair<int, std::size_t>> runs;  // each segment's number and first point
        for (; !AtEnd(); ++next_) {
            const Line& line = lines_[next_];
            const auto values = Fields<kSegmentLine>(line);
            if (!values)
                continue;
            const int number = IntegerOf(*values, Field::SegmentNumber);
            // A change of number starts a new segment, and a number that comes back later does so
            // again: 1, 1, 2, 1 makes three runs, not two.
            if (runs.empty() || runs.back().first != number)
                runs.emplace_back(number, points.size());
            points.push_back({IntegerOf(*values, Field::SheetColumn), IntegerOf(*values, Field::SheetRow),
                              IntegerOf(*values, Field::EndPointNumber), IntegerOf(*values, Field::LocationCode),
                              PositionOf(*values), line.number});
        }
        sheet_.segments.reserve(runs.size());
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const auto from = points.begin() + static_cast<std::ptrdiff_t>(runs[r].second);
            // With five points and runs starting at 0 and 3, the first segment gets points 0 to 2
            // and the last one points 3 and 4.
            const auto to = r + 1 < runs.size() ? points.begin() + static_cast<std::ptrdiff_t>(runs[r + 1].second) : points.end();
            sheet_.segments.push_back({runs[r].first, std::vector<SegmentPoint>(from, to)});
        }
        // Checked only while there are no findings: a line passed over can remove or join runs,
        // and the count would then seem wrong for that reason alone.
        if (findings_.empty() && static_cast<int>(sheet_.segments.size()) != count)
            Add(countLine, 2, "the count says " + std::to_string(count) + " river segments, but the data lines hold " +
                                  std::to_string(sheet_.segments.size()) + " (runs of one segment number)");
    }

    std::string_view bytes_;
    std::vector<Line> lines_;
    std::deque<std::string> decoded_;  // the text of lines that are not their bytes
    // Index in lines_ of the next unread line; it only moves forward.
    std::size_t next_ = 0;
    std::vector<Finding> findings_;
    bool overflowed_ = false;
    Sheet sheet_;
    DataLineFields record_;
};

}  // namespace

ReadResult ReadDataset(std::string_view bytes) { return Reader(bytes).Read(); }

// Needs only the size, so the limit can be tested without having the bytes at hand. A file of
// exactly the limit passes.
std::optional<Finding> SizeFinding(std::uintmax_t size)
{
    if (size <= kMaxDatasetBytes)
        return std::nullopt;
    return Finding{0, 0, Severity::Error,
                   "the file holds " + std::to_string(size) + " bytes; a dataset holds at most " +
                       std::to_string(kMaxDatasetBytes)};
}

}  // namespace dataset
