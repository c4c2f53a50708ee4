/*
 * Keeps the ads, the ad positions and the links between them in three database tables and reads
 * them back as value objects. shareInstance hands out the one helper and runs its preparation step
 * under a lock on each request. The static getters run a fixed select through that helper and turn
 * rows into info objects, while the save methods insert one JSON row under the matching schema.
 * Building an AdvertisementInfo from a row also registers its picture, so reading ads has an
 * effect outside the database.
 */
#include "sdk/platform/AdvertisementDBHelper.h"

#include "platform/foundation/WallClock.h"
#include "sdk/platform/AdvertisementInfo.h"
#include "sdk/platform/AdvertisementPosInfo.h"
#include "sdk/platform/DBHelper.h"

#include <mutex>
#include <nlohmann/json.hpp>

namespace {

// A function-local static is built on first use, so the mutex is ready even if another static
// initialiser asks for the helper.
std::mutex& AdvertisementDBHelperLock() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

AdvertisementDBHelper* AdvertisementDBHelper::shareInstance() {
    std::lock_guard<std::mutex> lock(AdvertisementDBHelperLock());
    AdvertisementDBHelper& helper = Object();
    helper.EnsurePrepared();
    return &helper;
}

void AdvertisementDBHelper::ResetInstance() {
    std::lock_guard<std::mutex> lock(AdvertisementDBHelperLock());
    // Only the flag is cleared. The object and its schemas stay alive, so pointers handed out
    // earlier remain valid.
    Object().m_prepared = false;
}

AdvertisementDBHelper& AdvertisementDBHelper::Object() {
    static AdvertisementDBHelper helper;
    return helper;
}

AdvertisementDBHelper::AdvertisementDBHelper() {
    const nlohmann::json infoColumns = nlohmann::json::array({
        {"adid", "text"},
        {"timestamp", "integer"},
        {"jumpUrl", "text"},
        {"picUrl", "text"},
        {"hashValue", "text"},
        {"beginTime", "text"},
        {"endTime", "text"},
    });
    SetUp(kInfoTable, infoColumns, {"adid"});
    // SetUp has to run first, because schema() is copied here to serve as the ad table's schema
    // beside the two built below.
    m_adInfoSchema = std::make_unique<nlohmann::json>(schema());
    m_adPosSchema = std::make_unique<nlohmann::json>(nlohmann::json{
        {"tableName", kPosTable},
        {"structure",
         nlohmann::json::array({{"posid", "text"}, {"pLooptime", "integer"}, {"adUrl", "text"}})},
        {"primaryKey", {"posid"}}});
    // The key is the pair, so one ad may belong to several positions: ("1", "a") and ("3", "a")
    // are two rows, while a second ("1", "a") is a duplicate.
    m_adRelationSchema = std::make_unique<nlohmann::json>(
        nlohmann::json{{"tableName", kRelationTable},
                       {"structure", nlohmann::json::array({{"posid", "text"}, {"adid", "text"}})},
                       {"primaryKey", {"posid", "adid"}},
                       {"addtion",
                        {"CONSTRAINT adid FOREIGN KEY (adid) REFERENCES ADVERTISMENTINFO (adid)",
                         "CONSTRAINT posid FOREIGN KEY (posid) REFERENCES ADVERTISEMENTPOSINFO (posid)"}}});
}

// The relation table comes last because its constraints refer to the other two.
void AdvertisementDBHelper::PrepareTable() {
    dbHelper->createTable(adInfoSchema());
    dbHelper->createTable(adPosSchema());
    dbHelper->createTable(adRelationSchema());
}

std::vector<AdvertisementInfo> AdvertisementDBHelper::getPauseAdInfo() {
    const nlohmann::json rows = shareInstance()->query("select * from ADVERTISMENTINFO where adid in (select "
                                                       "adid from ADVERTISEMENTPOSRELAINFO where posid='1')");
    std::vector<AdvertisementInfo> ads;
    for (const auto& row : rows) {
        AdvertisementInfo info = AdvertisementInfo::getInfoByDict(row);
        // The picture was registered by getInfoByDict just above, so its path can be asked for
        // here. An ad left out because its file is not there yet can appear in a later call.
        const std::optional<std::string> path = info.getPicLocalPath();
        if (path && !path->empty()) {
            ads.push_back(std::move(info));
        }
    }
    return ads;
}

std::vector<AdvertisementPosInfo> AdvertisementDBHelper::getWebRecommAdInfo() {
    const nlohmann::json rows = shareInstance()->query("select * from ADVERTISEMENTPOSINFO where posid='3'");
    std::vector<AdvertisementPosInfo> positions;
    for (const auto& row : rows) {
        AdvertisementPosInfo info = AdvertisementPosInfo::getInfoByDict(row);
        // toDict stores an absent address as an empty text, so both the missing and the empty case
        // have to be dropped.
        if (info.adPosUrl && !info.adPosUrl->empty()) {
            positions.push_back(std::move(info));
        }
    }
    return positions;
}

// Unlike getPauseAdInfo this does not look at the picture files, so ads still waiting for their
// picture are included.
std::vector<AdvertisementInfo> AdvertisementDBHelper::getAllAdInfo() {
    const nlohmann::json rows = shareInstance()->query("select * from ADVERTISMENTINFO");
    std::vector<AdvertisementInfo> ads;
    for (const auto& row : rows) {
        ads.push_back(AdvertisementInfo::getInfoByDict(row));
    }
    return ads;
}

std::vector<AdvertisementPosInfo> AdvertisementDBHelper::getPauseAdPosInfo() {
    const nlohmann::json rows = shareInstance()->query("select * from ADVERTISEMENTPOSINFO where posid='1'");
    std::vector<AdvertisementPosInfo> positions;
    for (const auto& row : rows) {
        positions.push_back(AdvertisementPosInfo::getInfoByDict(row));
    }
    return positions;
}

void AdvertisementDBHelper::saveAdInfo(const nlohmann::json& dict) {
    dbHelper->insert(adInfoSchema(), dict);
}

void AdvertisementDBHelper::saveAdPos(const nlohmann::json& dict) {
    dbHelper->insert(adPosSchema(), dict);
}

void AdvertisementDBHelper::saveAdRelation(const nlohmann::json& dict) {
    dbHelper->insert(adRelationSchema(), dict);
}

// Relations are deleted before the rows they refer to, in keeping with the foreign keys of the
// relation table.
void AdvertisementDBHelper::cleanAdData() {
    const double now = Platform::WallClock::Now();
    // The statement has no parameter: an extra bound value would make it fail.
    dbHelper->sqlUpdateOperation("delete from ADVERTISEMENTPOSRELAINFO", nullptr);
    dbHelper->sqlUpdateOperation("delete from ADVERTISMENTINFO where timestamp > ?",
                                 nlohmann::json::array({now}));
    dbHelper->sqlUpdateOperation("delete from ADVERTISEMENTPOSINFO", nullptr);
}
