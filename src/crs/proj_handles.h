#pragma once
// PROJ's context and objects owned like any other resource, for the GIS's conversions and the
// sheets' geodesy, without the headers that hold them needing proj.h.

#include <memory>

struct pj_ctx;
struct PJconsts;

namespace crs {

struct ProjContextDeleter {
    void operator()(pj_ctx* context) const;
};
struct ProjObjectDeleter {
    void operator()(PJconsts* object) const;
};

using ProjContextPtr = std::unique_ptr<pj_ctx, ProjContextDeleter>;
using ProjObjectPtr = std::unique_ptr<PJconsts, ProjObjectDeleter>;

// A context of our own kind: no network grids, and no log (failures come back as results).
ProjContextPtr MakeQuietContext();

}  // namespace crs
