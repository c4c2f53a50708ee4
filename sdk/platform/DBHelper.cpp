/*
 * Turns JSON schemas, rows and conditions into SQL text with bound values and runs it on one
 * SQLite file. An operation first takes the path and reports its text through PrepareTurn, then
 * enters the serial queue, where Connection supplies the open file and DBHelperConnection
 * prepares, binds and steps the statement. The connection and its kept statements belong to the
 * queue's turns, while the path and the sink are guarded by a mutex. Values are bound, but most
 * table names, column names and order clauses are written into the text, so they must be valid
 * SQL.
 */
#include "sdk/platform/DBHelper.h"

#include "platform/foundation/ClampedInteger.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/SerialQueue.h"
#include "sdk/platform/ZELKITLogger.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <unordered_map>
#include <nlohmann/json.hpp>

namespace {

// Calls `fn(key, value)` for each entry of an object or of a list of [key, value] pairs, in order.
template <typename Fn> void DBForEachEntry(const nlohmann::json& map, Fn fn) {
    // An object is walked in sorted key order, while a list keeps the order it was written in, so
    // a schema that cares about column order is given as pairs. List elements of another shape are
    // skipped, and null or a scalar yields no calls.
    if (map.is_object()) {
        for (auto it = map.begin(); it != map.end(); ++it) {
            fn(it.key(), it.value());
        }
    } else if (map.is_array()) {
        for (const auto& pair : map) {
            if (pair.is_array() && pair.size() == 2 && pair[0].is_string()) {
                fn(pair[0].get_ref<const std::string&>(), pair[1]);
            }
        }
    }
}

// Null, scalars and empty containers all count as having no entries.
bool DBMapHasEntries(const nlohmann::json& map) {
    return (map.is_object() || map.is_array()) && !map.empty();
}

// The value of `key` in an object or pair list; null when absent.
const nlohmann::json* DBFindEntry(const nlohmann::json& map, const std::string& key) {
    // The pointer leads into `map` and is good only while that lives. A key holding JSON null
    // gives a non-null pointer, which lets insert and update store NULL on purpose yet leave
    // absent columns out. In a pair list the first of several equal keys wins.
    if (map.is_object()) {
        const auto it = map.find(key);
        return it == map.end() ? nullptr : &*it;
    }
    const nlohmann::json* found = nullptr;
    DBForEachEntry(map, [&](const std::string& k, const nlohmann::json& v) {
        if (found == nullptr && k == key) {
            found = &v;
        }
    });
    return found;
}

// The schema's column list, read in place (a schema is read for every statement).
const nlohmann::json& DBStructure(const nlohmann::json& schema) {
    // A static, because the function returns a reference. Its null value makes DBForEachEntry do
    // nothing for a schema without columns.
    static const nlohmann::json none;
    if (!schema.is_object()) {
        return none;
    }
    const auto it = schema.find("structure");
    return it == schema.end() ? none : *it;
}

std::string DBJoin(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            out += separator;
        }
        out += parts[i];
    }
    return out;
}

// `index` counts from 1, as SQLite numbers its parameters. Arrays and objects are stored as their
// JSON text, so [1,2] is read back as the string "[1,2]", and a boolean is read back as 1 or 0.
int DBBind(sqlite3_stmt* stmt, int index, const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return sqlite3_bind_null(stmt, index);
    case nlohmann::json::value_t::boolean:
        return sqlite3_bind_int64(stmt, index, value.get<bool>() ? 1 : 0);
    case nlohmann::json::value_t::number_integer:
        return sqlite3_bind_int64(stmt, index, value.get<int64_t>());
    case nlohmann::json::value_t::number_unsigned:
        // SQLite integers are signed 64-bit, so the upper half of the unsigned range has no direct
        // counterpart.
        return sqlite3_bind_int64(stmt, index,
                                  Platform::ClampedInteger<sqlite3_int64>(value.get<uint64_t>()));
    case nlohmann::json::value_t::number_float:
        return sqlite3_bind_double(stmt, index, value.get<double>());
    case nlohmann::json::value_t::string: {
        const auto& text = value.get_ref<const std::string&>();
        return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    default: {
        // SQLITE_TRANSIENT makes SQLite take its own copy during the call; it is needed here
        // because `text` is gone before the statement is stepped.
        const std::string text = value.dump();
        return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    }
}

nlohmann::json DBColumnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return static_cast<int64_t>(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_NULL:
        return nullptr;
    default: {
        // Text and blobs both end up here and are copied by length, so embedded zero bytes
        // survive. SQLite returns a null pointer for a zero-length blob, which becomes an empty
        // string.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        const int size = sqlite3_column_bytes(stmt, column);
        return std::string(bytes != nullptr ? bytes : "", bytes != nullptr ? static_cast<size_t>(size) : 0);
    }
    }
}

// Not recursive: a function that holds it must not call shareInstance, GetPath or PrepareTurn,
// which take it themselves.
std::mutex& DBHelperLock() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

// The open file, used in the queue's turns only.
class DBHelperConnection {
public:
    explicit DBHelperConnection(const std::string& path) {
        // The file is made owner-only before SQLite first writes to it.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // The mode given to open applies only to a file it creates; fchmod also narrows one that
        // already existed. A failed open is passed over here and left for SQLite to report.
        if (fd >= 0) {
            ::fchmod(fd, 0600);
            ::close(fd);
        }
        if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            // SQLite usually hands back a handle even when opening fails. The message is copied
            // from it before the handle is closed, and the null handle then makes each Prepare
            // fail with that message still kept.
            m_error = m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory";
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~DBHelperConnection() {
        // Statements go first, since sqlite3_close refuses to close a database that still has
        // unfinalized ones.
        DropStatements();
        sqlite3_close(m_db);
    }

    // Prepares (or takes the kept statement of the same text) and binds; null (with the error kept) when
    // either fails. Hand the statement back with `Done`.
    sqlite3_stmt* Prepare(const std::string& sql, const nlohmann::json& arguments) {
        if (m_db == nullptr) {
            return nullptr;
        }
        sqlite3_stmt* stmt = nullptr;
        const auto kept = m_statements.find(sql);
        if (kept != m_statements.end()) {
            stmt = kept->second;
            // Bindings outlive a reset. Without this, a call with fewer arguments would run with
            // values left from the previous one instead of NULL.
            sqlite3_clear_bindings(stmt);
        } else {
            // Compiles the first statement of the text and ignores what follows it. Empty text or
            // a lone comment succeeds with a null statement, which is treated as a failure here.
            if (sqlite3_prepare_v3(m_db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                   &stmt, nullptr) != SQLITE_OK ||
                stmt == nullptr) {
                m_error = sqlite3_errmsg(m_db);
                sqlite3_finalize(stmt);
                return nullptr;
            }
            // The whole cache is emptied at once: the 65th distinct text finalizes the 64 kept
            // ones and is then stored alone. This relies on no kept statement being in the middle
            // of a run, which holds because Execute and Rows finish theirs before returning.
            if (m_statements.size() >= kKeptStatements) {
                DropStatements();
            }
            m_statements.emplace(sql, stmt);
        }
        // Callers pass nullptr when there is nothing to bind. A list longer than the statement's
        // parameters fails at the first surplus value.
        if (arguments.is_array()) {
            int index = 1;
            for (const auto& value : arguments) {
                if (DBBind(stmt, index++, value) != SQLITE_OK) {
                    m_error = sqlite3_errmsg(m_db);
                    Done(stmt);
                    return nullptr;
                }
            }
        }
        return stmt;
    }

    // Ends the statement's run (releasing what it holds of the file) and keeps it for the next use.
    static void Done(sqlite3_stmt* stmt) { sqlite3_reset(stmt); }

    // Rows are stepped over and dropped, so a statement that returns some still runs to its end.
    // Success does not clear m_error, so the message means something only straight after a
    // failure.
    bool Execute(const std::string& sql, const nlohmann::json& arguments) {
        sqlite3_stmt* stmt = Prepare(sql, arguments);
        if (stmt == nullptr) {
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        const bool ok = rc == SQLITE_DONE;
        if (!ok) {
            m_error = sqlite3_errmsg(m_db);
        }
        Done(stmt);
        return ok;
    }

    // A statement that cannot be prepared gives an empty array, just as a query without matches
    // does. Columns are keyed by name, so when a join returns two columns called "id" the later
    // one remains.
    nlohmann::json Rows(const std::string& sql, const nlohmann::json& arguments) {
        nlohmann::json rows = nlohmann::json::array();
        sqlite3_stmt* stmt = Prepare(sql, arguments);
        if (stmt == nullptr) {
            return rows;
        }
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            nlohmann::json row = nlohmann::json::object();
            for (int c = 0; c < columns; ++c) {
                row[sqlite3_column_name(stmt, c)] = DBColumnValue(stmt, c);
            }
            rows.push_back(std::move(row));
        }
        Done(stmt);
        return rows;
    }

    const std::string& GetError() const { return m_error; }
    bool IsOpen() const { return m_db != nullptr; }

private:
    // The SDK runs a few dozen distinct statement texts; compiling each once saves most of a small
    // statement's cost. Bounded so that texts with values written in cannot grow it without end.
    static constexpr size_t kKeptStatements = 64;

    // The map is cleared along with the finalizing, or Prepare would find pointers to dead
    // statements.
    void DropStatements() {
        for (const auto& kept : m_statements) {
            sqlite3_finalize(kept.second);
        }
        m_statements.clear();
    }

    sqlite3* m_db = nullptr;
    std::string m_error;
    // Keyed by the exact text, so even a difference in spacing compiles a separate statement.
    std::unordered_map<std::string, sqlite3_stmt*> m_statements;
};

DBHelper* DBHelper::shareInstance() {
    std::lock_guard<std::mutex> lock(DBHelperLock());
    static DBHelper helper;
    return &helper;
}

void DBHelper::ResetInstance() {
    DBHelper* helper = shareInstance();
    // The file is closed in a queue turn because turns are where it is used. The lock is taken
    // only afterwards: a sink running in a turn may call GetPath, and waiting for it with the lock
    // held would block both sides.
    helper->m_queue->Sync([helper] { helper->m_connection.reset(); });
    std::lock_guard<std::mutex> lock(DBHelperLock());
    helper->m_path.clear();
    helper->m_statementSink = nullptr;
}

void DBHelper::SetStatementSink(std::function<void(const std::string& sql)> sink) {
    // PrepareTurn works on a copy of the sink, so a call already under way may still report to the
    // previous one.
    std::lock_guard<std::mutex> lock(DBHelperLock());
    m_statementSink = std::move(sink);
}

DBHelper::DBHelper() : m_queue(std::make_unique<Platform::SerialQueue>("ZELKITINFO.sqlite")) {}

DBHelper::~DBHelper() = default;

// Must be called inside a queue turn. The reference holds until a later call replaces the
// connection or ResetInstance drops it. A connection that failed to open is never reused, so the
// next operation tries again.
DBHelperConnection& DBHelper::Connection(const std::string& path) {
    // The open file serves while it is still the file at that path (a file removed or replaced since is
    // opened anew).
    struct stat now {};
    const bool same = m_connection != nullptr && m_connection->IsOpen() && m_connectionPath == path &&
                      ::stat(path.c_str(), &now) == 0 && now.st_dev == m_connectionDevice &&
                      now.st_ino == m_connectionInode;
    if (!same) {
        // Released first so that the old file is closed before the new one is opened; the
        // assignment alone would open the new one while the old was still held.
        m_connection.reset();
        m_connection = std::make_unique<DBHelperConnection>(path);
        m_connectionPath = path;
        struct stat opened {};
        const bool found = ::stat(path.c_str(), &opened) == 0;
        // When the file cannot be examined, zeros are stored; they are not expected to match a
        // real file, so the next call opens again.
        m_connectionDevice = found ? opened.st_dev : 0;
        m_connectionInode = found ? opened.st_ino : 0;
    }
    return *m_connection;
}

// The path is worked out on first use and kept until ResetInstance clears it.
std::string DBHelper::GetPath() {
    std::lock_guard<std::mutex> lock(DBHelperLock());
    if (m_path.empty()) {
        m_path = Platform::AppFolders::GetInstance().GetDocumentsFolder() + "/" + kFileName;
    }
    return m_path;
}

std::string DBHelper::PrepareTurn(const std::string& sql) {
    std::function<void(const std::string&)> sink;
    std::string path;
    {
        std::lock_guard<std::mutex> lock(DBHelperLock());
        // Repeats GetPath's step instead of calling it, because the lock is already held. Path and
        // sink are copied out so that the sink runs without the lock.
        if (m_path.empty()) {
            m_path = Platform::AppFolders::GetInstance().GetDocumentsFolder() + "/" + kFileName;
        }
        path = m_path;
        sink = m_statementSink;
    }
    if (sink) {
        // In the queue's turn, so the sink sees statements one at a time, in the order they run.
        m_queue->Sync([&] { sink(sql); });
    }
    return path;
}

bool DBHelper::sqlUpdateOperation(const std::string& sql, const nlohmann::json& arguments) {
    const std::string path = PrepareTurn(sql);
    bool ok = false;
    std::string error;
    m_queue->Sync([&] {
        DBHelperConnection& connection = Connection(path);
        ok = connection.Execute(sql, arguments);
        // The message is copied within the turn, as the next turn may overwrite it. Logging waits
        // until the queue is free again.
        error = connection.GetError();
    });
    if (!ok) {
        ZELKITLogger::sharedInstance().zelkitLog("%s*** sql is %s and database errorMessage = %s",
                                                 __PRETTY_FUNCTION__, sql.c_str(), error.c_str());
    }
    return ok;
}

std::vector<bool>
DBHelper::sqlUpdateBatch(const std::vector<std::pair<std::string, nlohmann::json>>& statements) {
    // Results line up with the input by index. With three statements of which the second breaks a
    // constraint, the outcome is true, false, true; if COMMIT then fails, it is false for all
    // three.
    std::vector<bool> results(statements.size(), false);
    if (statements.empty()) {
        return results;
    }
    std::string path;
    for (const auto& statement : statements) {
        // Each text is reported before the first one runs, and BEGIN, COMMIT and ROLLBACK are not
        // reported at all.
        path = PrepareTurn(statement.first);
    }
    std::vector<std::string> errors(statements.size());
    std::string transactionError;
    m_queue->Sync([&] {
        DBHelperConnection& connection = Connection(path);
        // One write for the whole list: a failing statement undoes only itself, the others still commit.
        const bool began = connection.Execute("BEGIN", nullptr);
        for (size_t i = 0; i < statements.size(); ++i) {
            results[i] = connection.Execute(statements[i].first, statements[i].second);
            errors[i] = connection.GetError();
        }
        // If BEGIN failed, the statements ran on their own and there is nothing to commit. After a
        // failed COMMIT the rollback leaves the connection ready for later work, and its message
        // stands in for the individual ones in the log.
        if (began && !connection.Execute("COMMIT", nullptr)) {
            transactionError = connection.GetError();
            connection.Execute("ROLLBACK", nullptr);
            results.assign(results.size(), false);
        }
    });
    for (size_t i = 0; i < statements.size(); ++i) {
        if (!results[i]) {
            ZELKITLogger::sharedInstance().zelkitLog(
                "%s*** sql is %s and database errorMessage = %s", __PRETTY_FUNCTION__,
                statements[i].first.c_str(),
                (transactionError.empty() ? errors[i] : transactionError).c_str());
        }
    }
    return results;
}

nlohmann::json DBHelper::sqlQueryOperation(const std::string& sql, const nlohmann::json& arguments) {
    const std::string path = PrepareTurn(sql);
    nlohmann::json rows;
    m_queue->Sync([&] {
        DBHelperConnection& connection = Connection(path);
        rows = connection.Rows(sql, arguments);
    });
    return rows;
}

std::optional<std::string> DBHelper::tableSql(const std::string& tableName) {
    if (tableName.empty()) {
        return std::nullopt;
    }
    // The name is bound, never written into the text.
    const nlohmann::json rows =
        sqlQueryOperation("select sql from sqlite_master where tbl_name=? and type='table'", {tableName});
    if (rows.empty() || !rows[0]["sql"].is_string()) {
        return std::nullopt;
    }
    return rows[0]["sql"].get<std::string>();
}

bool DBHelper::hasColumn(const std::string& tableName, const std::string& column) {
    const nlohmann::json rows = sqlQueryOperation("SELECT name FROM pragma_table_info(?)", {tableName});
    for (const auto& row : rows) {
        if (row.value("name", nlohmann::json()) == column) {
            return true;
        }
    }
    return false;
}

// The schema must be a JSON object, as value() throws on other types. For a table that already
// exists, missing columns are added, but none is removed or retyped, and the primary key and extra
// clauses are not looked at.
bool DBHelper::createTable(const nlohmann::json& schema) {
    const std::string table = schema.value("tableName", std::string());
    const nlohmann::json& structure = DBStructure(schema);
    const std::optional<std::string> stored = tableSql(table);
    if (stored && !stored->empty()) {
        // A column counts as present only under its exact name.
        DBForEachEntry(structure, [&](const std::string& name, const nlohmann::json& type) {
            if (!hasColumn(table, name)) {
                sqlUpdateOperation("ALTER TABLE " + table + " ADD " + name + " " +
                                       (type.is_string() ? type.get<std::string>() : std::string()),
                                   nullptr);
            }
        });
        // True here says that the table exists; a refused ALTER shows up in the log alone.
        return true;
    }
    std::vector<std::string> columns;
    DBForEachEntry(structure, [&](const std::string& name, const nlohmann::json& type) {
        // Pairs id INTEGER and name TEXT with primary key id on table t give "CREATE TABLE IF NOT
        // EXISTS t(id INTEGER, name TEXT, PRIMARY KEY(id))". A type that is not a string leaves
        // the column untyped.
        columns.push_back(name + " " + (type.is_string() ? type.get<std::string>() : std::string()));
    });
    std::string sql = "CREATE TABLE IF NOT EXISTS " + table;
    const nlohmann::json primaryKey = schema.value("primaryKey", nlohmann::json());
    if (primaryKey.is_array()) {
        std::vector<std::string> keys;
        for (const auto& key : primaryKey) {
            if (key.is_string()) {
                keys.push_back(key.get<std::string>());
            }
        }
        // SQLite accepts table constraints only after the column definitions, so the key and the
        // extra clauses are appended last.
        columns.push_back("PRIMARY KEY(" + DBJoin(keys, ",") + ")");
    }
    const nlohmann::json addition = schema.value("addtion", nlohmann::json());
    if (addition.is_array()) {
        for (const auto& clause : addition) {
            if (clause.is_string()) {
                columns.push_back(clause.get<std::string>());
            }
        }
    }
    sql += "(" + DBJoin(columns, ", ") + ")";
    return sqlUpdateOperation(sql, nullptr);
}

namespace {

// The INSERT OR REPLACE statement and its arguments for the schema's columns present in `data`.
std::pair<std::string, nlohmann::json> DBInsertStatement(const nlohmann::json& schema,
                                                         const nlohmann::json& data) {
    const std::string table = schema.value("tableName", std::string());
    std::vector<std::string> columns;
    std::vector<std::string> marks;
    nlohmann::json arguments = nlohmann::json::array();
    // Walks the schema, not the data, so keys unknown to the schema are ignored. For columns id,
    // name and age, the data id 7, name null and x 1 gives "(id,name) VALUES (?,?)" with arguments
    // 7 and null.
    DBForEachEntry(DBStructure(schema), [&](const std::string& name, const nlohmann::json&) {
        const nlohmann::json* value = DBFindEntry(data, name);
        if (value != nullptr) {
            columns.push_back(name);
            marks.push_back("?");
            arguments.push_back(*value);
        }
    });
    // REPLACE deletes a conflicting row before inserting, so columns left out of `data` fall back
    // to their defaults instead of keeping their old values. Use update to change part of a row.
    return {"INSERT OR REPLACE INTO " + table + "(" + DBJoin(columns, ",") + ") VALUES (" +
                DBJoin(marks, ",") + ")",
            std::move(arguments)};
}

} // namespace

bool DBHelper::insert(const nlohmann::json& schema, const nlohmann::json& data) {
    auto [sql, arguments] = DBInsertStatement(schema, data);
    return sqlUpdateOperation(sql, arguments);
}

// Rows with the same set of columns produce the same text and share one prepared statement, and
// the batch writes them in a single transaction. Results follow the order of `rows`.
std::vector<bool> DBHelper::insertAll(const nlohmann::json& schema, const std::vector<nlohmann::json>& rows) {
    std::vector<std::pair<std::string, nlohmann::json>> statements;
    statements.reserve(rows.size());
    for (const auto& row : rows) {
        statements.push_back(DBInsertStatement(schema, row));
    }
    return sqlUpdateBatch(statements);
}

nlohmann::json DBHelper::query(const std::string& sql) {
    return sqlQueryOperation(sql, nullptr);
}

// A condition of type 1 and title ["a%","b%"] becomes "WHERE type = ? AND (title like ? OR title
// like ?)" with arguments 1, "a%", "b%". Arguments are appended in the order in which their marks
// appear in the text.
nlohmann::json DBHelper::query(const std::string& tableName, const std::string& /*target*/,
                               const nlohmann::json& condition, const nlohmann::json& order) {
    std::string sql = "SELECT * FROM " + tableName + " ";
    nlohmann::json arguments = nlohmann::json::array();
    if (DBMapHasEntries(condition)) {
        std::vector<std::string> pieces;
        DBForEachEntry(condition, [&](const std::string& key, const nlohmann::json& value) {
            if (value.is_array()) {
                const std::string test = key.find('%') != std::string::npos ? " = ?" : " like ?";
                std::vector<std::string> alternatives;
                for (const auto& element : value) {
                    arguments.push_back(element);
                    alternatives.push_back(key + test);
                }
                // The parentheses are needed because AND binds tighter than OR; without them one
                // alternative could match regardless of the other conditions.
                pieces.push_back("(" + DBJoin(alternatives, " OR ") + ")");
            } else {
                // A null value matches no row, since comparing with NULL by = is never true in
                // SQL.
                arguments.push_back(value);
                pieces.push_back(key + " = ?");
            }
        });
        sql += "WHERE " + DBJoin(pieces, " AND ");
    }
    // An order of by "time" and type "DESC" appends " ORDER BY time DESC". Without a string under
    // "by", the type is ignored.
    if (order.is_object() && order.contains("by") && order["by"].is_string()) {
        sql += " ORDER BY " + order["by"].get<std::string>();
        if (order.contains("type") && order["type"].is_string()) {
            sql += " " + order["type"].get<std::string>();
        }
    }
    return sqlQueryOperation(sql, arguments);
}

// New values are limited to the schema's columns, while condition keys are used as given. A list
// in a condition is bound as its JSON text here, not spread into alternatives as in query. An
// update that matches no row still returns true.
bool DBHelper::update(const nlohmann::json& schema, const nlohmann::json& newData,
                      const nlohmann::json& condition) {
    const std::string table = schema.value("tableName", std::string());
    std::vector<std::string> sets;
    nlohmann::json arguments = nlohmann::json::array();
    DBForEachEntry(DBStructure(schema), [&](const std::string& name, const nlohmann::json&) {
        const nlohmann::json* value = DBFindEntry(newData, name);
        if (value != nullptr) {
            sets.push_back(name + " = ?");
            arguments.push_back(*value);
        }
    });
    std::vector<std::string> tests;
    // Condition values must follow the new values, because marks are numbered from left to right:
    // name "b" where id is 7 gives "SET name = ? WHERE id = ?" with arguments "b", 7.
    DBForEachEntry(condition, [&](const std::string& key, const nlohmann::json& value) {
        tests.push_back(key + " = ?");
        arguments.push_back(value);
    });
    // " WHERE " stays even without conditions: the database then refuses the statement.
    const std::string sql =
        "UPDATE " + table + " SET " + DBJoin(sets, ",") + " WHERE " + DBJoin(tests, " AND ");
    return sqlUpdateOperation(sql, arguments);
}

bool DBHelper::Delete(const std::string& tableName, const nlohmann::json& condition) {
    std::string sql = "DELETE FROM " + tableName;
    nlohmann::json arguments = nlohmann::json::array();
    // A null condition deletes every row. An empty object is different: it leaves a bare " WHERE
    // ", which SQLite refuses, so nothing is deleted.
    if (!condition.is_null()) {
        std::vector<std::string> tests;
        DBForEachEntry(condition, [&](const std::string& key, const nlohmann::json& value) {
            tests.push_back(key + " = ?");
            arguments.push_back(value);
        });
        sql += " WHERE " + DBJoin(tests, " AND ");
    }
    return sqlUpdateOperation(sql, arguments);
}

// An existing file is accepted as it is, with its permissions unchanged. A new one is empty, which
// SQLite opens as an empty database, and its folder must already exist. If the file appears
// between the check and the open, that still counts as success.
bool DBHelper::createFileAtPath(const std::string& path) {
    if (::access(path.c_str(), F_OK) == 0) {
        return true;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    ZELKITLogger::sharedInstance().zelkitLog("%s*** 数据库创建失败 %s", __PRETTY_FUNCTION__, path.c_str());
    return false;
}
