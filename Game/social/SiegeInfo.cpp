#include "Game/social/SiegeInfo.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionGame.h"
#include "engine/resources/ResourceManager.h"
#include "Game/protocol/core/GPWire.h"

namespace Game {

static_assert(sizeof(SiegeInfo::Member) == SiegeInfo::kMemberSize, "a member entry is the 44-byte record");

namespace {
constexpr uint32_t kSiegeInfoMessageBox = 403;
constexpr uint32_t kNoEntryLeftCode = 507;
constexpr uint32_t kNoPurchaseLeftCode = 514;
constexpr uint32_t kPaymentFailureCode = 800;
constexpr uint32_t kRestrictionCode = 901;
constexpr int kSiegePurchaseCounter = 4;
constexpr uint32_t kSiegePurchaseVipBenefit = 12;
} // namespace

void SiegeInfo::Clear() {
    *this = SiegeInfo();
}

void SiegeInfo::Reset() {
    selectedCastle = 0;
    season = 0;
    currentLevel = 0;
    ownCastleLevel = 0;
    myPoints = 0;
    guildPoints = 0;
    memberCount = 0;
    for (Member& member : members) {
        member.Reset();
    }
}

void SiegeInfo::SetSiegeLevels(uint8_t flag, const uint8_t* levels, const int8_t* maxima) {
    canLevelUp = flag;
    if (levels != nullptr) {
        std::memcpy(siegeLevels, levels, kLevelDataSize);
    }
    if (maxima != nullptr) {
        std::memcpy(maxSiegeLevels, maxima, kLevelDataSize);
    }
}

void SiegeInfo::SetLevelUpInfo(uint8_t flag, const uint8_t* data, uint64_t extra) {
    canLevelUp = flag;
    if (data != nullptr) {
        std::memcpy(siegeLevels, data, kLevelDataSize);
    }
    levelExtra = extra;
}

void SiegeInfo::SetMembers(const uint8_t* records, int count) {
    SetMembers(records, count, count);
}

void SiegeInfo::SetMembers(const uint8_t* records, int announced, int present) {
    memberCount = announced;
    for (Member& member : members) {
        member.Reset();
    }
    const int count = std::min(announced, present);
    if (records == nullptr || count < 1) {
        return;
    }
    std::vector<const uint8_t*> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Later records first, so that the stable sort puts them before earlier ones of equal points.
        order[static_cast<size_t>(i)] = records + static_cast<size_t>(count - 1 - i) * kMemberSize;
    }
    std::stable_sort(order.begin(), order.end(), [](const uint8_t* a, const uint8_t* b) {
        return GPWire::LoadI32(a) > GPWire::LoadI32(b);
    });
    const size_t kept = std::min(order.size(), static_cast<size_t>(kMaxMembers));
    for (size_t i = 0; i < kept; ++i) {
        std::memcpy(members[i].GetBytes(), order[i], kMemberSize);
    }
}

uint32_t SiegeInfo::GetMemberKey(int i) const {
    return i >= 0 && i < GetMemberCount() ? members[i].GetPoints() : 0;
}

void SiegeInfo::ShowCastleWarError(uint32_t code, const void* answer) {
    struct CastleWarText {
        uint32_t code;
        const char* key;
    };
    static constexpr CastleWarText kTexts[] = {{501, "err_msg_ca_WrongStageTemplateID"},
                                               {502, "err_msg_ca_InvalidDeckInfo"},
                                               {503, "err_msg_ca_EmptyDeck"},
                                               {504, "err_msg_ca_InvalidCastle"},
                                               {505, "err_msg_ca_NotStartCA"},
                                               {506, "err_msg_ca_NotBelongToGuild"},
                                               {508, "err_msg_ca_WrongStepInfo"},
                                               {510, "err_msg_ca_FailedToCAReward"},
                                               {511, "err_msg_ca_CannotCAReward"},
                                               {512, "err_msg_ca_NotYetinProgress"},
                                               {513, "err_msg_ca_NeedCrystal"}};
    GameManager& manager = GameManager::GetInstance();
    for (const CastleWarText& text : kTexts) {
        if (text.code == code) {
            manager.ShowMessageBox(kSiegeInfoMessageBox, "System", text.key);
            return;
        }
    }
    switch (code) {
    case kNoEntryLeftCode:
        // The extra-entry purchase popup of the siege opens here once the game manager has it.
        return;
    case kNoPurchaseLeftCode:
        if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
            user->SetDailyCount(kSiegePurchaseCounter, GPMDBManager::GetInstance().GetVipBenefitValue(
                                                           kSiegePurchaseVipBenefit, user->GetVipGrade()));
        }
        return;
    case kPaymentFailureCode: {
        // The payment sub-code rides at 10 of the answer; without an answer it reads 0.
        const uint32_t subCode =
            answer != nullptr ? GPWire::LoadU32(static_cast<const uint8_t*>(answer) + 10) : 0;
        if (subCode == 3) {
            manager.RefreshMoorloToken();
        } else if (subCode == 2) {
            manager.ShowMessageBox(kSiegeInfoMessageBox, "System", "err_msg_ca_NotEnoughCrystal");
        } else {
            manager.ShowMessageBox(kSiegeInfoMessageBox, "System",
                                   "err_msg_corra_" + std::to_string(subCode));
        }
        return;
    }
    case kRestrictionCode: {
        Action::PauseGame();
        ResourceManager* texts = ResourceManager::GetInstance().Get();
        if (texts == nullptr) {
            return;
        }
        const UTF8String title = texts->GetMessageText("msgbox_restriction_title");
        const UTF8String message = texts->GetMessageText("msgbox_security_error_fail_msg");
        const UTF8String button = texts->GetUIText("msgbox_ok_btn");
        NativeShowMessageBox(std::string(title.begin(), title.end()).c_str(),
                             std::string(message.begin(), message.end()).c_str(),
                             std::string(button.begin(), button.end()).c_str(), "", "", "", true);
        return;
    }
    default:
        manager.ShowMessageBox(kSiegeInfoMessageBox, "System", std::to_string(code));
        return;
    }
}

} // namespace Game
