/*
 * Lets the user edit the map window's settings. The constructor fills the widgets from the current
 * settings, and Values() reads them back into a new MapSettings, so the settings passed in are
 * never changed here. OK goes through accept(), which closes the dialog only once the transverse
 * Mercator parameters have passed a trial conversion; Cancel closes it without that check.
 */
#include "sis/app/settings_dialog.h"

#include "sis/engine/coordinate_converter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace sis {
namespace {

// Passed to the converter as the name of the system to try. The half-width katakana are part of
// the value, so a full-width spelling would be a different name.
constexpr std::string_view kTransverseMercatorName = "横ﾒﾙｶﾄﾙ";

}  // namespace

SettingsDialog::SettingsDialog(const MapSettings& current, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("settingsDialog"));
    setWindowTitle(QStringLiteral("Settings"));

    japanDatum_ = new QComboBox(this);
    japanDatum_->setObjectName(QStringLiteral("japanDatum"));
    japanDatum_->addItem(QStringLiteral("JGD2011"), static_cast<int>(JapanDatum::Jgd2011));
    japanDatum_->addItem(QStringLiteral("JGD2000"), static_cast<int>(JapanDatum::Jgd2000));
    japanDatum_->addItem(QStringLiteral("Tokyo (Bessel 1841)"), static_cast<int>(JapanDatum::Tokyo));
    // Looks the datum up by the enum value stored with each item, so the order of the items is
    // free to change. A datum not in the list gives -1, which leaves nothing selected.
    japanDatum_->setCurrentIndex(japanDatum_->findData(static_cast<int>(current.japanDatum)));

    // UTM zones are taken on WGS 84: without a datum shift a JGD2000 or JGD2011 sheet gives the
    // same numbers to a tenth of a millimetre (GRS80 and WGS 84 differ only in the ellipsoid's
    // ninth digit), and a sheet with a UTM grid on the Tokyo datum is read through the
    // transverse Mercator below.
    auto* utm = new QLabel(QStringLiteral("WGS 84 (for a UTM grid on the Tokyo datum use 横ﾒﾙｶﾄﾙ with "
                                          "+proj=utm +zone=N +ellps=bessel)"),
                           this);
    utm->setWordWrap(true);

    transverseMercator_ = new QLineEdit(QString::fromStdString(current.transverseMercator), this);
    transverseMercator_->setObjectName(QStringLiteral("transverseMercator"));
    transverseMercator_->setMinimumWidth(420);
    // Shows the start of a long parameter string, where the field would otherwise scroll to its
    // end.
    transverseMercator_->setCursorPosition(0);
    transverseMercatorError_ = new QLabel(this);
    transverseMercatorError_->setStyleSheet(QStringLiteral("color: #b00000;"));
    transverseMercatorError_->setWordWrap(true);
    // Stays hidden until accept() has a message to show.
    transverseMercatorError_->hide();

    snapPixels_ = new QSpinBox(this);
    snapPixels_->setObjectName(QStringLiteral("snapPixels"));
    // The range has to come before setValue, which clamps to the range in force; a current value
    // outside it is brought to the nearest limit.
    snapPixels_->setRange(0, kMaxSnapPixels);
    snapPixels_->setSuffix(QStringLiteral(" pixels"));
    snapPixels_->setValue(current.snapPixels);

    autoOpen_ = new QCheckBox(QStringLiteral("Open a program's main window when it links to the GIS"), this);
    autoOpen_->setObjectName(QStringLiteral("autoOpen"));
    autoOpen_->setChecked(current.autoOpen);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Datum of the Japanese zones (19座標系):"), japanDatum_);
    form->addRow(QStringLiteral("Datum of the UTM zones:"), utm);
    form->addRow(QStringLiteral("横ﾒﾙｶﾄﾙ (PROJ parameters):"), transverseMercator_);
    form->addRow(QString(), transverseMercatorError_);
    form->addRow(QStringLiteral("Snapping distance:"), snapPixels_);
    form->addRow(QString(), autoOpen_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Connects OK to this class's accept(), so the parameters are checked before the dialog can
    // close.
    connect(buttons, &QDialogButtonBox::accepted, this, &SettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SettingsDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Works while the dialog is open as well as after it closes; accept() calls it for its check. The
// parameters are trimmed, so a field holding only blanks comes back empty and is refused there.
MapSettings SettingsDialog::Values() const
{
    MapSettings values;
    values.japanDatum = static_cast<JapanDatum>(japanDatum_->currentData().toInt());
    values.transverseMercator = transverseMercator_->text().trimmed().toStdString();
    values.snapPixels = snapPixels_->value();
    values.autoOpen = autoOpen_->isChecked();
    return values;
}

void SettingsDialog::accept()
{
    ConversionSettings trial;
    // Only the parameters under test are filled in; the other conversion settings keep their
    // defaults.
    trial.transverseMercator = Values().transverseMercator;
    CoordinateConverter converter;
    std::string error;
    // The empty case is tested first and skips the conversion, which is why it needs its own
    // message below. Otherwise only the success of the conversion counts: the converted position
    // is discarded, and on failure the converter's own error text is shown.
    if (trial.transverseMercator.empty() || !converter.ToGeographic(kTransverseMercatorName, 0, 0, 0, trial, error)) {
        transverseMercatorError_->setText(trial.transverseMercator.empty()
                                              ? QStringLiteral("The transverse Mercator needs its parameters.")
                                              : QString::fromStdString(error));
        transverseMercatorError_->show();
        transverseMercator_->setFocus();
        // Returning without calling QDialog::accept() keeps the dialog open, with the user's
        // entries intact and the focus in the field to correct.
        return;
    }
    QDialog::accept();
}

}  // namespace sis
