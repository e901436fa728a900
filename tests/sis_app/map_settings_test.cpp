// The map window's settings: kept in QSettings, with the command line winning for a run.

#include "sis/app/map_settings.h"
#include "sis/app/pick_keys.h"
#include "sis/app/settings_file.h"
#include "sis/app/settings_store.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace sis {
namespace {

// The stored side for the tests below. Its false for automatic opening is the opposite of the
// default, so a result of false shows that the stored value was taken rather than a built-in one.
const MapSettings kStored{JapanDatum::Tokyo, "+proj=tmerc +lon_0=135 +ellps=bessel", 15, false};

// std::get throws when the parse gives anything but Options, so a command line that ParseOptions
// turns down ends the test there instead of comparing made-up values.
Options Parsed(const std::vector<std::string>& arguments) { return std::get<Options>(ParseOptions(arguments)); }

TEST(SisMapSettings, TheCommandLineWinsWhereItSpeaks)
{
    const EngineSettings none = StartUpSettings(Parsed({}), kStored);
    EXPECT_EQ(none.conversions.japanDatum, JapanDatum::Tokyo);
    EXPECT_EQ(none.conversions.transverseMercator, kStored.transverseMercator);
    EXPECT_FALSE(none.autoOpen);

    // Precedence is settled setting by setting: this command line replaces the datum and the
    // projection, yet automatic opening, which it does not mention, still comes from kStored.
    const Options given = Parsed({"--jp-datum", "jgd2000", "--tm", "+proj=tmerc +lon_0=1", "--class-d"});
    const EngineSettings all = StartUpSettings(given, kStored);
    EXPECT_EQ(all.conversions.japanDatum, JapanDatum::Jgd2000);
    EXPECT_EQ(all.conversions.transverseMercator, "+proj=tmerc +lon_0=1");
    EXPECT_TRUE(all.debugWindowClass);
    EXPECT_FALSE(all.autoOpen) << "not given: the stored value";

    // Automatic opening is on by default; only --no-auto-open speaks for it.
    MapSettings opening = kStored;
    // kStored already holds false, which would hide the flag's effect. Starting from true, the
    // false expected below can only come from --no-auto-open.
    opening.autoOpen = true;
    EXPECT_FALSE(StartUpSettings(Parsed({"--no-auto-open"}), opening).autoOpen);
}

TEST(SisMapSettings, SnappingIsInPixelsUnlessTheCommandLineGivesMapUnits)
{
    const SnapRule stored = StartUpSnapRule(Parsed({}), kStored);
    EXPECT_EQ(stored.pixels, 15);
    EXPECT_FALSE(stored.mapUnits);
    // The stored 15 pixels are still passed in here, so the rule has to carry the map units given
    // beside them. 0.25 is exact in binary, which lets the comparison below be for equality.
    const SnapRule given = StartUpSnapRule(Parsed({"--snap", "0.25"}), kStored);
    EXPECT_EQ(given.mapUnits, 0.25);
}

TEST(SisSettingsStore, KeepsWhatWasSavedAndRecoversFromDamage)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sis.ini"));
    {
        QSettings store(file, QSettings::IniFormat);
        EXPECT_EQ(LoadMapSettings(store), MapSettings{}) << "nothing saved yet: the defaults";
        SaveMapSettings(store, kStored);
    }
    {
        // The first store has gone out of scope by now, and QSettings writes its pending changes
        // when destroyed, so this second one on the same path finds what was saved.
        QSettings store(file, QSettings::IniFormat);
        EXPECT_EQ(LoadMapSettings(store), kStored);
        // Two entries are spoilt in different ways, an unknown datum name and text where a number
        // belongs. Each falls back to its own default without dragging down the other entries.
        store.setValue(QStringLiteral("conversions/japanDatum"), QStringLiteral("wgs84"));
        store.setValue(QStringLiteral("map/snapPixels"), QStringLiteral("many"));
        const MapSettings damaged = LoadMapSettings(store);
        EXPECT_EQ(damaged.japanDatum, MapSettings{}.japanDatum);
        EXPECT_EQ(damaged.snapPixels, MapSettings{}.snapPixels);
        EXPECT_EQ(damaged.transverseMercator, kStored.transverseMercator) << "the sound entries stay";
        EXPECT_EQ(damaged.autoOpen, kStored.autoOpen);
    }
}

TEST(SisSettingsStore, ScanLimitsComeFromTheFileWithinTheirBounds)
{
    QTemporaryDir dir;
    QSettings store(dir.filePath(QStringLiteral("sis.ini")), QSettings::IniFormat);
    EXPECT_EQ(LoadScanLimits(store), ScanLimits{}) << "none set: the defaults";
    store.setValue(QStringLiteral("scans/maxMegapixels"), 900);
    store.setValue(QStringLiteral("scans/maxMegabytes"), 8192);
    // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(LoadScanLimits(store), (ScanLimits{900, 8192}));
    for (const char* wrong : {"0", "-5", "many", "100001"}) {
        // Each wrong value overwrites the 900 set above. Getting the default back, so 400 for
        // 100001, shows that a refused entry is neither clamped to the nearest bound nor replaced
        // by the last good value.
        store.setValue(QStringLiteral("scans/maxMegapixels"), QString::fromLatin1(wrong));
        EXPECT_EQ(LoadScanLimits(store).megapixels, ScanLimits{}.megapixels) << wrong;
    }
}

// What may stand where the settings file should: only a regular file of a settings file's size is
// read; anything else is moved aside, with the reason, and the place left free for the defaults.
TEST(SisSettingsFile, AnythingButASmallRegularFileIsSetAside)
{
    namespace fs = std::filesystem;
    // Each row builds what stands at the path before the check. The oversized file is one byte
    // past kMaxSettingsBytes, 65537 against 65536, so it pins the bound itself.
    const struct {
        const char* name;
        void (*make)(const fs::path&);
        const char* says;  // nullptr: it is kept
    } rows[] = {
        {"a FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, "is a FIFO, not a regular file"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder, not a regular file"},
        {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "is a device, not a regular file"},
        {"a file past the bound", [](const fs::path& p) { std::ofstream(p) << std::string(kMaxSettingsBytes + 1, '#'); },
         "is 65537 bytes, more than the 65536 it may have"},
        {"a settings file", [](const fs::path& p) { std::ofstream(p) << "[map]\nsnapPixels=12\n"; }, nullptr},
        {"none", [](const fs::path&) {}, nullptr},
    };
    for (const auto& row : rows) {
        // A fresh folder for each row, so that a file set aside by an earlier row cannot meet the
        // same name again.
        QTemporaryDir dir;
        const fs::path file = fs::path(dir.path().toStdString()) / "sis.conf";
        row.make(file);
        // symlink_status looks at the link itself and not at what it points to, so the row with
        // the link is judged by whether the link was moved. For the row "none" this is false, and
        // the check must not create anything.
        const bool there = fs::exists(fs::symlink_status(file));
        const SettingsFileCheck check = SetAsideUnfitSettings(file);
        // Usable holds for the refused rows too: once the unfit entry is moved away, the path is
        // free.
        EXPECT_TRUE(check.usable) << row.name;
        // Rows without a reason must end here, since the searches below would be handed a null
        // pointer.
        if (!row.says) {
            EXPECT_EQ(check.warning, "") << row.name;
            EXPECT_EQ(fs::exists(fs::symlink_status(file)), there) << row.name << ": left where it was";
            continue;
        }
        EXPECT_NE(check.warning.find(row.says), std::string::npos) << row.name << ": " << check.warning;
        EXPECT_NE(check.warning.find("sis.conf.set-aside; the defaults are used"), std::string::npos) << check.warning;
        EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << row.name;
        // The += appends to the file name without a separator, giving sis.conf.set-aside in the
        // same folder, and it works on a temporary copy, so file keeps its value.
        EXPECT_TRUE(fs::exists(fs::symlink_status(fs::path(file) += ".set-aside"))) << row.name;
    }
}

TEST(SisPickKeys, EscEnterAndBackspaceAnswerAPick)
{
    // An empty answer means that the key does not answer a pick. Qt has separate codes for Return
    // and the keypad's Enter, so both need a row, and Delete must not pass for Backspace.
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
