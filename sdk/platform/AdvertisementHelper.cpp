/*
 * Requests advertisement data from the server and stores the reply. getAdvertiseData builds the
 * fields with RequestFields, which lists the ads already stored, and passes them to OpenApiHttp.
 * parserAdvertiseData takes a reply, saves its ads and positions through their info objects, and
 * then queues a ZELKITAdvertisementJob. The class has no data members; what it saves lives in the
 * tables of AdvertisementDBHelper.
 */
#include "sdk/platform/AdvertisementHelper.h"

#include "platform/foundation/AppInfo.h"
#include "platform/ui/ScreenFacts.h"
#include "sdk/platform/AdvertisementDBHelper.h"
#include "sdk/platform/AdvertisementInfo.h"
#include "sdk/platform/AdvertisementPosInfo.h"
#include "sdk/platform/AnaDevicesUtil.h"
#include "sdk/platform/KFExtension.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/ZELKITJob.h"
#include "sdk/platform/ZELKITJobManger.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKCommonMethods.h"
#include "sdk/platform/ZKUserDefaults.h"

#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>

AdvertisementHelper& AdvertisementHelper::sharedInstance() {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    static AdvertisementHelper helper;
    return helper;
}

// Fields whose value may be missing (appid, openid, matid, apn, adInfoList, iosDeviceToken) are
// left out when empty, not sent as empty texts.
nlohmann::json AdvertisementHelper::RequestFields(const std::string& openId) {
    nlohmann::json dict = nlohmann::json::object();
    const std::string appid = ZKCommonMethods::getPushReqAppID(openId);
    if (!appid.empty()) {
        dict["appid"] = appid;
    }
    if (!openId.empty()) {
        dict["openid"] = openId;
    }
    const std::string matid = ZKCommonMethods::stringWithUUID();
    if (!matid.empty()) {
        dict["matid"] = matid;
    }
    dict["os"] = 2;
    dict["osVersion"] = Platform::AppInfo::GetInstance().GetSystemVersion();
    dict["tradeMark"] = ZKCommonMethods::getCurrentDeviceModel();
    const Platform::ScreenFacts& screen = Platform::ScreenFacts::GetInstance();
    dict["screenDpi"] = static_cast<float>(screen.GetScale());
    char resolution[64];
    // The format rounds to whole pixels after multiplying by the scale: 375 by 667 at scale 2
    // gives "750*1334".
    std::snprintf(resolution, sizeof resolution, "%0.f%s%0.f", screen.GetWidth() * screen.GetScale(), "*",
                  screen.GetHeight() * screen.GetScale());
    dict["resolution"] = resolution;
    // getAPN percent-escapes the carrier name, so its text goes through the escape replacement
    // before it is put into the JSON.
    const std::optional<std::string> apn =
        ZKCommonMethods::replacingCFURLPercentEscapes(AnaDevicesUtil::getAPN());
    if (apn && !apn->empty()) {
        dict["apn"] = *apn;
    }
    const std::vector<AdvertisementInfo> ads = AdvertisementDBHelper::getAllAdInfo();
    if (!ads.empty()) {
        nlohmann::json list = nlohmann::json::array();
        for (const AdvertisementInfo& ad : ads) {
            // Each stored ad is reported with its id and time stamp only.
            list.push_back({{"adid", ad.adID}, {"timestamp", ad.timestamp}});
        }
        dict["adInfoList"] = std::move(list);
    }
    dict["adVersion"] = 1;
    dict["rptType"] = 2;
    dict["noticeVersion"] = 10;
    dict["zelkitVersion"] = "2.3.4i";
    dict["screenDir"] = ZKCommonMethods::getScreenDir();
    const std::string token = ZKUserDefaults::GetText("zelkitDeviceToken").value_or("");
    if (!token.empty()) {
        dict["iosDeviceToken"] = token;
    }
    return dict;
}

void AdvertisementHelper::getAdvertiseData(const std::string& openId) {
    // With ad updates switched off nothing is built or sent.
    if (!ZKCommonMethods::shouldUpdateAdOrNot()) {
        return;
    }
    const nlohmann::json dict = RequestFields(openId);
    ZKLOG(" dict = %s", ZELKITLogger::Describe(dict).c_str());
    OpenApiHttp::sharedInstance().queryAdvertiseData(dict);
}

void AdvertisementHelper::parserAdvertiseData(const nlohmann::json& reply) {
    if (reply.is_null()) {
        ZKLOG(" parserAdvertiseData == nil");
        return;
    }
    // The fallbacks "" and -1 cannot pass this test, so a reply lacking either field is not
    // stored.
    if (KFExtension::stringValueForKey(reply, "msg", "", KFExtension::kStringAsStored) == "success" &&
        KFExtension::intValueForKey(reply, "ret", -1) == 0) {
        const nlohmann::json ads = KFExtension::arrayValueForKey(reply, "adInfoList", nullptr);
        if (ads.is_array()) {
            for (const auto& entry : ads) {
                if (entry.is_object()) {
                    // getInfoByDict registers the picture as a side effect, before the row is
                    // saved.
                    AdvertisementInfo::getInfoByDict(entry).saveToDB();
                }
            }
        }
        // Positions follow the ads because saving a position also writes relation rows, and those
        // refer to the ads by their adid.
        const nlohmann::json positions = KFExtension::arrayValueForKey(reply, "adPosList", nullptr);
        if (positions.is_array()) {
            for (const auto& entry : positions) {
                if (entry.is_object()) {
                    AdvertisementPosInfo::getInfoByDict(entry).saveToDB();
                }
            }
        }
    }
    ZELKITJobManger::sharedInstance().addJob(std::make_unique<ZELKITAdvertisementJob>());
}

void AdvertisementHelper::cleanAdData() {
    AdvertisementDBHelper::shareInstance()->cleanAdData();
}
