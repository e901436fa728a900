#pragma once
// The catalogue's tables, one definition for both stores, and its rows to and from the stores'
// records. The names are ours, never taken from a file: the stores may put them into SQL.

#include "tools/catalogue/catalogue_rows.h"

#include <ogr_geometry.h>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace catalogue {

enum class ColumnType { Text, Integer, BigInteger, Real, Bytes };
enum class Shape { None, Polygon, Point, LineString };

struct Column {
    const char* name;
    ColumnType type;
};

struct Table {
    const char* name;
    Shape shape;
    std::vector<Column> columns;
    int keyColumn;  // unique; -1 for none
    int sheetColumn;  // the sheet's key, for removing a sheet's rows; -1 for none
    int lookupColumn = -1;  // another column records are looked up by (not indexed); -1 for none
    // A spatial index on the geometry, for a GIS showing the table. The end points and segments
    // have none: nothing of ours looks them up by place, and keeping one up to date costs more
    // than the rest of writing them (export's output has them all).
    bool spatialIndex = false;
};

const Table& SettingsTable();  // name, value
const Table& SheetsTable();
const Table& EndPointsTable();
const Table& SegmentsTable();
const Table& RefusalsTable();
const std::vector<const Table*>& AllTables();

using Value = std::variant<std::string, std::int64_t, double>;
struct Record {
    std::vector<Value> values;  // in the table's column order
    std::unique_ptr<OGRGeometry> geometry;
};

Record RecordOf(const SheetRow& row);
Record RecordOf(const EndPointRow& row);
Record RecordOf(const SegmentRow& row);
Record RecordOf(const Refusal& row);
SheetRow SheetOf(const Record& record);
EndPointRow EndPointOf(const Record& record);
SegmentRow SegmentOf(const Record& record);
Refusal RefusalOf(const Record& record);

// The column's index by name in the table.
int ColumnIndex(const Table& table, const char* name);

}  // namespace catalogue
