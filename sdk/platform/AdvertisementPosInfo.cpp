/*
 * Converts an advertising position between JSON and a value object and saves it with its links to
 * ads. The position's own fields go into one table through toDict, while the ad ids go into the
 * relation table, one row each. Rows of the position table carry no ad ids, so after reading a
 * position from the store getAds has to be called to fill them in.
 */
#include "sdk/platform/AdvertisementPosInfo.h"

#include "sdk/platform/AdvertisementDBHelper.h"
#include "sdk/platform/DBHelper.h"
#include "sdk/platform/KFExtension.h"

#include <nlohmann/json.hpp>

namespace {

// A numeric id becomes text, so 3 gives "3", the form that the selects on posid compare with.
std::string AdPosIdText(const nlohmann::json& dict) {
    // A missing id reads as this text, as the platform writes a missing value.
    if (!dict.is_object() || !dict.contains("posid") || dict["posid"].is_null()) {
        return "(null)";
    }
    const nlohmann::json& value = dict["posid"];
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number_integer()) {
        return value.dump(); // every digit, also of one past the signed 64-bit range
    }
    if (value.is_number()) {
        return value.dump();
    }
    return "(null)";
}

} // namespace

AdvertisementPosInfo AdvertisementPosInfo::getInfoByDict(const nlohmann::json& dict) {
    AdvertisementPosInfo info;
    info.posID = AdPosIdText(dict);
    info.loopInternal = KFExtension::doubleValueForKey(dict, "pLooptime", 0);
    info.adPosUrl = KFExtension::stringForKey(dict, "adUrl");
    // Without an "adids" array the list stays unset; an empty array gives a list that is set but
    // empty. Entries that are neither text nor number are skipped.
    if (dict.is_object() && dict.contains("adids") && dict["adids"].is_array()) {
        std::vector<std::string> ids;
        for (const auto& entry : dict["adids"]) {
            if (entry.is_string()) {
                ids.push_back(entry.get<std::string>());
            } else if (entry.is_number_integer()) {
                ids.push_back(entry.dump());
            } else if (entry.is_number()) {
                ids.push_back(nlohmann::json(entry).dump());
            }
        }
        info.adIds = std::move(ids);
    }
    return info;
}

nlohmann::json AdvertisementPosInfo::toDict() const {
    return {{"posid", posID}, {"adUrl", adPosUrl.value_or("")}, {"pLooptime", loopInternal}};
}

void AdvertisementPosInfo::saveToDB() const {
    AdvertisementDBHelper* helper = AdvertisementDBHelper::shareInstance();
    // The position row is written first because the relation rows refer to it.
    helper->saveAdPos(toDict());
    if (adIds) {
        for (const std::string& id : *adIds) {
            helper->saveAdRelation({{"adid", id}, {"posid", posID}});
        }
    }
}

void AdvertisementPosInfo::getAds() {
    // An empty id clears the list without a query. The text "(null)" is not empty, so a position
    // built without an id still runs the query.
    if (posID.empty()) {
        adIds.reset();
        return;
    }
    // Bound, not formatted in: the id comes from the server.
    const nlohmann::json rows = DBHelper::shareInstance()->sqlQueryOperation(
        "select adid from ADVERTISEMENTPOSRELAINFO where posid=?", nlohmann::json::array({posID}));
    std::vector<std::string> ids;
    for (const auto& row : rows) {
        ids.push_back(KFExtension::stringValueForKey(row, "adid", "", KFExtension::kStringAsStored));
    }
    // The old list is replaced as a whole, and a position without relations ends up with an empty
    // list, not an unset one.
    adIds = std::move(ids);
}
