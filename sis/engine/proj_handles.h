#pragma once
// PROJ's context and objects owned like any other resource, for the conversions here and the
// checker's geodesy, without the headers that hold them needing proj.h.

#include <memory>

struct pj_ctx;
struct PJconsts;

namespace sis {

struct ProjContextDeleter {
    void operator()(pj_ctx* context) const;
};
struct ProjObjectDeleter {
    void operator()(PJconsts* object) const;
};

using ProjContextPtr = std::unique_ptr<pj_ctx, ProjContextDeleter>;
using ProjObjectPtr = std::unique_ptr<PJconsts, ProjObjectDeleter>;

}  // namespace sis
