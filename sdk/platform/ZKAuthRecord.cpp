#include "sdk/platform/ZKAuthRecord.h"

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/WallClock.h"
#include "sdk/platform/GuestCredentials.h"
#include "sdk/platform/GuestDBHelper.h"
#include "sdk/platform/KFExtension.h"
#include "sdk/platform/MWDBHelper.h"
#include "sdk/platform/PeltaDBHelper.h"
#include "sdk/platform/PermissionDBHeper.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKInterfaceImpl.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKUserDefaults.h"
#include "sdk/push/YQMPush.h"

#include <nlohmann/json.hpp>

namespace {

int64_t AuthRecordNow() {
    return static_cast<int64_t>(Platform::WallClock::Now());
}

nlohmann::json NewestRowOf(ZELKITDBHelper* helper) {
    const nlohmann::json rows = helper->query("", nullptr, {{"by", "updateTime"}, {"type", "desc"}});
    return rows.is_array() && !rows.empty() ? rows[0] : nlohmann::json();
}

bool TokenUsable(const TokenRet& token, int64_t now) {
    return !token.value.empty() && now <= token.expiration;
}

} // namespace

int ZKAuthRecord::LoadLoginRecord(LoginRet& record) {
    switch (ZKPlatform::GetInstance()->GetCurrentPlatform()) {
    case ePlatform_MW:
        return loadMWLoginInfo(record);
    case ePlatform_Pelta:
        return loadPeltaLoginInfo(record);
    case ePlatform_Guest:
        return loadGuestLoginInfo(record);
    default:
        return 0;
    }
}

int ZKAuthRecord::loadMWLoginInfo(LoginRet& record) {
    const nlohmann::json row = NewestRowOf(MWDBHelper::shareInstance());
    if (row.is_object()) {
        ZKLOG(" MW query dict ==%s", ZELKITLogger::Describe(row).c_str());
        LoginRetFromDict(row, record);
    }
    return record.platform;
}

int ZKAuthRecord::loadPeltaLoginInfo(LoginRet& record) {
    const nlohmann::json row = NewestRowOf(PeltaDBHelper::shareInstance());
    if (row.is_object()) {
        ZKLOG(" Pelta query dict ==%s", ZELKITLogger::Describe(row).c_str());
        LoginRetFromDict(row, record);
    }
    return record.platform;
}

int ZKAuthRecord::loadGuestLoginInfo(LoginRet& record) {
    const nlohmann::json row = NewestRowOf(GuestDBHelper::shareInstance());
    if (row.is_object()) {
        ZKLOG(" Guest query dict ==%s", ZELKITLogger::Describe(row).c_str());
        LoginRetFromDict(row, record);
    }
    const std::string guestId = GetGuestIdFromKeychain();
    if (record.open_id.empty() && !guestId.empty()) {
        record.open_id = guestId;
    }
    for (const TokenRet& token : record.token) {
        if (token.type == eToken_GuestAccess) {
            if (!token.value.empty()) {
                return record.platform;
            }
            break;
        }
    }
    const std::string stored = GetGuestTokenFromKeychain();
    if (!stored.empty()) {
        record.token.push_back({eToken_GuestAccess, stored, AuthRecordNow() + 86400});
        record.flag = eFlag_Succ;
    }
    record.platform = ePlatform_Guest;
    SaveLoginRecord(record);
    return ePlatform_Guest;
}

bool ZKAuthRecord::SaveLoginRecord(const LoginRet& record) {
    const nlohmann::json row = LoginRetToDict(record);
    ZKLOG(" !!insert login ==  %s", ZELKITLogger::Describe(row).c_str());
    ZELKITDBHelper* helper =
        record.platform == ePlatform_Guest   ? static_cast<ZELKITDBHelper*>(GuestDBHelper::shareInstance())
        : record.platform == ePlatform_Pelta ? static_cast<ZELKITDBHelper*>(PeltaDBHelper::shareInstance())
        : record.platform == ePlatform_MW    ? static_cast<ZELKITDBHelper*>(MWDBHelper::shareInstance())
                                             : nullptr;
    bool saved = false;
    if (helper != nullptr && helper->insert(row)) {
        ZKPlatform::GetInstance()->SetCurrentPlatform(record.platform);
        saved = true;
    }
    if (Platform::AppInfo::GetInstance().GetValue("ZELKIT_PUSH_SWITCH") == "ON" &&
        !CheckPermission("ZKPushZELKIT")) {
        YQMPush::setAccount(record.open_id);
        const std::string token = ZKUserDefaults::GetText("YQDeviceToken").value_or("");
        if (!token.empty()) {
            const int32_t platform = record.platform;
            YQMPush::registerDevice(
                token,
                [platform] {
                    ZELKITLogger::sharedInstance().zelkitLog("%s*** YQMPush registerDeviceSucceeded",
                                                             "registerDeviceSuccess");
                    if (platform == ePlatform_MW) {
                        YQMPush::delTag("Pelta");
                        YQMPush::setTag("MW");
                    } else if (platform == ePlatform_Pelta) {
                        YQMPush::delTag("MW");
                        YQMPush::setTag("Pelta");
                    }
                },
                [] {
                    ZELKITLogger::sharedInstance().zelkitLog("%s*** YQMPush registerDeviceFailed",
                                                             "registerDeviceFailure");
                });
        }
    }
    return saved;
}

bool ZKAuthRecord::CheckPermission(const char* name) {
    if (name == nullptr) {
        return false;
    }
    const nlohmann::json rows = PermissionDBHeper::shareInstance()->query("", nullptr, nullptr);
    if (!rows.is_array() || rows.empty()) {
        return true;
    }
    const nlohmann::json& row = rows[0];
    ZKLOG(" dictPer = %s", ZELKITLogger::Describe(row).c_str());
    if (KFExtension::boolValueForKey(row, name, false) && !ZKUserDefaults::GetBool("allPermissionDeny")) {
        return true;
    }
    ZKLOG(" %s无权限", name);
    return false;
}

nlohmann::json ZKAuthRecord::LoginRetToDict(const LoginRet& record) {
    nlohmann::json row = {{"openId", record.open_id},
                          {"pf", record.pf},
                          {"pfKey", record.pf_key},
                          {"flag", record.flag},
                          {"platform", record.platform}};
    const TokenRet* access = nullptr;
    const TokenRet* refresh = nullptr;
    const TokenRet* pay = nullptr;
    for (const TokenRet& token : record.token) {
        if (token.type == eToken_PeltaAccess || token.type == eToken_MWAccess ||
            token.type == eToken_GuestAccess) {
            access = &token;
        } else if (token.type == eToken_MWRefresh) {
            refresh = &token;
        } else if (token.type == eToken_PeltaPay) {
            pay = &token;
        }
    }
    row["accessTokenType"] = access != nullptr ? access->type : -1;
    row["accessTokenValue"] = access != nullptr ? access->value : "";
    row["accessTokenExpiration"] = access != nullptr ? access->expiration : int64_t{-1};
    row["updateTime"] = AuthRecordNow();
    if (refresh != nullptr && !refresh->value.empty()) {
        row["refreshTokenValue"] = refresh->value;
        row["refreshTokenExpiration"] = refresh->expiration;
        row["refreshTokenType"] = refresh->type;
    }
    if (pay != nullptr && !pay->value.empty()) {
        row["payTokenValue"] = pay->value;
        row["payTokenExpiration"] = pay->expiration;
        row["payTokenType"] = pay->type;
    }
    return row;
}

void ZKAuthRecord::LoginRetFromDict(const nlohmann::json& row, LoginRet& record) {
    using namespace KFExtension;
    record.open_id = stringValueForKey(row, "openId", "", kStringTrim);
    record.pf = stringValueForKey(row, "pf", "", kStringTrim);
    record.pf_key = stringValueForKey(row, "pfKey", "", kStringTrim);
    record.flag = intValueForKey(row, "flag", 0);
    record.platform = intValueForKey(row, "platform", 0);
    // Expirations are read whole: times after 2038 do not fit 32 bits.
    record.token.push_back({intValueForKey(row, "accessTokenType", 0),
                            stringValueForKey(row, "accessTokenValue", "", kStringAsStored),
                            longLongValueForKey(row, "accessTokenExpiration", 0)});
    const std::string refresh = stringValueForKey(row, "refreshTokenValue", "", kStringAsStored);
    if (!refresh.empty()) {
        record.token.push_back({intValueForKey(row, "refreshTokenType", 0), refresh,
                                longLongValueForKey(row, "refreshTokenExpiration", 0)});
    }
    const std::string pay = stringValueForKey(row, "payTokenValue", "", kStringAsStored);
    if (!pay.empty()) {
        record.token.push_back(
            {intValueForKey(row, "payTokenType", 0), pay, longLongValueForKey(row, "payTokenExpiration", 0)});
    }
}

bool ZKAuthRecord::IsLoginRecordValid(LoginRet& record) {
    const int64_t now = AuthRecordNow();
    bool valid = false;
    if (record.platform == ePlatform_MW) {
        for (const TokenRet& token : record.token) {
            if (token.type == eToken_MWAccess) {
                if (TokenUsable(token, now)) {
                    valid = true;
                } else {
                    record.flag = eFlag_MW_AccessTokenExpired;
                }
            } else if (token.type == eToken_MWRefresh) {
                if (TokenUsable(token, now)) {
                    valid = true;
                } else {
                    record.flag = eFlag_MW_RefreshTokenExpired;
                }
                break;
            }
        }
    } else if (record.platform == ePlatform_Pelta) {
        for (const TokenRet& token : record.token) {
            if (token.type == eToken_PeltaPay) {
                if (TokenUsable(token, now)) {
                    valid = true;
                } else {
                    record.flag = eFlag_Pelta_PayTokenExpired;
                }
            } else if (token.type == eToken_PeltaAccess) {
                if (TokenUsable(token, now)) {
                    valid = true;
                } else {
                    record.flag = eFlag_Pelta_AccessTokenExpired;
                }
                break;
            }
        }
    } else if (record.platform == ePlatform_Guest) {
        for (const TokenRet& token : record.token) {
            if (token.type == eToken_GuestAccess) {
                if (TokenUsable(token, now)) {
                    valid = true;
                } else {
                    record.flag = eFlag_Guest_AccessTokenExpired;
                }
                break;
            }
        }
    }
    return valid;
}

void ZKAuthRecord::CheckLoginRecord(LoginRet& record) {
    if (IsLoginRecordValid(record) && !record.open_id.empty()) {
        ZKInterfaceImpl::UploadDeviceInfo(record.open_id);
    }
}

bool ZKAuthRecord::IsSamePayToken(const LoginRet& a, const LoginRet& b) {
    if (a.open_id != b.open_id) {
        return false;
    }
    auto payOf = [](const LoginRet& record) -> const TokenRet* {
        for (const TokenRet& token : record.token) {
            if (token.type == eToken_PeltaPay) {
                return &token;
            }
        }
        return nullptr;
    };
    const TokenRet* x = payOf(a);
    const TokenRet* y = payOf(b);
    if (x == nullptr || y == nullptr) {
        return x == y;
    }
    return x->value == y->value;
}
