// Equipment-slot and item-upgrade buttons of the continuation chain.
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/records/GPItem.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/screens/UIItemIcon.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "Game/ui/triggers/UIHandlerButtonBodies.h"
#include "Game/session/ClientStateHelpers.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game::ButtonBody {

namespace {

using ManagerViews::Find;
using ManagerViews::NodeRef;

// Numeric ids go to OpenUIFileById, while the two popups named by path go to OpenUIFile.
constexpr uint32_t kWeaponSlotChoiceUIId = 135;
constexpr uint32_t kWeaponEquipUIId = 136;
constexpr uint32_t kArmorSlotChoiceUIId = 137;
constexpr uint32_t kArmorEquipUIId = 138;
constexpr uint32_t kTranscendenceBoxUIId = 403;
constexpr const char* kEquipPopup = "ux/ui_popup_equipitem.vyu";
constexpr uint32_t kUpgradeNoGoldUIId = 143;
constexpr uint32_t kUpgradeLoadingUIId = 144;
constexpr uint32_t kUpgradePopupUIId = 145;
constexpr uint32_t kArmorUpgradePopupUIId = 147;
constexpr const char* kSpecialUpgradePopup =
    "ux/item_enchant/ui_popup_enchant_select_item_special_upgrade.vyu";

// Types 1 and 2 share slots 1 and 4, so SlotEquip treats them as one kind.
bool IsWeaponType(int16_t type) {
    return type == 1 || type == 2;
}

// Null stands both for a missing scroll view and for a view without a selected item, so callers
// need just one test.
GPItem* InventorySelectedItem() {
    const Engine::PointerTo<UIInventoryItemScrollView> view =
        GameManager::GetInstance().GetInventoryItemScrollView();
    return view ? view->GetSelectedItem() : nullptr;
}

// Two answers must agree: the call has to succeed and the flag it fills has to be true. A failed
// lookup therefore counts as a closed slot.
bool IsSlotOpen(const GCHero& hero, int slot) {
    bool open = false;
    return hero.IsExtraSlotOpen(slot, &open) && open;
}

// The selected item's template while a hero is selected too; null otherwise.
const GPMDBItemTemplate* EquipCandidate() {
    // The hero test belongs here because Equip dereferences the selected hero without testing it
    // again. An item whose template is not found also gives null, so callers cannot tell the three
    // cases apart.
    GPItem* item = InventorySelectedItem();
    if (item == nullptr || GameManager::GetInstance().GetSelectedHero() == nullptr) {
        return nullptr;
    }
    return GPMDBManager::GetInstance().FindItemTemplate(item->GetTemplateID());
}

// Exactly one of the two images ends up visible. If either node is missing, both are left as they
// are, so a half-switched pair never appears.
void ShowSlotChoiceImages(const NodeRef& root, bool weapon) {
    const NodeRef weaponImage = Find(root, "weapon_img");
    const NodeRef armorImage = Find(root, "armor_img");
    if (weaponImage && armorImage) {
        ManagerViews::Show(weaponImage, weapon);
        ManagerViews::Show(armorImage, !weapon);
    }
}

// Second step after Equip has offered a slot choice. The choice view closes first, so it goes away
// even when the item or hero is no longer selected. The kind must be stored before the equip view
// opens, since this one view id serves both weapons and other items and equipKind carries the
// difference.
void SlotEquip(int weaponKind, int otherKind) {
    Action::CloseTopUIFile();
    const GPMDBItemTemplate* itemTemplate = EquipCandidate();
    if (itemTemplate == nullptr) {
        return;
    }
    // With SlotEquip2, for example, an item of type 2 gives kind 4 and one of type 3 gives kind 5.
    // These match the numbers of the second weapon and armor slots.
    GameManager::GetInstance().GetButtonChainFields().equipKind =
        IsWeaponType(itemTemplate->GetItemType()) ? weaponKind : otherKind;
    Action::OpenUIFileById(kArmorEquipUIId, false);
}

// A press on an empty slot changes nothing: the earlier slot selection stays and no view is
// refreshed. The slot is stored before the refresh so that views reading it see the new one.
void SelectEquipSlot(int slot) {
    GameManager& manager = GameManager::GetInstance();
    GCHero* hero = manager.GetSelectedHero();
    if (hero == nullptr || hero->GetEquipItem(slot) == nullptr) {
        return;
    }
    manager.SetSelectedEquipSlot(slot);
    Action::UpdateUIViewContents(false);
}

// Nodes without a UIItemIcon view are skipped silently. Without `withGrade` the icon keeps
// whatever grade it already showed.
void SetItemIcon(const NodeRef& node, const GPMDBItemTemplate& itemTemplate, bool withGrade) {
    if (UIItemIcon* icon = ManagerViews::ViewOf<UIItemIcon>(node)) {
        icon->SetIcon(itemTemplate.GetIconID());
        if (withGrade) {
            icon->SetGrade(itemTemplate.GetGrade());
        }
    }
}

// The digits are grouped while still narrow text, and the result is converted to the 32-bit text
// that SetText takes.
std::basic_string<unsigned int> PriceText(long long price) {
    return Engine::StringToU32String(Engine::AddThousandsSeparators(Engine::Int64ToString(price, 0)));
}

// Stores the item as the upgrade item and opens its popup with icon and, unless `armor`, the price.
void ChooseUpgradeItem(const GPItem* item, bool armor) {
    if (item == nullptr) {
        return;
    }
    // The choice is stored before the template lookup, so it stays in place even if no popup
    // opens. UpgradeItemReq later works from the stored id and template id, not from the list
    // selection.
    GameManager::GetInstance().SetSelectedItem(item->GetUID(), static_cast<int32_t>(item->GetTemplateID()));
    const GPMDBItemTemplate* itemTemplate =
        GPMDBManager::GetInstance().FindItemTemplate(item->GetTemplateID());
    if (itemTemplate == nullptr) {
        return;
    }
    const NodeRef root = Action::OpenUIFileById(armor ? kArmorUpgradePopupUIId : kUpgradePopupUIId, false);
    if (!root) {
        return;
    }
    SetItemIcon(Find(root, "img_upgrade_item_icon"), *itemTemplate, true);
    if (!armor) {
        if (const NodeRef price = Find(root, "txt_upgrade_item_price")) {
            // UpgradeItemReq charges against the same GetItemCost3 by grade, so the price shown
            // and the price tested agree. Change both together.
            price->SetText(PriceText(GPGameRule::GetInstance().GetItemCost3(itemTemplate->GetGrade())));
        }
    }
}

} // namespace

// Picks the equip path by item type. Types 1, 2 and 3 have a second slot: while it is closed the
// kind is set here and the equip view opens at once, otherwise a choice view opens. Type 4 has a
// single slot without an opening test, and types 5 to 7 need slot 6 to be open.
void Equip(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    const GPMDBItemTemplate* itemTemplate = EquipCandidate();
    if (itemTemplate == nullptr) {
        return;
    }
    // EquipCandidate returned a template, which it does only while a hero is selected, so this
    // pointer is not null.
    const GCHero& hero = *manager.GetSelectedHero();
    int32_t& equipKind = manager.GetButtonChainFields().equipKind;
    switch (itemTemplate->GetItemType()) {
    case 1:
    case 2:
        if (!IsSlotOpen(hero, 4)) {
            equipKind = 1;
            Action::OpenUIFileById(kWeaponEquipUIId, false);
        } else {
            // equipKind is left alone here, because SlotEquip1 or SlotEquip2 sets it once the
            // player has picked a slot.
            ShowSlotChoiceImages(Action::OpenUIFileById(kWeaponSlotChoiceUIId, false), true);
        }
        break;
    case 3:
        if (!IsSlotOpen(hero, 5)) {
            equipKind = 2;
            Action::OpenUIFileById(kArmorEquipUIId, false);
        } else {
            ShowSlotChoiceImages(Action::OpenUIFileById(kArmorSlotChoiceUIId, false), false);
        }
        break;
    case 4:
        equipKind = 3;
        Action::OpenUIFile(kEquipPopup, false);
        break;
    case 5:
    case 6:
    case 7:
        // There is no fallback slot for these types, so a closed slot 6 ends in a message box and
        // equipKind keeps its old value.
        if (!IsSlotOpen(hero, 6)) {
            manager.ShowMessageBox(kTranscendenceBoxUIId, "System", "hero_need_transcendence");
        } else {
            equipKind = 6;
            Action::OpenUIFile(kEquipPopup, false);
        }
        break;
    // Other types, such as 8 and 9, open nothing.
    default:
        break;
    }
}

// First slot of the pair: kind 1 for a weapon, 2 for the rest.
void SlotEquip1(UIHandler&, const Node&, const Text&) {
    SlotEquip(1, 2);
}

// Second slot of the pair: kind 4 for a weapon, 5 for the rest. Equip offers this choice only when
// that slot is open.
void SlotEquip2(UIHandler&, const Node&, const Text&) {
    SlotEquip(4, 5);
}

void CardItem01(UIHandler&, const Node&, const Text&) {
    SelectEquipSlot(1);
}

void CardItem02(UIHandler&, const Node&, const Text&) {
    SelectEquipSlot(2);
}

// Slots 4 and 5 are the second places for what slots 1 and 2 hold.
void CardItem01Slot2(UIHandler&, const Node&, const Text&) {
    SelectEquipSlot(4);
}

void CardItem02Slot2(UIHandler&, const Node&, const Text&) {
    SelectEquipSlot(5);
}

void InfoIcon3Slot1(UIHandler&, const Node&, const Text&) {
    SelectEquipSlot(3);
}

void InfoIcon4(UIHandler&, const Node&, const Text&) {
    SelectEquipSlot(6);
}

// Sends the upgrade of the item stored by ChooseUpgradeItem. The popup closes before any test, so
// each refusal below also leaves it closed.
void UpgradeItemReq(UIHandler&, const Node&, const Text&) {
    Action::CloseTopUIFile();
    const GameManager::ButtonChainFields& fields = GameManager::GetInstance().GetButtonChainFields();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const GPMDBItemTemplate* itemTemplate =
        GPMDBManager::GetInstance().FindItemTemplate(static_cast<uint32_t>(fields.upgradeItemTemplateId));
    if (user == nullptr || itemTemplate == nullptr) {
        return;
    }
    const uint64_t gold = GetGold();
    const int price = GPGameRule::GetInstance().GetItemCost3(itemTemplate->GetGrade());
    // The sign is tested before the cast, so a negative price is refused and never converted. An
    // exact match is enough: price 500 with 500 gold goes on, with 499 the no-gold view opens.
    if (price < 0 || static_cast<uint64_t>(price) > gold) {
        Action::OpenUIFileById(kUpgradeNoGoldUIId, false);
        return;
    }
    const NodeRef root = Action::OpenUIFileById(kUpgradeLoadingUIId, false);
    // Without the loading view no request goes out, so the upgrade never runs without its waiting
    // screen.
    if (!root) {
        return;
    }
    SetItemIcon(Find(root, "item_upgrade_loading_icon"), *itemTemplate, false);
    GameNetClient::GetInstance().SendRequest2170(fields.upgradeItemUid, 0, 0);
}

// Stores the item as ChooseUpgradeItem does, but needs no template, since this popup gets neither
// icon nor price from here.
void EvolutionUpgrade(UIHandler&, const Node&, const Text&) {
    const GPItem* item = InventorySelectedItem();
    if (item == nullptr) {
        return;
    }
    GameManager::GetInstance().SetSelectedItem(item->GetUID(), static_cast<int32_t>(item->GetTemplateID()));
    Action::OpenUIFile(kSpecialUpgradePopup, false);
}

void ItemUpgrade(UIHandler&, const Node&, const Text&) {
    ChooseUpgradeItem(InventorySelectedItem(), false);
}

// Upgrades what the hero wears in the slot last chosen through SelectEquipSlot. Without a hero,
// null is passed on and ChooseUpgradeItem does nothing.
void WeaponUpgradeType1(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    const GCHero* hero = manager.GetSelectedHero();
    ChooseUpgradeItem(hero != nullptr ? hero->GetEquipItem(manager.GetSelectedEquipSlot()) : nullptr, false);
}

// Reads slot 2 directly, whatever slot is selected, and opens the armor popup, which gets no price
// text.
void ArmorUpgradeType1(UIHandler&, const Node&, const Text&) {
    const GCHero* hero = GameManager::GetInstance().GetSelectedHero();
    ChooseUpgradeItem(hero != nullptr ? hero->GetEquipItem(2) : nullptr, true);
}

} // namespace Game::ButtonBody
