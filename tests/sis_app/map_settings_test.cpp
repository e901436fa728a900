// The map window's settings: kept in QSettings, with the command line winning for a run.

#include "sis/app/map_settings.h"
#include "sis/app/pick_keys.h"
#include "sis/app/settings_store.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sis {
namespace {

// autoOpen is off here although it is on by default, so a test that finds it off knows the stored
// value was used and not the default.
const MapSettings kStored{JapanDatum::Tokyo, "+proj=tmerc +lon_0=135 +ellps=bessel", 15, false};

// std::get throws if the parse ends in something other than Options, so a mistyped argument list
// fails its test instead of running on with defaults.
Options Parsed(const std::vector<std::string>& arguments) { return std::get<Options>(ParseOptions(arguments)); }

TEST(SisMapSettings, TheCommandLineWinsWhereItSpeaks)
{
    const EngineSettings none = StartUpSettings(Parsed({}), kStored);
    EXPECT_EQ(none.conversions.japanDatum, JapanDatum::Tokyo);
    EXPECT_EQ(none.conversions.transverseMercator, kStored.transverseMercator);
    EXPECT_FALSE(none.autoOpen);

    const Options given = Parsed({"--jp-datum", "jgd2000", "--tm", "+proj=tmerc +lon_0=1", "--class-d"});
    const EngineSettings all = StartUpSettings(given, kStored);
    EXPECT_EQ(all.conversions.japanDatum, JapanDatum::Jgd2000);
    EXPECT_EQ(all.conversions.transverseMercator, "+proj=tmerc +lon_0=1");
    EXPECT_TRUE(all.debugWindowClass);
    EXPECT_FALSE(all.autoOpen) << "not given: the stored value";

    // Automatic opening is on by default; only --no-auto-open speaks for it.
    MapSettings opening = kStored;
    // kStored already has opening off, so it is turned on first; otherwise the false below would
    // prove nothing about the switch.
    opening.autoOpen = true;
    EXPECT_FALSE(StartUpSettings(Parsed({"--no-auto-open"}), opening).autoOpen);
}

TEST(SisMapSettings, SnappingIsInPixelsUnlessTheCommandLineGivesMapUnits)
{
    const SnapRule stored = StartUpSnapRule(Parsed({}), kStored);
    EXPECT_EQ(stored.pixels, 15);
    // mapUnits is optional, and this checks that it is empty, not that it is zero. When it is set,
    // SnapRule::MapDistance gives it back at any zoom and leaves the pixels aside.
    EXPECT_FALSE(stored.mapUnits);
    const SnapRule given = StartUpSnapRule(Parsed({"--snap", "0.25"}), kStored);
    EXPECT_EQ(given.mapUnits, 0.25);
}

TEST(SisSettingsStore, KeepsWhatWasSavedAndRecoversFromDamage)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sis.ini"));
    {
        // A QSettings writes its pending changes at the latest when it is destroyed, so the end of
        // this scope puts the file on disk before the next scope opens it.
        QSettings store(file, QSettings::IniFormat);
        EXPECT_EQ(LoadMapSettings(store), MapSettings{}) << "nothing saved yet: the defaults";
        SaveMapSettings(store, kStored);
    }
    {
        QSettings store(file, QSettings::IniFormat);
        EXPECT_EQ(LoadMapSettings(store), kStored);
        // Two entries are spoilt in different ways: a datum name the loader does not take, and
        // text where a number belongs. Each must fall back to its own default without dragging the
        // others along.
        store.setValue(QStringLiteral("conversions/japanDatum"), QStringLiteral("wgs84"));
        store.setValue(QStringLiteral("map/snapPixels"), QStringLiteral("many"));
        const MapSettings damaged = LoadMapSettings(store);
        EXPECT_EQ(damaged.japanDatum, MapSettings{}.japanDatum);
        EXPECT_EQ(damaged.snapPixels, MapSettings{}.snapPixels);
        EXPECT_EQ(damaged.transverseMercator, kStored.transverseMercator) << "the sound entries stay";
        EXPECT_EQ(damaged.autoOpen, kStored.autoOpen);
    }
}

TEST(SisPickKeys, EscEnterAndBackspaceAnswerAPick)
{
    // Qt has separate codes for the main Return key and the keypad's Enter, and both must answer
    // as Enter. An empty answer means that the key is left for other uses.
    const struct {
        const char* name;
        int key;
        std::optional<UserKey> answer;
    } rows[] = {
        {"Esc", Qt::Key_Escape, UserKey::Escape},       {"Return", Qt::Key_Return, UserKey::Enter},
        {"keypad Enter", Qt::Key_Enter, UserKey::Enter}, {"Backspace", Qt::Key_Backspace, UserKey::TakeBack},
        {"Delete", Qt::Key_Delete, std::nullopt},        {"Space", Qt::Key_Space, std::nullopt},
        {"an arrow", Qt::Key_Left, std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PickKeyFor(row.key), row.answer) << row.name;
}

}  // namespace
}  // namespace sis
