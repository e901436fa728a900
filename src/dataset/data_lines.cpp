/*
 * Turns numbers into dataset lines: each function fills a set of values by field name and hands it
 * to ComposeLine with the layout for its kind of line. The layout, not the order of assignment
 * here, decides where a field lands, which is how latitude can come first in the arguments and
 * second in the line.
 */
#include "dataset/data_lines.h"

#include "dataset/line_layouts.h"

namespace dataset {
namespace {

FieldValues WithPosition(double latitude, double longitude, double height)
{
    FieldValues values{};
    ValueOf(values, Field::Latitude) = latitude;
    ValueOf(values, Field::Longitude) = longitude;
    ValueOf(values, Field::Height) = height;
    return values;
}

}  // namespace

std::string ComposeCornerLine(double latitude, double longitude, double height)
{
    return ComposeLine(kCornerLine, WithPosition(latitude, longitude, height));
}

std::string ComposeEndPointLine(int number, double latitude, double longitude, double height, int locationCode)
{
    // The segment number is not set here; the layout has to account for its column.
    FieldValues values = WithPosition(latitude, longitude, height);
    ValueOf(values, Field::EndPointNumber) = number;
    ValueOf(values, Field::LocationCode) = locationCode;
    return ComposeLine(kEndPointLine, values);
}

// The five leading arguments are all int, so a swapped pair compiles without complaint and puts
// numbers in the wrong columns.
std::string ComposeSegmentLine(int sheetColumn, int sheetRow, int endPointNumber, int segmentNumber,
                               int locationCode, double latitude, double longitude, double height)
{
    FieldValues values = WithPosition(latitude, longitude, height);
    ValueOf(values, Field::SheetColumn) = sheetColumn;
    ValueOf(values, Field::SheetRow) = sheetRow;
    ValueOf(values, Field::EndPointNumber) = endPointNumber;
    ValueOf(values, Field::SegmentNumber) = segmentNumber;
    ValueOf(values, Field::LocationCode) = locationCode;
    return ComposeLine(kSegmentLine, values);
}

}  // namespace dataset
