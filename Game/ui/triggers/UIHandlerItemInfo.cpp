/*
 * Fills an item panel's named nodes from the item's template, its level and a hero: name, icon,
 * grade, stat texts, marks and upgrade buttons. The shorter FillItemInfo supplies the currently
 * selected hero and hands over to the longer one, which does the work. Item type steers most
 * choices, such as which stat nodes are visible and which text carries the comparison. That
 * comparison computes one value for the shown item and one for the worn item with the same
 * formula, then displays the difference. Panels are refilled in place, so nodes are hidden
 * explicitly before or instead of being shown.
 */
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GPItem.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIItemIcon.h"
#include "Game/ui/triggers/UIHandler.h"
#include "Game/ui/triggers/UIHandlerFill.h"
#include "engine/resources/ResourceManager.h"

#include <cstdlib>

namespace Game {

using namespace UIHandlerFill;

namespace {

// The compared value of an item of that template at the level, by the panel item's type.
int64_t ItemInfoCompareValue(int type, const GPMDBItemTemplate* item, int level) {
    // The template's base stat plus the rule's amount for that grade and level: base 100 and an
    // amount of 20 give 120. The base is widened first, so the sum is made in 64 bits. `item` must
    // not be null, and types without a formula, such as 4, give 0.
    const GPGameRule& rule = GPGameRule::GetInstance();
    const int grade = item->GetGrade();
    switch (type) {
    case 1:
    case 2:
        return static_cast<int64_t>(item->GetAttackValue()) + rule.GetItemAttackPerLevel(grade, level);
    case 3:
        return static_cast<int64_t>(item->GetDefenceValue()) + rule.GetItemDefencePerLevel(grade, level);
    case 5:
        return static_cast<int64_t>(item->GetAttackValue()) + rule.GetGemAttackPerLevel(grade, level);
    case 6:
        return static_cast<int64_t>(item->GetMaxHp()) + rule.GetItemMaxHPPerLevel(grade, level);
    case 7:
        return static_cast<int64_t>(item->GetDefenceValue()) + rule.GetGemDefencePerLevel(grade, level);
    default:
        return 0;
    }
}

// The UI text of the key followed by the number, as one text.
Text ItemInfoKeyAndNumber(const char* key, int64_t number) {
    // The number follows the text directly, so any space between them has to be part of the UI
    // text itself.
    const UTF8String text = ResourceManager::GetInstance()->GetUIText(key);
    return Utf8Text(std::string(reinterpret_cast<const char*>(text.c_str()), text.size()) +
                    std::to_string(number));
}

// The comparison with the item the selected hero wears in the slot the panel item goes to.
void ShowItemInfoComparison(const NodeRef& node, const GCHero* hero, int selectedSlot, int type,
                            const GPMDBItemTemplate* item, int level) {
    // Hidden up front, so every early return below leaves no comparison from an earlier item on
    // the panel.
    Show(node, false);
    if (!node || hero == nullptr) {
        return;
    }
    int first = 0;
    int second = 0;
    // Types 1 and 2 share slots, and so do types 5, 6 and 7, whose values are attack, health and
    // defence. Differences across such types would mean nothing. Type 3 has its slots to itself,
    // so it needs no type check.
    bool sameTypeRequired = true;
    if (type == 1 || type == 2) {
        first = 1;
        second = 4;
    } else if (type == 3) {
        first = 2;
        second = 5;
        sameTypeRequired = false;
    } else if (type >= 5 && type <= 7) {
        first = second = 6;
    } else {
        return;
    }
    // An item is compared only while a slot it can go into is selected. A type 3 item with slot 1
    // selected shows nothing.
    if (selectedSlot != first && selectedSlot != second) {
        return;
    }
    // The selected slot is looked at first and its partner only if that one is empty: for a weapon
    // with slot 4 selected, slot 4 and then slot 1. For types 5 to 7 both are slot 6, so the
    // second look repeats the first.
    const int chosen = selectedSlot == second ? second : first;
    const int other = chosen == first ? second : first;
    const GPItem* worn = hero->GetEquipItem(chosen);
    if (worn == nullptr) {
        worn = hero->GetEquipItem(other);
    }
    const int64_t value = ItemInfoCompareValue(type, item, level);
    // With nothing worn in either slot the whole value counts as gain, but a weapon must also suit
    // the hero: type 1 needs attack type 1, type 2 any other.
    if (worn == nullptr) {
        const bool fits = type == 1   ? hero->GetAttackType() == 1
                          : type == 2 ? hero->GetAttackType() != 1
                                      : true;
        if (fits) {
            node->SetText(ItemInfoKeyAndNumber("inventory_numeric_up", value));
            Show(node, true);
        }
        return;
    }
    const GPMDBItemTemplate* wornTemplate =
        GPMDBManager::GetInstance().FindItemTemplate(worn->GetTemplateID());
    if (wornTemplate == nullptr || (sameTypeRequired && worn->GetItemType() != type)) {
        return;
    }
    // The worn item uses its own level and template grade, but the panel item's type, so both
    // sides go through the same formula.
    const int64_t wornValue = ItemInfoCompareValue(type, wornTemplate, worn->GetLevel());
    // Equal values leave the node hidden. 150 against a worn 120 shows the up text with 30, and
    // 120 against 150 the down text with 30, so the number is always positive.
    if (value - wornValue >= 1) {
        node->SetText(ItemInfoKeyAndNumber("inventory_numeric_up", value - wornValue));
        Show(node, true);
    } else if (value < wornValue) {
        node->SetText(ItemInfoKeyAndNumber("inventory_numeric_down", wornValue - value));
        Show(node, true);
    }
}

} // namespace

void UIHandler::FillItemInfo(const Engine::PointerTo<UINode>& panel, int itemTemplateId, int flag,
                             int itemLevel) {
    FillItemInfo(panel, itemTemplateId, flag, itemLevel, GameManager::GetInstance().GetSelectedHero());
}

// An unknown template or an empty panel returns before any node is touched. A null hero is
// allowed: the equip mark and the comparison then stay hidden.
void UIHandler::FillItemInfo(const Engine::PointerTo<UINode>& panel, int itemTemplateId, int flag,
                             int itemLevel, const GCHero* selectedHero) {
    const uint32_t id = static_cast<uint32_t>(itemTemplateId);
    const GPMDBItemTemplate* item = GPMDBManager::GetInstance().FindItemTemplate(id);
    if (item == nullptr || !panel) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    const int type = item->GetItemType();
    const int grade = item->GetGrade();

    Text name = manager.GetItemDisplayName(item, true);
    // Level 3 appends " +3", while level 0 leaves the bare name.
    if (itemLevel > 0) {
        name += Engine::StringToU32String(" +") + Number(itemLevel);
    }
    SetText(Find(panel, "txt_inven_item_name"), name);

    // Types 4 to 7 count as finished one grade earlier than the rest.
    const int gradeLimit = type >= 4 && type <= 7 ? 6 : 7;
    const UTF8String accessoryOpen =
        ResourceManager::GetInstance()->GetSettingText("item_accessory_upgrade_open");
    // atoi gives 0 for text that does not start with a number, so such a setting counts as closed.
    const bool accessoryClosed = std::atoi(reinterpret_cast<const char*>(accessoryOpen.c_str())) == 0;
    // From level 5 the mark depends on grade: type 3 gets it at grade 7, type 5 already at 6.
    // Types 8 and 9 always carry it, and type 4 at level 5 gets it at any grade while the
    // accessory setting is closed.
    Show(Find(panel, "img_not_item_upgrade"), (itemLevel >= 5 && grade >= gradeLimit) || type == 8 ||
                                                  type == 9 ||
                                                  (type == 4 && itemLevel >= 5 && accessoryClosed));

    const GCHero* hero = selectedHero;
    const NodeRef equipFail = Find(panel, "equip_fail");
    Show(equipFail, false);
    // Attack type 1 goes with weapon type 1 and every other attack type with weapon type 2. Types
    // 8 and 9 fail for any hero.
    if (hero != nullptr) {
        const bool physical = hero->GetAttackType() == 1;
        Show(equipFail, (physical && type == 2) || (!physical && type == 1) || type == 8 || type == 9);
    }

    if (UIItemIcon* icon = ViewOf<UIItemIcon>(Find(panel, "icon_item"))) {
        icon->SetIcon(item->GetIconID());
        icon->SetGrade(grade);
        icon->SetItemType(type);
        icon->SetEnchantLevel(itemLevel);
    }
    SetText(Find(panel, "txt_inven_item_grade"), Number(grade));
    // Both special descriptions are hidden before their fill calls, so what is visible afterwards
    // comes from this item.
    Show(Find(panel, "txt_item_desc_accessory"), false);
    manager.FillAccessoryDescription(panel, item, itemLevel);
    Show(Find(panel, "txt_item_desc_gem"), false);
    manager.FillGemDescription(panel, item, id, itemLevel);

    const char* compareName = "txt_item_desc_type1_num_compare";
    // Types 5 to 7 show no main stat line, and their comparison goes to a separate text node.
    if (type >= 5 && type <= 7) {
        Show(Find(panel, "txt_item_desc_type1"), false);
        Show(Find(panel, "txt_item_desc_type1_num"), false);
        Show(Find(panel, "txt_item_desc_type1_num_small"), false);
        compareName = "txt_item_desc_type1_num_compare_gem";
    } else {
        const NodeRef mainName = Find(panel, "txt_item_desc_type1");
        SetText(mainName, manager.GetItemMainStatName(id));
        Show(mainName, true);
        const NodeRef number = Find(panel, "txt_item_desc_type1_num");
        const NodeRef small = Find(panel, "txt_item_desc_type1_num_small");
        // Type 4 writes its value to the small text node, and the normal one is hidden so that two
        // values never show together.
        const NodeRef shown = type == 4 ? small : number;
        if (type == 4) {
            Show(number, false);
        }
        SetText(shown, manager.GetItemMainStatValueText(id, itemLevel));
        Show(shown, true);
    }
    ShowItemInfoComparison(Find(panel, compareName), hero, manager.GetSelectedEquipSlot(), type, item,
                           itemLevel);

    const NodeRef subName = Find(panel, "txt_item_desc_type2");
    SetText(subName, manager.GetItemSubStatName(id));
    Show(subName, true);
    const NodeRef subValue = Find(panel, "txt_item_desc_type2_num");
    // Unlike the main stat value, this one is asked for without the item level.
    SetText(subValue, manager.GetItemSubStatValueText(id));
    Show(subValue, true);
    Show(Find(panel, "img_item_new_badge"), flag != 0);

    const NodeRef enchant = Find(panel, "btn_item_enchant");
    const NodeRef evolution = Find(panel, "btn_evolution_upgrade");
    // Panels lacking either node keep their buttons untouched. Otherwise the three conditions
    // exclude each other: level 4 shows enchant, level 5 at grade 5 shows upgrade, and level 5 at
    // grade 6 shows evolution.
    if (enchant && evolution) {
        const NodeRef upgrade = Find(panel, "btn_item_upgrade");
        Show(enchant, itemLevel < 5);
        Show(upgrade, itemLevel >= 5 && grade != 6);
        Show(evolution, itemLevel >= 5 && grade == 6);
    }
}

} // namespace Game
