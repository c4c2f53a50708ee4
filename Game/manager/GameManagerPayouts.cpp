// The game manager's share of the battle start and pay-out answers: quest tabs, countdown timers, acquired
// objects, the stored purchase and the package popups.
#include <utility>

#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPQuestList.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"

namespace Game {

namespace {

constexpr uint32_t kPayoutPackageFirst = 11;
constexpr uint32_t kPayoutPackageLast = 43;

} // namespace

void GameManager::ApplyPendingQuestTab() {
    if (m_pendingQuestTab == 0) {
        return;
    }
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        user->GetQuests()->SetListValue(static_cast<uint32_t>(m_pendingQuestTab));
    }
    m_questTab = m_pendingQuestTab;
    m_pendingQuestTab = 0;
}

// A quest answer during a receive-all run: the list is refilled without the received quest, then the
// run goes on with the next receivable one (or ends).
void GameManager::RefreshQuestScrollView() {
    RefreshUIViewContents(true);
    if (m_receiveAllActive != 0) {
        RequestNextQuestReward();
    }
}

void GameManager::RunPurchaseCallable() {
    if (!m_purchaseCallable) {
        return;
    }
    // Taken out first: the purchase may store the next one.
    std::function<void()> purchase = std::move(m_purchaseCallable);
    m_purchaseCallable = nullptr;
    purchase();
}

} // namespace Game
