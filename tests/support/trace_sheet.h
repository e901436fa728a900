#pragma once
// Made-up scans of a 1:25,000 sheet with a river whose true course is known to the metre, for
// the tracer's tests and benchmark: the river on paper alone, or with the hazards of real sheets
// drawn over and beside it, at any resolution and at the depths scans come in. Map coordinates
// are negative, as the sample sheet's are.

#include "sis/trace/tracer.h"

#include <QImage>
#include <QString>

#include <vector>

namespace trace_sheets {

using sis::trace::Point;

struct Hazards {
    bool labels = false;      // river names and spot heights across the river, white halo
    bool bridges = false;     // roads with casing crossing it
    bool besideRoad = false;  // a road 0.5 mm from the river's bank for a stretch
    bool contours = false;    // brown contours crossing the valley
    bool tributary = false;   // a smaller river joining
    bool blueText = false;    // text in the river's ink beside it
    bool grid = false;        // the black kilometre grid
    bool faded = false;       // a stretch of pale ink
    bool colourShift = false; // yellowed paper, weaker blue
    bool blur = false;        // the scanner's optics
    bool noise = false;
    bool jpeg = false;        // saved at quality 40 and read back
    double gapMm = 0;         // the river left undrawn for this long, halfway along

    static Hazards All();
};

enum class Depth { Palette, Grey8, Grey16, Colour, Colour16 };

struct SheetSpec {
    double dpi = 400;
    double width = 3400, height = 1400;  // metres
    Depth depth = Depth::Colour;
    Hazards hazards;
    unsigned seed = 1;
};

struct TestSheet {
    QImage image;
    sis::trace::Transform transform;
    double scale = 25000;
    std::vector<Point> river;      // the truth, a point every metre, west to east
    std::vector<Point> tributary;  // from its source to where it meets the river; empty without
};

TestSheet MakeTestSheet(const SheetSpec& spec);

// The image and its world file beside it (".pgw" for a PNG); false when either cannot be written.
bool SaveTestSheet(const TestSheet& sheet, const QString& imagePath);

// The point `metres` along a polyline from its start (its end beyond its length).
Point Along(const std::vector<Point>& line, double metres);
// How far a point lies from a polyline.
double DistanceTo(const std::vector<Point>& line, const Point& p);
// The part of a polyline between `from` and `to` metres along it.
std::vector<Point> Stretch(const std::vector<Point>& line, double from, double to);

}  // namespace trace_sheets
