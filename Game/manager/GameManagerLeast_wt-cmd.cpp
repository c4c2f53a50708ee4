// What the action commands need of the shared screens until they land: the battle tooltip (the text is
// kept and shown in the battle screen's tooltip node when one is open) and the shop's price check.
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"

namespace Game {

void GameManager::ShowBattleTooltip(const std::basic_string<unsigned int>& text) {
    m_shownBattleTooltip = text;
    if (const Engine::PointerTo<UINode> tooltip =
            ManagerViews::Find(ManagerViews::SceneRoot(), "battlefield_skill_tooltip2")) {
        tooltip->SetFlag(UINode::kFlagHidden, false);
        tooltip->SetText(text);
    }
}

// The price check alone: the first price the item has that the player cannot pay opens its refusal.
int GameManager::CheckShopPurchase(const GPMDBCashItemTemplate* item, const Engine::PointerTo<UINode>&) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (item == nullptr || user == nullptr) {
        return 0;
    }
    if (item->GetRubyPrice() > 0) {
        if (const_cast<GCLocalUser*>(user)->GetInventory()->GetRuby() < item->GetRubyPrice()) {
            Action::OpenUIFileById(item->GetShopTab() == 8 ? 534 : 354, false);
            return 1;
        }
    } else if (item->GetFamePrice() > 0 && user->GetFame() < item->GetFamePrice()) {
        Action::OpenUIFileById(353, false);
        return 2;
    }
    if (item->GetSiegePointPrice() > 0 && user->GetSiegePoints() < item->GetSiegePointPrice()) {
        Action::OpenUIFileById(537, false);
        return 3;
    }
    return 0;
}

} // namespace Game
