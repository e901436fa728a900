// PROJ for `sis` itself, loaded with dlopen the first time it is called. PROJ stands on dozens
// of libraries (curl, TLS, Kerberos, LDAP, TIFF, SQLite ...), whose loading and set-up took about
// a third of the map window's start-up; the map window converts nothing until a peer asks for a
// conversion or a dataset is shown. Each function of PROJ that sis calls is defined here and
// passes its call on; linked with --as-needed, sis then does not name PROJ among the libraries
// loaded at start. Built into the program only: the tests and tools link PROJ as usual.

#include <geodesic.h>
#include <proj.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

void* Library()
{
    static std::once_flag once;
    static void* handle = nullptr;
    std::call_once(once, [] {
        handle = ::dlopen(SIS_PROJ_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            // Nothing sis could do without it would be right: say why and end.
            std::fprintf(stderr, "sis: cannot load PROJ (%s)\n", ::dlerror());
            std::abort();
        }
    });
    return handle;
}

template <typename Function>
Function* Real(const char* name)
{
    void* symbol = ::dlsym(Library(), name);
    if (!symbol) {
        std::fprintf(stderr, "sis: PROJ has no %s\n", name);
        std::abort();
    }
    return reinterpret_cast<Function*>(symbol);
}

}  // namespace

// The function of PROJ of the same name, looked up once.
#define SIS_PROJ_REAL(name) static auto* const real = Real<decltype(::name)>(#name)

extern "C" {

PJ_CONTEXT* proj_context_create(void)
{
    SIS_PROJ_REAL(proj_context_create);
    return real();
}
PJ_TYPE proj_get_type(const PJ* obj)
{
    SIS_PROJ_REAL(proj_get_type);
    return real(obj);
}
int proj_is_equivalent_to_with_ctx(PJ_CONTEXT* ctx, const PJ* obj, const PJ* other, PJ_COMPARISON_CRITERION criterion)
{
    SIS_PROJ_REAL(proj_is_equivalent_to_with_ctx);
    return real(ctx, obj, other, criterion);
}
PJ_CONTEXT* proj_context_destroy(PJ_CONTEXT* ctx)
{
    SIS_PROJ_REAL(proj_context_destroy);
    return real(ctx);
}
int proj_context_errno(PJ_CONTEXT* ctx)
{
    SIS_PROJ_REAL(proj_context_errno);
    return real(ctx);
}
const char* proj_context_errno_string(PJ_CONTEXT* ctx, int err)
{
    SIS_PROJ_REAL(proj_context_errno_string);
    return real(ctx, err);
}
int proj_context_set_enable_network(PJ_CONTEXT* ctx, int enabled)
{
    SIS_PROJ_REAL(proj_context_set_enable_network);
    return real(ctx, enabled);
}
PJ_LOG_LEVEL proj_log_level(PJ_CONTEXT* ctx, PJ_LOG_LEVEL log_level)
{
    SIS_PROJ_REAL(proj_log_level);
    return real(ctx, log_level);
}
PJ_COORD proj_coord(double x, double y, double z, double t)
{
    SIS_PROJ_REAL(proj_coord);
    return real(x, y, z, t);
}
PJ* proj_create(PJ_CONTEXT* ctx, const char* definition)
{
    SIS_PROJ_REAL(proj_create);
    return real(ctx, definition);
}
PJ* proj_create_crs_to_crs_from_pj(PJ_CONTEXT* ctx, const PJ* source_crs, const PJ* target_crs, PJ_AREA* area,
                                   const char* const* options)
{
    SIS_PROJ_REAL(proj_create_crs_to_crs_from_pj);
    return real(ctx, source_crs, target_crs, area, options);
}
PJ* proj_crs_get_geodetic_crs(PJ_CONTEXT* ctx, const PJ* crs)
{
    SIS_PROJ_REAL(proj_crs_get_geodetic_crs);
    return real(ctx, crs);
}
PJ* proj_normalize_for_visualization(PJ_CONTEXT* ctx, const PJ* obj)
{
    SIS_PROJ_REAL(proj_normalize_for_visualization);
    return real(ctx, obj);
}
PJ* proj_destroy(PJ* P)
{
    SIS_PROJ_REAL(proj_destroy);
    return real(P);
}
int proj_errno_reset(const PJ* P)
{
    SIS_PROJ_REAL(proj_errno_reset);
    return real(P);
}
PJ_COORD proj_trans(PJ* P, PJ_DIRECTION direction, PJ_COORD coord)
{
    SIS_PROJ_REAL(proj_trans);
    return real(P, direction, coord);
}
const char* proj_as_wkt(PJ_CONTEXT* ctx, const PJ* obj, PJ_WKT_TYPE type, const char* const* options)
{
    SIS_PROJ_REAL(proj_as_wkt);
    return real(ctx, obj, type, options);
}
PJ* proj_get_ellipsoid(PJ_CONTEXT* ctx, const PJ* obj)
{
    SIS_PROJ_REAL(proj_get_ellipsoid);
    return real(ctx, obj);
}
int proj_ellipsoid_get_parameters(PJ_CONTEXT* ctx, const PJ* ellipsoid, double* out_semi_major_metre,
                                  double* out_semi_minor_metre, int* out_is_semi_minor_computed,
                                  double* out_inv_flattening)
{
    SIS_PROJ_REAL(proj_ellipsoid_get_parameters);
    return real(ctx, ellipsoid, out_semi_major_metre, out_semi_minor_metre, out_is_semi_minor_computed, out_inv_flattening);
}
const char* proj_get_id_auth_name(const PJ* obj, int index)
{
    SIS_PROJ_REAL(proj_get_id_auth_name);
    return real(obj, index);
}
const char* proj_get_id_code(const PJ* obj, int index)
{
    SIS_PROJ_REAL(proj_get_id_code);
    return real(obj, index);
}
const char* proj_get_name(const PJ* obj)
{
    SIS_PROJ_REAL(proj_get_name);
    return real(obj);
}
void geod_init(struct geod_geodesic* g, double a, double f)
{
    SIS_PROJ_REAL(geod_init);
    real(g, a, f);
}
void geod_inverse(const struct geod_geodesic* g, double lat1, double lon1, double lat2, double lon2, double* ps12,
                  double* pazi1, double* pazi2)
{
    SIS_PROJ_REAL(geod_inverse);
    real(g, lat1, lon1, lat2, lon2, ps12, pazi1, pazi2);
}

}  // extern "C"
