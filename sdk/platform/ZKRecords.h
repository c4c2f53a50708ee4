#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The platform SDK's records and vocabularies, as its observer and facade hand them over.

// Platform numbers of the records and the facade.
enum ePlatform { ePlatform_None = 0, ePlatform_MW = 1, ePlatform_Pelta = 2, ePlatform_Guest = 5 };

// Token types.
enum eTokenType {
    eToken_PeltaAccess = 1,
    eToken_PeltaPay = 2,
    eToken_MWAccess = 3,
    eToken_MWCode = 4,
    eToken_MWRefresh = 5,
    eToken_GuestAccess = 6,
};

// Kinds of notices: shown as an alert, as a scrolling line, or (queries only) both.
enum eMSG_NOTICETYPE { eMSG_NOTICETYPE_ALERT = 0, eMSG_NOTICETYPE_SCROLL = 1, eMSG_NOTICETYPE_ALL = 2 };

// Result flags.
enum eFlag {
    eFlag_Succ = 0,
    eFlag_Error = -1,
    eFlag_LocalAuthFailed = -2,
    eFlag_LocationFailed = -4,
    eFlag_NearbyLocationFailed = -5,
    eFlag_NotInGuestMode = -7,
    eFlag_Pelta_NoAccessToken = 1000,
    eFlag_Pelta_UserCancel = 1001,
    eFlag_Pelta_LoginFail = 1002,
    eFlag_Pelta_NetErr = 1003,
    eFlag_Pelta_NotInstall = 1004,
    eFlag_Pelta_NotSupportApi = 1005,
    eFlag_Pelta_AccessTokenExpired = 1006,
    eFlag_Pelta_PayTokenExpired = 1007,
    // The messenger-A SDK refused a share; its send results 6, 3, 4, 5 give 1008 to 1011 in that order.
    eFlag_Pelta_SendFailed = 1008,
    eFlag_MW_NotInstall = 2000,
    eFlag_MW_NotSupportApi = 2001,
    eFlag_MW_UserCancel = 2002,
    eFlag_MW_UserDeny = 2003,
    eFlag_MW_LoginFail = 2004,
    eFlag_MW_RefreshSucc = 2005,
    eFlag_MW_RefreshFail = 2006,
    eFlag_MW_AccessTokenExpired = 2007,
    eFlag_MW_RefreshTokenExpired = 2008,
    eFlag_UrlLoginFail = 3001,
    eFlag_UrlLoginSucc = 3002,
    eFlag_NeedSelectAccount = 3003,
    eFlag_AccountRefresh = 3004,
    eFlag_Guest_AccessTokenExpired = 4001,
    eFlag_Guest_LoginFail = 4002,
    eFlag_Guest_RegisterFail = 4003,
};

struct TokenRet {
    int32_t type = 0;
    std::string value;
    // Unix seconds at which the token stops being valid.
    int64_t expiration = 0;
};

// The login record; also the row of the stored login tables.
struct LoginRet {
    int32_t flag = eFlag_Error;
    std::string desc;
    int32_t platform = ePlatform_None;
    std::string open_id;
    std::vector<TokenRet> token;
    std::string user_id;
    std::string pf;
    std::string pf_key;
};

struct ShareRet {
    int32_t platform = 0;
    int32_t flag = 0;
    std::string desc;
    std::string extInfo;
};

struct KVPair {
    std::string key;
    std::string value;
};

// The app was opened by a messenger or by a URL.
struct WakeupRet {
    int32_t flag = 0;
    int32_t platform = 0;
    std::string media_tag_name;
    std::string open_id;
    std::string desc;
    std::string lang;
    std::string country;
    std::string messageExt;
    std::vector<KVPair> extInfo;
};

struct PersonInfo {
    std::string nickName;
    std::string openId;
    std::string gender;
    std::string pictureSmall;
    std::string pictureMiddle;
    std::string pictureLarge;
    std::string provice;
    std::string city;
    bool isFriend = false;
    int32_t distance = 0;
    std::string lang;
    std::string country;
    std::string gpsCity;
};

struct RelationRet {
    int32_t flag = 0;
    std::string desc;
    std::vector<PersonInfo> persons;
    std::string extInfo;
};

struct LocationRet {
    int32_t flag = 0;
    std::string desc;
    double longitude = 0.0;
    double latitude = 0.0;
};

struct PicInfo {
    int32_t screen_dir = 0;
    std::string pic_path;
    std::string hash_value;
};

// One stored notice.
struct NoticeInfo {
    std::string msg_id;
    std::string open_id;
    std::string msg_url;
    int32_t msg_type = 0;
    std::string msg_scene;
    std::string start_time;
    std::string end_time;
    int32_t content_type = 0;
    std::string content_url;
    std::vector<PicInfo> picArray;
    std::string msg_title;
    std::string msg_content;
};
