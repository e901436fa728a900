/*
 * Carries out the commands on a catalogue of map sheets kept in a Store: making one, adding sheet
 * files, listing what is done or missing, and exporting the whole. Each command returns the
 * program's exit status and writes its messages to the two streams it is given. The settings
 * stored at creation name the datum from which later adds and exports work out the common datum
 * they use. An add does its slow reading before it begins writing, and everything it changes goes
 * in with one commit; an export reads the store on one thread and writes on another.
 */
#include "tools/catalogue/catalogue_commands.h"

#include "tools/catalogue/batch_queue.h"
#include "tools/catalogue/catalogue_network.h"
#include "tools/catalogue/missing_sheets.h"
#include "tools/catalogue/sheet_region.h"
#include "tools/catalogue/sheet_rows.h"

#include "sheets/sheet_file.h"
#include "tools/check/check_output.h"
#include "tools/export/export_run.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <variant>

namespace catalogue {
namespace {

// Exit statuses besides 0: 1 is returned as a plain number for refused sheets or sheets with
// errors, 2 means arguments or files that cannot be used, and 3 the store or what it holds.
constexpr int kReadFailed = 2;
constexpr int kStoreFailed = 3;

// Callers return this directly from any failed step, including a failed BeginReading or
// BeginWriting, so End() must bear being called when nothing was begun.
int StoreFailed(Store& store, std::ostream& err)
{
    err << "sorvanta-catalogue: " << store.Error() << '\n';
    store.End();
    return kStoreFailed;
}

// Returns false only when the store fails. A setting without a row comes out as an empty string,
// so callers must still check the datum's name.
bool ReadSettings(Store& store, Settings& settings)
{
    std::map<std::string, std::string> values;
    if (!store.Select(SettingsTable(), false, false, [&](Record& record) {
            values[std::get<std::string>(record.values[0])] = std::get<std::string>(record.values[1]);
        }))
        return false;
    settings.datum = values["datum"];
    settings.region = values["region"];
    return true;
}

// The datum's name as the catalogue keeps it, whatever case it was given in.
const char* DatumName(crs::JapanDatum datum)
{
    switch (datum) {
    case crs::JapanDatum::Jgd2011: return "jgd2011";
    case crs::JapanDatum::Jgd2000: return "jgd2000";
    case crs::JapanDatum::Tokyo: return "tokyo";
    }
    return "jgd2011";
}

// The name goes first and the value second, the order in which ReadSettings takes them apart.
Record SettingRecord(const char* name, const std::string& value)
{
    Record record;
    record.values = {std::string(name), value};
    return record;
}

}  // namespace

// Every argument is checked before the store is touched, so a mistyped datum or region creates
// nothing.
int Init(Store& store, const Settings& settings, std::ostream& out, std::ostream& err)
{
    const auto datum = sheets::JapanDatumNamed(settings.datum);
    if (!datum) {
        err << "sorvanta-catalogue: --datum takes jgd2011, jgd2000 or tokyo, not " << settings.datum << '\n';
        return kReadFailed;
    }
    // An empty region is allowed and stored as such.
    if (!settings.region.empty() && !RegionNamed(settings.region)) {
        err << "sorvanta-catalogue: --sheets takes a zone and two corners, as IX/1-1..20-10, not " << settings.region << '\n';
        return kReadFailed;
    }
    sheets::Geodesy geodesy(SettingsOf(*datum));
    std::string error;
    const sheets::Datum* common = CatalogueDatum(geodesy, error);
    if (!common) {
        err << "sorvanta-catalogue: " << error << '\n';
        return kReadFailed;
    }
    // The chain stops at the first step that fails. The datum is stored under its canonical name
    // from DatumName, not as the user typed it.
    if (!store.Create(common->Epsg()) || !store.BeginWriting() ||
        !store.Insert(SettingsTable(), SettingRecord("datum", DatumName(*datum))) ||
        !store.Insert(SettingsTable(), SettingRecord("region", settings.region)) || !store.Commit())
        return StoreFailed(store, err);
    out << "a catalogue of sheets on " << common->Name() << " (EPSG:" << common->Epsg() << ")\n";
    return 0;
}

int Add(Store& store, const std::vector<std::string>& files, const AddOptions& options, std::ostream& out, std::ostream& err)
{
    Settings settings;
    // A short reading for the settings alone; it is ended at once so that the store is not held
    // while the files are read.
    if (!store.BeginReading() || !ReadSettings(store, settings))
        return StoreFailed(store, err);
    store.End();
    const auto catalogueDatum = sheets::JapanDatumNamed(settings.datum);
    // The files may be on another datum than the catalogue: an explicit --datum speaks for the
    // files only and leaves the catalogue's setting as it is.
    const std::string named = options.datum.empty() ? settings.datum : options.datum;
    const auto filesDatum = sheets::JapanDatumNamed(named);
    if (!catalogueDatum || !filesDatum) {
        err << "sorvanta-catalogue: --datum takes jgd2011, jgd2000 or tokyo, not " << named << '\n';
        return kReadFailed;
    }
    const Provenance provenance{*filesDatum, DatumName(*filesDatum), options.addedBy, options.addedAt, options.scan};
    sheets::Geodesy geodesy(SettingsOf(*catalogueDatum));
    std::string error;
    const sheets::Datum* common = CatalogueDatum(geodesy, error);
    if (!common) {
        err << "sorvanta-catalogue: " << error << '\n';
        return kReadFailed;
    }

    // Read and checked on all cores before the catalogue is taken.
    std::vector<SheetRows> rows = RowsOfFiles(files, provenance, *catalogueDatum, options.toleranceMetres);
    bool readable = true;
    // All failures of all files are printed before giving up, so one run shows everything to mend.
    // A single unreadable file keeps the others out too.
    for (const SheetRows& sheet : rows)
        for (const sheets::FileFinding& failure : sheet.failures) {
            err << check::FindingLine(failure) << '\n';
            readable = false;
        }
    if (!readable) {
        err << "sorvanta-catalogue: nothing added\n";
        return kReadFailed;
    }

    int status = 0;
    std::vector<Refusal> refusals;
    // Refusing one sheet does not stop the add: the others go in, the refusal is stored with them
    // for Status to list, and the exit status becomes 1.
    const auto refuse = [&](const SheetRows& sheet, const std::string& why) {
        err << sheet.file << ": error: sheet " << sheet.sheet.key << " " << why << '\n';
        refusals.push_back({sheet.sheet.key, sheet.file, sheet.sheet.sha256, options.addedBy, options.addedAt});
        status = 1;
    };
    // A key given twice in one add: the first file goes in, a second different one is refused.
    std::map<std::string, const SheetRows*> given;
    // These point into rows, as given does, so rows must not grow or be reordered from here on.
    std::vector<SheetRows*> taken;
    for (SheetRows& sheet : rows) {
        // With three files of one key, the first is taken, a second with the same hash is passed
        // over silently, and a third with a different hash is refused.
        const auto [first, added] = given.emplace(sheet.sheet.key, &sheet);
        if (added)
            taken.push_back(&sheet);
        else if (first->second->sheet.sha256 != sheet.sheet.sha256)
            refuse(sheet, "is given twice: by " + first->second->file + " too");
    }

    // From here to Commit is one writing, so the comparison with the existing rows and the changes
    // that follow from it belong together, and a failure on the way keeps none of them.
    if (!store.BeginWriting())
        return StoreFailed(store, err);
    std::map<std::string, SheetRow> existing;
    if (!store.Select(SheetsTable(), false, false, [&](Record& record) {
            SheetRow row = SheetOf(record);
            existing.emplace(row.key, std::move(row));
        }))
        return StoreFailed(store, err);
    int added = 0, replaced = 0, unchanged = 0;
    std::vector<SheetRows*> incoming;
    std::set<std::string> replacing;
    for (SheetRows* sheet : taken) {
        const auto old = existing.find(sheet->sheet.key);
        if (old != existing.end()) {
            // The same content is left alone even with --replace, so the row keeps its first adder
            // and time.
            if (old->second.sha256 == sheet->sheet.sha256) {
                ++unchanged;
                continue;
            }
            if (!options.replace) {
                refuse(*sheet, "is in the catalogue already from " + old->second.path + " (added by " + old->second.addedBy +
                                   " at " + old->second.addedAt + "); --replace puts this file in its place");
                continue;
            }
            // Rejoin gets these keys as well, to tell the rows about to go from those that stay.
            replacing.insert(sheet->sheet.key);
            ++replaced;
        } else {
            ++added;
        }
        incoming.push_back(sheet);
    }
    // Joined before they are written, so that each row is written once with its orders; the
    // replaced rows are read by the joining, then deleted.
    if (!incoming.empty() && !Rejoin(store, incoming, replacing, *common, options.toleranceMetres))
        return StoreFailed(store, err);
    // The old rows must go before the new ones come in under the same keys. Refusals are not
    // deleted, so the record of them outlasts a replacement.
    for (const std::string& key : replacing)
        for (const Table* table : {&SheetsTable(), &EndPointsTable(), &SegmentsTable()})
            if (!store.Delete(*table, table->sheetColumn, key))
                return StoreFailed(store, err);
    // Table by table (in the sheets' order in each), so that a store can send each table's rows at once.
    for (const SheetRows* sheet : incoming)
        if (!store.Insert(SheetsTable(), RecordOf(sheet->sheet)))
            return StoreFailed(store, err);
    for (const SheetRows* sheet : incoming)
        for (const EndPointRow& point : sheet->points)
            if (!store.Insert(EndPointsTable(), RecordOf(point)))
                return StoreFailed(store, err);
    for (const SheetRows* sheet : incoming)
        for (const SegmentRow& segment : sheet->segments)
            if (!store.Insert(SegmentsTable(), RecordOf(segment)))
                return StoreFailed(store, err);
    for (const Refusal& refusal : refusals)
        if (!store.Insert(RefusalsTable(), RecordOf(refusal)))
            return StoreFailed(store, err);
    if (!store.Commit())
        return StoreFailed(store, err);
    // A repeated file with the same content within one add appears in none of these counts.
    out << added << " added, " << replaced << " replaced, " << unchanged << " unchanged, " << refusals.size() << " refused\n";
    return status;
}

int Status(Store& store, std::ostream& out, std::ostream& err)
{
    Settings settings;
    std::vector<SheetRow> sheets;
    std::vector<Refusal> refusals;
    // Sheets and refusals are read within one reading, and all are held in memory, so the store
    // can be let go before the report is made.
    if (!store.BeginReading() || !ReadSettings(store, settings) ||
        !store.Select(SheetsTable(), false, false, [&](Record& record) { sheets.push_back(SheetOf(record)); }) ||
        !store.Select(RefusalsTable(), false, false, [&](Record& record) { refusals.push_back(RefusalOf(record)); }))
        return StoreFailed(store, err);
    store.End();

    struct Line {
        SheetPlace place;
        std::string key, state, by, when, file;
    };
    std::vector<Line> lines;
    std::set<SheetPlace> done;
    int clean = 0, withFindings = 0, missing = 0;
    for (const SheetRow& sheet : sheets) {
        // A key that does not parse becomes a zone of its own at 0, 0, so its sheet is still
        // listed and sorted.
        const SheetPlace place = PlaceOfKey(sheet.key).value_or(SheetPlace{sheet.key, 0, 0});
        done.insert(place);
        std::string state = sheet.status;
        if (sheet.status == kWithFindings) {
            ++withFindings;
            // Each finding ends with a line break, so two findings show as " (2)" after the
            // status.
            state += " (" + std::to_string(std::count(sheet.findings.begin(), sheet.findings.end(), '\n')) + ")";
        } else if (sheet.status == kCheckedClean) {
            ++clean;
        }
        lines.push_back({place, sheet.key, state, sheet.addedBy, sheet.addedAt, sheet.path});
    }
    std::set<SheetPlace> absent;
    // Reports a place at most once, and never one that is done. The first reason given stays, so
    // the region's pass, which runs first, wins over the neighbours' one.
    const auto lacking = [&](const SheetPlace& place, const char* why) {
        if (done.count(place) || !absent.insert(place).second)
            return;
        ++missing;
        lines.push_back({place, place.zone + "/" + std::to_string(place.column) + "-" + std::to_string(place.row), why, "", "", ""});
    };
    // A region of columns 1 to 20 and rows 1 to 10 has 200 places; with 15 of them done, this adds
    // 185 lines. Without a region the pass is skipped.
    if (const auto region = RegionNamed(settings.region))
        for (int column = region->firstColumn; column <= region->lastColumn; ++column)
            for (int row = region->firstRow; row <= region->lastRow; ++row)
                lacking({region->zone, column, row}, "missing inside the region");
    for (const SheetPlace& place : MissingBetween(done))
        lacking(place, "missing between done neighbours");
    for (const Refusal& refusal : refusals)
        lines.push_back({PlaceOfKey(refusal.key).value_or(SheetPlace{refusal.key, 0, 0}), refusal.key, "given twice: refused",
                         refusal.refusedBy, refusal.refusedAt, refusal.path});
    // The sort compares places only and must be stable: a sheet's own line was added before its
    // refusals and so stays above them.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.place < b.place; });

    // The starting widths are the lengths of the headings, which must fit even when no line is
    // longer.
    std::size_t keyWidth = 5, stateWidth = 6, byWidth = 2, whenWidth = 4;
    for (const Line& line : lines) {
        keyWidth = std::max(keyWidth, line.key.size());
        stateWidth = std::max(stateWidth, line.state.size());
        byWidth = std::max(byWidth, line.by.size());
        whenWidth = std::max(whenWidth, line.when.size());
    }
    const auto row = [&](const std::string& key, const std::string& state, const std::string& by, const std::string& when,
                         const std::string& file) {
        std::ostringstream line;
        line << std::left << std::setw(static_cast<int>(keyWidth)) << key << "  " << std::setw(static_cast<int>(stateWidth))
             << state << "  " << std::setw(static_cast<int>(byWidth)) << by << "  " << std::setw(static_cast<int>(whenWidth))
             << when << "  " << file;
        std::string text = line.str();
        // Missing sheets have no adder, time or file, and the padding for those would trail. For a
        // line of blanks only, npos + 1 is 0 and everything is erased.
        text.erase(text.find_last_not_of(' ') + 1);
        out << text << '\n';
    };
    row("sheet", "status", "by", "when", "file");
    for (const Line& line : lines)
        row(line.key, line.state, line.by, line.when, line.file);
    out << sheets.size() << " sheets: " << clean << " checked clean, " << withFindings << " with findings; " << missing
        << " missing; " << refusals.size() << " given twice\n";
    return 0;
}

int Export(Store& store, const ExportOptions& options, std::ostream& out, std::ostream& err)
{
    const auto format = exporting::FormatFor(options.output, "");
    const exporting::OutputFiles place = exporting::FilesFor(options.output, *format);
    // The output place is judged before the store is opened, so a refusal costs no reading.
    if (const auto refused = exporting::RefusePlace(options.output, place, options.overwrite, "sorvanta-catalogue", err))
        return *refused;
    Settings settings;
    if (!store.BeginReading() || !ReadSettings(store, settings))
        return StoreFailed(store, err);
    const auto datum = sheets::JapanDatumNamed(settings.datum);
    // Geodesy needs some datum to be built at all; for an unknown name it gets JGD2011, but common
    // then stays null and the export ends below.
    sheets::Geodesy geodesy(SettingsOf(datum.value_or(crs::JapanDatum::Jgd2011)));
    std::string error;
    const sheets::Datum* common = datum ? CatalogueDatum(geodesy, error) : nullptr;
    if (!common) {
        store.End();
        err << "sorvanta-catalogue: the catalogue's datum " << settings.datum << " cannot be had: " << error << '\n';
        return kStoreFailed;
    }
    std::vector<std::string> errors;
    if (!store.Select(SheetsTable(), false, false, [&](Record& record) {
            std::istringstream lines(SheetOf(record).findings);
            // Only lines marked as errors count; other findings neither get printed nor hold up
            // the export.
            for (std::string line; std::getline(lines, line);)
                if (line.find(": error: ") != std::string::npos)
                    errors.push_back(line);
        }))
        return StoreFailed(store, err);
    for (const std::string& line : errors)
        err << line << '\n';
    if (!errors.empty() && !options.force) {
        store.End();
        err << "sorvanta-catalogue: sheets of the catalogue have errors; nothing is written (--force writes anyway)\n";
        return 1;
    }
    // Indexed by the variant's index, so the order of Feature's alternatives must stay sheets, end
    // points, segments to match the closing message.
    int counts[3] = {0, 0, 0};
    // The store is read on a thread of its own while the output is written.
    using Feature = std::variant<exporting::SheetFeature, exporting::EndPointFeature, exporting::SegmentFeature>;
    // Holds at most 8 batches of 1024 features ready, so a large catalogue is not held in memory
    // whole. It is declared before the reader, whose destructor joins, so the queue outlives the
    // thread.
    BatchQueue<Feature> features;
    // Written by the reader without a lock, so it may be looked at only after the join.
    bool read = false;
    std::jthread reader([&] {
        read = store.Select(SheetsTable(), true, false,
                            [&](Record& record) {
                                SheetRow sheet = SheetOf(record);
                                features.Push(exporting::SheetFeature{std::move(sheet.key), sheet.column, sheet.row,
                                                                      std::move(sheet.coordinateSystem), std::move(sheet.path),
                                                                      {sheet.corners.begin(), sheet.corners.end()}});
                            }) &&
               store.Select(EndPointsTable(), true, false,
                            [&](Record& record) {
                                EndPointRow point = EndPointOf(record);
                                features.Push(exporting::EndPointFeature{std::move(point.sheet), point.number, point.elevation,
                                                                         point.location, point.at});
                            }) &&
               store.Select(SegmentsTable(), true, false, [&](Record& record) {
                   SegmentRow segment = SegmentOf(record);
                   features.Push(exporting::SegmentFeature{std::move(segment.key), std::move(segment.sheet), segment.segment,
                                                           segment.upstream, segment.downstream, segment.lengthMetres,
                                                           segment.strahler, segment.shreve, std::move(segment.network),
                                                           std::move(segment.points)});
               });
        // Runs whether or not the selects succeeded; without it the writer would wait in Pop for
        // ever.
        features.Close();
    });
    const int status = exporting::WriteAside(place, *common, options.rfc7946, "sorvanta-catalogue", err, [&](exporting::OgrOutput& written) {
        while (auto batch = features.Pop())
            for (const Feature& feature : *batch) {
                ++counts[feature.index()];
                if (!std::visit([&](const auto& f) { return written.Add(f); }, feature)) {
                    // The reader may be waiting for room in the queue; this wakes it and drops
                    // what it still reads, so that the join further down can end.
                    features.Abandon();
                    return -1;
                }
            }
        // The store is the reader's until it has ended, so both its result and the store's error
        // must wait for this.
        reader.join();
        // A failed reading closes the queue just as a complete one does, so only this flag tells a
        // cut-off export from a full one.
        if (!read) {
            err << "sorvanta-catalogue: " << store.Error() << '\n';
            return kStoreFailed;
        }
        return 0;
    });
    features.Abandon();  // a writing that never began: the reader goes on to its end unheard
    // The writing may have joined the reader already, and a second join would throw.
    if (reader.joinable())
        reader.join();
    store.End();
    if (status == 0)
        out << counts[0] << " sheets, " << counts[1] << " end points, " << counts[2] << " segments written to " << options.output
            << '\n';
    return status;
}

}  // namespace catalogue
