// The hero book's level arrows and the lucky-mimic reward.
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/NodeNameTriggers.h"
#include "Game/ui/triggers/UIHandler.h"

#include <algorithm>

namespace Game {

namespace {

// Moves the hero book's level up and down and requests the lucky-mimic reward. The arrow handlers
// change the level kept in the shared UIHandler, hold it within its limits and refill the page
// whose node and hero id are kept there too. The reward handler checks the request slot, the user
// and then the room for each possible gain; the first lack shows its own popup or message, and the
// request is sent only when all checks pass.
constexpr int kHeroBookLastLevel = 40;
constexpr int kHeroBookLevelStep = 2;
// Keep the portrait and card models: only texts, stats and marks refill.
constexpr int kHeroBookKeepModels = 1;

// The modify buttons of the guild texts pass the same slot number, so the two uses are not
// independent of each other.
constexpr uint32_t kMimicRequestSlot = 0;
constexpr uint32_t kMimicRequestSeconds = 2;
constexpr int kMimicHeroLimit = 199;
constexpr uint32_t kMimicHeroListFull = 108;
constexpr uint32_t kMimicNoItemSlot = 109;
constexpr uint64_t kMimicGold = 10000;
constexpr uint64_t kMimicRuby = 10;
constexpr int kMimicFame = 10;
constexpr uint64_t kMimicMoneyCap = 99999999;
constexpr int kMimicFameLimit = 300;
constexpr uint32_t kMimicMessageBox = 403;

void RefillHeroBook(UIHandler& handler) {
    // The level is not among the arguments, so callers must store it in the handler before they
    // refill.
    handler.FillHeroBookPage(handler.heroBookNode, handler.heroBookHeroID, -1, kHeroBookKeepModels, nullptr);
}

void OnLevelArrowUp(UIHandler& handler, const Engine::PointerTo<UINode>& /*node*/,
                    const std::basic_string<unsigned int>& /*text*/) {
    // From 39 the sum 41 is cut to 40. At 40 the level stays, yet the page is refilled all the
    // same.
    handler.heroBookLevel = std::min(handler.heroBookLevel + kHeroBookLevelStep, kHeroBookLastLevel);
    RefillHeroBook(handler);
}

void OnLevelArrowDown(UIHandler& handler, const Engine::PointerTo<UINode>& /*node*/,
                      const std::basic_string<unsigned int>& /*text*/) {
    // Steps count from the present level, not from a fixed grid: 39 goes up to 40, and from there
    // down to 38, not back to 39.
    handler.heroBookLevel =
        std::max(handler.heroBookLevel - kHeroBookLevelStep, UIHandler::kHeroBookFirstLevel);
    RefillHeroBook(handler);
}

// The reward needs room for a hero, an item, the gold, the ruby and the fame it may bring.
void OnLuckyMimicReward(UIHandler& /*handler*/, const Engine::PointerTo<UINode>& /*node*/,
                        const std::basic_string<unsigned int>& /*text*/) {
    GameManager& manager = GameManager::GetInstance();
    if (!manager.IsRequestAllowed(kMimicRequestSlot, kMimicRequestSeconds)) {
        return;
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    const GPInventory& inventory = *user->GetInventory();
    // The checks form one chain, so a player short of several things is told only about the first.
    // With 198 heroes there is still room for one; 199 is refused.
    if (user->GetHeroCount() >= kMimicHeroLimit) {
        Action::OpenUIFileById(kMimicHeroListFull, false);
    } else if (!inventory.HasFreeSpace(1)) {
        Action::OpenUIFileById(kMimicNoItemSlot, false);
    } else if (inventory.GetGold() + kMimicGold > kMimicMoneyCap) {
        // Reaching the cap exactly is allowed: 99989999 gold plus 10000 gives 99999999 and passes,
        // one more is refused.
        manager.ShowMessageBox(kMimicMessageBox, "System", "eResult_FullMoney");
    } else if (static_cast<uint64_t>(inventory.GetRuby()) + kMimicRuby > kMimicMoneyCap) {
        // Rubies share the gold's cap, so 99999989 is the most that still passes. The count is
        // widened to 64 bits before the addition, so the sum cannot wrap.
        manager.ShowMessageBox(kMimicMessageBox, "System", "eResult_FullCrystal");
    } else if (user->GetFame() + kMimicFame >= kMimicFameLimit) {
        // Unlike the money checks, this one refuses the limit itself: 289 fame plus 10 gives 299
        // and passes, 290 makes 300 and is refused.
        manager.ShowMessageBox(kMimicMessageBox, "System", "eResult_FullFame");
    } else {
        // Nothing is added to the user's gold, rubies or fame here; this handler does no more than
        // ask.
        GameNetClient::GetInstance().SendRequest3300(0);
    }
}

} // namespace

std::span<const NodeNameTrigger> HeroBookArrowTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"lvl_arrow_up", &OnLevelArrowUp},
        {"lvl_arrow_down", &OnLevelArrowDown},
        {"lucky_mimic_reward_btn", &OnLuckyMimicReward},
    };
    return triggers;
}

} // namespace Game
