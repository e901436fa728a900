#pragma once
// The About box: the program's name and version; its picture opens the credits.

#include <QDialog>

class QLabel;
class QPushButton;

namespace desktop {
class Desktop;
}

namespace shell {

class frmAbout : public QDialog {
public:
    frmAbout(QWidget* owner, desktop::Desktop& desktop);

    QLabel* imgAbout;
    QLabel* lblAbout1;
    QLabel* lblAbout2;
    QLabel* lblAboutCW;
    QLabel* lblAboutOrg;
    QPushButton* cmdOK;

private:
    void Load();
    void cmdOK_Click();
    void imgAbout_Click();

    // The picture is a label; its Click comes through here.
    bool eventFilter(QObject* watched, QEvent* event) override;

    desktop::Desktop& desktop_;
};

}  // namespace shell
