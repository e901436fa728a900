#pragma once
// The end point and segment pages as their tests meet them: the capture fixture with a GIS
// whose axes are geographic already ("座標系": x is the longitude, y the latitude, z the
// height), end points put on the map as a finished end point capture leaves them, the modal
// dialogs of a click answered in order, and the messages and drawings the GIS was left with.

#include "capture_fixture.h"
#include "dialog_answers.h"
#include "gislink/command_text.h"

#include <QApplication>

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace capture_test {

using Input = sis::ScriptedUser::Input;
using Leg = std::pair<sis::MapPoint, sis::MapPoint>;

inline Input ClickAt(double x, double y) { return sis::ScriptedUser::Click{x, y}; }
inline const Input kEsc = sis::UserKey::Escape;
inline const Input kEnter = sis::UserKey::Enter;
inline const Input kBackSpace = sis::UserKey::TakeBack;

// An end point as the end point page records it: clicked x and y with the entered elevation as
// z, and its location code.
struct EndPoint {
    sis::MapPoint at;
    int code;
    sis::MapPoint At() const { return at; }
};

// "EXECUTE " and the command text, as Sent() shows it.
template <class... Args>
std::string Executed(std::string_view name, const Args&... args)
{
    return "EXECUTE " + gislink::CommandText(name, args...);
}

// The six commands that draw one end point.
std::vector<std::string> EndPointMark(const EndPoint& p);
// The five commands that draw one leg.
std::vector<std::string> LegCommands(const std::string& list, sis::MapPoint from, sis::MapPoint to);

class SegmentTest : public CaptureTest {
protected:
    SegmentTest();

    // The inputs in order, one per pick.
    void Script(const std::vector<Input>& inputs);
    // Ends the pass of one case among several; no dialog may be left, and what was shown and
    // sent is forgotten.
    void EndPass();

    // As a finished end point capture leaves them: in the point table, counted, drawn in the
    // list "EndPoints" and in the dataset (gPointCount). What was sent for it is forgotten.
    void SeedEndPoints(const std::vector<EndPoint>& points);

    // --- the modal dialogs of the clicks to come, answered in order (dialog_answers.h)
    static void AnswerModals(std::deque<ModalStep> steps) { capture_test::AnswerModals(std::move(steps)); }
    // The location dialog: the entry of that code chosen with the keyboard, then OK.
    ModalStep Location(int code);
    ModalStep CancelLocation();
    static ModalStep Elevation(const QString& keys) { return TypeElevation(keys); }
    // The numbers the location dialogs announced, in order.
    QStringList announced;

    // --- what the GIS holds
    // The legs held in the list, in order.
    std::vector<Leg> LegsOf(const std::string& list) const;
    // The points of the list "EndPoints": each point item and circle, in order.
    std::vector<sis::MapPoint> EndPointItems() const;
    // Entries first to last of the point table.
    std::vector<sis::MapPoint> PointTable(std::size_t first, std::size_t last) const;

    template <class Window>
    static Window* Shown(const char* name)
    {
        return ShownWindow<Window>(name);
    }
};

}  // namespace capture_test
