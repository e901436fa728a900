#pragma once
// What tracing needs of a sheet's scan: the river's course between two map positions, traced on
// the scan's own pixels, and the neat line. Made once the sheet is read whole; it keeps the
// sheet alive while the engine may call it.

#include "sis/engine/engine.h"
#include "sis/trace/tracer.h"

#include <memory>
#include <optional>

namespace sis {

class Sheet;

class ScanTracing {
public:
    // nullptr for a sheet still being read, or a scan of a depth the tracer does not read.
    static std::shared_ptr<ScanTracing> For(std::shared_ptr<const Sheet> sheet);
    ~ScanTracing();

    Course Find(const MapPoint& from, const MapPoint& to);
    const std::optional<SheetFrame>& Frame() const { return frame_; }

    // Gives the engine this scan's course finder and frame; nullptr takes them away.
    static void Use(Engine& engine, const std::shared_ptr<ScanTracing>& tracing);

private:
    ScanTracing(std::shared_ptr<const Sheet> sheet, const trace::ImageView& view);

    std::shared_ptr<const Sheet> sheet_;
    std::unique_ptr<trace::Tracer> tracer_;
    std::optional<SheetFrame> frame_;
};

}  // namespace sis
