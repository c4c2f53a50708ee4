/*
 * Builds device and push reports as JSON for the HTTP layer, and reads, filters and deletes the
 * stored notices. The report methods gather their values from the app info, the screen, the login
 * record and the user defaults, and mostly leave out a key whose value is empty. The notice
 * methods query the message table, check the time window themselves and work with the picture
 * manager for notices with pictures. Apart from the last shown alert and an unused token, the
 * object holds no state, so results depend on what is stored at the time of the call.
 */
#include "sdk/platform/PushHelper.h"

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/WallClock.h"
#include "platform/push/PushService.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ScreenFacts.h"
#include "sdk/platform/AnaDevicesUtil.h"
#include "sdk/platform/KFExtension.h"
#include "sdk/platform/MessageDBHelper.h"
#include "sdk/platform/OpenApiCommon.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/DBHelper.h"
#include "sdk/platform/ZELKITImgManger.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKCommonMethods.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKUserDefaults.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace {

// Gives the screen size times its scale, rounded to whole numbers: a 1280 by 720 screen at scale 2
// gives "2560*1440".
std::string PushResolution() {
    const Platform::ScreenFacts& screen = Platform::ScreenFacts::GetInstance();
    char text[64];
    std::snprintf(text, sizeof text, "%0.f*%0.f", screen.GetWidth() * screen.GetScale(),
                  screen.GetHeight() * screen.GetScale());
    return text;
}

std::string PushApn() {
    return ZKCommonMethods::replacingCFURLPercentEscapes(AnaDevicesUtil::getAPN()).value_or("");
}

std::string PushStoredToken() {
    return ZKUserDefaults::GetText("zelkitDeviceToken").value_or("");
}

// A LIKE pattern that matches the text literally ("\" escapes).
std::string PushLikeLiteral(const std::string& text) {
    // For example, "a_b%" becomes "a\_b\%". The result matches literally only in a LIKE that has
    // ESCAPE '\', so the query must carry that clause.
    std::string out;
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

} // namespace

PushHelper& PushHelper::sharedInstance() {
    // Never destroyed: its alert must not outlive the alert registry, whose static may go first at exit.
    static PushHelper* helper = new PushHelper();
    return *helper;
}

void PushHelper::ResetInstance() {
    sharedInstance().m_alert.reset();
}

// Defined here because the header only forward-declares Alert, and the unique_ptr needs the
// complete type to delete it.
PushHelper::~PushHelper() = default;

void PushHelper::sendDeviceAndUserInfo(const std::string& openId) {
    // This switch stops the whole report, before any value is gathered.
    if (!ZKCommonMethods::getNoticedFromInfo()) {
        return;
    }
    const std::string appId = ZKCommonMethods::getPushReqAppID(openId);
    nlohmann::json dict = nlohmann::json::object();
    if (!appId.empty()) {
        dict["appid"] = appId;
    }
    if (!openId.empty()) {
        dict["openid"] = openId;
    }
    const std::string uuid = ZKCommonMethods::stringWithUUID();
    if (!uuid.empty()) {
        dict["matid"] = uuid;
    }
    dict["os"] = 2;
    dict["osVersion"] = Platform::AppInfo::GetInstance().GetSystemVersion();
    dict["tradeMark"] = ZKCommonMethods::getCurrentDeviceModel();
    dict["screenDpi"] = Platform::ScreenFacts::GetInstance().GetScale();
    dict["resolution"] = PushResolution();
    const std::string apn = PushApn();
    if (!apn.empty()) {
        dict["apn"] = apn;
    }
    dict["noticeVersion"] = OpenApiCommon::kNoticeVersion;
    dict["zelkitVersion"] = OpenApiCommon::kVersion;
    // The newest update time stored for this app id, sent as text; "0" when no row matches. The
    // lookup takes its open id from the login record, not from the openId argument.
    dict["lastTime"] = std::to_string(getLastUpdateTime(appId));
    dict["screenDir"] = ZKCommonMethods::getScreenDir();
    OpenApiHttp::sharedInstance().sendDeviceInfoWithDict(dict);
}

void PushHelper::sendPushDeviceInfoWithopenId(const std::string& openId) {
    nlohmann::json dict = nlohmann::json::object();
    std::string appId;
    // Without an open id the app id comes from the push request lookup; with one, it follows the
    // platform of the current login record. An unknown platform gives empty text, and key "1" is
    // then left out.
    if (openId.empty()) {
        appId = ZKCommonMethods::getPushReqAppID(openId);
    } else {
        LoginRet record;
        appId = OpenApiCommon::getAppIdByPlatform(ZKPlatform::GetInstance()->ZKGetLoginRecord(record))
                    .value_or("");
    }
    if (!appId.empty()) {
        dict["1"] = appId;
    }
    if (!openId.empty()) {
        dict["2"] = openId;
    }
    const std::string uuid = ZKCommonMethods::stringWithUUID();
    if (!uuid.empty()) {
        dict["3"] = uuid;
    }
    dict["4"] = "i";
    dict["5"] = Platform::AppInfo::GetInstance().GetSystemVersion();
    dict["6"] = ZKCommonMethods::getCurrentDeviceModel();
    dict["7"] = PushResolution();
    const std::string apn = PushApn();
    if (!apn.empty()) {
        dict["8"] = apn;
    }
    dict["9"] = OpenApiCommon::kVersion;
    const std::string token = PushStoredToken();
    if (!token.empty()) {
        dict["10"] = token;
    }
    dict["62"] = "20005";
    dict["60"] = "1.0";
    OpenApiHttp::sharedInstance().sendPushDeviceInfoWithDict(dict);
}

void PushHelper::handlePushWithMessage(const nlohmann::json& message) {
    // Runs before the payload is checked, so pending local notifications are cancelled even when
    // the message turns out to have no "custom" part and nothing is reported.
    Platform::PushService::GetInstance().CancelAllLocalNotifications();
    nlohmann::json payload = message;
    // The message may be the payload itself or launch options that wrap it. With the launch key
    // holding a dictionary, "custom" is looked up inside that dictionary; otherwise it is looked
    // up at the top level.
    const nlohmann::json launch = KFExtension::dictionaryValueForKey(
        message, "UIApplicationLaunchOptionsRemoteNotificationKey", nullptr);
    if (launch.is_object()) {
        payload = launch;
    }
    const nlohmann::json custom = KFExtension::dictionaryValueForKey(payload, "custom", nullptr);
    if (!custom.is_object()) {
        ZKLOG(" custom == nil, return");
        return;
    }
    nlohmann::json report = nlohmann::json::object();
    // A missing or null msgId leaves key "25" out, but the report is still sent.
    if (custom.contains("msgId") && !custom["msgId"].is_null()) {
        report["25"] = KFExtension::stringValueForKey(custom, "msgId", "", 2);
    }
    report["3"] = ZKCommonMethods::stringWithUUID();
    report["62"] = "20009";
    const std::string token = PushStoredToken();
    if (!token.empty()) {
        report["10"] = token;
    }
    report["4"] = "i";
    ZKLOG(" dictReport == %s", ZELKITLogger::DescribeLength(report).c_str());
    OpenApiHttp::sharedInstance().reportReceivedMsg(report);
}

void PushHelper::cleanBadgeNumber() {
    nlohmann::json dict = {{"62", "20010"}};
    // The app id is taken for platform number 2 whatever the login record says, unlike in the
    // device reports.
    const std::string appId = OpenApiCommon::getAppIdByPlatform(2).value_or("");
    if (!appId.empty()) {
        dict["1"] = appId;
    }
    const std::string uuid = ZKCommonMethods::stringWithUUID();
    if (!uuid.empty()) {
        dict["3"] = uuid;
    }
    const std::string token = PushStoredToken();
    if (!token.empty()) {
        dict["10"] = token;
    }
    dict["60"] = "1.0";
    OpenApiHttp::sharedInstance().cleanAPNSBadgeNumber(dict);
}

int64_t PushHelper::getLastUpdateTime(const std::string& appId) {
    LoginRet record;
    const int platform = ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    // The open id counts only when the record names a platform; with platform 0 the query runs
    // with empty text in its place.
    const std::string openId = platform != 0 ? record.open_id : "";
    // Both values are bound: the open id can come from a URL or a reply.
    const nlohmann::json rows = DBHelper::shareInstance()->sqlQueryOperation(
        "select * from MESSAGEINFO where appid=? and ( openId=?) order by updateTime desc", {appId, openId});
    if (rows.empty()) {
        return 0;
    }
    // The rows are sorted by updateTime descending, so the first one holds the newest time.
    return KFExtension::longLongValueForKey(rows[0], "updateTime", 0);
}

std::vector<PushMessageDataModel>
PushHelper::getMSGDataModelArrayWithOpenId(const std::string& openId, eMSG_NOTICETYPE type,
                                           const std::optional<std::string>& scene) {
    ZKLOG(" openid == %s", openId.c_str());
    std::vector<PushMessageDataModel> result;
    MessageDBHelper::shareInstance(); // the table exists before it is read
    if (!scene) {
        return result; // no scene matches nothing
    }
    // Open id, types and scene match literally (still case-blind); only the app id is a contains-match.
    std::string sql = "SELECT * FROM MESSAGEINFO WHERE (openId LIKE ? ESCAPE '\\'";
    // Values must be pushed in the order of the "?" marks in the growing SQL text. With an open id
    // and all types there are six: the first pattern, the open id, 0, 1, the app id and the scene.
    // With no open id and a single type there are four. A clause added to the text needs its value
    // pushed at the same point.
    nlohmann::json arguments = nlohmann::json::array({""});
    if (!openId.empty()) {
        sql += " OR openId LIKE ? ESCAPE '\\'";
        arguments.push_back(PushLikeLiteral(openId));
    }
    sql += ") AND (";
    if (type == eMSG_NOTICETYPE_ALL) {
        sql += "noticeType LIKE ? OR noticeType LIKE ?";
        arguments.push_back(0);
        arguments.push_back(1);
    } else {
        sql += "noticeType LIKE ?";
        arguments.push_back(static_cast<int>(type));
    }
    sql += ") AND (appid LIKE ? ESCAPE '\\') AND (scene LIKE ? ESCAPE '\\') ORDER BY updateTime desc";
    // The outer "%" signs are added after the escaping, so they stay wildcards while those inside
    // the app id do not: "a_1" becomes "%a\_1%".
    arguments.push_back("%" + PushLikeLiteral(ZKCommonMethods::getPushReqAppID(openId)) + "%");
    arguments.push_back(PushLikeLiteral(*scene));
    const nlohmann::json rows = DBHelper::shareInstance()->sqlQueryOperation(sql, arguments);

    const int64_t now = static_cast<int64_t>(Platform::WallClock::Now());
    bool pictures = false;
    for (const auto& row : rows) {
        const int64_t begin = KFExtension::longLongValueForKey(row, "beginTime", 0);
        const int64_t end = KFExtension::longLongValueForKey(row, "endTime", 0);
        // Both ends are exclusive: a notice from 100 to 200 is kept for times 101 to 199. A
        // missing end time reads as 0, which drops the row.
        if (!(begin < now && now < end)) {
            continue;
        }
        // For a picture notice this also queries the picture table, and gives nothing when its
        // pictures are not usable. Doing it after the time check spares that query for notices
        // outside their window.
        std::optional<PushMessageDataModel> model = PushMessageDataModel::parserDataFromJSON(row);
        if (!model) {
            continue;
        }
        // Content type 2 needs a URL, so a missing or empty one drops the notice.
        if (model->contentType == 2 && model->contentUrl.value_or("").empty()) {
            continue;
        }
        if (model->contentType == 1) {
            if (model->picArray.empty()) {
                continue;
            }
            pictures = true;
        }
        result.push_back(std::move(*model));
    }
    // Asked for once after the loop, however many picture notices were kept, and not at all when
    // there were none.
    if (pictures) {
        ZELKITImgManger::sharedImgManger().reLoadFailedPic();
    }
    return result;
}

void PushHelper::cleanExpiredMSGWithCurrentTime(int64_t time) {
    MessageDBHelper* messages = MessageDBHelper::shareInstance();
    const nlohmann::json rows = messages->query("", nullptr, {{"by", "updateTime"}, {"type", "desc"}});
    for (const auto& row : rows) {
        // A notice whose endTime equals the given time stays; only a smaller one is removed. With
        // time 200, an end of 199 goes and 200 stays. A row without an endTime reads as 0 and so
        // goes for any positive time.
        if (KFExtension::longLongValueForKey(row, "endTime", 0) >= time) {
            continue;
        }
        // The picture clean-up comes before the delete and works from the row already read. A
        // failed delete is only logged, and the loop goes on with the next notice.
        ZELKITImgManger::sharedImgManger().cleanPicInfo(row);
        const std::string msgId = KFExtension::stringValueForKey(row, "messageId", "", 2);
        if (!messages->deleteWith({{"messageId", msgId}})) {
            ZKLOG(" clean expired msgs failed and msgId = %s", msgId.c_str());
        }
    }
}

void PushHelper::alertMessage() {
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    const std::optional<std::string> url = OpenApiCommon::getConfiguredZELKITServerUrl();
    if (!url) {
        ZKLOG(" 没有在info里面配置zelkit Server URL，不能访问");
    }
    std::string message = " ";
    // The server address is shown when it is missing, empty, or contains "test" or "dev" anywhere
    // in its text; other addresses add nothing to the message.
    if (!url || url->empty() || url->find("test") != std::string::npos ||
        url->find("dev") != std::string::npos) {
        message = "使用的ZELKIT服务器地址为：\n" + url.value_or("(null)");
    }
    if (info.HasValue("ZELKIT_YQPUSH_URL")) {
        message += "\n使用的推送测试服务器地址为:\n" + info.GetValue("ZELKIT_YQPUSH_URL");
    }
    // If neither address was added, the message is still the single space it started as, one byte
    // long, and no alert appears. Either text above is well over four bytes.
    if (message.size() < 4) {
        return;
    }
    // The member keeps the alert alive after this method returns; assigning a new one destroys the
    // alert shown before.
    m_alert = std::make_unique<Platform::Alert>("", message, "hide", std::vector<std::string>());
    m_alert->Show(nullptr);
}

std::optional<std::string> PushHelper::carrierName() const {
    return AnaDevicesUtil::carrierName();
}

std::string PushHelper::netWorkStatus() const {
    switch (Platform::Reachability::GetInstance().GetStatus()) {
    case Platform::Reachability::Status::ReachableViaWiFi:
        return "wifi";
    case Platform::Reachability::Status::ReachableViaWWAN:
        return "2g/3g";
    default:
        return "unknowNetWork";
    }
}

void PushHelper::registerPushMessageToApple() {
    Platform::PushService& push = Platform::PushService::GetInstance();
    push.UnregisterForRemoteNotifications();
    // Badge, sound and alert.
    push.RegisterForRemoteNotificationTypes(7);
}
