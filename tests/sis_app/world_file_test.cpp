// World files: reading the six numbers, finding the file beside its image, and placing the
// image's pixels with them.

#include "sis/app/sheet.h"
#include "sis/app/world_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace sis {
namespace {

// Both texts spell the same six values, so one set of expectations serves for each. The checks
// cover lines one, four, five and six, as a, e, c and f; lines two and three are 0 here, and the
// skewed sheet further down tells them apart.
TEST(SisWorldFile, ReadsSixNumbersInTheUsualOrder)
{
    // The second text also has an empty line between two numbers and no line end after the last
    // one.
    const struct {
        const char* name;
        const char* text;
    } rows[] = {
        {"one a line", "2.5\n0\n0\n-2.5\n-8001.25\n19393.75\n"},
        {"CR LF, blanks and a plus sign", "  2.5\r\n0\r\n\r\n0\r\n-2.5 \r\n-8001.25\r\n+19393.75"},
    };
    for (const auto& row : rows) {
        std::string error;
        const auto world = ParseWorldFile(row.text, error);
        ASSERT_TRUE(world) << row.name << ": " << error;
        EXPECT_EQ(world->a, 2.5) << row.name;
        EXPECT_EQ(world->e, -2.5) << row.name;
        EXPECT_EQ(world->c, -8001.25) << row.name;
        EXPECT_EQ(world->f, 19393.75) << row.name;
    }
}

TEST(SisWorldFile, RefusesWhatIsNoWorldFile)
{
    // Each text breaks one rule. "two numbers on a line" has six lines but seven numbers, so
    // counting lines alone would let it through. "pixels of no area" gives 1 * 1 - 1 * 1 = 0: both
    // pixel steps run the same way, and a map point could not be turned back into a pixel.
    const struct {
        const char* name;
        const char* text;
    } rows[] = {
        {"five numbers", "1\n0\n0\n-1\n100\n"},
        {"seven numbers", "1\n0\n0\n-1\n100\n200\n7\n"},
        {"a word", "1\n0\nzero\n-1\n100\n200\n"},
        {"two numbers on a line", "1 0\n0\n-1\n100\n200\n5\n"},
        {"pixels of no area", "1\n1\n1\n1\n100\n200\n"},
        {"not finite", "1\n0\n0\n-1\ninf\n200\n"},
    };
    for (const auto& row : rows) {
        std::string error;
        EXPECT_FALSE(ParseWorldFile(row.text, error)) << row.name;
        EXPECT_FALSE(error.empty()) << row.name;
    }
}

TEST(SisWorldFile, IsFoundBesideItsImageByEveryConventionalName)
{
    const struct {
        const char* image;
        const char* world;  // nullptr: none is there
    } rows[] = {
        {"a.png", "a.pgw"}, {"b.png", "b.PGW"}, {"c.png", "c.pngw"}, {"d.jpg", "d.jgw"}, {"e.jpeg", "e.jgw"},
        {"f.tif", "f.tfw"}, {"g.tiff", "g.tfw"}, {"h.png", "h.wld"}, {"i.png", nullptr},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path folder = dir.path().toStdString();
    // The world files are written but not the images, so the search has to work from the image's
    // path alone.
    for (const auto& row : rows)
        if (row.world)
            std::ofstream(folder / row.world) << "1\n0\n0\n-1\n0\n0\n";
    // Begins with a matching name but goes on after it, so i.png must still count as having none.
    std::ofstream(folder / "i.pgw.bak") << "not the world file of i.png\n";
    std::ofstream(folder / "a.wld") << "1\n0\n0\n-1\n0\n0\n";  // the image's own extension's file wins

    for (const auto& row : rows) {
        const auto found = FindWorldFile(folder / row.image);
        if (row.world) {
            ASSERT_TRUE(found) << row.image;
            // The comparison heeds case: b.png must yield b.PGW as the folder spells it.
            EXPECT_EQ(found->filename(), row.world);
        } else {
            EXPECT_FALSE(found) << row.image;
        }
    }
}

// Three by two pixels of 10 map units, the upper-left pixel centred on (105, 215):
//
//          x: 100   110   120   130
//    y 220    +-----+-----+-----+
//             | 0,0 | 1,0 | 2,0 |
//    y 210    +-----+-----+-----+
//             | 0,1 | 1,1 | 2,1 |     pixel (2, 1) is centred on (125, 205)
//    y 200    +-----+-----+-----+
//
// The skewed file leans the same grid: a column also steps y by 2 (D), a row also steps x by
// 5 (B), which tells the second and third lines apart.
TEST(SisWorldFile, PlacesEachPixelCentreWhereTheFileSays)
{
    const QImage image(3, 2, QImage::Format_RGB32);
    const Sheet upright(image, WorldFile{10, 0, 0, -10, 105, 215});
    EXPECT_EQ(upright.PixelCentre(0, 0), QPointF(105, 215));
    EXPECT_EQ(upright.PixelCentre(2, 1), QPointF(125, 205));
    // The bounds reach half a pixel beyond the outer centres: x from 105 - 5 = 100 to 125 + 5 =
    // 130, y from 205 - 5 = 200 to 215 + 5 = 220.
    EXPECT_EQ(upright.MapBounds(), QRectF(QPointF(100, 200), QPointF(130, 220)));
    EXPECT_EQ(upright.PixelSize(), 10);

    std::string error;
    const auto skewedFile = ParseWorldFile("10\n2\n5\n-10\n105\n215\n", error);
    ASSERT_TRUE(skewedFile) << error;
    const Sheet skewed(image, *skewedFile);
    // x = 105 + 2 * 10 = 125 and y = 215 + 2 * 2 = 219; with the second and third lines exchanged,
    // y would be 225.
    EXPECT_EQ(skewed.PixelCentre(2, 0), QPointF(125, 219));
    EXPECT_EQ(skewed.PixelCentre(0, 1), QPointF(110, 205));
}

TEST(SisWorldFile, SheetOpensOnlyWithItsWorldFile)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("scan.png"));
    // A readable image, so that the missing world file is what makes Open fail.
    QImage(4, 4, QImage::Format_RGB32).save(png);
    QString error;
    EXPECT_EQ(Sheet::Open(png, error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral(".pgw"))) << error.toStdString();
}

TEST(SisWorldFile, ScansOpenAsPngJpegAndTiff)
{
    const struct {
        const char* image;
        const char* world;
    } rows[] = {{"scan.png", "scan.pgw"}, {"scan.jpg", "scan.jgw"}, {"scan.tif", "scan.tfw"}, {"scan.tiff", "scan.tiffw"}};
    QTemporaryDir dir;
    QImage scan(6, 4, QImage::Format_RGB32);
    scan.fill(Qt::white);
    for (const auto& row : rows) {
        const QString path = dir.filePath(QString::fromLatin1(row.image));
        ASSERT_TRUE(scan.save(path)) << row.image << ": no writer for the format";
        // The first centre (1, 7) and pixels of 2 put the left edge at 0 and the top at 8; six
        // columns and four rows then reach x = 12 and y = 0. The images share one stem, so world
        // files of earlier rows lie beside later images, all with these same numbers.
        std::ofstream(dir.filePath(QString::fromLatin1(row.world)).toStdString()) << "2\n0\n0\n-2\n1\n7\n";
        QString error;
        const auto sheet = Sheet::Open(path, error);
        ASSERT_NE(sheet, nullptr) << row.image << ": " << error.toStdString();
        EXPECT_EQ(sheet->Image().size(), scan.size()) << row.image;
        EXPECT_EQ(sheet->MapBounds(), QRectF(QPointF(0, 0), QPointF(12, 8))) << row.image;
    }
}

}  // namespace
}  // namespace sis
