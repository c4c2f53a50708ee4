#include "Game/session/GCClientManager.h"

#include <cstring>

#include "engine/core/RebuildInPlace.h"

#include "Game/data/records/GCLocalUser.h"

namespace {

// Stamina recharges one point every 10 minutes up to 7; tower and arena stamina every 30 minutes up to 5.
constexpr int16_t kStaminaRechargeLimit = 7;
constexpr uint64_t kStaminaRechargeMs = 600000;
constexpr int16_t kSideStaminaRechargeLimit = 5;
constexpr uint64_t kSideStaminaRechargeMs = 1800000;

// One recharge step of one stamina value; true when it gained a point.
struct StaminaAccess {
    int16_t (GPUserInfo::*get)() const;
    void (GPUserInfo::*set)(int16_t);
    uint8_t (GPUserInfo::*charging)() const;
    void (GPUserInfo::*setCharging)(uint8_t);
    uint64_t (GPUserInfo::*chargeTime)() const;
    void (GPUserInfo::*setChargeTime)(uint64_t);
    int16_t limit;
    uint64_t period;
};

bool RechargeStamina(GPUserInfo& user, const StaminaAccess& access, uint64_t now) {
    if ((user.*access.charging)() == 0 || (user.*access.chargeTime)() > now) {
        return false;
    }
    const int16_t value = static_cast<int16_t>((user.*access.get)() + 1);
    (user.*access.set)(value);
    if (value >= access.limit) {
        (user.*access.setCharging)(0);
        (user.*access.setChargeTime)(0);
    } else {
        (user.*access.setChargeTime)(now + access.period);
    }
    return true;
}

constexpr StaminaAccess kStamina = {&GPUserInfo::GetStamina,
                                    &GPUserInfo::SetStamina,
                                    &GPUserInfo::IsStaminaCharging,
                                    &GPUserInfo::SetStaminaCharging,
                                    &GPUserInfo::GetStaminaChargeTime,
                                    &GPUserInfo::SetStaminaChargeTime,
                                    kStaminaRechargeLimit,
                                    kStaminaRechargeMs};
constexpr StaminaAccess kTowerStamina = {&GPUserInfo::GetTowerStamina,
                                         &GPUserInfo::SetTowerStamina,
                                         &GPUserInfo::IsTowerStaminaCharging,
                                         &GPUserInfo::SetTowerStaminaCharging,
                                         &GPUserInfo::GetTowerStaminaChargeTime,
                                         &GPUserInfo::SetTowerStaminaChargeTime,
                                         kSideStaminaRechargeLimit,
                                         kSideStaminaRechargeMs};
constexpr StaminaAccess kArenaStamina = {&GPUserInfo::GetArenaStamina,
                                         &GPUserInfo::SetArenaStamina,
                                         &GPUserInfo::IsArenaStaminaCharging,
                                         &GPUserInfo::SetArenaStaminaCharging,
                                         &GPUserInfo::GetArenaStaminaChargeTime,
                                         &GPUserInfo::SetArenaStaminaChargeTime,
                                         kSideStaminaRechargeLimit,
                                         kSideStaminaRechargeMs};

} // namespace

GCClientManager& GCClientManager::GetInstance() {
    static GCClientManager manager;
    return manager;
}

void GCClientManager::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

GCClientManager::GCClientManager() = default;

GCClientManager::~GCClientManager() = default;

bool GCClientManager::CreateUser() {
    if (m_user != nullptr) {
        return false;
    }
    m_user = std::make_unique<GCLocalUser>();
    return true;
}

uint32_t GCClientManager::GetUserId() const {
    return m_user != nullptr ? m_user->GetUserIndex() : 0;
}

bool GCClientManager::UpdateRegeneration() {
    if (m_user == nullptr || m_user->IsLoginComplete() == 0) {
        return false;
    }
    const uint64_t now = m_timeMs;
    bool changed = RechargeStamina(*m_user, kStamina, now);
    changed = RechargeStamina(*m_user, kTowerStamina, now) || changed;
    changed = RechargeStamina(*m_user, kArenaStamina, now) || changed;
    return changed;
}

void GCClientManager::UpdateBattleSyncUnits(uint32_t) {}

void GCClientManager::UpdateBattleSyncPhase(uint32_t) {}

void GCClientManager::UpdateBattleSyncResult(uint32_t) {}

void GCClientManager::UpdateBattleSync(uint32_t) {}

uint32_t GCClientManager::GetAppVersion() {
    return m_appVersion;
}

bool GCClientManager::IsBelowRequiredVersion() {
    return static_cast<int32_t>(GetAppVersion()) < static_cast<int32_t>(m_updateEssentialVersion);
}

bool GCClientManager::IsBelowRecommendedVersion() {
    return static_cast<int32_t>(GetAppVersion()) < static_cast<int32_t>(m_updateRecommendedVersion);
}

bool GCClientManager::SetAccountId(const char* id) {
    if (id == nullptr) {
        return false;
    }
    // A text, cut to the field and zero-padded: a shorter source is never read past its end.
    std::memset(m_accountId, 0, sizeof m_accountId);
    std::memcpy(m_accountId, id, strnlen(id, sizeof m_accountId - 1));
    return true;
}

void GCClientManager::Reset(bool clearPending) {
    m_timeMs = 0;
    m_gameTimeMs = 0;
    m_timeSec = 0;
    m_accountSerial = 0;
    std::memset(m_accountId, 0, sizeof m_accountId);
    m_battleSyncActive = false;
    if (m_user != nullptr) {
        m_user->Reset();
    }
    m_stageState.Reset();
    m_battleSyncPaused = false;
    m_chatViewOpen = false;
    m_updateRecommendedVersion = 0;
    m_updateEssentialVersion = 0;
    m_appVersion = 0;
    if (clearPending) {
        m_requestPending = false;
        m_pendingRequestId = 0;
    }
    m_chatRoomKind = kChannelChat;
    m_gameSendMode = 0;
    m_chatSendMode = 0;
    m_duplicateLoginBlocked = false;
    m_networkEnabled = false;
}
