/*
 * Sends enciphered POST queries to the platform, notice and push servers and turns the replies
 * into stored login, permission and notice data and observer callbacks. A send method fills a JSON
 * body and starts a request from makeRequest. The integer tag set there ties both halves together:
 * RequestFinished and RequestFailed use it to pick the parser or the failure callback. m_requests
 * owns a request until Forget drops it later on the main queue, so a method that gives up after
 * making one must call Forget. Handlers get copies of tag, status and body, not the request.
 */
#include "sdk/platform/OpenApiHttp.h"

#include "platform/foundation/ClampedInteger.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WallClock.h"
#include "sdk/analytics_b/QDL.h"
#include "sdk/analytics_b/QDLAppMonitorStat.h"
#include "sdk/analytics_a/AnalyticsInterface.h"
#include "sdk/platform/AdvertisementHelper.h"
#include "sdk/platform/GuestCredentials.h"
#include "sdk/platform/GuestInterface.h"
#include "sdk/platform/GuestDBHelper.h"
#include "sdk/platform/KFExtension.h"
#include "sdk/platform/MWDBHelper.h"
#include "sdk/platform/MessageDBHelper.h"
#include "sdk/platform/PeltaDBHelper.h"
#include "sdk/platform/PermissionDBHeper.h"
#include "sdk/platform/PushHelper.h"
#include "sdk/platform/ZELKITImgManger.h"
#include "sdk/platform/ZELKITJob.h"
#include "sdk/platform/ZELKITJobManger.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKInterfaceImpl.h"
#include "sdk/platform/OpenApiCommon.h"
#include "sdk/platform/TeaCipher.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKCommonMethods.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKPlatformObserver.h"
#include "sdk/platform/ZKUserDefaults.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>

namespace {

// Whole seconds: the fraction of the clock's value is cut off. The refresh timing subtracts two of
// these, so its result is in seconds too.
int64_t OpenApiNow() {
    return static_cast<int64_t>(Platform::WallClock::Now());
}

// The first token of one of the types, or nothing.
const TokenRet* OpenApiFirstToken(const LoginRet& record, std::initializer_list<int> types) {
    // The record's order decides, not the order of types: with types {2, 3} and a record holding a
    // type 3 token before a type 2 one, the type 3 token is returned. The pointer points into the
    // record, so it may not outlive it or survive a change to its token list.
    for (const TokenRet& token : record.token) {
        for (int type : types) {
            if (token.type == type) {
                return &token;
            }
        }
    }
    return nullptr;
}

// Access (3) and refresh (5) tokens of messenger B, a later entry replacing an earlier one.
void OpenApiSetMWTokens(const LoginRet& record, nlohmann::json& dict) {
    // Unlike OpenApiFirstToken, this walks the whole list, so two type 3 tokens "x" then "y" leave
    // "y" in the body. A type the record lacks leaves its key as it was, which lets
    // checkZELKITToken keep an accessToken it set before.
    for (const TokenRet& token : record.token) {
        if (token.type == 5) {
            dict["refreshToken"] = token.value;
        } else if (token.type == 3) {
            dict["accessToken"] = token.value;
        }
    }
}

// The key is left out altogether when the device info is not an object, so the server never gets a
// null or a bare value under it.
void OpenApiAddDeviceInfo(nlohmann::json& dict) {
    nlohmann::json info = ZKCommonMethods::getDeviceInfo();
    if (info.is_object()) {
        dict["deviceInfo"] = std::move(info);
    }
}

// Two digits per byte, high half first: byte 0x3f gives 3 and 15, so "3f". The loop variable is
// unsigned because a byte of 0x80 or more would otherwise become a negative index into digits.
std::string OpenApiLowerHex(const std::string& bytes) {
    static const char* const digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

nlohmann::json OpenApiParseJson(const std::string& body) {
    // Null json for a reply that is no JSON (or nests too deep), as the parsers below expect.
    nlohmann::json value = Platform::JsonReader::Parse(body);
    // Callers test is_object(), which null fails as well, so a broken reply takes the same path as
    // valid JSON of the wrong shape.
    return value.is_discarded() ? nlohmann::json() : value;
}

// Looked up at the moment of each callback instead of being kept with the request, since a reply
// can come long after the query. The result may be null, and callers must check it before use.
ZKPlatformObserver* OpenApiObserver() {
    return ZKPlatform::GetInstance()->GetObserver();
}

} // namespace

// Created on first use and kept until the program ends. Requests hold it as their delegate and
// queued lambdas capture it, so they rely on this one long-lived object.
OpenApiHttp& OpenApiHttp::sharedInstance() {
    static OpenApiHttp http;
    return http;
}

// Puts the shared object back to its starting state without replacing it, so references handed out
// by sharedInstance stay valid. References to requests do not: the list that owns them is emptied.
void OpenApiHttp::ResetInstance() {
    OpenApiHttp& http = sharedInstance();
    // Requests are cancelled while they still exist; clearing the list destroys them.
    for (auto& request : http.m_requests) {
        request->Cancel();
    }
    http.m_requests.clear();
    http.m_timeoutSeconds = kDefaultTimeoutSeconds;
    http.m_firstRefreshStart = 0;
    http.m_secondRefreshStart = 0;
}

OpenApiHttp::~OpenApiHttp() {
    // Each request still in the list has this object as its delegate, so it is cancelled before
    // the delegate goes away.
    for (auto& request : m_requests) {
        request->Cancel();
    }
}

// This is the 64-bit FNV-1a hash: xor the byte in first, then multiply, with overflow wrapping
// modulo 2^64. The order matters, as multiplying first gives a different hash. The key "a" gives
// 0xaf63dc4c8601ec8c, and an empty key would give the starting constant, which is why the guest
// queries test for an empty key before hashing.
uint64_t OpenApiHttp::GuestKeyHash(const std::string& key) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : key) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// The list owns the new request and the caller gets a reference that stays good while other
// requests come and go. Nothing is sent yet: the caller must either pass it to
// sendQueryWithRequest or give it to Forget, else it stays in the list. The timeout is copied now,
// so a later change of m_timeoutSeconds touches new requests only.
Platform::HttpRequest& OpenApiHttp::makeRequest(const std::string& url, int tag) {
    m_requests.push_back(std::make_unique<Platform::HttpRequest>(url));
    Platform::HttpRequest& request = *m_requests.back();
    request.SetTag(tag);
    request.SetDelegate(this);
    request.SetRequestMethod("POST");
    request.SetTimeoutSeconds(m_timeoutSeconds);
    // Replies are inflated when the server gzips them, but none is asked for.
    request.SetInflatesGzip(true);
    return request;
}

// Makes a request for a path on the platform server, where the platform number goes into building
// the URL. When no URL can be built, the request is still made, with an empty one, so callers have
// a request to start or Forget in every case.
Platform::HttpRequest& OpenApiHttp::getAsiHttpRequestWith(const std::string& path, int tag, int platform,
                                                          const std::string& extInfo) {
    std::optional<std::string> url = OpenApiCommon::createUrlByAction(path, platform);
    // The extra text is joined with '&', which relies on createUrlByAction giving a URL that
    // already has a query part. Empty text adds nothing, so "a=1" stays "a=1" instead of ending in
    // an empty parameter.
    if (url && !extInfo.empty()) {
        // Percent-encoded: the text may come from the game.
        *url += "&zelkitExtInfo=" + ZKCommonMethods::escapedString(extInfo);
    }
    ZKLOG(" ~~url = %s", ZELKITLogger::DescribeUrl(url.value_or("(null)")).c_str());
    return makeRequest(url.value_or(""), tag);
}

// Adds the fields shared by the auth queries. The app id is looked up first, and without one the
// dictionary is left untouched: no channel, platform or os either. Callers are not told and go on
// to send the body without these fields.
void OpenApiHttp::setCommonRequestInfoOnDict(nlohmann::json& dict, int platform) {
    const std::optional<std::string> id = OpenApiCommon::getAppIdByPlatform(platform);
    if (!id) {
        ZKLOG(" ~ appid 为空");
        return;
    }
    dict["appid"] = *id;
    dict["channel"] = ZKPlatform::GetInstance()->ZKGetChannelId();
    if (auto offer = OpenApiCommon::getInfoValueWithKey("ZELKIT_OfferId")) {
        dict["offerid"] = *offer;
    }
    // The stored platform id is the base of the "platform" text, with a fixed name in its place
    // when it is missing or empty.
    std::string prefix = ZKUserDefaults::GetText("ZK_PlatformId").value_or("");
    if (prefix.empty()) {
        prefix = "desktop_m";
    }
    LoginRet record;
    // The suffix follows the present login, not the platform argument, which only picks the app
    // id. With the default prefix and a login on platform 1 the text is "desktop_m_mw"; with
    // nobody logged in, as before a first login, it stays "desktop_m".
    switch (ZKPlatform::GetInstance()->ZKGetLoginRecord(record)) {
    case 1:
        prefix += "_mw";
        break;
    case 2:
        prefix += "_pelta";
        break;
    case 5:
        prefix += "_guest";
        break;
    default:
        break;
    }
    dict["platform"] = prefix;
    dict["os"] = "iap";
}

// Every text put into the dictionary must be valid UTF-8, because dump() in its default mode
// throws on anything else. An empty dictionary is sent as "{}", so the cipher still has data to
// work on.
void OpenApiHttp::sendQueryWithRequest(Platform::HttpRequest& request, const nlohmann::json& dict) {
    sendQueryWithRequest(request, dict.dump());
}

// The last step of every query. Content-Encrypt marks the body as enciphered and Accept-Encrypt
// names the same marker for the reply, which DecodeReplyBody looks for. Headers and body have to
// be in place before Start.
void OpenApiHttp::sendQueryWithRequest(Platform::HttpRequest& request, const std::string& data) {
    request.AddRequestHeader("Accept-Encrypt", OpenApiCommon::kEncryptMarker);
    request.AddRequestHeader("Content-Encrypt", OpenApiCommon::kEncryptMarker);
    // cryptData gives nothing for empty data, in which case the post body is empty.
    request.SetPostBody(OpenApiCommon::cryptData(data).value_or(""));
    request.Start();
}

// Asks the server to confirm a platform 2 login, under tag 6001. The reply goes to
// setPeltaInfoWith, which tells the observer. An empty open_id ends it with a log line and no
// callback.
void OpenApiHttp::sendQueryPeltaLoginInfo() {
    LoginRet record;
    ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    Platform::HttpRequest& request = getAsiHttpRequestWith("/auth/getlogin_info/", 6001, 2, "");
    nlohmann::json dict = nlohmann::json::object();
    setCommonRequestInfoOnDict(dict, 2);
    if (record.open_id.empty()) {
        ZKLOG(" r~~~~~et.open_id ==empty");
        // The request was already made above and sits in m_requests unstarted, so no reply will
        // ever remove it; this has to be done here.
        Forget(request);
        return;
    }
    dict["userid"] = record.open_id;
    // The type 2 token goes out as "accessToken". It is the same token whose expiry
    // setPaytokenExpiredTime moves when the reply comes in.
    if (const TokenRet* pay = OpenApiFirstToken(record, {2})) {
        dict["accessToken"] = pay->value;
    }
    dict["flag"] = 2;
    OpenApiAddDeviceInfo(dict);
    ZKLOG(" sendQueryPeltaLoginInfo%s", ZELKITLogger::Describe(dict).c_str());
    sendQueryWithRequest(request, dict);
}

// Trades an authorisation code for tokens, under tag 6002; the reply reaches setMoorVinInfoWith
// with flag 0. The null test comes before the request is made, so that exit has nothing to Forget.
void OpenApiHttp::sendQueryMWFirstLoginInfoWithMWCode(const char* code) {
    if (code == nullptr) {
        ZKLOG(" MWcode == nil 默洛授权失败");
        return;
    }
    Platform::HttpRequest& request = getAsiHttpRequestWith("/auth/mwfirst_login/", 6002, 1, "");
    nlohmann::json dict = nlohmann::json::object();
    setCommonRequestInfoOnDict(dict, 1);
    dict["code"] = code;
    OpenApiAddDeviceInfo(dict);
    ZKLOG(" sendQueryMWFirstLoginInfoWithMWCode%s", ZELKITLogger::Describe(dict).c_str());
    sendQueryWithRequest(request, dict);
}

// Refreshes the platform 1 tokens under tag 6003, so the observer gets flag 2005 on success and
// 2006 when the query fails. updateMWTokenWithRefresh uses the same path but reports its success
// with flag 0.
void OpenApiHttp::sendQueryMWExpiredLoginInfo() {
    LoginRet record;
    ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    Platform::HttpRequest& request = getAsiHttpRequestWith("/auth/mwexpired_login/", 6003, 1, "");
    nlohmann::json dict = nlohmann::json::object();
    setCommonRequestInfoOnDict(dict, 1);
    OpenApiSetMWTokens(record, dict);
    ZKUserDefaults::Remove("currentReportOpenId");
    sendQueryWithRequest(request, dict);
}

// The caller's tag decides how the reply is treated: 6015 is the first attempt and 6016 the retry
// that RequestFailed schedules. Other tags are sent too but get no start time.
void OpenApiHttp::updateMWTokenWithRefresh(int tag) {
    LoginRet record;
    ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    Platform::HttpRequest& request = getAsiHttpRequestWith("/auth/mwexpired_login/", tag, 1, "");
    nlohmann::json dict = nlohmann::json::object();
    setCommonRequestInfoOnDict(dict, 1);
    OpenApiSetMWTokens(record, dict);
    ZKLOG(" dict == %s", ZELKITLogger::Describe(dict).c_str());
    // Each attempt has its own start time, so the duration reported for the retry leaves out the
    // first attempt and the wait between them. ReportRefresh reads the value and sets it back to
    // 0.
    if (tag == 6015) {
        m_firstRefreshStart = OpenApiNow();
    } else if (tag == 6016) {
        m_secondRefreshStart = OpenApiNow();
    }
    ZKUserDefaults::Remove("currentReportOpenId");
    OpenApiAddDeviceInfo(dict);
    sendQueryWithRequest(request, dict);
}

// Asks whether the stored token is still good, for platforms 1 and 2; other logins send nothing.
// The replies go to setCheckMWTokenInfo and setCheckPeltaTokenInfo, which pass on the stored
// record and save no tokens. The request is made last within each branch, so the early returns
// leave none behind.
void OpenApiHttp::checkZELKITToken() {
    LoginRet record;
    const int platform = ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    if (record.open_id.empty()) {
        ZKLOG(" r~~~~~et.open_id ==empty");
        return;
    }
    nlohmann::json dict = nlohmann::json::object();
    // For platform 1 this value is provisional: OpenApiSetMWTokens below writes the same key again
    // when the record has a type 3 token. For platform 2 it stays, with the type 1 token sent
    // beside it under its own key.
    if (const TokenRet* token = OpenApiFirstToken(record, {2, 3})) {
        dict["accessToken"] = token->value;
    }
    dict["flag"] = platform;
    Platform::HttpRequest* request = nullptr;
    if (platform == 1) {
        dict["userid"] = record.open_id;
        setCommonRequestInfoOnDict(dict, 1);
        dict["isCheckToken"] = "1";
        OpenApiSetMWTokens(record, dict);
        request = &getAsiHttpRequestWith("/auth/mwexpired_login/", 6031, 1, "");
    } else if (platform == 2) {
        dict["userid"] = record.open_id;
        setCommonRequestInfoOnDict(dict, 2);
        if (const TokenRet* access = OpenApiFirstToken(record, {1})) {
            dict["peltaAccessToken"] = access->value;
        }
        dict["isCheckPeltaToken"] = "1";
        dict["isCheckPayToken"] = "1";
        request = &getAsiHttpRequestWith("/auth/getlogin_info/", 6032, 2, "");
    } else {
        // No request exists yet on this path, so request is non-null for all code after the
        // branches.
        return;
    }
    OpenApiAddDeviceInfo(dict);
    ZKLOG(" checkZELKITToken%s", ZELKITLogger::Describe(dict).c_str());
    sendQueryWithRequest(*request, dict);
}

// Fetches the pf and pfKey texts anew for whichever platform is logged in, under tag 6005. The
// answer is handled by updatePfPfkeyAndRegisiterChannel; a failed query does not reach the
// observer.
void OpenApiHttp::sendUpdatePfAndPfKeyQuery() {
    LoginRet record;
    const int platform = ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    if (platform == 0) {
        ZKLOG(" 没有登录");
        return;
    }
    Platform::HttpRequest& request = getAsiHttpRequestWith("/auth/getlogin_info/", 6005, platform, "");
    nlohmann::json dict = nlohmann::json::object();
    setCommonRequestInfoOnDict(dict, platform);
    if (record.open_id.empty()) {
        ZKLOG(" r~~~~~et.open_id ==empty");
        Forget(request);
        return;
    }
    dict["userid"] = record.open_id;
    // One list serves the three logins: type 2 is what platform 2 sends in its login query, type 3
    // belongs to platform 1 and type 6 to the guest.
    if (const TokenRet* token = OpenApiFirstToken(record, {2, 3, 6})) {
        dict["accessToken"] = token->value;
    }
    dict["flag"] = platform;
    sendQueryWithRequest(request, dict);
}

// Registers a new guest under tag 6022. The guest key itself is not sent: its hash, written as a
// decimal text, is enciphered with the platform 5 app key and sent as hex. The query goes out even
// when reqid cannot be made, and the result is true in either case.
bool OpenApiHttp::sendGuestReg() {
    Platform::HttpRequest& request = getAsiHttpRequestWith("/auth/guest_register/", 6022, 5, "");
    const std::string key = GetOrCreateGuestKey();
    nlohmann::json dict = nlohmann::json::object();
    if (!key.empty()) {
        const std::string hash = std::to_string(GuestKeyHash(key));
        // A missing app key becomes an empty key, for which cryptData gives nothing, so reqid is
        // then left out of the body.
        const std::optional<std::string> cipher =
            OpenApiCommon::cryptData(hash, OpenApiCommon::getAppKeyByPlatform(5).value_or(""));
        if (cipher && !cipher->empty()) {
            // Cipher bytes need not form valid UTF-8, which dump() demands, so they travel as hex
            // digits.
            dict["reqid"] = OpenApiLowerHex(*cipher);
        }
    }
    sendQueryWithRequest(request, dict);
    return true;
}

// Logs in with the guest id in the keychain, under tag 6023, or registers when there is none.
// Either way the result is true once a query is under way; the outcome comes later through the
// observer.
bool OpenApiHttp::sendGuestLogin() {
    const std::string guestId = GetGuestIdFromKeychain();
    if (guestId.empty()) {
        return sendGuestReg();
    }
    LoginRet record;
    ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    Platform::HttpRequest& request = getAsiHttpRequestWith("/auth/guest_login/", 6023, 5, "");
    nlohmann::json dict = nlohmann::json::object();
    const std::string key = GetOrCreateGuestKey();
    if (!key.empty()) {
        // Here reqid is the decimal hash itself, while sendGuestReg sends the enciphered hex form
        // of the same number.
        dict["reqid"] = std::to_string(GuestKeyHash(key));
    }
    dict["guestid"] = guestId;
    if (const TokenRet* token = OpenApiFirstToken(record, {6})) {
        dict["accessToken"] = token->value;
    }
    sendQueryWithRequest(request, dict);
    return true;
}

// Returns false when nothing was sent, in which case no callback follows; after true the answer
// comes through OnFeedbackNotify. The game argument is ignored.
bool OpenApiHttp::sendFeedBack(const std::string& /*game*/, const char* question) {
    LoginRet record;
    // Reads the stored record directly instead of through ZKGetLoginRecord, which also runs the
    // token check and the device report.
    const int platform = ZKAuthRecord::LoadLoginRecord(record);
    if (platform == 0) {
        return false;
    }
    Platform::HttpRequest& request = getAsiHttpRequestWith("/feedback/views/", 6018, platform, "");
    std::optional<nlohmann::json> body = SignedBody(record, platform, request);
    // SignedBody has already given the request to Forget when it returns nothing, so returning is
    // all that is left to do. The same holds for its other callers.
    if (!body) {
        return false;
    }
    nlohmann::json& dict = *body;
    // The platform text goes out as a number here, whereas sendNearbyFriendsQuery sends it as
    // text. atoi gives 0 for a text that does not start with a number.
    dict["platID"] = std::atoi(OpenApiCommon::getPlatStrByType(platform).c_str());
    // A null question leaves the key out; a text cannot be built from a null pointer.
    if (question != nullptr) {
        dict["question"] = question;
    }
    dict["device"] = "ios";
    sendQueryWithRequest(request, dict);
    return true;
}

namespace {

// The current login record when its platform is `platform`; logs and gives nothing otherwise.
std::optional<LoginRet> OpenApiRecordOn(int platform) {
    LoginRet record;
    // A login on another platform counts as no login. The platform is all that is checked: open_id
    // may still be empty, and each caller tests that itself.
    if (ZKPlatform::GetInstance()->ZKGetLoginRecord(record) != platform) {
        ZKLOG(" 没有登录");
        return std::nullopt;
    }
    return record;
}

} // namespace

// Asks for the player's own platform 2 profile, under tag 6006. As in the other relation and share
// queries, false means that nothing was sent and no callback will come, while true means the
// result arrives later, here through OnRelationNotify.
bool OpenApiHttp::sendRelationPeltaProfileQuery() {
    const std::optional<LoginRet> record = OpenApiRecordOn(2);
    if (!record) {
        return false;
    }
    Platform::HttpRequest& request = getAsiHttpRequestWith("/relation/peltaprofile/", 6006, 2, "");
    if (record->open_id.empty()) {
        ZKLOG(" r~~~~~et.open_id ==empty");
        Forget(request);
        return false;
    }
    // Without an app id this query is dropped, whereas the auth queries, which use
    // setCommonRequestInfoOnDict, go out without one.
    const std::optional<std::string> appid = OpenApiCommon::getAppIdByPlatform(2);
    if (!appid) {
        ZKLOG(" ~ appid 为空");
        Forget(request);
        return false;
    }
    nlohmann::json dict = {{"openid", record->open_id}, {"appid", *appid}};
    if (const TokenRet* token = OpenApiFirstToken(*record, {1})) {
        dict["accessToken"] = token->value;
    }
    sendQueryWithRequest(request, dict);
    return true;
}

// Works like the profile query but with tag 6007. The reply usually differs only in holding a
// "lists" array, which parserRelationResultWithDict tells apart by itself.
bool OpenApiHttp::sendRelationPeltaFriendsQuery() {
    const std::optional<LoginRet> record = OpenApiRecordOn(2);
    if (!record) {
        return false;
    }
    Platform::HttpRequest& request = getAsiHttpRequestWith("/relation/peltafriends_detail/", 6007, 2, "");
    if (record->open_id.empty()) {
        ZKLOG(" r~~~~~et.open_id ==empty");
        Forget(request);
        return false;
    }
    const std::optional<std::string> appid = OpenApiCommon::getAppIdByPlatform(2);
    if (!appid) {
        ZKLOG(" ~ appid 为空");
        Forget(request);
        return false;
    }
    nlohmann::json dict = {{"openid", record->open_id}, {"appid", *appid}};
    // Takes a type 3 token as well as type 1, whichever comes first in the record; the profile
    // query takes type 1 alone.
    if (const TokenRet* token = OpenApiFirstToken(*record, {1, 3})) {
        dict["accessToken"] = token->value;
    }
    sendQueryWithRequest(request, dict);
    return true;
}

// Tag 6036 has a parser of its own, because this reply names its fields differently from the other
// relation replies. See parserMWUserInfoInfoWithDict.
bool OpenApiHttp::sendRelationMWProfileQuery() {
    const std::optional<LoginRet> record = OpenApiRecordOn(1);
    if (!record) {
        return false;
    }
    Platform::HttpRequest& request = getAsiHttpRequestWith("/relation/mwuserinfo", 6036, 1, "");
    if (record->open_id.empty()) {
        ZKLOG(" r~~~~~et.open_id ==empty");
        Forget(request);
        return false;
    }
    // The app id is read straight from the app info here, with no test for a missing value, unlike
    // the queries that go through getAppIdByPlatform.
    nlohmann::json dict = {{"appid", Platform::AppInfo::GetInstance().GetValue("MWAppID")},
                           {"openid", record->open_id}};
    if (const TokenRet* token = OpenApiFirstToken(*record, {3})) {
        dict["accessToken"] = token->value;
    }
    sendQueryWithRequest(request, dict);
    return true;
}

// Sends the open id and the type 3 token but no app id, so it has no app id test to fail. Tag 6009
// shares the parser of the platform 2 relation queries.
bool OpenApiHttp::sendRelationMWFriendsQuery() {
    const std::optional<LoginRet> record = OpenApiRecordOn(1);
    if (!record) {
        return false;
    }
    Platform::HttpRequest& request = getAsiHttpRequestWith("/relation/mwfriends_profile/", 6009, 1, "");
    if (record->open_id.empty()) {
        ZKLOG(" r~~~~~et.open_id ==empty");
        Forget(request);
        return false;
    }
    nlohmann::json dict = {{"openid", record->open_id}};
    if (const TokenRet* token = OpenApiFirstToken(*record, {3})) {
        dict["accessToken"] = token->value;
    }
    sendQueryWithRequest(request, dict);
    return true;
}

// Shares to the listed platform 2 friends, under tag 6011. The optional texts are added to the
// body only when they are given, and the result comes through OnShareNotify.
bool OpenApiHttp::sendShareToPeltaQuery(const std::string& title, const std::string& summary,
                                        const std::string& picUrl, const std::string& targetUrl,
                                        const std::vector<std::string>& openids,
                                        const std::optional<std::string>& preview,
                                        const std::optional<std::string>& gameTag, int64_t act,
                                        const std::optional<std::string>& extInfo) {
    const std::optional<LoginRet> record = OpenApiRecordOn(2);
    if (!record) {
        return false;
    }
    // extInfo travels twice: escaped in the URL here and as plain text in the body below.
    Platform::HttpRequest& request = getAsiHttpRequestWith("/share/pelta/", 6011, 2, extInfo.value_or(""));
    if (record->open_id.empty()) {
        ZKLOG(" r~~~~~et.open_id ==empty");
        Forget(request);
        return false;
    }
    const std::optional<std::string> appid = OpenApiCommon::getAppIdByPlatform(2);
    if (!appid) {
        ZKLOG(" ~ appid 为空");
        Forget(request);
        return false;
    }
    // The app id goes out as a number, so "1234" becomes 1234. strtoll stops at the first
    // character that is not a digit and gives 0 when there is no number at all.
    const long long appNumber = std::strtoll(appid->c_str(), nullptr, 10);
    // Starts as an array, not as null, so that an empty friend list is sent as the text "[]" and
    // not as "null".
    nlohmann::json friends = nlohmann::json::array();
    for (const std::string& id : openids) {
        friends.push_back({{"openid", id}, {"type", 0}});
    }
    nlohmann::json dict = {{"act", act},
                           {"openid", record->open_id},
                           {"appid", appNumber},
                           {"oauth_consumer_key", appNumber},
                           {"dst", 1001},
                           {"flag", 1},
                           {"image_url", picUrl},
                           {"src", 0},
                           {"summary", summary},
                           {"target_url", targetUrl},
                           {"title", title},
                           // Carried as one text holding the list, as the server reads it.
                           {"fopenids", friends.dump(2)}};
    if (const TokenRet* token = OpenApiFirstToken(*record, {1})) {
        dict["access_token"] = token->value;
    }
    // An extInfo that is present but empty is still put in the body, as "". sendShareToMWQuery and
    // SendMessageToMWGameCenter leave it out in that case.
    if (extInfo) {
        dict["zelkitExtInfo"] = *extInfo;
    }
    if (preview) {
        dict["previewText"] = *preview;
    }
    if (gameTag) {
        dict["game_tag"] = *gameTag;
    }
    ZKLOG(" sendShareToPeltaQuery dict == %s", ZELKITLogger::Describe(dict).c_str());
    sendQueryWithRequest(request, dict);
    return true;
}

// Shares to one platform 1 friend, under tag 6012. The picture is named by mediaId, so it must
// have been given an id before this call.
bool OpenApiHttp::sendShareToMWQuery(const std::string& title, const std::string& desc,
                                     const std::optional<std::string>& mediaTag, const std::string& fopenid,
                                     const std::string& mediaId, const std::optional<std::string>& messageExt,
                                     const std::optional<std::string>& extInfo) {
    const std::optional<LoginRet> record = OpenApiRecordOn(1);
    if (!record) {
        return false;
    }
    Platform::HttpRequest& request = getAsiHttpRequestWith("/share/mw/", 6012, 1, extInfo.value_or(""));
    if (record->open_id.empty()) {
        ZKLOG(" r~~~~~et.open_id ==empty");
        Forget(request);
        return false;
    }
    nlohmann::json dict = {{"openid", record->open_id},
                           {"fopenid", fopenid},
                           {"title", title},
                           {"description", desc},
                           {"thumb_media_id", mediaId}};
    if (const TokenRet* token = OpenApiFirstToken(*record, {3})) {
        dict["access_token"] = token->value;
    }
    if (messageExt) {
        dict["extinfo"] = *messageExt;
    }
    if (mediaTag) {
        dict["media_tag_name"] = *mediaTag;
    }
    if (extInfo && !extInfo->empty()) {
        dict["zelkitExtInfo"] = *extInfo;
    }
    sendQueryWithRequest(request, dict);
    return true;
}

// Sends a game centre message to one platform 1 friend, under tag 6019, with the reply handled
// like that of a share.
bool OpenApiHttp::SendMessageToMWGameCenter(const std::string& fopenid, const std::string& title,
                                            const std::string& content, const std::string& messageType,
                                            const std::optional<std::string>& typeInfo,
                                            const std::optional<std::string>& action,
                                            const std::optional<std::string>& extInfo) {
    const std::optional<LoginRet> record = OpenApiRecordOn(1);
    if (!record) {
        return false;
    }
    Platform::HttpRequest& request = getAsiHttpRequestWith("/share/mwgame", 6019, 1, extInfo.value_or(""));
    if (record->open_id.empty()) {
        ZKLOG(" r~~~~~et.open_id ==empty");
        Forget(request);
        return false;
    }
    const std::optional<std::string> appid = OpenApiCommon::getAppIdByPlatform(1);
    if (!appid) {
        Forget(request);
        return false;
    }
    nlohmann::json dict = {{"openid", record->open_id}, {"appid", *appid},
                           {"touser", fopenid},         {"title", title},
                           {"content", content},        {"msgtype", messageType}};
    if (const TokenRet* token = OpenApiFirstToken(*record, {3})) {
        dict["access_token"] = token->value;
    }
    // Empty typeInfo and extInfo count as not given, but action is sent as "button" whenever it is
    // present, even when empty.
    if (typeInfo && !typeInfo->empty()) {
        dict["type_info"] = *typeInfo;
    }
    if (extInfo && !extInfo->empty()) {
        dict["zelkitExtInfo"] = *extInfo;
    }
    if (action) {
        dict["button"] = *action;
    }
    sendQueryWithRequest(request, dict);
    return true;
}

// Asks for players near the given location, under tag 6014; the list arrives through
// OnLocationNotify. There is no test for platform 0 here: a missing login shows itself as an empty
// open_id, on which SignedBody gives up.
bool OpenApiHttp::sendNearbyFriendsQuery(const std::string& location) {
    LoginRet record;
    const int platform = ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    Platform::HttpRequest& request = getAsiHttpRequestWith("/relation/nearby/", 6014, platform, "");
    std::optional<nlohmann::json> body = SignedBody(record, platform, request);
    if (!body) {
        return false;
    }
    nlohmann::json& dict = *body;
    dict["platform"] = OpenApiCommon::getPlatStrByType(platform);
    dict["pf"] = "opendock_ios";
    dict["location"] = location;
    sendQueryWithRequest(request, dict);
    return true;
}

// Stores the player's location on the server, under tag 6025. A 200 reply is only logged, so the
// observer hears nothing of a success.
bool OpenApiHttp::sendSetLocationQuery(const std::string& location) {
    LoginRet record;
    const int platform = ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    if (platform == 0) {
        ZKLOG(" 没用登录");
        return false;
    }
    if (record.open_id.empty()) {
        ZKLOG(" r~~~~~et.open_id ==empty");
        return false;
    }
    // The body is complete before the request is made, so the exits above have no request to
    // Forget.
    nlohmann::json dict = {{"openid", record.open_id}};
    // A missing app id does not stop this query, the key is just left out. SignedBody treats the
    // same case as a failure.
    const std::string appid = OpenApiCommon::getAppIdByPlatform(platform).value_or("");
    if (!appid.empty()) {
        dict["appid"] = appid;
    }
    dict["locInfo"] = location;
    sendQueryWithRequest(getAsiHttpRequestWith("/relation/set_location/", 6025, platform, ""), dict);
    return true;
}

// Asks the server to drop the stored location, under tag 6017. The body from SignedBody is sent
// unchanged, as the path alone says what to do.
bool OpenApiHttp::clearLocationInfo() {
    LoginRet record;
    const int platform = ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    if (platform == 0) {
        ZKLOG(" 没有登录");
        return false;
    }
    Platform::HttpRequest& request = getAsiHttpRequestWith("/relation/clear_location/", 6017, platform, "");
    const std::optional<nlohmann::json> body = SignedBody(record, platform, request);
    if (!body) {
        return false;
    }
    sendQueryWithRequest(request, *body);
    return true;
}

// Sends the caller's dictionary as it stands, without open id or common fields, and works without
// a login, as platform is then simply passed on as given. Null means no data and sends nothing; an
// empty object is sent.
void OpenApiHttp::queryAdvertiseData(const nlohmann::json& dict) {
    if (dict.is_null()) {
        ZKLOG(" queryAdvertiseData == nil");
        return;
    }
    ZKLOG(" queryAdvertiseData =  %s", ZELKITLogger::Describe(dict).c_str());
    LoginRet record;
    const int platform = ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    sendQueryWithRequest(getAsiHttpRequestWith("/notice/gather_data/", 6035, platform, ""), dict);
}

// Posts to the notice URL, which is built from the notice app id and the notice key in force at
// this moment. The reply, under tag 6004, carries the notices that parserMSGDataWithData stores.
void OpenApiHttp::sendDeviceInfoWithDict(const nlohmann::json& dict) {
    if (dict.is_null()) {
        ZKLOG(" deviceinfo == nil");
        return;
    }
    ZKLOG(" devieinfo = %s", ZELKITLogger::Describe(dict).c_str());
    const std::optional<std::string> url = OpenApiCommon::createZELKITPushUrlByAction(
        std::string(OpenApiCommon::kNoticeAppId), OpenApiCommon::GetNoticeKey());
    ZKLOG(" ~~url = %s", ZELKITLogger::DescribeUrl(url.value_or("(null)")).c_str());
    sendQueryWithRequest(makeRequest(url.value_or(""), 6004), dict);
}

// Posts to the push server's URL exactly as configured, without the query part that the platform
// URLs get. The reply, under tag 5990, is only logged.
void OpenApiHttp::sendPushDeviceInfoWithDict(const nlohmann::json& dict) {
    if (dict.is_null()) {
        ZKLOG(" deviceinfo == nil");
        return;
    }
    ZKLOG(" devieinfo = %s", ZELKITLogger::DescribeLength(dict).c_str());
    const std::optional<std::string> url = OpenApiCommon::getPushServerUrlFromInfo();
    ZKLOG(" ~~url = %s", ZELKITLogger::DescribeUrl(url.value_or("(null)")).c_str());
    sendQueryWithRequest(makeRequest(url.value_or(""), 5990), dict);
}

// Uses the same push URL as the device report; tag 6020 is what tells the replies apart. The reply
// is only logged, whatever its status.
void OpenApiHttp::cleanAPNSBadgeNumber(const nlohmann::json& dict) {
    if (dict.is_null()) {
        return;
    }
    const std::optional<std::string> url = OpenApiCommon::getPushServerUrlFromInfo();
    ZKLOG(" ~~url = %s", ZELKITLogger::DescribeUrl(url.value_or("(null)")).c_str());
    sendQueryWithRequest(makeRequest(url.value_or(""), 6020), dict);
}

// Tells the push server about a received message, under tag 6021. As with the badge query, the
// reply ends in the log and changes no state.
void OpenApiHttp::reportReceivedMsg(const nlohmann::json& dict) {
    if (dict.is_null()) {
        ZKLOG(" reportReceivedMsg = nil");
        return;
    }
    const std::optional<std::string> url = OpenApiCommon::getPushServerUrlFromInfo();
    ZKLOG(" ~~url = %s", ZELKITLogger::DescribeUrl(url.value_or("(null)")).c_str());
    sendQueryWithRequest(makeRequest(url.value_or(""), 6021), dict);
}

// Builds the open id, token and app id part of a body for the feedback, nearby and clear-location
// queries. On failure it calls Forget on the request itself, so the caller must neither start the
// request nor forget it again.
std::optional<nlohmann::json> OpenApiHttp::SignedBody(const LoginRet& record, int platform,
                                                      Platform::HttpRequest& request) {
    if (record.open_id.empty()) {
        ZKLOG(" r~~~~~et.open_id ==empty");
        Forget(request);
        return std::nullopt;
    }
    nlohmann::json dict = {{"openid", record.open_id}};
    // Type 1 serves platform 2 and type 3 serves platform 1. A record holding only a guest's type
    // 6 token gives a body without accessToken, which is not treated as a failure.
    if (const TokenRet* token = OpenApiFirstToken(record, {1, 3})) {
        dict["accessToken"] = token->value;
    }
    const std::optional<std::string> appid = OpenApiCommon::getAppIdByPlatform(platform);
    if (!appid) {
        ZKLOG(" ~ appid 为空");
        Forget(request);
        return std::nullopt;
    }
    dict["appid"] = *appid;
    return dict;
}

void OpenApiHttp::Forget(Platform::HttpRequest& request) {
    // Kept as an address for comparing and never dereferenced in the lambda, because the request
    // may already have been dropped by the time the queue runs it.
    Platform::HttpRequest* target = &request;
    // Later, so a request is never freed inside its own callback.
    Platform::MainQueue::GetInstance().Post([this, target] {
        m_requests.remove_if(
            [target](const std::unique_ptr<Platform::HttpRequest>& r) { return r.get() == target; });
    });
}

// The reply's own header decides, not what was asked for: a reply without the marker is taken as
// plain text, even though every query asks for enciphering.
std::string OpenApiHttp::DecodeReplyBody(const Platform::HttpRequest& request) {
    const std::string& body = request.GetResponseData();
    if (request.GetResponseHeader("Content-Encrypt") != OpenApiCommon::kEncryptMarker) {
        return body;
    }
    const std::optional<std::string> plain = OpenApiCommon::decryptData(body);
    // A body that does not decipher reaches the handlers as nothing they can parse.
    return plain.value_or("");
}

void OpenApiHttp::RequestStarted(Platform::HttpRequest& request) {
    ZKLOG(" ~~~~requestStarted request.url =%s", ZELKITLogger::DescribeUrl(request.GetUrl()).c_str());
}

// Called for any completed HTTP exchange, error statuses included; failures to get a reply at all
// go to RequestFailed.
void OpenApiHttp::RequestFinished(Platform::HttpRequest& request) {
    const std::string body = DecodeReplyBody(request);
    if (request.GetResponseHeader("Content-Encrypt") == OpenApiCommon::kEncryptMarker) {
        ZKLOG(" outputoi1 length =%zu", body.size());
    }
    // Tag and status are copied out so that nothing after Forget reads the request.
    const int tag = request.GetTag();
    const int status = request.GetResponseStatusCode();
    Forget(request);
    DispatchFinished(tag, status, body);
}

// Maps each tag to its parser or, for a status other than 200, to the matching failure callback. A
// new query needs a case here and, if its failure is to be reported, one in RequestFailed as well.
void OpenApiHttp::DispatchFinished(int tag, int status, const std::string& body) {
    // Exactly 200: a 204 or a 302 counts as a failure.
    const bool ok = status == 200;
    switch (tag) {
    case 5990:
        ZKLOG(" push push push zelkitpush2_device dict ==%s",
              ZELKITLogger::Describe(OpenApiParseJson(body)).c_str());
        break;
    case 6001:
        if (ok) {
            setPeltaInfoWith(body);
        } else {
            ZKLOG(" peltalogin success but requestcode not 200");
            faileNotifyWithPlatform(2, 1002);
        }
        break;
    case 6002:
        if (ok) {
            // The number becomes the flag of the record given to the observer: 0 for a login, 2005
            // for the refresh under tag 6003.
            setMoorVinInfoWith(body, 0);
        } else {
            ZKLOG(" moorvin login failed");
            faileNotifyWithPlatform(1, -2);
        }
        break;
    case 6003:
        if (ok) {
            setMoorVinInfoWith(body, 2005);
        } else {
            ZKLOG(" moorvin refresh failed");
            faileNotifyWithPlatform(1, 2006);
        }
        break;
    case 6004:
        // Notices are fetched in the background, so a bad status is passed over without telling
        // the observer.
        if (ok) {
            parserMSGDataWithData(body);
        }
        break;
    case 6005:
        if (ok) {
            updatePfPfkeyAndRegisiterChannel(body);
        } else {
            ZKLOG(" update PfPfkey failed");
        }
        break;
    case 6006:
    case 6007:
    case 6009:
        if (ok) {
            parserRelationResultWithDict(OpenApiParseJson(body));
        } else {
            relationFailedCallBack();
        }
        break;
    case 6011:
    case 6012:
    case 6019:
        if (ok) {
            parserShareResultWithData(body);
        } else {
            shareFailedCallBack();
        }
        break;
    case 6014:
        if (ok) {
            parserLocationResultWithDict(OpenApiParseJson(body));
        } else {
            locationFailedCallBack(-5, "定位接口调用失败");
        }
        break;
    case 6015:
    case 6016:
        // Comes before the status test, so any reply counts as return code 0, even a 500; the code
        // tells whether the server answered, not whether the refresh worked. It also has to come
        // first to keep the parsing out of the measured time.
        ReportRefresh(tag == 6015, 0);
        if (ok) {
            setMoorVinInfoWith(body, 0);
        } else {
            ZKLOG(" moorvin refresh failed");
            faileNotifyWithPlatform(1, -2);
        }
        break;
    case 6017:
        if (ok) {
            parserLocationResultWithDict(OpenApiParseJson(body));
        } else {
            locationFailedCallBack(-1, "清除位置信息失败");
        }
        break;
    case 6018:
        if (ok) {
            parseFeedbackResultWithDict(OpenApiParseJson(body));
        } else {
            feedbackFailedCallBack("反馈消息接口失败");
        }
        break;
    case 6020:
        ZKLOG(" push push push clean_badge_number dict =%s",
              ZELKITLogger::Describe(OpenApiParseJson(body)).c_str());
        break;
    case 6021:
        ZKLOG(" push report dict =%s", ZELKITLogger::Describe(OpenApiParseJson(body)).c_str());
        break;
    case 6022:
        if (ok) {
            parseGuestRegisterResultWithDict(OpenApiParseJson(body));
        } else {
            // The account is reset before the observer is told, so an observer that reacts by
            // logging in again does not start from the rejected account.
            ResetGuestAccount();
            faileNotifyWithPlatform(5, 4003);
        }
        break;
    case 6023:
        if (ok) {
            parseGuestLoginResultWithDict(OpenApiParseJson(body));
        } else {
            faileNotifyWithPlatform(5, 4002);
        }
        break;
    case 6025:
        if (ok) {
            ZKLOG(" SET_LOCATION dict = %s", ZELKITLogger::Describe(OpenApiParseJson(body)).c_str());
        } else {
            locationFailedCallBack(-5, "定位接口调用失败");
        }
        break;
    case 6031:
        if (ok) {
            setCheckMWTokenInfo(body);
        } else {
            ZKLOG(" moorvin refresh failed");
            faileNotifyWithPlatform(1, -2);
        }
        break;
    case 6032:
        if (ok) {
            setCheckPeltaTokenInfo(body);
        } else {
            ZKLOG(" PELTA refresh failed");
            faileNotifyWithPlatform(2, -2);
        }
        break;
    case 6035:
        if (ok) {
            // Clearing has to come before parsing, otherwise it would wipe the data this reply
            // brings.
            AdvertisementHelper::sharedInstance().cleanAdData();
            AdvertisementHelper::sharedInstance().parserAdvertiseData(OpenApiParseJson(body));
        }
        break;
    case 6036:
        if (ok) {
            parserMWUserInfoInfoWithDict(OpenApiParseJson(body));
        } else {
            relationFailedCallBack();
        }
        break;
    default:
        ZKLOG(" requestFinished ~~~~~responseString error =%d", status);
        break;
    }
}

// Called when no HTTP reply came, for example on a timeout. The flags can differ from those for a
// bad status: tag 6002 gives 2004 here but -2 in DispatchFinished.
void OpenApiHttp::RequestFailed(Platform::HttpRequest& request) {
    ZKLOG(" requestFailed ~~~~~responseString =%d %s", request.GetErrorCode(),
          request.GetErrorMessage().c_str());
    const int tag = request.GetTag();
    const int code = request.GetErrorCode();
    Forget(request);
    switch (tag) {
    case 6001:
        faileNotifyWithPlatform(2, 1002);
        break;
    case 6002:
        faileNotifyWithPlatform(1, 2004);
        break;
    case 6003:
        faileNotifyWithPlatform(1, 2006);
        break;
    case 6006:
    case 6007:
    case 6009:
    case 6014:
    case 6036:
        relationFailedCallBack();
        break;
    case 6011:
    case 6012:
    case 6019:
        shareFailedCallBack();
        break;
    case 6015:
        // A lost connection on the first refresh is tried once more after a delay, and the
        // observer hears nothing until that attempt ends. A timeout is not retried: it is reported
        // with return code 2 and fails at once.
        if (code == Platform::HttpRequest::kConnectionFailure) {
            Platform::MainQueue::GetInstance().PostAfter(kSecondRefreshDelaySeconds,
                                                         [this] { updateMWTokenWithRefresh(6016); });
        } else if (code == Platform::HttpRequest::kTimedOut) {
            ReportRefresh(true, 2);
            faileNotifyWithPlatform(1, -2);
        } else {
            faileNotifyWithPlatform(1, -2);
        }
        break;
    case 6016:
        // The retry schedules no further attempt, so one refresh makes at most two queries. Return
        // code 1 marks this failure.
        ReportRefresh(false, 1);
        faileNotifyWithPlatform(1, -2);
        break;
    case 6017:
        locationFailedCallBack(-1, "清除位置信息调用接口网络错误");
        break;
    case 6018:
        feedbackFailedCallBack("反馈接口返回的数据错误");
        break;
    case 6020:
        ZKLOG(" failed");
        break;
    case 6022:
        // Same order as for a bad status: reset the account, then tell the observer.
        ResetGuestAccount();
        faileNotifyWithPlatform(5, 4003);
        break;
    case 6023:
        faileNotifyWithPlatform(5, 4002);
        break;
    case 6031:
        faileNotifyWithPlatform(1, -2);
        break;
    case 6032:
        faileNotifyWithPlatform(2, -2);
        break;
    default:
        // Background queries such as the notice fetch (6004), the pf update (6005) and the
        // advertisement query (6035) end here with nothing but the log line above.
        break;
    }
}

// Reports how long one refresh attempt took. The codes passed in are 0 for a reply of any status,
// 2 for a timeout of the first attempt and 1 for a failed retry.
void OpenApiHttp::ReportRefresh(bool first, int32_t returnCode) {
    // A reference, so that the reset below clears the member itself. With a start of 1000 and the
    // clock at 1003, the report carries 3.
    int64_t& start = first ? m_firstRefreshStart : m_secondRefreshStart;
    QDLAppMonitorStat stat;
    stat.interface = first ? "zkFirstRefreshTime" : "zkSecondRefreshTime";
    // Whole seconds, as the server's dashboards expect, despite the field's name.
    stat.consumedMilliseconds = static_cast<uint64_t>(OpenApiNow() - start);
    start = 0;
    stat.returnCode = returnCode;
    QDL::reportAppMonitorStat(stat);
}

// Tells the observer that a login, refresh or token check failed. The record it gets holds just
// the platform, the flag and a text: no open id and no tokens.
void OpenApiHttp::faileNotifyWithPlatform(int platform, int flag) {
    // Flag -2 leaves the current platform as it is; any other flag sets it to 0. This has to
    // happen before the observer runs, so that it sees the new state.
    if (flag != -2) {
        ZKPlatform::GetInstance()->SetCurrentPlatform(0);
    }
    // For the stored record's token check and device report; the record itself is not wanted.
    LoginRet scratch;
    ZKPlatform::GetInstance()->ZKGetLoginRecord(scratch);
    ZKPlatformObserver* observer = OpenApiObserver();
    if (observer == nullptr) {
        return;
    }
    LoginRet record;
    record.platform = platform;
    record.flag = flag;
    record.desc = "ZELKIT数据失败";
    observer->OnLoginNotify(record);
}

// Serves queries for profiles and friends. The result has no persons, and flag -1 is also what the
// parser uses when a reply lacks "ret".
void OpenApiHttp::relationFailedCallBack() {
    if (ZKPlatformObserver* observer = OpenApiObserver()) {
        RelationRet ret;
        ret.flag = -1;
        ret.desc = "Query失败";
        observer->OnRelationNotify(ret);
    }
}

void OpenApiHttp::shareFailedCallBack() {
    if (ZKPlatformObserver* observer = OpenApiObserver()) {
        ShareRet ret;
        // The platform current when the failure comes in, which need not be the one the share was
        // sent on.
        ret.platform = ZKPlatform::GetInstance()->GetCurrentPlatform();
        ret.flag = -1;
        ret.desc = "分享失败";
        observer->OnShareNotify(ret);
    }
}

// The flag tells the queries apart: -5 stands for the nearby, set-location and unreadable-reply
// cases, -1 for a failed clearing.
void OpenApiHttp::locationFailedCallBack(int flag, const std::string& desc) {
    if (ZKPlatformObserver* observer = OpenApiObserver()) {
        RelationRet ret;
        ret.flag = flag;
        ret.desc = desc;
        observer->OnLocationNotify(ret);
    }
}

void OpenApiHttp::feedbackFailedCallBack(const std::string& desc) {
    if (ZKPlatformObserver* observer = OpenApiObserver()) {
        observer->OnFeedbackNotify(-1, desc);
    }
}

// ---- Reply parsers ----

namespace {

// A reply that is no object becomes an empty one, so the field reads below find nothing and the
// login parsers end in their "msg not success" branch without a test of their own.
nlohmann::json OpenApiReplyDict(const std::string& data) {
    nlohmann::json dict = OpenApiParseJson(data);
    return dict.is_object() ? dict : nlohmann::json::object();
}

// Tells a missing or null field from one that is there. setPlatform and
// setRegisterChannelIdWithString depend on this: they keep the stored value when the field is
// missing.
std::optional<std::string> OpenApiOptText(const nlohmann::json& dict, const char* key) {
    auto it = dict.find(key);
    if (it == dict.end() || it->is_null()) {
        return std::nullopt;
    }
    return KFExtension::stringValueForKey(dict, key, "", 2);
}

// The server's switch that asks for the stored log lines at once; it applies whatever "msg" says.
void OpenApiApplyLocalLogSwitch(const nlohmann::json& dict) {
    const nlohmann::json other = KFExtension::dictionaryValueForKey(dict, "otherFuncs", nullptr);
    if (other.is_object() && KFExtension::boolValueForKey(other, "ZKLocalLogReport", false)) {
        ZKUserDefaults::SetBool("ZKLocalLogReport", true);
        AnalyticsInterface::doUploadAppLogRecords();
    }
}

} // namespace

// Handles the reply to the platform 2 login query. The stored record already exists at this point;
// the reply adds the token lifetime, permissions, channel and pf texts to it, and then the
// observer is told.
void OpenApiHttp::setPeltaInfoWith(const std::string& data) {
    const nlohmann::json dict = OpenApiReplyDict(data);
    ZKLOG(" pelta login dict = %s", ZELKITLogger::Describe(dict).c_str());
    const std::optional<std::string> msg = OpenApiOptText(dict, "msg");
    OpenApiApplyLocalLogSwitch(dict);
    // A missing "msg" compares as unequal as well, so only an explicit "success" goes on.
    if (msg != std::optional<std::string>("success")) {
        ZKLOG(" peltalogin success but msg not success");
        faileNotifyWithPlatform(2, 1002);
        return;
    }
    setPaytokenExpiredTime(KFExtension::longLongValueForKey(dict, "15004", 0));
    setPermissionWithDict(getPermission(dict));
    setRegisterChannelIdWithString(OpenApiOptText(dict, "regChannel"));
    setPlatform(2, OpenApiOptText(dict, "pf"), OpenApiOptText(dict, "pfKey"));
    if (ZKPlatformObserver* observer = OpenApiObserver()) {
        LoginRet record;
        // Loaded after the steps above, so the observer sees the expiry that
        // setPaytokenExpiredTime has just saved.
        ZKAuthRecord::LoadLoginRecord(record);
        record.desc = "PELTA授权成功";
        observer->OnLoginNotify(record);
    }
}

// Handles login and refresh replies for platform 1. Unlike the platform 2 parser, it builds the
// whole record from the reply: a field the reply leaves out becomes empty and is not filled from
// the old record.
void OpenApiHttp::setMoorVinInfoWith(const std::string& data, int flag) {
    // Set before the result is known. If "msg" is not "success", the failure call with 2004 sets
    // it back to 0.
    ZKPlatform::GetInstance()->SetCurrentPlatform(1);
    const nlohmann::json dict = OpenApiReplyDict(data);
    ZKLOG(" mw login dict = %s", ZELKITLogger::Describe(dict).c_str());
    const std::optional<std::string> msg = OpenApiOptText(dict, "msg");
    OpenApiApplyLocalLogSwitch(dict);
    if (msg != std::optional<std::string>("success")) {
        ZKLOG(" moorvin login msg not success");
        faileNotifyWithPlatform(1, 2004);
        return;
    }
    setPermissionWithDict(getPermission(dict));
    setRegisterChannelIdWithString(OpenApiOptText(dict, "regChannel"));
    LoginRet record;
    record.flag = flag;
    record.platform = 1;
    record.open_id = OpenApiOptText(dict, "openid").value_or("");
    record.desc = flag == 2005 ? "MW刷新成功" : "MW授权成功";
    record.pf = OpenApiOptText(dict, "pf").value_or("");
    record.pf_key = OpenApiOptText(dict, "pfKey").value_or("");
    const double now = Platform::WallClock::Now();
    // A lifetime in seconds, not a point in time. When it is missing, 0 puts the access token's
    // expiry 1800 seconds in the past.
    const int64_t expired = KFExtension::longLongValueForKey(dict, "expired", 0);
    // The token is treated as expired half an hour early, so it is renewed while the server still
    // takes it: a lifetime of 7200 at time 1000000 gives 1005400. The sum is made in double and
    // clamped, so a huge lifetime ends at the largest value instead of overflowing.
    record.token.push_back({3, OpenApiOptText(dict, "accessToken").value_or(""),
                            Platform::ClampedInteger<int64_t>(now + static_cast<double>(expired) - 1800.0)});
    // The reply gives no lifetime for the refresh token, so a fixed 2505600 seconds, 29 days, is
    // used.
    record.token.push_back(
        {5, OpenApiOptText(dict, "refreshToken").value_or(""), static_cast<int64_t>(now + 2505600.0)});
    // Saved before the observer is told, so an observer that sends a query at once finds the new
    // tokens in the stored record.
    if (ZKInterfaceImpl* backEnd = ZKInterfaceImpl::getLoginInstance(1)) {
        backEnd->saveLoginInfo(&record);
    }
    if (ZKCommonMethods::shouldStartAutoRefreshJob()) {
        ZELKITJobManger::sharedInstance().addJob(std::make_unique<ZELKITTokenJobs>());
    }
    if (ZKPlatformObserver* observer = OpenApiObserver()) {
        observer->OnLoginNotify(record);
    }
}

// Stores the pf texts and the channel. For platforms 1 and 2 it ends there without a callback; for
// the guest, platform 5, it also completes the login by saving the record and telling the
// observer. A reply without "success" changes nothing.
void OpenApiHttp::updatePfPfkeyAndRegisiterChannel(const std::string& data) {
    const nlohmann::json dict = OpenApiReplyDict(data);
    ZKLOG(" pfpfkey request finished dict =%s", ZELKITLogger::Describe(dict).c_str());
    if (OpenApiOptText(dict, "msg") != std::optional<std::string>("success")) {
        return;
    }
    LoginRet record;
    const int platform = ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    setRegisterChannelIdWithString(OpenApiOptText(dict, "regChannel"));
    setPlatform(platform, OpenApiOptText(dict, "pf"), OpenApiOptText(dict, "pfKey"));
    if (platform != 5) {
        return;
    }
    record.flag = 0;
    record.desc = "Guest授权成功";
    // The record was read before setPlatform stored the new texts, so they are copied into it by
    // hand. A missing text becomes empty here, while setPlatform keeps the old pair.
    record.pf = OpenApiOptText(dict, "pf").value_or("");
    record.pf_key = OpenApiOptText(dict, "pfKey").value_or("");
    ZKAuthRecord::SaveLoginRecord(record);
    if (ZKPlatformObserver* observer = OpenApiObserver()) {
        observer->OnLoginNotify(record);
    }
}

// Judges the reply by "ret", not by "msg" as the login parsers do; a missing "ret" reads as -1 and
// fails. On success the observer gets the stored record.
void OpenApiHttp::setCheckPeltaTokenInfo(const std::string& data) {
    const nlohmann::json dict = OpenApiReplyDict(data);
    ZKLOG(" pelta login dict = %s", ZELKITLogger::Describe(dict).c_str());
    if (KFExtension::intValueForKey(dict, "ret", -1) != 0) {
        ZKLOG(" PELTA checkToken failed");
        faileNotifyWithPlatform(2, -2);
        return;
    }
    LoginRet record;
    ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    if (ZKPlatformObserver* observer = OpenApiObserver()) {
        observer->OnLoginNotify(record);
    }
}

// The platform 1 counterpart of the check above. The current platform is set to 1 first and stays
// so after a failure, because flag -2 does not clear it.
void OpenApiHttp::setCheckMWTokenInfo(const std::string& data) {
    ZKPlatform::GetInstance()->SetCurrentPlatform(1);
    const nlohmann::json dict = OpenApiReplyDict(data);
    ZKLOG(" mw login dict = %s", ZELKITLogger::Describe(dict).c_str());
    if (KFExtension::intValueForKey(dict, "ret", -1) != 0) {
        ZKLOG(" moorvin checkToken failed");
        faileNotifyWithPlatform(1, -2);
        return;
    }
    LoginRet record;
    ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    if (ZKPlatformObserver* observer = OpenApiObserver()) {
        observer->OnLoginNotify(record);
    }
}

void OpenApiHttp::setPaytokenExpiredTime(int64_t seconds) {
    const int64_t stored = ZKUserDefaults::GetInteger("paytokenExpiredTime", 0);
    const bool update = (seconds > 0 && seconds != stored - 600) || (seconds <= 0 && stored == 600);
    if (!update) {
        return;
    }
    // Without a lifetime from the server, two days are used: 172800 is 48 times 3600. That case
    // gets this far only when the stored value is 600.
    const int64_t lifetime = seconds >= 1 ? seconds : 172800;
    LoginRet record;
    ZKAuthRecord::LoadLoginRecord(record);
    for (TokenRet& token : record.token) {
        if (token.type == 2) {
            // The lifetime is the server's: summed in a double, a huge one ends the expiry at the far end.
            token.expiration = Platform::ClampedInteger<int64_t>(static_cast<double>(token.expiration) +
                                                                 600.0 - static_cast<double>(stored) +
                                                                 static_cast<double>(lifetime));
        }
    }
    ZKAuthRecord::SaveLoginRecord(record);
    ZKUserDefaults::SetInteger("paytokenExpiredTime", lifetime);
}

// Merges both groups into one object, the later group winning: "A": 1 in "funcs" and "A": 0 in
// "otherFuncs" gives 0. A missing group is skipped, so the result may be empty but is still an
// object, as setPermissionWithDict demands.
nlohmann::json OpenApiHttp::getPermission(const nlohmann::json& reply) {
    nlohmann::json grants = nlohmann::json::object();
    for (const char* key : {"funcs", "otherFuncs"}) {
        const nlohmann::json part = KFExtension::dictionaryValueForKey(reply, key, nullptr);
        if (part.is_object()) {
            for (auto it = part.begin(); it != part.end(); ++it) {
                grants[it.key()] = it.value();
            }
        }
    }
    return grants;
}

void OpenApiHttp::setPermissionWithDict(const nlohmann::json& grants) {
    if (!grants.is_object()) {
        ZKLOG(" permisssion json error");
        return;
    }
    PermissionDBHeper* permissions = PermissionDBHeper::shareInstance();
    // The seven known permissions are set to 0 before the grants go in, so one that the server no
    // longer names is withdrawn instead of keeping its old value. A reply that grants just
    // ZKLoginPelta leaves the other six at 0. Reversing the two updates would wipe the new grants.
    nlohmann::json zeroed = nlohmann::json::object();
    for (const char* name : {"ZKLoginPelta", "ZKLoginMW", "ZKSendToPelta", "ZKSendToMoorvin",
                             "ZKSendToMoorvinWithPhoto", "ZKRefreshMWToken", "ZKPushZELKIT"}) {
        zeroed[name] = 0;
    }
    if (!permissions->updateWith(zeroed)) {
        ZKLOG(" permission before insert failed");
    }
    if (!permissions->updateWith(grants)) {
        ZKLOG(" permission insert failed!!!");
    }
}

// The two texts belong together, so if either is missing neither is stored and the old pair stays.
void OpenApiHttp::setPlatform(int platform, const std::optional<std::string>& pf,
                              const std::optional<std::string>& pfKey) {
    if (!pf || !pfKey) {
        ZKLOG(" set pf and pfkey dict == nil");
        return;
    }
    const nlohmann::json update = {{"pf", *pf}, {"pfKey", *pfKey}};
    if (platform == 2) {
        PeltaDBHelper::shareInstance()->updateWith(update);
    } else if (platform == 5) {
        GuestDBHelper::shareInstance()->updateWith(update);
    } else if (platform == 1) {
        MWDBHelper::shareInstance()->updateWith(update);
    }
    // Written for every platform, even one with no table above, so these two values are those of
    // the latest successful update.
    ZKUserDefaults::SetText("ZK_PF", *pf);
    ZKUserDefaults::SetText("ZK_PfKey", *pfKey);
}

// A missing channel keeps the one already set; an empty text that is present replaces it.
void OpenApiHttp::setRegisterChannelIdWithString(const std::optional<std::string>& channel) {
    if (!channel) {
        ZKLOG(" register channelId == nil");
        return;
    }
    ZKPlatform::GetInstance()->SetRegisterChannelId(*channel);
}

// Turns one person entry into a PersonInfo and adds it to the result. An entry that is no object
// is skipped without a trace, so a list with bad entries gives fewer persons instead of a failure.
void OpenApiHttp::parserPersonInfoWithDict(const nlohmann::json& person, RelationRet* ret) {
    if (!person.is_object() || ret == nullptr) {
        return;
    }
    PersonInfo info;
    info.gender = KFExtension::stringValueForKey(person, "gender", "", 2);
    info.nickName = KFExtension::stringValueForKey(person, "nickName", "", 2);
    info.city = KFExtension::stringValueForKey(person, "city", "", 2);
    info.provice = KFExtension::stringValueForKey(person, "provice", "", 2);
    info.openId = KFExtension::stringValueForKey(person, "openid", "", 2);
    info.lang = KFExtension::stringValueForKey(person, "language", "", 2);
    info.country = KFExtension::stringValueForKey(person, "country", "", 2);
    info.gpsCity = KFExtension::stringValueForKey(person, "gpsCity", "", 2);
    // A number under "sex" overrides the "gender" text read above: 2 gives female, any other value
    // but 0 gives male. With 0 or no number the text stays.
    const int sex = KFExtension::intValueForKey(person, "sex", 0);
    if (sex == 2) {
        info.gender = "女";
    } else if (sex != 0) {
        info.gender = "男";
    }
    // Three picture forms are tried in order. A "figureurl_pelta" of "p/" gives "p/40" for small
    // and middle and "p/100" for large; a "picture" of "p" gives "p/46", "p/96" and "p/132";
    // otherwise the complete links in "picture40" and "picture100" are taken, with middle
    // repeating small.
    const std::string a = KFExtension::stringValueForKey(person, "figureurl_pelta", "", 2);
    const std::string b = KFExtension::stringValueForKey(person, "picture", "", 2);
    if (!a.empty()) {
        info.pictureSmall = a + "40";
        info.pictureMiddle = a + "40";
        info.pictureLarge = a + "100";
    } else if (!b.empty()) {
        info.pictureSmall = b + "/46";
        info.pictureMiddle = b + "/96";
        info.pictureLarge = b + "/132";
    } else {
        info.pictureSmall = KFExtension::stringValueForKey(person, "picture40", "", 2);
        info.pictureMiddle = info.pictureSmall;
        info.pictureLarge = KFExtension::stringValueForKey(person, "picture100", "", 2);
    }
    // A reply that does not say counts as a friend, since friend lists may leave the field out.
    info.isFriend = KFExtension::boolValueForKey(person, "is_friend", true) ? 1 : 0;
    // Can be true only after the last of the three forms, as the other two add a suffix. It fills
    // the small picture alone; middle and large stay as they are.
    if (info.pictureSmall.empty()) {
        info.pictureSmall = KFExtension::stringValueForKey(person, "peltapicture", "", 2);
    }
    info.distance = KFExtension::intValueForKey(person, "distance", 0);
    ret->persons.push_back(info);
}

// Renames the fields of this reply to the names parserPersonInfoWithDict reads and lets it do the
// work. The changes are made on a copy.
void OpenApiHttp::parserMWUserInfoInfoWithDict(const nlohmann::json& person, RelationRet* ret) {
    if (!person.is_object() || ret == nullptr) {
        return;
    }
    nlohmann::json renamed = person;
    // With the text removed, gender comes from "sex" alone. The open id is removed too, and is set
    // from the login record below.
    renamed.erase("gender");
    renamed.erase("openid");
    renamed["nickName"] = KFExtension::stringValueForKey(person, "nickname", "", 2);
    // "provice" is the spelling the shared parser looks up, so this key must keep it.
    renamed["provice"] = KFExtension::stringValueForKey(person, "province", "", 2);
    parserPersonInfoWithDict(renamed, ret);
    LoginRet record;
    if (ZKPlatform::GetInstance()->ZKGetLoginRecord(record) == 1 && !record.open_id.empty()) {
        // back() has an element here: renamed is an object and ret is not null, so the call above
        // has added exactly one person. Without a platform 1 login the open id stays empty.
        ret->persons.back().openId = record.open_id;
    }
}

// Handles profile and friend replies alike. A reply with a "ret" other than 0 still reaches
// OnRelationNotify, with the server's flag and text and no persons.
void OpenApiHttp::parserRelationResultWithDict(const nlohmann::json& dict) {
    if (!dict.is_object()) {
        relationFailedCallBack();
        return;
    }
    RelationRet ret;
    ret.flag = KFExtension::intValueForKey(dict, "ret", -1);
    ret.desc = KFExtension::stringValueForKey(dict, "msg", "", 2);
    ret.extInfo = KFExtension::stringValueForKey(dict, "zelkitExtInfo", "", 2);
    if (ret.flag == 0) {
        const nlohmann::json lists = KFExtension::arrayValueForKey(dict, "lists", nullptr);
        // Without a "lists" array the reply itself is read as one person, which is how a profile
        // comes. An empty array gives no persons.
        if (!lists.is_array()) {
            parserPersonInfoWithDict(dict, &ret);
        } else {
            for (const auto& person : lists) {
                parserPersonInfoWithDict(person, &ret);
            }
        }
    }
    if (ZKPlatformObserver* observer = OpenApiObserver()) {
        observer->OnRelationNotify(ret);
    }
}

// Takes a whole reply, whereas the two-argument form takes one person and a result to fill. This
// reply has no list: the person's fields stand beside "ret" and "msg".
void OpenApiHttp::parserMWUserInfoInfoWithDict(const nlohmann::json& dict) {
    if (!dict.is_object()) {
        relationFailedCallBack();
        return;
    }
    RelationRet ret;
    ret.flag = KFExtension::intValueForKey(dict, "ret", -1);
    ret.desc = KFExtension::stringValueForKey(dict, "msg", "", 2);
    ret.extInfo = KFExtension::stringValueForKey(dict, "zelkitExtInfo", "", 2);
    if (ret.flag == 0) {
        parserMWUserInfoInfoWithDict(dict, &ret);
    }
    if (ZKPlatformObserver* observer = OpenApiObserver()) {
        observer->OnRelationNotify(ret);
    }
}

// Reads replies in the same shape as parserRelationResultWithDict but answers through
// OnLocationNotify, for both the nearby and the clear-location query.
void OpenApiHttp::parserLocationResultWithDict(const nlohmann::json& dict) {
    if (!dict.is_object()) {
        locationFailedCallBack(-5, "定位接口返回的数据错误");
        return;
    }
    RelationRet ret;
    ret.flag = KFExtension::intValueForKey(dict, "ret", -1);
    ret.desc = KFExtension::stringValueForKey(dict, "msg", "", 2);
    ret.extInfo = KFExtension::stringValueForKey(dict, "zelkitExtInfo", "", 2);
    if (ret.flag == 0) {
        const nlohmann::json lists = KFExtension::arrayValueForKey(dict, "lists", nullptr);
        if (!lists.is_array()) {
            parserPersonInfoWithDict(dict, &ret);
        } else {
            for (const auto& person : lists) {
                parserPersonInfoWithDict(person, &ret);
            }
        }
    }
    if (ZKPlatformObserver* observer = OpenApiObserver()) {
        observer->OnLocationNotify(ret);
    }
}

// Serves all three share queries. A reply that is no object fails with -1; otherwise the server's
// own flag is passed on, so OnShareNotify does not by itself mean success.
void OpenApiHttp::parserShareResultWithData(const std::string& data) {
    const nlohmann::json dict = OpenApiParseJson(data);
    ZKLOG(" parserShareResult dict ==%s", ZELKITLogger::DescribeLength(dict).c_str());
    if (!dict.is_object()) {
        shareFailedCallBack();
        return;
    }
    ZKPlatformObserver* observer = OpenApiObserver();
    if (observer == nullptr) {
        return;
    }
    ShareRet ret;
    ret.platform = ZKPlatform::GetInstance()->GetCurrentPlatform();
    ret.flag = KFExtension::intValueForKey(dict, "ret", -1);
    ret.desc = KFExtension::stringValueForKey(dict, "msg", "", 2);
    ret.extInfo = KFExtension::stringValueForKey(dict, "zelkitExtInfo", "", 2);
    observer->OnShareNotify(ret);
}

// Passes on the server's flag and text; -1 stands for a missing "ret", the same value a failed
// query gives.
void OpenApiHttp::parseFeedbackResultWithDict(const nlohmann::json& dict) {
    if (!dict.is_object()) {
        feedbackFailedCallBack("反馈接口返回的数据错误");
        return;
    }
    if (ZKPlatformObserver* observer = OpenApiObserver()) {
        observer->OnFeedbackNotify(KFExtension::intValueForKey(dict, "ret", -1),
                                   KFExtension::stringValueForKey(dict, "msg", "", 2));
    }
}

// Stores the notices of a reply, removes those withdrawn and then those expired. All of it is
// skipped without a callback when "ret" is not 0 or "sendTime" is missing, as the send time is
// needed for the rows and for the expiry.
void OpenApiHttp::parserMSGDataWithData(const std::string& data) {
    const nlohmann::json dict = OpenApiReplyDict(data);
    ZKLOG(" 从服务器收到的公告消息内容 ==%s", ZELKITLogger::Describe(dict).c_str());
    const std::optional<std::string> sendTime = OpenApiOptText(dict, "sendTime");
    const std::string appid = KFExtension::stringValueForKey(dict, "appid", "", 2);
    if (KFExtension::intValueForKey(dict, "ret", -1) != 0 || !sendTime) {
        return;
    }
    ZELKITJobManger::sharedInstance().addJob(std::make_unique<ZELKITAnnouncementJob>());
    setMsgDataWithArray(KFExtension::arrayValueForKey(dict, "list", nullptr), *sendTime, appid);
    // Comes after the insert, so a notice that stands in both lists ends up deleted.
    setInvalidMsgDataWithArray(KFExtension::arrayValueForKey(dict, "invalidMsgid", nullptr));
    // Expiry is judged by the server's send time, not the device's clock, so a wrongly set device
    // does not drop notices that still run.
    PushHelper::sharedInstance().cleanExpiredMSGWithCurrentTime(Platform::ClampedInteger<int64_t>(*sendTime));
}

// Turns the notice list into database rows. sendTime and appid come from the reply as a whole: the
// first becomes every row's update time, the second stands in where a notice names no app id.
void OpenApiHttp::setMsgDataWithArray(const nlohmann::json& list, const std::string& sendTime,
                                      const std::string& appid) {
    if (!list.is_array() || list.empty()) {
        return;
    }
    // A reply holds hundreds of notices: they are written together in one transaction.
    std::vector<nlohmann::json> rows;
    for (const auto& item : list) {
        // A bad entry is passed over and the rest of the list is still stored.
        if (!item.is_object() || item.empty()) {
            continue;
        }
        std::string itemAppid = KFExtension::stringValueForKey(item, "appid", "", 2);
        if (itemAppid.empty()) {
            itemAppid = appid;
        }
        const std::string msgid = KFExtension::stringValueForKey(item, "msgid", "", 2);
        nlohmann::json row = {
            {"appid", itemAppid},
            {"messageId", msgid},
            {"messageContent", KFExtension::stringValueForKey(item, "msgContent", "", 2)},
            {"messageUrl", KFExtension::stringValueForKey(item, "msgUrl", "", 2)},
            {"messageTitle", KFExtension::stringValueForKey(item, "title", "", 2)},
            {"noticeType", KFExtension::intValueForKey(item, "noticeType", -1)},
            {"beginTime",
             Platform::ClampedInteger<int64_t>(KFExtension::stringValueForKey(item, "beginTime", "", 2))},
            {"endTime",
             Platform::ClampedInteger<int64_t>(KFExtension::stringValueForKey(item, "endTime", "", 2))},
            {"updateTime", Platform::ClampedInteger<int64_t>(sendTime)},
            {"openId", KFExtension::stringValueForKey(item, "openid", "", 2)},
            {"scene", KFExtension::stringValueForKey(item, "scene", "", 2)},
            {"contentType", KFExtension::intValueForKey(item, "contentType", 0)},
            {"contentUrl", KFExtension::stringValueForKey(item, "contentUrl", "", 2)}};
        ZKLOG(" msg insert dictData ==%s", ZELKITLogger::Describe(row).c_str());
        const nlohmann::json pictures = KFExtension::arrayValueForKey(item, "picUrlList", nullptr);
        // Pictures are fetched for content type 1 alone and are tied to the notice by its message
        // id. The row itself does not hold the picture list.
        if (row["contentType"] == 1 && pictures.is_array() && !pictures.empty()) {
            ZELKITImgManger::sharedImgManger().addList(pictures, msgid);
        }
        // The row is moved away here, so the log line and the content type test have to come
        // first.
        rows.push_back(std::move(row));
    }
    for (bool stored : MessageDBHelper::shareInstance()->insertAll(rows)) {
        if (!stored) {
            ZKLOG(" messagedbhelper insert dictdata failed");
        }
    }
}

// Removes the pictures and the database row of each notice the server has withdrawn. A failed
// delete is logged and the loop goes on.
void OpenApiHttp::setInvalidMsgDataWithArray(const nlohmann::json& list) {
    if (!list.is_array() || list.empty()) {
        return;
    }
    for (const auto& item : list) {
        if (!item.is_object()) {
            continue; // only dictionaries name a notice
        }
        ZELKITImgManger::sharedImgManger().cleanPicInfo(item);
        if (!MessageDBHelper::shareInstance()->deleteWith(
                {{"messageId", KFExtension::stringValueForKey(item, "invalidMsgid", "", 2)}})) {
            ZKLOG(" messagedbhelper delete msgid failed");
        }
    }
}

namespace {

// The text under `key`; anything that is not a text counts as empty.
std::string OpenApiGuestText(const nlohmann::json& dict, const char* key) {
    // No conversion is made: a guest id sent as the number 12345 reads as empty, and the register
    // parser then reports a failure.
    auto it = dict.find(key);
    return it != dict.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The server's value is handed on as it came, whatever its JSON type. Only a missing key gives the
// fallback of one day from now, 86400 seconds.
nlohmann::json OpenApiGuestExpiration(const nlohmann::json& dict) {
    auto it = dict.find("expiration");
    if (it != dict.end()) {
        return *it;
    }
    return static_cast<int64_t>(Platform::WallClock::Now() + 86400.0);
}

// Does nothing when the platform 5 back end is null or of another type, since the cast then gives
// null.
void OpenApiGuestDidLogin(const std::string& guestId, const std::string& token,
                          const nlohmann::json& expiration) {
    if (auto* guest = dynamic_cast<GuestInterface*>(ZKInterfaceImpl::getLoginInstance(5))) {
        guest->guestDidLogin(guestId, token, expiration);
    }
}

} // namespace

// A good reply leads to no callback here: the account goes to guestDidLogin, and the observer
// hears of the login when a pf update for platform 5 succeeds. Failures are reported at once with
// 4003.
void OpenApiHttp::parseGuestRegisterResultWithDict(const nlohmann::json& dict) {
    if (!dict.is_object()) {
        ResetGuestAccount();
        faileNotifyWithPlatform(5, 4003);
        return;
    }
    const std::string guestId = OpenApiGuestText(dict, "guestid");
    const std::string token = OpenApiGuestText(dict, "accessToken");
    // An unusable reply fails whether or not an observer listens.
    if (guestId.empty() || token.empty()) {
        faileNotifyWithPlatform(5, 4003);
        return;
    }
    OpenApiGuestDidLogin(guestId, token, OpenApiGuestExpiration(dict));
}

// Like the register parser, but failures carry 4002 and leave the guest account as it is, so the
// same account can be tried again.
void OpenApiHttp::parseGuestLoginResultWithDict(const nlohmann::json& dict) {
    if (!dict.is_object()) {
        faileNotifyWithPlatform(5, 4002);
        return;
    }
    std::string guestId = OpenApiGuestText(dict, "guestid");
    // The reply may leave out the id, as the one sent with the query is still in the keychain. A
    // missing token has no such stand-by and fails the login.
    if (guestId.empty()) {
        guestId = GetGuestIdFromKeychain();
    }
    const std::string token = OpenApiGuestText(dict, "accessToken");
    if (guestId.empty() || token.empty()) {
        faileNotifyWithPlatform(5, 4002);
        return;
    }
    OpenApiGuestDidLogin(guestId, token, OpenApiGuestExpiration(dict));
}
