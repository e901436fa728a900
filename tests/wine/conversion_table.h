#pragma once
// The test GIS's answers to "GISGETLATLONHGTFROMAXES$ ": a table of map positions and their
// latitude, longitude and height, computed beforehand with PROJ's cs2cs (pass/make-pass-files);
// and, the other way, to "GISGETAXESFROMLATLONHGT$ " for the positions a saved file holds.
// The file is UTF-8, one entry a line:
//   system NAME                       the coordinate system the table is for
//   point X Y Z LATITUDE LONGITUDE H  a position in the map's axes and what it converts to
// Lines starting with "#" are comments.

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace wine_test {

struct ConversionTable {
    struct Point {
        double x, y, z;
        std::string reply;  // "latitude,longitude,height", as cs2cs printed them
    };
    std::string system;  // in the ANSI code page, as the command carries it
    std::vector<Point> points;

    // The reply for that position (the command's number texts); nothing when the table lacks it.
    std::optional<std::string> Find(const std::string& systemName, const std::string& x, const std::string& y,
                                    const std::string& z) const
    {
        if (systemName != system)
            return std::nullopt;
        const double px = std::strtod(x.c_str(), nullptr), py = std::strtod(y.c_str(), nullptr),
                     pz = std::strtod(z.c_str(), nullptr);
        for (const Point& point : points)
            if (point.x == px && point.y == py && point.z == pz)
                return point.reply;
        return std::nullopt;
    }

    // The map position ("x,y,height", the height as asked) of a latitude and longitude the table
    // converts to, as a saved file holds them: cut to 8 decimals.
    std::optional<std::string> FindAxes(const std::string& systemName, const std::string& latitude,
                                        const std::string& longitude, const std::string& height) const
    {
        if (systemName != system)
            return std::nullopt;
        const double lat = std::strtod(latitude.c_str(), nullptr), lon = std::strtod(longitude.c_str(), nullptr);
        for (const Point& point : points) {
            const double pointLat = std::strtod(point.reply.c_str(), nullptr);
            const double pointLon = std::strtod(point.reply.c_str() + point.reply.find(',') + 1, nullptr);
            if (std::abs(pointLat - lat) < 1e-8 && std::abs(pointLon - lon) < 1e-8) {
                char text[96];
                std::snprintf(text, sizeof text, "%.15g,%.15g,", point.x, point.y);
                return text + height;
            }
        }
        return std::nullopt;
    }
};

// UTF-8 to a code page (CP_ACP: the ANSI code page), through UTF-16.
inline std::string Utf8ToCodePage(const std::string& text, UINT codePage)
{
    const int wide = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring utf16(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf16.data(), wide);
    const int bytes = WideCharToMultiByte(codePage, 0, utf16.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(codePage, 0, utf16.data(), wide, converted.data(), bytes, nullptr, nullptr);
    return converted;
}

inline ConversionTable ReadConversionTable(const std::string& path)
{
    ConversionTable table;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "system") {
            table.system = Utf8ToCodePage(line.substr(line.find(' ') + 1), CP_ACP);
        } else if (kind == "point") {
            ConversionTable::Point point{};
            std::string latitude, longitude, height;
            words >> point.x >> point.y >> point.z >> latitude >> longitude >> height;
            point.reply = latitude + "," + longitude + "," + height;
            table.points.push_back(point);
        }
    }
    return table;
}

}  // namespace wine_test
