#pragma once
// The GIS behind the link window, independent of how messages reach it: a transport (the
// in-process link platform, the socket server of the sis application) turns each link message
// into one call here, and a map window shows what the observers report and feeds the user's
// clicks and keys back. Texts cross the link as CP932 bytes.

#include "sis/engine/argument_pick.h"
#include "sis/engine/coordinate_converter.h"
#include "sis/engine/engine_observer.h"
#include "sis/engine/map_model.h"
#include "sis/engine/sheet_crs.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sis {

struct EngineSettings {
    WindowHandle linkWindow = 0x00015153;
    // Use the debug build's window class, "AfxFrameOrView40d".
    bool debugWindowClass = false;
    // Post BM_CLICK to each window that advertises itself: that is how the client's link
    // window learns to open its main window.
    bool autoOpen = true;
    // In map units: a click this near a point item reports the item's own position. The map
    // window sets it from a distance in pixels at the current zoom.
    double snapDistance = 1.0;
    ConversionSettings conversions;
};

enum class UserKey { Escape, Enter, TakeBack };

class Engine {
public:
    using LogSink = std::function<void(std::string_view line)>;
    // Posts (does not send) a message to a client window.
    using PostMessageHook = std::function<void(WindowHandle window, std::uint32_t message)>;
    static constexpr std::uint32_t kButtonClick = 0x00F5;  // BM_CLICK

    explicit Engine(EngineSettings settings = {});

    // --- The link window's messages.
    // Adds the window to the applications and, with autoOpen, posts it BM_CLICK.
    std::int32_t Advertise(WindowHandle window);
    // Posts BM_CLICK again to a window that advertised itself (the map window's Applications
    // menu); false, and nothing is posted, for any other window.
    bool OpenApplication(WindowHandle window);
    // False when the text is malformed or names no command (it is logged); a command the
    // engine does not carry out is accepted, logged and ignored.
    bool Execute(std::string_view commandBytes);
    // The reply text; "" for a command without a reply, malformed or unknown.
    std::string Request(std::string_view commandBytes);
    // 0: accepted (it always is). Commands are accepted whether taken over or released.
    std::int32_t TakeOver(WindowHandle window);
    // 0 hands the user a pending pick; 1 (any other value) gives back the ordinary map and
    // withdraws a pick not yet answered.
    void Release(std::uint32_t flag);
    // WM_GISLINK_GETARG: true ("0") once the pick was answered, or when no pick was started;
    // false while the GIS still waits for the user. One pick runs at a time, so the number is
    // not needed to tell picks apart.
    bool PollArgument(std::int16_t argumentNumber);

    // --- The user, in map coordinates. True when the input answered a waiting pick.
    bool Click(double x, double y);
    bool Key(UserKey key);
    bool PickWaiting() const { return pick_.Waiting(); }

    // --- Wiring.
    void AddObserver(EngineObserver& observer) { events_.Add(observer); }
    void RemoveObserver(EngineObserver& observer) { events_.Remove(observer); }
    // The default sink writes to std::clog.
    void SetLogSink(LogSink sink) { log_ = std::move(sink); }
    void Log(std::string_view line) const;
    void SetPostMessageHook(PostMessageHook hook) { post_ = std::move(hook); }

    EngineSettings& Settings() { return settings_; }
    const EngineSettings& Settings() const { return settings_; }
    std::string_view LinkWindowClass() const;

    // --- State, for the interpreter and the map window.
    MapModel& Map() { return map_; }
    const MapModel& Map() const { return map_; }
    ArgumentPick& Pick() { return pick_; }
    const ArgumentPick& Pick() const { return pick_; }
    CoordinateConverter& Converter() { return converter_; }
    // The coordinate system the sheet on the map says it is drawn in, as WKT (empty: it says
    // none, or there is no sheet), and its name.
    void SetSheetCrs(const std::string& name, const std::string& wkt) { sheetCrs_.SetSheetCrs(name, wkt); }
    // Positions are about to be converted as `system`: when the sheet says another, the log and
    // the observers are told, the first time.
    void CheckConversionSystem(std::string_view system);
    const std::string& Prompt() const { return prompt_; }  // UTF-8
    void SetPrompt(std::string utf8);
    // How many redraws the client asked for.
    int RedrawCount() const { return redraws_; }
    void RequestRedraw();
    const std::vector<WindowHandle>& Applications() const { return applications_; }
    std::optional<WindowHandle> TakenOverBy() const { return takenOverBy_; }

private:
    EngineSettings settings_;
    ObserverList events_;
    MapModel map_{events_};
    ArgumentPick pick_{events_};
    CoordinateConverter converter_;
    SheetCrsWatch sheetCrs_;
    LogSink log_;
    PostMessageHook post_;
    std::string prompt_;
    int redraws_ = 0;
    std::vector<WindowHandle> applications_;
    std::optional<WindowHandle> takenOverBy_;
};

}  // namespace sis
