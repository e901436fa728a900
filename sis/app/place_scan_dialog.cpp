/*
 * Lets the user pair four clicked pixels with typed latitudes and longitudes and shows at once
 * whether they fit. Clicks arrive through CornerClicked or SetCorner and are kept in pixels_,
 * while the typed angles live in the table's cells. Any change leads to Refit, which collects
 * everything with Input, passes it to placing::PlaceScan and hands the outcome to ShowOutcome.
 * ShowOutcome writes results back into the same table, so its signals are blocked meanwhile. The
 * fit that holds at the moment is kept in fitted_, and OnWrite writes that one to disk.
 */
#include "sis/app/place_scan_dialog.h"

#include "capture/coordinate_systems.h"
#include "sis/placing/angle_text.h"
#include "sis/placing/world_file_writing.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace sis {
namespace {

// The order must match the header labels set in the constructor. kColumn is the column that shows
// a pixel's column; kColumns, last, is the number of columns in the table.
enum Column { kCorner, kColumn, kRow, kLatitude, kLongitude, kResidualMetres, kResidualPixels, kColumns };

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

// The settings are copied but the converter is kept by reference, so it must outlive the dialog.
// The widgets are filled first and connected last.
PlaceScanDialog::PlaceScanDialog(const QString& scanPath, const ConversionSettings& conversions,
                                 CoordinateConverter& converter, QWidget* parent)
    : QDialog(parent), scanPath_(scanPath), conversions_(conversions), converter_(converter)
{
    setObjectName(QStringLiteral("placeScanDialog"));
    setWindowTitle(QStringLiteral("Place %1").arg(QFileInfo(scanPath).fileName()));

    system_ = new QComboBox(this);
    system_->setObjectName(QStringLiteral("system"));
    for (const std::string& name : capture::CoordinateSystemNames())
        system_->addItem(Text(name));
    datum_ = new QComboBox(this);
    datum_->setObjectName(QStringLiteral("datum"));
    // The enum value travels as the item's data and Input casts it back, so labels and their order
    // can change without touching the logic.
    datum_->addItem(QStringLiteral("JGD2011"), static_cast<int>(JapanDatum::Jgd2011));
    datum_->addItem(QStringLiteral("JGD2000"), static_cast<int>(JapanDatum::Jgd2000));
    datum_->addItem(QStringLiteral("Tokyo"), static_cast<int>(JapanDatum::Tokyo));
    datum_->setCurrentIndex(datum_->findData(static_cast<int>(conversions.japanDatum)));
    sheet_ = new QComboBox(this);
    sheet_->setObjectName(QStringLiteral("sheet"));
    sheet_->addItem(QStringLiteral("Any sheet: type every corner"), static_cast<int>(placing::StandardSheet::None));
    sheet_->addItem(QStringLiteral("5′ × 7′30″ at 1:25,000: type the lower-left corner"),
                    static_cast<int>(placing::StandardSheet::Sheet25000));
    sheet_->addItem(QStringLiteral("10′ × 15′ at 1:50,000: type the lower-left corner"),
                    static_cast<int>(placing::StandardSheet::Sheet50000));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Coordinate system:"), system_);
    form->addRow(QStringLiteral("Datum of the 19座標系 zones:"), datum_);
    form->addRow(QStringLiteral("Sheet:"), sheet_);

    corners_ = new QTableWidget(4, kColumns, this);
    corners_->setObjectName(QStringLiteral("corners"));
    corners_->setHorizontalHeaderLabels({QStringLiteral("Corner"), QStringLiteral("Column"), QStringLiteral("Row"),
                                         QStringLiteral("Latitude"), QStringLiteral("Longitude"),
                                         QStringLiteral("Residual m"), QStringLiteral("Residual px")});
    corners_->verticalHeader()->hide();
    corners_->setSelectionBehavior(QAbstractItemView::SelectRows);
    corners_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < kColumns; ++column) {
            // Every cell gets an item here because item() returns null for a cell that was never
            // set, and the other methods use its result unchecked.
            auto* item = new QTableWidgetItem(column == kCorner ? Text(std::string(placing::kCornerNames[static_cast<std::size_t>(row)])) : QString());
            if (column != kLatitude && column != kLongitude)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (column != kCorner && column != kLatitude && column != kLongitude)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            corners_->setItem(row, column, item);
        }
    corners_->resizeColumnsToContents();
    // The columns are still empty, so fitting them to their contents would leave them too narrow
    // for what comes later. Sample texts give the widths instead.
    const auto widthOf = [this](const char* text) { return corners_->fontMetrics().horizontalAdvance(QString::fromUtf8(text)); };
    for (const int column : {kColumn, kRow})
        corners_->setColumnWidth(column, widthOf("000000.00   "));
    for (const int column : {kLatitude, kLongitude})
        corners_->setColumnWidth(column, widthOf("000°00′00.00″E   "));
    // The four rows whole, without scrolling.
    corners_->setMinimumHeight(corners_->horizontalHeader()->sizeHint().height() +
                               4 * corners_->verticalHeader()->defaultSectionSize() + 2 * corners_->frameWidth() + 2);
    corners_->selectRow(0);

    asked_ = new QLabel(this);
    asked_->setObjectName(QStringLiteral("askedCorner"));
    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("verdict"));
    verdict_->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The button box's accepted signal is left unconnected: a click on this button runs OnWrite,
    // which closes the dialog only after the file is written.
    write_ = buttons->addButton(QStringLiteral("&Write world file"), QDialogButtonBox::AcceptRole);
    write_->setObjectName(QStringLiteral("writeWorldFile"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(write_, &QPushButton::clicked, this, &PlaceScanDialog::OnWrite);

    auto* layout = new QVBoxLayout(this);
    auto* help = new QLabel(QStringLiteral("Click each corner of the sheet's frame on the map, zoomed in (drag a mark "
                                           "to move it), and type its latitude and longitude as printed (36°05′00″N, "
                                           "or 36.0833333)."),
                            this);
    help->setWordWrap(true);
    layout->addWidget(help);
    layout->addLayout(form);
    layout->addWidget(corners_);
    layout->addWidget(asked_);
    layout->addWidget(verdict_);
    layout->addWidget(buttons);
    resize(760, 420);

    // Connected only now because filling the boxes and the table above emits these same signals,
    // and Refit needs verdict_ and write_ to exist. The call at the end then shows the first
    // outcome.
    connect(system_, &QComboBox::currentIndexChanged, this, &PlaceScanDialog::Refit);
    connect(datum_, &QComboBox::currentIndexChanged, this, &PlaceScanDialog::Refit);
    connect(sheet_, &QComboBox::currentIndexChanged, this, &PlaceScanDialog::Refit);
    connect(corners_, &QTableWidget::itemChanged, this, &PlaceScanDialog::Refit);
    connect(corners_, &QTableWidget::currentCellChanged, this, &PlaceScanDialog::AskForCorner);
    Refit();
}

void PlaceScanDialog::CornerClicked(placing::PixelPosition pixel)
{
    // currentRow() is -1 when no cell is current; the click then goes to the first corner.
    const int asked = std::max(0, corners_->currentRow());
    SetCorner(asked, pixel);
    // Looks for the next corner without a pixel, going round: after corner 2 it tries 3, 0, 1 and
    // 2. With all four placed nothing is selected anew, so another click moves the same corner
    // again.
    for (int step = 1; step <= 4; ++step) {
        const int next = (asked + step) % 4;
        if (!pixels_[static_cast<std::size_t>(next)]) {
            corners_->selectRow(next);
            break;
        }
    }
}

void PlaceScanDialog::SetCorner(int index, placing::PixelPosition pixel)
{
    if (index < 0 || index >= 4)
        return;
    // The fit uses this value in full. The cells show it rounded, 1234.5678 as 1234.57, and are
    // not read back.
    pixels_[static_cast<std::size_t>(index)] = pixel;
    {
        // Each setText would emit itemChanged and start a Refit, the first with the row still
        // showing its old value. Blocked, the two writes lead to the single Refit below.
        const QSignalBlocker quiet(corners_);
        corners_->item(index, kColumn)->setText(QString::number(pixel.column, 'f', 2));
        corners_->item(index, kRow)->setText(QString::number(pixel.row, 'f', 2));
    }
    // Listeners that call Corners() here already get the new pixel, but the fit is still the one
    // from before it.
    emit cornersChanged();
    Refit();
}

void PlaceScanDialog::AskForCorner()
{
    const int row = std::max(0, corners_->currentRow());
    asked_->setText(QStringLiteral("A click on the map places the %1 corner.").arg(Text(std::string(placing::kCornerNames[static_cast<std::size_t>(row)]))));
}

placing::PlacingInput PlaceScanDialog::Input() const
{
    placing::PlacingInput input;
    input.system = system_->currentText().toStdString();
    input.conversions = conversions_;
    // The datum chosen in the dialog replaces the one in the copy passed on; conversions_ itself
    // stays as it was given.
    input.conversions.japanDatum = static_cast<JapanDatum>(datum_->currentData().toInt());
    input.sheet = static_cast<placing::StandardSheet>(sheet_->currentData().toInt());
    for (int row = 0; row < 4; ++row) {
        placing::CornerEntry& entry = input.corners[static_cast<std::size_t>(row)];
        // A corner not yet clicked goes in as an empty optional, and the angles go in as typed;
        // judging both is left to PlaceScan.
        entry.pixel = pixels_[static_cast<std::size_t>(row)];
        entry.latitude = corners_->item(row, kLatitude)->text().toStdString();
        entry.longitude = corners_->item(row, kLongitude)->text().toStdString();
    }
    return input;
}

void PlaceScanDialog::Refit()
{
    // The datum matters to the zone systems alone, which are recognised by this prefix of their
    // names, space included. A change to those names must be made here too. A disabled box still
    // supplies its value to Input.
    datum_->setEnabled(system_->currentText().startsWith(QStringLiteral("19座標系 ")));
    const placing::PlacingInput input = Input();
    ShowOutcome(placing::PlaceScan(input, converter_));
}

void PlaceScanDialog::ShowOutcome(const placing::PlacingOutcome& outcome)
{
    using Verdict = placing::PlacingOutcome::Verdict;
    const bool standard = sheet_->currentData().toInt() != static_cast<int>(placing::StandardSheet::None);
    // Without this, setting flags or text below would emit itemChanged, which calls Refit, which
    // comes back here without end.
    const QSignalBlocker quiet(corners_);
    for (int row = 0; row < 4; ++row) {
        const auto& corner = outcome.corners[static_cast<std::size_t>(row)];
        // The corners that follow from the lower-left one are shown, not typed.
        for (const int column : {kLatitude, kLongitude}) {
            QTableWidgetItem* item = corners_->item(row, column);
            const bool derived = standard && row > 0;
            // The flags are set both ways on each pass, so going back to "Any sheet" makes the
            // cells editable again. The angles derived before stay in them as a starting point,
            // since text is replaced only for derived cells.
            item->setFlags(derived ? item->flags() & ~Qt::ItemIsEditable : item->flags() | Qt::ItemIsEditable);
            if (derived)
                item->setText(corner ? Text(placing::AngleText(column == kLatitude ? corner->latitude : corner->longitude,
                                                               column == kLatitude ? placing::AngleAxis::Latitude
                                                                                   : placing::AngleAxis::Longitude))
                                     : QString());
        }
        // A corner can have its position without a residual, as long as there is no fit; its
        // residual cells are then emptied so that no old figures remain.
        const bool fitted = corner && corner->residual;
        corners_->item(row, kResidualMetres)->setText(fitted ? QString::number(corner->residual->mapUnits, 'f', 2) : QString());
        corners_->item(row, kResidualPixels)->setText(fitted ? QString::number(corner->residual->pixels, 'f', 2) : QString());
    }
    // Dropped before the verdict is looked at, so that a refused or incomplete input can't leave
    // an earlier fit behind to be written.
    fitted_.reset();
    switch (outcome.verdict) {
    case Verdict::Placed: {
        fitted_ = outcome.fit->world;
        // The largest of the residuals in pixels: 0.40, 1.25, 0.90 and 0.75 give "1.25 px". This
        // branch relies on a Placed outcome carrying its fit.
        double worst = 0;
        for (const placing::Residual& r : outcome.fit->residuals)
            worst = std::max(worst, r.pixels);
        verdict_->setStyleSheet(QStringLiteral("color: #006000;"));
        verdict_->setText(QStringLiteral("The fit holds: the worst residual is %1 px. Write the world file to place the scan.")
                              .arg(worst, 0, 'f', 2));
        break;
    }
    case Verdict::Refused:
        verdict_->setStyleSheet(QStringLiteral("color: #b00000;"));
        // The reason comes as a phrase without capital or full stop: "two corners coincide"
        // becomes "Two corners coincide."
        verdict_->setText(Text(outcome.why).left(1).toUpper() + Text(outcome.why).mid(1) + QLatin1Char('.'));
        break;
    case Verdict::BadInput:
        // An empty style sheet takes away the green or red of an earlier verdict: input still
        // being typed is not shown as a failure.
        verdict_->setStyleSheet(QString());
        verdict_->setText(Text(outcome.why).left(1).toUpper() + Text(outcome.why).mid(1) + QLatin1Char('.'));
        break;
    }
    write_->setEnabled(fitted_.has_value());
}

void PlaceScanDialog::OnWrite()
{
    // The button is disabled without a fit, but the slot dereferences fitted_ and so checks for
    // itself.
    if (!fitted_)
        return;
    std::string error;
    const auto written = placing::WriteWorldFile(scanPath_.toStdString(), *fitted_, error);
    if (!written) {
        QMessageBox::warning(this, windowTitle(), Text(error));
        // The dialog stays open with its corners and fit, so the user can try again once the cause
        // is removed.
        return;
    }
    emit placed(QString::fromStdString(written->string()));
    accept();
}

}  // namespace sis
