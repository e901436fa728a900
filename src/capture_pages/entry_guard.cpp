/*
 * Puts two guards on a line edit: a validator that judges the whole text after a change, and an
 * event filter that judges an input method's commit before the box receives it. Both are children
 * of the box and live as long as it does, so whatever the rules and the refused callback capture
 * must live that long too.
 */
#include "capture_pages/entry_guard.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QValidator>

namespace capture_pages {
namespace {

// Every change of the box's text passes here (a paste, a drop, a commit, a key already filtered);
// an Invalid answer makes the box undo the change.
class RuleValidator : public QValidator {
public:
    RuleValidator(std::function<bool(std::string_view)> accepted, std::function<void()> refused, QObject* parent)
        : QValidator(parent), accepted_(std::move(accepted)), refused_(std::move(refused))
    {
    }

    State validate(QString& text, int&) const override
    {
        if (accepted_(text.toStdString()))
            return Acceptable;
        // There is no Intermediate answer, so the rule itself has to accept unfinished texts, the
        // empty one included, if the user is to pass through them.
        refused_();
        return Invalid;
    }

private:
    std::function<bool(std::string_view)> accepted_;
    std::function<void()> refused_;
};

class CommitFilter : public QObject {
public:
    CommitFilter(QLineEdit& box, std::function<bool(std::u32string_view, std::string_view)> accepted,
                 std::function<void()> refused)
        : QObject(&box), box_(box), accepted_(std::move(accepted)), refused_(std::move(refused))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &box_ || event->type() != QEvent::InputMethod)
            return false;
        const auto& input = static_cast<const QInputMethodEvent&>(*event);
        // Without a commit string the composition is still going on or was dropped, and there is
        // nothing to judge yet.
        if (input.commitString().isEmpty())
            return false;
        // toUcs4 joins surrogate pairs, so the rule sees one element per code point.
        const QList<uint> characters = input.commitString().toUcs4();
        const std::u32string committed(characters.begin(), characters.end());
        if (accepted_(committed, box_.text().toStdString()))
            return false;
        refused_();
        // The composition ends without its text: the box shows no half-typed characters.
        QInputMethodEvent nothing;
        // Called on the box directly, which bypasses its event filters, this one included.
        box_.event(&nothing);
        return true;
    }

private:
    QLineEdit& box_;
    std::function<bool(std::u32string_view, std::string_view)> accepted_;
    std::function<void()> refused_;
};

}  // namespace

void GuardEntry(QLineEdit& box, EntryRules rules, std::function<void()> refused)
{
    box.setAttribute(Qt::WA_InputMethodEnabled, false);
    // refused is copied here and moved only in the next statement, because both guards need it.
    box.setValidator(new RuleValidator(std::move(rules.text), refused, &box));
    box.installEventFilter(new CommitFilter(box, std::move(rules.commit), std::move(refused)));
}

}  // namespace capture_pages
