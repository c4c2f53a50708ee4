// Paid retries with topaz: the ticket answer sends the retry the offering screen chose; the retry answers
// continue a fight, retry a combine, upgrade or take off an item; the refusals show their popups.
#include <cstdint>
#include <span>
#include <string>

#include "Game/battle/GCSkillManager.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPItem.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/handlers/BattleStateFields.h"
#include "Game/handlers/GCItemSwap.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/ArenaModel.h"
#include "Game/plays/PlayFacade.h"
#include "Game/protocol/battle/GPPacket3179.h"
#include "Game/protocol/core/GPPacketDataHero.h"
#include "Game/protocol/core/GPPacketDataItem.h"
#include "Game/protocol/core/GPPacketDataReward.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/ui/UINode.h"

namespace {

constexpr const char* kTopazGemSound = "/snd/ui/event_gem.wav";
constexpr uint32_t kTopazMessageBox = 403;
constexpr uint32_t kTopazFallen = 11;
constexpr uint32_t kTopazResumeState = 12;
constexpr int kTopazDeckSlots = 5;

// The code sits at bytes 6 to 9, so a packet under 10 bytes gives 0. No refusal below has a layout
// for 0, so such a packet ends in the message box.
uint32_t TopazCode(const GPPacketView& packet) {
    return packet.GetLength() >= 10 ? GPWire::LoadU32(packet.GetData() + 6) : 0;
}

// A u32 at `at`, 0 when the packet is shorter.
uint32_t TopazU32(const GPPacketView& packet, size_t at) {
    // The end of the field is checked, not its start: the balance at 14 needs 18 bytes before it
    // is read.
    return packet.GetLength() >= at + 4 ? GPWire::LoadU32(packet.GetData() + at) : 0;
}

// The number is the new balance as the answer carries it, not a difference, so applying the same
// answer twice does no harm. Without a user nothing is stored.
void TopazSet(uint32_t topaz) {
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        user->GetInventory()->SetTopazCount(topaz);
    }
}

// The continue answers: the fight starts again from the deck as it entered, topaz paid.
void TopazContinue(const GPPacketView& packet, bool battlefield) {
    // The popup closes, the sound plays and the offer is withdrawn before the null check, so the
    // screen does not hang on the offer when there is no user or play state.
    Game::Action::CloseTopUIFile();
    Game::Action::PlaySound(kTopazGemSound);
    Game::GameManager::GetInstance().SetContinueOffered(false);
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    if (user == nullptr || game == nullptr) {
        return;
    }
    // The defeat screen rewound the deck to its levels from before the battle; the fight goes on with the
    // levels it had reached.
    if (battlefield) {
        clients.RestoreTeamSnapshotB();
    }
    // What the lost fight left in the play state goes before any hero is revived. A pair still
    // queued there, for instance, would be taken by RunBattleTurn as a counterattack ahead of the
    // new turn order.
    user->ResetCurrentDeckForBattle();
    game->ClearSkillEffectEntries();
    game->ClearActorPair();
    game->ClearSkillSlotRecords();
    game->ClearShownEffectCount();
    game->ClearTurnTime();
    game->ClearKindCounters();
    // The next battle tick arms the skill cool times again.
    BattleState::SetCoolTimeArmPending(game, true);
    // The deck is fetched after the reset and may be null. Both loops below test it in their
    // condition, and empty slots are skipped, so a deck of three heroes works as well as a full
    // one.
    GCDeck* deck = user->GetCurrentDeck();
    for (int slot = 0; deck != nullptr && slot < kTopazDeckSlots; ++slot) {
        GPMoveObject* hero = deck->GetHero(slot);
        if (hero == nullptr) {
            continue;
        }
        // The first pass revives each hero and applies its entry skills. It is separate from the
        // trigger pass so that every hero has its entry skills when the stats are recalculated
        // between the two.
        const Game::BattleActorRef ref{hero, nullptr};
        Game::PlayOnCharacterRevive(&ref);
        GCPacketParser::ApplyBattleEntrySkills(hero);
    }
    user->GetInventory()->SetTopazCount(TopazU32(packet, 14));
    // This has to follow the entry skills of the whole deck and come before the triggers, which
    // would otherwise run on stats from before those skills.
    GCPacketParser::RecalcDeckStatsOwnOnly(user, game);
    GCSkillManager& skills = GCSkillManager::GetInstance();
    for (int slot = 0; deck != nullptr && slot < kTopazDeckSlots; ++slot) {
        GPMoveObject* hero = deck->GetHero(slot);
        // The state is checked again after the first pass: a hero whose action state is still the
        // fallen one fires no triggers.
        if (hero == nullptr || hero->GetActionState() == kTopazFallen) {
            continue;
        }
        // Trigger 1 runs before trigger 10 for each hero. The battlefield goes through the general
        // trigger call; the other continue looks up the hero's skill slot itself, where 0 means
        // the hero has no skill for that trigger.
        for (int trigger : {1, 10}) {
            if (battlefield) {
                skills.FireSkillTriggers(user, game, hero, nullptr, trigger);
            } else if (const int skillSlot = hero->GetTriggerSkillSlot(trigger); skillSlot != 0) {
                skills.RunSlotSkillModules(user, game, hero, nullptr, skillSlot, 0);
            }
        }
    }
    // The order is built last, when revival, stats and triggers of the own deck are finished, so
    // it reflects the state the fight resumes with.
    game->BuildTurnOrder(user->GetCurrentDeck(), user->GetEnemyDeck());
    Game::RefreshUIViewContents(false);
    GameNetClient::PostLocalPacket400();
    // The state changes after everything else is in place, because it is what marks the play as
    // resumed.
    game->SetGameType(kTopazResumeState);
}

// A layout by path without a back entry.
void TopazOpenNoBack(const char* path, bool fullScreen) {
    // The flag can be set only on a layout that did open; a null root is skipped.
    if (Engine::PointerTo<Game::UINode> root = Game::Action::OpenUIFile(path, fullScreen)) {
        root->SetFlag(Game::Action::kFlagNoBack, true);
    }
}

// A refusal: its layout for the one code that has one, else the message box of its texts.
void TopazRefusal(uint32_t code, uint32_t layoutCode, const char* layout, const char* title,
                  const char* message) {
    // With a layoutCode of 3, code 3 opens the layout and codes 0, 1 or 7 show the message box
    // with the caller's two texts.
    if (code == layoutCode) {
        Game::Action::OpenUIFile(layout, false);
        return;
    }
    Game::GameManager::GetInstance().ShowMessageBox(kTopazMessageBox, title, message);
}

} // namespace

// The pending kind, set when the retry was offered, decides which request carries the ticket. One
// ticket answer leads to at most one request.
bool GCPacketParser::OnPacket3179(const GPPacketView& packet) {
    const GPPacket3179* p = packet.As<GPPacket3179>();
    if (p == nullptr) {
        return false;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    GameNetClient& game = GameNetClient::GetInstance();
    // The ticket is the last field of every retry request; it is never logged. Each retry names what the
    // screen that offered it still shows.
    const uint64_t ticket = p->GetTicketValue();
    switch (manager.GetPendingTopazKind()) {
    case 1:
        game.SendRequest3163(ticket);
        break;
    case 2:
        game.SendRequest3160(ticket);
        break;
    case 3:
        // Both the selected hero and an item in the selected slot are needed. If either is gone no
        // request is sent, yet the pending kind is still cleared below.
        if (GCHero* hero = manager.GetSelectedHero()) {
            if (GPItem* item = hero->GetEquipItem(manager.GetSelectedEquipSlot())) {
                game.SendRequest3175(item->GetOwnerUID(), item->GetUID(),
                                     static_cast<uint8_t>(item->GetEquipSlot()), ticket);
            }
        }
        break;
    case 4:
        game.SendRequest3172(manager.GetUpgradeResultItemUid(), 0, 0, ticket);
        break;
    case 5:
        game.SendRequest3166(manager.GetLastCombinedHeroUid(), ticket);
        break;
    case 6:
        // The standing from before the lost battle, as the arena result answer saved it.
        if (GCClientManager::GetInstance().GetUser() != nullptr) {
            const GPPacketDataArenaUserInfo& mine = manager.GetArenaModel().GetMyRecord();
            game.SendRequest1353(static_cast<uint32_t>(mine.GetPreviousRankingPoints()),
                                 static_cast<uint16_t>(mine.GetPreviousWinStreak()), ticket);
        }
        break;
    default:
        break;
    }
    // Clearing happens for every kind, including unknown ones, so a second ticket answer without a
    // new choice falls to the default case and sends nothing.
    manager.SetPendingTopazKind(0);
    return false;
}

// The false flag skips the snapshot restore and runs triggers through the heroes' skill slots.
bool GCPacketParser::OnPacket3161(const GPPacketView& packet) {
    if (packet.IsValid()) {
        TopazContinue(packet, false);
    }
    return false;
}

// The true flag first restores the team snapshot and then uses the general trigger call.
bool GCPacketParser::OnPacket3164(const GPPacketView& packet) {
    if (packet.IsValid()) {
        TopazContinue(packet, true);
    }
    return false;
}

bool GCPacketParser::OnPacket3162(const GPPacketView& packet) {
    if (packet.IsValid()) {
        TopazRefusal(TopazCode(packet), 3, "ux/topaz/ui_popup_continue_fail.vyu", "topaz_error_retry_tower",
                     "topaz_error_retry_tower_error");
    }
    return false;
}

bool GCPacketParser::OnPacket3165(const GPPacketView& packet) {
    if (packet.IsValid()) {
        TopazRefusal(TopazCode(packet), 3, "ux/topaz/ui_popup_continue_fail.vyu",
                     "topaz_error_retry_battlefield", "topaz_error_retry_battlefield_error");
    }
    return false;
}

bool GCPacketParser::OnPacket3167(const GPPacketView& packet) {
    // The topaz balance at 136 is the last field read and ends at 140, which makes 140 the least
    // length that covers every fixed offset below.
    if (!packet.IsValid() || packet.GetLength() < 140) {
        return false;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    // The flag tells how many layouts are stacked: four when the combine result is up, two
    // otherwise. It must be read here, before it is cleared further down, or the wrong number
    // would close.
    const int closes = manager.IsCombineResultShown() ? 4 : 2;
    for (int i = 0; i < closes; ++i) {
        Game::Action::CloseTopUIFile();
    }
    TopazOpenNoBack("ux/enchant/ui_popup_enchant_stage_01_re.vyu", true);
    const uint8_t* data = packet.GetData();
    const uint32_t templateID = GPWire::LoadU32(data + 14);
    // Room for two hero entries; a larger count reads only those.
    const uint32_t announced = GPWire::LoadU32(data + 18);
    const int count = announced < 2 ? static_cast<int>(announced) : 2;
    uint64_t newUID = 0;
    for (int i = 0; i < count; ++i) {
        const uint8_t* entry = data + 22 + GPPacketDataHero::kSize * static_cast<size_t>(i);
        // A value of 1 at offset 27 marks the entry whose UID is shown as the result. If both
        // entries carry it, the second one wins; if none does, newUID stays 0.
        if (GPWire::LoadU32(entry + 27) == 1) {
            newUID = GPWire::LoadU64(entry);
        }
    }
    // The result plays only with a marked entry and a known hero template. The balance, hero
    // changes and book update below are applied either way.
    if (newUID != 0 && GPMDBManager::GetInstance().FindHeroTemplate(templateID) != nullptr) {
        Game::PlayShowCombineResult(static_cast<int>(templateID), static_cast<long long>(newUID));
    }
    manager.SetCombineResultShown(false);
    TopazSet(GPWire::LoadU32(data + 136));
    // The span is cut to the clamped count, so its size and the count passed beside it agree; with
    // none announced it is empty.
    ApplyHeroChanges(count, {data + 22, GPPacketDataHero::kSize * static_cast<size_t>(count)});
    ApplyHeroBookUpdate(reinterpret_cast<const GPPacketDataReward*>(data + 84));
    manager.SetEnchantExtraLayer(true);
    Game::Action::PlaySound(kTopazGemSound);
    GameNetClient::GetInstance().ClearSavedRequest();
    return false;
}

bool GCPacketParser::OnPacket3168(const GPPacketView& packet) {
    if (packet.IsValid()) {
        TopazRefusal(TopazCode(packet), 3, "ux/topaz/ui_popup_enchant_re_fail.vyu",
                     "topaz_error_retry_combine", "topaz_error_retry_tower_error");
    }
    return false;
}

// The packet is ignored: nothing is read from it and nothing changes.
bool GCPacketParser::OnPacket3170(const GPPacketView&) {
    return false;
}

bool GCPacketParser::OnPacket3171(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return false;
    }
    // Only code 3 closes the current layout and opens the failure popup. Any other code, including
    // the 0 of a short packet, plays the combine result with no template and no UID.
    if (TopazCode(packet) == 3) {
        Game::Action::CloseTopUIFile();
        Game::Action::OpenUIFile("ux/topaz/ui_popup_topaz_disassemble_fail.vyu", false);
    } else {
        Game::PlayShowCombineResult(0, 0);
    }
    return false;
}

bool GCPacketParser::OnPacket3173(const GPPacketView& packet) {
    // The count at 39 ends at 43, where the entries start. The check also keeps the subtraction of
    // 43 below from wrapping around, since the length is unsigned.
    if (!packet.IsValid() || packet.GetLength() < 43) {
        return false;
    }
    Game::Action::CloseTopUIFile();
    Game::Action::CloseTopUIFile();
    TopazOpenNoBack("ux/item_enchant/ui_item_upgrade_loading.vyu", false);
    const uint8_t* data = packet.GetData();
    // The entries the bytes hold, at most as many as announced.
    const size_t room = (packet.GetLength() - 43) / kItemChangeSize;
    const uint32_t announced = GPWire::LoadU32(data + 39);
    // The smaller number wins: 3 announced with bytes for 2 gives 2, and 1 announced with bytes
    // for 2 gives 1. The span and the second entry below rely on this.
    const int count = static_cast<int>(announced < room ? announced : room);
    const std::span<const uint8_t> entries(data + 43, kItemChangeSize * static_cast<size_t>(count));
    // The second entry describes the new item and exists only when two were counted. It points
    // into the packet's own bytes, so it is valid for this call and must not be kept.
    const GPPacketDataItem* newEntry =
        count >= 2 ? reinterpret_cast<const GPPacketDataItem*>(data + 43 + kItemChangeSize) : nullptr;
    GCSwapUpgradedItem(GPWire::LoadU64(data + 14), entries, count, newEntry);
    TopazSet(GPWire::LoadU32(data + 35));
    Game::Action::PlaySound(kTopazGemSound);
    Game::RefreshUIViewContents(false);
    // Without a second entry the result plays with template 0 and UID 0, after the swap and the
    // balance have been applied.
    Game::PlayShowItemUpgradeResult(newEntry != nullptr ? static_cast<int>(newEntry->GetTemplateID()) : 0,
                                    newEntry != nullptr ? newEntry->GetItemUID() : 0, true);
    return false;
}

// The layout of its own belongs to code 5 here, where the continue and combine refusals use 3.
bool GCPacketParser::OnPacket3174(const GPPacketView& packet) {
    if (packet.IsValid()) {
        TopazRefusal(TopazCode(packet), 5, "ux/topaz/ui_popup_itemenchant_re_fail.vyu",
                     "topaz_error_retry_item_upgrade", "topaz_error_retry_tower_error");
    }
    return false;
}

bool GCPacketParser::OnPacket3176(const GPPacketView& packet) {
    // The balance at 31 is the last field and ends at 35; the slot byte sits just before it at 30.
    if (!packet.IsValid() || packet.GetLength() < 35) {
        return false;
    }
    const uint8_t* data = packet.GetData();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // Each lookup depends on the one before and passes null on. A non-null item therefore proves
    // that user, hero and hero template exist, which is what lets the block below use them
    // unchecked. The item template alone may still be null.
    GCHero* hero = user != nullptr ? user->GetHeroByUID(GPWire::LoadU64(data + 14)) : nullptr;
    const GPMDBHeroTemplateS* heroTemplate =
        hero != nullptr ? GPMDBManager::GetInstance().FindHeroTemplate(hero->GetTemplateID()) : nullptr;
    const int slot = data[30];
    GPItem* item = heroTemplate != nullptr ? hero->GetEquipItem(slot) : nullptr;
    const GPMDBItemTemplate* itemTemplate =
        item != nullptr ? GPMDBManager::GetInstance().FindItemTemplate(item->GetTemplateID()) : nullptr;
    // The item moves to the inventory only after the hero has let go of it, so it never belongs to
    // both. If Unequip refuses, the item stays where it is.
    if (item != nullptr && hero->Unequip(slot, item, itemTemplate, heroTemplate)) {
        item->SetNew(1);
        item->SetEquipSlot(0);
        GPInventory* inventory = user->GetInventory();
        // A full inventory loses the item (the refusal of a full inventory normally comes first).
        if (inventory->AddItem(item) != GPInventory::kAddDone) {
            GCItemPool::GetInstance().RemoveAndRelease(item, true);
        }
        inventory->SortItemsBySavedOrder();
    }
    // The balance is taken over even when no item was moved, because the answer states it
    // independently of the lookups above.
    TopazSet(GPWire::LoadU32(data + 31));
    Game::Action::PlaySound(kTopazGemSound);
    Game::RefreshUIViewContents(false);
    return false;
}

bool GCPacketParser::OnPacket3177(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return false;
    }
    const uint32_t code = TopazCode(packet);
    // Code 8 has its own layout. Among the rest, code 4 selects the text about space and the
    // others share a general one, under the same title.
    TopazRefusal(code, 8, "ux/topaz/ui_popup_itemrelieve_fail.vyu", "topaz_error_retry_item_equip",
                 code == 4 ? "topaz_error_retry_item_equip_not_invenspace"
                           : "topaz_error_retry_battlefield_error");
    return false;
}
