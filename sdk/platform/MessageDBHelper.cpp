#include "sdk/platform/MessageDBHelper.h"

#include "sdk/platform/DBHelper.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

namespace {

std::mutex& MessageDBHelperLock() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

MessageDBHelper* MessageDBHelper::shareInstance() {
    std::lock_guard<std::mutex> lock(MessageDBHelperLock());
    MessageDBHelper& helper = Object();
    helper.EnsurePrepared();
    return &helper;
}

void MessageDBHelper::ResetInstance() {
    std::lock_guard<std::mutex> lock(MessageDBHelperLock());
    Object().m_prepared = false;
}

MessageDBHelper::MessageDBHelper() {
    SetUp(kTableName,
          nlohmann::json::array({
              {"messageId", "text"},
              {"appid", "text"},
              {"messageContent", "text"},
              {"messageUrl", "text"},
              {"messageTitle", "text"},
              {"messageType", "integer"},
              {"showTime", "integer"},
              {"noticeType", "integer"},
              {"showStyle", "integer"},
              {"beginTime", "integer"},
              {"endTime", "integer"},
              {"updateTime", "integer"},
              {"openId", "text"},
              {"scene", "text"},
              {"contentType", "integer"},
              {"contentUrl", "text"},
          }),
          {"messageId", "openId"});
}

MessageDBHelper& MessageDBHelper::Object() {
    static MessageDBHelper helper;
    return helper;
}

void MessageDBHelper::PrepareTable() {
    // A table keyed on messageId alone (an earlier layout) is rebuilt under the two-column key.
    static const std::string oldKey = "PRIMARY KEY(" + std::string("messageId") + ")";
    const std::optional<std::string> stored = dbHelper->tableSql(tableName);
    if (stored && stored->find(oldKey) != std::string::npos) {
        migrateTable();
    } else {
        dbHelper->createTable(schema());
    }
}
