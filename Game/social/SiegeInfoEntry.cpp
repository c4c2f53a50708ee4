/*
 * Checks whether the player may enter the siege and sends request 1372 if so. The checks run in a
 * fixed order and the first that fails gives its own message or popup and ends the attempt;
 * without a user it ends silently.
 */
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/social/SiegeInfo.h"

namespace Game {

namespace {
// Slot and interval of the request guard the siege entry shares with its paid form.
constexpr uint32_t kSiegeEntryGuardSlot = 5;
constexpr uint32_t kSiegeEntryGuardSeconds = 3;
constexpr int kSiegeEntryRemainMode = 4;
} // namespace

// Levels count from 1 and the array from 0, so level 1 reads maxSiegeLevels[0]. A level outside 1
// to kLevelDataSize - 1 gives 0.
int SiegeInfo::GetMaxSiegeLevel() const {
    return currentLevel >= 1 && currentLevel <= kLevelDataSize - 1 ? maxSiegeLevels[currentLevel - 1] : 0;
}

void SiegeInfo::CheckAndSendEntry(bool rubyFlag) {
    GameManager& manager = GameManager::GetInstance();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    if (user->GetGuildIndex() == 0) {
        manager.ShowMessageBox(403, "System", "err_msg_siege_not_join_guild");
        return;
    }
    const GCDeck* deck = user->GetCurrentDeck();
    if (deck == nullptr || deck->GetHeroCount() == 0) {
        manager.ShowMessageBox(403, "System", "err_msg_siege_hero_count_zero");
        return;
    }
    if (remainingEntries == 0) {
        manager.UpdateRemainCountTexts(kSiegeEntryRemainMode);
        return;
    }
    // The guard is asked last, so an attempt turned away above never reaches it.
    if (!manager.IsRequestAllowed(kSiegeEntryGuardSlot, kSiegeEntryGuardSeconds)) {
        manager.ShowMessageBox(403, "system", "system_again_try");
        return;
    }
    GameNetClient::GetInstance().SendRequest1372(GetSiegeLevel(), static_cast<uint32_t>(currentLevel),
                                                 rubyFlag ? 1 : 0);
}

} // namespace Game
