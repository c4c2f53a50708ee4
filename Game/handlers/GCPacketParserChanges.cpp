// The hero book marks of the answers and the end of a login session.
#include <cstdint>

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GCStageTable.h"
#include "Game/data/records/GPItem.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPPacketDataReward.h"
#include "Game/session/ChatNetClient.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

// The book place of a hero template: the stage-map record keyed by the template id holds its 1-based
// zone and entry. False without a record.
bool ChangesBookPlace(uint32_t heroTemplateID, int* zone, int* entry) {
    const GPMDBStageMapTemplate* place = GPMDBManager::GetInstance().FindStageMap(heroTemplateID);
    if (place == nullptr) {
        return false;
    }
    // Zone or entry 0 wraps out of the grid, which the setters refuse.
    *zone = static_cast<int>(place->GetArea()) - 1;
    *entry = static_cast<int>(place->GetStage()) - 1;
    return true;
}

constexpr int kChangesBookListSize = 5;

} // namespace

bool GCPacketParser::MarkHeroBookObtained(uint32_t heroTemplateID, bool refresh) {
    int zone = 0;
    int entry = 0;
    if (ChangesBookPlace(heroTemplateID, &zone, &entry)) {
        GCStageTable& book = GCStageTable::GetInstance();
        book.SetFlag1(zone, entry, 1);
        book.SetFlag3(zone, entry, 1);
    }
    if (refresh) {
        Game::RefreshUIViewContents(false);
    }
    return true;
}

bool GCPacketParser::MarkHeroBookMastered(uint32_t heroTemplateID, bool refresh) {
    int zone = 0;
    int entry = 0;
    if (ChangesBookPlace(heroTemplateID, &zone, &entry)) {
        GCStageTable::GetInstance().SetFlag2(zone, entry, 1);
    }
    if (refresh) {
        Game::RefreshUIViewContents(false);
    }
    return true;
}

bool GCPacketParser::ApplyHeroBookUpdate(const GPPacketDataReward* update) {
    if (update == nullptr) {
        return false;
    }
    if (update->GetFirstValue() >= 1) {
        MarkHeroBookObtained(update->GetFirstValue(), false);
    }
    GCClientManager& clients = GCClientManager::GetInstance();
    // Ids past the fifth read as 0 and change nothing here, so the count of a damaged record cannot keep
    // the loop running.
    const uint32_t mastered = update->GetSecondValue();
    for (uint32_t i = 0; i < mastered && i < kChangesBookListSize; ++i) {
        const uint32_t id = update->GetFirstList(static_cast<int>(i));
        if (id >= 1) {
            MarkHeroBookMastered(id, false);
            clients.AddPendingQuestClear(id);
        }
    }
    // Notices past the fifth queue 0 until the list is full; nothing changes after that.
    const uint32_t notices = update->GetThirdValue();
    for (uint32_t i = 0; i < notices; ++i) {
        if (!clients.AddPendingQuestClear(update->GetSecondList(static_cast<int>(i < 5 ? i : 5)))) {
            break;
        }
    }
    return true;
}

void GCPacketParser::ClearSessionData() {
    // A node a selection popup disabled must not stay dark into the next login.
    Game::GameManager::GetInstance().ReleaseDisabledNode();
    GCClientManager& clients = GCClientManager::GetInstance();
    if (GCLocalUser* user = clients.GetUser()) {
        GCItemPool& items = GCItemPool::GetInstance();
        GPInventory* inventory = user->GetInventory();
        for (int i = 0; i < inventory->GetItemCount(); ++i) {
            items.RemoveAndRelease(inventory->GetItem(i), true);
        }
        // Equipped items are in the pool but not in the inventory list.
        GCHeroPool& heroes = GCHeroPool::GetInstance();
        for (int i = 0; i < user->GetHeroCount(); ++i) {
            GCHero* hero = user->GetHero(i);
            if (hero == nullptr) {
                continue;
            }
            for (int slot = 0; slot < GPHero::kSlotCount; ++slot) {
                if (GPItem* item = hero->GetEquipItem(slot)) {
                    items.RemoveAndRelease(item, true);
                }
            }
            heroes.RemoveAndRelease(hero, true);
        }
    }
    clients.Reset(true);
    GCStageTable::GetInstance().SetAllFlags(0, 0, 0);
    Game::GameManager::GetInstance().ClearLoginState();
    GameNetClient& game = GameNetClient::GetInstance();
    game.ClearLoginSubState();
    game.ClearSavedRequest();
    ChatNetClient& chat = ChatNetClient::GetInstance();
    chat.SetChatEnabled(false);
    chat.Disconnect(true);
}

namespace {

// What every play-mode hook looks at: the local user's inventory and the current stage's template.
bool ChangesPlayModeHook() {
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    [[maybe_unused]] const GPInventory* inventory = user != nullptr ? user->GetInventory() : nullptr;
    const GCGame* game = clients.GetStageState();
    [[maybe_unused]] const GPMDBStageTemplate* stage =
        game != nullptr ? GPMDBManager::GetInstance().FindStageTemplate(game->GetStageID()) : nullptr;
    return true;
}

} // namespace

bool GCPacketParser::PlayModeHook2() {
    return ChangesPlayModeHook();
}

bool GCPacketParser::PlayModeHook7() {
    return ChangesPlayModeHook();
}

bool GCPacketParser::PlayModeHook3And8() {
    return ChangesPlayModeHook();
}
