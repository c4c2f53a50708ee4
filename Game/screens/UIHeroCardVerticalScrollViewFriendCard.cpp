/*
 * Turns one friend's hero view into a filled card. BuildFriendHero makes a hero record from the
 * view and the game data, and FillFriendHeroCard then reads that record, the raw view and the
 * template to set texts, icons, gauge and portrait. The build has to come first, since level,
 * stats and equipment are read from the record. Nodes are found by name and a missing one is
 * skipped, so a layout may carry just some of them. Costume stat bonuses are added while the texts
 * are written and are not stored in the record.
 */
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GPItem.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPPacketDataDeckHero.h"
#include "Game/screens/UIHeroCard.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIHeroCardVerticalScrollViewFriend.h"
#include "Game/screens/UIIcon.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIBarGauge.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game {

namespace {

constexpr int kFriendCardEquipSlots = 6;
// The level cap at which the limit badge stays hidden.
constexpr int kFriendCardLevelCap = 30;
constexpr int kFriendCardIdleAnimation = 9;

using FriendCardNode = Engine::PointerTo<UINode>;

FriendCardNode FriendCardFind(const FriendCardNode& card, const char* name) {
    return card->FindNode(name, true);
}

void FriendCardShow(const FriendCardNode& node, bool shown) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

void FriendCardText(const FriendCardNode& card, const char* name, const std::string& text) {
    if (FriendCardNode node = FriendCardFind(card, name)) {
        node->SetText(Engine::StringToU32String(text));
    }
}

std::string FriendCardNumber(int value) {
    return Engine::IntToString(value, 0);
}

// Does nothing when the node is missing or its view is not a UIIcon.
void FriendCardIcon(const FriendCardNode& card, const char* name, const char* sheet, int icon) {
    FriendCardNode node = FriendCardFind(card, name);
    auto* view = node ? dynamic_cast<UIIcon*>(node->GetView().Get()) : nullptr;
    if (view != nullptr) {
        view->SetIconSheet(sheet, 8, 8);
        view->SetIcon(icon);
    }
}

// An unknown skill gives icon 0, the same index an empty equipment slot gets.
int FriendCardSkillIcon(uint32_t skillId) {
    const GPMDBSkillTemplate* skill = GPMDBManager::GetInstance().FindSkillTemplate(skillId);
    return skill != nullptr ? skill->GetIconID() : 0;
}

struct FriendCardEquipIcon {
    const char* node;
    int slot;
};
// The fourth icon shows slot 6, not slot 4. Slots 4 and 5 are still equipped by BuildFriendHero
// but have no icon on the card.
constexpr FriendCardEquipIcon kFriendCardEquipIcons[] = {
    {"custom_equip_icon1_item", 1},
    {"custom_equip_icon2_item", 2},
    {"custom_equip_icon3_item", 3},
    {"custom_equip_icon4_item", 6},
};

} // namespace

void UIHeroCardVerticalScrollViewFriend::BuildFriendHero(const GPPacketDataDeckHero& view,
                                                         const GPMDBHeroTemplateS* heroTemplate,
                                                         GCHero& hero) {
    // The record belongs to the caller and may hold another hero, so it is cleared before anything
    // is set.
    hero.Reset();
    hero.Init(view.GetTemplateID(), 1, static_cast<int16_t>(view.GetFirstValue()), 0,
              static_cast<uint8_t>(view.GetEnchant()), 0, 0, 0, heroTemplate);
    hero.SetCostumeID(view.GetCostumeID());
    // Without a template the record keeps just what Init and SetCostumeID gave it: no model,
    // template stats or items are added.
    if (heroTemplate == nullptr) {
        return;
    }
    hero.SetModelID(static_cast<uint32_t>(heroTemplate->GetModelID()));
    hero.InitStatsFromTemplate(heroTemplate, 1.0f);
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    // Slots count from 1 while the view's values and bytes count from 0, so slot 6 takes its item
    // from value 5 and its extra byte from byte 5.
    for (int slot = 1; slot <= kFriendCardEquipSlots; ++slot) {
        // A value that matches no item template leaves its slot unequipped. No item object exists
        // for a friend's hero, hence the null passed to Equip along with the template.
        if (const GPMDBItemTemplate* item = mdb.FindItemTemplate(view.GetValue(slot - 1))) {
            hero.Equip(slot, nullptr, item, heroTemplate, true, static_cast<uint8_t>(view.GetByte(slot - 1)));
        }
    }
}

void UIHeroCardVerticalScrollViewFriend::FillFriendHeroCard(const Engine::PointerTo<UINode>& card,
                                                            const GPPacketDataDeckHero& view, GCHero& hero,
                                                            const GPMDBHeroTemplateS* heroTemplate) {
    // The template is dereferenced further down without another check. Returning here leaves the
    // card exactly as it was.
    if (!card || heroTemplate == nullptr) {
        return;
    }
    // The card's own refresh runs before the named nodes are written, so the values set below are
    // the ones that stay.
    if (auto* heroCard = dynamic_cast<UIHeroCard*>(card->GetView().Get())) {
        heroCard->Refresh(&hero);
    }

    FriendCardNode limitImage = FriendCardFind(card, "img_hero_limit_level");
    FriendCardNode limitText = FriendCardFind(card, "txt_hero_limit_level");
    // Badge and number are handled as a pair: if either node is missing, neither is touched.
    if (limitImage && limitText) {
        const int cap = hero.GetMaxLevel();
        FriendCardShow(limitImage, cap != kFriendCardLevelCap);
        // Even caps from 32 to 40 become steps 1 to 5: a cap of 36 gives (36 - 30) / 2 = 3. With
        // other caps the text keeps its previous content.
        if (cap != kFriendCardLevelCap && cap >= 32 && cap <= 40 && cap % 2 == 0) {
            limitText->SetText(Engine::StringToU32String(FriendCardNumber((cap - 30) / 2)));
        }
    }

    FriendCardNode marks[3] = {FriendCardFind(card, "card_real_enchant_00"),
                               FriendCardFind(card, "card_real_enchant_01"),
                               FriendCardFind(card, "card_real_enchant_02")};
    // All three marks must exist, because they are hidden together before one is shown. That way a
    // refilled card does not keep the mark of its previous hero.
    if (marks[0] && marks[1] && marks[2]) {
        for (const FriendCardNode& mark : marks) {
            FriendCardShow(mark, false);
        }
        // Only bits 4 and 5 count. Neither set picks mark 0, both set (0x30) pick mark 2, and just
        // one of them (0x10 or 0x20) picks mark 1.
        const int flags = view.GetFurtherByte() & 0x30;
        FriendCardShow(marks[flags == 0 ? 0 : (flags == 0x30 ? 2 : 1)], true);
    }

    if (FriendCardNode mark = FriendCardFind(card, "card_new")) {
        FriendCardShow(mark, hero.IsNew() != 0);
    }

    for (const FriendCardEquipIcon& row : kFriendCardEquipIcons) {
        const GPItem* item = hero.GetEquipItem(row.slot);
        // A slot without an item and an item without a template both end in icon 0, which also
        // overwrites an icon left from an earlier fill.
        const GPMDBItemTemplate* itemTemplate =
            item != nullptr ? GPMDBManager::GetInstance().FindItemTemplate(item->GetTemplateID()) : nullptr;
        FriendCardIcon(card, row.node, "ux/ux_icon_item_",
                       itemTemplate != nullptr ? itemTemplate->GetIconID() : 0);
    }

    FriendCardIcon(card, "custom_act_skill_icon1", "ux/ux_icon_skill_",
                   FriendCardSkillIcon(heroTemplate->GetActiveSkillID1()));
    FriendCardText(card, "card_hero_level", FriendCardNumber(hero.GetLevel()));
    FriendCardIcon(card, "custom_act_skill_icon2", "ux/ux_icon_skill_",
                   FriendCardSkillIcon(heroTemplate->GetActiveSkillID2()));
    FriendCardIcon(card, "custom_pas_skill_icon1", "ux/ux_icon_skill_",
                   FriendCardSkillIcon(heroTemplate->GetPassiveSkillID1()));
    if (FriendCardNode job = FriendCardFind(card, "icon_job")) {
        GameManager::GetInstance().SetJobIcon(job, heroTemplate);
    }
    // Only attack type 2 shows the staff; every other value shows the sword, so exactly one of the
    // two is visible.
    const bool magic = hero.GetAttackType() == 2;
    FriendCardShow(FriendCardFind(card, "img_staff"), magic);
    FriendCardShow(FriendCardFind(card, "img_sword"), !magic);
    FriendCardText(card, "txt_card_level_max", "/" + FriendCardNumber(hero.GetMaxLevel()));

    // Outside levels 1..40 the rule has no experience: show an empty gauge rather than divide by it.
    const int levelExp = GPGameRule::GetInstance().GetHeroExp(hero.GetLevel());
    float progress = 0.0f;
    if (levelExp > 0) {
        progress = static_cast<float>(hero.GetExp()) / static_cast<float>(levelExp);
    }
    // Rounded down, so 599 of 600 experience reads 99% and not 100%. The text uses the raw ratio
    // while the gauge below is clamped: a ratio of 1.5 would read 150% beside a full bar.
    FriendCardText(card, "txt_card_exp_per",
                   FriendCardNumber(static_cast<int>(std::floor(progress * 100.0f))) + "%");
    if (FriendCardNode bar = FriendCardFind(card, "bar_card_exp")) {
        if (auto* gauge = dynamic_cast<UIBarGauge*>(bar->GetView().Get())) {
            gauge->SetValue(std::clamp(progress, 0.0f, 1.0f));
        }
    }
    FriendCardText(card, "txt_str_point", FriendCardNumber(hero.GetEnchantPoint()) + "/100");
    FriendCardText(card, "txt_card_jobname", "Warrior");

    if (FriendCardNode render = FriendCardFind(card, "render_3d")) {
        auto* portrait = dynamic_cast<UIHeroCardPortrait*>(render->GetView().Get());
        // The model is set only when it differs from the one the portrait has, so refilling a card
        // with the same model leaves the portrait alone.
        if (portrait != nullptr && portrait->GetModelId() != static_cast<int>(hero.GetModelID())) {
            portrait->SetHeroModel(static_cast<int>(hero.GetTemplateID()),
                                   static_cast<int>(hero.GetModelID()), static_cast<int>(hero.GetCostumeID()),
                                   kFriendCardIdleAnimation);
        }
    }

    // Without a costume template the bonuses stay 0 and the texts show the record's own values.
    int32_t attackBonus = 0;
    int32_t defenceBonus = 0;
    int32_t hpBonus = 0;
    int32_t speedBonus = 0;
    if (const GPMDBCostumeTemplate* costume =
            GPMDBManager::GetInstance().FindCostumeTemplate(view.GetCostumeID())) {
        // The alternative bonus is a fallback, not an addition: it counts only when the first is
        // 0. Bonuses of 0 and 12 give 12, bonuses of 5 and 12 give 5.
        attackBonus =
            costume->GetAttackBonus() != 0 ? costume->GetAttackBonus() : costume->GetAttackBonusAlt();
        defenceBonus = costume->GetDefenceBonus();
        hpBonus = costume->GetHPBonus();
        speedBonus = static_cast<int32_t>(costume->GetAttackSpeedBonus());
    }
    // Adding as unsigned makes an overflow wrap around, where a signed addition would be undefined
    // behaviour.
    const auto sum = [](int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    };
    const auto added = [](int32_t value) { return "(+" + FriendCardNumber(value) + ")"; };
    // The costume bonus goes into both the total and the bracketed part. With GetAttack 120,
    // GetItemAttack 20 and a bonus of 15, the card reads 135 and (+35). Defence, HP and attack
    // speed follow the same pattern.
    FriendCardText(card, "txt_dps_count", FriendCardNumber(sum(hero.GetAttack(), attackBonus)));
    FriendCardText(card, "txt_dps_count_add", added(sum(hero.GetItemAttack(), attackBonus)));
    FriendCardText(card, "txt_dfs_count", FriendCardNumber(sum(hero.GetDefence(), defenceBonus)));
    FriendCardText(card, "txt_dfs_count_add", added(sum(hero.GetItemDefence(), defenceBonus)));
    FriendCardText(card, "txt_hp_count", FriendCardNumber(sum(hero.GetMaxHP(), hpBonus)));
    FriendCardText(card, "txt_hp_count_add", added(sum(hero.GetItemMaxHP(), hpBonus)));
    FriendCardText(card, "txt_active_count", FriendCardNumber(sum(hero.GetAttackSpeed(), speedBonus)));
    FriendCardText(card, "txt_active_count_add", added(sum(hero.GetItemAttackSpeed(), speedBonus)));

    if (FriendCardNode type = FriendCardFind(card, "img_card_type")) {
        // The enchant value is appended to a fixed "0", so enchant 3 selects the cut
        // "icon_card_str_03".
        const std::string cut = "icon_card_str_0" + FriendCardNumber(view.GetEnchant());
        type->SetCutName(cut.c_str());
    }
    FriendCardShow(FriendCardFind(card, hero.GetAttackType() == 1 ? "txt_attack" : "txt_magic"), true);
}

} // namespace Game
