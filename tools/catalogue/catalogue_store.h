#pragma once
// Where a catalogue lives: a GeoPackage file (through GDAL), or a PostgreSQL database with
// PostGIS (through libpq, for its transactions and locks) named by a "PG:" connection string.
// Both hold the tables of catalogue_schema.h. A writer has the catalogue alone (a lock on the
// file, an advisory lock in the database) inside one transaction, so an add lands whole or not
// at all; readers share it.

#include "tools/catalogue/catalogue_schema.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace catalogue {

class Store {
public:
    virtual ~Store() = default;

    // Makes the tables, their geometries in EPSG:`epsg`; false when there is a catalogue there.
    virtual bool Create(int epsg) = 0;

    virtual bool BeginWriting() = 0;
    virtual bool Commit() = 0;
    virtual bool BeginReading() = 0;
    // Ends a reading (or drops a writing's changes), letting writers in.
    virtual void End() = 0;

    // Every record of the table; Bytes columns left empty unless withBytes, the geometry null
    // unless withGeometry. `each` may take the record's values and geometry.
    virtual bool Select(const Table& table, bool withGeometry, bool withBytes, const std::function<void(Record&)>& each) = 0;
    // Those whose `column` holds one of `values` (their Bytes columns left empty), in the same
    // order: what an add needs of a catalogue's neighbourhood without reading all of it.
    virtual bool SelectWhere(const Table& table, int column, const std::vector<std::string>& values, bool withGeometry,
                             const std::function<void(Record&)>& each) = 0;
    virtual bool Insert(const Table& table, const Record& record) = 0;
    // The records whose column holds the value.
    virtual bool Delete(const Table& table, int column, const std::string& value) = 0;
    // The given columns of the record whose key column holds `key`.
    virtual bool Update(const Table& table, const std::string& key, const std::vector<int>& columns, const Record& record) = 0;

    const std::string& Error() const { return error_; }

protected:
    bool Fail(std::string error)
    {
        error_ = std::move(error);
        return false;
    }
    std::string error_;
};

// A "PG:" connection string is a database, anything else a GeoPackage file's path.
std::unique_ptr<Store> OpenStore(const std::string& catalogue);

std::unique_ptr<Store> OpenGeoPackageStore(const std::string& path);
std::unique_ptr<Store> OpenPostgisStore(const std::string& connection);

}  // namespace catalogue
