#include "check_run.h"

#include "dataset/dataset_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace check {

CheckRun::CheckRun(CheckOptions options, sis::ConversionSettings settings)
    : options_(options), geodesy_(std::move(settings))
{
}

void CheckRun::Unreadable(const std::string& name, std::vector<dataset::Finding> findings)
{
    for (dataset::Finding& finding : findings)
        report_.findings.push_back({name, std::move(finding)});
    report_.status = 2;
}

void CheckRun::AddFile(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        Unreadable(path, {{0, 0, dataset::Severity::Error, "cannot read the file: " + error.message()}});
        return;
    }
    if (auto tooLarge = dataset::SizeFinding(size)) {
        Unreadable(path, {std::move(*tooLarge)});
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (in.bad() || !in.is_open()) {
        Unreadable(path, {{0, 0, dataset::Severity::Error, std::string("cannot read the file: ") + std::strerror(errno)}});
        return;
    }
    AddBytes(path, bytes);
}

void CheckRun::AddBytes(const std::string& name, std::string_view bytes)
{
    dataset::ReadResult read = dataset::ReadDataset(bytes);
    if (!read.sheet) {
        Unreadable(name, std::move(read.findings));
        return;
    }
    const dataset::Sheet& sheet = *read.sheet;
    std::string error;
    const Datum* datum = geodesy_.DatumOf(sheet.coordinateSystem, error);
    std::vector<dataset::Finding> findings = CheckSheet(sheet, datum, options_);
    std::stable_sort(findings.begin(), findings.end(), [](const auto& a, const auto& b) { return a.line < b.line; });
    for (dataset::Finding& finding : findings)
        report_.findings.push_back({name, std::move(finding)});
    if (!datum)
        return;

    if (!common_)
        common_ = datum;
    SheetEdges edges{files_.size(), sheet.column, sheet.row, {}, {}};
    bool carried = true;
    const auto onto = [&](const dataset::Position& p) {
        const auto at = geodesy_.Onto(*datum, *common_, {p.latitude, p.longitude});
        carried = carried && at.has_value();
        return at.value_or(LatLon{});
    };
    for (std::size_t i = 0; i < 4; ++i)
        edges.corners[i] = onto(sheet.corners[i]);
    for (const dataset::EndPoint& point : sheet.endPoints)
        if (point.locationCode >= 1 && point.locationCode <= 8)
            edges.points.push_back({point.number, point.locationCode, point.line, onto(point.position)});
    if (!carried) {
        report_.findings.push_back({name,
                                    {sheet.coordinateSystemLine, 0, dataset::Severity::Warning,
                                     "PROJ cannot carry " + datum->Name() + " onto " + common_->Name() +
                                         "; the sheet's edges are not matched with the others'"}});
        return;
    }
    files_.push_back(name);
    edges_.push_back(std::move(edges));
}

CheckReport CheckRun::Finish()
{
    if (common_)
        for (SheetFinding& found : MatchEdges(edges_, *common_, options_.toleranceMetres))
            report_.findings.push_back({files_[found.file], std::move(found.finding)});
    if (report_.status != 2 && !report_.findings.empty())
        report_.status = 1;
    return std::move(report_);
}

}  // namespace check
