// The catalogue in a GeoPackage file through GDAL. Writers are put in line by an exclusive lock
// on the file itself (flock, apart from SQLite's own locks), readers share it; each writer's
// changes are one SQLite transaction, so a writer that dies leaves the file as it was.

#include "tools/catalogue/catalogue_store.h"

#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

namespace catalogue {
namespace {

// Appends GDAL's last message to ours, giving "GDAL cannot create x: reason", or just "GDAL cannot
// create x" when GDAL has none. The message stays until another error or CPLErrorReset replaces
// it, so call this straight after the failing call.
std::string GdalError(const std::string& what)
{
    const char* message = CPLGetLastErrorMsg();
    return what + (message && *message ? std::string(": ") + message : std::string());
}

OGRFieldType FieldType(ColumnType type)
{
    switch (type) {
    case ColumnType::Text: return OFTString;
    case ColumnType::Integer: return OFTInteger;
    case ColumnType::BigInteger: return OFTInteger64;
    case ColumnType::Real: return OFTReal;
    case ColumnType::Bytes: return OFTBinary;
    }
    return OFTString;
}

// wkbNone makes a table without a geometry column. The concrete types make GDAL declare each
// layer's geometry type in the file.
OGRwkbGeometryType GeometryType(Shape shape)
{
    switch (shape) {
    case Shape::None: return wkbNone;
    case Shape::Polygon: return wkbPolygon;
    case Shape::Point: return wkbPoint;
    case Shape::LineString: return wkbLineString;
    }
    return wkbNone;
}

// Lets the unique_ptr close the dataset with GDALClose, which also flushes what is pending. Every
// reset() of dataset_ is therefore a real close that can raise GDAL errors.
struct DatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};

// A store is used in rounds: BeginWriting or BeginReading opens and locks the file, the record
// methods work on it, and Commit or End closes it. Create stands apart: it makes the file and
// closes it again, so a Begin call must follow before records can go in. The dataset, the lock and
// the feature lists live and end together.
class GeoPackageStore final : public Store {
public:
    // The drivers must be registered before Create or Open looks for GPKG. The file itself is not
    // touched here.
    explicit GeoPackageStore(std::string path) : path_(std::move(path)) { GDALAllRegister(); }
    ~GeoPackageStore() override
    {
        // Destroying the store without a Commit drops the changes. The order matters: rollback
        // needs the dataset open, and the dataset must be closed before the lock's descriptor,
        // because closing any descriptor of a file releases the process's POSIX locks on it,
        // SQLite's included.
        if (transaction_)
            dataset_->RollbackTransaction();
        dataset_.reset();
        if (lock_ >= 0)
            ::close(lock_);
    }

    bool Create(int epsg) override
    {
        // With an error code the check does not throw. A path that cannot be examined counts as
        // absent, and the driver's own Create is left to report the trouble.
        std::error_code ignored;
        if (std::filesystem::exists(path_, ignored))
            return Fail(path_ + " exists already");
        GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
        if (!driver)
            return Fail("GDAL has no GPKG driver");
        dataset_.reset(driver->Create(path_.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
        if (!dataset_)
            return Fail(GdalError("GDAL cannot create " + path_));
        OGRSpatialReference crs;
        if (crs.importFromEPSG(epsg) != OGRERR_NONE)
            return Fail("GDAL does not know EPSG:" + std::to_string(epsg));
        // Keeps coordinates as x, y whatever order the authority defines. EPSG:4326, for one, is
        // latitude first by definition, but is held here as longitude, latitude.
        crs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        for (const Table* table : AllTables()) {
            const bool spatial = table->shape != Shape::None;
            // The choice is spelled out both ways because the GPKG driver builds a spatial index
            // unless told not to.
            const char* const options[] = {table->spatialIndex ? "SPATIAL_INDEX=YES" : "SPATIAL_INDEX=NO", nullptr};
            OGRLayer* layer = dataset_->CreateLayer(table->name, spatial ? &crs : nullptr, GeometryType(table->shape),
                                                    const_cast<char**>(options));
            if (!layer)
                return Fail(GdalError(std::string("GDAL cannot create the table ") + table->name));
            for (const Column& column : table->columns) {
                OGRFieldDefn field(column.name, FieldType(column.type));
                if (layer->CreateField(&field) != OGRERR_NONE)
                    return Fail(GdalError(std::string("GDAL cannot create the column ") + column.name));
            }
        }
        // Indexes on the keys: the names are the schema's own.
        CPLErrorReset();
        // The key's index is unique, so a second record with the same key is refused by the
        // database. The sheet column's index is plain, since many records share a sheet, and is
        // skipped where that column is the key and so has an index already.
        for (const Table* table : AllTables()) {
            std::vector<std::pair<int, const char*>> indexes;
            if (table->keyColumn >= 0)
                indexes.emplace_back(table->keyColumn, "CREATE UNIQUE INDEX ");
            if (table->sheetColumn >= 0 && table->sheetColumn != table->keyColumn)
                indexes.emplace_back(table->sheetColumn, "CREATE INDEX ");
            for (const auto& [column, create] : indexes) {
                const std::string name = table->columns[static_cast<std::size_t>(column)].name;
                // For a table T and column C this gives CREATE INDEX "T_C" ON "T" ("C").
                const std::string sql =
                    create + ("\"" + std::string(table->name) + "_" + name + "\" ON \"" + table->name + "\" (\"" + name + "\")");
                // A statement without a result returns null whether it worked or not, so success
                // is read from GDAL's error state. That is why the state is cleared before the
                // loop.
                dataset_->ExecuteSQL(sql.c_str(), nullptr, nullptr);
                if (CPLGetLastErrorType() >= CE_Failure)
                    return Fail(GdalError(std::string("GDAL cannot index ") + table->name));
            }
        }
        // Closing may still write to the file, so errors are checked once more afterwards. Any
        // earlier failure has already returned, so one found here comes from the close.
        dataset_.reset();
        if (CPLGetLastErrorType() >= CE_Failure)
            return Fail(GdalError("GDAL cannot finish " + path_));
        return true;
    }

    bool BeginWriting() override { return Open(true); }
    bool BeginReading() override { return Open(false); }

    // Can be called in any state, also twice: each step checks or tolerates what is already gone.
    // The feature lists are cleared with the dataset, because another writer may change the file
    // once the lock is released.
    void End() override
    {
        if (transaction_)
            dataset_->RollbackTransaction();
        transaction_ = false;
        dataset_.reset();
        fids_.clear();
        if (lock_ >= 0)
            ::close(lock_);
        lock_ = -1;
    }

    bool Commit() override
    {
        if (!transaction_)
            return Fail("no transaction to commit");
        // Cleared before the commit is tried, so that neither End nor the destructor rolls back a
        // transaction that has already been ended.
        transaction_ = false;
        if (dataset_->CommitTransaction() != OGRERR_NONE)
            return Fail(GdalError("GDAL cannot commit to " + path_));
        CPLErrorReset();
        // The error state is reset first so that a failure seen after the close belongs to the
        // close. End then finds no dataset and only clears the lists and releases the lock.
        dataset_.reset();  // closed before the lock goes
        const bool closed = CPLGetLastErrorType() < CE_Failure;
        End();
        return closed || Fail(GdalError("GDAL cannot close " + path_));
    }

    bool Select(const Table& table, bool withGeometry, bool withBytes, const std::function<void(Record&)>& each) override
    {
        // Column -1 with no values turns the filter off.
        return Scan(table, withGeometry, withBytes, -1, {}, each);
    }

    // Without SQL made from the values: the table is read through and the records kept whose
    // column holds one of them (a GeoPackage has one writer at a time anyway).
    bool SelectWhere(const Table& table, int column, const std::vector<std::string>& values, bool withGeometry,
                     const std::function<void(Record&)>& each) override
    {
        // No values can match no record, so the whole read is spared.
        if (values.empty())
            return true;
        return Scan(table, withGeometry, false, column, std::set<std::string>(values.begin(), values.end()), each);
    }

    // The one reading loop behind Select and SelectWhere. It hands over records one at a time in
    // the layer's order. `each` must not read or change the same table through this store, since
    // both would share the layer and its reading position.
    bool Scan(const Table& table, bool withGeometry, bool withBytes, int column, const std::set<std::string>& values,
              const std::function<void(Record&)>& each)
    {
        OGRLayer* layer = Layer(table);
        if (!layer)
            return false;
        // Only the columns asked for are read.
        CPLStringList ignored;
        if (!withGeometry && table.shape != Shape::None)
            ignored.AddString("OGR_GEOMETRY");
        for (const Column& column : table.columns)
            if (column.type == ColumnType::Bytes && !withBytes)
                ignored.AddString(column.name);
        layer->SetIgnoredFields(const_cast<const char**>(ignored.List()));
        // The layer object is the dataset's own and is shared between calls, so a filter or
        // position left by earlier use is cleared.
        layer->SetAttributeFilter(nullptr);
        layer->ResetReading();
        const std::vector<int> fields = FieldIndexes(table, layer);
        Record record;
        const int filter = column >= 0 ? fields[static_cast<std::size_t>(column)] : -1;
        for (auto& feature : *layer) {
            // Values are compared as text, so a whole number column holding 42 matches "42".
            if (filter >= 0 && !values.count(feature->GetFieldAsString(filter)))
                continue;
            // Filled afresh for each feature, as `each` may have moved the last values out. A
            // column that is null or was not read stays an empty string, whatever its type,
            // because that is the variant's first alternative.
            record.values.assign(table.columns.size(), Value{});
            for (std::size_t i = 0; i < table.columns.size(); ++i) {
                const int f = fields[i];
                if (f < 0 || !feature->IsFieldSetAndNotNull(f))
                    continue;
                switch (table.columns[i].type) {
                case ColumnType::Text: record.values[i] = std::string(feature->GetFieldAsString(f)); break;
                case ColumnType::Integer:
                // Both whole number types arrive as 64 bits, so a reader of the record has a
                // single alternative to ask for.
                case ColumnType::BigInteger: record.values[i] = std::int64_t{feature->GetFieldAsInteger64(f)}; break;
                case ColumnType::Real: record.values[i] = feature->GetFieldAsDouble(f); break;
                case ColumnType::Bytes: {
                    int size = 0;
                    const GByte* bytes = feature->GetFieldAsBinary(f, &size);
                    // Copied with its size, so zero bytes inside are kept. The buffer belongs to
                    // the feature and goes with it.
                    record.values[i] = std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
                    break;
                }
                }
            }
            // Ownership passes from the feature to the record, which avoids a copy. A feature
            // without a geometry gives null.
            record.geometry.reset(withGeometry ? feature->StealGeometry() : nullptr);
            each(record);
        }
        // Otherwise later reads through the same layer would miss these columns.
        layer->SetIgnoredFields(nullptr);
        return true;
    }

    bool Insert(const Table& table, const Record& record) override
    {
        OGRLayer* layer = Layer(table);
        if (!layer)
            return false;
        OGRFeature feature(layer->GetLayerDefn());
        Fill(table, layer, {}, record, feature);
        if (layer->CreateFeature(&feature) != OGRERR_NONE)
            return Fail(GdalError(std::string("GDAL cannot write to ") + table.name));
        // CreateFeature has set the new feature's id, which is added to the lists already read for
        // this table, so a later Delete or Update finds the record without another read. A listed
        // column must hold a string in the record, or std::get throws.
        for (auto& [column, fids] : fids_[table.name])
            fids.emplace(std::get<std::string>(record.values[static_cast<std::size_t>(column)]), feature.GetFID());
        return true;
    }

    // Deletes by feature id from the column's list. A value nobody holds deletes nothing and still
    // succeeds, unlike Update, which fails on an unknown key.
    bool Delete(const Table& table, int column, const std::string& value) override
    {
        auto* fids = Fids(table, column);
        if (!fids)
            return false;
        // Not checked for null: a list exists only while the dataset that has the layer is open.
        OGRLayer* layer = Layer(table);
        const auto [first, last] = fids->equal_range(value);
        for (auto it = first; it != last; ++it)
            if (layer->DeleteFeature(it->second) != OGRERR_NONE)
                return Fail(GdalError(std::string("GDAL cannot delete from ") + table.name));
        fids->erase(first, last);
        // The other columns' lists of this table are no longer true.
        for (auto it = fids_[table.name].begin(); it != fids_[table.name].end();)
            it = it->first == column ? std::next(it) : fids_[table.name].erase(it);
        return true;
    }

    // Reads the stored feature, overwrites the given columns and writes it back whole, so its
    // other columns and its geometry stay as they were. The feature lists are not adjusted, so
    // `columns` should not include one that a list is kept by. An empty `columns` means all of
    // them to Fill.
    bool Update(const Table& table, const std::string& key, const std::vector<int>& columns, const Record& record) override
    {
        auto* fids = Fids(table, table.keyColumn);
        if (!fids)
            return false;
        const auto found = fids->find(key);
        if (found == fids->end())
            return Fail(std::string("no ") + key + " in " + table.name);
        OGRLayer* layer = Layer(table);
        std::unique_ptr<OGRFeature> feature(layer->GetFeature(found->second));
        if (!feature)
            return Fail(GdalError(std::string("GDAL cannot read from ") + table.name));
        Fill(table, layer, columns, record, *feature);
        if (layer->SetFeature(feature.get()) != OGRERR_NONE)
            return Fail(GdalError(std::string("GDAL cannot write to ") + table.name));
        return true;
    }

private:
    // Takes the lock before GDAL opens the file, so nothing is read while a writer is at work.
    // When a later step fails, the lock and dataset remain held until End, the next Begin call or
    // the destructor.
    bool Open(bool writing)
    {
        End();
        // Without O_CREAT a missing file is an error, not a new empty one. O_CLOEXEC keeps child
        // programs from inheriting the descriptor, and with it the lock.
        lock_ = ::open(path_.c_str(), writing ? O_RDWR | O_CLOEXEC : O_RDONLY | O_CLOEXEC);
        if (lock_ < 0)
            return Fail("cannot open " + path_ + ": " + std::strerror(errno));
        int locked;
        // Waits for as long as others hold the lock. A signal can interrupt the wait, which is
        // then simply taken up again.
        while ((locked = ::flock(lock_, writing ? LOCK_EX : LOCK_SH)) != 0 && errno == EINTR) {
        }
        if (locked != 0)
            return Fail("cannot lock " + path_ + ": " + std::strerror(errno));
        const char* const drivers[] = {"GPKG", nullptr};
        dataset_.reset(GDALDataset::Open(path_.c_str(), GDAL_OF_VECTOR | (writing ? GDAL_OF_UPDATE : 0), drivers, nullptr, nullptr));
        // An export has a "sheets" layer too: only a file with every table of ours is a catalogue.
        bool ours = dataset_ != nullptr;
        for (const Table* table : AllTables())
            ours = ours && dataset_->GetLayerByName(table->name);
        if (!ours)
            return Fail(GdalError(path_ + " is not a catalogue"));
        // GDAL drops a value for a column it does not have, so a catalogue made before a column was
        // added would lose what is written there: it is refused whole instead.
        for (const Table* table : AllTables())
            for (const Column& column : table->columns)
                if (dataset_->GetLayerByName(table->name)->GetLayerDefn()->GetFieldIndex(column.name) < 0)
                    return Fail(path_ + " is a catalogue without the column " + column.name + " of its table " + table->name +
                                " (made by an earlier sorvanta-catalogue): make a new one with init and add its sheets again");
        if (writing) {
            if (dataset_->StartTransaction() != OGRERR_NONE)
                return Fail(GdalError("GDAL cannot begin a transaction in " + path_));
            transaction_ = true;
        }
        return true;
    }

    // The layer belongs to the dataset, so the pointer is good only until End or Commit. Outside a
    // reading or writing there is no dataset, and this fails with the same message as for a
    // missing table.
    OGRLayer* Layer(const Table& table)
    {
        OGRLayer* layer = dataset_ ? dataset_->GetLayerByName(table.name) : nullptr;
        if (!layer)
            Fail(path_ + " has no table " + table.name);
        return layer;
    }

    // Positions in the file's layer, in the order of the schema's columns. They are looked up by
    // name, so the file's own column order does not matter; -1 marks a column the layer lacks.
    static std::vector<int> FieldIndexes(const Table& table, OGRLayer* layer)
    {
        std::vector<int> fields;
        for (const Column& column : table.columns)
            fields.push_back(layer->GetLayerDefn()->GetFieldIndex(column.name));
        return fields;
    }

    // The record's values (all, or those of `columns`) into the feature.
    void Fill(const Table& table, OGRLayer* layer, const std::vector<int>& columns, const Record& record, OGRFeature& feature)
    {
        const std::vector<int> fields = FieldIndexes(table, layer);
        const auto set = [&](std::size_t i) {
            // Not checked for -1, because Open refuses a file that lacks any of the schema's
            // columns.
            const int f = fields[i];
            const Value& value = record.values[i];
            if (table.columns[i].type == ColumnType::Bytes) {
                const std::string& bytes = std::get<std::string>(value);
                // Bytes share the string alternative with Text, so the column's type is asked
                // first. They go in with their length, while text goes in as a C string and ends
                // at its first zero character.
                feature.SetField(f, static_cast<int>(bytes.size()), reinterpret_cast<const GByte*>(bytes.data()));
            } else if (const auto* text = std::get_if<std::string>(&value)) {
                feature.SetField(f, text->c_str());
            } else if (const auto* whole = std::get_if<std::int64_t>(&value)) {
                feature.SetField(f, static_cast<GIntBig>(*whole));
            } else {
                feature.SetField(f, std::get<double>(value));
            }
        };
        // Only a whole record brings its geometry along; a write of chosen columns leaves the
        // feature's geometry alone.
        if (columns.empty()) {
            for (std::size_t i = 0; i < table.columns.size(); ++i)
                set(i);
            if (record.geometry)
                feature.SetGeometry(record.geometry.get());
        } else {
            for (int column : columns)
                set(static_cast<std::size_t>(column));
        }
    }

    // The features by the column's values, read once a command.
    std::multimap<std::string, GIntBig>* Fids(const Table& table, int column)
    {
        auto& lists = fids_[table.name];
        if (auto found = lists.find(column); found != lists.end())
            return &found->second;
        OGRLayer* layer = Layer(table);
        if (!layer)
            return nullptr;
        const char* name = table.columns[static_cast<std::size_t>(column)].name;
        CPLStringList ignored;
        if (table.shape != Shape::None)
            ignored.AddString("OGR_GEOMETRY");
        // Only the listed column is read, which spares loading geometries and bytes just to learn
        // feature ids.
        for (const Column& other : table.columns)
            if (std::strcmp(other.name, name) != 0)
                ignored.AddString(other.name);
        layer->SetIgnoredFields(const_cast<const char**>(ignored.List()));
        layer->SetAttributeFilter(nullptr);
        layer->ResetReading();
        const int field = layer->GetLayerDefn()->GetFieldIndex(name);
        // Made only after the layer is found, so a failed call leaves no empty list behind to be
        // taken for a table without records.
        auto& fids = lists[column];
        for (auto& feature : *layer)
            fids.emplace(feature->GetFieldAsString(field), feature->GetFID());
        // Update fetches whole features through this layer next and writes them back, so every
        // column must be readable again.
        layer->SetIgnoredFields(nullptr);
        return &fids;
    }

    std::string path_;
    std::unique_ptr<GDALDataset, DatasetCloser> dataset_;
    // The descriptor holding the flock, -1 when there is none. Closing it is what releases the
    // lock.
    int lock_ = -1;
    bool transaction_ = false;
    // By table name, then column index, then the column's value: the ids of the features holding
    // it. A multimap, since one sheet has many records.
    std::map<std::string, std::map<int, std::multimap<std::string, GIntBig>>> fids_;
};

}  // namespace

std::unique_ptr<Store> OpenGeoPackageStore(const std::string& path) { return std::make_unique<GeoPackageStore>(path); }

std::unique_ptr<Store> OpenStore(const std::string& catalogue)
{
    // Matches the prefix only at the very start and in capitals, and strips it: "PG:dbname=x"
    // opens the database with "dbname=x", while "pg:dbname=x" is taken as a file's path.
    if (catalogue.rfind("PG:", 0) == 0)
        return OpenPostgisStore(catalogue.substr(3));
    return OpenGeoPackageStore(catalogue);
}

}  // namespace catalogue
