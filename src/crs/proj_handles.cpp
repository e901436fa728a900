/*
 * Frees PROJ's handles through the two deleters and makes contexts, each with network access and
 * logging switched off before it is handed out.
 */
#include "crs/proj_handles.h"

#include <proj.h>

namespace crs {

void ProjContextDeleter::operator()(pj_ctx* context) const { proj_context_destroy(context); }
void ProjObjectDeleter::operator()(PJconsts* object) const { proj_destroy(object); }

ProjContextPtr MakeQuietContext()
{
    ProjContextPtr context(proj_context_create());
    proj_context_set_enable_network(context.get(), 0);
    proj_log_level(context.get(), PJ_LOG_NONE);
    return context;
}

}  // namespace crs
