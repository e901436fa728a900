#include "desktop/qt_desktop.h"

#include "codepage/cp932.h"
#include "desktop/display_text.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QPushButton>
#include <QTimer>

namespace desktop {
namespace {

QMessageBox::Icon QtIcon(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Exclamation: return QMessageBox::Warning;
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::Critical: return QMessageBox::Critical;
    case BoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

BoxAnswer QtDesktop::ShowMessageBox(QWidget* owner, const MessageBox& box)
{
    const bool yesNo = box.buttons == BoxButtons::YesNo;
    QMessageBox dialog(QtIcon(box.icon), box.title.isEmpty() ? kApplicationTitle : box.title,
                       WithLineFeeds(box.text), yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                       owner);
    dialog.setTextFormat(Qt::PlainText);
    QPushButton* resume = nullptr;
    QPushButton* discard = nullptr;
    if (box.buttons == BoxButtons::ResumeDiscardLater) {
        dialog.setStandardButtons(QMessageBox::NoButton);
        resume = dialog.addButton(kResumeCaption, QMessageBox::AcceptRole);
        discard = dialog.addButton(kDiscardCaption, QMessageBox::DestructiveRole);
        QPushButton* later = dialog.addButton(kLaterCaption, QMessageBox::RejectRole);
        dialog.setDefaultButton(resume);
        dialog.setEscapeButton(later);
    }
    if (box.setForeground) {
        // The user was working in the GIS's window: the box must come up over it.
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
        QTimer::singleShot(0, &dialog, [&dialog] {
            dialog.raise();
            dialog.activateWindow();
        });
    }
    const int answer = dialog.exec();
    if (box.buttons == BoxButtons::ResumeDiscardLater) {
        const QAbstractButton* pressed = dialog.clickedButton();
        return pressed == resume ? BoxAnswer::Resume : pressed == discard ? BoxAnswer::Discard : BoxAnswer::Later;
    }
    if (!yesNo)
        return BoxAnswer::Ok;
    return answer == QMessageBox::Yes ? BoxAnswer::Yes : BoxAnswer::No;
}

namespace {

// The file dialog's settings both kinds share: its title and its file types, the first selected.
void SetFileTypes(QFileDialog& dialog, const QStringList& fileTypes)
{
    dialog.setNameFilters(fileTypes);
    if (!fileTypes.isEmpty())
        dialog.selectNameFilter(fileTypes.front());
}

std::optional<QString> Chosen(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

}  // namespace

std::optional<QString> QtDesktop::AskSaveFileName(QWidget* owner, const SaveDialog& settings)
{
    QFileDialog dialog(owner, settings.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    SetFileTypes(dialog, settings.fileTypes);
    dialog.setDefaultSuffix(settings.defaultExtension);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !settings.confirmOverwrite);
    const std::optional<QString> path = Chosen(dialog);
    if (path && settings.maxPathBytes > 0 &&
        codepage::PathBytes(path->toStdString()) > static_cast<std::size_t>(settings.maxPathBytes))
        return std::nullopt;
    return path;
}

std::optional<QString> QtDesktop::AskOpenFileName(QWidget* owner, const OpenDialog& settings)
{
    QFileDialog dialog(owner, settings.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    SetFileTypes(dialog, settings.fileTypes);
    return Chosen(dialog);
}

void QtDesktop::Beep() { QApplication::beep(); }

QSize QtDesktop::ScreenSize() const { return QGuiApplication::primaryScreen()->geometry().size(); }

void QtDesktop::EndProgram()
{
    // exit(), not quit(): quit() would first close every window and run its closing code.
    QCoreApplication::exit(0);
}

}  // namespace desktop
