// The answers of the hero screens' operations: enchant, extra slots, combine, limit break, evolution,
// sales, item enchant, upgrade and evolution.
#include <cstdint>
#include <span>

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPItem.h"
#include "Game/handlers/GCItemSwap.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayFacade.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/heroes/GPPacket2101.h"
#include "Game/protocol/heroes/GPPacket2104.h"
#include "Game/protocol/heroes/GPPacket2111.h"
#include "Game/protocol/heroes/GPPacket2121.h"
#include "Game/protocol/heroes/GPPacket2131.h"
#include "Game/protocol/heroes/GPPacket2141.h"
#include "Game/protocol/heroes/GPPacket2151.h"
#include "Game/protocol/heroes/GPPacket2161.h"
#include "Game/protocol/heroes/GPPacket2171.h"
#include "Game/protocol/heroes/GPPacket2181.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

constexpr const char* kHeroOpsGoldSound = "/snd/ui/event_gold.wav";
// Kind value of a hero entry that adds a hero; OnPacket2111 uses it to pick the new hero out of
// the list.
constexpr uint32_t kHeroOpsKindAdd = 1;
// Item enchant level at which the enchant popup is finished. Below it, OnPacket2161 prepares the
// popup for another round.
constexpr int kHeroOpsLastEnchantLevel = 5;

// The hero entries a record could read, as one contiguous list.
std::span<const uint8_t> HeroOpsHeroList(const GPPacketDataHero* first, int count) {
    // A missing first entry or a count below 1 gives an empty span, so no size is computed from a
    // negative count.
    if (first == nullptr || count < 1) {
        return {};
    }
    // The span relies on the entries lying one after another from the first one, and on the count
    // not going past those that were read. It points into the packet and owns nothing, so it must
    // not be kept after the handler returns.
    return {first->GetBytes(), GPPacketDataHero::kSize * static_cast<size_t>(count)};
}

// Item entries are 32 bytes: the item and its kind.
std::span<const uint8_t> HeroOpsItemList(const GPPacketDataItem* first, int count) {
    // The same rules as for the hero list: null or a count below 1 gives an empty span. Two
    // entries give 64 bytes.
    if (first == nullptr || count < 1) {
        return {};
    }
    return {first->GetBytes(), GCPacketParser::kItemChangeSize * static_cast<size_t>(count)};
}

// The amount is the new balance from the answer, not a difference, so applying the same answer
// twice does no harm. Without a user it is dropped.
void HeroOpsSetGold(uint64_t gold) {
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        user->GetInventory()->SetGold(gold);
    }
}

// Called by the hero handlers for enchant, slots, combine, limit break and evolution, and by item
// evolution, on success and on refusal alike. The sales, item enchant and item upgrade handlers
// leave the saved request alone.
void HeroOpsClearSaved() {
    GameNetClient::GetInstance().ClearSavedRequest();
}

GCHero* HeroOpsFindHero(uint64_t uid) {
    return GCHeroPool::GetInstance().Find(uid, true);
}

// The hero is dereferenced without a check, so callers use this inside the branch where the lookup
// succeeded.
int HeroOpsCostume(const GCHero* hero) {
    return static_cast<int>(hero->GetCostumeID());
}

// The wearer of an equipped item with both templates; false when the item is not worn (slot 0) or a lookup
// fails.
struct HeroOpsWearer {
    // The pointers are borrowed from the hero pool and the template tables and must not be freed.
    // Use the fields just after HeroOpsFindWearer has returned true; a failed lookup can leave
    // some of them set and others null.
    GCHero* hero = nullptr;
    const GPMDBHeroTemplateS* heroTemplate = nullptr;
    const GPMDBItemTemplate* itemTemplate = nullptr;
    int slot = 0;
};
bool HeroOpsFindWearer(const GPItem* item, HeroOpsWearer* out) {
    if (item->GetEquipSlot() == 0) {
        return false;
    }
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    // The hero is reached through the owner UID stored in the item. An owner missing from the pool
    // counts as not worn, so callers then treat the item as a loose one.
    out->hero = HeroOpsFindHero(item->GetOwnerUID());
    if (out->hero == nullptr) {
        return false;
    }
    out->heroTemplate = mdb.FindHeroTemplate(out->hero->GetTemplateID());
    out->itemTemplate = mdb.FindItemTemplate(item->GetTemplateID());
    // The slot is copied here because it is needed again after the item has been taken off, to put
    // the item or its successor in the same place.
    out->slot = static_cast<int>(item->GetEquipSlot());
    return out->heroTemplate != nullptr && out->itemTemplate != nullptr;
}

// Upgrade and evolution: the swap, then gold, sound and the result.
void HeroOpsReplaceItem(uint64_t oldUID, std::span<const uint8_t> entries, int count,
                        const GPPacketDataItem* newEntry, uint64_t gold, bool evolution) {
    GCSwapUpgradedItem(oldUID, entries, count, newEntry);
    HeroOpsSetGold(gold);
    // Evolution alone drops the saved request here; an upgrade skips this step.
    if (evolution) {
        HeroOpsClearSaved();
    }
    Game::Action::PlaySound(kHeroOpsGoldSound);
    Game::RefreshUIViewContents(false);
    // The new entry is read from the packet rather than the pool, so the result can be shown
    // whatever became of the item record. A null entry shows template 0 and UID 0. The last
    // argument is true for an upgrade and false for an evolution.
    Game::PlayShowItemUpgradeResult(newEntry != nullptr ? static_cast<int>(newEntry->GetTemplateID()) : 0,
                                    newEntry != nullptr ? newEntry->GetItemUID() : 0, !evolution);
}

// The enchant list keeps the answer's material results and consumed heroes for the result view.
void HeroOpsKeepEnchantResult(const GPPacket2101& answer) {
    // Both arrays have a fixed size and start out null, so slots the answer does not fill stay
    // null. Material results keep their position: result 3 stays in slot 3 even when result 2 is
    // null.
    constexpr int kResults = 5;
    constexpr int kRemoved = 6;
    const GPPacketDataEnchantHero* results[kResults] = {};
    const GPPacketDataHero* removed[kRemoved] = {};
    for (int i = 0; i < kResults && i < answer.GetMaterialResultCount(); ++i) {
        results[i] = answer.GetMaterialResult(i);
    }
    uint32_t removedCount = 0;
    // Consumed heroes are the entries of kind 2, packed without gaps. Kinds 2, 1, 2 give two
    // removed heroes, from the first and third entries. The second loop condition stops at six, so
    // a longer list cannot write past the array.
    for (int i = 0; i < answer.GetHeroCount() && removedCount < kRemoved; ++i) {
        const GPPacketDataHero* entry = answer.GetHero(i);
        if (entry != nullptr && entry->GetValue() == 2) {
            removed[removedCount++] = entry;
        }
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    // The arrays live on this function's stack and point into the packet, so they can be used just
    // for the duration of this call. Empty result slots are passed as null.
    manager.SetHeroEnchantResult(results, removed, removedCount);
}

// The hero the enchant list had as its target is used up by the operation.
void HeroOpsClearEnchantTarget() {
    Game::GameManager::GetInstance().ClearHeroEnchantTarget();
}

} // namespace

// Keeps the hero's values from before an operation, so it has to run before the first setter.
// Called later, it would record the new values as the old ones. A new snapshot takes the place of
// the last one, and a null hero leaves that one in place.
void GCPacketParser::SaveHeroSnapshot(const GCHero* hero) {
    if (hero == nullptr) {
        return;
    }
    Game::GameManager::OperationSnapshot snapshot;
    snapshot.enchantPoint = hero->GetEnchantPoint();
    snapshot.enchant = hero->GetEnchant();
    snapshot.maxHP = hero->GetBaseMaxHP();
    snapshot.attack = hero->GetBaseAttack();
    snapshot.defence = hero->GetBaseDefence();
    snapshot.attackSpeed = hero->GetBaseAttackSpeed();
    snapshot.level = hero->GetLevel();
    Game::GameManager::GetInstance().SetOperationSnapshot(snapshot);
}

// Replaces one item by another without the wearer losing the slot: take the old item off, put it
// back in the inventory, apply the answer's entries, then equip the new item. It returns false
// just when the old item is not in the pool, in which case no entry has been applied.
bool GCSwapUpgradedItem(uint64_t oldUID, std::span<const uint8_t> entries, int count,
                        const GPPacketDataItem* newEntry) {
    GPItem* old = GCItemPool::GetInstance().Find(oldUID, true);
    if (old == nullptr) {
        return false;
    }
    HeroOpsWearer wearer;
    bool unequipped = false;
    // Unequip gets the old item with its own template, so this must come before the entries change
    // or remove that item. For an item nobody wears, the flag stays false and the swap comes down
    // to applying the entries.
    if (HeroOpsFindWearer(old, &wearer)) {
        unequipped = wearer.hero->Unequip(wearer.slot, old, wearer.itemTemplate, wearer.heroTemplate);
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // Taken off, the old item is listed again, so that the entry removing it also frees its record; left
    // out of both slot and list it would stay in the pool for good.
    if (unequipped && user != nullptr && user->GetInventory()->AddItem(old) != GPInventory::kAddDone) {
        // When the inventory does not take the item, its record is released right here. The old
        // pointer is dead from then on and is not used again below.
        GCItemPool::GetInstance().RemoveAndRelease(old, true);
    }
    // The entries remove the old item and add the new one, so the old pointer may not be used
    // after this call either.
    GCPacketParser::ApplyItemChanges(count, entries);
    if (unequipped && newEntry != nullptr && user != nullptr) {
        GPInventory* inventory = user->GetInventory();
        // The packet entry is just raw data; the real item record is the one the entries have put
        // in the inventory, found by its UID. If it is not there, the slot stays empty.
        GPItem* fresh = inventory->FindItem(newEntry->GetItemUID());
        const GPMDBItemTemplate* freshTemplate =
            fresh != nullptr ? GPMDBManager::GetInstance().FindItemTemplate(fresh->GetTemplateID()) : nullptr;
        // Worn items are not listed in the inventory.
        if (freshTemplate != nullptr &&
            wearer.hero->Equip(wearer.slot, fresh, freshTemplate, wearer.heroTemplate, false, 0)) {
            inventory->RemoveItem(fresh->GetUID());
        }
    }
    return true;
}

bool GCPacketParser::OnPacket2101(const GPPacketView& packet) {
    const GPPacket2101* p = packet.As<GPPacket2101>();
    if (p == nullptr) {
        return false;
    }
    // A hero that is not in the pool skips the stat changes and the result view, but the entries,
    // gold and clean-up below still run. The handlers in this file return false on every path, so
    // their result says nothing about success.
    if (GCHero* hero = HeroOpsFindHero(p->GetHeroUID())) {
        const int templateID = static_cast<int>(hero->GetTemplateID());
        // Success raises the enchant level and starts its points over at 0. Otherwise the level
        // stays and the points alone move.
        if (p->GetSuccess() != 0) {
            SaveHeroSnapshot(hero);
            hero->SetEnchant(static_cast<uint8_t>(p->GetEnchant()));
            hero->SetEnchantPoint(0);
            // The stats are rebuilt after the new enchant level is stored. Run earlier, the
            // rebuild would still find the old level in the hero.
            hero->InitStatsFromTemplate(GPMDBManager::GetInstance().FindHeroTemplate(hero->GetTemplateID()),
                                        1.0f);
            Game::PlayShowEnchantResult(templateID, HeroOpsCostume(hero), true, 0);
        } else {
            // Truncated toward zero: 150 points lost show as 1.
            const int gain = (p->GetEnchantPoint() - hero->GetEnchantPoint()) / 100;
            // The gain has to be worked out before this line overwrites the old points. With 250
            // held and 900 in the answer, the difference of 650 shows as 6.
            hero->SetEnchantPoint(static_cast<int16_t>(p->GetEnchantPoint()));
            Game::PlayShowEnchantResult(templateID, HeroOpsCostume(hero), false, gain);
        }
    }
    // This reads the same hero entries as the next step and comes first, so the consumed heroes
    // are noted before ApplyHeroChanges takes them out.
    HeroOpsKeepEnchantResult(*p);
    ApplyHeroChanges(p->GetHeroCount(), HeroOpsHeroList(p->GetHero(0), p->GetHeroCount()));
    HeroOpsSetGold(p->GetGold());
    Game::RefreshUIViewContents(false);
    HeroOpsClearEnchantTarget();
    HeroOpsClearSaved();
    return false;
}

bool GCPacketParser::OnPacket2102(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return false;
    }
    // A refusal is shown as a failed enchant with template 0, costume 0 and no gain; the refusal
    // code is not read.
    Game::PlayShowEnchantResult(0, 0, false, 0);
    HeroOpsClearSaved();
    return false;
}

bool GCPacketParser::OnPacket2104(const GPPacketView& packet) {
    const GPPacket2104* p = packet.As<GPPacket2104>();
    if (p == nullptr) {
        return false;
    }
    if (GCHero* hero = HeroOpsFindHero(p->GetHeroUID())) {
        // The answer holds the full set of flags, so it replaces the old value instead of being
        // combined with it. The low eight bits are kept.
        hero->SetUnlockFlags(static_cast<uint8_t>(p->GetUnlockFlags()));
        Game::PlayShowUpgradeResult(static_cast<int>(hero->GetTemplateID()), HeroOpsCostume(hero));
    }
    // The hero used up for the slot arrives as a single entry. It is applied after the result view
    // has read the upgraded hero.
    ApplyHeroChanges(1, HeroOpsHeroList(p->GetHero(), 1));
    HeroOpsClearEnchantTarget();
    HeroOpsSetGold(p->GetGold());
    Game::RefreshUIViewContents(false);
    HeroOpsClearSaved();
    return false;
}

bool GCPacketParser::OnPacket2105(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return false;
    }
    // Template 0 and costume 0 stand for a refusal, as in the other refusal handlers of this file.
    Game::PlayShowUpgradeResult(0, 0);
    HeroOpsClearSaved();
    return false;
}

bool GCPacketParser::OnPacket2111(const GPPacketView& packet) {
    const GPPacket2111* p = packet.As<GPPacket2111>();
    if (p == nullptr) {
        return false;
    }
    const int count = p->GetHeroCount();
    uint64_t newUID = 0;
    for (int i = 0; i < count; ++i) {
        const GPPacketDataHero* entry = p->GetHero(i);
        // The new hero is the entry of kind 1. Should there be several, the last one wins, because
        // the loop does not stop at the first.
        if (entry != nullptr && entry->GetValue() == kHeroOpsKindAdd) {
            newUID = entry->GetHeroUID();
        }
    }
    // A UID of 0 means that no entry added a hero. Without a new hero or a known template the
    // result view is skipped, but the entries and the hero book are still applied.
    if (newUID != 0 && GPMDBManager::GetInstance().FindHeroTemplate(p->GetTemplateID()) != nullptr) {
        Game::PlayShowCombineResult(static_cast<int>(p->GetTemplateID()), static_cast<long long>(newUID));
    }
    HeroOpsClearEnchantTarget();
    Game::GameManager::GetInstance().SetCombineResultShown(true);
    // The new hero enters the pool here, after the result view was started; that is why the view
    // is given the template and UID from the answer and not a hero record.
    ApplyHeroChanges(count, HeroOpsHeroList(p->GetHero(0), count));
    ApplyHeroBookUpdate(p->GetHeroBookUpdate());
    Game::RefreshUIViewContents(false);
    HeroOpsClearSaved();
    return false;
}

bool GCPacketParser::OnPacket2112(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return false;
    }
    // A refused combine has no result view; it just drops the saved request.
    HeroOpsClearSaved();
    return false;
}

bool GCPacketParser::OnPacket2121(const GPPacketView& packet) {
    const GPPacket2121* p = packet.As<GPPacket2121>();
    if (p == nullptr) {
        return false;
    }
    if (GCHero* hero = HeroOpsFindHero(p->GetHeroUID())) {
        // The flags and the level cap come from the answer as final values, so nothing is
        // calculated from the old ones.
        hero->SetUnlockFlags(static_cast<uint8_t>(p->GetUnlockFlags()));
        hero->SetMaxLevel(static_cast<int16_t>(p->GetMaxLevel()));
        Game::PlayShowBreakLimitResult(static_cast<int>(hero->GetTemplateID()), HeroOpsCostume(hero));
    }
    ApplyHeroChanges(p->GetHeroCount(), HeroOpsHeroList(p->GetHero(0), p->GetHeroCount()));
    HeroOpsClearEnchantTarget();
    HeroOpsSetGold(p->GetGold());
    // Set before the refresh, so that the views redrawn next already see the extra layer.
    Game::GameManager::GetInstance().SetEnchantExtraLayer(true);
    Game::RefreshUIViewContents(false);
    HeroOpsClearSaved();
    return false;
}

bool GCPacketParser::OnPacket2122(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return false;
    }
    Game::PlayShowBreakLimitResult(0, 0);
    HeroOpsClearSaved();
    return false;
}

bool GCPacketParser::OnPacket2131(const GPPacketView& packet) {
    const GPPacket2131* p = packet.As<GPPacket2131>();
    if (p == nullptr) {
        return false;
    }
    // The result needs just the evolved template from the answer, so no hero is looked up and the
    // view starts even before the entries are applied.
    Game::PlayShowEvolutionResult(static_cast<int>(p->GetTemplateID()));
    ApplyHeroChanges(p->GetHeroCount(), HeroOpsHeroList(p->GetHero(0), p->GetHeroCount()));
    // The hero book follows the hero entries, as in the combine handler.
    ApplyHeroBookUpdate(p->GetHeroBookUpdate());
    HeroOpsClearEnchantTarget();
    HeroOpsSetGold(p->GetGold());
    Game::GameManager::GetInstance().SetEnchantExtraLayer(true);
    Game::RefreshUIViewContents(false);
    HeroOpsClearSaved();
    return false;
}

bool GCPacketParser::OnPacket2132(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return false;
    }
    // Template 0 marks the refusal for the evolution view.
    Game::PlayShowEvolutionResult(0);
    HeroOpsClearSaved();
    return false;
}

bool GCPacketParser::OnPacket2141(const GPPacketView& packet) {
    const GPPacket2141* p = packet.As<GPPacket2141>();
    if (p == nullptr) {
        return false;
    }
    // A sale brings one hero entry and the new balance. It has no result view, no sound and no
    // saved request to clear.
    ApplyHeroChanges(1, HeroOpsHeroList(p->GetHero(), 1));
    HeroOpsSetGold(p->GetGold());
    Game::RefreshUIViewContents(false);
    return false;
}

bool GCPacketParser::OnPacket2142(const GPPacketView&) {
    // A refused hero sale changes nothing, so the packet is not even checked.
    return false;
}

bool GCPacketParser::OnPacket2151(const GPPacketView& packet) {
    const GPPacket2151* p = packet.As<GPPacket2151>();
    if (p == nullptr) {
        return false;
    }
    // The item sale mirrors the hero sale, with one item entry and the gold sound added.
    ApplyItemChanges(1, HeroOpsItemList(p->GetItem(), 1));
    HeroOpsSetGold(p->GetGold());
    Game::Action::PlaySound(kHeroOpsGoldSound);
    Game::RefreshUIViewContents(false);
    return false;
}

bool GCPacketParser::OnPacket2152(const GPPacketView&) {
    return false;
}

bool GCPacketParser::OnPacket2161(const GPPacketView& packet) {
    const GPPacket2161* p = packet.As<GPPacket2161>();
    if (p == nullptr) {
        return false;
    }
    GPItem* item = GCItemPool::GetInstance().Find(p->GetItemUID(), true);
    if (item == nullptr) {
        return false;
    }
    // A worn item leaves its hero with its old values and comes back with the new ones.
    HeroOpsWearer wearer;
    // Taken off before the setters below run, as Unequip has to see the values the hero was
    // wearing. The flag is also false when Unequip fails, and then the item is not equipped again.
    const bool worn = HeroOpsFindWearer(item, &wearer) &&
                      wearer.hero->Unequip(wearer.slot, item, wearer.itemTemplate, wearer.heroTemplate);
    item->SetLevel(static_cast<uint8_t>(p->GetLevel()));
    item->SetValueB(static_cast<int16_t>(p->GetEnchantPoint()));
    // Equip now sees the new level and points. The slot and both templates are still right, since
    // enchanting changes neither the item's template nor its wearer.
    if (worn) {
        wearer.hero->Equip(wearer.slot, item, wearer.itemTemplate, wearer.heroTemplate, false, 0);
    }
    // The entry must not remove the enchanted item itself, because its record is read again below.
    ApplyItemChanges(1, HeroOpsItemList(p->GetItem(), 1));
    HeroOpsSetGold(p->GetGold());
    Game::Action::PlaySound(kHeroOpsGoldSound);
    const int templateID = static_cast<int>(item->GetTemplateID());
    const int level = item->GetLevel();
    // Level 4 leaves the popup open for another enchant; level 5 skips the preparation and shows
    // the final result. The level is read back from the item after the entries are applied, not
    // taken from the answer.
    if (level < kHeroOpsLastEnchantLevel) {
        // The item stays the popup's target with its new values; its material list and popup start over.
        Game::GameManager& manager = Game::GameManager::GetInstance();
        manager.SetEnchantItem(item->GetUID(), level, item->GetValueB(), templateID);
        manager.SetItemEnchantFlag(false);
        manager.ClearEnchantMaterialMarks();
        // The view is updated after its target, flag and material marks have been reset, so it
        // does not show materials from the last round.
        manager.UpdateItemEnchantView(nullptr);
        Game::RefreshUIViewContents(false);
        Game::PlayShowItemEnchantResult(templateID, level, false);
    } else {
        Game::RefreshUIViewContents(false);
        Game::PlayShowItemEnchantResult(templateID, level, true);
    }
    return false;
}

bool GCPacketParser::OnPacket2162(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return false;
    }
    // A refusal uses template 0 and level 0, with the same last argument as a finished item, so no
    // further round is prepared.
    Game::PlayShowItemEnchantResult(0, 0, true);
    return false;
}

bool GCPacketParser::OnPacket2171(const GPPacketView& packet) {
    const GPPacket2171* p = packet.As<GPPacket2171>();
    if (p == nullptr) {
        return false;
    }
    const int count = p->GetItemCount();
    // Entry 0 is where the list starts, and entry 1 is the new item; with a count of 2 the list
    // covers both. If entry 1 is missing, nothing is equipped in place of the old item and the
    // result shows zeros.
    HeroOpsReplaceItem(p->GetItemUID(), HeroOpsItemList(p->GetItem(0), count), count, p->GetItem(1),
                       p->GetGold(), false);
    return false;
}

bool GCPacketParser::OnPacket2172(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return false;
    }
    Game::PlayShowItemUpgradeResult(0, 0, true);
    return false;
}

bool GCPacketParser::OnPacket2181(const GPPacketView& packet) {
    const GPPacket2181* p = packet.As<GPPacket2181>();
    if (p == nullptr) {
        return false;
    }
    const int count = p->GetItemCount();
    // The same path as the upgrade, with entry 1 again as the new item. The true at the end also
    // drops the saved request and turns the result view's last argument to false.
    HeroOpsReplaceItem(p->GetItemUID(), HeroOpsItemList(p->GetItem(0), count), count, p->GetItem(1),
                       p->GetGold(), true);
    return false;
}

bool GCPacketParser::OnPacket2182(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return false;
    }
    Game::PlayShowItemUpgradeResult(0, 0, true);
    // Evolution clears the saved request on refusal as well as on success, whereas the refused
    // upgrade in 2172 leaves it.
    HeroOpsClearSaved();
    return false;
}
