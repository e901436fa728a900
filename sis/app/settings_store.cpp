/*
 * Carries settings between structs and named QSettings entries. Loading starts from the struct's
 * defaults and replaces a field only when its entry passes its own check; saving writes its
 * entries unchecked. The scan limits are loaded but not written here.
 */
#include "sis/app/settings_store.h"

#include "sis/app/datum_names.h"

#include <QSettings>

namespace sis {
namespace {

constexpr auto kJapanDatum = "conversions/japanDatum";
constexpr auto kTransverseMercator = "conversions/transverseMercator";
constexpr auto kSnapPixels = "map/snapPixels";
constexpr auto kAutoOpen = "link/autoOpen";
constexpr auto kScanMegapixels = "scans/maxMegapixels";
constexpr auto kScanMegabytes = "scans/maxMegabytes";

qint64 Limit(QSettings& store, const char* key, qint64 fallback, qint64 most)
{
    bool ok = false;
    const qint64 value = store.value(key).toLongLong(&ok);
    // A missing or unreadable entry leaves ok false. With a most of 100,000, both 0 and 100,001
    // give the fallback.
    return ok && value >= 1 && value <= most ? value : fallback;
}


}  // namespace

MapSettings LoadMapSettings(QSettings& store)
{
    MapSettings settings;
    if (const auto datum = JapanDatumFromName(store.value(kJapanDatum).toString().toStdString()))
        settings.japanDatum = *datum;
    // A blank entry counts as none, so the default stays.
    if (const QString tm = store.value(kTransverseMercator).toString().trimmed(); !tm.isEmpty())
        settings.transverseMercator = tm.toStdString();
    bool ok = false;
    // Zero is a valid distance, so ok must tell it from a failed conversion.
    if (const int pixels = store.value(kSnapPixels).toInt(&ok); ok && pixels >= 0 && pixels <= kMaxSnapPixels)
        settings.snapPixels = pixels;
    // An absent entry would convert to false and override the default, hence the validity check.
    if (const QVariant open = store.value(kAutoOpen); open.isValid())
        settings.autoOpen = open.toBool();
    return settings;
}

void SaveMapSettings(QSettings& store, const MapSettings& settings)
{
    store.setValue(kJapanDatum, QString::fromUtf8(NameOf(settings.japanDatum)));
    store.setValue(kTransverseMercator, QString::fromStdString(settings.transverseMercator));
    store.setValue(kSnapPixels, settings.snapPixels);
    store.setValue(kAutoOpen, settings.autoOpen);
    // Writes the entries out now instead of waiting for QSettings to do so later.
    store.sync();
}

ScanLimits LoadScanLimits(QSettings& store)
{
    const ScanLimits defaults;
    return {Limit(store, kScanMegapixels, defaults.megapixels, kMaxScanMegapixels),
            Limit(store, kScanMegabytes, defaults.megabytes, kMaxScanMegabytes)};
}

}  // namespace sis
