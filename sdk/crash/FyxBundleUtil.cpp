/*
 * Reads the app's Info values and keeps the SDK's identifiers in keychain items named by an
 * account and a service. The identifier getters ask the default model first and fall back to the
 * keychain; only the open UDID is created when neither has it. Storing goes through the same read
 * as the getters, so it can tell a missing item from an empty or unreadable one before it adds,
 * updates or deletes. Errors travel through an optional int pointer, with 0 for none.
 */
#include "sdk/crash/FyxBundleUtil.h"

#include "platform/foundation/AppInfo.h"
#include "platform/keychain/Keychain.h"
#include "sdk/crash/FyxDeviceUtil.h"
#include "sdk/crash/FyxModelBase.h"

#include <mutex>

namespace {

// Recursive because getAnaOpenUdid() holds it while calling createOpenUdid(), which locks it
// again; a plain mutex would deadlock there.
std::recursive_mutex g_fyxBundleMutex;

void FyxSetError(int* error, int code) {
    if (error != nullptr) {
        *error = code;
    }
}

Platform::KeychainQuery FyxItemQuery(const std::string& account, const std::string& service) {
    Platform::KeychainQuery query;
    query.account = account;
    query.service = service;
    return query;
}

} // namespace

std::string FyxBundleUtil::getBundleId() {
    return Platform::AppInfo::GetInstance().GetBundleIdentifier();
}

std::string FyxBundleUtil::getBundleName() {
    return Platform::AppInfo::GetInstance().GetValue("CFBundleName");
}

std::string FyxBundleUtil::getBundleVersion() {
    return Platform::AppInfo::GetInstance().GetBuildVersion();
}

std::string FyxBundleUtil::getBundleExe() {
    return Platform::AppInfo::GetInstance().GetValue("CFBundleExecutable");
}

std::string FyxBundleUtil::getBundleShortVer() {
    return Platform::AppInfo::GetInstance().GetShortVersion();
}

std::string FyxBundleUtil::getKVRCIBuildUUID() {
    return Platform::AppInfo::GetInstance().GetValue("com.quenmar.kvr.uuid");
}

std::string FyxBundleUtil::getFYXAppKey() {
    return Platform::AppInfo::GetInstance().GetValue("APPKEY_VISTRO");
}

// Looks in the model, then in the keychain, and only then makes a new id. The lock spans the whole
// sequence, so two threads that both find nothing cannot each create a different id.
std::string FyxBundleUtil::getAnaOpenUdid() {
    std::lock_guard<std::recursive_mutex> lock(g_fyxBundleMutex);
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    std::string stored = model.getKey(kOpenUdidAccount);
    if (!stored.empty()) {
        return stored;
    }
    stored = getPasswordForUsername(kOpenUdidAccount, kKeychainService, nullptr);
    if (!stored.empty()) {
        return stored;
    }
    const std::string created = createOpenUdid();
    // The new id goes to both places: the model answers the next call at once, and the keychain is
    // the fallback when the model has no value.
    storeUsername(kOpenUdidAccount, created, kKeychainService, true, nullptr);
    model.setKey(kOpenUdidAccount, created);
    return created;
}

// Never creates a value: the result is empty when neither place has one. The model's key differs
// from the keychain account name.
std::string FyxBundleUtil::getOstrel() {
    const std::string stored = FyxModelBase::getDefualtAnaModel().getKey("ana_ostrel");
    if (!stored.empty()) {
        return stored;
    }
    return getPasswordForUsername(kOstrelAccount, kKeychainService, nullptr);
}

std::string FyxBundleUtil::createOpenUdid() {
    std::lock_guard<std::recursive_mutex> lock(g_fyxBundleMutex);
    return FyxDeviceUtil::generateUUID();
}

// An empty result alone does not say why. The error code does: 0 means no such item, kErrorNoData
// an item without data, and other values are a missing argument or the keychain's own status.
std::string FyxBundleUtil::getPasswordForUsername(const std::string& account, const std::string& service,
                                                  int* error) {
    if (account.empty() || service.empty()) {
        FyxSetError(error, kErrorMissingArgument);
        return "";
    }
    FyxSetError(error, 0);
    Platform::KeychainItem item;
    const int status = Platform::Keychain::GetInstance().CopyMatching(FyxItemQuery(account, service), &item);
    // A missing item is a normal answer, so the error stays at the 0 set above.
    if (status == Platform::Keychain::kItemNotFound) {
        return "";
    }
    if (status != Platform::Keychain::kSuccess) {
        FyxSetError(error, status);
        return "";
    }
    if (item.data.empty()) {
        FyxSetError(error, kErrorNoData);
        return "";
    }
    return item.data;
}

bool FyxBundleUtil::storeUsername(const std::string& account, const std::string& password,
                                  const std::string& service, bool updateExisting, int* error) {
    if (account.empty() || password.empty() || service.empty()) {
        FyxSetError(error, kErrorMissingArgument);
        return false;
    }
    int readError = 0;
    const std::string current = getPasswordForUsername(account, service, &readError);
    // An item without data is deleted first. Since current is empty, the code below then takes the
    // Add branch; a failed delete leaves its status in readError and ends the call.
    if (readError == kErrorNoData) {
        readError = 0;
        deleteItemForUsername(account, service, &readError);
    }
    if (readError != 0) {
        FyxSetError(error, readError);
        return false;
    }
    Platform::Keychain& keychain = Platform::Keychain::GetInstance();
    int status = 0;
    if (!current.empty()) {
        // With "a" stored, storing "b" without updateExisting returns true and "a" stays. Storing
        // "a" again succeeds without a keychain write.
        if (current == password || !updateExisting) {
            FyxSetError(error, 0);
            return true;
        }
        Platform::KeychainChanges changes;
        changes.data = password;
        Platform::KeychainQuery query = FyxItemQuery(account, service);
        status = keychain.Update(query, changes);
    } else {
        Platform::KeychainItem item;
        item.service = service;
        item.label = service;
        item.account = account;
        item.data = password;
        status = keychain.Add(item);
    }
    FyxSetError(error, status);
    return status == 0;
}

bool FyxBundleUtil::deleteItemForUsername(const std::string& account, const std::string& service,
                                          int* error) {
    if (account.empty() || service.empty()) {
        FyxSetError(error, kErrorMissingArgument);
        return false;
    }
    const int status = Platform::Keychain::GetInstance().Delete(FyxItemQuery(account, service));
    FyxSetError(error, status);
    return status == 0;
}
