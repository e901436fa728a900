// The catalogue in PostgreSQL with PostGIS through libpq: every statement's values are
// parameters, and the names put into SQL are the schema's own. Writers take one advisory lock
// for their transaction, so adds from many processes all land, one after another; readers see
// one snapshot.

#include "tools/catalogue/catalogue_store.h"

#include <libpq-fe.h>

#include <cpl_string.h>
#include <ogr_geometry.h>

#include <charconv>
#include <cstdlib>
#include <cstdio>
#include <map>

namespace catalogue {
namespace {

// Any number of ours: writers of one catalogue wait for each other on it.
constexpr const char* kWriterLock = "SELECT pg_advisory_xact_lock(728028)";

std::string Quoted(const char* name) { return std::string("\"") + name + "\""; }

const char* SqlType(ColumnType type)
{
    switch (type) {
    case ColumnType::Text: return "text";
    case ColumnType::Integer: return "integer";
    case ColumnType::BigInteger: return "bigint";
    case ColumnType::Real: return "double precision";
    case ColumnType::Bytes: return "bytea";
    }
    return "text";
}

const char* GeometryType(Shape shape)
{
    switch (shape) {
    case Shape::None: return "";
    case Shape::Polygon: return "Polygon";
    case Shape::Point: return "Point";
    case Shape::LineString: return "LineString";
    }
    return "";
}

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

class PostgisStore final : public Store {
public:
    explicit PostgisStore(const std::string& connection) : connection_(PQconnectdb(connection.c_str())) {}
    ~PostgisStore() override
    {
        if (connection_)
            PQfinish(connection_);
    }

    bool Create(int epsg) override
    {
        if (!Connected() || !Run("BEGIN") || !Run("CREATE EXTENSION IF NOT EXISTS postgis"))
            return false;
        for (const Table* table : AllTables()) {
            std::string sql = "CREATE TABLE " + Quoted(table->name) + " (fid bigserial PRIMARY KEY";
            for (std::size_t i = 0; i < table->columns.size(); ++i) {
                sql += ", " + Quoted(table->columns[i].name) + " " + SqlType(table->columns[i].type);
                if (static_cast<int>(i) == table->keyColumn)
                    sql += " UNIQUE";
            }
            if (table->shape != Shape::None)
                sql += std::string(", geom geometry(") + GeometryType(table->shape) + ", " + std::to_string(epsg) + ")";
            sql += ")";
            if (!Run(sql))
                return false;
            if (table->spatialIndex && !Run("CREATE INDEX ON " + Quoted(table->name) + " USING GIST (geom)"))
                return false;
            for (const int indexed : {table->sheetColumn, table->lookupColumn}) {
                if (indexed < 0 || indexed == table->keyColumn)
                    continue;
                const char* column = table->columns[static_cast<std::size_t>(indexed)].name;
                if (!Run("CREATE INDEX ON " + Quoted(table->name) + " (" + Quoted(column) + ")"))
                    return false;
            }
        }
        return Run("COMMIT");
    }

    bool BeginWriting() override { return Connected() && Run("BEGIN") && Run(kWriterLock); }
    bool BeginReading() override { return Connected() && Run("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"); }
    bool Commit() override { return Run("COMMIT"); }
    void End() override
    {
        Drain();
        Run("ROLLBACK");
    }

    bool Select(const Table& table, bool withGeometry, bool withBytes, const std::function<void(Record&)>& each) override
    {
        return Query(table, withGeometry, withBytes, -1, {}, each);
    }

    bool SelectWhere(const Table& table, int column, const std::vector<std::string>& values, bool withGeometry,
                     const std::function<void(Record&)>& each) override
    {
        if (values.empty())
            return true;
        return Query(table, withGeometry, false, column, values, each);
    }

    bool Insert(const Table& table, const Record& record) override
    {
        const std::string name = std::string("insert_") + table.name;
        if (!prepared_.count(name)) {
            std::string sql = "INSERT INTO " + Quoted(table.name) + " (";
            std::string values;
            for (std::size_t i = 0; i < table.columns.size(); ++i) {
                sql += (i ? ", " : "") + Quoted(table.columns[i].name);
                values += (i ? ", $" : "$") + std::to_string(i + 1);
            }
            if (table.shape != Shape::None) {
                const std::size_t n = table.columns.size();
                sql += ", geom";
                const int srid = Srid(table);
                if (srid < 0)
                    return false;
                values += ", ST_GeomFromWKB($" + std::to_string(n + 1) + ", " + std::to_string(srid) + ")";
            }
            if (!Prepare(name, sql + ") VALUES (" + values + ")"))
                return false;
        }
        std::vector<std::string> texts;
        std::vector<int> formats;
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            texts.push_back(Text(record.values[i]));
            formats.push_back(table.columns[i].type == ColumnType::Bytes ? 1 : 0);
        }
        if (table.shape != Shape::None) {
            std::string wkb(record.geometry ? record.geometry->WkbSize() : 0, '\0');
            if (record.geometry)
                record.geometry->exportToWkb(wkbNDR, reinterpret_cast<unsigned char*>(wkb.data()), wkbVariantIso);
            texts.push_back(std::move(wkb));
            formats.push_back(1);
        }
        return Execute(name, texts, formats);
    }

    bool Delete(const Table& table, int column, const std::string& value) override
    {
        const std::string name = std::string("delete_") + table.name + "_" + std::to_string(column);
        if (!prepared_.count(name) &&
            !Prepare(name, "DELETE FROM " + Quoted(table.name) + " WHERE " +
                               Quoted(table.columns[static_cast<std::size_t>(column)].name) + " = $1"))
            return false;
        return Execute(name, {value}, {0});
    }

    bool Update(const Table& table, const std::string& key, const std::vector<int>& columns, const Record& record) override
    {
        std::string name = std::string("update_") + table.name;
        for (int column : columns)
            name += "_" + std::to_string(column);
        if (!prepared_.count(name)) {
            std::string sql = "UPDATE " + Quoted(table.name) + " SET ";
            for (std::size_t i = 0; i < columns.size(); ++i)
                sql += (i ? ", " : "") + Quoted(table.columns[static_cast<std::size_t>(columns[i])].name) + " = $" +
                       std::to_string(i + 1);
            sql += " WHERE " + Quoted(table.columns[static_cast<std::size_t>(table.keyColumn)].name) + " = $" +
                   std::to_string(columns.size() + 1);
            if (!Prepare(name, sql))
                return false;
        }
        std::vector<std::string> texts;
        std::vector<int> formats;
        for (int column : columns) {
            texts.push_back(Text(record.values[static_cast<std::size_t>(column)]));
            formats.push_back(table.columns[static_cast<std::size_t>(column)].type == ColumnType::Bytes ? 1 : 0);
        }
        texts.push_back(key);
        formats.push_back(0);
        return Execute(name, texts, formats);
    }

private:
    // Every record of the table, or those whose `column` holds one of `values` (passed as one
    // text array parameter), streamed a row at a time.
    bool Query(const Table& table, bool withGeometry, bool withBytes, int column, const std::vector<std::string>& values,
               const std::function<void(Record&)>& each)
    {
        std::string sql = "SELECT ";
        for (const Column& c : table.columns)
            sql += (c.type == ColumnType::Bytes && !withBytes ? std::string("NULL") : Quoted(c.name)) + ", ";
        sql += withGeometry && table.shape != Shape::None ? "ST_AsBinary(geom)" : "NULL";
        sql += " FROM " + Quoted(table.name);
        if (column >= 0)
            sql += " WHERE " + Quoted(table.columns[static_cast<std::size_t>(column)].name) + " = ANY($1::text[])";
        sql += " ORDER BY fid";
        if (!Drain())
            return false;
        const std::string array = TextArray(values);
        const char* parameters[] = {array.c_str()};
        if (!PQsendQueryParams(connection_, sql.c_str(), column >= 0 ? 1 : 0, nullptr, parameters, nullptr, nullptr, 0) ||
            !PQsetSingleRowMode(connection_))
            return Fail(std::string("PostgreSQL: ") + PQerrorMessage(connection_));
        Record record;
        bool ok = true;
        while (Result result{PQgetResult(connection_)}) {
            const ExecStatusType status = PQresultStatus(result.get());
            if (status == PGRES_TUPLES_OK)
                continue;
            if (status != PGRES_SINGLE_TUPLE) {
                ok = Fail(std::string("PostgreSQL: ") + PQresultErrorMessage(result.get()));
                continue;
            }
            record.values.assign(table.columns.size(), Value{});
            for (std::size_t i = 0; i < table.columns.size(); ++i) {
                const int c = static_cast<int>(i);
                if (PQgetisnull(result.get(), 0, c))
                    continue;
                const char* text = PQgetvalue(result.get(), 0, c);
                switch (table.columns[i].type) {
                case ColumnType::Text: record.values[i] = std::string(text); break;
                case ColumnType::Integer:
                case ColumnType::BigInteger: {
                    std::int64_t whole = 0;
                    std::from_chars(text, text + PQgetlength(result.get(), 0, c), whole);
                    record.values[i] = whole;
                    break;
                }
                case ColumnType::Real: record.values[i] = std::strtod(text, nullptr); break;
                case ColumnType::Bytes: record.values[i] = Unescaped(text); break;
                }
            }
            record.geometry.reset();
            const int g = static_cast<int>(table.columns.size());
            if (!PQgetisnull(result.get(), 0, g)) {
                const std::string wkb = Unescaped(PQgetvalue(result.get(), 0, g));
                OGRGeometry* geometry = nullptr;
                OGRGeometryFactory::createFromWkb(wkb.data(), nullptr, &geometry, wkb.size());
                record.geometry.reset(geometry);
            }
            each(record);
        }
        return ok;
    }

    // The values as a PostgreSQL array's text, each quoted: a parameter's value, never SQL.
    static std::string TextArray(const std::vector<std::string>& values)
    {
        std::string array = "{";
        for (const std::string& value : values) {
            if (array.size() > 1)
                array += ',';
            array += '"';
            for (const char c : value) {
                if (c == '"' || c == '\\')
                    array += '\\';
                array += c;
            }
            array += '"';
        }
        return array + "}";
    }

    bool Connected()
    {
        if (PQstatus(connection_) != CONNECTION_OK)
            return Fail(std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(connection_));
        return true;
    }

    bool Run(const std::string& sql)
    {
        if (!Drain())
            return false;
        Result result{PQexec(connection_, sql.c_str())};
        const ExecStatusType status = PQresultStatus(result.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            return Fail(std::string("PostgreSQL: ") + PQresultErrorMessage(result.get()));
        return true;
    }

    // The EPSG code of the table's geometry column, asked once; -1 with the error when there is none.
    int Srid(const Table& table)
    {
        if (!Drain())
            return -1;
        const char* values[] = {table.name};
        Result result{PQexecParams(connection_, "SELECT Find_SRID('public', $1, 'geom')", 1, nullptr, values, nullptr, nullptr, 0)};
        if (PQresultStatus(result.get()) != PGRES_TUPLES_OK || PQntuples(result.get()) != 1) {
            Fail(std::string("PostgreSQL: ") + PQresultErrorMessage(result.get()));
            return -1;
        }
        return std::atoi(PQgetvalue(result.get(), 0, 0));
    }

    bool Prepare(const std::string& name, const std::string& sql)
    {
        if (!Drain())
            return false;
        Result result{PQprepare(connection_, name.c_str(), sql.c_str(), 0, nullptr)};
        if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
            return Fail(std::string("PostgreSQL: ") + PQresultErrorMessage(result.get()));
        prepared_[name] = true;
        return true;
    }

    // Inserts and updates go out without waiting for each answer (a pipeline, answered in
    // batches); anything else first takes every answer, the first error failing the writing.
    bool Execute(const std::string& name, const std::vector<std::string>& texts, const std::vector<int>& formats)
    {
        std::vector<const char*> values;
        std::vector<int> lengths;
        for (const std::string& text : texts) {
            values.push_back(text.c_str());
            lengths.push_back(static_cast<int>(text.size()));
        }
        if (PQpipelineStatus(connection_) == PQ_PIPELINE_OFF && !PQenterPipelineMode(connection_))
            return Fail(std::string("PostgreSQL: ") + PQerrorMessage(connection_));
        if (!PQsendQueryPrepared(connection_, name.c_str(), static_cast<int>(values.size()), values.data(), lengths.data(),
                                 formats.data(), 0))
            return Fail(std::string("PostgreSQL: ") + PQerrorMessage(connection_));
        return ++pending_ < kBatch || Drain();
    }

    bool Drain()
    {
        if (PQpipelineStatus(connection_) == PQ_PIPELINE_OFF)
            return true;
        bool ok = true;
        if (!PQpipelineSync(connection_))
            ok = Fail(std::string("PostgreSQL: ") + PQerrorMessage(connection_));
        while (ok || PQstatus(connection_) == CONNECTION_OK) {
            Result result{PQgetResult(connection_)};
            if (!result) {
                if (PQstatus(connection_) != CONNECTION_OK)
                    break;
                continue;  // the end of one statement's answers
            }
            const ExecStatusType status = PQresultStatus(result.get());
            if (status == PGRES_PIPELINE_SYNC)
                break;
            if (ok && status != PGRES_COMMAND_OK)
                ok = Fail(std::string("PostgreSQL: ") + (status == PGRES_PIPELINE_ABORTED ? "an earlier statement failed"
                                                                                           : PQresultErrorMessage(result.get())));
        }
        pending_ = 0;
        PQexitPipelineMode(connection_);
        return ok;
    }

    static std::string Text(const Value& value)
    {
        if (const auto* text = std::get_if<std::string>(&value))
            return *text;
        if (const auto* whole = std::get_if<std::int64_t>(&value))
            return std::to_string(*whole);
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.17g", std::get<double>(value));
        return buffer;
    }

    static std::string Unescaped(const char* text)
    {
        std::size_t length = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
        std::string out(reinterpret_cast<const char*>(bytes), length);
        PQfreemem(bytes);
        return out;
    }

    static constexpr int kBatch = 512;
    PGconn* connection_;
    std::map<std::string, bool> prepared_;
    int pending_ = 0;
};

}  // namespace

std::unique_ptr<Store> OpenPostgisStore(const std::string& connection) { return std::make_unique<PostgisStore>(connection); }

}  // namespace catalogue
