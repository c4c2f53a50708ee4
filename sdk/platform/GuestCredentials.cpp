#include "sdk/platform/GuestCredentials.h"

#include "sdk/platform/GuestDBHelper.h"
#include "sdk/platform/KeychainItemWrapper.h"
#include "sdk/platform/ZKCommonMethods.h"
#include "sdk/platform/ZKUserDefaults.h"

#include <nlohmann/json.hpp>

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace {

std::string GuestItemIdentifier(const char* suffix) {
    return ZKCommonMethods::getPushReqAppID("") + suffix;
}

// Stores `value` under `key` of the item, resetting an item that held another value first.
void ReplaceGuestItemValue(const char* suffix, const char* key, const std::string& value) {
    KeychainItemWrapper item(GuestItemIdentifier(suffix));
    const std::string stored = item.objectForKey(key);
    if (stored == value) {
        return;
    }
    if (!stored.empty()) {
        item.resetKeychainItem();
    }
    item.setObject(value, key);
}

std::string NewGuestUuidText() {
    // The guest's key: straight from the kernel's generator, never a seeded engine's predictable sequence.
    uint8_t bytes[16];
    std::size_t filled = 0;
    while (filled < sizeof bytes) {
        const ssize_t got = getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
        } else if (got < 0 && errno != EINTR) {
            // No getrandom: the library's device, which reads the kernel's generator too.
            std::random_device device;
            for (; filled < sizeof bytes; ++filled) {
                bytes[filled] = static_cast<uint8_t>(device());
            }
        }
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    char text[37];
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

} // namespace

std::string GetGuestIdFromKeychain() {
    return KeychainItemWrapper(GuestItemIdentifier("ZELKITGuestID"))
        .objectForKey(KeychainItemWrapper::kService);
}

void SaveGuestIdToKeychain(const std::string& guestId) {
    ReplaceGuestItemValue("ZELKITGuestID", KeychainItemWrapper::kService, guestId);
}

std::string GetGuestTokenFromKeychain() {
    return KeychainItemWrapper(GuestItemIdentifier("ZELKITGuestToken"))
        .objectForKey(KeychainItemWrapper::kService);
}

void SaveGuestTokenToKeychain(const std::string& token) {
    ReplaceGuestItemValue("ZELKITGuestToken", KeychainItemWrapper::kService, token);
}

bool HasGuestKey() {
    return !KeychainItemWrapper(GuestItemIdentifier("ZELKITGuestKey"))
                .objectForKey(KeychainItemWrapper::kValueData)
                .empty();
}

std::string GetOrCreateGuestKey() {
    KeychainItemWrapper item(GuestItemIdentifier("ZELKITGuestKey"));
    const std::string stored = item.objectForKey(KeychainItemWrapper::kValueData);
    if (!stored.empty()) {
        return stored;
    }
    const std::string key = NewGuestUuidText();
    item.setObject(key, KeychainItemWrapper::kValueData);
    return key;
}

void SaveGuestKeyToKeychain(const std::string& key) {
    KeychainItemWrapper item(GuestItemIdentifier("ZELKITGuestKey"));
    item.setObject(key, KeychainItemWrapper::kValueData);
}

void ResetGuestAccount() {
    for (const char* suffix : {"ZELKITGuestID", "ZELKITGuestKey", "ZELKITGuestToken"}) {
        KeychainItemWrapper(GuestItemIdentifier(suffix)).resetKeychainItem();
    }
    GuestDBHelper::shareInstance()->deleteWith(nullptr);
}

void MigrateGuestKeychain() {
    if (ZKUserDefaults::GetBool("ZELKITguestImgrateFlag")) {
        return;
    }
    KeychainItemWrapper oldId("ZELKITGuestID");
    KeychainItemWrapper oldKey("ZELKITGuestKey");
    KeychainItemWrapper oldToken("ZELKITGuestToken");
    const std::string id = oldId.objectForKey(KeychainItemWrapper::kService);
    const std::string key = oldKey.objectForKey(KeychainItemWrapper::kService);
    const std::string token = oldToken.objectForKey(KeychainItemWrapper::kService);
    if (!id.empty()) {
        SaveGuestIdToKeychain(id);
    }
    if (!key.empty()) {
        SaveGuestKeyToKeychain(key);
    }
    if (!token.empty()) {
        SaveGuestTokenToKeychain(token);
    }
    oldId.resetKeychainItem();
    oldKey.resetKeychainItem();
    oldToken.resetKeychainItem();
    ZKUserDefaults::SetBool("ZELKITguestImgrateFlag", true);
}

int PlatformFromUrlScheme(const std::string& text) {
    if (text.rfind("Pelta", 0) == 0 || text.rfind("quenmar", 0) == 0) {
        return 2;
    }
    if (text.rfind("mw", 0) == 0) {
        return 1;
    }
    return 0;
}
