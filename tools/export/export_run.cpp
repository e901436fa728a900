#include "tools/export/export_run.h"

#include "sheets/dataset_files.h"
#include "sheets/sheet_network.h"
#include "tools/check/check_output.h"

#include <cmath>

namespace exporting {

using sheets::LatLon;

int Export(const std::vector<std::string>& files, const ExportOptions& options, std::ostream& messages)
{
    // First reading: the network and the edges.
    sheets::SheetIntake intake(options.conversion);
    const sheets::JoinedSheets joined = sheets::JoinSheetFiles(files, intake, options.check.toleranceMetres);
    for (const sheets::FileFinding& failure : joined.failures)
        messages << check::FindingLine(failure) << '\n';
    if (!joined.complete)
        return 2;
    const sheets::Datum* common = intake.Common();
    if (!common) {
        messages << "sorvanta-export: no sheet to export\n";
        return 2;
    }
    const sheets::NetworkOrders& orders = joined.orders;
    sheets::Geodesy& geodesy = intake.Datums();

    // Second reading: the features.
    std::string error;
    auto output = OgrOutput::Create(options.output, options.format, *common, error);
    if (!output) {
        messages << "sorvanta-export: " << error << '\n';
        return 3;
    }
    bool written = true;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const dataset::ReadResult read = sheets::ReadDatasetFile(files[f]);
        if (!read.sheet) {
            messages << "sorvanta-export: " << files[f] << " changed while it was exported\n";
            return 2;
        }
        const dataset::Sheet& sheet = *read.sheet;
        const sheets::Datum& datum = *joined.datums[f];
        const auto onto = [&](const dataset::Position& p) {
            return geodesy.Onto(datum, *common, {p.latitude, p.longitude}).value_or(LatLon{NAN, NAN});
        };
        const int sheetId = static_cast<int>(f) + 1;
        SheetFeature sheetFeature{sheet.column, sheet.row, sheet.coordinateSystem, files[f], {}};
        for (const dataset::Position& corner : sheet.corners)
            sheetFeature.corners.push_back(onto(corner));
        written = written && output->Add(sheetFeature);
        for (const dataset::EndPoint& point : sheet.endPoints)
            written = written && output->Add(EndPointFeature{sheetId, point.number, point.position.height,
                                                             point.locationCode, onto(point.position)});
        for (std::size_t s = 0; s < sheet.segments.size() && s < joined.segments[f].size(); ++s) {
            const dataset::Segment& segment = sheet.segments[s];
            const std::size_t index = joined.segments[f][s];
            const dataset::SegmentEnds ends = dataset::EndsOf(segment);
            SegmentFeature feature{sheetId, segment.number, ends.upstream, ends.downstream, 0,
                                   orders.strahler[index], orders.shreve[index], orders.network[index], {}};
            for (std::size_t k = 0; k < segment.points.size(); ++k) {
                feature.points.push_back(onto(segment.points[k].position));
                if (k > 0)
                    feature.lengthMetres += datum.Distance({segment.points[k - 1].position.latitude, segment.points[k - 1].position.longitude},
                                                           {segment.points[k].position.latitude, segment.points[k].position.longitude});
            }
            written = written && output->Add(feature);
        }
        if (!written)
            break;
    }
    if (!output->Close(error) || !written) {
        messages << "sorvanta-export: " << (error.empty() ? "GDAL could not write a feature" : error) << '\n';
        return 3;
    }
    return 0;
}

}  // namespace exporting
