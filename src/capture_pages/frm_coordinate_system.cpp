/*
 * Records which coordinate system the map uses, as a list index and a name in the shared work
 * state. The constructor leaves the list empty, so OnLoad must run before the page is of use: it
 * fills the list and restores an earlier choice. Picking an entry enables Next, and Next writes a
 * changed choice to the state before the wizard moves on.
 */
#include "capture_pages/frm_coordinate_system.h"

#include "capture/coordinate_systems.h"
#include "capture_pages/dialog_frame.h"
#include "capture_pages/info_box.h"
#include "dataset/work_state.h"
#include "desktop/desktop.h"

#include <QComboBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextOption>

namespace capture_pages {
namespace {

const shell::PageDesign kDesign{"frmCoordinateSystem", shell::WizardStep::CoordinateSystem,
                                QStringLiteral("地図の座標系の選択"), QColor(255, 192, 255), {4545, 1890}};

const QString kInfo = QStringLiteral("トレースを行う地図の座標系を，\r\nリストから選んで下さい．\r\n");

const desktop::MessageBox kNothingChosenBox{QStringLiteral("リストが選択されていません．"), QStringLiteral("注意"),
                                            desktop::BoxIcon::Exclamation};

}  // namespace

frmCoordinateSystem::frmCoordinateSystem(shell::PageContext& context) : WizardPage(context, kDesign)
{
    picInfo = AddInfoBox(*this, "picInfo", {120, 120, 4215, 615});
    txtInfo = AddInfoText(*picInfo, "txtInfo", kInfo, {60, 60, 4095, 495});
    txtInfo->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));

    cboCoordinate = AddPickList(*this, "cboCoordinate", {840, 840, 2775, 315});
    connect(cboCoordinate, &QComboBox::activated, this, &frmCoordinateSystem::cboCoordinate_Click);

    AddBackButton({240, 1320, 1095, 375});
    AddNextButton(shell::kNextCaption, {1440, 1320, 1095, 375}, false);
    MakeDefault(*cmdNext);
    AddCancelButton({3240, 1320, 975, 375});
}

void frmCoordinateSystem::OnLoad()
{
    // A position in this list is what gCoordinateSystemIndex holds, so the names have to go in
    // unsorted, in the order they are given.
    for (const std::string& name : capture::CoordinateSystemNames())
        cboCoordinate->addItem(QString::fromStdString(name));
    // The first item added becomes current by itself; the list starts with no choice.
    cboCoordinate->setCurrentIndex(-1);
    // A negative index means that nothing has been chosen yet. Setting the index from code does
    // not emit activated, so Next has to be enabled here as well.
    if (context.state.gCoordinateSystemIndex >= 0) {
        cboCoordinate->setCurrentIndex(context.state.gCoordinateSystemIndex);
        cmdNext->setEnabled(true);
    }
}

void frmCoordinateSystem::cboCoordinate_Click() { cmdNext->setEnabled(true); }

void frmCoordinateSystem::cmdNext_Click()
{
    dataset::WorkState& state = context.state;
    const int chosen = cboCoordinate->currentIndex();
    if (chosen != state.gCoordinateSystemIndex) {
        if (chosen == -1) {
            context.desktop.ShowMessageBox(this, kNothingChosenBox);
            cboCoordinate->setFocus();
            return;
        }
        // Index and name change together: this page restores itself from the index, while the
        // corners page converts with the name.
        state.gCoordinateSystemIndex = static_cast<std::int16_t>(chosen);
        state.gCoordinateSystem = cboCoordinate->itemText(chosen).toStdString();
    }
    GoNext();
}

}  // namespace capture_pages
