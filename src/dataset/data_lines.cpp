#include "dataset/data_lines.h"

#include "dataset/data_line_fields.h"
#include "dataset/number_text.h"

#include <initializer_list>

namespace dataset {
namespace {

using Field = DataLineFields::Field;

DataLineFields WithPosition(double latitude, double longitude, double height)
{
    DataLineFields record;
    record.Store(Field::Latitude, FormatNumber(latitude, "@@.00000000"));
    record.Store(Field::Longitude, FormatNumber(longitude, "@@@.00000000"));
    record.Store(Field::Height, FormatNumber(height, "Fixed"));
    return record;
}

// The named fields, each read whole, separated by single spaces.
std::string Join(const DataLineFields& record, std::initializer_list<Field> order)
{
    std::string line;
    for (Field field : order) {
        if (!line.empty())
            line += ' ';
        line += record.Read(field);
    }
    return line;
}

}  // namespace

std::string ComposeCornerLine(double latitude, double longitude, double height)
{
    const DataLineFields record = WithPosition(latitude, longitude, height);
    return Join(record, {Field::Longitude, Field::Latitude, Field::Height});
}

std::string ComposeEndPointLine(int number, double latitude, double longitude, double height, int locationCode)
{
    DataLineFields record = WithPosition(latitude, longitude, height);
    record.Store(Field::EndPointNumber, FormatNumber(number, "@@@@"));
    record.Store(Field::SegmentNumber, {});  // an end point belongs to no segment: three spaces
    record.Store(Field::LocationCode, FormatNumber(locationCode, "@@"));
    return Join(record, {Field::EndPointNumber, Field::Longitude, Field::Latitude, Field::Height,
                         Field::SegmentNumber, Field::LocationCode});
}

std::string ComposeSegmentLine(int sheetColumn, int sheetRow, int endPointNumber, int segmentNumber,
                               int locationCode, double latitude, double longitude, double height)
{
    DataLineFields record = WithPosition(latitude, longitude, height);
    record.Store(Field::SheetColumn, FormatNumber(sheetColumn, "@@@"));
    record.Store(Field::SheetRow, FormatNumber(sheetRow, "@@@"));
    record.Store(Field::EndPointNumber, FormatNumber(endPointNumber, "@@@@"));
    record.Store(Field::SegmentNumber, FormatNumber(segmentNumber, "@@@"));
    record.Store(Field::LocationCode, FormatNumber(locationCode, "@@"));
    return Join(record, {Field::SheetColumn, Field::SheetRow, Field::EndPointNumber, Field::SegmentNumber,
                         Field::LocationCode, Field::Longitude, Field::Latitude, Field::Height}) +
           " 0";
}

}  // namespace dataset
