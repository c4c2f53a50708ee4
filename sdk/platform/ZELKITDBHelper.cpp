#include "sdk/platform/ZELKITDBHelper.h"

#include "platform/foundation/ClampedInteger.h"
#include "sdk/platform/DBHelper.h"
#include "sdk/platform/ZELKITLogger.h"

#include <nlohmann/json.hpp>

ZELKITDBHelper::ZELKITDBHelper()
    : m_schema(std::make_unique<nlohmann::json>()), m_structure(std::make_unique<nlohmann::json>()) {}

ZELKITDBHelper::~ZELKITDBHelper() = default;

void ZELKITDBHelper::SetUp(const std::string& table, nlohmann::json columns,
                           const std::vector<std::string>& primaryKey) {
    tableName = table;
    *m_structure = std::move(columns);
    *m_schema = {{"tableName", tableName}, {"structure", *m_structure}};
    if (!primaryKey.empty()) {
        (*m_schema)["primaryKey"] = primaryKey;
    }
    dbHelper = DBHelper::shareInstance();
}

void ZELKITDBHelper::EnsurePrepared() {
    if (!m_prepared) {
        m_prepared = true;
        PrepareTable();
    }
}

void ZELKITDBHelper::PrepareTable() {
    dbHelper->createTable(schema());
}

nlohmann::json ZELKITDBHelper::query(const std::string& sql) {
    return dbHelper->query(sql);
}

nlohmann::json ZELKITDBHelper::query(const std::string& target, const nlohmann::json& condition,
                                     const nlohmann::json& order) {
    return dbHelper->query(tableName, target, condition, order);
}

bool ZELKITDBHelper::insert(const nlohmann::json& record) {
    return dbHelper->insert(schema(), record);
}

std::vector<bool> ZELKITDBHelper::insertAll(const std::vector<nlohmann::json>& records) {
    return dbHelper->insertAll(schema(), records);
}

bool ZELKITDBHelper::update(const nlohmann::json& record, const nlohmann::json& condition) {
    return dbHelper->update(schema(), record, condition);
}

bool ZELKITDBHelper::deleteWith(const nlohmann::json& condition) {
    return dbHelper->Delete(tableName, condition);
}

bool ZELKITDBHelper::updateWith(const nlohmann::json& record) {
    const nlohmann::json rows = query("", nullptr, {{"by", "updateTime"}, {"type", "desc"}});
    if (rows.empty()) {
        return false;
    }
    const nlohmann::json& newest = rows[0].value("updateTime", nlohmann::json());
    const int64_t updateTime = newest.is_number() ? Platform::ClampedInteger<int64_t>(newest) : 0;
    return update(record, {{"updateTime", updateTime}});
}

void ZELKITDBHelper::migrateTable() {
    const std::string old = tableName + "_old";
    dbHelper->sqlUpdateOperation("ALTER TABLE " + tableName + " RENAME TO " + old, nullptr);
    dbHelper->createTable(schema());
    // Copy by name the columns both tables have, so a changed column order cannot shift values.
    std::string columns;
    for (const auto& pair : structure()) {
        const std::string name = pair[0].get<std::string>();
        if (dbHelper->hasColumn(old, name)) {
            columns += (columns.empty() ? "" : ",") + name;
        }
    }
    if (columns.empty()) {
        ZELKITLogger::sharedInstance().zelkitLog("%s*** %s keeps its old rows in %s", __PRETTY_FUNCTION__,
                                                 tableName.c_str(), old.c_str());
        return;
    }
    if (dbHelper->sqlUpdateOperation(
            "insert into " + tableName + "(" + columns + ") select " + columns + " from " + old, nullptr)) {
        dbHelper->sqlUpdateOperation("drop table " + old, nullptr);
    } else {
        ZELKITLogger::sharedInstance().zelkitLog("%s*** %s keeps its old rows in %s", __PRETTY_FUNCTION__,
                                                 tableName.c_str(), old.c_str());
    }
}
