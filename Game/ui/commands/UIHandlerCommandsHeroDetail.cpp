// Letter S: the hero detail of the player's own heroes and of a friend's, the costume shop of a costume
// card, the enchant target and the chosen guild mark.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/protocol/core/GPPacketDataDeckHero.h"
#include "Game/screens/UIHeroCardCostume.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/Friend.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionHubs.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/StringUtil.h"

#include <cstring>
#include <string>

namespace Game {

namespace {
namespace CommandsHeroDetail {

namespace Views = ManagerViews;

// The deck layouts that may stand beside the hero card list, tested in this order (a later match wins).
struct HeroDetailDeckModeRow {
    const char* node;
    int mode;
};
// The loop over these rows has no early exit. If both deck_1x4_raid_1 and deck_arena_1x4 stand
// beside the list, the result is 4, not 1.
constexpr HeroDetailDeckModeRow kHeroDetailDeckModes[] = {
    {"deck_1x4_raid_1", 1},
    {"deck_1x4_raid_2", 2},
    {"deck_arena_1x4", 4},
};

// Equipment slots 4 to 6 of the friend panel: the lock node and the unlocked-slot bit of each.
struct FriendSlotLockRow {
    int slot;
    const char* lock;
    uint8_t bit;
};
// The bit is 1 shifted left by the slot number, so slot 4 tests 0x10 and slot 6 tests 0x40. A new
// row has to keep that relation to the record's unlocked byte.
constexpr FriendSlotLockRow kFriendSlotLocks[] = {
    {4, "item_w2_lock", 0x10},
    {5, "item_ar2_lock", 0x20},
    {6, "item_a2_lock", 0x40},
};

// Slots are counted from 1, but the record's values and bytes are counted from 0, hence the slot -
// 1 in the reads below.
constexpr int kFriendEquipSlots = 6;
constexpr float kFriendCardLift = 0.2f;
constexpr float kFriendCardScale = 0.8f;

// Gives callers an empty text when the action has no lines, so they can parse the result without
// checking the count first.
std::string HeroDetailLine0(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    return lines.count > 0 ? lines[0] : std::string();
}

ActionChain ShowHeroDetail(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    if (lines.count == 0) {
        return ActionChain::kRun;
    }
    // Parsed as signed so that zero and negative numbers can be turned away before the casts
    // below. A -1 cast to uint64_t would otherwise become the largest possible id.
    const int64_t uid = Engine::StringToInt64(lines[0]);
    if (uid < 1) {
        return ActionChain::kRun;
    }
    GameManager& manager = GameManager::GetInstance();
    const Engine::PointerTo<UINode> root = Views::SceneRoot();
    const Engine::PointerTo<UINode> listNode =
        root ? root->FindNodeByType(UIHeroCardVerticalScrollView::kLayoutTypeName, true)
             : Engine::PointerTo<UINode>();
    UIHeroCardVerticalScrollView* list = Views::ViewOf<UIHeroCardVerticalScrollView>(listNode);
    // While the list shows its move icon, a command with a valid uid opens nothing. The next line
    // dereferences listNode, which relies on a non-null list implying a non-null node.
    if (list != nullptr && !list->IsMoveIconVisible()) {
        const Engine::PointerTo<UINode> parent(listNode->GetParent());
        // Stays 0 when none of the deck layouts is found under the list's parent.
        int mode = 0;
        for (const HeroDetailDeckModeRow& row : kHeroDetailDeckModes) {
            if (Views::Find(parent, row.node)) {
                mode = row.mode;
            }
        }
        // The manager and the detail screen get the same mode, and the manager has it before the
        // screen opens.
        manager.SetDeckEditMode(mode);
        Action::OpenHeroDetail(static_cast<uint64_t>(uid), mode);
        // The lookup may find nothing. The list is handed that null as its selection, while the
        // inventory sort further down needs a real hero and is skipped.
        GCHero* hero = GCHeroPool::GetInstance().Find(static_cast<uint64_t>(uid), true);
        // Passes the list's own index back in, so only the selected hero changes.
        list->SetSelectedHero(hero, list->selectedHeroIndex);
        list->UpdateReplaceableDeckSlots(0);
        GCLocalUser* user = GCClientManager::GetInstance().GetUser();
        if (hero != nullptr && user != nullptr) {
            user->GetInventory()->SortItemsByMode(hero->GetAttackType());
        }
    }
    // Sits outside the list block on purpose of flow: it runs whether or not a detail was opened,
    // but not after the two early returns for a missing or invalid uid.
    manager.GetTutorial().Process(Tutorial::kNoStep, -1);
    return ActionChain::kRun;
}

// Unpacks the friend's deck record into a temporary GCHero, so that the page filler for ordinary
// heroes can be used for a hero that is not looked up in the pool.
ActionChain ShowFriendHeroDetail(const ActionCommandCall& call) {
    GameManager& manager = GameManager::GetInstance();
    const Engine::PointerTo<UINode> panel = manager.FindUINode("friend_hero_info");
    Friend& friends = manager.GetFriendState();
    // Must come before GetSelectedHeroView, which takes no argument and works from this stored
    // index. The index is stored even when the panel is missing.
    friends.selectedHeroView = static_cast<int32_t>(Engine::StringToInt64(HeroDetailLine0(call)));
    // The index comes from the layout: one that names no record of the list reads nothing.
    const std::array<uint8_t, GPPacketDataDeckHero::kSize>* bytes = friends.GetSelectedHeroView();
    if (!panel || bytes == nullptr) {
        return ActionChain::kRun;
    }
    GPPacketDataDeckHero record;
    // Copies exactly kSize bytes into the record's own storage; from here on the getters read the
    // copy, not the friend list.
    std::memcpy(record.GetBytes(), bytes->data(), GPPacketDataDeckHero::kSize);
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    // Needed for the model, the stats and every Equip call. An unknown template id leaves the
    // panel as it was, since nothing has been written to it yet.
    const GPMDBHeroTemplateS* heroTemplate = mdb.FindHeroTemplate(record.GetTemplateID());
    if (heroTemplate == nullptr) {
        return ActionChain::kRun;
    }
    const auto unlocked = static_cast<uint8_t>(record.GetFurtherByte());
    // Lives on the stack, so the pointer given to the page filler is valid only until this
    // function returns.
    GCHero hero;
    hero.Reset();
    hero.Init(record.GetTemplateID(), 1, static_cast<int16_t>(record.GetFirstValue()), 0,
              static_cast<uint8_t>(record.GetEnchant()), 0, unlocked, 0, heroTemplate);
    hero.SetCostumeID(record.GetCostumeID());
    hero.SetModelID(static_cast<uint32_t>(heroTemplate->GetModelID()));
    hero.InitStatsFromTemplate(heroTemplate, 1.0f);
    // Slots 1 to 6 read record entries 0 to 5. An entry without an item template leaves its slot
    // unequipped, and the loop goes on with the next one.
    for (int slot = 1; slot <= kFriendEquipSlots; ++slot) {
        // Locked slots count too: the record lists what the hero wears.
        if (const GPMDBItemTemplate* item = mdb.FindItemTemplate(record.GetValue(slot - 1))) {
            hero.Equip(slot, nullptr, item, heroTemplate, true,
                       static_cast<uint8_t>(record.GetByte(slot - 1)));
        }
    }
    // Only the page text depends on the handler; the equipment slots below are filled by static
    // calls and do not need it.
    if (const Engine::PointerTo<UIHandler>& handler = manager.GetUIHandler()) {
        handler->FillHeroBookPageFromHero(panel, &hero, 0);
    }
    // The first three slots have no lock node and are filled whatever the unlocked byte says.
    for (int slot = 1; slot <= 3; ++slot) {
        UIHandler::FillEquipSlot(panel, record.GetValue(slot - 1), slot, record.GetByte(slot - 1));
    }
    // Every lock is shown first, so a lock hidden for the previously viewed hero does not stay
    // hidden for this one.
    for (const FriendSlotLockRow& row : kFriendSlotLocks) {
        Views::Show(Views::Find(panel, row.lock), true);
    }
    // With an unlocked byte of 0x50, slots 4 and 6 lose their lock and show their items, while
    // slot 5 stays locked. A slot whose lock node is missing from the layout is not filled either,
    // even with its bit set.
    for (const FriendSlotLockRow& row : kFriendSlotLocks) {
        const Engine::PointerTo<UINode> lock = Views::Find(panel, row.lock);
        if ((unlocked & row.bit) != 0 && lock) {
            Views::Show(lock, false);
            UIHandler::FillEquipSlot(panel, record.GetValue(row.slot - 1), row.slot,
                                     record.GetByte(row.slot - 1));
        }
    }
    if (UIHeroCardPortrait* card = Views::ViewOf<UIHeroCardPortrait>(Views::Find(panel, "hero_card"))) {
        if (SceneCharacter* character = card->GetSceneCharacter().Get()) {
            // Both changes are relative to the character's present values: z grows by 0.2, and a
            // scale of 1.0 becomes 0.8.
            Engine::Vector3<float> position = character->GetPosition();
            position.z += kFriendCardLift;
            character->SetPosition(position);
            character->SetScale(character->GetScale() * kFriendCardScale);
        }
    }
    return ActionChain::kRun;
}

// Climbs from the triggering node to its grandparent; a null at either step is carried along and
// caught by the single test below.
ActionChain ShowHeroCostumeShop(const ActionCommandCall& call) {
    const Engine::PointerTo<UINode> node = call.Node();
    const Engine::PointerTo<UINode> parent = node ? Engine::PointerTo<UINode>(node->GetParent()) : node;
    const Engine::PointerTo<UINode> cardNode =
        parent ? Engine::PointerTo<UINode>(parent->GetParent()) : parent;
    // Only a costume card two levels up names a hero: a node placed anywhere else opens nothing.
    if (!cardNode || cardNode->GetTypeName() != UIHeroCardCostume::kLayoutTypeName) {
        return ActionChain::kRun;
    }
    const UIHeroCardCostume* card = Views::ViewOf<UIHeroCardCostume>(cardNode);
    // Zero and negative ids are refused here because the id is cast to unsigned for the manager.
    if (card == nullptr || card->GetHeroTemplateId() <= 0) {
        return ActionChain::kRun;
    }
    // Set before the layout opens, so the chosen hero is already in place while the shop is being
    // built.
    GameManager::GetInstance().SetCostumeShopHero(static_cast<uint32_t>(card->GetHeroTemplateId()));
    Action::OpenUIFileById(254, true);
    return ActionChain::kRun;
}

// Serves two command names. The id is passed on without a range check, unlike the uid in
// ShowHeroDetail.
ActionChain SetEnchantTargetCommand(const ActionCommandCall& call) {
    GameManager::GetInstance().SetEnchantTarget(
        static_cast<uint64_t>(Engine::StringToInt64(HeroDetailLine0(call))));
    return ActionChain::kRun;
}

// Without a line the chosen mark stays as it was, but the views are refreshed all the same.
ActionChain SetGuildIconTarget(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    if (lines.count > 0) {
        GameManager::GetInstance().SetSelectedGuildMark(Engine::StringToInt(lines[0]));
    }
    Action::UpdateUIViewContents(false);
    return ActionChain::kRun;
}

constexpr ActionCommand kHeroDetailCommands[] = {
    {"Show hero detail.", &ShowHeroDetail},
    {"Show hero detail Friend Hero.", &ShowFriendHeroDetail},
};

// "Set enchant target lift" has no final full stop, unlike its neighbours. The names are literal
// command texts, so tidying one changes the command.
constexpr ActionCommand kCostumeMarkCommands[] = {
    {"Show hero costume shop.", &ShowHeroCostumeShop},
    {"Set enchant target.", &SetEnchantTargetCommand},
    {"Set enchant target lift", &SetEnchantTargetCommand},
    {"Set guild icon target.", &SetGuildIconTarget},
};

} // namespace CommandsHeroDetail
} // namespace

// The span refers to a constant array with static storage, so callers may keep it.
std::span<const ActionCommand> HeroDetailCommands() {
    return CommandsHeroDetail::kHeroDetailCommands;
}

std::span<const ActionCommand> CostumeMarkCommands() {
    return CommandsHeroDetail::kCostumeMarkCommands;
}

} // namespace Game
