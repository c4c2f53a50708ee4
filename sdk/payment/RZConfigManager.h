#pragma once

#include "platform/foundation/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>

// The per-user report counter of the payment SDK, kept in "RZCfgInfo.plist" in the Library folder as
// offer id -> open id -> {"logCount": n}. The file is saved whenever a payment flow ends.
class RZConfigManager {
public:
    static constexpr const char* kFileFormat = "RZ%sInfo.plist";

    static RZConfigManager& sharedInstance();
    static void ResetInstance();
    // "RZ<kind>Info.plist" in the Library folder ("Cfg" for this file, "NewKey" and "key" for the keys).
    static std::string PersistencePath(const std::string& kind);

    // Switches to a user and reads the counter; nothing happens unless both ids are non-empty.
    void loadByOfferId(const std::string& offerId, const std::string& openId);
    // The current report counter; advances it by one, from 99999 back to 0.
    uint32_t logCountIncredment();
    void readIn();
    void save();
    void onSaveNotification() { save(); }

    const std::string& OfferId() const { return m_offerId; }
    const std::string& OpenId() const { return m_openId; }

    ~RZConfigManager();

private:
    RZConfigManager();

    std::string m_offerId;
    std::string m_openId;
    uint32_t m_logCount = 0;
    std::optional<Platform::PlistValue> m_table;
};
