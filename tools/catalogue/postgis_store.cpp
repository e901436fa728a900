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
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace catalogue {
namespace {

// Any number of ours: writers of one catalogue wait for each other on it.
constexpr const char* kWriterLock = "SELECT pg_advisory_xact_lock(728028)";

// A quote inside the name is not doubled, so this is for the schema's own names and not for
// values.
std::string Quoted(const char* name) { return std::string("\"") + name + "\""; }

// Create uses these names for the columns, and FlushUpdates adds [] to them for the arrays it
// unnests, so both stay in step.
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

// Insert and Update only gather: rows pile up in copy_, changed values in updates_, and statements
// already sent wait for their answers in libpq's pipeline. A true from them therefore means
// accepted so far, and a server error can surface in a later call, at the latest in Commit. Drain
// settles all three, and whatever uses PQexec, PQexecParams or PQprepare calls it first, since
// libpq refuses those in pipeline mode.
class PostgisStore final : public Store {
public:
    // A failed connection is not reported here; Connected finds it when Create, BeginWriting or
    // BeginReading is called.
    explicit PostgisStore(const std::string& connection) : connection_(PQconnectdb(connection.c_str())) {}
    ~PostgisStore() override
    {
        if (connection_)
            PQfinish(connection_);
    }

    // All tables are made in one transaction, so a failure part way leaves none of them once it is
    // rolled back.
    bool Create(int epsg) override
    {
        if (!Connected() || !Run("BEGIN") || !Run("CREATE EXTENSION IF NOT EXISTS postgis"))
            return false;
        for (const Table* table : AllTables()) {
            // fid numbers the rows as they arrive, because COPY leaves it out of its column list;
            // Query sorts by it.
            std::string sql = "CREATE TABLE " + Quoted(table->name) + " (fid bigserial PRIMARY KEY";
            for (std::size_t i = 0; i < table->columns.size(); ++i) {
                sql += ", " + Quoted(table->columns[i].name) + " " + SqlType(table->columns[i].type);
                // UNIQUE also builds the index by which FlushUpdates can find rows by key, and it
                // is why a sheet column that is itself the key gets no second index below.
                if (static_cast<int>(i) == table->keyColumn)
                    sql += " UNIQUE";
            }
            if (table->shape != Shape::None)
                sql += std::string(", geom geometry(") + GeometryType(table->shape) + ", " + std::to_string(epsg) + ")";
            sql += ")";
            // Later adds rewrite the segments' orders: room left in each page lets the server
            // rewrite a row in place where its indexed columns stay.
            if (table == &SegmentsTable())
                sql += " WITH (fillfactor = 50)";
            if (!Run(sql))
                return false;
            if (table->spatialIndex && !Run("CREATE INDEX ON " + Quoted(table->name) + " USING GIST (geom)"))
                return false;
            // The lookup column (the segments' network) has no index: later adds rewrite it, and an
            // index on it would keep the server from rewriting those rows in place.
            if (table->sheetColumn >= 0 && table->sheetColumn != table->keyColumn) {
                const char* column = table->columns[static_cast<std::size_t>(table->sheetColumn)].name;
                if (!Run("CREATE INDEX ON " + Quoted(table->name) + " (" + Quoted(column) + ")"))
                    return false;
            }
        }
        return Run("COMMIT");
    }

    // The lock is held until the transaction ends. Under PostgreSQL's default isolation each later
    // statement takes a new snapshot, so a writer that had to wait then sees what the writer
    // before it committed.
    bool BeginWriting() override { return Connected() && Run("BEGIN") && Run(kWriterLock); }
    bool BeginReading() override { return Connected() && Run("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"); }
    // Run drains first, so gathered rows and updates reach the server before COMMIT, and if one of
    // them fails COMMIT is not sent.
    bool Commit() override { return Run("COMMIT"); }
    void End() override
    {
        // Run sends nothing when its own Drain fails, so outstanding answers, failed ones
        // included, are taken here first to let the ROLLBACK go out. After a successful Commit the
        // ROLLBACK finds no transaction and only draws a warning.
        Drain();
        Run("ROLLBACK");
    }

    bool Select(const Table& table, bool withGeometry, bool withBytes, const std::function<void(Record&)>& each) override
    {
        // Column -1 means no WHERE clause, so the empty list of values is not used.
        return Query(table, withGeometry, withBytes, -1, {}, each);
    }

    bool SelectWhere(const Table& table, int column, const std::vector<std::string>& values, bool withGeometry,
                     const std::function<void(Record&)>& each) override
    {
        // No value can match an empty list, so the server is not asked.
        if (values.empty())
            return true;
        return Query(table, withGeometry, false, column, values, each);
    }

    // Rows go out in COPY's text form, many at once: values escaped as COPY reads them (never
    // SQL), geometries as hexadecimal extended WKB carrying the column's SRID.
    bool Insert(const Table& table, const Record& record) override
    {
        // A COPY fills one table, so a change of table sends what has been gathered. The SRID is
        // looked up at that moment and kept for the rows that follow.
        if (copy_.table != &table) {
            if (!FlushUpdates() || !FlushCopy())
                return false;
            copy_.table = &table;
            copy_.srid = table.shape == Shape::None ? 0 : Srid(table);
            if (copy_.srid < 0)
                return false;
        }
        std::string& row = copy_.rows;
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            if (i)
                row += '\t';
            if (table.columns[i].type == ColumnType::Bytes) {
                // COPY reads the doubled backslash as one, which leaves bytea's hexadecimal form:
                // the bytes 0a ff are written as \\x0aff and stored as \x0aff.
                row += "\\\\x";
                AppendHex(row, std::get<std::string>(record.values[i]));
            } else {
                AppendEscaped(row, Text(record.values[i]));
            }
        }
        if (table.shape != Shape::None) {
            row += '\t';
            if (record.geometry) {
                std::string wkb(record.geometry->WkbSize(), '\0');
                record.geometry->exportToWkb(wkbNDR, reinterpret_cast<unsigned char*>(wkb.data()), wkbVariantIso);
                AppendHex(row, ExtendedWkb(wkb, copy_.srid));
            } else {
                // COPY's mark for NULL, which Query turns back into a record without a geometry.
                row += "\\N";
            }
        }
        row += '\n';
        // The row counts as accepted once gathered; the COPY goes out when the text reaches
        // kCopyBytes, or earlier when another call drains.
        return row.size() < kCopyBytes || FlushCopy();
    }

    bool Delete(const Table& table, int column, const std::string& value) override
    {
        // The statement is prepared once for each table and column on this connection, then reused
        // with a new value.
        const std::string name = std::string("delete_") + table.name + "_" + std::to_string(column);
        if (!prepared_.count(name) &&
            !Prepare(name, "DELETE FROM " + Quoted(table.name) + " WHERE " +
                               Quoted(table.columns[static_cast<std::size_t>(column)].name) + " = $1"))
            return false;
        return Execute(name, {value}, {0});
    }

    // Gathered and sent many rows to a statement (arrays unnested into a join), a round of the
    // server's planning for thousands of rows rather than one each.
    bool Update(const Table& table, const std::string& key, const std::vector<int>& columns, const Record& record) override
    {
        // One statement sets one list of columns in one table, so a change of either sends the
        // rows gathered so far.
        if (updates_.table != &table || updates_.columns != columns) {
            if (!FlushUpdates())
                return false;
            updates_.table = &table;
            updates_.columns = columns;
            updates_.values.assign(columns.size() + 1, {});
        }
        // Slot 0 holds the keys and slot i + 1 the values of columns[i], all of equal length: with
        // columns {3, 7} there are three lists, and entry n of each belongs to the same row. Only
        // the listed columns of the record are read, so the others may stay unset.
        updates_.values[0].push_back(key);
        for (std::size_t i = 0; i < columns.size(); ++i)
            updates_.values[i + 1].push_back(Text(record.values[static_cast<std::size_t>(columns[i])]));
        return updates_.values[0].size() < kUpdatesAtOnce || FlushUpdates();
    }

private:
    // Every record of the table, or those whose `column` holds one of `values` (passed as one
    // text array parameter), fetched through a cursor some thousands of rows at a time.
    bool Query(const Table& table, bool withGeometry, bool withBytes, int column, const std::vector<std::string>& values,
               const std::function<void(Record&)>& each)
    {
        // Bytes that are not wanted, and a geometry that is not wanted or does not exist, are
        // selected as NULL instead of being left out. Result field i thus stays table column i,
        // with the geometry right after the last one: field 5 for a table of five columns.
        std::string sql = "SELECT ";
        for (const Column& c : table.columns)
            sql += (c.type == ColumnType::Bytes && !withBytes ? std::string("NULL") : Quoted(c.name)) + ", ";
        sql += withGeometry && table.shape != Shape::None ? "ST_AsBinary(geom)" : "NULL";
        sql += " FROM " + Quoted(table.name);
        if (column >= 0)
            sql += " WHERE " + Quoted(table.columns[static_cast<std::size_t>(column)].name) + " = ANY($1::text[])";
        sql += " ORDER BY fid";
        // Gathered writes go out first, so a query inside a writing transaction sees them.
        if (!Drain())
            return false;
        const std::string array = TextArray(values);
        const char* parameters[] = {array.c_str()};
        // A cursor of this kind lives only inside a transaction, so BeginReading or BeginWriting
        // must come first. The callback must not use the store: a nested Select would declare the
        // same cursor name again, and a statement it sent would leave the connection in pipeline
        // mode, where the next FETCH fails.
        Result declared{PQexecParams(connection_, ("DECLARE catalogue_rows NO SCROLL CURSOR FOR " + sql).c_str(), column >= 0 ? 1 : 0,
                                     nullptr, parameters, nullptr, nullptr, 0)};
        if (PQresultStatus(declared.get()) != PGRES_COMMAND_OK)
            return Fail(std::string("PostgreSQL: ") + PQresultErrorMessage(declared.get()));
        Record record;
        for (;;) {
            Result rows{PQexec(connection_, "FETCH FORWARD 4096 FROM catalogue_rows")};
            if (PQresultStatus(rows.get()) != PGRES_TUPLES_OK)
                return Fail(std::string("PostgreSQL: ") + PQresultErrorMessage(rows.get()));
            const int count = PQntuples(rows.get());
            // An empty batch marks the end, so even a table of ten rows takes two fetches.
            if (count == 0)
                break;
            for (int r = 0; r < count; ++r) {
                // The values are rebuilt for each row because the callback may have moved them
                // away. A NULL field keeps the default Value.
                record.values.assign(table.columns.size(), Value{});
                for (std::size_t i = 0; i < table.columns.size(); ++i) {
                    const int c = static_cast<int>(i);
                    if (PQgetisnull(rows.get(), r, c))
                        continue;
                    const char* text = PQgetvalue(rows.get(), r, c);
                    switch (table.columns[i].type) {
                    case ColumnType::Text: record.values[i] = std::string(text); break;
                    case ColumnType::Integer:
                    case ColumnType::BigInteger: {
                        // Both integer types are read into 64 bits, the one whole-number type that
                        // Text knows how to write back.
                        std::int64_t whole = 0;
                        std::from_chars(text, text + PQgetlength(rows.get(), r, c), whole);
                        record.values[i] = whole;
                        break;
                    }
                    case ColumnType::Real: record.values[i] = std::strtod(text, nullptr); break;
                    case ColumnType::Bytes: record.values[i] = Unescaped(text); break;
                    }
                }
                // Without this, a row that has no geometry would keep the one of the row before.
                record.geometry.reset();
                const int g = static_cast<int>(table.columns.size());
                if (!PQgetisnull(rows.get(), r, g)) {
                    const std::string wkb = Unescaped(PQgetvalue(rows.get(), r, g));
                    OGRGeometry* geometry = nullptr;
                    OGRGeometryFactory::createFromWkb(wkb.data(), nullptr, &geometry, wkb.size());
                    // The record owns the geometry from here on, until the next row replaces it or
                    // the callback takes it.
                    record.geometry.reset(geometry);
                }
                each(record);
            }
        }
        // Closing frees the cursor's name for the next query in the same transaction.
        return Run("CLOSE catalogue_rows");
    }

    // The values as a PostgreSQL array's text, each quoted: a parameter's value, never SQL.
    static std::string TextArray(const std::vector<std::string>& values)
    {
        // The values a"b and c,d become {"a\"b","c,d"}. The quotes keep a comma inside its value,
        // let an empty string stand as an element, and keep the word NULL from being read as a
        // null. No values give {}.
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

    // Runs one statement and waits for its answer. Rows are accepted as well as a plain completion
    // because the writer lock is taken by a SELECT.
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
        // No parameter types are given, so the server infers them from the statement, as from the
        // column compared with $1 in Delete.
        Result result{PQprepare(connection_, name.c_str(), sql.c_str(), 0, nullptr)};
        if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
            return Fail(std::string("PostgreSQL: ") + PQresultErrorMessage(result.get()));
        // Noted only after the server has accepted the statement, so a failed attempt is not
        // mistaken for a prepared one.
        prepared_[name] = true;
        return true;
    }

    bool FlushUpdates()
    {
        if (!updates_.table || updates_.values.empty() || updates_.values[0].empty())
            return true;
        const Table& table = *updates_.table;
        const std::vector<int> columns = updates_.columns;
        std::vector<std::string> arrays;
        for (const std::vector<std::string>& values : updates_.values)
            arrays.push_back(TextArray(values));
        // Emptied before anything is sent: Prepare and Send can both call Drain, which calls this
        // method again, and that inner call must find nothing to do or it would recurse on the
        // same rows.
        updates_.values.assign(columns.size() + 1, {});
        // The name carries the column list, since each list needs its own SET clause: columns 3
        // and 7 end it in _3_7.
        std::string name = std::string("update_") + table.name;
        for (int column : columns)
            name += "_" + std::to_string(column);
        if (!prepared_.count(name)) {
            // For two columns this builds UPDATE "table" AS t SET "a" = u.c0, "b" = u.c1 FROM
            // unnest($1::text[], $2::..., $3::...) AS u(k, c0, c1) WHERE t."key" = u.k. Unnest
            // pairs the arrays by position, so entry n of each forms one row. Keys travel as text,
            // so the key column must be comparable with text.
            const auto column = [&](int c) { return table.columns[static_cast<std::size_t>(c)]; };
            std::string set, unnest = "$1::text[]", names = "k";
            for (std::size_t i = 0; i < columns.size(); ++i) {
                const std::string alias = "c" + std::to_string(i);
                set += (i ? ", " : "") + Quoted(column(columns[i]).name) + " = u." + alias;
                unnest += ", $" + std::to_string(i + 2) + "::" + SqlType(column(columns[i]).type) + "[]";
                names += ", " + alias;
            }
            if (!Prepare(name, "UPDATE " + Quoted(table.name) + " AS t SET " + set + " FROM unnest(" + unnest + ") AS u(" + names +
                                   ") WHERE t." + Quoted(column(table.keyColumn).name) + " = u.k"))
                return false;
        }
        return Send(name, arrays, std::vector<int>(arrays.size(), 0));
    }

    // Inserts and updates go out without waiting for each answer (a pipeline, answered in
    // batches); anything else first takes every answer, the first error failing the writing.
    bool Execute(const std::string& name, const std::vector<std::string>& texts, const std::vector<int>& formats)
    {
        return FlushCopy() && FlushUpdates() && Send(name, texts, formats);
    }

    bool FlushCopy()
    {
        if (!copy_.table || copy_.rows.empty())
            return true;
        const Table& table = *copy_.table;
        // Taken out before Drain for the same reason as in FlushUpdates: Drain calls this method
        // back and must find no rows. The clear is needed because a moved-from string may hold
        // anything.
        const std::string rows = std::move(copy_.rows);
        copy_.rows.clear();
        // COPY cannot run in pipeline mode; this also sends the gathered updates ahead of the
        // rows.
        if (!Drain())
            return false;
        std::string sql = "COPY " + Quoted(table.name) + " (";
        for (std::size_t i = 0; i < table.columns.size(); ++i)
            sql += (i ? ", " : "") + Quoted(table.columns[i].name);
        sql += table.shape != Shape::None ? ", geom) FROM STDIN" : ") FROM STDIN";
        Result started{PQexec(connection_, sql.c_str())};
        if (PQresultStatus(started.get()) != PGRES_COPY_IN)
            return Fail(std::string("PostgreSQL: ") + PQresultErrorMessage(started.get()));
        bool sent = PQputCopyData(connection_, rows.data(), static_cast<int>(rows.size())) == 1;
        // A message in place of null makes the server fail the COPY, so a partly sent batch is not
        // kept.
        sent = PQputCopyEnd(connection_, sent ? nullptr : "the rows could not be sent") == 1 && sent;
        bool ok = sent || Fail(std::string("PostgreSQL: ") + PQerrorMessage(connection_));
        // Results are read until there are none, even after an error, because the connection takes
        // no new command before that.
        while (Result result{PQgetResult(connection_)})
            if (ok && PQresultStatus(result.get()) != PGRES_COMMAND_OK)
                ok = Fail(std::string("PostgreSQL: ") + PQresultErrorMessage(result.get()));
        return ok;
    }

    static void AppendHex(std::string& out, const std::string& bytes)
    {
        static const char digits[] = "0123456789abcdef";
        // Read as unsigned, so a byte above 127 does not give a negative index: 0xe6 gives 14 and
        // 6, written e6.
        for (const unsigned char byte : bytes) {
            out += digits[byte >> 4];
            out += digits[byte & 15];
        }
    }

    // COPY's text form: a backslash, tab, line feed and carriage return escaped.
    static void AppendEscaped(std::string& out, const std::string& text)
    {
        // A raw tab or line feed would end the field or the row. Doubling the backslash also keeps
        // a text of \N from being taken for NULL.
        for (const char c : text) {
            switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
            }
        }
    }

    // Little-endian ISO WKB of a two-dimensional geometry with the SRID put in (PostGIS's own
    // extension: a flag on the type, the SRID after it).
    static std::string ExtendedWkb(const std::string& wkb, int srid)
    {
        if (wkb.size() < 5)
            return wkb;
        // The first five bytes are the byte order and the type. A polygon, type 3, becomes
        // 0x20000003, so with SRID 4326 the result opens 01 03000020 e6100000 and the rest follows
        // unchanged.
        std::string out = wkb.substr(0, 5);
        std::uint32_t type = 0;
        std::memcpy(&type, out.data() + 1, 4);
        type |= 0x20000000u;
        std::memcpy(out.data() + 1, &type, 4);
        const auto id = static_cast<std::uint32_t>(srid);
        out.append(reinterpret_cast<const char*>(&id), 4);
        return out + wkb.substr(5);
    }

    bool Send(const std::string& name, const std::vector<std::string>& texts, const std::vector<int>& formats)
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
        // Every 512th statement waits for the answers, which bounds how many are left unread.
        return ++pending_ < kBatch || Drain();
    }

    // Sends everything gathered, then reads every outstanding answer and leaves pipeline mode.
    // FlushCopy and FlushUpdates call back into this method, which ends because each empties its
    // own store first.
    bool Drain()
    {
        if (!FlushCopy() || !FlushUpdates())
            return false;
        if (PQpipelineStatus(connection_) == PQ_PIPELINE_OFF)
            return true;
        bool ok = true;
        // The sync point closes the batch: after a failed statement the server skips the rest up
        // to here, and its answer tells the loop below where to stop.
        if (!PQpipelineSync(connection_))
            ok = Fail(std::string("PostgreSQL: ") + PQerrorMessage(connection_));
        // Reading goes on after an error, since pipeline mode can be left only when no answers
        // remain; a lost connection ends it.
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
            // Only the first failure is kept, because those after it are mostly consequences of
            // it.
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
        // Seventeen significant digits bring back the same double when read: 0.1 is written as
        // 0.10000000000000001.
        std::snprintf(buffer, sizeof buffer, "%.17g", std::get<double>(value));
        return buffer;
    }

    static std::string Unescaped(const char* text)
    {
        std::size_t length = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
        // Built with the length, as the bytes may contain zeros.
        std::string out(reinterpret_cast<const char*>(bytes), length);
        PQfreemem(bytes);
        return out;
    }

    static constexpr int kBatch = 512;
    static constexpr std::size_t kUpdatesAtOnce = 4096;
    struct Updates {
        const Table* table = nullptr;
        std::vector<int> columns;
        std::vector<std::vector<std::string>> values;  // the keys, then each column's
    } updates_;
    // 8 << 20 is 8,388,608 bytes; the last row may take the text past it.
    static constexpr std::size_t kCopyBytes = 8 << 20;
    struct Copy {
        const Table* table = nullptr;
        int srid = 0;
        std::string rows;  // in COPY's text form, one a line
    } copy_;
    PGconn* connection_;
    std::map<std::string, bool> prepared_;
    // Statements sent since the last Drain.
    int pending_ = 0;
};

}  // namespace

std::unique_ptr<Store> OpenPostgisStore(const std::string& connection) { return std::make_unique<PostgisStore>(connection); }

}  // namespace catalogue
