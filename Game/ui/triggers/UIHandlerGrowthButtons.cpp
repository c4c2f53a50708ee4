// Hero growth buttons of the continuation chain: the growth screens' openers and the checks of their
// execute buttons. Refusals are popups by UI id; nothing is sent from here.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "Game/ui/triggers/UIHandlerButtonBodies.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game::ButtonBody {

namespace {

using ManagerViews::Find;
using ManagerViews::NodeRef;

// Template ids of two heroes that get their own refusal texts through OpenSpecialHeroMessage.
// EnchantExecute03 also accepts 5024 as material for a target of another template.
constexpr uint32_t kSpecialHeroA = 5024;
constexpr uint32_t kSpecialHeroB = 5025;
// Modes stored with SetHeroGrowthMode before the matching popup opens. They are unrelated to
// slotMode, which also uses a 4.
constexpr uint32_t kGrowthUpgrade = 3;
constexpr uint32_t kGrowthTranscendence = 4;
// Levels and enchants are compared as minimums, so 30 and 5 themselves qualify. The level cap of
// 40 below is tested for equality.
constexpr int kFullLevel = 30;
constexpr int kFullEnchant = 5;
constexpr int kHighestLevelCap = 40;
// SlotConfirmation checks for this amount, while EnchantExecute04 checks for the larger one below.
constexpr uint64_t kSlotPriceGold = 100;
constexpr uint64_t kSlotUnlockGold = 150000;
constexpr uint32_t kTutorialEnchantStep = 10;

// The heroes are borrowed pointers that may be null. listsOpen tells a missing list from an open
// list with nothing chosen, which EnchantExecute04 answers differently.
struct GrowthHeroes {
    GCHero* target = nullptr;
    GCHero* material = nullptr;
    bool listsOpen = false;
};

// Takes the lists from the manager's own scroll views and does not search the scene tree as
// UIHandler::FindUpgradeHeroViews does. Enchant02 and EnchantExecute02 use both ways, so they test
// both results.
GrowthHeroes FindGrowthHeroes() {
    GameManager& manager = GameManager::GetInstance();
    const Engine::PointerTo<UIHeroCardVerticalScrollView> list = manager.GetHeroCardVerticalScrollView();
    const Engine::PointerTo<UIHeroCardEnchantVerticalScrollView> enchant =
        manager.GetHeroCardEnchantVerticalScrollView();
    GrowthHeroes heroes;
    heroes.target = list ? list->GetSelectedHero() : nullptr;
    heroes.material = enchant ? enchant->GetSelectedHero() : nullptr;
    heroes.listsOpen = list && enchant;
    return heroes;
}

// Without a user the gold counts as 0, so a check against a positive price ends in the refusal
// popup.
uint64_t UserGold() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    return user != nullptr ? user->GetInventory()->GetGold() : 0;
}

bool InDeck(const GCHero* hero) {
    return GameManager::GetInstance().IsHeroInDeck(hero, false);
}

// Heroes are compared by uid, not by pointer. The hero must not be null; without a user or a
// representative the answer is false.
bool IsRepresentative(const GCHero* hero) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const GCHero* representative = user != nullptr ? user->GetRepresentativeHero() : nullptr;
    return representative != nullptr && representative->GetUID() == hero->GetUID();
}

// Decided by template id, so all copies of the same hero get the same answer.
bool IsElement(const GCHero* hero) {
    return GameManager::GetInstance().IsElementHero(hero->GetTemplateID());
}

// Two copies of one hero share a template id but differ in uid, so they do not count as the same.
// Neither pointer may be null; callers test that first.
bool SameHero(const GCHero* a, const GCHero* b) {
    return a->GetUID() == b->GetUID();
}

// Opens the layout and, when it has the node, shows the text of the key there.
void OpenWithMessage(uint32_t uiId, const char* nodeName, const char* key) {
    const NodeRef root = Action::OpenUIFileById(uiId, false);
    if (const NodeRef node = Find(root, nodeName)) {
        node->SetText(ManagerViews::UIText(key));
    }
}

// The special heroes' own refusal texts: key A for 5025, key B for 5024; false for any other hero.
bool OpenSpecialHeroMessage(const GCHero* hero, uint32_t uiId, const char* nodeName, const char* keyFor5025,
                            const char* keyFor5024) {
    // This both tests and acts: true means the refusal popup is already open and the caller must
    // not open another. Callers therefore place it after their other refusals and go on only when
    // it returns false.
    if (hero->GetTemplateID() == kSpecialHeroB) {
        OpenWithMessage(uiId, nodeName, keyFor5025);
        return true;
    }
    if (hero->GetTemplateID() == kSpecialHeroA) {
        OpenWithMessage(uiId, nodeName, keyFor5024);
        return true;
    }
    return false;
}

void SetSlotButton(const NodeRef& button, bool open) {
    if (!button) {
        return;
    }
    // Colour and disabled flag are set together in both directions, so a button greyed earlier
    // becomes usable again.
    static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    static const float kGrey[4] = {0.4f, 0.4f, 0.4f, 1.0f};
    button->SetColor(open ? kWhite : kGrey, true);
    button->SetFlag(UINode::kFlagDisabled, !open);
}

// Two answers have to agree: the call must succeed and the flag it fills must be true. The flag
// starts as false, so a failed call counts as locked.
bool SlotUnlocked(const GCHero& hero, int slot) {
    bool open = false;
    return hero.IsExtraSlotOpen(slot, &open) && open;
}

// Shared by both slot buttons. The weapon uses popups 163 to 165 and the armour 166 to 168, in the
// order no gold, material in deck, confirmation.
void SlotConfirmation(bool weapon) {
    Action::CloseTopUIFile();
    if (UserGold() < kSlotPriceGold) {
        Action::OpenUIFileById(weapon ? 163 : 166, false);
        return;
    }
    const GrowthHeroes heroes = FindGrowthHeroes();
    // The earlier popup is already closed here, so a missing hero, or one hero chosen as both
    // target and material, ends with no new popup.
    if (heroes.target == nullptr || heroes.material == nullptr || SameHero(heroes.target, heroes.material)) {
        return;
    }
    if (InDeck(heroes.material)) {
        Action::OpenUIFileById(weapon ? 164 : 167, false);
        return;
    }
    // The mode matches the slot numbers EnchantExecute04 asks about, 4 for the weapon and 5 for
    // the armour. It is stored before the confirmation opens.
    GameManager::GetInstance().GetButtonChainFields().slotMode = weapon ? 4 : 5;
    Action::OpenUIFileById(weapon ? 165 : 168, false);
}

} // namespace

void Enchant04(UIHandler&, const Node&, const Text&) {
    GameManager::GetInstance().OpenHeroTranscendence();
}

void Enchant00(UIHandler&, const Node&, const Text&) {
    GameManager::GetInstance().OpenHeroEnchant();
}

// The checks run from the most specific obstacle down, and only the first that applies opens a
// popup. A hero who is both representative and in the deck gets 151, not 152.
void Enchant01Check(UIHandler&, const Node&, const Text&) {
    const GCHero* target = FindGrowthHeroes().target;
    if (target == nullptr) {
        return;
    }
    if (IsRepresentative(target)) {
        Action::OpenUIFileById(151, false);
    } else if (InDeck(target)) {
        // A hero passes the next test at level 30 or more, enchant 5 or more and grade 5 or less.
        // Level 29 or grade 6 leads to 154.
        Action::OpenUIFileById(152, false);
    } else if (target->GetLevel() < kFullLevel || target->GetEnchant() < kFullEnchant ||
               target->GetGrade() > 5) {
        Action::OpenUIFileById(154, false);
    } else if (IsElement(target)) {
        OpenWithMessage(153, "txt_real_combine_msg", "compose_warning_ment");
    } else if (!OpenSpecialHeroMessage(target, 153, "txt_real_combine_msg", "compose_warning_ment2",
                                       "compose_warning_ment3")) {
        GameManager::GetInstance().OpenHeroUpgrade();
    }
}

// Opens the upgrade screen with no checks of its own; Enchant01Check reaches the same call only
// after its refusals.
void Enchant01(UIHandler&, const Node&, const Text&) {
    GameManager::GetInstance().OpenHeroUpgrade();
}

void Enchant02(UIHandler& handler, const Node&, const Text&) {
    GPMoveObject* targetObject = nullptr;
    const GPMDBHeroUpgradeTemplate* record = handler.FindUpgradeHeroViews(&targetObject, nullptr);
    const GCHero* target = FindGrowthHeroes().target;
    // The record is null when the scene's list has no selected hero as well as when that hero has
    // no upgrade record, so 155 covers all these cases.
    if (record == nullptr || target == nullptr) {
        Action::OpenUIFileById(155, false);
    } else if (IsRepresentative(target)) {
        Action::OpenUIFileById(156, false);
    } else if (InDeck(target)) {
        Action::OpenUIFileById(157, false);
    } else if (target->GetLevel() >= kFullLevel) {
        // Only the level is required here, not the enchant. The mode is set before the popup
        // opens.
        GameManager::GetInstance().SetHeroGrowthMode(kGrowthUpgrade);
        Action::OpenUIFileById(159, true);
    } else {
        Action::OpenUIFileById(158, false);
    }
}

void Enchant03(UIHandler&, const Node&, const Text&) {
    const GCHero* target = FindGrowthHeroes().target;
    if (target == nullptr) {
        return;
    }
    // Element heroes and the two special ones are refused before the cap is looked at. The empty
    // branch below is intentional: OpenSpecialHeroMessage has already opened the popup.
    if (IsElement(target)) {
        OpenWithMessage(160, "txt_real_break_msg", "transcendence_impossible_ment3");
    } else if (OpenSpecialHeroMessage(target, 160, "txt_real_break_msg", "transcendence_impossible_ment4",
                                      "transcendence_impossible_ment5")) {
    } else if (target->GetMaxLevel() == kHighestLevelCap) {
        Action::OpenUIFileById(161, false);
    } else {
        GameManager::GetInstance().SetHeroGrowthMode(kGrowthTranscendence);
        Action::OpenUIFileById(162, true);
    }
}

void SlotWeapon(UIHandler&, const Node&, const Text&) {
    SlotConfirmation(true);
}

void SlotArmor(UIHandler&, const Node&, const Text&) {
    SlotConfirmation(false);
}

void EnchantExecute04(UIHandler&, const Node&, const Text&) {
    // Gold is checked before the heroes, so a user with too little sees 171 even when nothing is
    // selected.
    if (UserGold() < kSlotUnlockGold) {
        Action::OpenUIFileById(171, false);
        return;
    }
    const GrowthHeroes heroes = FindGrowthHeroes();
    // A missing list or target ends silently, while a missing material is a choice still to be
    // made and gets popup 169.
    if (!heroes.listsOpen || heroes.target == nullptr) {
        return;
    }
    if (heroes.material == nullptr) {
        Action::OpenUIFileById(169, false);
        return;
    }
    const NodeRef root = Action::OpenUIFileById(170, false);
    // A weapon slot already open greys the weapon button whatever the armour slot is.
    const bool weaponOpen = SlotUnlocked(*heroes.target, 4);
    const bool armorOpen = SlotUnlocked(*heroes.target, 5);
    // SetSlotButton takes whether the button may be pressed, not whether the slot is open, hence
    // the negation. With neither slot open both buttons are enabled.
    SetSlotButton(Find(root, "btn_slot_weapon"), !weaponOpen);
    SetSlotButton(Find(root, "btn_slot_armor"), weaponOpen || !armorOpen);
}

void EnchantExecute(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    const Engine::PointerTo<UIHeroCardVerticalScrollView> list = manager.GetHeroCardVerticalScrollView();
    const Engine::PointerTo<UIHeroCardEnchantVerticalScrollView> enchant =
        manager.GetHeroCardEnchantVerticalScrollView();
    const GCHero* target = list ? list->GetSelectedHero() : nullptr;
    // The material is the first entry of the enchant list's targets, not its selected hero as in
    // FindGrowthHeroes.
    const GCHero* material = enchant ? enchant->GetEnchantTarget()[0] : nullptr;
    // A fully enchanted target is reported before a missing material. A null target passes this
    // point and is dealt with after the gold check.
    if (target != nullptr && target->GetEnchant() >= kFullEnchant) {
        Action::OpenUIFile("ux/enchant/ui_popup_enchant_warning_condition_00.vyu", false);
        return;
    }
    if (!list || !enchant || material == nullptr) {
        Action::OpenUIFile("ux/enchant/ui_popup_enchant_warning_no_source.vyu", false);
        return;
    }
    const int price = enchant->CalculateEnchantGold();
    // At tutorial step 10 the gold check is skipped, so the step can go on whatever the user owns.
    if (manager.GetTutorial().GetStep() != kTutorialEnchantStep &&
        UserGold() < static_cast<uint64_t>(price)) {
        Action::OpenUIFile("ux/enchant/ui_popup_enchant_warning_no_money.vyu", false);
        return;
    }
    if (target == nullptr || SameHero(target, material)) {
        return;
    }
    // Only the material is tested from here on; the target may be in the deck.
    if (InDeck(material)) {
        Action::OpenUIFileById(175, false);
    } else if (IsElement(material)) {
        OpenWithMessage(176, "txt_real_enchant_msg", "upgrade_warning_ment");
    } else if (!OpenSpecialHeroMessage(material, 176, "txt_real_enchant_msg", "upgrade_warning_ment2",
                                       "upgrade_warning_ment3")) {
        Action::OpenUIFileById(177, false);
    }
}

void EnchantExecute01(UIHandler&, const Node&, const Text&) {
    const GrowthHeroes heroes = FindGrowthHeroes();
    const GCHero* a = heroes.target;
    const GCHero* b = heroes.material;
    // The later branches read both heroes, so the null test must stay first.
    if (a == nullptr || b == nullptr || SameHero(a, b)) {
        Action::OpenUIFileById(182, false);
    } else if (a->GetGrade() != b->GetGrade() || a->GetLevel() < kFullLevel || b->GetLevel() < kFullLevel ||
               a->GetEnchant() < kFullEnchant || b->GetEnchant() < kFullEnchant) {
        // Both heroes need the same grade, level 30 and enchant 5. Two grade 4 heroes at levels 30
        // and 29 are refused here.
        Action::OpenUIFileById(178, false);
    } else if (InDeck(a) || InDeck(b)) {
        // One of the two in the deck is enough to refuse, while the element and special checks
        // below look only at the material.
        Action::OpenUIFileById(179, false);
    } else if (IsElement(b)) {
        OpenWithMessage(180, "txt_real_combine_meter_msg", "compose_warning_ment");
    } else if (!OpenSpecialHeroMessage(b, 180, "txt_real_combine_meter_msg", "compose_warning_ment2",
                                       "compose_warning_ment3")) {
        Action::OpenUIFileById(181, false);
    }
}

void EnchantExecute02(UIHandler& handler, const Node&, const Text&) {
    const GPMDBHeroUpgradeTemplate* record = handler.FindUpgradeHeroViews(nullptr, nullptr);
    const GrowthHeroes heroes = FindGrowthHeroes();
    const GCHero* a = heroes.target;
    const GCHero* b = heroes.material;
    // Without a record there is no cost or required material to compare, so this must come first.
    // It also covers a target not found in the scene.
    if (record == nullptr) {
        Action::OpenUIFileById(183, false);
    } else if (UserGold() < record->GetCost()) {
        Action::OpenUIFileById(184, false);
    } else if (a == nullptr || b == nullptr || SameHero(a, b)) {
        // The record's material is one exact template. A matching hero leads to 187 when neither
        // hero is in the deck and to 186 otherwise; any other template gives 185.
        Action::OpenUIFileById(188, false);
    } else if (record->GetMaterialTemplateID() == b->GetTemplateID()) {
        Action::OpenUIFileById(!InDeck(a) && !InDeck(b) ? 187 : 186, false);
    } else {
        Action::OpenUIFileById(185, false);
    }
}

void EnchantExecute03(UIHandler&, const Node&, const Text&) {
    const GrowthHeroes heroes = FindGrowthHeroes();
    const GCHero* a = heroes.target;
    const GCHero* b = heroes.material;
    if (a == nullptr) {
        Action::OpenUIFileById(194, false);
        return;
    }
    // A target already at cap 40 is turned away before a price is looked up for it.
    if (a->GetMaxLevel() == kHighestLevelCap) {
        Action::OpenUIFileById(189, false);
        return;
    }
    // The price follows the target's grade and its present cap. A price of zero or less skips the
    // gold check, and the test for a positive value also keeps a negative number out of the
    // unsigned cast.
    const int price = GPGameRule::GetInstance().GetLevelCapValue(a->GetGrade(), a->GetMaxLevel());
    if (price > 0 && UserGold() < static_cast<uint64_t>(price)) {
        Action::OpenUIFileById(190, false);
    } else if (b == nullptr || SameHero(a, b)) {
        // Popup 194 serves both a missing target above and a missing or identical material here.
        Action::OpenUIFileById(194, false);
    } else if (a->GetTemplateID() == b->GetTemplateID()) {
        Action::OpenUIFileById(InDeck(b) ? 192 : 193, false);
    } else {
        // A material of another template gets 193 only if it is 5024. For a target that is not
        // 5025, a 5025 material ends in 191.
        Action::OpenUIFileById(b->GetTemplateID() == kSpecialHeroA ? 193 : 191, false);
    }
}

} // namespace Game::ButtonBody
