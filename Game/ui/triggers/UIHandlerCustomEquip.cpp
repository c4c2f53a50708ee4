/*
 * Fills the custom equipment view of one hero: name and job, six item slots, the highlight of the
 * selected slot, a panel for the selected item and a row of texts per main slot.
 * FillHeroDetailCustomEquip drives it all, looking nodes up by name under the root and passing the
 * panel nodes to FillCustomEquipSelectedItemPanel. Slot numbers run from 1 to 6 and index the name
 * tables through CustomEquipSlot. The selected slot is read from GameManager, and the running
 * highlight effect is kept in selectionEffect so that the next fill can remove it.
 */
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GPItem.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIIcon.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "Game/ui/triggers/UIHandlerFill.h"
#include "engine/core/Vector3.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UISceneView.h"
#include "engine/ui/UITextbox.h"

namespace Game {

using namespace UIHandlerFill;

// The order is fixed by the kPanel... indexes below: "select_item_enchant" is entry 6 and is read
// as kPanelEnchant. Moving a name without its index would send texts and marks to the wrong node.
const char* const UIHandler::kSelectedItemPanelNodes[kSelectedItemPanelNodeCount] = {
    "select_item_icon",
    "txt_name_item_type1_sel",
    "txt_main_option_item_type1_sel",
    "txt_main_option_item_type1_num_sel",
    "txt_sub_option_item_type1_sel",
    "txt_sub_option_item_type1_num_sel",
    "select_item_enchant",
    "select_item_grade",
    "upgrade_edge_7",
    "txt_main_option_item_accessory",
    "txt_main_option_item_gem",
};

namespace {

// The components are 0..255 values scaled to 0..1, so the first three come to about 0.80, 0.61 and
// 0.22.
constexpr float kCustomEquipNameColour[4] = {205.0f / 255.0f, 155.0f / 255.0f, 56.0f / 255.0f, 1.0f};
constexpr uint32_t kCustomEquipSlotEffectId = 31022;
constexpr const char* kCustomEquipSlot6Effect = "eff/3111.vym";
// These indexes address both kSelectedItemPanelNodes and the panel array built from it, so they
// have to change together with that list.
constexpr int kPanelIcon = 0;
constexpr int kPanelName = 1;
constexpr int kPanelMainName = 2;
constexpr int kPanelMainValue = 3;
constexpr int kPanelSubName = 4;
constexpr int kPanelSubValue = 5;
constexpr int kPanelEnchant = 6;
constexpr int kPanelGrade = 7;
constexpr int kPanelUpgrade = 8;
constexpr int kPanelAccessory = 9;
constexpr int kPanelGem = 10;

// The node names belonging to one equipment slot. The lock is null for slots 1 to 3, which have no
// lock node, so only slots 4 to 6 may be looked up by it.
struct CustomEquipSlotNodes {
    const char* icon;
    const char* lock;
    const char* effect;
    const char* grade;
    const char* enchant;
    const char* upgrade;
};
// By slot 1..6.
constexpr CustomEquipSlotNodes kCustomEquipSlots[] = {
    {"custom_equip_icon1_item", nullptr, "custom_equip_icon1_item_eff", "custom_equip_icon1_item_grade",
     "custom_equip_icon1_enchant", "upgrade_edge_1"},
    {"custom_equip_icon2_item", nullptr, "custom_equip_icon2_item_eff", "custom_equip_icon2_item_grade",
     "custom_equip_icon2_enchant", "upgrade_edge_2"},
    {"custom_equip_icon3_item", nullptr, "custom_equip_icon3_item_eff", "custom_equip_icon3_item_grade",
     "custom_equip_icon3_enchant", "upgrade_edge_3"},
    {"custom_equip_icon1_subitem", "custom_equip_icon1_lock", "custom_equip_icon1_subitem_eff",
     "custom_equip_icon1_sub_grade", "custom_equip_icon1_sub_enchant", "upgrade_edge_4"},
    {"custom_equip_icon2_subitem", "custom_equip_icon2_lock", "custom_equip_icon2_subitem_eff",
     "custom_equip_icon2_sub_grade", "custom_equip_icon2_sub_enchant", "upgrade_edge_5"},
    {"custom_equip_icon4_item", "custom_equip_icon4_lock", "custom_equip_icon4_item_eff",
     "custom_equip_icon4_item_grade", "custom_equip_icon4_enchant", "upgrade_edge_6"},
};

// Slots count from 1 while the table counts from 0, so slot 4 reads entry 3. There is no range
// check: the slot must be 1 to 6, and a selected slot of 0 must be filtered out by the caller.
const CustomEquipSlotNodes& CustomEquipSlot(int slot) {
    return kCustomEquipSlots[slot - 1];
}

// One row of five texts: item name, main stat name and value, sub stat name and value. The names
// must keep this order because the values are assigned by position.
struct CustomEquipRow {
    int slot;
    int highestStar;
    const char* names[5];
};
// The number in the node names is not always the slot: the "type4" texts belong to slot 6. Slots 4
// and 5 have no row, so their marks are set separately in FillHeroDetailCustomEquip.
constexpr CustomEquipRow kCustomEquipRows[] = {
    {1,
     7,
     {"txt_name_item_type1", "txt_main_option_item_type1", "txt_main_option_item_type1_num",
      "txt_sub_option_item_type1", "txt_sub_option_item_type1_num"}},
    {2,
     7,
     {"txt_name_item_type2", "txt_main_option_item_type2", "txt_main_option_item_type2_num",
      "txt_sub_option_item_type2", "txt_sub_option_item_type2_num"}},
    {3,
     7,
     {"txt_name_item_type3", "txt_main_option_item_type3", "txt_main_option_item_type3_num",
      "txt_sub_option_item_type3", "txt_sub_option_item_type3_num"}},
    {6,
     6,
     {"txt_name_item_type4", "txt_main_option_item_type4", "txt_main_option_item_type4_num",
      "txt_sub_option_item_type4", "txt_sub_option_item_type4_num"}},
};

std::string CustomEquipUIText(const char* key) {
    const UTF8String text = ResourceManager::GetInstance()->GetUIText(key);
    // The bytes are copied with their explicit size into a new string, so the result does not
    // depend on the local text, which ends with this function.
    return std::string(reinterpret_cast<const char*>(text.c_str()), text.size());
}

// A description node: wrapped at 0.9 of its screen width, up to 128 characters, shown. A node without a
// textbox view is skipped.
void SetCustomEquipDescription(const NodeRef& node, const std::string& text) {
    UITextbox* textbox = ViewOf<UITextbox>(node);
    if (textbox == nullptr) {
        return;
    }
    // Wrapping and length are set before the text so that the limits are already in place when it
    // arrives. A node 400 wide on screen wraps at 360.
    textbox->SetWrapWidth(0.9f * node->GetScreenRect().width);
    textbox->SetMaxLength(128);
    node->SetText(Utf8Text(text));
    Show(node, true);
}

// The accessory's arena bonus by grade and level, written with one decimal only when it has one.
std::string AccessoryBonusText(int grade, int level) {
    // Grades other than 4, 5 and 6 get a factor of 0, so their bonus is 0 at any level.
    const float factor = grade == 4 ? 0.6f : grade == 5 ? 1.0f : grade == 6 ? 2.0f : 0.0f;
    const float value = static_cast<float>(level) * factor;
    // The value in tenths decides the format. Grade 4 at level 3 gives 1.8, so 18 tenths, and 18 %
    // 10 is 8: one decimal. At level 5 it gives 3.0, so 30 tenths and no decimal.
    const int tenths = static_cast<int>(value * 10.0f);
    const std::basic_string<unsigned char> text = Engine::FloatToUTF8String(value, tenths % 10 != 0 ? 1 : 0);
    return std::string(reinterpret_cast<const char*>(text.c_str()), text.size());
}

} // namespace

// Leaves a single mark visible by hiding "+1" to "+5" first and then showing the one for the
// level. Nodes are reused between items, so without the loop the mark of an earlier item would
// stay beside the new one.
void UIHandler::SetEnchantMarks(const Engine::PointerTo<UINode>& group, int level) {
    if (!group) {
        return;
    }
    for (int n = 1; n <= 5; ++n) {
        Show(group->FindNode("enchant_+" + std::to_string(n), true), false);
    }
    Show(group->FindNode("enchant_+" + std::to_string(level), true), true);
}

// Shows the star node of the grade and hides the others up to highestStar; nodes above that number
// are not touched. With highestStar 6, a grade of 6 shows star 6, while a grade above 6 would
// leave all six hidden.
void UIHandler::SetGradeStars(const Engine::PointerTo<UINode>& group, int grade, int highestStar) {
    if (!group) {
        return;
    }
    for (int n = 1; n <= highestStar; ++n) {
        Show(group->FindNode(GradeStarName(n), true), n == grade);
    }
}

void UIHandler::FillCustomEquipSelectedItemPanel(const Engine::PointerTo<UINode>& root, const GPHero* hero,
                                                 const SelectedItemPanelNodes& panel) {
    // The panel is filled completely or not at all. If a single node is missing, the function
    // returns before it changes anything, the buttons included, so the indexed accesses below need
    // no further null tests.
    for (const NodeRef& node : panel) {
        if (!node) {
            return;
        }
    }
    // Everything is hidden first, so the early return for an empty slot leaves a blank panel and
    // the accessory and gem texts stay hidden unless their item type shows them again.
    for (const NodeRef& node : panel) {
        Show(node, false);
    }
    const GPItem* item =
        hero != nullptr ? hero->GetEquipItem(GameManager::GetInstance().GetSelectedEquipSlot()) : nullptr;
    // The action buttons are not below the root itself, so they are searched from its parent.
    const NodeRef buttons = root ? NodeRef(root->GetParent().Get()) : NodeRef();
    const NodeRef enchant = Find(buttons, "btn_weapon_enchant_type1");
    const NodeRef upgrade = Find(buttons, "btn_weapon_upgrade_type1");
    const NodeRef evolution = Find(buttons, "btn_weapon_evolution_upgrade_type1");
    const NodeRef relieve1 = Find(buttons, "btn_itemrelieve1");
    const NodeRef relieve2 = Find(buttons, "btn_itemrelieve2");
    const GPMDBItemTemplate* itemTemplate =
        item != nullptr ? GPMDBManager::GetInstance().FindItemTemplate(item->GetTemplateID()) : nullptr;
    if (itemTemplate == nullptr) {
        // No item to act on: no button for it either (an evolution button of an earlier fill included).
        if (relieve1 && relieve2) {
            Show(relieve1, false);
            Show(relieve2, false);
        }
        if (enchant && upgrade) {
            Show(enchant, false);
            Show(upgrade, false);
        }
        Show(evolution, false);
        return;
    }
    // The accessory and gem descriptions are left out on purpose: they appear only through
    // SetCustomEquipDescription for their own item types.
    for (int i : {kPanelIcon, kPanelName, kPanelMainName, kPanelMainValue, kPanelSubName, kPanelSubValue,
                  kPanelEnchant, kPanelGrade, kPanelUpgrade}) {
        Show(panel[i], true);
    }
    const int recordType = item->GetItemType();
    // The highest grade an item can be raised to: 6 for types 4 to 7, 7 for the rest.
    const int gradeLimit = recordType >= 4 && recordType <= 7 ? 6 : 7;
    const int level = item->GetLevel();
    const int grade = itemTemplate->GetGrade();
    if (relieve1 && relieve2) {
        // The two relieve buttons exclude each other. The second one needs level 5 together with
        // grade 7 or type 4, so a grade 6 item of type 1 at level 5 still shows the first.
        const bool second = level == 5 && (grade == 7 || itemTemplate->GetItemType() == 4);
        Show(relieve1, !second);
        Show(relieve2, second);
    }
    if (enchant && upgrade) {
        Show(enchant, false);
        Show(evolution, false);
        // Below level 5 only enchanting is offered. At level 5 a type 1 item shows upgrade at
        // grade 5, evolution at grade 6 and neither at grade 7, its limit. Types 5 to 7 already
        // stop at grade 6, so they do not reach evolution, and type 4 gets neither button.
        if (level < 5) {
            Show(enchant, true);
            Show(upgrade, false);
        } else if (grade >= gradeLimit || recordType == 4) {
            Show(upgrade, false);
        } else {
            Show(upgrade, grade != 6);
            Show(evolution, grade == 6);
        }
    }
    if (UIIcon* icon = ViewOf<UIIcon>(panel[kPanelIcon])) {
        icon->SetIconSheet("ux/ux_icon_item_", 8, 8);
        icon->SetIcon(itemTemplate->GetIconID());
    }
    GameManager& manager = GameManager::GetInstance();
    const uint32_t id = item->GetTemplateID();
    Text name = manager.GetItemDisplayName(itemTemplate, true);
    if (level != 0) {
        name += Engine::StringToU32String(" +") + Number(level);
    }
    panel[kPanelName]->SetText(name);
    panel[kPanelMainName]->SetText(manager.GetItemMainStatName(id));
    panel[kPanelMainValue]->SetText(manager.GetItemMainStatValueText(id, level));
    panel[kPanelSubName]->SetText(manager.GetItemSubStatName(id));
    panel[kPanelSubValue]->SetText(manager.GetItemSubStatValueText(id));
    const int templateType = itemTemplate->GetItemType();
    if (templateType == 4) {
        std::string text = itemTemplate->GetDescription();
        // The bonus line is added only for an enchanted accessory: a line break, the leading UI
        // text, the number and the closing UI text. At level 0 the plain description stands alone.
        if (level != 0) {
            text += "\n" + CustomEquipUIText("accessory_pvp_up_state") + AccessoryBonusText(grade, level) +
                    CustomEquipUIText("accessory_pvp_up_state_next");
        }
        SetCustomEquipDescription(panel[kPanelAccessory], text);
    } else if (templateType >= 5 && templateType <= 7) {
        SetCustomEquipDescription(panel[kPanelGem], itemTemplate->GetDescription());
    }
    SetEnchantMarks(panel[kPanelEnchant], level);
    SetItemUpgradeMarks(panel[kPanelUpgrade], item);
    Show(panel[kPanelGrade], true);
    SetGradeStars(panel[kPanelGrade], grade, 7);
}

void UIHandler::FillHeroDetailCustomEquip(const Engine::PointerTo<UINode>& root, uint64_t heroUid) {
    if (!root || heroUid == 0) {
        return;
    }
    GCHero* hero = GCHeroPool::GetInstance().Find(heroUid, true);
    if (hero == nullptr) {
        return;
    }
    GPMDBManager& data = GPMDBManager::GetInstance();
    const GPMDBHeroTemplateS* heroTemplate = data.FindHeroTemplate(hero->GetTemplateID());
    if (heroTemplate == nullptr) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    // The hero id goes to the handler held by GameManager when there is one, and to this object
    // only as a fallback, so later readers of the shared handler find it whichever instance ran
    // the fill.
    UIHandler* shared = manager.GetUIHandler().Get();
    (shared != nullptr ? shared : this)->heroBookHeroID = hero->GetTemplateID();

    if (const NodeRef name = Find(root, "txt_hero_name")) {
        std::string text = std::string(heroTemplate->GetNamePrefix()) + " " + heroTemplate->GetName();
        if (hero->GetEnchant() != 0) {
            text += " +" + std::to_string(hero->GetEnchant());
        }
        name->SetTextColor(kCustomEquipNameColour);
        name->SetText(Utf8Text(text));
    }
    SetText(Find(root, "txt_hero_job"), manager.GetJobNameText(heroTemplate->GetJob()));
    if (const NodeRef jobIcon = Find(root, "icon_job")) {
        manager.SetJobIcon(jobIcon, heroTemplate);
    }
    // Only these slots have a lock node name. The flag starts as false, so the lock stays visible
    // unless the hero reports the slot as open.
    for (int slot : {4, 5, 6}) {
        bool open = false;
        hero->IsExtraSlotOpen(slot, &open);
        Show(Find(root, CustomEquipSlot(slot).lock), !open);
    }

    // The slot's item with its template; an item without template shows as an empty slot.
    auto itemAt = [&](int slot, const GPMDBItemTemplate** found) -> const GPItem* {
        const GPItem* item = hero->GetEquipItem(slot);
        *found = item != nullptr ? data.FindItemTemplate(item->GetTemplateID()) : nullptr;
        // The out pointer and the result are null together, so a caller that gets an item may use
        // its template without another test.
        return *found != nullptr ? item : nullptr;
    };
    for (int slot : {4, 5, 1, 2, 3, 6}) {
        const NodeRef node = Find(root, CustomEquipSlot(slot).icon);
        UIIcon* icon = ViewOf<UIIcon>(node);
        if (icon == nullptr) {
            continue;
        }
        icon->SetIconSheet("ux/ux_icon_item_", 8, 8);
        const GPMDBItemTemplate* itemTemplate = nullptr;
        if (itemAt(slot, &itemTemplate) != nullptr) {
            icon->SetIcon(itemTemplate->GetIconID());
            Show(node, true);
        } else {
            Show(node, false);
        }
    }

    SelectedItemPanelNodes panel;
    for (int i = 0; i < kSelectedItemPanelNodeCount; ++i) {
        panel[i] = Find(root, kSelectedItemPanelNodes[i]);
    }
    NodeRef effects[6];
    bool allEffects = true;
    for (int slot = 1; slot <= 6; ++slot) {
        effects[slot - 1] = Find(root, CustomEquipSlot(slot).effect);
        // The highlight is handled only when all six nodes exist, since selecting one slot means
        // hiding the other five.
        allEffects = allEffects && effects[slot - 1];
    }
    if (allEffects) {
        for (const NodeRef& node : effects) {
            Show(node, false);
        }
        const int selected = manager.GetSelectedEquipSlot();
        // A selection of 0 means no slot: the highlights are hidden and the old effect is removed,
        // but nothing new starts. With a value outside 0 to 6 the running effect is left alone.
        if (selected >= 0 && selected <= 6) {
            if (selectionEffect) {
                // The old effect is told to remove itself before the reference is dropped; after
                // Release() this handler could no longer reach it, and it would play on beside the
                // new one.
                selectionEffect->DeferedRemoveSelf();
                selectionEffect.Release();
            }
            if (selected >= 1) {
                const NodeRef& node = effects[selected - 1];
                Show(node, true);
                UISceneView* view = ViewOf<UISceneView>(node);
                // An empty slot still gets its highlight node shown, but an effect is played only
                // when the slot holds an item.
                if (hero->GetEquipItem(selected) != nullptr && view != nullptr) {
                    const Engine::PointerTo<UISceneView> sceneView(view);
                    const Engine::Vector3<float> origin(0.0f, 0.0f, 0.0f);
                    selectionEffect =
                        selected == 6
                            ? Action::PlaySceneViewEffect(sceneView, kCustomEquipSlot6Effect, origin, false,
                                                          true, false, false, 1.0f)
                            : Action::PlaySceneViewEffectById(sceneView, kCustomEquipSlotEffectId, origin,
                                                              false, true, false, false, 1.0f);
                }
            }
        }
    }

    FillCustomEquipSelectedItemPanel(root, hero, panel);

    // Sub-item marks of slots 4 and 5.
    SetItemUpgradeMarks(Find(root, CustomEquipSlot(4).upgrade), hero->GetEquipItem(4));
    SetItemUpgradeMarks(Find(root, CustomEquipSlot(5).upgrade), hero->GetEquipItem(5));
    // Slots 4 and 5 have icons but no texts, so only their enchant mark and grade stars are filled
    // here. An empty slot hides both, which clears what an earlier hero left behind.
    for (int slot : {4, 5}) {
        const NodeRef grade = Find(root, CustomEquipSlot(slot).grade);
        const NodeRef enchant = Find(root, CustomEquipSlot(slot).enchant);
        const GPItem* item = hero->GetEquipItem(slot);
        if (item == nullptr) {
            if (grade && enchant) {
                Show(grade, false);
                Show(enchant, false);
            }
            continue;
        }
        const GPMDBItemTemplate* itemTemplate = data.FindItemTemplate(item->GetTemplateID());
        if (itemTemplate == nullptr || !grade || !enchant) {
            continue;
        }
        Show(enchant, true);
        SetEnchantMarks(enchant, item->GetLevel());
        Show(grade, true);
        SetGradeStars(grade, itemTemplate->GetGrade(), 7);
    }

    // Detail rows.
    for (const CustomEquipRow& row : kCustomEquipRows) {
        NodeRef texts[5];
        for (int i = 0; i < 5; ++i) {
            texts[i] = Find(root, row.names[i]);
        }
        const NodeRef grade = Find(root, CustomEquipSlot(row.slot).grade);
        const NodeRef enchant = Find(root, CustomEquipSlot(row.slot).enchant);
        const NodeRef upgrade = Find(root, CustomEquipSlot(row.slot).upgrade);
        const GPMDBItemTemplate* itemTemplate = nullptr;
        const GPItem* item = itemAt(row.slot, &itemTemplate);
        // Set before the test for an empty slot, so the marks are also updated, with a null item,
        // when the slot holds nothing.
        SetItemUpgradeMarks(upgrade, item);
        if (item == nullptr) {
            for (const NodeRef& node : texts) {
                Show(node, false);
            }
            Show(grade, false);
            Show(enchant, false);
            continue;
        }
        const uint32_t id = item->GetTemplateID();
        // The order matches CustomEquipRow::names position by position. The main stat value
        // depends on the item's level, while the sub stat value is asked for by template id alone.
        const Text values[5] = {manager.GetItemDisplayName(itemTemplate, true),
                                manager.GetItemMainStatName(id),
                                manager.GetItemMainStatValueText(id, item->GetLevel()),
                                manager.GetItemSubStatName(id), manager.GetItemSubStatValueText(id)};
        for (int i = 0; i < 5; ++i) {
            // Each text is tested on its own, so a layout that lacks some of them still gets the
            // rest, unlike the selected item panel.
            if (texts[i]) {
                Show(texts[i], true);
                texts[i]->SetText(values[i]);
            }
        }
        if (enchant) {
            Show(enchant, true);
            SetEnchantMarks(enchant, item->GetLevel());
        }
        if (grade) {
            Show(grade, true);
            // The star count comes from the row: 7 for slots 1 to 3 and 6 for slot 6.
            SetGradeStars(grade, itemTemplate->GetGrade(), row.highestStar);
        }
    }
}

} // namespace Game
