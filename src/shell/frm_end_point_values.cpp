/*
 * Lets the user change an end point's location code and elevation, and leaves a new pair in
 * chosen_ only when OK finds the elevation acceptable. The constructor fills the widgets from
 * `now` and wires the buttons; cmdOK_Click checks the text before it closes the dialog. Cancel
 * closes it with chosen_ still empty, so the caller runs the dialog first and then reads Chosen().
 */
#include "shell/frm_end_point_values.h"

#include "capture/end_points.h"
#include "capture/entry_rules.h"
#include "capture/location_codes.h"
#include "desktop/desktop.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace shell {
namespace {

const desktop::MessageBox kElevationRefusedBox{QStringLiteral("標高は -400 から 8848 までの数値で入力して下さい．"),
                                               QStringLiteral("注意"), desktop::BoxIcon::Exclamation};

}  // namespace

frmEndPointValues::frmEndPointValues(QWidget* owner, desktop::Desktop& desktop, int number, const EndPointValues& now)
    : QDialog(owner), desktop_(desktop)
{
    setObjectName(QStringLiteral("frmEndPointValues"));
    setWindowTitle(QStringLiteral("端点") + QString::fromStdString(capture::EndPointNumberLabel(number)) +
                   QStringLiteral("の修正"));
    cboLocation = new QComboBox(this);
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    for (const std::string& entry : capture::LocationCodeEntries())
        cboLocation->addItem(QString::fromStdString(entry));
    // The location code is itself the row number, so the entries must stay in code order;
    // cmdOK_Click reads the row back as the code.
    cboLocation->setCurrentIndex(now.locationCode);
    txtElevation = new QLineEdit(QString::number(now.elevation, 'f', 2), this);
    txtElevation->setObjectName(QStringLiteral("txtElevation"));
    cmdOK = new QPushButton(QStringLiteral("ＯＫ"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("位置情報"), cboLocation);
    form->addRow(QStringLiteral("標高 (m)"), txtElevation);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    form->addRow(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmEndPointValues::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The elevation dialog's rules: digits with at most one "-" and one ".", within the range, cut
// to two decimals.
void frmEndPointValues::cmdOK_Click()
{
    std::string text = txtElevation->text().trimmed().toStdString();
    // Cut before the checks, so that the text tested is the text whose value is stored.
    if (const auto cut = capture::CutToTwoDecimals(text))
        text = *cut;
    // The order matters: ElevationValue gets only text that is not empty and that
    // ElevationTextAccepted has passed.
    if (text.empty() || !capture::ElevationTextAccepted(text) ||
        capture::ElevationRangeOf(capture::ElevationValue(text)) != capture::ElevationRange::Within) {
        desktop_.ShowMessageBox(this, kElevationRefusedBox);
        // The dialog stays open with the typed text, so the user can correct it.
        return;
    }
    chosen_ = EndPointValues{cboLocation->currentIndex(), capture::ElevationValue(text)};
    accept();
}

}  // namespace shell
