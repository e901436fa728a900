/*
 * Holds one PROJ operation, built in the constructor and reused by each Forward call, that turns
 * longitude and latitude in degrees into plane coordinates.
 */
#include "zone_projection.h"

#include <proj.h>

#include <stdexcept>

namespace sample {

ZoneProjection::ZoneProjection() : context_(proj_context_create())
{
    proj_context_set_enable_network(context_, 0);
    PJ* raw = proj_create_crs_to_crs(context_, "EPSG:6668", "EPSG:6677", nullptr);
    // The destructor does not run when a constructor throws, so each failure path must free the
    // context itself.
    if (raw == nullptr) {
        proj_context_destroy(context_);
        throw std::runtime_error("PROJ cannot convert JGD2011 to zone IX (EPSG:6668 to EPSG:6677)");
    }
    // This returns a new object, so raw is freed whether or not it succeeds.
    operation_ = proj_normalize_for_visualization(context_, raw);
    proj_destroy(raw);
    if (operation_ == nullptr) {
        proj_context_destroy(context_);
        throw std::runtime_error("PROJ cannot normalise the axis order of zone IX");
    }
}

ZoneProjection::~ZoneProjection()
{
    proj_destroy(operation_);
    proj_context_destroy(context_);
}

GridPoint ZoneProjection::Forward(double longitude, double latitude) const
{
    const PJ_COORD out = proj_trans(operation_, PJ_FWD, proj_coord(longitude, latitude, 0, 0));
    return {out.xy.x, out.xy.y};
}

}  // namespace sample
