/*
 * Hands out one table helper for the picture rows, ready for use. A request takes the lock and
 * prepares the table before the pointer is returned; the reset clears the prepared flag under the
 * same lock, so that the next request prepares the table again.
 */
#include "sdk/platform/PicDBHelper.h"

#include "sdk/platform/DBHelper.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

namespace {

std::mutex& PicDBHelperLock() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

PicDBHelper* PicDBHelper::shareInstance() {
    std::lock_guard<std::mutex> lock(PicDBHelperLock());
    PicDBHelper& helper = Object();
    helper.EnsurePrepared();
    return &helper;
}

void PicDBHelper::ResetInstance() {
    std::lock_guard<std::mutex> lock(PicDBHelperLock());
    Object().m_prepared = false;
}

PicDBHelper::PicDBHelper() {
    SetUp(kTableName,
          nlohmann::json::array({
              {"picUrl", "text"},
              {"screenDir", "integer"},
              {"hashValue", "text"},
              {"messageId", "text"},
              {"picName", "text"},
              {"localHashValue", "text"},
              {"picStatus", "text"},
          }),
          {"hashValue", "messageId"});
}

PicDBHelper& PicDBHelper::Object() {
    static PicDBHelper helper;
    return helper;
}

void PicDBHelper::PrepareTable() {
    const std::optional<std::string> stored = dbHelper->tableSql(tableName);
    // A stored table whose SQL contains "test" anywhere is migrated; a missing table or any other
    // SQL goes to createTable.
    if (stored && stored->find("test") != std::string::npos) {
        migrateTable();
    } else {
        dbHelper->createTable(schema());
    }
}
