#pragma once

#include "sdk/platform/PushMessageDataModel.h"
#include "sdk/platform/ZKRecords.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class Alert;
}

// Device registration reports, the own push's reports, and the stored notices: the valid ones for a
// user, type and scene, and the clean-up of expired ones.
class PushHelper {
public:
    static PushHelper& sharedInstance();
    // Tests only: the shown alert dropped.
    static void ResetInstance();

    void sendDeviceAndUserInfo(const std::string& openId);
    void sendPushDeviceInfoWithopenId(const std::string& openId);
    void handlePushWithMessage(const nlohmann::json& message);
    void cleanBadgeNumber();
    int64_t getLastUpdateTime(const std::string& appId);
    std::vector<PushMessageDataModel> getMSGDataModelArrayWithOpenId(const std::string& openId,
                                                                     eMSG_NOTICETYPE type,
                                                                     const std::optional<std::string>& scene);
    void cleanExpiredMSGWithCurrentTime(int64_t time);
    void alertMessage();

    // Utilities nothing in this system calls. The desktop always multitasks.
    bool isMultitaskingSupported() const { return true; }
    std::optional<std::string> carrierName() const;
    // "wifi", "2g/3g" or "unknowNetWork".
    std::string netWorkStatus() const;
    // Unregisters from remote notifications and registers again for badge, sound and alert.
    void registerPushMessageToApple();
    // Kept for the interface; nothing sets or reads it.
    const std::string& deviceToken() const { return m_deviceToken; }
    void setDeviceToken(const std::string& token) { m_deviceToken = token; }
    // The alert `alertMessage` showed last (tests read its text).
    Platform::Alert* GetShownAlert() const { return m_alert.get(); }

    ~PushHelper();

private:
    PushHelper() = default;
    std::unique_ptr<Platform::Alert> m_alert;
    std::string m_deviceToken;
};
