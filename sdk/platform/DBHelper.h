#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {
class SerialQueue;
}
class DBHelperConnection;

// The platform SDK's store: one SQLite file, "ZELKITINFO.sqlite" in Documents (owner-only). Every statement
// runs in one turn of one serial queue on the file opened once (again when the file at the path is
// another one, or after a reset); callers wait for their turn. A batch
// (`sqlUpdateBatch`, `insertAll`) takes one turn and one transaction for all its statements.
//
// A schema is {"tableName", "structure", "primaryKey"?, "addtion"?}; "addtion" lists extra table clauses.
// "structure" maps column names to "text" or "integer"; it is an object or, where the column order matters, a
// list of [name, type] pairs. Condition maps are objects or lists of [key, value] pairs likewise (the pair
// list keeps its order). Rows come back as objects of column name to value (numbers, texts, null for NULL).
// Null json stands for nil.
class DBHelper {
public:
    static constexpr const char* kFileName = "ZELKITINFO.sqlite";

    static DBHelper* shareInstance();
    // Tests only: the next statement opens the file under the Documents folder of that moment.
    static void ResetInstance();

    bool createTable(const nlohmann::json& schema);
    // The stored CREATE statement of a table; nullopt for an empty name or an unknown table.
    std::optional<std::string> tableSql(const std::string& tableName);
    bool insert(const nlohmann::json& schema, const nlohmann::json& data);
    // `insert` for each row, in order, in one transaction; one result per row.
    std::vector<bool> insertAll(const nlohmann::json& schema, const std::vector<nlohmann::json>& rows);
    // A whole SELECT text.
    nlohmann::json query(const std::string& sql);
    // "SELECT * FROM <table> WHERE ... ORDER BY ..."; a list value matches any of its elements (LIKE, or "="
    // when the key holds "%"). `target` is unused: the select list is always "*".
    nlohmann::json query(const std::string& tableName, const std::string& target,
                         const nlohmann::json& condition, const nlohmann::json& order);
    bool update(const nlohmann::json& schema, const nlohmann::json& newData, const nlohmann::json& condition);
    // `delete:condiction:`; a null condition deletes every row.
    bool Delete(const std::string& tableName, const nlohmann::json& condition);
    // Rows of a query with bound arguments; an empty list when it fails.
    nlohmann::json sqlQueryOperation(const std::string& sql, const nlohmann::json& arguments);
    bool sqlUpdateOperation(const std::string& sql, const nlohmann::json& arguments);
    // Statements with bound arguments run in order on one connection inside one transaction; one result each.
    std::vector<bool> sqlUpdateBatch(const std::vector<std::pair<std::string, nlohmann::json>>& statements);
    bool createFileAtPath(const std::string& path);

    // True when the table has a column of exactly that name.
    bool hasColumn(const std::string& tableName, const std::string& column);
    // The database file's path (fixed at the first statement after a reset).
    std::string GetPath();
    // Tests: sees the text of every statement before it runs (cleared by ResetInstance).
    void SetStatementSink(std::function<void(const std::string& sql)> sink);

    ~DBHelper();

private:
    DBHelper();
    // The file path, after handing the statement to the sink.
    std::string PrepareTurn(const std::string& sql);
    // In a queue turn: the open file at `path`.
    DBHelperConnection& Connection(const std::string& path);

    std::unique_ptr<Platform::SerialQueue> m_queue;
    std::string m_path;
    std::function<void(const std::string&)> m_statementSink;
    // Used in the queue's turns only.
    std::unique_ptr<DBHelperConnection> m_connection;
    std::string m_connectionPath;
    unsigned long m_connectionDevice = 0;
    unsigned long m_connectionInode = 0;
};
