/*
 * Composes the text of the sample's world file and of its JSON description from the designed sheet
 * and its image frame, returning strings and leaving the writing to the caller. Both take the
 * pixel size from the same ImageFrame, so they describe the same image. The JSON is appended piece
 * by piece in a fixed order, with degree labels made by DegreesMinutesSeconds; names go in
 * unescaped, so they must hold no quotes or backslashes.
 */
#include "sample_files.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace sample {
namespace {

}  // namespace

std::string DegreesMinutesSeconds(double degrees, char hemisphere)
{
    // Rounding the total first lets a carry run through: 35.99999° becomes 129600 seconds and so
    // 36°00′00″, never 60 seconds. The degrees must not be negative, as the letter gives the side.
    const long seconds = std::lround(degrees * 3600);
    return Format("%ld°%02ld′%02ld″%c", seconds / 3600, seconds / 60 % 60, seconds % 60, hemisphere);
}

// The frame's left and top are the pixel's outer corner, hence the half pixel: 1.5875 m right and
// down for a pixel of 3.175 m. The second size is negative because rows run down while y grows
// upward.
std::string WorldFileText(const ImageFrame& frame)
{
    // A, D, B, E, then the centre of the upper-left pixel.
    return Format("%.10f\n%.10f\n%.10f\n%.10f\n%.10f\n%.10f\n", frame.pixel, 0.0, 0.0, -frame.pixel,
                  frame.left + frame.pixel / 2, frame.top - frame.pixel / 2);
}

std::string GeometryJson(const SampleGeometry& sheet, const ImageFrame& frame, std::size_t vertexEvery)
{
    std::string json = "{\n";
    json += "  \"sheet\": \"Sorvanta sample sheet\",\n";
    json += "  \"scale\": 25000,\n";
    json += Format("  \"image\": {\"file\": \"%s.png\", \"world_file\": \"%s.pgw\", \"width\": %d, \"height\": %d, "
                   "\"metres_per_pixel\": %.3f},\n",
                   kBaseName, kBaseName, frame.width, frame.height, frame.pixel);
    json += "  \"coordinate_system\": {\"wizard_entry\": \"19座標系 I\", \"crs\": \"EPSG:6677\", "
            "\"name\": \"JGD2011 / Japan Plane Rectangular CS IX\", \"axes\": \"x easting, y northing, metres\"},\n";

    json += "  \"corners\": [\n";
    for (std::size_t i = 0; i < sheet.corners.size(); ++i) {
        const Corner& c = sheet.corners[i];
        json += Format("    {\"name\": \"%s\", \"label\": \"%s %s\", \"latitude\": %.10f, \"longitude\": %.10f, ",
                       c.name.c_str(), DegreesMinutesSeconds(c.latitude, 'N').c_str(), DegreesMinutesSeconds(c.longitude, 'E').c_str(), c.latitude,
                       c.longitude);
        json += Format("\"x\": %.3f, \"y\": %.3f}%s\n", c.at.x, c.at.y, i + 1 < sheet.corners.size() ? "," : "");
    }
    json += "  ],\n";

    json += "  \"end_points\": [\n";
    for (std::size_t i = 0; i < sheet.endPoints.size(); ++i) {
        const EndPoint& e = sheet.endPoints[i];
        json += Format("    {\"number\": %d, \"x\": %.3f, \"y\": %.3f, \"elevation\": %.1f, \"location\": %d}%s\n", e.number,
                       e.at.x, e.at.y, e.elevation, e.location, i + 1 < sheet.endPoints.size() ? "," : "");
    }
    json += "  ],\n";

    json += "  \"segments\": [\n";
    for (std::size_t s = 0; s < sheet.segments.size(); ++s) {
        const Segment& segment = sheet.segments[s];
        json += Format("    {\"number\": %d, \"upstream\": %d, \"downstream\": %d, \"vertices\": [\n", segment.number,
                       segment.upstream, segment.downstream);
        // Each path needs at least one vertex, or this subtraction wraps round.
        const std::size_t last = segment.path.size() - 1;
        // Takes every vertexEvery-th vertex and always the last, so the line still reaches its end
        // point. With 25 vertices and a step of 10 it visits 0, 10, 20 and 24, then 25 ends it.
        // The step must be at least 1 to advance.
        for (std::size_t i = 0; i <= last; i = i == last ? last + 1 : std::min(i + vertexEvery, last)) {
            const Vertex& v = segment.path[i];
            json += Format("      [%.3f, %.3f, %.1f]%s\n", v.at.x, v.at.y, v.z, i < last ? "," : "");
        }
        json += Format("    ]}%s\n", s + 1 < sheet.segments.size() ? "," : "");
    }
    json += "  ]\n}\n";
    return json;
}

}  // namespace sample
