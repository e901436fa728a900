/*
 * Takes one clicked map position through to a recorded end point: a location picked from a list,
 * then an elevation asked for in a second dialog. The constructor also places the dialog, fills
 * the list and brings the window forward, so the caller has only to run exec. Picking an entry
 * enables OK, whose handler hides this dialog, asks for the elevation and stores the point.
 * Without an elevation the dialog is rejected and no end point is stored.
 */
#include "capture_pages/frm_end_point_location.h"

#include "capture_pages/dialog_frame.h"
#include "capture/end_points.h"
#include "capture/location_codes.h"
#include "capture_pages/frm_input_z.h"
#include "dataset/work_state.h"
#include "desktop/desktop.h"
#include "desktop/fonts.h"
#include "desktop/widget_look.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace capture_pages {
namespace {

const DialogDesign kDesign{"frmEndPointLocation", QStringLiteral("端点の位置情報の入力"), QColor(192, 192, 192),
                           {5775, 2430}};

const desktop::MessageBox kNothingSelectedBox{QStringLiteral("リストが選択されていません．"), QStringLiteral("警告"),
                                              desktop::BoxIcon::Exclamation};

}  // namespace

// The context is held by reference and must outlive the dialog; the clicked position is copied, so
// it stays fixed while the two dialogs are open.
frmEndPointLocation::frmEndPointLocation(shell::PageContext& context, const geometry::MapPoint& clicked)
    : context_(context), clicked_(clicked)
{
    ApplyDialogDesign(*this, kDesign);

    lblEndPointNo = AddLabel(*this, "lblEndPointNo", {}, {1320, 240, 855, 495});
    lblEndPointNo->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblEndPointNo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblEndPointNo->setFont(desktop::Font(QStringLiteral("Arial"), 18, desktop::Italic));
    lblInfo1 = AddLabel(*this, "lblInfo1", QStringLiteral("番の端点です．"), {2280, 420, 1935, 255});
    lblInfo1->setFont(desktop::Font(desktop::kProportionalGothic, 9.75, desktop::Bold));
    lblInfo2 = AddLabel(*this, "lblInfo2", QStringLiteral("端点の位置情報を下のリストから選んで，<OK>を押して下さい．"),
                        {120, 900, 5535, 255});
    lblInfo2->setAlignment(Qt::AlignCenter);
    desktop::SetTextColour(*lblInfo2, QColor(0, 0, 128));
    cboLocation = AddPickList(*this, "cboLocation", {960, 1260, 3855, 315});
    connect(cboLocation, &QComboBox::activated, this, &frmEndPointLocation::cboLocation_Click);

    cmdOK = AddButton(*this, "cmdOK", QStringLiteral("ＯＫ"), {1320, 1800, 1215, 375});
    cmdOK->setEnabled(false);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmEndPointLocation::cmdOK_Click);
    cmdCancel = AddButton(*this, "cmdCancel", QStringLiteral("ｷｬﾝｾﾙ"), {3240, 1800, 1215, 375});
    connect(cmdCancel, &QPushButton::clicked, this, &frmEndPointLocation::cmdCancel_Click);

    Initialize();
    Load();
}

void frmEndPointLocation::Initialize() { BringToForeground(context_.link, *this); }

void frmEndPointLocation::Load()
{
    PlaceDialog(*this, kDesign, context_.desktop);
    // The count covers the end points already recorded, so the one being entered comes after them:
    // with 3 recorded, the label is made for number 4.
    lblEndPointNo->setText(QString::fromStdString(capture::EndPointNumberLabel(context_.state.gEndPointCount + 1)));
    for (const std::string& entry : capture::LocationCodeEntries())
        cboLocation->addItem(QString::fromStdString(entry));
    // Adding the first entry makes it current by itself. Clearing that leaves OK waiting for a
    // deliberate pick.
    cboLocation->setCurrentIndex(-1);
}

void frmEndPointLocation::Activate() { cboLocation->setFocus(); }

void frmEndPointLocation::cboLocation_Click() { cmdOK->setEnabled(true); }

void frmEndPointLocation::cmdOK_Click()
{
    if (cboLocation->currentIndex() < 0) {
        context_.desktop.ShowMessageBox(this, kNothingSelectedBox);
        cboLocation->setFocus();
        return;
    }
    capture::MakeWorkOverlayForFirstEndPoint(context_.link, context_.state);
    // Hiding a dialog tells its exec to end, but exec can return only after this handler does. The
    // caller therefore still waits until the elevation is entered and the end point stored.
    hide();
    const std::optional<double> elevation = AskElevation(context_);
    // The elevation dialog closed from outside: the click goes as after Cancel.
    if (!elevation) {
        reject();
        return;
    }
    // The location is passed as its position in the list, counted from 0, so the order of
    // LocationCodeEntries matters.
    capture::StoreEndPoint(context_.link, context_.state, clicked_, *elevation, cboLocation->currentIndex());
    accept();
}

// Esc comes here too: the clicked position is dropped, nothing is drawn or counted.
void frmEndPointLocation::cmdCancel_Click() { reject(); }

// Puts the focus on the list at each activation, which covers the first showing as well as the
// return from a message box. QDialog still gets the event.
bool frmEndPointLocation::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Activate();
    return QDialog::event(event);
}

}  // namespace capture_pages
