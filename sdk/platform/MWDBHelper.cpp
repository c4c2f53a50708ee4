#include "sdk/platform/MWDBHelper.h"

#include <mutex>
#include <nlohmann/json.hpp>

namespace {

std::mutex& MWDBHelperLock() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

MWDBHelper* MWDBHelper::shareInstance() {
    std::lock_guard<std::mutex> lock(MWDBHelperLock());
    MWDBHelper& helper = Object();
    helper.EnsurePrepared();
    return &helper;
}

void MWDBHelper::ResetInstance() {
    std::lock_guard<std::mutex> lock(MWDBHelperLock());
    Object().m_prepared = false;
}

MWDBHelper::MWDBHelper() {
    SetUp(kTableName,
          nlohmann::json::array({
              {"openId", "text"},
              {"platform", "integer"},
              {"pf", "text"},
              {"pfKey", "text"},
              {"flag", "integer"},
              {"accessTokenType", "integer"},
              {"accessTokenValue", "text"},
              {"accessTokenExpiration", "integer"},
              {"refreshTokenType", "integer"},
              {"refreshTokenValue", "text"},
              {"refreshTokenExpiration", "integer"},
              {"updateTime", "integer"},
          }),
          {"openId"});
}

MWDBHelper& MWDBHelper::Object() {
    static MWDBHelper helper;
    return helper;
}
