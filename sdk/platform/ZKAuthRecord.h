#pragma once

#include "sdk/platform/ZKRecords.h"

#include <nlohmann/json_fwd.hpp>

// The stored login records (one table per platform), their token check and the server's permissions.
class ZKAuthRecord {
public:
    // By the facade's current platform; any other platform leaves the record and answers 0.
    static int LoadLoginRecord(LoginRet& record);
    static int loadMWLoginInfo(LoginRet& record);
    static int loadPeltaLoginInfo(LoginRet& record);
    // Completes a tokenless guest row from the keychain (and saves it).
    static int loadGuestLoginInfo(LoginRet& record);
    // Inserts the row into its platform's table; on success the platform becomes the current one. Then
    // registers the device with the push SDK when that is due.
    static bool SaveLoginRecord(const LoginRet& record);
    static bool CheckPermission(const char* name);
    static nlohmann::json LoginRetToDict(const LoginRet& record);
    static void LoginRetFromDict(const nlohmann::json& row, LoginRet& record);
    // May set the record's flag to the expiry flag of an unusable token.
    static bool IsLoginRecordValid(LoginRet& record);
    // The token check; when it passes, the device information of the open id is reported.
    static void CheckLoginRecord(LoginRet& record);
    static bool IsSamePayToken(const LoginRet& a, const LoginRet& b);
};
