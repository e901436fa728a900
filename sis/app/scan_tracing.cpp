/*
 * Joins a wholly read sheet to the engine: the tracer is built once over the scan's pixels and the
 * neat line found once, both at construction. The engine then calls Find through a closure for
 * each course, with map positions going in and coming out.
 */
#include "sis/app/scan_tracing.h"

#include "sis/app/scan_frame.h"
#include "sis/app/sheet.h"
#include "sis/trace/qimage_view.h"

#include <array>

namespace sis {
namespace {

constexpr double kInchesPerMetre = 1 / 0.0254;

}  // namespace

std::shared_ptr<ScanTracing> ScanTracing::For(std::shared_ptr<const Sheet> sheet)
{
    if (!sheet || !sheet->Complete())
        return nullptr;
    const auto view = trace::ViewOf(sheet->Image());
    if (!view)
        return nullptr;
    // The constructor is private, out of std::make_shared's reach, hence the plain new.
    return std::shared_ptr<ScanTracing>(new ScanTracing(std::move(sheet), *view));
}

ScanTracing::ScanTracing(std::shared_ptr<const Sheet> sheet, const trace::ImageView& view) : sheet_(std::move(sheet))
{
    trace::Options options;
    // Dots per metre become dots per inch: 11,811 / 39.37 is about 300.
    options.dotsPerInch = sheet_->Image().dotsPerMeterX() / kInchesPerMetre;
    tracer_ = std::make_unique<trace::Tracer>(view, trace::TransformOf(sheet_->ImageToMap()), options);
    frame_ = FrameOfSheet(*sheet_);
}

ScanTracing::~ScanTracing() = default;

Course ScanTracing::Find(const MapPoint& from, const MapPoint& to)
{
    const std::array<trace::Point, 2> clicks{{{from.x, from.y}, {to.x, to.y}}};
    const trace::Result result = tracer_->Trace(clicks);
    Course course;
    // A failed trace returns the reason and no points.
    if (!result.Traced()) {
        course.refusal = result.reason;
        return course;
    }
    for (const trace::Point& p : result.points)
        course.points.push_back({p.x, p.y, 0});
    return course;
}

void ScanTracing::Use(Engine& engine, const std::shared_ptr<ScanTracing>& tracing)
{
    if (!tracing) {
        engine.SetCourseFinder({});
        engine.SetFrame(std::nullopt);
        return;
    }
    // The closure shares ownership, so the tracing and its sheet live as long as the engine keeps
    // the finder.
    engine.SetCourseFinder([tracing](const MapPoint& from, const MapPoint& to) { return tracing->Find(from, to); });
    engine.SetFrame(tracing->Frame());
}

}  // namespace sis
