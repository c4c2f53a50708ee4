// Changes to the player's heroes, items and costumes during play, and the event notices of the account.
#include <cstdint>
#include <cstring>
#include <span>

#include "Game/battle/GCSkillManager.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCCostumeList.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPItem.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/protocol/heroes/GPPacket240.h"
#include "Game/protocol/heroes/GPPacket250.h"
#include "Game/protocol/heroes/GPPacket3151.h"
#include "Game/protocol/heroes/GPPacket3154.h"
#include "Game/protocol/mail/GPPacket2808.h"
#include "Game/protocol/mail/GPPacket3433.h"
#include "Game/protocol/mail/GPPacket3537.h"
#include "Game/session/GCClientManager.h"
#include "Game/shop/UICostumeShop.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/resources/GameDataNameTable.h"

namespace {

constexpr int kInventoryItemAdd = 1;
constexpr int kInventoryItemRemove = 2;
constexpr int kInventoryHeroAdd = 1;
constexpr int kInventoryHeroRemove = 2;
constexpr int kInventoryHeroEnchant = 3;
constexpr uint32_t kInventoryCostumeShopUIId = 254;
constexpr uint32_t kInventoryHeroCostumeUIId = 336;

// An item entry as the change lists carry it: the 28 bytes of an item, then the kind.
struct InventoryItemChange {
    uint64_t uid;
    uint64_t ownerUID;
    uint32_t templateID;
    uint32_t value;
    uint8_t slot;
    uint8_t level;
    int16_t secondValue;
    uint32_t kind;
};

InventoryItemChange InventoryReadItemChange(const uint8_t* at) {
    return {GPWire::LoadU64(at),      GPWire::LoadU64(at + 8), GPWire::LoadU32(at + 16),
            GPWire::LoadU32(at + 20), GPWire::LoadU8(at + 24), GPWire::LoadU8(at + 25),
            GPWire::LoadI16(at + 26), GPWire::LoadU32(at + 28)};
}

// A new item into the pool and the inventory; false (and nothing kept) when either refuses it.
bool InventoryAddItem(GCLocalUser* user, const InventoryItemChange& change, bool withLevels) {
    const GPMDBItemTemplate* itemTemplate = GPMDBManager::GetInstance().FindItemTemplate(change.templateID);
    GCItemPool& items = GCItemPool::GetInstance();
    GPItem* item = itemTemplate != nullptr ? items.Acquire(true) : nullptr;
    if (item == nullptr) {
        return false;
    }
    item->SetUID(change.uid);
    item->SetOwnerUID(change.ownerUID);
    item->SetTemplateID(change.templateID);
    item->SetItemType(itemTemplate->GetItemType());
    item->SetValueA(change.value);
    if (withLevels) {
        item->SetLevel(change.level);
        item->SetValueB(change.secondValue);
    }
    item->SetNew(1);
    item->SetReceivedTime(GCClientManager::GetInstance().GetTimeMs());
    item->SetSortValue(itemTemplate->GetSortValue());
    item->SetEquipSlot(change.slot);
    if (!items.Add(item, true)) {
        items.Release(item, true);
        return false;
    }
    if (user->GetInventory()->AddItem(item) != GPInventory::kAddDone) {
        items.RemoveAndRelease(item, true);
        return false;
    }
    return true;
}

void InventoryRemoveItem(GCLocalUser* user, uint64_t uid) {
    if (GPItem* item = user->GetInventory()->RemoveItem(uid)) {
        GCItemPool::GetInstance().RemoveAndRelease(item, true);
    }
}

// Entries of `size` bytes that `bytes` holds, at most count of them.
int InventoryEntryCount(int count, std::span<const uint8_t> bytes, size_t size) {
    if (count < 1) {
        return 0;
    }
    const size_t fit = bytes.size() / size;
    return static_cast<size_t>(count) < fit ? count : static_cast<int>(fit);
}

void InventoryApplyItems(GCLocalUser* user, int count, std::span<const uint8_t> entries, bool withLevels) {
    const int n = InventoryEntryCount(count, entries, GCPacketParser::kItemChangeSize);
    for (int i = 0; i < n; ++i) {
        const InventoryItemChange change = InventoryReadItemChange(
            entries.data() + static_cast<size_t>(i) * GCPacketParser::kItemChangeSize);
        if (change.kind == kInventoryItemRemove) {
            InventoryRemoveItem(user, change.uid);
        } else if (change.kind == kInventoryItemAdd) {
            InventoryAddItem(user, change, withLevels);
        }
    }
    user->GetInventory()->SortItemsBySavedOrder();
    Game::RefreshUIViewContents(false);
}

GCLocalUser* InventoryUser() {
    return GCClientManager::GetInstance().GetUser();
}

// A hero leaves: its equipment with it, its costume loses its wearer, its deck slots are emptied.
void InventoryRemoveHero(GCLocalUser* user, uint64_t uid) {
    GCHeroPool& heroes = GCHeroPool::GetInstance();
    GCHero* hero = heroes.Find(uid, true);
    if (hero == nullptr) {
        return;
    }
    for (int slot = 0; slot < GPHero::kSlotCount; ++slot) {
        if (GPItem* item = hero->GetEquipItem(slot)) {
            InventoryRemoveItem(user, item->GetUID());
            // An equipped item is not in the inventory list; it still leaves the pool.
            if (GCItemPool::GetInstance().Find(item->GetUID(), true) == item) {
                GCItemPool::GetInstance().RemoveAndRelease(item, true);
            }
        }
    }
    if (hero->GetCostumeID() >= 1) {
        if (GCCostume* costume = GCCostumeList::GetInstance().Find(hero->GetCostumeID())) {
            costume->SetValue(0);
        }
    }
    user->RemoveHeroFromDecks(uid);
    user->RemoveHeroByUID(uid);
    heroes.RemoveAndRelease(hero, true);
}

void InventoryAddHero(GCLocalUser* user, std::span<const uint8_t> at) {
    const uint32_t templateID = GPWire::LoadU32(at.data() + 8);
    const GPMDBHeroTemplateS* heroTemplate = GPMDBManager::GetInstance().FindHeroTemplate(templateID);
    GCHeroPool& heroes = GCHeroPool::GetInstance();
    GCHero* hero = heroTemplate != nullptr ? heroes.Acquire(true) : nullptr;
    if (hero == nullptr) {
        return;
    }
    hero->SetUID(GPWire::LoadU64(at.data()));
    hero->Init(templateID, 1, GPWire::LoadI16(at.data() + 13), GPWire::LoadU32(at.data() + 15),
               GPWire::LoadU8(at.data() + 19), GPWire::LoadI16(at.data() + 20),
               GPWire::LoadU8(at.data() + 22), user->GetUserIndex(), heroTemplate);
    hero->SetModelID(static_cast<uint32_t>(heroTemplate->GetModelID()));
    hero->InitStatsFromTemplate(heroTemplate, 1.0f);
    hero->SetHP(hero->GetMaxHP());
    GCSkillManager::GetInstance().RegisterSkillTriggers(hero, heroTemplate);
    if (!heroes.Add(hero, true)) {
        heroes.Release(hero, true);
        return;
    }
    user->AddHero(hero);
    hero->SetNew(1);
    hero->SetReceivedTime(GCClientManager::GetInstance().GetTimeMs());
}

} // namespace

bool GCPacketParser::ApplyItemChanges(int count, std::span<const uint8_t> entries) {
    if (GCLocalUser* user = InventoryUser()) {
        InventoryApplyItems(user, count, entries, false);
    }
    return false;
}

void GCPacketParser::ApplyHeroChanges(int count, std::span<const uint8_t> entries) {
    GCLocalUser* user = InventoryUser();
    if (user == nullptr) {
        return;
    }
    const int n = InventoryEntryCount(count, entries, kHeroChangeSize);
    for (int i = 0; i < n; ++i) {
        const std::span<const uint8_t> entry = entries.subspan(static_cast<size_t>(i) * kHeroChangeSize);
        const uint64_t uid = GPWire::LoadU64(entry.data());
        switch (GPWire::LoadU32(entry.data() + 27)) {
        case kInventoryHeroEnchant:
            if (GCHero* hero = GCHeroPool::GetInstance().Find(uid, true)) {
                hero->SetEnchant(GPWire::LoadU8(entry.data() + 19));
                hero->SetEnchantPoint(GPWire::LoadI16(entry.data() + 20));
            }
            break;
        case kInventoryHeroRemove:
            InventoryRemoveHero(user, uid);
            break;
        case kInventoryHeroAdd:
            InventoryAddHero(user, entry);
            break;
        default:
            break;
        }
    }
    user->SortHeroesBySavedOrder();
    Game::RefreshUIViewContents(false);
}

bool GCPacketParser::OnPacket240(const GPPacketView& packet) {
    const GPPacket240* p = packet.As<GPPacket240>();
    GCLocalUser* user = InventoryUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    GPInventory* inventory = user->GetInventory();
    if (p->GetHasGold() != 0) {
        inventory->SetGold(p->GetGold());
    }
    if (p->GetHasRuby() != 0) {
        inventory->SetRuby(p->GetRuby());
    }
    constexpr size_t kEntriesAt = 28;
    const std::span<const uint8_t> rest =
        packet.GetLength() > kEntriesAt
            ? std::span<const uint8_t>(packet.GetData() + kEntriesAt, packet.GetLength() - kEntriesAt)
            : std::span<const uint8_t>();
    const uint32_t count = p->GetCount();
    InventoryApplyItems(user, count > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(count), rest, true);
    return false;
}

bool GCPacketParser::OnPacket250(const GPPacketView& packet) {
    const GPPacket250* p = packet.As<GPPacket250>();
    if (p == nullptr) {
        return false;
    }
    constexpr size_t kEntriesAt = 10;
    const std::span<const uint8_t> rest =
        packet.GetLength() > kEntriesAt
            ? std::span<const uint8_t>(packet.GetData() + kEntriesAt, packet.GetLength() - kEntriesAt)
            : std::span<const uint8_t>();
    const uint32_t count = p->GetCount();
    ApplyHeroChanges(count > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(count), rest);
    return false;
}

bool GCPacketParser::OnPacket2808(const GPPacketView& packet) {
    const GPPacket2808* p = packet.As<GPPacket2808>();
    if (p == nullptr) {
        return false;
    }
    // Ten flags; a shorter packet leaves the missing ones cleared rather than read past its end.
    uint8_t flags[10] = {};
    const std::span<const uint8_t> rest = p->GetRecords();
    if (!rest.empty()) {
        std::memcpy(flags, rest.data(), rest.size() < sizeof flags ? rest.size() : sizeof flags);
    }
    GCClientManager::GetInstance().SetEventFlags(flags);
    return true;
}

bool GCPacketParser::OnPacket3151(const GPPacketView& packet) {
    const GPPacket3151* p = packet.As<GPPacket3151>();
    if (p == nullptr) {
        return false;
    }
    GCCostumeList& costumes = GCCostumeList::GetInstance();
    costumes.Clear();
    for (int i = 0; i < p->GetCostumeCount(); ++i) {
        const GPPacketDataCostumeEntry* entry = p->GetCostume(i);
        costumes.Add(entry->GetCostumeID(), entry->GetWearerUID());
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    const int mode = manager.GetCostumeListMode();
    if (mode == 0 || mode == 1) {
        const uint32_t uiId = mode == 1 ? kInventoryCostumeShopUIId : kInventoryHeroCostumeUIId;
        // One such layout at a time: it is opened only when its root is not shown yet.
        const std::string name = Game::GameDataNameTable::GetInstance().GetName(0, uiId);
        if (name.empty() || !manager.FindUINode(name)) {
            Game::Action::OpenUIFileById(uiId, false);
        }
    }
    return false;
}

bool GCPacketParser::OnPacket3154(const GPPacketView& packet) {
    if (const GPPacket3154* p = packet.As<GPPacket3154>()) {
        Game::UICostumeShop::ApplyCostumeEquipAnswer(*p);
    }
    return false;
}

bool GCPacketParser::OnPacket3433(const GPPacketView& packet) {
    const GPPacket3433* p = packet.As<GPPacket3433>();
    if (p == nullptr) {
        return false;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    manager.ShowPackageOffer(p->GetKind(), p->GetValue());
    // The third value is the three-type event tier the monthly and daily package offers follow.
    manager.SetPackageTier(static_cast<uint32_t>(p->GetEventValue()));
    return false;
}

bool GCPacketParser::OnPacket3537(const GPPacketView& packet) {
    const GPPacket3537* p = packet.As<GPPacket3537>();
    if (p == nullptr) {
        return false;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    manager.SetRubyConsumeEventId(static_cast<int>(p->GetEventValue()));
    manager.SetRubyConsumedAmount(p->GetEventValue());
    const std::span<const uint8_t> flags = p->GetEventFlags();
    for (int i = 0; i < Game::GameManager::kRubyConsumeRewardSteps; ++i) {
        manager.SetRubyConsumeRewardFlag(static_cast<size_t>(i) < flags.size() ? flags[i] : uint8_t{0}, i);
    }
    if (manager.IsRubyConsumePopupPending()) {
        Game::Action::OpenUIFile("ux/rubyconsume/ui_rubyconsume_event.vyu", false);
        manager.SetRubyConsumePopupPending(false);
    }
    Game::RefreshUIViewContents(false);
    return true;
}

// Acknowledgements of costume, event and slot requests: nothing to apply.
bool GCPacketParser::OnPacket3152(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket3155(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket3434(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket3437(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket3538(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket3547(const GPPacketView&) {
    return false;
}
