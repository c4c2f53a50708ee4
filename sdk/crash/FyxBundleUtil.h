#pragma once

#include "sdk/crash/FyxCoder.h"

#include <string>

// The application's Info values, the keychain identifiers and generic-password items of the crash-report SDK.
class FyxBundleUtil {
public:
    static constexpr const char* kKeychainService = "quenmar.mpelta.analytics";
    static constexpr const char* kOpenUdidAccount = "fyx.openuuid";
    static constexpr const char* kOstrelAccount = "fyx.ostrel";
    static constexpr const char* kErrorDomain = "FYXKeychainUtilsErrorDomain";
    static constexpr int kErrorMissingArgument = -2000;
    static constexpr int kErrorNoData = -1999;

    static std::string getBundleId();
    static std::string getBundleName();
    static std::string getBundleVersion();
    static std::string getBundleExe();
    static std::string getBundleShortVer();
    static std::string getKVRCIBuildUUID();
    static std::string getFYXAppKey();

    static std::string getAnaOpenUdid();
    static std::string getOstrel();
    static std::string createOpenUdid();

    // `error` (may be null) receives 0 or the error code.
    static std::string getPasswordForUsername(const std::string& account, const std::string& service,
                                              int* error);
    static bool storeUsername(const std::string& account, const std::string& password,
                              const std::string& service, bool updateExisting, int* error);
    static bool deleteItemForUsername(const std::string& account, const std::string& service, int* error);

    // The stored objects' archive by field name: each object lists its own fields, then its base's, under
    // their declared names (what a reflective coder would visit).
    template <class T> static void encodeWithCoder(FyxCoder::Archive& coder, const T& object) {
        object.encodeFields(coder);
    }
    // False when a field holds a value of the wrong type.
    template <class T> static bool initWithCoder(const FyxCoder::Archive& coder, T& object) {
        return object.decodeFields(coder);
    }
};
