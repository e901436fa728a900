#include "sis/engine/engine.h"

#include "codepage/cp932.h"
#include "gislink/link.h"
#include "sis/engine/click_position.h"
#include "sis/engine/interpreter.h"
#include "sis/engine/log_line.h"

#include <algorithm>
#include <iostream>

namespace sis {

Engine::Engine(EngineSettings settings)
    : settings_(std::move(settings)), log_([](std::string_view line) { std::clog << "sis: " << line << '\n'; })
{
}

std::int32_t Engine::Advertise(WindowHandle window)
{
    if (std::find(applications_.begin(), applications_.end(), window) == applications_.end())
        applications_.push_back(window);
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
    if (flag == 0)
        pick_.HandToUser();
    else
        pick_.Withdraw();
    events_.Notify(&EngineObserver::Released, flag);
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

bool Engine::Click(double x, double y)
{
    const bool answered = pick_.Waiting();
    if (answered) {
        const ReportedPosition position = ReportClick(map_, x, y, settings_.snapDistance);
        std::string text = PositionText(position);
        pick_.Answer(PickType::Click, text);
        std::ranges::replace(text, ',', ' ');
        Log("pick answered by a click at " + text + (position.snappedTo ? " (snapped to a point)" : " (not snapped)"));
    }
    events_.Notify(&EngineObserver::UserInput);
    return answered;
}

bool Engine::Key(UserKey key)
{
    const bool answered = pick_.Waiting();
    if (answered) {
        const PickType outcome = key == UserKey::Escape ? PickType::Esc
                                    : key == UserKey::Enter ? PickType::Enter
                                                            : PickType::TakeBack;
        pick_.Answer(outcome, "");
        Log(key == UserKey::Escape ? "pick answered by Esc" : key == UserKey::Enter ? "pick answered by Enter" : "pick answered by take-back");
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
    events_.Notify(&EngineObserver::PromptChanged, std::string_view(prompt_));
}

void Engine::RequestRedraw()
{
    ++redraws_;
    events_.Notify(&EngineObserver::RedrawRequested);
}

}  // namespace sis
