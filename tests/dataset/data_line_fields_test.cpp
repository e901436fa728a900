/*
 * Checks a record of fixed-width text fields through storing and reading back. A field starts as
 * spaces, and storing replaces its whole content, padded or cut to the field's width. Widths count
 * characters, not bytes, which matters once a text is not ASCII.
 */
#include "dataset/data_line_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using dataset::DataLineFields;
using Field = DataLineFields::Field;

TEST(DatasetLineFields, FreshRecordReadsAsSpacesOfEachWidth)
{
    const struct {
        Field field;
        const char* expected;
    } rows[] = {
        {Field::SheetColumn, "   "},         {Field::SheetRow, "   "},     {Field::EndPointNumber, "    "},
        {Field::Latitude, "           "},    {Field::Longitude, "            "},
        {Field::Height, "       "},          {Field::SegmentNumber, "   "}, {Field::LocationCode, "   "},
    };
    const DataLineFields record;
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.field));
        EXPECT_EQ(record.Read(row.field), row.expected);
        // The byte size equals the character count here because the expected texts are all spaces.
        EXPECT_EQ(DataLineFields::Width(row.field), static_cast<int>(std::string(row.expected).size()));
    }
}

TEST(DatasetLineFields, StoreLeftAlignsPadsAndCutsByCharacters)
{
    // The cuts follow from the widths. "-12.50000000" has 12 characters and the latitude field 11,
    // so the last zero goes. "é横" is two characters in a field of seven, so five spaces follow,
    // although the text takes five bytes.
    const struct {
        const char* name;
        Field field;
        const char* text;
        const char* expected;
    } rows[] = {
        {"shorter is padded on the right", Field::SheetColumn, "7", "7  "},
        {"exact width is kept", Field::Latitude, "34.75000000", "34.75000000"},
        {"longer is cut", Field::Latitude, "-12.50000000", "-12.5000000"},
        {"leading spaces are kept", Field::EndPointNumber, "   3", "   3"},
        {"empty is all spaces", Field::SegmentNumber, "", "   "},
        {"multi-byte characters count once", Field::LocationCode, "横ﾒﾙｶﾄﾙ", "横ﾒﾙ"},
        {"multi-byte text is padded by characters", Field::Height, "é横", "é横     "},
        {"cut never splits a character", Field::SheetRow, "ab横x", "ab横"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new record for each row, so that no text from an earlier row can hide missing padding.
        DataLineFields record;
        record.Store(row.field, row.text);
        EXPECT_EQ(record.Read(row.field), row.expected);
    }
}

TEST(DatasetLineFields, StoringReplacesOnlyItsOwnField)
{
    DataLineFields record;
    // The long text comes first on purpose: it fills all seven places as "12345.6". If the second
    // store wrote just its four characters, the field would read "5.005.6" instead of "5.00   ".
    record.Store(Field::Height, "12345.678");
    record.Store(Field::Height, "5.00");
    record.Store(Field::Latitude, "34.75000000");
    EXPECT_EQ(record.Read(Field::Height), "5.00   ");
    EXPECT_EQ(record.Read(Field::Latitude), "34.75000000");
    EXPECT_EQ(record.Read(Field::Longitude), "            ");
}

}  // namespace
