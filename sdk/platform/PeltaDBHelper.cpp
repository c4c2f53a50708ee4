/*
 * Describes messenger A's login table and hands out its single helper, which shareInstance
 * prepares under a lock before returning it; the lock does not cover what callers then do with the
 * pointer.
 */
#include "sdk/platform/PeltaDBHelper.h"

#include <mutex>
#include <nlohmann/json.hpp>

namespace {

std::mutex& PeltaDBHelperLock() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

PeltaDBHelper* PeltaDBHelper::shareInstance() {
    std::lock_guard<std::mutex> lock(PeltaDBHelperLock());
    PeltaDBHelper& helper = Object();
    helper.EnsurePrepared();
    return &helper;
}

void PeltaDBHelper::ResetInstance() {
    std::lock_guard<std::mutex> lock(PeltaDBHelperLock());
    Object().m_prepared = false;
}

PeltaDBHelper::PeltaDBHelper() {
    // json::array keeps the columns as an ordered list of pairs; bare braces around pairs that
    // start with a string would make nlohmann build an object, sorted by name.
    SetUp(kTableName,
          nlohmann::json::array({
              {"openId", "text"},
              {"platform", "integer"},
              {"user_id", "text"},
              {"pf", "text"},
              {"pfKey", "text"},
              {"flag", "integer"},
              {"accessTokenType", "integer"},
              {"accessTokenValue", "text"},
              {"accessTokenExpiration", "integer"},
              {"payTokenType", "integer"},
              {"payTokenValue", "text"},
              {"payTokenExpiration", "integer"},
              {"updateTime", "integer"},
          }),
          {"openId"});
}

PeltaDBHelper& PeltaDBHelper::Object() {
    static PeltaDBHelper helper;
    return helper;
}
