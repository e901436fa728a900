#include "crs/proj_handles.h"

#include <proj.h>

namespace crs {

void ProjContextDeleter::operator()(pj_ctx* context) const { proj_context_destroy(context); }
void ProjObjectDeleter::operator()(PJconsts* object) const { proj_destroy(object); }

}  // namespace crs
