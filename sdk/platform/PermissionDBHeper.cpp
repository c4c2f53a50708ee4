/*
 * Keeps the table of permission switches, one integer column for each, behind a single helper that
 * is prepared under a lock. The first preparation also seeds a row, and a flag in the user
 * defaults remembers this so that the row is not added again.
 */
#include "sdk/platform/PermissionDBHeper.h"

#include "platform/foundation/WallClock.h"
#include "sdk/platform/DBHelper.h"
#include "sdk/platform/ZKUserDefaults.h"

#include <mutex>
#include <nlohmann/json.hpp>

namespace {

std::mutex& PermissionDBHeperLock() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

PermissionDBHeper* PermissionDBHeper::shareInstance() {
    std::lock_guard<std::mutex> lock(PermissionDBHeperLock());
    PermissionDBHeper& helper = Object();
    helper.EnsurePrepared();
    return &helper;
}

void PermissionDBHeper::ResetInstance() {
    std::lock_guard<std::mutex> lock(PermissionDBHeperLock());
    // Clears only the prepared mark; the user-defaults flag stays, so no second row is seeded.
    Object().m_prepared = false;
}

PermissionDBHeper::PermissionDBHeper() {
    SetUp(kTableName,
          nlohmann::json::array({
              {"ZKLoginPelta", "integer"},
              {"ZKLoginMW", "integer"},
              {"ZKSendToPelta", "integer"},
              {"ZKSendToMoorvin", "integer"},
              {"ZKSendToMoorvinWithPhoto", "integer"},
              {"ZKRefreshMWToken", "integer"},
              {"ZKPushZELKIT", "integer"},
              {"updateTime", "integer"},
          }),
          {});
}

PermissionDBHeper& PermissionDBHeper::Object() {
    static PermissionDBHeper helper;
    return helper;
}

void PermissionDBHeper::PrepareTable() {
    dbHelper->createTable(schema());
    if (ZKUserDefaults::GetBool(kInitedKey)) {
        return;
    }
    // The first-use row refuses everything until the server's permissions arrive.
    nlohmann::json row = nlohmann::json::object();
    for (const auto& pair : structure()) {
        row[pair[0].get<std::string>()] = 0;
    }
    // Has to follow the loop, which also puts 0 into updateTime.
    row["updateTime"] = static_cast<int64_t>(Platform::WallClock::Now());
    // The flag is set only after a successful insert, so a failed one is tried again at the next
    // preparation.
    if (insert(row)) {
        ZKUserDefaults::SetBool(kInitedKey, true);
    }
}
