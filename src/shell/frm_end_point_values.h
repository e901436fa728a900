#pragma once
// An end point's location code and elevation, changed for a sheet opened again: the location list
// of the capture dialog and an elevation box that takes what the elevation dialog takes.

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace desktop {
class Desktop;
}

namespace shell {

struct EndPointValues {
    int locationCode = 0;
    double elevation = 0;
};

class frmEndPointValues : public QDialog {
public:
    frmEndPointValues(QWidget* owner, desktop::Desktop& desktop, int number, const EndPointValues& now);

    // What OK took; nothing after Cancel.
    const std::optional<EndPointValues>& Chosen() const { return chosen_; }

    QComboBox* cboLocation;
    QLineEdit* txtElevation;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void cmdOK_Click();

    desktop::Desktop& desktop_;
    std::optional<EndPointValues> chosen_;
};

}  // namespace shell
