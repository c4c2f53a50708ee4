#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

class DBHelper;

// Base of the platform store's table helpers: each helper knows its table's schema and runs the store's
// operations on it. Each subclass is a singleton that prepares its table on first use.
class ZELKITDBHelper {
public:
    // The base has no shared instance.
    static ZELKITDBHelper* shareInstance() { return nullptr; }

    nlohmann::json query(const std::string& sql);
    // `target` is passed on as the select target (callers pass it empty).
    nlohmann::json query(const std::string& target, const nlohmann::json& condition,
                         const nlohmann::json& order);
    bool insert(const nlohmann::json& record);
    // The records in order, in one transaction; one result per record.
    std::vector<bool> insertAll(const std::vector<nlohmann::json>& records);
    bool update(const nlohmann::json& record, const nlohmann::json& condition);
    bool deleteWith(const nlohmann::json& condition);
    // Writes the record's schema columns into every row carrying the newest updateTime; NO on an empty table.
    bool updateWith(const nlohmann::json& record);
    // Rebuilds the table under the current schema, copying the rows column by column; when the copy fails
    // the old rows stay in "<table>_old".
    void migrateTable();

    DBHelper* dbHelper = nullptr;
    std::string tableName;
    const nlohmann::json& schema() const { return *m_schema; }
    // [name, type] pairs in the table's column order.
    const nlohmann::json& structure() const { return *m_structure; }

protected:
    ZELKITDBHelper();
    virtual ~ZELKITDBHelper();
    // Fills the four properties; `primaryKey` may be empty.
    void SetUp(const std::string& table, nlohmann::json columns, const std::vector<std::string>& primaryKey);
    // Prepares the table once per process (again after a test reset).
    void EnsurePrepared();
    virtual void PrepareTable();

    bool m_prepared = false;
    std::unique_ptr<nlohmann::json> m_schema;
    std::unique_ptr<nlohmann::json> m_structure;
};
