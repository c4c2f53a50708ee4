#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The platform SDK's records, as its observer and facade hand them over.

// Login flags the shell tests.
enum eFlag {
    eFlag_Succ = 0,
    eFlag_Pelta_NotInstall = 1000,
    eFlag_Pelta_UserCancel = 1001,
    eFlag_Pelta_AccessTokenExpired = 1006,
    eFlag_Pelta_PayTokenExpired = 1007,
    eFlag_MW_NotInstall = 2000,
    eFlag_MW_RefreshTokenSucc = 2005,
    eFlag_MW_AccessTokenExpired = 2007,
    eFlag_MW_RefreshTokenExpired = 2008,
    eFlag_Guest_AccessTokenInvalid = 4001,
};

// Platform numbers of the records and the facade.
enum ePlatform { ePlatform_None = 0, ePlatform_MW = 1, ePlatform_Pelta = 2, ePlatform_Guest = 5 };

// Token types: 1 messenger-A access, 2 messenger-A pay, 3 messenger-B access, 5 messenger-B refresh, 6 guest.
struct TokenRet {
    int32_t type = 0;
    std::string value;
    int64_t expiration = 0;
};

struct LoginRet {
    int32_t flag = -1;
    std::string desc;
    int32_t platform = 0;
    std::string open_id;
    std::vector<TokenRet> token;
    std::string user_id;
    std::string pf;
    std::string pf_key;
};

struct PersonInfo {
    std::string nickName;
    std::string openId;
    std::string gender;
    std::string pictureSmall;
    std::string pictureMiddle;
    std::string pictureLarge;
    std::string province;
    std::string city;
    uint8_t isFriend = 0;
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

struct KVPair {
    std::string key;
    std::string value;
};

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

struct ShareRet {
    int32_t platform = 0;
    int32_t flag = 0;
    std::string desc;
    std::string extInfo;
};

struct LocationRet {
    int32_t flag = 0;
    std::string desc;
    double longitude = 0.0;
    double latitude = 0.0;
};
