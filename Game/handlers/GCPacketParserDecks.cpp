// The answers to the deck, formation, sort and equipment requests: each change goes to the local user's
// decks, heroes and inventory and to the deck views, and the tutorial steps that wait for them advance.
#include <cstdint>

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/records/GPItem.h"
#include "Game/handlers/BattleTurnSupport.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/protocol/battle/GPBattleHeaderPackets.h"
#include "Game/protocol/battle/GPPacket391.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/heroes/GPPacket811.h"
#include "Game/protocol/heroes/GPPacket821.h"
#include "Game/protocol/heroes/GPPacket831.h"
#include "Game/protocol/heroes/GPPacket832.h"
#include "Game/protocol/heroes/GPPacket841.h"
#include "Game/protocol/heroes/GPPacket851.h"
#include "Game/protocol/heroes/GPPacket854.h"
#include "Game/protocol/heroes/GPPacket861.h"
#include "Game/protocol/heroes/GPPacket881.h"
#include "Game/protocol/heroes/GPPacket882.h"
#include "Game/protocol/mail/GPPacket871.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

// Applies the server's deck, formation, sort and equipment answers to the local user's records.
// Packets name heroes and items by UID; the handlers look them up in the pools or the user's own
// list, change the deck or hero first and then notify the views. Deck slots are counted from 1, so
// 0 can stand for no slot. Two tutorial steps are tied to these answers: a success moves the
// running step on, a refusal finishes it by skipping. The handlers return false whether or not
// they changed anything.
constexpr uint32_t kDeckTutorialStep = 3;
constexpr uint32_t kEquipTutorialStep = 6;
constexpr uint32_t kDeckReturnStage = 1;

// Null while there is no local user, so handlers test the result before using it.
GCLocalUser* DeckUser() {
    return GCClientManager::GetInstance().GetUser();
}

Game::Tutorial& DeckTutorial() {
    return Game::GameManager::GetInstance().GetTutorial();
}

// The step number counts only while the tutorial is running; a step left over from a stopped
// tutorial does not match.
bool DeckTutorialAt(uint32_t step) {
    const Game::Tutorial& tutorial = DeckTutorial();
    return tutorial.IsRunning() && tutorial.GetStep() == step;
}

// The hero goes into the slot and the deck view shows it there.
void DeckShow(GPDeck* deck, GPMoveObject* hero, bool animate) {
    // Callers change the deck before this call; the helper itself only passes the deck, hero and
    // animation choice on to the view.
    Game::OnDeckHeroAdded(deck, hero, animate);
}

void DeckClear(GPMoveObject* hero, bool animate) {
    Game::OnDeckHeroRemoved(hero, animate);
}

} // namespace

bool GCPacketParser::OnPacket811(const GPPacketView& packet) {
    const GPPacket811* p = packet.As<GPPacket811>();
    GCLocalUser* user = DeckUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    // A UID that is not among the user's heroes keeps the current representative and skips the
    // refresh.
    if (GCHero* hero = user->GetHeroByUID(p->GetHeroUID())) {
        user->SetRepresentativeHero(hero);
        Game::RefreshUIViewContents(false);
    }
    return false;
}

bool GCPacketParser::OnPacket812(const GPPacketView& packet) {
    (void)packet;
    return false;
}

bool GCPacketParser::OnPacket821(const GPPacketView& packet) {
    const GPPacket821* p = packet.As<GPPacket821>();
    GCLocalUser* user = DeckUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    // One packet carries the formations of all decks, matched by index; a missing deck is skipped
    // without shifting the others.
    for (int i = 0; i < GCLocalUser::kDeckCount; ++i) {
        if (GPDeck* deck = user->GetDeck(i)) {
            deck->SetFormation(p->GetFormation(i));
        }
    }
    Game::RefreshUIViewContents(false);
    return false;
}

bool GCPacketParser::OnPacket822(const GPPacketView& packet) {
    // No record is changed here; the views are only rebuilt from the data as it stands.
    if (packet.IsValid()) {
        Game::RefreshUIViewContents(false);
    }
    return false;
}

// Handles two cases chosen by the swap flag: two slots written in one answer, or one hero placed
// or moved into a slot. An unknown deck changes nothing, but the tutorial part still runs.
bool GCPacketParser::OnPacket831(const GPPacketView& packet) {
    const GPPacket831* p = packet.As<GPPacket831>();
    GCLocalUser* user = DeckUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    GPDeck* deck = user->GetDeck(static_cast<int>(p->GetDeckIndex()));
    GCHeroPool& heroes = GCHeroPool::GetInstance();
    GCHero* heroA = heroes.Find(p->GetHeroUID(), true);
    const int slotA = static_cast<int>(p->GetSlot());
    if (deck != nullptr && p->GetSwapFlag() != 0) {
        // The view is told only when the deck accepted the hero, so it does not show a placement
        // that the deck refused.
        if (heroA != nullptr && deck->SetHero(slotA, heroA) != 0) {
            DeckShow(deck, heroA, true);
        }
        const int slotB = static_cast<int>(p->GetSecondSlot());
        GCHero* heroB = heroes.Find(p->GetSecondHeroUID(), true);
        // A second UID that finds no hero means that the second slot ends up empty. With slots 2
        // and 4 and no second hero, hero A goes to 2 and whatever stood in 4 is taken out.
        if (heroB == nullptr) {
            GPMoveObject* left = deck->TakeHero(slotB);
            DeckClear(left, true);
        } else if (deck->SetHero(slotB, heroB) != 0) {
            DeckShow(deck, heroB, true);
        }
    } else if (deck != nullptr && heroA != nullptr) {
        // The hero first leaves the slot it already holds, or it would stand in the deck twice.
        // Moving it from 4 to 2 clears 4, then clears 2 of its occupant, then adds the hero at 2.
        if (const int held = deck->GetHeroSlot(heroA->GetUID()); held != 0) {
            deck->RemoveHero(held);
        }
        deck->RemoveHero(slotA);
        if (deck->AddHero(slotA, heroA) != 0) {
            DeckShow(deck, heroA, true);
        }
    }
    // This depends only on the tutorial step, not on whether the deck changed above, so the
    // tutorial does not wait for a second answer.
    if (DeckTutorialAt(kDeckTutorialStep)) {
        user->SetTutorialFlag(static_cast<int>(kDeckTutorialStep), 1);
        Game::Tutorial& tutorial = DeckTutorial();
        tutorial.SetSubStep(kDeckTutorialStep);
        tutorial.Process(Game::Tutorial::kNoStep, -1);
    }
    return false;
}

bool GCPacketParser::OnPacket832(const GPPacketView& packet) {
    const GPPacket832* p = packet.As<GPPacket832>();
    if (p == nullptr) {
        return false;
    }
    // The error is shown even without a local user; only the tutorial part below needs one.
    Game::GameManager::GetInstance().ShowHeroDeckAddError(static_cast<int>(p->GetCode()));
    GCLocalUser* user = DeckUser();
    // The flag is tested as well as the step, so a second refusal does not report the same step as
    // done again.
    if (user != nullptr && DeckTutorialAt(kDeckTutorialStep) &&
        user->GetTutorialFlag(static_cast<int>(kDeckTutorialStep)) == 0) {
        user->SetTutorialFlag(static_cast<int>(kDeckTutorialStep), 1);
        Game::Tutorial& tutorial = DeckTutorial();
        // The step is reported to be done before the skip is finished, while the tutorial still
        // stands at it.
        tutorial.SendStepDone(kDeckTutorialStep, 1, 1);
        tutorial.FinishSkip();
    }
    return false;
}

bool GCPacketParser::OnPacket841(const GPPacketView& packet) {
    const GPPacket841* p = packet.As<GPPacket841>();
    GCLocalUser* user = DeckUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    // Only the low byte of the deck field is used as the index: 0x0102 selects deck 2.
    GPDeck* deck = user->GetDeck(static_cast<int>(p->GetDeckIndex() & 0xFFu));
    // The hero's UID only has to exist in the pool; what is removed is whatever stands in the
    // given slot, and an empty slot leaves the view alone.
    if (deck != nullptr && GCHeroPool::GetInstance().Find(p->GetHeroUID(), true) != nullptr) {
        if (GPMoveObject* taken = deck->TakeHero(static_cast<int>(p->GetSlot()))) {
            DeckClear(taken, true);
        }
    }
    return false;
}

bool GCPacketParser::OnPacket842(const GPPacketView& packet) {
    (void)packet;
    return false;
}

// Replaces the hero of one slot. The two halves are independent: an unknown old UID skips the
// clearing, and an unknown new UID leaves the slot empty after a clearing.
bool GCPacketParser::OnPacket851(const GPPacketView& packet) {
    const GPPacket851* p = packet.As<GPPacket851>();
    GCLocalUser* user = DeckUser();
    GPDeck* deck =
        p != nullptr && user != nullptr ? user->GetDeck(static_cast<int>(p->GetDeckIndex())) : nullptr;
    if (deck == nullptr) {
        return false;
    }
    GCHeroPool& heroes = GCHeroPool::GetInstance();
    const int slot = static_cast<int>(p->GetSlot());
    // The old hero must leave before the new one is added, since both use the same slot.
    if (GCHero* old = heroes.Find(p->GetOldHeroUID(), true)) {
        deck->TakeHero(slot);
        DeckClear(old, true);
    }
    if (GCHero* hero = heroes.Find(p->GetNewHeroUID(), true)) {
        deck->AddHero(slot, hero);
        DeckShow(deck, hero, true);
    }
    return false;
}

bool GCPacketParser::OnPacket852(const GPPacketView& packet) {
    (void)packet;
    return false;
}

// Rebuilds a whole deck from the packet's list instead of comparing it with the present one.
// Animation is off for these bulk changes, and one refresh follows at the end.
bool GCPacketParser::OnPacket854(const GPPacketView& packet) {
    const GPPacket854* p = packet.As<GPPacket854>();
    GCLocalUser* user = DeckUser();
    GPDeck* deck =
        p != nullptr && user != nullptr ? user->GetDeck(static_cast<int>(p->GetDeckIndex())) : nullptr;
    if (deck == nullptr) {
        return false;
    }
    // Every slot is emptied first, so heroes missing from the new list do not remain.
    for (int slot = 1; slot <= GPDeck::kSlotCount; ++slot) {
        DeckClear(deck->TakeHero(slot), false);
    }
    const uint32_t count = p->GetHeroCount();
    GCHeroPool& heroes = GCHeroPool::GetInstance();
    // The received count is bounded by the number of slots, so a larger count can neither read nor
    // fill beyond them.
    for (uint32_t i = 0; i < count && i < static_cast<uint32_t>(GPDeck::kSlotCount); ++i) {
        if (GCHero* hero = heroes.Find(p->GetHeroUID(static_cast<int>(i)), true)) {
            // List positions start at 0 and slots at 1, so entry 0 goes to slot 1 and entry 2 to
            // slot 3. An unknown UID leaves its slot empty; later heroes do not move up.
            deck->AddHero(static_cast<int>(i) + 1, hero);
            DeckShow(deck, hero, false);
        }
    }
    Game::RefreshUIViewContents(false);
    return false;
}

bool GCPacketParser::OnPacket855(const GPPacketView& packet) {
    (void)packet;
    return false;
}

bool GCPacketParser::OnPacket861(const GPPacketView& packet) {
    const GPPacket861* p = packet.As<GPPacket861>();
    GCLocalUser* user = DeckUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    const uint8_t heroByte = static_cast<uint8_t>(p->GetHeroSortOrder());
    const uint32_t heroWord = p->GetHeroSortMode();
    const uint8_t itemOrder = static_cast<uint8_t>(p->GetItemSortOrder());
    // The sort settings are kept twice, in the user's records and in the game manager, and both
    // copies must be written together to agree. The orders are narrowed to one byte once, so both
    // sides get the same value.
    user->SetHeroSort(heroByte, heroWord);
    user->GetInventory()->SetSortOrder(itemOrder);
    Game::GameManager& manager = Game::GameManager::GetInstance();
    manager.SetHeroSort(heroByte, heroWord);
    manager.SetItemSortOrderValue(itemOrder);
    return false;
}

bool GCPacketParser::OnPacket862(const GPPacketView& packet) {
    (void)packet;
    return false;
}

bool GCPacketParser::OnPacket871(const GPPacketView& packet) {
    const GPPacket871* p = packet.As<GPPacket871>();
    GCLocalUser* user = DeckUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    // The user's own mailbox is sorted before the refresh, so the views are rebuilt in the new
    // order.
    user->SortMails(user->GetMailBox(), p->GetMailSortOrder());
    Game::RefreshUIViewContents(false);
    return false;
}

bool GCPacketParser::OnPacket872(const GPPacketView& packet) {
    (void)packet;
    return false;
}

// Puts an item on a hero, first removing what the slot held. It needs the hero's template, because
// both equipping and unequipping take it; without one the equipment is left alone and only the
// tutorial part runs.
bool GCPacketParser::OnPacket881(const GPPacketView& packet) {
    const GPPacket881* p = packet.As<GPPacket881>();
    GCLocalUser* user = DeckUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    const GPMDBManager& master = GPMDBManager::GetInstance();
    GCHero* hero = user->GetHeroByUID(p->GetHeroUID());
    const GPMDBHeroTemplateS* heroTemplate =
        hero != nullptr ? master.FindHeroTemplate(hero->GetTemplateID()) : nullptr;
    const int slot = static_cast<int>(p->GetSlot());
    if (heroTemplate != nullptr) {
        GCItemPool& items = GCItemPool::GetInstance();
        GPInventory* inventory = user->GetInventory();
        GPItem* old = hero->GetEquipItem(slot);
        const GPMDBItemTemplate* oldTemplate =
            old != nullptr ? master.FindItemTemplate(old->GetTemplateID()) : nullptr;
        if (oldTemplate != nullptr) {
            // The order matters: the hero lets go of the old item while it is still alive, the
            // inventory is then searched by its UID, and the pool releases it last. After that the
            // pointer must not be used.
            hero->Unequip(slot, old, oldTemplate, heroTemplate);
            // Kept as the server rules it: an item that an equip replaces is gone, not back in the bag.
            inventory->RemoveItem(old->GetUID());
            items.RemoveAndRelease(old, true);
        }
        GPItem* item = items.Find(p->GetItemUID(), true);
        const GPMDBItemTemplate* itemTemplate =
            item != nullptr ? master.FindItemTemplate(item->GetTemplateID()) : nullptr;
        // Only an accepted equip takes the item out of the bag, plays its sound and refreshes. The
        // item stays in the pool, where it can still be found by UID although the inventory no
        // longer lists it.
        if (itemTemplate != nullptr && hero->Equip(slot, item, itemTemplate, heroTemplate, false, 0)) {
            inventory->RemoveItem(item->GetUID());
            Game::GameManager& manager = Game::GameManager::GetInstance();
            manager.PlayItemWearSound(static_cast<int>(itemTemplate->GetWearSound()));
            manager.SetSelectedEquipSlot(slot);
            Game::RefreshUIViewContents(true);
        }
    }
    // The step advances for any readable answer while the tutorial waits here, even if no item was
    // put on.
    if (DeckTutorialAt(kEquipTutorialStep)) {
        user->SetTutorialFlag(static_cast<int>(kEquipTutorialStep), 1);
        Game::Tutorial& tutorial = DeckTutorial();
        tutorial.NextSubStep();
        tutorial.Process(Game::Tutorial::kNoStep, -1);
    }
    return false;
}

bool GCPacketParser::OnPacket882(const GPPacketView& packet) {
    const GPPacket882* p = packet.As<GPPacket882>();
    if (p == nullptr) {
        return false;
    }
    // A refusal changes neither hero nor inventory; outside the tutorial step, showing the error
    // is all that happens.
    Game::GameManager::GetInstance().ShowEquipItemError(static_cast<int>(p->GetCode()));
    if (DeckTutorialAt(kEquipTutorialStep)) {
        Game::Tutorial& tutorial = DeckTutorial();
        tutorial.SendStepDone(kEquipTutorialStep, 1, 1);
        tutorial.FinishSkip();
        // Once the skip is finished, a stage packet for stage 1 is built locally and posted, so
        // the player leaves the tutorial's equip step through the same route as other posted
        // packets.
        GPPacket391 village;
        village.Set(kDeckReturnStage);
        BattleTurn::Post(village);
    }
    return false;
}
