/*
 * Draws an artificial map scan in ground metres and keeps the exact course it drew, so that a
 * traced line can be measured against it. MakeTestSheet computes the river first, paints paper,
 * grid, contours, roads, ink and text in layers, the later covering the earlier, and then degrades
 * the finished pixels before converting their depth. One generator seeded from the spec serves
 * both the river's shape and the disturbances, so the order of its draws matters. The polyline
 * helpers at the end serve the drawing as well as callers.
 */
#include "support/trace_sheet.h"

#include "support/course_distance.h"

#include "sis/trace/thinning.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace trace_sheets {
namespace {

const QColor kPaper(250, 248, 240);
const QColor kWater(35, 115, 200);
const QColor kBlack(30, 30, 30);
const QColor kContour(170, 110, 60);
const QColor kRoadFill(250, 212, 135);

// At this scale a millimetre of paper covers 25 m of ground, so kMm is 25 and a 0.2 mm pen is 5 m
// wide in map units.
constexpr double kScale = 25000;
// Paper mm in metres on the ground.
constexpr double kMm = kScale / 1000;

double Hypot(const Point& p, const Point& q) { return std::hypot(p.x - q.x, p.y - q.y); }

// A curve sampled finely, then a point every metre along it.
template <typename F>
std::vector<Point> Resampled(F curve, int samples)
{
    std::vector<Point> fine;
    for (int i = 0; i <= samples; ++i)
        fine.push_back(curve(static_cast<double>(i) / samples));
    std::vector<Point> out{fine.front()};
    // The distance walked since the last point set, kept below 1. With fine steps of 0.4 m it
    // grows to 0.4 and 0.8; the third step then sets a point 0.2 m in (t = 0.5) and carries the
    // other 0.2 m on.
    double carried = 0;
    for (std::size_t i = 1; i < fine.size(); ++i) {
        double d = Hypot(fine[i - 1], fine[i]);
        double at = 1 - carried;
        while (at <= d) {
            const double t = at / d;
            out.push_back({fine[i - 1].x + t * (fine[i].x - fine[i - 1].x), fine[i - 1].y + t * (fine[i].y - fine[i - 1].y)});
            at += 1;
        }
        carried = d - (at - 1);
    }
    // The curve's own end is kept, so the last step may be shorter than a metre; an end within 5
    // cm of the last point is dropped as a near duplicate.
    if (Hypot(out.back(), fine.back()) > 0.05)
        out.push_back(fine.back());
    return out;
}

// Unit vector to the left of the direction of travel, taken across both neighbours of i, or from
// one side at the ends. For a line going east it is (0, 1), north. The two points must differ,
// since their distance divides.
Point Normal(const std::vector<Point>& line, std::size_t i)
{
    const Point& a = line[i == 0 ? 0 : i - 1];
    const Point& b = line[std::min(line.size() - 1, i + 1)];
    const double n = Hypot(a, b);
    return {-(b.y - a.y) / n, (b.x - a.x) / n};
}

double Uniform(std::mt19937& random, double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(random);
}

// A Gaussian blur split into a pass along the rows and one along the columns, which costs 2 * halo
// + 1 samples a pixel in each instead of the square of that. Pixels are read as QRgb, so the image
// must be 32-bit. The weights are scaled to add up to 1, which leaves plain paper at its own
// colour.
void Blur(QImage& image, double sigma)
{
    const int halo = static_cast<int>(std::ceil(2.5 * sigma));
    std::vector<double> k(2 * halo + 1);
    double sum = 0;
    for (int i = -halo; i <= halo; ++i)
        sum += k[i + halo] = std::exp(-0.5 * i * i / (sigma * sigma));
    for (double& v : k)
        v /= sum;
    const int w = image.width(), h = image.height();
    for (int pass = 0; pass < 2; ++pass) {
        QImage out(image.size(), QImage::Format_RGB32);
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < w; ++x) {
                double r = 0, g = 0, b = 0;
                for (int i = -halo; i <= halo; ++i) {
                    // Beyond the border the edge pixel is repeated, so the margins do not darken.
                    const int sx = pass == 0 ? std::clamp(x + i, 0, w - 1) : x;
                    const int sy = pass == 1 ? std::clamp(y + i, 0, h - 1) : y;
                    const QRgb c = reinterpret_cast<const QRgb*>(image.constScanLine(sy))[sx];
                    r += k[i + halo] * qRed(c);
                    g += k[i + halo] * qGreen(c);
                    b += k[i + halo] * qBlue(c);
                }
                line[x] = qRgb(static_cast<int>(r + 0.5), static_cast<int>(g + 0.5), static_cast<int>(b + 0.5));
            }
        }
        image = std::move(out);
    }
}

// Goes from the top row down and from left to right: `change` may draw random numbers, and a fixed
// order keeps a seed repeatable. The image must be 32-bit.
template <typename F>
void EachPixel(QImage& image, F change)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = change(line[x]);
    }
}

QImage ToPalette(const QImage& image)
{
    // The 256 commonest colours (to 4 bits a channel, each the mean of the pixels it stands
    // for), as a scanner saving an 8-bit palette picks them.
    struct Bin {
        long count = 0;
        double r = 0, g = 0, b = 0;
    };
    std::vector<Bin> bins(4096);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            // The top four bits of each channel form a 12-bit index, hence 4096 bins. The water
            // colour (35, 115, 200) gives 2, 7 and 12, so bin 2 * 256 + 7 * 16 + 12 = 636.
            Bin& bin = bins[(qRed(c) >> 4) << 8 | (qGreen(c) >> 4) << 4 | qBlue(c) >> 4];
            ++bin.count;
            bin.r += qRed(c);
            bin.g += qGreen(c);
            bin.b += qBlue(c);
        }
    }
    std::sort(bins.begin(), bins.end(), [](const Bin& p, const Bin& q) { return p.count > q.count; });
    QList<QRgb> colours;
    // Empty bins are sorted to the end; the count test keeps them out of the division and lets a
    // sheet of few colours have a shorter palette.
    for (const Bin& bin : bins)
        if (bin.count > 0 && colours.size() < 256)
            colours.push_back(qRgb(static_cast<int>(bin.r / bin.count), static_cast<int>(bin.g / bin.count),
                                   static_cast<int>(bin.b / bin.count)));
    return image.convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither | Qt::AvoidDither);
}

QImage ToDepth(const QImage& image, Depth depth)
{
    switch (depth) {
    case Depth::Palette: return ToPalette(image);
    case Depth::Grey8: return image.convertToFormat(QImage::Format_Grayscale8);
    case Depth::Grey16: return image.convertToFormat(QImage::Format_Grayscale16);
    case Depth::Colour16: return image.convertToFormat(QImage::Format_RGBX64);
    case Depth::Colour: break;
    }
    return image;
}

// Text centred on `at`, its baseline turned to `angle` degrees, in a white halo.
void Label(QPainter& painter, const QString& text, const Point& at, double angle, double sizeMm, const QColor& colour,
           bool halo)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // The outline is taken at one fixed size and scaled to ground metres, so the lettering does
    // not depend on the sheet's dpi. At 1.1 mm, s is 27.5 / 100 = 0.275 m a unit.
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    const double s = sizeMm * kMm / 100;
    // QTransform applies the last call first: the text is centred on the origin, scaled and
    // flipped (font y runs down, map y up), turned, and then moved to `at`.
    QTransform place;
    place.translate(at.x, at.y);
    place.rotate(angle);
    place.scale(s, -s);
    place.translate(-box.center().x(), -box.center().y());
    const QPainterPath placed = place.map(path);
    // The pen straddles the outline, so 0.15 mm of white shows outside the letters. Filling comes
    // second to cover the half that falls inside them.
    if (halo)
        painter.strokePath(placed, QPen(Qt::white, 0.3 * kMm, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(placed, colour);
}

QPainterPath PathOf(const std::vector<Point>& line)
{
    QPainterPath path;
    path.moveTo(line.front().x, line.front().y);
    for (std::size_t i = 1; i < line.size(); ++i)
        path.lineTo(line[i].x, line[i].y);
    return path;
}

// The angle of the normal, 90 degrees more than the line's own. For a river going east it is 90,
// which sets text across the river; the blue text takes 90 off to run alongside.
double Angle(const std::vector<Point>& line, std::size_t i)
{
    const Point n = Normal(line, i);
    return std::atan2(n.y, n.x) * 180 / std::numbers::pi;
}

// Text needs the font database, which needs an application; a test or benchmark may have none.
void NeedApplication()
{
    if (QCoreApplication::instance())
        return;
    // These are static because the application refers to argc and argv for as long as it lives,
    // here until the process ends. The platform must be set before the application is built, so
    // that no display is needed.
    static int argc = 1;
    static char name[] = "trace-sheets";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
}

}  // namespace

Hazards Hazards::All()
{
    Hazards h;
    h.labels = h.bridges = h.besideRoad = h.contours = h.tributary = h.blueText = h.grid = h.faded = true;
    h.colourShift = h.blur = h.noise = h.jpeg = true;
    return h;
}

TestSheet MakeTestSheet(const SheetSpec& spec)
{
    TestSheet sheet;
    const Hazards& hz = spec.hazards;
    std::mt19937 random(spec.seed);
    // Ground metres per pixel: 25000 * 0.0254 / 400 = 1.5875 at 400 dpi, so the default 3400 m by
    // 1400 m becomes 2142 by 882 pixels. Rounding up never cuts off any of the size asked for.
    const double pixel = kScale * 0.0254 / spec.dpi;
    const int width = static_cast<int>(std::ceil(spec.width / pixel));
    const int height = static_cast<int>(std::ceil(spec.height / pixel));
    // The sheet's upper-left corner; local metres from its lower-left are added to these.
    const double west = -9000.0 - 0.5 * spec.seed, south = -31000.0 + 0.25 * spec.seed;
    const double north = south + height * pixel;
    // The last two numbers are the centre of the upper-left pixel, half a pixel in from the
    // corner, as a world file gives it.
    sheet.transform = {pixel, 0, 0, -pixel, west + pixel / 2, north - pixel / 2};
    sheet.scale = kScale;

    const double w = spec.width, h = spec.height;
    // This is the first draw from the generator, before any hazard takes one, so a seed and size
    // give the same river whatever the hazards, dpi or depth.
    const double phase = Uniform(random, 0, 6.28);
    // Three waves, 1100, 410 and 140 m long, swing about the middle of the sheet. At a height of
    // 1400 m they add up to at most 252 + 84 + 14 = 350 m, which keeps the river well inside the
    // upper and lower edges.
    auto riverAt = [&](double t) {
        const double x = 0.04 * w + t * 0.92 * w;
        const double y = h / 2 + 0.18 * h * std::sin(2 * std::numbers::pi * x / 1100 + phase) +
                         0.06 * h * std::sin(2 * std::numbers::pi * x / 410 + 1.3) + 14 * std::sin(2 * std::numbers::pi * x / 140 + 0.4);
        return Point{west + x, south + y};
    };
    sheet.river = Resampled(riverAt, 20000);
    const std::vector<Point>& river = sheet.river;
    const double length = sis::trace::Length(river);
    // With a point every metre, a distance along the river doubles as an index; the clamp keeps a
    // fraction near 1 inside the vector.
    auto indexAt = [&](double fraction) { return std::min(river.size() - 1, static_cast<std::size_t>(fraction * length)); };

    if (hz.tributary) {
        // From a source up the valley side, on whichever side and at whatever reach keeps it
        // clear of the river until it joins.
        const Point join = river[indexAt(0.55)];
        // The longest reach is tried first and the first clear course is kept; if none is clear,
        // the tributary stays empty. The run from the west shrinks with the reach, from 680 m at
        // 0.38 to about 268 m at 0.15 on a 3400 m sheet, so the slant of the valley side stays the
        // same.
        for (double reach : {0.38, 0.3, 0.22, 0.15})
            for (double side : {1.0, -1.0}) {
                if (!sheet.tributary.empty())
                    break;
                const Point source{join.x - reach / 0.38 * 0.2 * w, join.y + side * reach * h};
                auto tributaryAt = [&](double t) {
                    // The sway is zero at t = 0 and t = 1, so the course still starts at the
                    // source and ends on the join.
                    const double bend = 40 * std::sin(t * 3 * std::numbers::pi);
                    const double x = source.x + t * (join.x - source.x), y = source.y + t * (join.y - source.y);
                    const double along = Hypot(source, join);
                    return Point{x - bend * (join.y - source.y) / along, y + bend * (join.x - source.x) / along};
                };
                std::vector<Point> tributary = Resampled(tributaryAt, 8000);
                // The last 80 points, about 80 m, are left out of the test, because the course has
                // to come closer than 40 m in order to join.
                const bool clear = std::all_of(tributary.begin(), tributary.end() - std::min<std::ptrdiff_t>(80, tributary.size()),
                                               [&](const Point& p) { return DistanceTo(river, p) > 40; });
                if (clear)
                    sheet.tributary = std::move(tributary);
            }
    }

    if (hz.labels || hz.blueText)
        NeedApplication();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kPaper);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Map metres to the image's pixels (the upper-left pixel's corner at the origin).
    painter.setTransform(QTransform(1 / pixel, 0, 0, -1 / pixel, -(west) / pixel, north / pixel));

    if (hz.grid) {
        painter.setPen(QPen(kBlack, 0.1 * kMm));
        // The first whole kilometre inside the sheet: with seed 1 west is -9000.5, and rounding up
        // gives -9000.
        for (double x = std::ceil(west / 1000) * 1000; x < west + w; x += 1000)
            painter.drawLine(QPointF(x, south), QPointF(x, north));
        for (double y = std::ceil(south / 1000) * 1000; y < north; y += 1000)
            painter.drawLine(QPointF(west, y), QPointF(west + w, y));
    }
    if (hz.contours) {
        // Contours cross the valley in a V pointing upstream, every 120 m along the river.
        painter.setPen(QPen(kContour, 0.1 * kMm, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (double along = 60; along < length - 60; along += 120) {
            const std::size_t i = static_cast<std::size_t>(along);
            const Point p = river[i], n = Normal(river, i);
            const Point t{n.y, -n.x};  // downstream
            QPainterPath v;
            for (double side : {-1.0, 1.0}) {
                v.moveTo(p.x, p.y);
                v.cubicTo(p.x + side * n.x * 60 + t.x * 30, p.y + side * n.y * 60 + t.y * 30,
                          p.x + side * n.x * 160 + t.x * 90, p.y + side * n.y * 160 + t.y * 90,
                          p.x + side * n.x * 300 + t.x * 100, p.y + side * n.y * 300 + t.y * 100);
            }
            painter.drawPath(v);
        }
    }
    if (hz.besideRoad) {
        std::vector<Point> road;
        // The centre lines lie 0.75 mm apart; half the river (0.1 mm) and half the road (0.15 mm)
        // come off that and leave 0.5 mm of paper between the inks.
        for (std::size_t i = indexAt(0.40); i < indexAt(0.52); ++i) {
            const Point n = Normal(river, i);
            road.push_back({river[i].x + n.x * 0.75 * kMm, river[i].y + n.y * 0.75 * kMm});
        }
        painter.strokePath(PathOf(road), QPen(kBlack, 0.3 * kMm, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    }

    // The river: 0.2 mm of ink, the tributary a little thinner; a faded stretch paler; a gap
    // left undrawn.
    QPen water(kWater, 0.2 * kMm, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const double gap = hz.gapMm * kMm;
    const double fadeFrom = hz.faded ? 0.64 * length : length, fadeTo = 0.72 * length;
    // The runs of river to ink, in metres along it. A gapMm of 2 leaves out 50 m, 25 m on each
    // side of the middle, while sheet.river keeps the whole course as the truth.
    std::vector<std::pair<double, double>> drawn;
    if (gap > 0)
        drawn = {{0, length / 2 - gap / 2}, {length / 2 + gap / 2, length}};
    else
        drawn = {{0, length}};
    for (const auto& [from, to] : drawn) {
        for (const auto& [a, b, pale] : {std::tuple{from, std::min(to, fadeFrom), false},
                                         std::tuple{std::max(from, fadeFrom), std::min(to, fadeTo), true},
                                         std::tuple{std::max(from, fadeTo), to, false}}) {
            // A part that lies outside the run comes out with its end before its start and is
            // skipped here: a run ending at 0.5 of the length would have its pale part go from
            // 0.64 back to 0.5.
            if (b - a < 1)
                continue;
            QPen pen = water;
            // An opaque mix of 45% ink and 55% paper, about (153, 188, 222).
            if (pale)
                pen.setColor(QColor::fromRgbF(0.45 * kWater.redF() + 0.55 * kPaper.redF(),
                                              0.45 * kWater.greenF() + 0.55 * kPaper.greenF(),
                                              0.45 * kWater.blueF() + 0.55 * kPaper.blueF()));
            painter.strokePath(PathOf(Stretch(river, a, b)), pen);
        }
    }
    if (!sheet.tributary.empty()) {
        water.setWidthF(0.15 * kMm);
        painter.strokePath(PathOf(sheet.tributary), water);
    }

    if (hz.bridges)
        for (double fraction : {0.25, 0.8}) {
            const std::size_t i = indexAt(fraction);
            const Point p = river[i];
            // Across the river at a slant of 20 degrees, the crossing's direction taken over
            // 60 m of the river so that a bend does not lay the road along it.
            const Point a = Along(river, fraction * length - 30), b = Along(river, fraction * length + 30);
            const double chord = Hypot(a, b);
            const Point across{-(b.y - a.y) / chord, (b.x - a.x) / chord};
            // The crossing direction turned by the slant: 0.94 and 0.34 are the cosine and sine of
            // 20 degrees.
            const Point d{0.94 * across.x + 0.34 * across.y, 0.94 * across.y - 0.34 * across.x};
            QPainterPath road;
            road.moveTo(p.x - d.x * 150, p.y - d.y * 150);
            road.lineTo(p.x + d.x * 150, p.y + d.y * 150);
            painter.strokePath(road, QPen(kBlack, 1.1 * kMm, Qt::SolidLine, Qt::FlatCap));
            // The narrower fill over the black leaves a casing of 0.15 mm on each side. Both
            // strokes come after the river's, so the road hides the water beneath it.
            painter.strokePath(road, QPen(kRoadFill, 0.8 * kMm, Qt::SolidLine, Qt::FlatCap));
        }
    if (hz.labels) {
        // Names and spot heights across the river, as a careless hand would place them; the
        // gap each leaves stays within what a tracer may bridge.
        const QString names[] = {QStringLiteral("Sorva"), QStringLiteral("412"), QStringLiteral("Kawa"), QStringLiteral("387")};
        int k = 0;
        for (double fraction : {0.12, 0.33, 0.60, 0.9}) {
            const std::size_t i = indexAt(fraction);
            // Odd entries of `names` are the spot heights, set in black and a little smaller. This
            // is worked out before the call below moves k on.
            const bool height = k % 2 == 1;
            Label(painter, names[k++], river[i], Angle(river, i) + Uniform(random, -15, 15), height ? 1.0 : 1.1,
                  height ? kBlack : kWater, true);
        }
    }
    if (hz.blueText)
        for (double fraction : {0.2, 0.47, 0.7}) {
            const std::size_t i = indexAt(fraction);
            const Point n = Normal(river, i);
            const Point at{river[i].x + n.x * 2.2 * kMm, river[i].y + n.y * 2.2 * kMm};
            Label(painter, QStringLiteral("Sorvanta"), at, Angle(river, i) - 90, 1.3, kWater, false);
        }
    // The painter must finish before the pixels are rewritten and the image itself is replaced.
    painter.end();

    if (hz.colourShift)
        EachPixel(image, [](QRgb c) {
            // Blue loses the most: paper (250, 248, 240) becomes (249, 246, 200).
            return qRgb(std::min(255, static_cast<int>(qRed(c) * 0.94 + 14)), std::min(255, static_cast<int>(qGreen(c) * 0.96 + 8)),
                        static_cast<int>(qBlue(c) * 0.82 + 4));
        });
    // A spread of 0.05 mm on paper, in pixels: 0.05 / 0.0635 = 0.79 at 400 dpi. Below 254 dpi the
    // floor of 0.5 takes over. Noise is added afterwards, so it stays sharp from pixel to pixel.
    if (hz.blur)
        Blur(image, std::max(0.5, 0.05 / (25.4 / spec.dpi)));
    if (hz.noise) {
        std::normal_distribution<double> noise(0, 7);
        EachPixel(image, [&](QRgb c) {
            auto one = [&](int v) { return std::clamp(static_cast<int>(std::lround(v + noise(random))), 0, 255); };
            return qRgb(one(qRed(c)), one(qGreen(c)), one(qBlue(c)));
        });
    }
    if (hz.jpeg) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", 40);
        image = QImage::fromData(bytes, "JPG").convertToFormat(QImage::Format_RGB32);
    }
    sheet.image = ToDepth(image, spec.depth);
    // Tagged with its resolution, as a scanner tags a scan.
    sheet.image.setDotsPerMeterX(static_cast<int>(std::lround(spec.dpi / 0.0254)));
    sheet.image.setDotsPerMeterY(static_cast<int>(std::lround(spec.dpi / 0.0254)));
    return sheet;
}

bool SaveTestSheet(const TestSheet& sheet, const QString& imagePath)
{
    if (!sheet.image.save(imagePath))
        return false;
    const QFileInfo info(imagePath);
    QString suffix = info.suffix().toLower();
    // The first and last letters of the suffix and a "w": "tif" gives "tfw", "jpeg" gives "jgw".
    // The path must therefore have a suffix.
    const QString world = info.path() + '/' + info.completeBaseName() + '.' + suffix.front() + suffix.back() + 'w';
    QFile file(world);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const auto& t = sheet.transform;
    file.write(QString::asprintf("%.10f\n%.10f\n%.10f\n%.10f\n%.10f\n%.10f\n", t.a, t.d, t.b, t.e, t.c, t.f).toUtf8());
    return file.error() == QFile::NoError;
}

Point Along(const std::vector<Point>& line, double metres)
{
    // Takes off each leg's length until the rest fits into one. With legs of 3 m and 4 m, 5 m
    // along is 2 m into the second, t = 0.5. A leg of no length gets t = 0 instead of a division
    // by zero.
    for (std::size_t i = 1; i < line.size(); ++i) {
        const double d = Hypot(line[i - 1], line[i]);
        if (metres <= d) {
            const double t = d > 0 ? metres / d : 0;
            return {line[i - 1].x + t * (line[i].x - line[i - 1].x), line[i - 1].y + t * (line[i].y - line[i - 1].y)};
        }
        metres -= d;
    }
    return line.back();
}

double DistanceTo(const std::vector<Point>& line, const Point& p) { return testing_support::DistanceToCourse(p, line); }

// Both ends are interpolated and the vertices strictly between them are copied, so the result has
// at least two points even when no vertex lies inside.
std::vector<Point> Stretch(const std::vector<Point>& line, double from, double to)
{
    std::vector<Point> out{Along(line, from)};
    double walked = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        walked += Hypot(line[i - 1], line[i]);
        if (walked > from && walked < to)
            out.push_back(line[i]);
    }
    out.push_back(Along(line, to));
    return out;
}

}  // namespace trace_sheets
