/*
 * Stands in for the desktop in tests: a call is recorded with what was asked, then answered from a
 * queue the test filled beforehand. The record comes first, so a call that finds no answer still
 * shows up in it. An empty queue reports a non-fatal failure and gives the cautious answer, No or
 * cancel, so that the test runs on to its end. The printers let gtest show the requests readably
 * in its messages.
 */
#include "support/scripted_desktop.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace desktop {

void PrintTo(const MessageBox& box, std::ostream* out)
{
    // A raw carriage return would send a terminal back to the start of the line and hide the text
    // before it.
    QString text = box.text;
    text.replace(QLatin1Char('\r'), QStringLiteral("<CR>"));
    *out << "{\"" << text.toStdString() << "\", title \"" << box.title.toStdString() << "\", icon "
         << static_cast<int>(box.icon) << ", buttons " << static_cast<int>(box.buttons)
         << (box.setForeground ? ", set-foreground}" : "}");
}

void PrintTo(const SaveDialog& dialog, std::ostream* out)
{
    *out << "{\"" << dialog.title.toStdString() << "\", types \"" << dialog.fileTypes.join('|').toStdString()
         << "\", extension \"" << dialog.defaultExtension.toStdString() << "\", confirm overwrite "
         << dialog.confirmOverwrite << ", max " << dialog.maxPathBytes << " bytes}";
}

}  // namespace desktop

namespace testing_support {
namespace {

QString NameOf(const QWidget* owner) { return owner != nullptr ? owner->objectName() : QString(); }

}  // namespace

desktop::BoxAnswer ScriptedDesktop::ShowMessageBox(QWidget* owner, const desktop::MessageBox& box)
{
    boxes.push_back({box, NameOf(owner)});
    // Returns before the queue is looked at, so an OK box uses up no scripted answer.
    if (box.buttons == desktop::BoxButtons::Ok)
        return desktop::BoxAnswer::Ok;
    if (boxAnswers.empty()) {
        ADD_FAILURE() << "a Yes/No box the script has no answer for: " << ::testing::PrintToString(box);
        return desktop::BoxAnswer::No;
    }
    const desktop::BoxAnswer answer = boxAnswers.front();
    boxAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDesktop::AskSaveFileName(QWidget* owner, const desktop::SaveDialog& dialog)
{
    saveDialogs.push_back({dialog, NameOf(owner)});
    // The real desktop answers instead of the script, and saveAnswers keeps its entries.
    if (realSaveDialogs != nullptr)
        return realSaveDialogs->AskSaveFileName(owner, dialog);
    if (saveAnswers.empty()) {
        ADD_FAILURE() << "a save dialog the script has no answer for";
        return std::nullopt;
    }
    const auto answer = std::move(saveAnswers.front());
    saveAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDesktop::AskOpenFileName(QWidget*, const desktop::OpenDialog& dialog)
{
    openDialogs.push_back(dialog);
    if (openAnswers.empty()) {
        ADD_FAILURE() << "an open dialog the script has no answer for";
        return std::nullopt;
    }
    const auto answer = std::move(openAnswers.front());
    openAnswers.pop_front();
    return answer;
}

}  // namespace testing_support
