/*
 * Merges the settings for a run from the command line and the stored values, field by field. At
 * start-up the options' own given flags decide who wins; Apply later overwrites the same three
 * engine fields without asking.
 */
#include "sis/app/map_settings.h"

namespace sis {

EngineSettings StartUpSettings(const Options& options, const MapSettings& stored)
{
    EngineSettings engine = options.engine;
    if (!options.given.japanDatum)
        engine.conversions.japanDatum = stored.japanDatum;
    if (!options.given.transverseMercator)
        engine.conversions.transverseMercator = stored.transverseMercator;
    if (!options.given.autoOpen)
        engine.autoOpen = stored.autoOpen;
    return engine;
}

SnapRule StartUpSnapRule(const Options& options, const MapSettings& stored)
{
    // Pixels are filled in even when a fixed distance is given, but MapDistance then ignores them.
    SnapRule rule{stored.snapPixels, std::nullopt};
    if (options.given.snapDistance)
        rule.mapUnits = options.engine.snapDistance;
    return rule;
}

void Apply(const MapSettings& settings, EngineSettings& engine)
{
    engine.conversions.japanDatum = settings.japanDatum;
    engine.conversions.transverseMercator = settings.transverseMercator;
    engine.autoOpen = settings.autoOpen;
}

}  // namespace sis
