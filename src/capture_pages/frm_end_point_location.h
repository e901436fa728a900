#pragma once
// The dialog that follows each click on the end point page: the end point's location code,
// then its elevation; OK records and draws it, Cancel drops the click.

#include "geometry/map_point.h"
#include "shell/page_context.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace capture_pages {

class frmEndPointLocation : public QDialog {
public:
    // For the end point clicked at that position, number gEndPointCount + 1.
    frmEndPointLocation(shell::PageContext& context, const geometry::MapPoint& clicked);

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
    geometry::MapPoint clicked_;
};

}  // namespace capture_pages
