#pragma once
// Settings: the datum of the Japanese zones, the transverse Mercator of "横ﾒﾙｶﾄﾙ", the snapping
// distance and the automatic opening of an advertised program. The dialog only edits a copy;
// its caller keeps and applies what comes back.

#include "sis/app/map_settings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace sis {

class SettingsDialog final : public QDialog {
    Q_OBJECT

public:
    SettingsDialog(const MapSettings& current, QWidget* parent);
    MapSettings Values() const;

public slots:
    // Refuses transverse Mercator parameters PROJ cannot make a system of.
    void accept() override;

private:
    QComboBox* japanDatum_ = nullptr;
    QLineEdit* transverseMercator_ = nullptr;
    QLabel* transverseMercatorError_ = nullptr;
    QSpinBox* snapPixels_ = nullptr;
    QCheckBox* autoOpen_ = nullptr;
};

}  // namespace sis
