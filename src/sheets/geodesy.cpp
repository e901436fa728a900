/*
 * Measures distances on a datum's ellipsoid, tells whether a place lies inside four corners, and
 * uses PROJ to build datums from coordinate system names and carry positions between them.
 * Questions about a distance limit go first to a cheap plane figure and reach the geodesic only
 * when that figure lies too near the limit. DatumOf comes before Onto, which needs two datums it
 * has filled. Datums, failure reasons, shifts and CRSes are cached in the Geodesy object, so the
 * pointers it hands out last only as long as it does.
 */
#include "sheets/geodesy.h"

#include "crs/proj_error.h"

#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace sheets {

using crs::ProjError;

bool Inside(const std::array<LatLon, 4>& corners, LatLon p)
{
    bool inside = false;
    // j trails i by one corner and starts at 3, so the edge from the last corner back to the first
    // is tested too.
    for (std::size_t i = 0, j = 3; i < 4; j = i++) {
        const LatLon& a = corners[i];
        const LatLon& b = corners[j];
        // The comparison is strict at one end only, so a corner exactly at p's latitude is not
        // counted twice, and an edge along a parallel is skipped before the division by its zero
        // height. On a square from 0 to 1, longitude 0 counts as inside and longitude 1 as
        // outside, so sheets sharing that border do not both hold the place.
        if ((a.latitude > p.latitude) != (b.latitude > p.latitude) &&
            p.longitude < (b.longitude - a.longitude) * (p.latitude - a.latitude) / (b.latitude - a.latitude) + a.longitude)
            inside = !inside;
    }
    return inside;
}

double Datum::Distance(LatLon a, LatLon b) const
{
    double distance = 0;
    geod_inverse(&ellipsoid_, a.latitude, a.longitude, b.latitude, b.longitude, &distance, nullptr, nullptr);
    return distance;
}

LatLon Datum::NearestOnEdge(LatLon p, LatLon a, LatLon b)
{
    // The nearest place of the edge in a plane whose longitudes are shrunk to p's latitude.
    const double shrink = std::cos(p.latitude * std::numbers::pi / 180);
    const double dx = (b.longitude - a.longitude) * shrink, dy = b.latitude - a.latitude;
    const double px = (p.longitude - a.longitude) * shrink, py = p.latitude - a.latitude;
    const double squared = dx * dx + dy * dy;
    // The clamp keeps the place between a and b; an edge of no length gives t = 0, which is a
    // itself.
    const double t = squared > 0 ? std::clamp((px * dx + py * dy) / squared, 0.0, 1.0) : 0.0;
    return {a.latitude + t * (b.latitude - a.latitude), a.longitude + t * (b.longitude - a.longitude)};
}

double Datum::DistanceToEdge(LatLon p, LatLon a, LatLon b) const { return Distance(p, NearestOnEdge(p, a, b)); }

std::optional<double> Datum::PlaneDistance(LatLon a, LatLon b) const
{
    const double dLatitude = b.latitude - a.latitude, dLongitude = b.longitude - a.longitude;
    // Negated as a whole so that NaN also ends here. Longitudes are not wrapped: 179.99 and
    // -179.99 differ by 359.98, so such a pair is left to the geodesic.
    if (!(std::abs(dLatitude) < kNearDegrees && std::abs(dLongitude) < kNearDegrees &&
          std::abs(a.latitude) < kNearLatitude && std::abs(b.latitude) < kNearLatitude))
        return std::nullopt;
    // The ellipsoid's radii of curvature in the meridian and across it at the middle latitude.
    constexpr double radian = std::numbers::pi / 180;
    const double middle = (a.latitude + b.latitude) / 2 * radian;
    const double sine = std::sin(middle);
    const double w = 1 - ellipsoid_.e2 * sine * sine;
    const double across = ellipsoid_.a / std::sqrt(w);
    // The same as a(1 - e2) / w^1.5, since `across` already holds a / sqrt(w).
    const double meridian = across * (1 - ellipsoid_.e2) / w;
    const double north = meridian * dLatitude * radian, east = across * std::cos(middle) * dLongitude * radian;
    return std::sqrt(north * north + east * east);
}

std::optional<bool> Datum::PlaneFartherThan(LatLon a, LatLon b, double metres) const
{
    // Ten times the plane's error, and a micrometre for the rounding of places that coincide.
    constexpr double margin = 10 * kPlaneError, floor = 1e-6;
    if (a.latitude == b.latitude && a.longitude == b.longitude && std::abs(a.latitude) < kNearLatitude && metres > floor)
        return false;  // one place (the plane's figure for it is 0)
    const double dLatitude = b.latitude - a.latitude, dLongitude = b.longitude - a.longitude;
    if (std::abs(dLatitude) < kNearDegrees && std::abs(dLongitude) < kNearDegrees && std::abs(a.latitude) < kNearLatitude &&
        std::abs(b.latitude) < kNearLatitude) {
        // Near places first without trigonometry: no radius of curvature exceeds the poles', so
        // the plane's figure is at most that radius over the angle.
        const double poleRadius = ellipsoid_.a / std::sqrt(1 - ellipsoid_.e2);
        const double most = poleRadius * std::numbers::pi / 180 * std::sqrt(dLatitude * dLatitude + dLongitude * dLongitude);
        // Only "not farther" can be told here, because `most` is an upper bound; a larger value
        // proves nothing and goes on to the plane's figure.
        if (most * (1 + margin) + floor < metres)
            return false;
    }
    if (const auto plane = PlaneDistance(a, b)) {
        // With the margin at 0.001 and a limit of 100 m, a figure of 99.8 gives 99.9 and is not
        // farther, 100.2 gives 100.1 and is farther, and 100.05 is left undecided.
        if (*plane * (1 + margin) + floor < metres)
            return false;
        if (*plane * (1 - margin) - floor > metres)
            return true;
    }
    return std::nullopt;
}

bool Datum::FartherThan(LatLon a, LatLon b, double metres) const
{
    const auto plane = PlaneFartherThan(a, b, metres);
    return plane ? *plane : Distance(a, b) > metres;
}

bool Datum::Within(LatLon a, LatLon b, double metres) const
{
    const auto plane = PlaneFartherThan(a, b, metres);
    // Not simply the negation of FartherThan: a NaN distance fails both comparisons, so it is
    // neither farther nor within.
    return plane ? !*plane : Distance(a, b) <= metres;
}

bool Datum::EdgeFartherThan(LatLon p, LatLon a, LatLon b, double metres) const
{
    return FartherThan(p, NearestOnEdge(p, a, b), metres);
}


Geodesy::Geodesy(crs::ConversionSettings settings) : settings_(std::move(settings)), context_(crs::MakeQuietContext()) {}

Geodesy::~Geodesy()
{
    // Users go before what they use: shifts first, then the datums, whose crs_ points into crses_,
    // then the CRSes. context_ is declared before these maps, so it is destroyed after them.
    shifts_.clear();
    datums_.clear();
    crses_.clear();
}

const Datum* Geodesy::DatumOf(std::string_view name, std::string& error, std::optional<crs::JapanDatum> japanDatum)
{
    crs::ConversionSettings settings = settings_;
    settings.japanDatum = japanDatum.value_or(settings_.japanDatum);
    // The Japanese datum is part of the key because one name can stand for different systems under
    // different settings.
    const std::string key = std::string(name) + '@' + std::to_string(static_cast<int>(settings.japanDatum));
    if (const auto it = datums_.find(key); it != datums_.end()) {
        // A failed name is remembered as a null datum and gives its first reason again. A
        // remembered success leaves `error` as it was, so callers should test the pointer.
        if (!it->second)
            error = errors_.find(key)->second;
        return it->second.get();
    }
    PJ_CONTEXT* context = context_.get();
    std::unique_ptr<Datum> datum;
    std::string reason;
    const auto system = crs::CrsForName(name, settings);
    if (!system) {
        reason = "no coordinate system of the wizard is called \"" + std::string(name) + "\"";
    } else {
        Owned geodetic;
        if (system->identity) {
            geodetic.reset(proj_create(context, "EPSG:4326"));
        } else {
            const Owned projected(proj_create(context, system->proj.c_str()));
            geodetic.reset(projected ? proj_crs_get_geodetic_crs(context, projected.get()) : nullptr);
        }
        const Owned ellipsoid(geodetic ? proj_get_ellipsoid(context, geodetic.get()) : nullptr);
        double semiMajor = 0, inverseFlattening = 0;
        if (ellipsoid &&
            proj_ellipsoid_get_parameters(context, ellipsoid.get(), &semiMajor, nullptr, nullptr, &inverseFlattening)) {
            datum = std::make_unique<Datum>();
            // PROJ gives an inverse flattening of 0 for a sphere, while geod_init wants the
            // flattening itself: 298.257 becomes about 0.00335, and 0 stays 0.
            geod_init(&datum->ellipsoid_, semiMajor, inverseFlattening == 0 ? 0 : 1 / inverseFlattening);
            const char* datumName = proj_get_name(geodetic.get());
            datum->name_ = datumName ? datumName : "";
            const char* wkt = proj_as_wkt(context, geodetic.get(), PJ_WKT2_2019, nullptr);
            datum->wkt_ = wkt ? wkt : "";
            const char* authority = proj_get_id_auth_name(geodetic.get(), 0);
            const char* code = proj_get_id_code(geodetic.get(), 0);
            if (authority && code && std::string_view(authority) == "EPSG")
                datum->epsg_ = std::atoi(code);
            // Sheets on one datum share one CRS object, so that comparing them needs no shift.
            auto [it, added] = crses_.try_emplace(datum->name_);
            // If the name is already there, the new CRS is dropped at the end of this block and
            // the datum points at the earlier one. The name, WKT and code were read from
            // `geodetic` above, before this move empties it.
            if (added)
                it->second = std::move(geodetic);
            datum->crs_ = it->second.get();
        } else {
            reason = "PROJ cannot make the datum of \"" + std::string(name) + "\": " + ProjError(context);
        }
    }
    error = reason;
    errors_.emplace(key, reason);
    // Later insertions do not move the Datum, so the pointer stays valid and can serve as part of
    // the key in shifts_.
    return datums_.emplace(key, std::move(datum)).first->second.get();
}

std::optional<LatLon> Geodesy::Onto(const Datum& from, const Datum& to, LatLon position)
{
    // Compares the shared CRS objects, not the Datum addresses: two system names can have separate
    // Datums on one CRS.
    if (from.crs_ == to.crs_)
        return position;
    // The key has a direction, so there and back are two entries. A shift that cannot be made
    // stays as null and is not tried again.
    auto [it, added] = shifts_.try_emplace({&from, &to});
    if (added) {
        PJ_CONTEXT* context = context_.get();
        const Owned operation(proj_create_crs_to_crs_from_pj(context, from.crs_, to.crs_, nullptr, nullptr));
        // Longitude first in and out, whatever order the CRSes declare.
        it->second.reset(operation ? proj_normalize_for_visualization(context, operation.get()) : nullptr);
    }
    if (!it->second)
        return std::nullopt;
    const PJ_COORD shifted = proj_trans(it->second.get(), PJ_FWD, proj_coord(position.longitude, position.latitude, 0, 0));
    // PROJ marks a failed transformation with infinite coordinates, which must not pass on as a
    // position.
    if (!std::isfinite(shifted.lp.lam) || !std::isfinite(shifted.lp.phi))
        return std::nullopt;
    return LatLon{shifted.lp.phi, shifted.lp.lam};
}

}  // namespace sheets
