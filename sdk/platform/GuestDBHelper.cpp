#include "sdk/platform/GuestDBHelper.h"

#include <mutex>
#include <nlohmann/json.hpp>

namespace {

std::mutex& GuestDBHelperLock() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

GuestDBHelper* GuestDBHelper::shareInstance() {
    std::lock_guard<std::mutex> lock(GuestDBHelperLock());
    GuestDBHelper& helper = Object();
    helper.EnsurePrepared();
    return &helper;
}

void GuestDBHelper::ResetInstance() {
    std::lock_guard<std::mutex> lock(GuestDBHelperLock());
    Object().m_prepared = false;
}

GuestDBHelper::GuestDBHelper() {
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

GuestDBHelper& GuestDBHelper::Object() {
    static GuestDBHelper helper;
    return helper;
}
