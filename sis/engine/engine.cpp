/*
 * Answers the client's calls and the user's clicks and keys, and joins the two through one pick.
 * The client arms a pick, releases with 0 and polls; a click, a key or a queued trace point
 * answers it through Answer, which also keeps the trail and the corner clicks in step. A traced
 * course becomes a run of queued entries, of which FeedQueue gives at most one per waiting pick.
 * Command text is CP932 outside and UTF-8 inside.
 */
#include "sis/engine/engine.h"

#include "codepage/cp932.h"
#include "gislink/link.h"
#include "sis/engine/click_position.h"
#include "sis/engine/interpreter.h"
#include "sis/engine/log_line.h"

#include <algorithm>
#include <deque>
#include <iostream>

namespace sis {

Engine::Engine(EngineSettings settings)
    : settings_(std::move(settings)), log_([](std::string_view line) { std::clog << "sis: " << line << '\n'; })
{
    events_.Add(watch_);
}

std::int32_t Engine::Advertise(WindowHandle window)
{
    if (std::find(applications_.begin(), applications_.end(), window) == applications_.end())
        applications_.push_back(window);
    // A window that advertises again is not listed twice, but is still sent the click.
    if (settings_.autoOpen && post_)
        post_(window, kButtonClick);
    return 0;
}

bool Engine::OpenApplication(WindowHandle window)
{
    if (std::find(applications_.begin(), applications_.end(), window) == applications_.end())
        return false;
    if (post_)
        post_(window, kButtonClick);
    return true;
}

bool Engine::Execute(std::string_view commandBytes) { return RunCommand(*this, codepage::Cp932ToUtf8(commandBytes)).accepted; }

std::string Engine::Request(std::string_view commandBytes)
{
    return codepage::Utf8ToCp932(RunCommand(*this, codepage::Cp932ToUtf8(commandBytes)).reply);
}

std::int32_t Engine::TakeOver(WindowHandle window)
{
    takenOverBy_ = window;
    events_.Notify(&EngineObserver::TakenOver, window);
    return 0;
}

void Engine::Release(std::uint32_t flag)
{
    takenOverBy_.reset();
    if (flag == 0) {
        pick_.HandToUser();
    } else {
        // Withdrawing a pick that is armed or waiting drops the queued points with it. After a
        // given pick the queue is kept, so a release between two points does not cut a run short.
        if (pick_.Current() == ArgumentPick::State::Armed || pick_.Waiting())
            queue_.Clear();
        pick_.Withdraw();
    }
    events_.Notify(&EngineObserver::Released, flag);
    // Comes last: the pick must be waiting before it can be fed, and observers hear of the release
    // before a queued answer.
    if (flag == 0)
        FeedQueue();
}

void Engine::ArmPick()
{
    queue_.PickAsked();
    pick_.Arm();
}

bool Engine::PollArgument(std::int16_t argumentNumber)
{
    switch (pick_.Current()) {
    case ArgumentPick::State::Armed:
    case ArgumentPick::State::Waiting: return false;
    case ArgumentPick::State::Given: return true;
    case ArgumentPick::State::Idle: break;
    }
    // Answering "given" ends the client's poll instead of letting it spin.
    Log("GETARG " + std::to_string(argumentNumber) + " while no pick was started");
    return true;
}

void Engine::CheckConversionSystem(std::string_view system)
{
    if (const auto mismatch = sheetCrs_.Mismatch(system, settings_.conversions)) {
        Log(*mismatch);
        events_.Notify(&EngineObserver::SheetCrsDiffers, std::string_view(*mismatch));
    }
}

// Pairs the text the client reads with the position the trail compares. A snap to a stored point
// sets the mark; a snap to the frame does not.
PickQueue::Entry Engine::ClickAnswer(double x, double y) const
{
    const ReportedPosition position = ReportClick(map_, x, y, settings_.snapDistance, frame_ ? &*frame_ : nullptr);
    return {PickType::Click, PositionText(position), {position.at, position.snappedTo != nullptr, position.frameCorner}};
}

// Callers make sure the pick is waiting: the result of pick_.Answer is not looked at, and the
// trail would otherwise record a click the client was never given.
void Engine::Answer(const PickQueue::Entry& entry)
{
    pick_.Answer(entry.type, entry.position);
    if (entry.type == PickType::TakeBack) {
        trail_.TookBack();
        Log("pick answered by take-back");
        return;
    }
    if (entry.type == PickType::Esc) {
        trail_.Ended();
        corners_.Ended();
    }
    if (entry.type == PickType::Enter)
        trail_.Entered();
    if (entry.type != PickType::Click)
        return;
    trail_.Clicked(entry.answer);
    // With no internal overlay on the map, the click counts as one of the sheet's corners.
    corners_.Clicked(entry.answer.at, std::ranges::none_of(map_.Overlays(), &Overlay::internal));
    std::string text = entry.position;
    std::ranges::replace(text, ',', ' ');
    Log("pick answered by a click at " + text +
        (entry.answer.mark ? " (snapped to a point)" : entry.answer.corner ? " (snapped to a frame corner)" : " (not snapped)"));
}

void Engine::FeedQueue()
{
    if (!pick_.Waiting())
        return;
    if (const auto next = queue_.Next())
        Answer(*next);
}

bool Engine::Click(double x, double y)
{
    // Read before Answer, which moves the pick on from waiting.
    const bool answered = pick_.Waiting();
    // The user's own click ends a run, even when no pick is waiting to take it.
    queue_.Clear();
    if (answered)
        Answer(ClickAnswer(x, y));
    events_.Notify(&EngineObserver::UserInput);
    return answered;
}

// Resolves the click as an answer would but records nothing, so asking does not change the trace.
std::optional<MapPoint> Engine::TraceStart(double x, double y) const
{
    if (!courseFinder_)
        return std::nullopt;
    const PickQueue::Entry click = ClickAnswer(x, y);
    return trail_.StartFor(x, y, click.answer.mark ? std::optional<MapPoint>(click.answer.at) : std::nullopt);
}

Course Engine::CourseTo(double x, double y) const
{
    const auto start = TraceStart(x, y);
    if (!start)
        return {};
    // A start implies that courseFinder_ is set, since TraceStart gives none without it.
    return courseFinder_(*start, {x, y, 0});
}

TraceOutcome Engine::TraceClick(double x, double y)
{
    if (!pick_.Waiting() || !TraceStart(x, y)) {
        const bool answered = Click(x, y);
        return {answered ? 1u : 0u, {}};
    }
    Course course = CourseTo(x, y);
    // A refused course leaves the pick waiting and the queue as it was.
    if (!course.refusal.empty() || course.points.size() < 2) {
        const std::string why = course.refusal.empty() ? "no course was found" : course.refusal;
        Log("trace refused: " + why);
        events_.Notify(&EngineObserver::UserInput);
        return {0, why};
    }
    std::deque<PickQueue::Entry> run;
    // The course's first point is its start and its last is the click, added below, so just the
    // points between are taken: with 5 points k runs from 1 to 3, with 2 the loop adds none.
    for (std::size_t k = 1; k + 1 < course.points.size(); ++k) {
        const ReportedPosition between = UnsnappedClick(course.points[k].x, course.points[k].y);
        run.push_back({PickType::Click, PositionText(between), {between.at, false, 0}});
    }
    // The end keeps the click's own snapping. On an end point mark it is left out: a course of 5
    // points gives a run of 3 there and of 4 elsewhere.
    PickQueue::Entry last = ClickAnswer(x, y);
    const bool onMark = last.answer.mark;
    if (!onMark)
        run.push_back(std::move(last));
    // Counted before run is moved into the queue.
    const std::size_t points = run.size();
    Log("trace: a run of " + std::to_string(points) + " points" + (onMark ? ", short of the end point mark" : ""));
    queue_.StartRun(std::move(run), onMark);
    FeedQueue();
    events_.Notify(&EngineObserver::UserInput);
    return {points, {}};
}

bool Engine::Key(UserKey key)
{
    bool answered = false;
    // When the queue takes the Escape, the pick stays unanswered and the result is false;
    // otherwise Escape goes on to a waiting pick.
    if (key == UserKey::Escape && queue_.Escape()) {
        Log("trace: the run's points not yet given were dropped");
    } else if (key == UserKey::TakeBack && (pick_.Waiting() || !queue_.Empty())) {
        // Read before FeedQueue, which may answer the pick with a queued entry.
        answered = pick_.Waiting();
        queue_.TakeBack();
        FeedQueue();
    } else if (pick_.Waiting()) {
        answered = true;
        queue_.Clear();
        const PickType outcome = key == UserKey::Escape ? PickType::Esc : key == UserKey::Enter ? PickType::Enter : PickType::TakeBack;
        Answer({outcome, "", {}});
        if (outcome != PickType::TakeBack)
            Log(key == UserKey::Escape ? "pick answered by Esc" : "pick answered by Enter");
    }
    events_.Notify(&EngineObserver::UserInput);
    return answered;
}

void Engine::Log(std::string_view line) const
{
    if (log_)
        log_(LogLineText(line));
}

std::string_view Engine::LinkWindowClass() const { return gislink::kLinkWindowClasses[settings_.debugWindowClass ? 1 : 0]; }

void Engine::SetPrompt(std::string utf8)
{
    prompt_ = std::move(utf8);
    // Sent after the text is stored, so the view observers get is of the engine's own copy.
    events_.Notify(&EngineObserver::PromptChanged, std::string_view(prompt_));
}

void Engine::RequestRedraw()
{
    ++redraws_;
    events_.Notify(&EngineObserver::RedrawRequested);
}

}  // namespace sis
