/*
 * Describes the table of ad pictures to its base class and hands out the one helper for it,
 * running the preparation step under a lock on each request.
 */
#include "sdk/platform/AdvertisementPicDBHelper.h"

#include <mutex>
#include <nlohmann/json.hpp>

namespace {

std::mutex& AdvertisementPicDBHelperLock() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

AdvertisementPicDBHelper* AdvertisementPicDBHelper::shareInstance() {
    std::lock_guard<std::mutex> lock(AdvertisementPicDBHelperLock());
    AdvertisementPicDBHelper& helper = Object();
    helper.EnsurePrepared();
    return &helper;
}

// The helper object itself survives; clearing the flag makes the next shareInstance call prepare
// again.
void AdvertisementPicDBHelper::ResetInstance() {
    std::lock_guard<std::mutex> lock(AdvertisementPicDBHelperLock());
    Object().m_prepared = false;
}

AdvertisementPicDBHelper::AdvertisementPicDBHelper() {
    // The key joins hashValue and messageId, so the same picture can be stored once for each
    // message that uses it.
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

AdvertisementPicDBHelper& AdvertisementPicDBHelper::Object() {
    static AdvertisementPicDBHelper helper;
    return helper;
}
