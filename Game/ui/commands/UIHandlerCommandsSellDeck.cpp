// Letter S: selling the selected hero or item through their confirmation layouts, and switching decks by
// local packets that the packet handlers apply in the frame's next packet run.
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPItem.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/protocol/heroes/GPPacket3551.h"
#include "Game/protocol/siege/GPSiegeHeaderPackets.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIRadioButton.h"

#include <iterator>
#include <string>

namespace Game {

namespace {
namespace CommandsSellDeck {

namespace Views = ManagerViews;

// Handles the sell buttons and the deck switch. Selling runs in stages: a check or confirmation
// layout comes first, a second one follows for high grades, and only then does the sell request
// leave, with the first parameter line telling SellHero and SellItem which stage was confirmed.
// Deck commands compare the user's level with the lock table and then either open that deck's
// notice or push a local packet. The deck index is not changed here directly, so it still holds
// the old value until the packet is handled.
constexpr uint32_t kSellHeroConfirmUI = 246;
constexpr uint32_t kSellHeroAgainUI = 247;
constexpr uint32_t kSellItemAgainUI = 248;
constexpr uint32_t kSellMessageBoxUI = 403;
// The first grade that asks a second time: heroes of grade 4 and up, items of grade 5 and up.
// Lower grades are sold after one confirmation.
constexpr int kSellHeroAgainGrade = 4;
constexpr int kSellItemAgainGrade = 5;

// Deck unlock levels and the notice each locked deck opens.
struct DeckLockRow {
    int deck;
    int level;
    uint32_t notice;
};
// Deck 0 has no row and is therefore never locked. The level is inclusive: deck 2 opens at exactly
// 20, while level 19 gets notice 250.
constexpr DeckLockRow kDeckLocks[] = {{1, 10, 249}, {2, 20, 250}, {3, 40, 251}};

constexpr const char* kDeckGroupRadios[] = {"img_deckgroup_01", "img_deckgroup_02", "img_deckgroup_03",
                                            "img_deckgroup_04"};

// The first parameter line as a number; 0 without one.
int SellDeckLine0(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    // The count is tested before the first line is read, since a command without parameters has no
    // element 0. The empty text passed instead stands for stage 0 or deck 0.
    return Engine::StringToInt(lines.count > 0 ? lines[0] : std::string());
}

void ShowSellMessage(const char* key) {
    GameManager::GetInstance().ShowMessageBox(kSellMessageBoxUI, "System", key);
}

// Decides whether the selected hero may go to the sell confirmation; nothing is sold here. Flag 3
// unset stops it with a message, flags 6 and 10 both set skip the hero checks, and in between only
// the starter heroes are examined.
ActionChain SellHeroCheck(const ActionCommandCall&) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return ActionChain::kRun;
    }
    const uint8_t* done = user->GetTutorialFlags();
    if (done[3] == 0) {
        ShowSellMessage("new_tuto_ment_e_1");
        return ActionChain::kRun;
    }
    if (done[6] != 0 && done[10] != 0) {
        Action::OpenUIFileById(kSellHeroConfirmUI, false);
        return ActionChain::kRun;
    }
    const GCHero* hero = GameManager::GetInstance().GetSelectedHero();
    if (hero == nullptr) {
        return ActionChain::kRun;
    }
    // Which pair of starters is protected depends on the user's first hero: 4001 and 4004, or 4003
    // and 4006. Heroes of other templates go straight to the confirmation.
    const bool pairA = user->IsFirstHeroStarterA();
    const uint32_t first = pairA ? 4001 : 4003;
    const uint32_t second = pairA ? 4004 : 4006;
    const uint32_t templateId = hero->GetTemplateID();
    if (templateId != first && templateId != second) {
        Action::OpenUIFileById(kSellHeroConfirmUI, false);
        return ActionChain::kRun;
    }
    // The player's first copy of a starter hero stays until the tutorial has shown selling.
    auto oldest = static_cast<int64_t>(hero->GetUID());
    const int capacity = GetHeroCapacity();
    for (int slot = 0; slot < capacity; ++slot) {
        const GCHero* other = user->GetHero(slot);
        // The smallest UID among heroes of the same template counts as the first copy. Empty slots
        // are null and skipped, and the selected hero cannot replace itself because the comparison
        // is strict.
        if (other != nullptr && other->GetTemplateID() == templateId &&
            static_cast<int64_t>(other->GetUID()) < oldest) {
            oldest = static_cast<int64_t>(other->GetUID());
        }
    }
    // With copies 50 and 70 of template 4001, selecting 70 finds 50 as the oldest and opens the
    // confirmation; selecting 50 leaves it unchanged and shows the message. A single copy is
    // always its own oldest.
    if (oldest == static_cast<int64_t>(hero->GetUID())) {
        ShowSellMessage("new_tuto_ment_e_4");
    } else {
        Action::OpenUIFileById(kSellHeroConfirmUI, false);
    }
    return ActionChain::kRun;
}

ActionChain SellHero(const ActionCommandCall& call) {
    const int stage = SellDeckLine0(call);
    const GCHero* hero = GameManager::GetInstance().GetSelectedHero();
    if (hero == nullptr) {
        return ActionChain::kRun;
    }
    // A grade 3 hero is sold at stage 0. A grade 4 hero at stage 0 only swaps the top layout for
    // the second question, and is sold when that one comes back with stage 1. Other stage values
    // do nothing.
    if (stage == 1 || (stage == 0 && hero->GetGrade() < kSellHeroAgainGrade)) {
        Action::CloseTopUIFile();
        Action::CloseTopUIFile();
        SendRequest2140(hero->GetUID());
    } else if (stage == 0) {
        Action::CloseTopUIFile();
        Action::OpenUIFileById(kSellHeroAgainUI, false);
    }
    return ActionChain::kRun;
}

ActionChain SellItem(const ActionCommandCall& call) {
    // The confirmation closes before anything is looked up, so it disappears even when no item is
    // selected or the template is missing.
    Action::CloseTopUIFile();
    const int stage = SellDeckLine0(call);
    const Engine::PointerTo<UIInventoryItemScrollView> list =
        GameManager::GetInstance().GetInventoryItemScrollView();
    const GPItem* item = list ? list->GetSelectedItem() : nullptr;
    if (item == nullptr) {
        return ActionChain::kRun;
    }
    // A stage other than 0 means the second question was already answered, so the grade is not
    // looked up again.
    if (stage != 0) {
        SendRequest2150(item->GetUID());
        return ActionChain::kRun;
    }
    const GPMDBItemTemplate* itemTemplate =
        GPMDBManager::GetInstance().FindItemTemplate(item->GetTemplateID());
    if (itemTemplate == nullptr) {
        return ActionChain::kRun;
    }
    // At stage 0 an item of grade 4 is sold at once, while grade 5 opens the second confirmation
    // and sends nothing yet.
    if (itemTemplate->GetGrade() < kSellItemAgainGrade) {
        SendRequest2150(item->GetUID());
    } else {
        Action::OpenUIFileById(kSellItemAgainUI, false);
    }
    return ActionChain::kRun;
}

// Feeds the packet's bytes into the same parser that handles packets, marked as local, so a deck
// change runs through a packet handler rather than being written here.
template <class Packet> void PostDeckPacket(const Packet& packet) {
    GCPacketParser::GetInstance().PushPacket(packet.GetBytes(), static_cast<int>(packet.GetSize()),
                                             GCPacketSource::Local);
}

// Null means the deck has no level condition, as for deck 0, so callers that can pass such a
// number must test the result.
const DeckLockRow* DeckLockOf(int deck) {
    for (const DeckLockRow& row : kDeckLocks) {
        if (row.deck == deck) {
            return &row;
        }
    }
    return nullptr;
}

ActionChain SelectPreviousDeck(const ActionCommandCall&) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return ActionChain::kRun;
    }
    // Deck 0 is the first one; there is no wrap to the last deck, and the command chain ends here.
    if (user->GetCurrentDeckIndex() == 0) {
        return ActionChain::kLeaveOut;
    }
    PostDeckPacket(GPPacket3550());
    return ActionChain::kRun;
}

ActionChain SelectNextDeck(const ActionCommandCall&) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return ActionChain::kRun;
    }
    const int current = user->GetCurrentDeckIndex();
    // Only decks 0 and 1 step forward, so the lookup below asks for deck 1 or 2. Both have a row,
    // which is why its result is used without a null test; widening this condition would need one.
    if (current != 0 && current != 1) {
        return ActionChain::kLeaveOut;
    }
    const DeckLockRow* next = DeckLockOf(current + 1);
    if (user->GetLevel() >= next->level) {
        PostDeckPacket(GPPacket3549());
    } else {
        Action::OpenUIFileById(next->notice, false);
    }
    return ActionChain::kRun;
}

ActionChain SelectNumberDeck(const ActionCommandCall& call) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return ActionChain::kRun;
    }
    const int number = SellDeckLine0(call);
    // The last digit is the deck, and a number of 10 or more asks for an extra packet: 2 selects
    // deck 2, while 12 selects deck 2 and also posts packet 3558.
    const int deck = number % 10;
    const int current = user->GetCurrentDeckIndex();
    const int level = user->GetLevel();
    const Engine::PointerTo<UINode> root = Views::SceneRoot();
    UIRadioButton* radios[std::size(kDeckGroupRadios)] = {};
    // All four radio buttons are collected before any decision, so the locked branch can select
    // one without a test. If one is missing from the scene, the command stops without switching.
    for (size_t i = 0; i < std::size(kDeckGroupRadios); ++i) {
        radios[i] = Views::ViewOf<UIRadioButton>(Views::Find(root, kDeckGroupRadios[i]));
        if (radios[i] == nullptr) {
            return ActionChain::kRun;
        }
    }
    // Choosing the deck already in use posts nothing, not even packet 3558 for a number such as
    // 12.
    if (deck == current) {
        return ActionChain::kLeaveOut;
    }
    if (const DeckLockRow* lock = DeckLockOf(deck); lock != nullptr && level < lock->level) {
        // The radio row goes back to the deck in use: 01 for deck 0, 02 for any other.
        if (deck == 1) {
            Action::OpenUIFileById(lock->notice, false);
            radios[0]->Select();
        } else {
            radios[current == 0 ? 0 : 1]->Select();
            Action::OpenUIFileById(lock->notice, false);
        }
        return ActionChain::kLeaveOut;
    }
    GPPacket3551 select;
    select.SetDeckIndex(static_cast<uint8_t>(deck));
    PostDeckPacket(select);
    // Packet 3558 is pushed after the selection, so it stands behind 3551 in the order of posting.
    if (number >= 10) {
        PostDeckPacket(GPPacket3558());
    }
    return ActionChain::kRun;
}

// Selling and deck selection have separate tables, because the two accessors below hand them out
// independently.
constexpr ActionCommand kSellCommands[] = {
    {"Sell hero Check.", &SellHeroCheck},
    {"Sell hero.", &SellHero},
    {"Sell item.", &SellItem},
};

constexpr ActionCommand kDeckSelectCommands[] = {
    {"Select previous deck.", &SelectPreviousDeck},
    {"Select next deck.", &SelectNextDeck},
    {"Select number deck.", &SelectNumberDeck},
};

} // namespace CommandsSellDeck
} // namespace

std::span<const ActionCommand> SellCommands() {
    return CommandsSellDeck::kSellCommands;
}

std::span<const ActionCommand> DeckSelectCommands() {
    return CommandsSellDeck::kDeckSelectCommands;
}

} // namespace Game
