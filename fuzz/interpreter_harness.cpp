/*
 * Feeds the lines of an input to a GIS engine that has already been through the wizard's starting
 * work, and checks after each line that the engine kept its rules. A line is tried first as a link
 * message or user input and otherwise taken as a command. The Watcher then tells whether the
 * engine's notices matched the map, and MapProblem whether the map refers only to what it holds. A
 * refused command must also be logged and leave the Snapshot unchanged. The first broken rule is
 * kept and ends the run.
 */
#include "interpreter_harness.h"

#include "interpreter_work.h"
#include "support/wizard_drawing.h"

#include "codepage/cp932.h"
#include "gislink/command_text.h"
#include "sis/engine/command_reader.h"
#include "sis/engine/engine.h"

#include <bit>
#include <cstdint>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace sis_fuzz {
namespace {

using gislink::CommandText;

constexpr sis::WindowHandle kClientWindow = 0x00020001;
// Names an input may use as lists are looked at after each line; this many are enough to
// see what a line did to them without the checks costing more than the command.
constexpr std::size_t kMaxWatchedLists = 32;

// What the wizard has done by the time it waits for a segment's next point, in its own command
// texts (CP932): the starting work (interpreter_work.h), then a prompt and a pick handed to the
// user.
const std::vector<std::string>& StartingWork()
{
    // Built on the first call and kept for the life of the process, so later inputs replay the
    // same texts without drawing them again.
    static const std::vector<std::string> work = [] {
        testing_support::WizardDrawing wizard;
        DoStartingWork(wizard);
        std::vector<std::string> texts = wizard.CommandBytes();
        // Only the prompt needs converting; the command after it is plain ASCII, which has the
        // same bytes in CP932.
        texts.push_back(codepage::Utf8ToCp932(CommandText("GISPROMPT ", "次の点をクリックしてください")));
        texts.push_back(CommandText("GISSWITCHCOMMAND ", "AComGetArg"));
        return texts;
    }();
    return work;
}

// Written as the integer of its bit pattern, so no digits are lost to rounding and 0.0 differs
// from -0.0.
void AppendNumber(std::string& out, double value) { out += std::to_string(std::bit_cast<std::uint64_t>(value)) + ' '; }

// Everything a command may change, bit for bit (a NaN equals itself here).
std::string Snapshot(const sis::Engine& engine, const std::set<std::string>& lists)
{
    std::string out;
    const sis::MapModel& map = engine.Map();
    for (const sis::Item* item : map.Items()) {
        out += "item " + std::to_string(item->id) + ' ' + std::to_string(static_cast<int>(item->kind)) + ' ' +
               std::to_string(item->overlay) + ' ' + item->style + ' ';
        for (const sis::MapPoint& v : item->vertices) {
            AppendNumber(out, v.x);
            AppendNumber(out, v.y);
            AppendNumber(out, v.z);
        }
        AppendNumber(out, item->radius);
        AppendNumber(out, item->styleValues[0]);
        AppendNumber(out, item->styleValues[1]);
        out += '\n';
    }
    for (const sis::Overlay& overlay : map.Overlays())
        out += "overlay " + std::to_string(overlay.id) + ' ' + overlay.name + (overlay.internal ? " internal\n" : "\n");
    // Ids are written in the order the map gives them, so a mere change of order counts as a
    // change too.
    out += "selection";
    for (const sis::ItemId id : map.Selection())
        out += ' ' + std::to_string(id);
    out += "\ncurrent " + (map.CurrentItem() ? std::to_string(*map.CurrentItem()) : std::string("-")) + '\n';
    for (const std::string& name : lists) {
        out += "list " + name + ':';
        for (const sis::ItemId id : map.List(name))
            out += ' ' + std::to_string(id);
        out += '\n';
    }
    // From here on it is the engine's own state rather than the map's; a refused command that did
    // no more than redraw shows in the redraw count.
    const sis::ArgumentPick& pick = engine.Pick();
    out += "pick " + std::to_string(static_cast<int>(pick.Current())) + ' ' + std::to_string(pick.Number()) + ' ' +
           std::to_string(static_cast<int>(pick.Type())) + ' ' + pick.Position() + '\n';
    out += "prompt " + engine.Prompt() + "\nredraws " + std::to_string(engine.RedrawCount()) + '\n';
    out += "taken " + (engine.TakenOverBy() ? std::to_string(*engine.TakenOverBy()) : std::string("-")) + '\n';
    return out;
}

// The map's own rules (map_model.h); "" when they hold.
std::string MapProblem(const sis::Engine& engine, const std::set<std::string>& lists)
{
    const sis::MapModel& map = engine.Map();
    for (const sis::Item* item : map.Items()) {
        bool inOverlay = false;
        for (const sis::Overlay& overlay : map.Overlays())
            inOverlay = inOverlay || overlay.id == item->overlay;
        if (!inOverlay)
            return "item " + std::to_string(item->id) + " lies in overlay " + std::to_string(item->overlay) +
                   ", which is not on the map";
        const std::size_t vertices = item->vertices.size();
        // The condition chooses between two tests: a line needs at least two vertices, any other
        // kind exactly one. A line with one vertex fails, and so does a point with two.
        if (item->kind == sis::ItemKind::Line ? vertices < 2 : vertices != 1)
            return "item " + std::to_string(item->id) + " has " + std::to_string(vertices) + " vertices";
    }
    // Lists, the selection and the current item hold ids, not items, so a removal has to clear the
    // id from all three.
    for (const std::string& name : lists)
        for (const sis::ItemId id : map.List(name))
            if (!map.Find(id))
                return "list \"" + name + "\" refers to item " + std::to_string(id) + ", which is not on the map";
    for (const sis::ItemId id : map.Selection())
        if (!map.Find(id))
            return "the selection holds item " + std::to_string(id) + ", which is not on the map";
    if (map.CurrentItem() && !map.Find(*map.CurrentItem()))
        return "the current item " + std::to_string(*map.CurrentItem()) + " is not on the map";
    return "";
}

// A map window's view of the engine: what it is told must match what the map holds then.
class Watcher : public sis::EngineObserver {
public:
    explicit Watcher(const sis::Engine& engine) : engine_(engine) {}

    // What went wrong since the last call; "" when nothing did.
    std::string TakeProblem() { return std::exchange(problem_, {}); }

    void ItemAdded(const sis::Item& item) override { Held(item, "added"); }
    void ItemChanged(const sis::Item& item) override { Held(item, "changed"); }
    // The notice has to come after the item has left the map, so the id must no longer be found.
    void ItemRemoved(sis::ItemId id) override
    {
        if (engine_.Map().Find(id))
            Break("told of the removal of item " + std::to_string(id) + " while the map still holds it");
    }

private:
    void Held(const sis::Item& item, const char* what)
    {
        // Compares addresses, not contents: a notice that passes a copy of the item fails even if
        // the id and values agree.
        if (engine_.Map().Find(item.id) != &item)
            Break(std::string("told of an item ") + what + " that the map does not hold as told");
    }
    void Break(std::string problem)
    {
        // Later problems are dropped until TakeProblem empties the string.
        if (problem_.empty())
            problem_ = std::move(problem);
    }

    const sis::Engine& engine_;
    std::string problem_;
};

// Tells a request from a command to execute by the last character of its name:
// "GISGETLATLONHGTFROMAXES$" is a request, "GISCREATEPOINT" is not.
bool HasReplySign(std::string_view name)
{
    return !name.empty() && (name.back() == '$' || name.back() == '&' || name.back() == '%' || name.back() == '#');
}

// Runs of blanks give no empty words: " a  b" yields "a" and "b". The results are views into
// `line` and hold only as long as its bytes do.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    while (!line.empty()) {
        const auto blank = line.find(' ');
        if (blank != 0)
            words.push_back(line.substr(0, blank));
        if (blank == std::string_view::npos)
            break;
        line.remove_prefix(blank + 1);
    }
    return words;
}

// One engine taken through one input. Start has to run before the first Line, or the input would
// meet an engine without the drawing and the waiting pick.
class Run {
public:
    Run() : watcher_(engine_)
    {
        // Only the number of log calls is kept; Command compares it before and after a text that
        // is refused.
        engine_.SetLogSink([this](std::string_view) { ++logged_; });
        engine_.Settings().autoOpen = false;
        engine_.AddObserver(watcher_);
        // These two are watched even if no line mentions them. They count towards
        // kMaxWatchedLists, which leaves room for 30 more names.
        lists_ = {"EndPoints", "RvrSgmntNo. 1"};
    }
    ~Run() { engine_.RemoveObserver(watcher_); }

    void Start()
    {
        for (const std::string& text : StartingWork())
            if (!engine_.Execute(text))
                Break("the starting work was refused at \"" + sis::VisibleCommandText(text) + "\"");
        // The take-over and release follow the texts, and the pick must then be waiting, so that
        // lines such as "click" or "poll" have a pick to act on.
        engine_.TakeOver(kClientWindow);
        engine_.Release(0);
        if (!engine_.PickWaiting())
            Break("the starting work's pick is not waiting");
        if (std::string problem = watcher_.TakeProblem(); !problem.empty())
            Break(std::move(problem));
    }

    void Line(std::string_view line)
    {
        // Counted before anything is checked, so the line numbers in the messages begin at 1.
        ++result.lines;
        if (!Action(line))
            Command(line);
        // Taken after actions and commands alike. Break keeps the first problem, so a wrong notice
        // is reported ahead of a wrong map.
        if (std::string problem = watcher_.TakeProblem(); !problem.empty())
            Break(std::move(problem), line);
        if (std::string problem = MapProblem(engine_, lists_); !problem.empty())
            Break(std::move(problem), line);
    }

    InterpreterRun result;

private:
    // The link's other messages and the user's input; false for a line that is none of them.
    bool Action(std::string_view line)
    {
        const auto words = Words(line);
        // An empty or blank line is no action and goes on to Command as it stands.
        if (words.empty())
            return false;
        // A missing argument reads as 0: "release" alone releases with 0, and "click 5" clicks at
        // 5, 0.
        const auto number = [&](std::size_t i) { return i < words.size() ? gislink::NumericValue(words[i]) : 0.0; };
        const std::string_view word = words[0];
        if (word == "release")
            engine_.Release(static_cast<std::uint32_t>(gislink::RoundToInt32(number(1))));
        else if (word == "poll")
            engine_.PollArgument(gislink::RoundToInt16(number(1)));
        else if (word == "takeover")
            engine_.TakeOver(kClientWindow);
        else if (word == "advertise")
            engine_.Advertise(kClientWindow);
        else if (word == "click") {
            // The map reports only finite positions.
            if (std::isfinite(number(1)) && std::isfinite(number(2)))
                engine_.Click(number(1), number(2));
        } else if (word == "esc")
            engine_.Key(sis::UserKey::Escape);
        else if (word == "enter")
            engine_.Key(sis::UserKey::Enter);
        else if (word == "back")
            engine_.Key(sis::UserKey::TakeBack);
        else
            return false;
        // Reached also by a click whose position is not finite: it is dropped here and not handed
        // to Command as text.
        return true;
    }

    void Command(std::string_view text)
    {
        bool request;
        // A leading mark overrides the sign of the name: "!GISGETLATLONHGTFROMAXES$" is executed
        // and "?GISPROMPT" requested. The mark itself is cut off before the engine sees the text.
        if (text.starts_with('?') || text.starts_with('!')) {
            request = text.front() == '?';
            text.remove_prefix(1);
        } else {
            request = HasReplySign(text.substr(0, text.find(' ')));
        }
        // Has to come before the first snapshot: a name added between the two would make them
        // differ although the engine changed nothing.
        WatchListsOf(text);
        if (request) {
            // Requests are not held to the rules for refused texts; an empty reply just leaves
            // `answered` as it is.
            ++result.requested;
            if (!engine_.Request(text).empty())
                ++result.answered;
            return;
        }
        ++result.executed;
        // Taken for each executed text, because whether it is refused is known only afterwards.
        const std::string before = Snapshot(engine_, lists_);
        const int loggedBefore = logged_;
        if (engine_.Execute(text)) {
            ++result.accepted;
            return;
        }
        if (logged_ == loggedBefore)
            Break("a refused text was not logged", text);
        else if (Snapshot(engine_, lists_) != before)
            Break("a refused text changed the engine", text);
    }

    // Any argument may name a list; the engine reads them decoded, as the harness does here.
    void WatchListsOf(std::string_view text)
    {
        const auto command = sis::ReadCommandText(codepage::Cp932ToUtf8(text));
        if (!command)
            return;
        // Once the set is full, new names are passed over while those already in it stay watched.
        for (const std::string& argument : command->arguments)
            if (lists_.size() < kMaxWatchedLists)
                lists_.insert(argument);
    }

    void Break(std::string problem, std::string_view line = {})
    {
        // The first problem stands, since later ones may only follow from it.
        if (!result.broken.empty())
            return;
        result.broken = std::move(problem);
        if (!line.empty())
            result.broken += " (line " + std::to_string(result.lines) + ": \"" + sis::VisibleCommandText(line) + "\")";
    }

    // Declared before watcher_, which keeps a reference to it: members are built in this order and
    // destroyed in reverse.
    sis::Engine engine_;
    Watcher watcher_;
    std::set<std::string> lists_;
    int logged_ = 0;
};

}  // namespace

InterpreterRun RunInterpreterInput(std::string_view bytes)
{
    Run run;
    run.Start();
    // Does not run at all when Start has already failed. An empty input still gives one empty
    // line, and "a\n" gives "a" and then an empty line, because the rest after the last LF counts
    // as a line.
    while (run.result.broken.empty()) {
        const auto end = bytes.find('\n');
        run.Line(bytes.substr(0, end));
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    return run.result;
}

}  // namespace sis_fuzz
