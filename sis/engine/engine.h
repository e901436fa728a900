#pragma once
// The GIS behind the link window, independent of how messages reach it: a transport (the
// in-process link platform, the socket server of the sis application) turns each link message
// into one call here, and a map window shows what the observers report and feeds the user's
// clicks and keys back. Texts cross the link as CP932 bytes.

#include "sis/engine/answer_trail.h"
#include "sis/engine/argument_pick.h"
#include "sis/engine/coordinate_converter.h"
#include "sis/engine/corner_clicks.h"
#include "sis/engine/engine_observer.h"
#include "sis/engine/map_model.h"
#include "sis/engine/pick_queue.h"
#include "sis/engine/sheet_crs.h"
#include "sis/engine/sheet_frame.h"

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

// A river's course from one map position to another, both ends among its points; or why there
// is none (the reason for the user, and no points).
struct Course {
    std::vector<MapPoint> points;
    std::string refusal;
};
using CourseFinder = std::function<Course(const MapPoint& from, const MapPoint& to)>;

// What a click in tracing mode did.
struct TraceOutcome {
    // How many picks its run will answer (the first one already); 0 when it answered nothing.
    std::size_t points = 0;
    // Why the course was refused; the click then answered nothing.
    std::string refusal;
};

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
    // Esc drops a run's answers not yet given, and then answers nothing; Backspace right after
    // a run takes the whole run back (see pick_queue.h).
    bool Key(UserKey key);
    bool PickWaiting() const { return pick_.Waiting(); }

    // --- Tracing. A click in tracing mode answers the waiting pick, and the picks after it, with
    // the course from the last position answered (see answer_trail.h) to the click: the points
    // between rounded as any click and never snapped, the click itself as an ordinary click. A
    // run clicked onto an end point mark stops short of it (Esc finishes the segment there).
    // Where the client is not tracing a segment (see answer_trail.h), or without a course finder,
    // it is an ordinary click.
    void SetCourseFinder(CourseFinder finder) { courseFinder_ = std::move(finder); }
    bool CanTrace() const { return static_cast<bool>(courseFinder_); }
    TraceOutcome TraceClick(double x, double y);
    // Where a course traced to (x, y) would start; nullopt when a click there would not trace.
    std::optional<MapPoint> TraceStart(double x, double y) const;
    // The course a click at (x, y) would trace, for showing it; empty when it would not trace.
    Course CourseTo(double x, double y) const;
    const PickQueue& Queue() const { return queue_; }
    const AnswerTrail& Trail() const { return trail_; }
    // The sheet's corners as clicked, for showing them.
    const CornerClicks& Corners() const { return corners_; }

    // The sheet's neat line: clicks near it land on it (after the point items).
    void SetFrame(std::optional<SheetFrame> frame) { frame_ = std::move(frame); }
    const std::optional<SheetFrame>& Frame() const { return frame_; }
    // The client switched to its argument pick ("AComGetArg").
    void ArmPick();
    // The client removed an overlay: what its clicks gave belongs to a pass that is over.
    void OverlayRemoved()
    {
        trail_.Clear();
        corners_.Clear();
    }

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
    // Tells the queue of every change the client makes to the map, and the trail of its legs.
    class MapWatch final : public EngineObserver {
    public:
        MapWatch(PickQueue& queue, AnswerTrail& trail) : queue_(queue), trail_(trail) {}
        void ItemAdded(const Item& item) override
        {
            queue_.MapChanged();
            if (item.kind == ItemKind::Line)
                trail_.LegDrawn(item.vertices.empty() ? std::nullopt : std::optional<MapPoint>(item.vertices.front()));
        }
        void ItemChanged(const Item&) override { queue_.MapChanged(); }
        void ItemRemoved(ItemId) override { queue_.MapChanged(); }

    private:
        PickQueue& queue_;
        AnswerTrail& trail_;
    };

    // The answer a click at (x, y) gives, with what the trail keeps of it.
    PickQueue::Entry ClickAnswer(double x, double y) const;
    void Answer(const PickQueue::Entry& entry);
    // Gives the waiting pick the queue's next answer.
    void FeedQueue();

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
    CourseFinder courseFinder_;
    std::optional<SheetFrame> frame_;
    PickQueue queue_;
    AnswerTrail trail_;
    CornerClicks corners_;
    MapWatch watch_{queue_, trail_};
};

}  // namespace sis
