/*
 * Builds a small fixed-size About dialog and answers two clicks. The constructor lays out the
 * picture, four text labels and the button in twips, then has the dialog centred as its last step.
 * The button accepts the dialog through an ordinary signal, while a click on the picture arrives
 * through an event filter and opens the credits box over the dialog.
 */
#include "shell/frm_about.h"

#include "desktop/desktop.h"
#include "desktop/fonts.h"
#include "desktop/placement.h"
#include "desktop/widget_look.h"
#include "shell/program_icon.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace shell {
namespace {

// Width and height in twips, 1440 to the inch: at 96 dpi one pixel is 15 twips, so this is 261 by
// 158 pixels.
constexpr desktop::TwipsSize kSize{3915, 2370};

const desktop::MessageBox kCreditsBox{
    QStringLiteral("Sorvanta Ver.2.0\r"
                   "\r"
                   "地形図の図郭ごとに河道網のデータセットを作成します．\r"
                   "地図の表示と座標の変換は GIS が行います．\r"
                   "\r"
                   "データ形式: plain format V.2"),
    QStringLiteral("Sorvanta について"),
    desktop::BoxIcon::Information,
};

QLabel* MakeLabel(QWidget& box, const char* name, const QString& text, desktop::TwipsRect place, const QFont& font)
{
    // The box becomes the Qt parent and deletes the label, so callers keep plain pointers.
    auto* label = new QLabel(text, &box);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    desktop::SetTwipsGeometry(*label, place);
    return label;
}

}  // namespace

// CustomizeWindowHint turns off the default title bar hints, so the dialog has just the parts
// listed here: title, system menu and close button.
frmAbout::frmAbout(QWidget* owner, desktop::Desktop& desktop)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      desktop_(desktop)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("このシステムについて"));
    setWindowIcon(ProgramIcon());
    desktop::SetBackground(*this, QColor(224, 224, 224));
    desktop::SetFixedTwipsSize(*this, kSize);

    imgAbout = new QLabel(this);
    imgAbout->setObjectName(QStringLiteral("imgAbout"));
    imgAbout->setPixmap(ProgramIconPixmap());
    // Stretches the icon to the square set below, whatever size the pixmap has.
    imgAbout->setScaledContents(true);
    desktop::SetTwipsGeometry(*imgAbout, {360, 360, 855, 855});
    imgAbout->installEventFilter(this);

    using desktop::Font;
    lblAbout1 = MakeLabel(*this, "lblAbout1", QStringLiteral("Sorvanta"), {1560, 240, 2055, 495},
                          Font(desktop::kProportionalGothic, 12, desktop::Bold | desktop::Underline));
    lblAbout2 = MakeLabel(*this, "lblAbout2", QStringLiteral("Ver.2.0"), {2160, 720, 855, 255},
                          Font(QStringLiteral("Arial"), 11.25, desktop::Bold));
    lblAboutCW = MakeLabel(*this, "lblAboutCW", QStringLiteral("Digitiser"), {2040, 1080, 975, 255},
                           Font(QStringLiteral("Century"), 9.75));
    lblAboutOrg = MakeLabel(*this, "lblAboutOrg", QStringLiteral("River channel\nnetworks"),
                            {1680, 1320, 1815, 495}, Font(QStringLiteral("Arial"), 9));

    cmdOK = new QPushButton(QStringLiteral("ＯＫ"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    desktop::SetTwipsGeometry(*cmdOK, {1320, 1920, 1215, 375});
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    Load();
}

void frmAbout::Load() { desktop::PlaceCentred(*this, kSize, desktop_); }

void frmAbout::cmdOK_Click() { accept(); }

void frmAbout::imgAbout_Click() { desktop_.ShowMessageBox(this, kCreditsBox); }

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on release of the left button only; returning true stops the label from handling that
    // event as well. Other events take the base class's path below.
    if (watched == imgAbout && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        imgAbout_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace shell
