/*
 * Builds the sample sheet's README page as one Markdown string from the sheet's geometry and the
 * image frame. ReadmeText alternates fixed prose with rows whose numbers it computes, and hands
 * the string back without writing a file. For the end point table, RoleOf words a point's place in
 * the network from the segments that touch it, and EndPointRows gathers the points with the same
 * wording into one row.
 */
#include "sample_readme.h"

#include "sample_files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace sample {
namespace {

// As prose writes a number: a true minus sign.
std::string Signed(double value, int decimals)
{
    // The sign comes off before printf sees the number, since printf would write a plain hyphen:
    // -1234.5 with 3 decimals becomes −1234.500.
    std::string text = Format("%.*f", decimals, std::abs(value));
    return (value < 0 ? "−" : "") + text;
}

std::string Joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : separator) + part;
    return text;
}

// Both arrays follow the order of the location codes, edges from 1 and corners from 5. RoleOf
// indexes them unchecked, so a location must stay within 0 to 8.
constexpr std::array<const char*, 4> kEdges = {"lower", "right", "upper", "left"};
constexpr std::array<const char*, 4> kCorners = {"lower-left", "lower-right", "upper-right", "upper-left"};

// What an end point is in the network: where rivers begin, meet or cross the frame.
std::string RoleOf(const SampleGeometry& sheet, const EndPoint& point)
{
    // Segments ending and beginning at the point, and the highest order among those flowing in.
    // End point 3 of the design has two in, both of order 1, and one out.
    int in = 0, out = 0, orderIn = 0;
    for (const Segment& s : sheet.segments) {
        if (s.downstream == point.number) {
            ++in;
            orderIn = std::max(orderIn, s.order);
        }
        out += s.upstream == point.number ? 1 : 0;
    }
    if (point.location == 0)
        return in == 0 ? "sources" : "confluences";
    int highest = 0;
    for (const Segment& s : sheet.segments)
        highest = std::max(highest, s.order);
    // The main river is known by the sheet's highest order arriving at the point, so a river that
    // enters, with nothing flowing in, is "a river" whatever its order. End point 6 receives order
    // 3, the highest, and has no outflow: "the main river leaving at the lower-right corner". End
    // point 4 has only an outflow: "a river entering across the upper edge".
    const std::string river = in > 0 && orderIn == highest ? "the main river" : "a river";
    const std::string way = out > 0 ? " entering" : " leaving";
    if (point.location <= 4)
        return river + way + " across the " + kEdges[static_cast<std::size_t>(point.location - 1)] + " edge";
    return river + way + " at the " + kCorners[static_cast<std::size_t>(point.location - 5)] + " corner";
}

std::string EndPointRows(const SampleGeometry& sheet)
{
    // One row per kind of end point, in the order the kinds first appear.
    std::vector<std::string> roles;
    // Points into sheet.endPoints, which nothing here changes. The map sorts its keys by text, so
    // the order of the rows is kept apart in roles.
    std::map<std::string, std::vector<const EndPoint*>> byRole;
    for (const EndPoint& point : sheet.endPoints) {
        const std::string role = RoleOf(sheet, point);
        // The lookup creates an empty list for a new role, so this test has to come before the
        // push below.
        if (byRole[role].empty())
            roles.push_back(role);
        byRole[role].push_back(&point);
    }
    // Kinds inside the sheet go ahead of those on the frame; the stable sort keeps the order of
    // first appearance within each group.
    std::stable_sort(roles.begin(), roles.end(), [&](const std::string& a, const std::string& b) {
        return byRole[a].front()->location == 0 && byRole[b].front()->location != 0;
    });
    std::string rows;
    for (const std::string& role : roles) {
        std::vector<std::string> numbers, elevations;
        for (const EndPoint* point : byRole[role]) {
            numbers.push_back(std::to_string(point->number));
            elevations.push_back(Format("%g", point->elevation));
        }
        // The first point's location serves the whole row, because the role names the edge or
        // corner, and sources and confluences both lie at 0. The design's sources give the numbers
        // 1, 2, 7, 8, 11 and the elevations 420, 455, 360, 320, 380.
        rows += "| " + Joined(numbers, ", ") + " | " + std::to_string(byRole[role].front()->location) + " | " +
                Joined(elevations, ", ") + " | " + role + " |\n";
    }
    return rows;
}

}  // namespace

// Figures inside the prose, such as the 9 segments, the dangling end point 5 and the 10 m and 100
// m spacings, are literals: a change of the design does not reach them.
std::string ReadmeText(const SampleGeometry& sheet, const ImageFrame& frame)
{
    // One inch of paper at 1:25,000 covers 635 m of ground, so a pixel of 2.54 m gives 250 dpi.
    const int dpi = static_cast<int>(std::lround(25000 * 0.0254 / frame.pixel));
    std::string text =
        "# The sample sheet\n"
        "\n"
        "A synthetic scanned topographic sheet to digitise with the wizard: contours and hypsometric tints,\n"
        "a river network with sources, confluences, a river entering across the upper edge, rivers leaving\n"
        "across the lower and the right edge, and the main river leaving at the lower-right corner. No\n"
        "real place is shown. `tools/make-sample-sheet` writes this page too, from the same design as the\n"
        "scan, its world file and its JSON.\n"
        "\n"
        "| file | what it is |\n"
        "|---|---|\n";
    // Format keeps at most 255 bytes and drops the rest silently, so a row passed through it has
    // to stay short.
    text += Format("| `%s.png` | the scan: %d × %d pixels, a 1:25,000 sheet scanned at %d dpi (%.3f m a pixel), "
                   "8-bit palette |\n",
                   kBaseName, frame.width, frame.height, dpi, frame.pixel);
    // A world file places the centre of the upper-left pixel, half a pixel in from the frame's
    // left and top. Left 1000, top 2000 and a 2 m pixel give x 1001 and y 1999.
    text += Format("| `%s.pgw` | its world file: north up, the upper-left pixel's centre at x ", kBaseName) +
            Signed(frame.left + frame.pixel / 2, 4) + ", y " + Signed(frame.top - frame.pixel / 2, 4) + " |\n";
    text += Format("| `%s.json` | the true geometry, in zone IX metres: the corners, the end points with their "
                   "location codes and elevations, and each segment's course every 100 m or so |\n",
                   kBaseName);
    // Not written here: the tests keep it as the wizard's own save of a pass.
    text += "| `3-17.dat` | a saved pass over it, as the wizard writes it (code page 932, CR LF): 3 of the sheet's "
            "9 segments, so end point 5 is a dangle there; `sorvanta-check samples/3-17.dat` says so |\n";
    text +=
        "\n"
        "`./run` opens it in `sis` when no GIS is running yet; `build/default/sis/app/sis samples/sample-sheet.png`\n"
        "opens it by hand, and File > Open or a drop onto the map window open it later.\n"
        "\n"
        "## Which coordinate system\n"
        "\n"
        "The sheet is drawn on the Japan Plane Rectangular coordinate system, zone IX, on JGD2011\n"
        "(EPSG:6677), x easting and y northing in metres. On the wizard's coordinate page choose\n"
        "**19座標系 I** (the ninth letter is zone IX). The GIS's datum setting for the Japanese zones is\n"
        "JGD2011 by default; JGD2000 gives the same numbers; Tokyo does not fit this sheet.\n"
        "\n"
        "## The corners\n"
        "\n"
        "A 5′ × 7′30″ sheet whose corners lie on round latitudes and longitudes. The wizard asks for them\n"
        "counter-clockwise from the lower-left; the scan prints each corner's latitude and longitude beside it.\n"
        "\n"
        "| corner | latitude, longitude | x | y |\n"
        "|---|---|---|---|\n";
    // The zone's central meridian, 139°50′ E, runs through the sheet, so the western corners have
    // a negative x and need the minus sign from Signed.
    for (const Corner& c : sheet.corners)
        text += "| " + c.name + " | " + DegreesMinutesSeconds(c.latitude, 'N') + " " + DegreesMinutesSeconds(c.longitude, 'E') + " | " +
                Signed(c.at.x, 3) + " | " + Signed(c.at.y, 3) + " |\n";
    text +=
        "\n"
        "Meridians converge slightly on the zone's grid, so the frame is not quite a rectangle on the scan.\n"
        "\n"
        "## End points and segments\n"
        "\n"
        "Each end point carries its elevation as a spot height on the scan; the location code says where\n"
        "it lies (0 inside, 1 to 4 on the lower, right, upper, left edge, 5 to 8 on the lower-left,\n"
        "lower-right, upper-right, upper-left corner).\n"
        "\n"
        "| end point | location | elevation (m) | what it is |\n"
        "|---|---|---|---|\n";
    text += EndPointRows(sheet);
    std::vector<std::string> segments;
    for (const Segment& s : sheet.segments)
        segments.push_back(std::to_string(s.upstream) + "→" + std::to_string(s.downstream));
    text += "\nThe " + std::to_string(sheet.segments.size()) + " segments, upstream end first: " +
            Joined(segments, ", ") +
            ".\n"
            "The JSON gives their courses, from the upstream end point's exact position to the downstream one's.\n"
            "\n"
            "## Making it again\n"
            "\n"
            "    build/default/tools/make-sample-sheet samples\n"
            "\n"
            "draws the scan and writes the three texts (about 15 s); `--geometry-only` writes the texts alone.\n"
            "A test checks that the generator still writes the committed world file, JSON and this page byte for\n"
            "byte, and that the JSON agrees with the drawn frame, the rivers and the corners' latitudes and\n"
            "longitudes.\n"
            "\n"
            "The JSON keeps one vertex of each course in ten; the drawn river runs straight through every one\n"
            "of them, about 10 m apart. `--every-vertex` writes a JSON keeping them all, the drawn course\n"
            "itself, for measuring a trace against it (the end-to-end trace test does).\n";
    return text;
}

}  // namespace sample
