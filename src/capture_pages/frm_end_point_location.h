#pragma once
// The dialog that follows each click on the end point page: the end point's location code,
// then its elevation; OK records and draws it, Cancel drops the click.

#include "shell/page_context.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace capture_pages {

class frmEndPointLocation : public QDialog {
public:
    // The clicked position waits in entry gEndPointCount + 1 of the point table.
    explicit frmEndPointLocation(shell::PageContext& context);

    QLabel* lblEndPointNo;
    QLabel* lblInfo1;
    QLabel* lblInfo2;
    QComboBox* cboLocation;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void Initialize();
    void Load();
    void Activate();
    void cboLocation_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    bool event(QEvent* event) override;

    shell::PageContext& context_;
};

}  // namespace capture_pages
