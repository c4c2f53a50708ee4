// The arena ranking page arrows and the paid annulment of an arena loss.
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/ArenaModel.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/NodeNameTriggers.h"
#include "Game/ui/triggers/UIHandler.h"

namespace Game {

namespace {

constexpr int32_t kArenaLossTopazKind = 6;
constexpr const char* kArenaLossTopazPopup = "ux/topaz/ui_popup_topaz_buy_arena_lose.vyu";

// The arrow only passes the press on; which page comes next is up to the arena model, which makes
// the request.
void OnArenaRankPageBefore(UIHandler& /*handler*/, const Engine::PointerTo<UINode>& /*node*/,
                           const std::basic_string<unsigned int>& /*text*/) {
    GameManager::GetInstance().GetArenaModel().RequestPreviousRankingPage();
}

void OnArenaRankPageAfter(UIHandler& /*handler*/, const Engine::PointerTo<UINode>& /*node*/,
                          const std::basic_string<unsigned int>& /*text*/) {
    GameManager::GetInstance().GetArenaModel().RequestNextRankingPage();
}

// Priced from the standing saved before the lost battle; without the topaz, the topaz offer instead.
void OnArenaNullityLose(UIHandler& /*handler*/, const Engine::PointerTo<UINode>& node,
                        const std::basic_string<unsigned int>& /*text*/) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    const GPPacketDataArenaUserInfo& mine = manager.GetArenaModel().GetMyRecord();
    // Both inputs are the values from before the lost battle, so the loss itself does not change
    // the price. It is made signed to compare with the topaz count below.
    const auto price = static_cast<int32_t>(
        ArenaModel::GetTopazReward(mine.GetPreviousRankingPoints(), mine.GetPreviousWinStreak()));
    const auto topaz = static_cast<int32_t>(user->GetInventory()->GetTopazCount());
    // An exact match is enough: a price of 30 with 30 topaz sends the request, with 29 it opens
    // the offer.
    if (price <= topaz) {
        // The kind is stored before the request goes out, so it is already in place when the
        // answer arrives.
        manager.SetPendingTopazKind(kArenaLossTopazKind);
        GameNetClient::GetInstance().SendRequest3178();
        return;
    }
    // The layout holding the pressed button closes first, so the offer takes its place instead of
    // opening over it.
    Action::CloseUIFile(node);
    Action::OpenUIFile(kArenaLossTopazPopup, false);
}

} // namespace

// The returned span only points at the table, which is static so that it outlives the call.
std::span<const NodeNameTrigger> ArenaRankingTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"arena_rank_page_before", &OnArenaRankPageBefore},
        {"arena_rank_page_after", &OnArenaRankPageAfter},
        {"arena_nullity_lose", &OnArenaNullityLose},
    };
    return triggers;
}

} // namespace Game
