/*
 * Defines the catalogue's tables and turns their rows into records and back. A record holds its
 * values by position, in the order of its table's columns, so a table, its RecordOf and the
 * function reading it back have to change together. Shapes travel apart from the values, in the
 * record's geometry.
 */
#include "tools/catalogue/catalogue_schema.h"

#include "tools/catalogue/ogr_geometry.h"

#include <cstring>

namespace catalogue {
namespace {

using T = ColumnType;

// Text, Whole and Real read one alternative of the variant and give an empty string or zero for
// any other, so a null or a value of the wrong type does not throw. Nothing is converted: Real
// gives 0 for a value held as an integer.
std::string Text(const Value& value)
{
    const auto* text = std::get_if<std::string>(&value);
    return text ? *text : std::string();
}
std::int64_t Whole(const Value& value)
{
    const auto* whole = std::get_if<std::int64_t>(&value);
    return whole ? *whole : 0;
}
double Real(const Value& value)
{
    const auto* real = std::get_if<double>(&value);
    return real ? *real : 0;
}
int Int(const Value& value) { return static_cast<int>(Whole(value)); }

}  // namespace

const Table& SettingsTable()
{
    // Settings are name and value pairs looked up by name, so a further setting is a row and needs
    // no new column.
    static const Table table{"catalogue", Shape::None, {{"name", T::Text}, {"value", T::Text}}, 0, -1};
    return table;
}

const Table& SheetsTable()
{
    static const Table table{"sheets",
                             Shape::Polygon,
                             {{"key", T::Text},
                              {"column", T::Integer},
                              {"row", T::Integer},
                              {"coord_sys", T::Text},
                              {"datum", T::Text},
                              {"sha256", T::Text},
                              {"bytes", T::BigInteger},
                              {"content", T::Bytes},
                              {"path", T::Text},
                              {"added_by", T::Text},
                              {"added_at", T::Text},
                              {"scan", T::Text},
                              {"status", T::Text},
                              {"checks", T::Text},
                              {"findings", T::Text}},
                             0,
                             0,
                             -1,
                             true};
    return table;
}

const Table& EndPointsTable()
{
    // An end point has no key column of its own, hence the -1; column 0 is the sheet's key, by
    // which Rejoin selects the points of the sheets it matches.
    static const Table table{"end_points",
                             Shape::Point,
                             {{"sheet", T::Text}, {"number", T::Integer}, {"elevation", T::Real}, {"location", T::Integer}},
                             -1,
                             0};
    return table;
}

const Table& SegmentsTable()
{
    // The numbers after the columns are positions among them: 0 is key, 1 sheet and 8 network, by
    // which Rejoin fetches whole networks. A column put in before one of these moves its number
    // too.
    static const Table table{"segments",
                             Shape::LineString,
                             {{"key", T::Text},
                              {"sheet", T::Text},
                              {"segment", T::Integer},
                              {"upstream", T::Integer},
                              {"downstream", T::Integer},
                              {"length_m", T::Real},
                              {"strahler", T::Integer},
                              {"shreve", T::Integer},
                              {"network", T::Text},
                              {"up_node", T::Text},
                              {"down_node", T::Text}},
                             0,
                             1,
                             8};
    return table;
}

const Table& RefusalsTable()
{
    static const Table table{"refusals",
                             Shape::None,
                             {{"key", T::Text}, {"path", T::Text}, {"sha256", T::Text}, {"refused_by", T::Text}, {"refused_at", T::Text}},
                             -1,
                             -1};
    return table;
}

const std::vector<const Table*>& AllTables()
{
    // The pointers stay good to the end of the program, as each table is a static made on the
    // first call of its function.
    static const std::vector<const Table*> tables{&SettingsTable(), &SheetsTable(), &EndPointsTable(), &SegmentsTable(),
                                                  &RefusalsTable()};
    return tables;
}

int ColumnIndex(const Table& table, const char* name)
{
    // Names are compared exactly, case included: "network" in the segments table gives 8,
    // "Network" gives -1. Rejoin passes names as literals, so a column renamed above has to be
    // renamed there as well.
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        if (std::strcmp(table.columns[i].name, name) == 0)
            return static_cast<int>(i);
    return -1;
}

Record RecordOf(const SheetRow& r)
{
    Record record;
    // The ints are widened to int64, the one integer alternative that Whole looks for when the row
    // is read back.
    record.values = {r.key,    std::int64_t{r.column}, std::int64_t{r.row}, r.coordinateSystem, r.datum,
                     r.sha256, r.bytes,                r.content,           r.path,             r.addedBy,
                     r.addedAt, r.scan,                r.status,            r.checks,           r.findings};
    record.geometry = PolygonOf(r.corners);
    return record;
}

SheetRow SheetOf(const Record& record)
{
    // Reads up to v[14], so the record needs a place for all fifteen columns, even those not
    // fetched. A sheet read without its content has an empty string there; Rejoin names the
    // columns to write when it updates such a row.
    const auto& v = record.values;
    SheetRow r;
    r.key = Text(v[0]);
    r.column = Int(v[1]);
    r.row = Int(v[2]);
    r.coordinateSystem = Text(v[3]);
    r.datum = Text(v[4]);
    r.sha256 = Text(v[5]);
    r.bytes = Whole(v[6]);
    r.content = Text(v[7]);
    r.path = Text(v[8]);
    r.addedBy = Text(v[9]);
    r.addedAt = Text(v[10]);
    r.scan = Text(v[11]);
    r.status = Text(v[12]);
    r.checks = Text(v[13]);
    r.findings = Text(v[14]);
    r.corners = CornersOf(record.geometry.get());
    return r;
}

Record RecordOf(const EndPointRow& r)
{
    Record record;
    record.values = {r.sheet, std::int64_t{r.number}, r.elevation, std::int64_t{r.location}};
    // OGR takes x before y, so longitude goes first: latitude 35, longitude 139 is stored as the
    // point (139, 35), and EndPointOf swaps them back.
    record.geometry = std::make_unique<OGRPoint>(r.at.longitude, r.at.latitude);
    return record;
}

EndPointRow EndPointOf(const Record& record)
{
    const auto& v = record.values;
    EndPointRow r{Text(v[0]), Int(v[1]), Real(v[2]), Int(v[3]), {}};
    // The cast gives null for a missing geometry as well as for one that is not a point; the
    // position then keeps its default.
    if (const auto* point = dynamic_cast<const OGRPoint*>(record.geometry.get()))
        r.at = {point->getY(), point->getX()};
    return r;
}

Record RecordOf(const SegmentRow& r)
{
    Record record;
    record.values = {r.key,
                     r.sheet,
                     std::int64_t{r.segment},
                     std::int64_t{r.upstream},
                     std::int64_t{r.downstream},
                     r.lengthMetres,
                     std::int64_t{r.strahler},
                     std::int64_t{r.shreve},
                     r.network,
                     r.upNode,
                     r.downNode};
    record.geometry = LineOf(r.points);
    return record;
}

SegmentRow SegmentOf(const Record& record)
{
    const auto& v = record.values;
    // Filled by position, so the order of SegmentRow's members matters as much as that of the
    // columns; the points come last, from the geometry.
    SegmentRow r{Text(v[0]), Text(v[1]), Int(v[2]), Int(v[3]), Int(v[4]), Real(v[5]), Int(v[6]), Int(v[7]), Text(v[8]), Text(v[9]), Text(v[10]), {}};
    r.points = PointsOf(record.geometry.get());
    return r;
}

Record RecordOf(const Refusal& r)
{
    Record record;
    // The geometry is left null, as the table's shape is None.
    record.values = {r.key, r.path, r.sha256, r.refusedBy, r.refusedAt};
    return record;
}

Refusal RefusalOf(const Record& record)
{
    const auto& v = record.values;
    return {Text(v[0]), Text(v[1]), Text(v[2]), Text(v[3]), Text(v[4])};
}

}  // namespace catalogue
