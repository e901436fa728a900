#pragma once
// The text of PROJ's last error in a context, for the reasons a conversion gives.

#include <proj.h>

#include <string>

namespace crs {

inline std::string ProjError(PJ_CONTEXT* context)
{
    const int code = proj_context_errno(context);
    const char* text = proj_context_errno_string(context, code);
    return text ? text : "PROJ error " + std::to_string(code);
}

}  // namespace crs
