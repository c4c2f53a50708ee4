/*
 * Fills the hero detail screen for one owned hero: portrait, name, deck buttons, level and slot
 * controls, equipment, skills, experience, badges and stats. FillHeroDetail looks up the hero and
 * its template first and changes nothing when either is missing; then it works through the
 * sections in order, some later ones overriding nodes set earlier. A table maps equipment slots to
 * node names, and the file's helpers resolve items, costume bonuses, upgrade marks and badge
 * positions. The shown hero's template ID is also kept in the handler's heroBookHeroID.
 */
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPItem.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIHeroInfoPortrait.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/UIHandler.h"
#include "Game/ui/triggers/UIHandlerFill.h"
#include "engine/ui/UIBarGauge.h"

#include <cmath>

namespace Game {

using namespace UIHandlerFill;

namespace {

// The components are fractions of 255, so 205 becomes about 0.80, 155 about 0.61 and 56 about
// 0.22.
constexpr float kHeroDetailNameColour[4] = {205.0f / 255.0f, 155.0f / 255.0f, 56.0f / 255.0f, 1.0f};

// The hero detail's slot nodes, by slot 1..6.
struct HeroDetailSlotNodes {
    const char* icon;
    // Group holding the star nodes, shown or hidden as a whole.
    const char* grade;
    const char* enchant;
    // Parent of the item_upgrade_1_4 and item_upgrade_5 nodes that SetItemUpgradeMarks switches.
    const char* upgrade;
};
// The order is the slot order, so an entry must not be moved. The names are spelled out because
// they follow no single pattern: slot 4 uses an icon1 name with "type2", slot 5 an icon2 name with
// "slot2", and slot 6 the icon4 names.
constexpr HeroDetailSlotNodes kHeroDetailSlots[] = {
    {"custom_equip_icon1_item", "custom_equip_icon1_item_grade", "custom_equip_icon1_enchant",
     "upgrade_edge_1"},
    {"custom_equip_icon2_item", "custom_equip_icon2_item_grade", "custom_equip_icon2_enchant",
     "upgrade_edge_2"},
    {"custom_equip_icon3_item", "custom_equip_icon3_item_grade", "custom_equip_icon3_enchant",
     "upgrade_edge_3"},
    {"custom_equip_icon1_item_type2", "custom_equip_icon1_item_grade_slot2",
     "custom_equip_icon1_enchant_slot2", "upgrade_edge_4"},
    {"custom_equip_icon2_item_slot2", "custom_equip_icon2_item_grade_slot2",
     "custom_equip_icon2_enchant_slot2", "upgrade_edge_5"},
    {"custom_equip_icon4_item", "custom_equip_icon4_item_grade", "custom_equip_icon4_enchant",
     "upgrade_edge_6"},
};

// The slot must be 1..6, as it is not checked here; slot 6 reads entry 5. The loops below pass
// fixed lists of valid slots.
const HeroDetailSlotNodes& HeroDetailSlot(int slot) {
    return kHeroDetailSlots[slot - 1];
}

// The slot's item when its template exists: an item without template is shown as an empty slot.
const GPItem* HeroDetailItem(const GPHero* hero, int slot, const GPMDBItemTemplate** itemTemplate) {
    const GPItem* item = hero->GetEquipItem(slot);
    const GPMDBItemTemplate* found =
        item != nullptr ? GPMDBManager::GetInstance().FindItemTemplate(item->GetTemplateID()) : nullptr;
    // When asked for, the template is written on every call, null included, so a non-null returned
    // item guarantees a non-null template.
    if (itemTemplate != nullptr) {
        *itemTemplate = found;
    }
    return found != nullptr ? item : nullptr;
}

// The four costume bonuses of the hero's costume; all 0 without a costume template.
struct HeroDetailCostumeBonus {
    int32_t attack = 0;
    int32_t defence = 0;
    int32_t maxHP = 0;
    int32_t attackSpeed = 0;
};

// The attack bonus falls back to the alternative value only when the main one is 0; the two are
// never summed.
HeroDetailCostumeBonus HeroDetailBonusOf(const GPMoveObject* hero) {
    HeroDetailCostumeBonus bonus;
    if (const GPMDBCostumeTemplate* costume =
            GPMDBManager::GetInstance().FindCostumeTemplate(hero->GetCostumeID())) {
        bonus.attack =
            costume->GetAttackBonus() != 0 ? costume->GetAttackBonus() : costume->GetAttackBonusAlt();
        bonus.defence = costume->GetDefenceBonus();
        bonus.maxHP = costume->GetHPBonus();
        bonus.attackSpeed = static_cast<int32_t>(costume->GetAttackSpeedBonus());
    }
    return bonus;
}

} // namespace

// Expects both mark nodes below the given node and changes neither if one is missing. A null item
// counts as level 0 and hides both, so an emptied slot loses its old mark. Level 4 shows
// item_upgrade_1_4 and level 5 or more shows item_upgrade_5.
void UIHandler::SetItemUpgradeMarks(const Engine::PointerTo<UINode>& node, const GPItem* item) {
    if (!node) {
        return;
    }
    const NodeRef five = node->FindNode("item_upgrade_5", true);
    const NodeRef low = node->FindNode("item_upgrade_1_4", true);
    if (!five || !low) {
        return;
    }
    const int level = item != nullptr ? item->GetLevel() : 0;
    Show(low, level >= 1 && level <= 4);
    Show(five, level >= 5);
}

// The cursor is the rectangle of the last placed node, and a width of 0 means that none has been
// placed. The first node therefore keeps its own position; later ones change only x. With a first
// node at x 10 and width 20, the second goes to x 30, and if that one is 24 wide the third goes to
// 54. A null node leaves the cursor unchanged.
void UIHandler::PlaceNodeAfter(Engine::Rectangle<float, true>& cursor,
                               const Engine::PointerTo<UINode>& node) {
    if (!node) {
        return;
    }
    Show(node, true);
    if (cursor.width > 0.0f) {
        UIRect rect = node->GetRect();
        rect.x = cursor.x + cursor.width;
        node->SetRect(rect);
    }
    cursor = node->GetRect();
}

// deckMode picks the deck that the party buttons refer to: 0 the current one, 1 deck 4, 2 deck 5
// and 4 deck 3. With loadPortrait false the portrait stays as it is while everything else is
// refreshed.
void UIHandler::FillHeroDetail(const Engine::PointerTo<UINode>& root, uint64_t heroUid, int deckMode,
                               bool loadPortrait) {
    if (!root || heroUid == 0) {
        return;
    }
    GCHero* hero = GCHeroPool::GetInstance().Find(heroUid, true);
    if (hero == nullptr) {
        return;
    }
    const GPMDBHeroTemplateS* heroTemplate =
        GPMDBManager::GetInstance().FindHeroTemplate(hero->GetTemplateID());
    if (heroTemplate == nullptr) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    // Set only after both lookups have succeeded, so a failed fill keeps the previous ID.
    heroBookHeroID = hero->GetTemplateID();

    if (loadPortrait) {
        if (UIHeroCardPortrait* portrait = ViewOf<UIHeroCardPortrait>(Find(root, "hero_detail"))) {
            portrait->SetHeroModel(static_cast<int>(hero->GetTemplateID()), heroTemplate->GetModelID(),
                                   static_cast<int>(hero->GetCostumeID()), 9);
            // The detail hero greets with its victory, whatever an earlier screen left on this view.
            if (auto* info = dynamic_cast<UIHeroInfoPortrait*>(portrait)) {
                // Chosen before ResetCharacter below, so that the reset already runs with this
                // animation set.
                info->SetVictoryAnimation(HeroInfoPortraitBody::kDefaultVictoryAnimation);
            }
            portrait->ResetCharacter();
        }
    }

    if (const NodeRef name = Find(root, "txt_hero_name")) {
        std::string text = std::string(heroTemplate->GetNamePrefix()) + " " + heroTemplate->GetName();
        if (hero->GetEnchant() != 0) {
            text += " +" + std::to_string(hero->GetEnchant());
        }
        name->SetText(Utf8Text(text));
        name->SetTextColor(kHeroDetailNameColour);
    }
    SetText(Find(root, "txt_hero_job"), manager.GetJobNameText(heroTemplate->GetJob()));
    if (const NodeRef jobIcon = Find(root, "icon_job")) {
        manager.SetJobIcon(jobIcon, heroTemplate);
    }
    for (int star = 1; star <= 6; ++star) {
        Show(Find(root, GradeStarName(star)), star == hero->GetGrade());
    }

    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // The comparison is by pointer, so it holds for this very hero object and not for another hero
    // with the same template.
    const bool representative = user != nullptr && user->GetRepresentativeHero() == hero;
    Show(Find(root, "img_leader"), representative);

    // Sell and party buttons.
    const bool inCurrent = manager.IsHeroInDeck(hero, true);
    const bool inDeck4 = manager.IsHeroInDeck4(hero);
    const bool inDeck5 = manager.IsHeroInDeck5(hero);
    const bool inAnyDeck = manager.IsHeroInDeck(hero, false);
    const bool inDeck3 = manager.IsHeroInDeck3(hero);
    // A hero in any deck, or the representative one, does not get the sell button.
    Show(Find(root, "btn_card_sell"), !inAnyDeck && !representative);
    const NodeRef remove = Find(root, "btn_remove_party");
    const NodeRef add = Find(root, "btn_addtoparty");
    const NodeRef move = Find(root, "btn_move_party");
    // All three start hidden, so a deckMode without a deck of its own, such as 3, ends with no
    // party button.
    Show(remove, false);
    Show(add, false);
    Show(move, false);
    // Three states in an int: 1 when the hero is in the chosen deck, 0 when it is not, and -1 when
    // deckMode names no deck.
    const int modeMember = deckMode == 0   ? inCurrent
                           : deckMode == 1 ? inDeck4
                           : deckMode == 2 ? inDeck5
                           : deckMode == 4 ? inDeck3
                                           : -1;
    if (modeMember == 1) {
        Show(remove, true);
        Show(move, true);
    } else if (modeMember == 0) {
        Show(add, true);
    }

    // Level buttons: levels and caps compare as 16-bit values.
    const int16_t level = hero->GetLevel();
    const int16_t cap = hero->GetMaxLevel();
    // Needs both a reached cap and one of the listed caps: level 30 of 30 shows the button, level
    // 29 of 30 or 40 of 40 does not. The next button needs level and cap to differ, so the two are
    // never shown together.
    Show(Find(root, "btn_enchant_03"),
         level == cap && (cap == 30 || cap == 32 || cap == 34 || cap == 36 || cap == 38));
    Show(Find(root, "random_level_btn"), level != cap && cap == 30);
    // Has to come before the grade 6 block, which decides btn_enchant_01_check anew. With enchant
    // 5 and grade 6 the button shown here is hidden again unless slots 4 and 5 are both open.
    if (hero->GetEnchant() == 5) {
        Show(Find(root, "btn_enchant_00"), false);
        Show(Find(root, "btn_enchant_01_check"), true);
        Show(Find(root, "btn_enchant_02"), true);
    }

    // Extra slots.
    bool open4 = false;
    // Starting at false makes a slot count as closed unless the call below writes true.
    bool open5 = false;
    bool open6 = false;
    hero->IsExtraSlotOpen(4, &open4);
    hero->IsExtraSlotOpen(5, &open5);
    hero->IsExtraSlotOpen(6, &open6);
    // At grade 6 the locks of slots 4 and 5 follow the hero's open flags. At any other grade both
    // locks are shown, whatever the flags say.
    if (hero->GetGrade() == 6) {
        Show(Find(root, "btn_enchant_01_check"), false);
        if (open4 && open5) {
            Show(Find(root, "btn_enchant_04"), false);
            Show(Find(root, "btn_enchant_01_check"), true);
        } else {
            Show(Find(root, "btn_enchant_04"), true);
        }
        Show(Find(root, "custom_equip_icon1_item_type2_lock"), !open4);
        Show(Find(root, "custom_equip_icon2_item_slot2_lock"), !open5);
    } else {
        Show(Find(root, "custom_equip_icon1_item_type2_lock"), true);
        Show(Find(root, "custom_equip_icon2_item_slot2_lock"), true);
    }
    // Slot 6 depends on its own flag alone, not on the grade.
    Show(Find(root, "custom_equip_icon4_lock"), !open6);

    // Grade groups, then the enchant groups with their upgrade marks, then the icons.
    for (int slot : {1, 2, 4, 5, 3, 6}) {
        const GPMDBItemTemplate* itemTemplate = nullptr;
        const GPItem* item = HeroDetailItem(hero, slot, &itemTemplate);
        const NodeRef group = Find(root, HeroDetailSlot(slot).grade);
        if (!group) {
            continue;
        }
        if (item != nullptr) {
            // Slot 6 has six star nodes to switch, the other slots seven. For an empty slot the
            // stars are left alone, because the whole group is hidden below.
            for (int star = 1; star <= (slot == 6 ? 6 : 7); ++star) {
                // Searched from the group and not from the root, because the hero's own stars use
                // the same node names.
                Show(group->FindNode(GradeStarName(star), true), star == itemTemplate->GetGrade());
            }
        }
        Show(group, item != nullptr);
        // The next loop reaches the marks only when the slot has an enchant group; setting them
        // here covers slot 3 on the strength of its grade group.
        if (slot == 3) {
            SetItemUpgradeMarks(Find(root, "upgrade_edge_3"), item);
        }
    }
    for (int slot : {3, 1, 2, 4, 5, 6}) {
        const NodeRef group = Find(root, HeroDetailSlot(slot).enchant);
        if (!group) {
            continue;
        }
        const GPItem* item = HeroDetailItem(hero, slot, nullptr);
        // Called for an empty slot too, since a null item is what clears the marks.
        SetItemUpgradeMarks(Find(root, HeroDetailSlot(slot).upgrade), item);
        if (item != nullptr) {
            Show(group, true);
            SetEnchantMarks(group, item->GetLevel());
        } else {
            Show(group, false);
        }
    }
    for (int slot : {1, 2, 4, 5, 3, 6}) {
        const NodeRef node = Find(root, HeroDetailSlot(slot).icon);
        UIIcon* icon = ViewOf<UIIcon>(node);
        if (icon == nullptr) {
            continue;
        }
        icon->SetIconSheet("ux/ux_icon_item_", 8, 8);
        const GPMDBItemTemplate* itemTemplate = nullptr;
        // An item whose template is unknown comes back as null, so the icon is hidden and the
        // template is not read.
        if (HeroDetailItem(hero, slot, &itemTemplate) != nullptr) {
            icon->SetIcon(itemTemplate->GetIconID());
            Show(node, true);
        } else {
            Show(node, false);
        }
    }

    // Skill icons.
    const std::pair<const char*, uint32_t> skills[] = {
        {"custom_act_skill_icon1", heroTemplate->GetActiveSkillID1()},
        {"custom_act_skill_icon2", heroTemplate->GetActiveSkillID2()},
        {"custom_pas_skill_icon1", heroTemplate->GetPassiveSkillID1()},
    };
    for (const auto& [nodeName, skillId] : skills) {
        if (UIIcon* icon = ViewOf<UIIcon>(Find(root, nodeName))) {
            icon->SetIconSheet("ux/ux_icon_skill_", 8, 8);
            const GPMDBSkillTemplate* skill = GPMDBManager::GetInstance().FindSkillTemplate(skillId);
            // The skill nodes stay visible here; a missing skill template just selects icon 0.
            icon->SetIcon(skill != nullptr ? skill->GetIconID() : 0);
        }
    }

    // Experience: a level without an experience need shows 0% and an empty gauge.
    const int need = GPGameRule::GetInstance().GetHeroExp(level);
    const int32_t exp = hero->GetExp();
    int percent = 0;
    float share = 0.0f;
    if (need != 0) {
        // The product is formed unsigned because signed overflow is undefined. The result is
        // rounded down: 1999 of 3000 gives 66.63 and shows 66%.
        percent = static_cast<int>(
            std::floor(static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(exp) * 100u)) /
                       static_cast<float>(need)));
        // Only the gauge is limited to 0..1. With 3300 of 3000 the text reads 110% while the gauge
        // stands at 1.
        share = std::fmin(std::fmax(static_cast<float>(exp) / static_cast<float>(need), 0.0f), 1.0f);
    }
    SetText(Find(root, "txt_card_exp_per"), Number(percent) + Engine::StringToU32String("%"));
    if (UIBarGauge* gauge = ViewOf<UIBarGauge>(Find(root, "bar_card_exp"))) {
        gauge->SetValue(share);
    }
    SetText(Find(root, "txt_card_level_count"), Number(level));
    SetText(Find(root, "txt_card_level_max"), Engine::StringToU32String("/") + Number(cap));
    Show(Find(root, hero->GetAttackType() == 1 ? "txt_attack" : "txt_magic"), true);

    // Badge row: the shown badges stand side by side from the first one's own place.
    if (const NodeRef row = Find(root, "group_hero_position")) {
        UIRect cursor(0, 0, 0, 0);
        const std::pair<const char*, bool> badges[] = {
            {"img_leader", representative},
            {"img_deckgroup_01_sel_card", manager.IsHeroInDeckIndex(hero, 0)},
            {"img_deckgroup_02_sel_card", manager.IsHeroInDeckIndex(hero, 1)},
            {"img_deckgroup_03_sel_card", manager.IsHeroInDeckIndex(hero, 2)},
        };
        for (const auto& [badgeName, shown] : badges) {
            const NodeRef badge = row->FindNode(badgeName, true);
            // Every badge is hidden first and placed only if it applies, so hidden ones take no
            // room. With only decks 2 and 3 applying, deck 2 keeps its own place and deck 3 moves
            // to its right edge.
            Show(badge, false);
            if (shown) {
                PlaceNodeAfter(cursor, badge);
            }
        }
    }

    // Stats with the share of items and costume.
    const HeroDetailCostumeBonus bonus = HeroDetailBonusOf(hero);
    struct StatLine {
        const char* total;
        const char* added;
        int64_t value;
        // Goes into the bracketed text only, not into the total. With value 500, itemPart 120 and
        // bonus 30 the total reads 530 and the addition "(+150)".
        int64_t itemPart;
        int64_t bonus;
    };
    const StatLine stats[] = {
        {"txt_dps_count", "txt_dps_count_add", hero->GetAttack(), hero->GetItemAttack(), bonus.attack},
        {"txt_dfs_count", "txt_dfs_count_add", hero->GetDefence(), hero->GetItemDefence(), bonus.defence},
        {"txt_hp_count", "txt_hp_count_add", hero->GetMaxHP(), hero->GetItemMaxHP(), bonus.maxHP},
        {"txt_active_count", "txt_active_count_add", hero->GetAttackSpeed(), hero->GetItemAttackSpeed(),
         bonus.attackSpeed},
    };
    for (const StatLine& line : stats) {
        SetText(Find(root, line.total), Number(static_cast<int32_t>(line.value + line.bonus)));
        const NodeRef added = Find(root, line.added);
        // Either part is enough to show the bracket; when both are 0 the node is hidden, so no
        // text from an earlier hero remains.
        if (line.itemPart != 0 || line.bonus != 0) {
            SetText(added, Engine::StringToU32String("(+") +
                               Number(static_cast<int32_t>(line.itemPart + line.bonus)) +
                               Engine::StringToU32String(")"));
            Show(added, true);
        } else {
            Show(added, false);
        }
    }
}

} // namespace Game
