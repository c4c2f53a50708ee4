/*
 * Fills hero pages, equipment slots and evolution popups by finding named nodes in a UI tree and
 * writing template data into them. The hero book entry points funnel into one helper that sets
 * texts, icons and portraits and then hands over to FillHeroNameAndStats for the numbers. Those
 * numbers come from the hero passed in or, without one, from a temporary GPHero built from the
 * template. That second path reads the handler's heroBookEnchant, and heroBookLevel when the level
 * is -1, so both must be set before such a page is filled.
 */
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCStageTable.h"
#include "Game/data/records/GPHero.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIIcon.h"
#include "Game/ui/triggers/UIHandler.h"
#include "Game/ui/triggers/UIHandlerFill.h"
#include "engine/ui/UITextbox.h"

#include <memory>

namespace Game {

using namespace UIHandlerFill;

namespace {

// The highest area (1..30) with a stage that holds the hero; 0 when none does.
int HeroBookArea(uint32_t heroTemplateId) {
    const GCStageTable& stages = GCStageTable::GetInstance();
    int area = 0;
    for (int grid = 0; grid < GCStageTable::kAreaCount; ++grid) {
        for (int stage = 0; stage < GCStageTable::kStageCount; ++stage) {
            const GPMDBStageMapTemplate* record = stages.GetStage(grid, stage);
            // A stage belongs to a hero when its stage ID equals the hero's template ID.
            if (record != nullptr && record->GetStageID() == heroTemplateId) {
                area = grid + 1;
                // Leaves only the stage loop. The area loop goes on, so a later match overwrites
                // an earlier one: a hero found in grids 2 and 6 ends with area 7.
                break;
            }
        }
    }
    return area;
}

// A template attacks (rather than casts) when its physical attack base is set.
bool HeroBookAttacks(const GPMDBHeroTemplateS* hero) {
    return hero->GetPhysicalAttack() >= 1;
}

// A node whose view is not a UITextbox is skipped, so a layout may leave out any of the number
// fields.
void SetHeroBookNumber(const NodeRef& node, int value) {
    if (UITextbox* textbox = ViewOf<UITextbox>(node)) {
        textbox->SetNumber(value);
    }
}

// Shared body of the hero book pages. withCostume is separate from costumeId so that costume 0 can
// still go through the costume form of SetHeroModel. With a hero given, the numbers come from that
// hero and level has no effect; without one, level feeds the temporary hero at the end.
void FillHeroBookPageWith(UIHandler& handler, const NodeRef& page, uint32_t heroTemplateId, bool withCostume,
                          int costumeId, int level, int skipModels, GPMoveObject* hero) {
    const GPMDBHeroTemplateS* heroTemplate = GPMDBManager::GetInstance().FindHeroTemplate(heroTemplateId);
    if (heroTemplate == nullptr || !page) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    // -1 stands for the level currently held by the handler; any other value is taken as it is.
    const int pageLevel = level == -1 ? handler.heroBookLevel : level;
    SetText(Find(page, "txt_hero_name"),
            Utf8Text(std::string(heroTemplate->GetNamePrefix()) + " " + heroTemplate->GetName()));
    SetText(Find(page, "txt_hero_job"), manager.GetJobNameText(heroTemplate->GetJob()));

    const int area = HeroBookArea(heroTemplateId);
    const NodeRef background = Find(page, "herobook_bg");
    // With area 0 the background nodes keep the state they had, since there is nothing to choose.
    if (area != 0 && background) {
        // The page is refilled for different heroes, so the earlier picture is hidden before the
        // one for this area is shown.
        for (int n = 1; n <= 20; ++n) {
            Show(background->FindNode(TwoDigitName("ui_herobook_", n), true), false);
        }
        Show(background->FindNode(TwoDigitName("ui_herobook_", area), true), true);
    }
    if (const NodeRef jobIcon = Find(page, "job_icon")) {
        manager.SetJobIcon(jobIcon, heroTemplate);
    }
    const std::pair<const char*, uint32_t> skills[] = {
        {"skill_icon_01", heroTemplate->GetActiveSkillID1()},
        {"skill_icon_02", heroTemplate->GetActiveSkillID2()},
        {"skill_icon_03", heroTemplate->GetPassiveSkillID1()},
    };
    for (const auto& [name, skillId] : skills) {
        const NodeRef node = Find(page, name);
        if (!node) {
            continue;
        }
        UIIcon* icon = ViewOf<UIIcon>(node);
        const GPMDBSkillTemplate* skill = GPMDBManager::GetInstance().FindSkillTemplate(skillId);
        if (icon != nullptr) {
            icon->SetIconSheet("ux/ux_icon_skill_", 8, 8);
            // A skill ID without a template gets icon 0, and the node is hidden below, so no icon
            // of the previously shown hero stays visible.
            icon->SetIcon(skill != nullptr ? skill->GetIconID() : 0);
        }
        Show(node, skill != nullptr);
    }
    SetText(Find(page, "txt_hero_explain"), Utf8Text(heroTemplate->GetDescription()));
    // Only bit 0 of skipModels is tested: 1 or 3 leaves both portraits untouched, 0 or 2 loads
    // them.
    if ((skipModels & 1) == 0) {
        for (const char* name : {"hero_portrait", "hero_card"}) {
            if (UIHeroCardPortrait* portrait = ViewOf<UIHeroCardPortrait>(Find(page, name))) {
                if (withCostume) {
                    portrait->SetHeroModel(static_cast<int>(heroTemplateId), heroTemplate->GetModelID(),
                                           costumeId, 9);
                } else {
                    portrait->SetHeroModel(static_cast<int>(heroTemplateId), heroTemplate->GetModelID(), 9);
                }
                // The reset follows SetHeroModel so that it acts on the model just set.
                portrait->ResetCharacter();
            }
        }
    }
    const NodeRef attack = Find(page, "txt_attack");
    const NodeRef magic = Find(page, "txt_magic");
    // The two labels are a pair: if either node is missing, the other is left as it is. Otherwise
    // exactly one of them is chosen, so a physical attack of 0 selects txt_magic.
    if (attack && magic) {
        Show(attack, HeroBookAttacks(heroTemplate));
        Show(magic, !HeroBookAttacks(heroTemplate));
    }
    if (const NodeRef grade = Find(page, "grp_grade")) {
        for (int star = 1; star <= 6; ++star) {
            // Each star node stands for a whole grade, not for one star in a row: grade 4 shows
            // the fourth node alone, and a grade outside 1..6 hides all six.
            Show(grade->FindNode(GradeStarName(star), true), star == heroTemplate->GetGrade());
        }
    }
    if (hero != nullptr) {
        UIHandler::FillHeroNameAndStats(page, hero);
        return;
    }
    // The template at the page's level and the hero book's enchant, for its numbers only.
    auto shown = std::make_unique<GPHero>();
    // Level and enchant are narrowed to 16 and 8 bits here. The object lives until the end of this
    // function and is lent to FillHeroNameAndStats just for the call.
    shown->Init(heroTemplateId, 1, static_cast<int16_t>(pageLevel), 0,
                static_cast<uint8_t>(handler.heroBookEnchant), 0, 0, 0, heroTemplate);
    // The stats are filled in before the page reads them through the same getters as for a real
    // hero.
    shown->InitStatsFromTemplate(heroTemplate, 1.0f);
    UIHandler::FillHeroNameAndStats(page, shown.get());
}

} // namespace

// Uses the SetHeroModel form without a costume. Pass level -1 for the handler's level, and a null
// hero to show template numbers.
void UIHandler::FillHeroBookPage(const Engine::PointerTo<UINode>& page, uint32_t heroTemplateId, int level,
                                 int skipModels, GPMoveObject* hero) {
    FillHeroBookPageWith(*this, page, heroTemplateId, false, 0, level, skipModels, hero);
}

void UIHandler::FillHeroBookPageWithCostume(const Engine::PointerTo<UINode>& page, uint32_t heroTemplateId,
                                            int costumeId, int level, int skipModels, GPMoveObject* hero) {
    FillHeroBookPageWith(*this, page, heroTemplateId, true, costumeId, level, skipModels, hero);
}

// Template, costume and level are all read from the hero, and the hero is passed on as well, so
// the stats shown are its own and not those of a temporary one.
void UIHandler::FillHeroBookPageFromHero(const Engine::PointerTo<UINode>& page, GPMoveObject* hero,
                                         int skipModels) {
    if (hero == nullptr) {
        return;
    }
    FillHeroBookPageWithCostume(page, hero->GetTemplateID(), static_cast<int>(hero->GetCostumeID()),
                                hero->GetLevel(), skipModels, hero);
}

// Works for real and temporary heroes alike and changes only the page. Costume bonuses are added
// to the displayed values and never written to the hero. Without a costume template they stay 0;
// without a hero template the name is left alone but the numbers are still written.
void UIHandler::FillHeroNameAndStats(const Engine::PointerTo<UINode>& page, const GPMoveObject* hero) {
    if (!page || hero == nullptr) {
        return;
    }
    GPMDBManager& data = GPMDBManager::GetInstance();
    int32_t hpBonus = 0;
    int32_t attackBonus = 0;
    int32_t defenceBonus = 0;
    int32_t speedBonus = 0;
    if (const GPMDBCostumeTemplate* costume = data.FindCostumeTemplate(hero->GetCostumeID())) {
        hpBonus = costume->GetHPBonus();
        // The alternative bonus is a fallback, not an addition: 10 and 15 give 10, while 0 and 15
        // give 15.
        attackBonus =
            costume->GetAttackBonus() != 0 ? costume->GetAttackBonus() : costume->GetAttackBonusAlt();
        defenceBonus = costume->GetDefenceBonus();
        speedBonus = static_cast<int32_t>(costume->GetAttackSpeedBonus());
    }
    if (const GPMDBHeroTemplateS* heroTemplate = data.FindHeroTemplate(hero->GetTemplateID())) {
        std::string name = std::string(heroTemplate->GetNamePrefix()) + " " + heroTemplate->GetName();
        if (hero->GetEnchant() != 0) {
            name += " +" + std::to_string(hero->GetEnchant());
        }
        SetText(Find(page, "txt_hero_name_and_enchant"), Utf8Text(name));
    }
    SetHeroBookNumber(Find(page, "num_lvl"), hero->GetLevel());
    // Unlike the name above, which drops a zero enchant, this field shows "+0".
    SetText(Find(page, "num_enchant"), Engine::StringToU32String("+") + Number(hero->GetEnchant()));
    SetHeroBookNumber(Find(page, "num_hp"), hero->GetMaxHP() + hpBonus);
    SetHeroBookNumber(Find(page, "num_attack"), hero->GetAttack() + attackBonus);
    SetHeroBookNumber(Find(page, "num_dfs"), hero->GetDefence() + defenceBonus);
    SetHeroBookNumber(Find(page, "num_attackspeed"), hero->GetAttackSpeed() + speedBonus);
}

// Slots count from 1, and one base name yields all node names of a slot: slot 4 takes bases[3],
// "item_w2", then "item_w2_grade", "item_w2_enchant" and "item_w2_edge". An unknown item template
// gives icon 0 and grade 0. The enchant mark and the edge follow level alone, whether or not a
// template was found.
void UIHandler::FillEquipSlot(const Engine::PointerTo<UINode>& panel, uint32_t itemTemplateId, int slot,
                              int level) {
    static const char* const bases[] = {"item_w1", "item_ar1", "item_a1", "item_w2", "item_ar2", "item_a2"};
    if (!panel || slot < 1 || slot > 6) {
        return;
    }
    const std::string base = bases[slot - 1];
    const GPMDBItemTemplate* item = GPMDBManager::GetInstance().FindItemTemplate(itemTemplateId);
    if (UIIcon* icon = ViewOf<UIIcon>(Find(panel, base))) {
        icon->SetIconSheet("ux/ux_icon_item_", 8, 8);
        icon->SetIcon(item != nullptr ? item->GetIconID() : 0);
    }
    GameManager& manager = GameManager::GetInstance();
    if (const NodeRef grade = Find(panel, base + "_grade")) {
        manager.ShowGradeStar(grade, item != nullptr ? item->GetGrade() : 0);
    }
    if (const NodeRef enchant = Find(panel, base + "_enchant")) {
        manager.ShowEnchantMark(enchant, level);
    }
    if (const NodeRef edge = Find(panel, base + "_edge")) {
        const NodeRef low = edge->FindNode("item_upgrade_1_4", true);
        const NodeRef five = edge->FindNode("item_upgrade_5", true);
        // The two edges exclude each other: level 4 shows the low one, level 5 and up the other,
        // and level 0 neither.
        Show(low, level >= 1 && level < 5);
        Show(five, level >= 5);
    }
}

// The record found under the hero's ID names three forms, and each is filled on its own. A form
// without a hero template is skipped, which leaves its nodes as they were.
void UIHandler::FillHeroEvolutionInfo(const Engine::PointerTo<UINode>& popup, uint32_t heroTemplateId) {
    GPMDBManager& data = GPMDBManager::GetInstance();
    const GPMDBStageMapTemplate* line = data.FindStageMap(heroTemplateId);
    if (line == nullptr || !popup) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    const uint32_t forms[3] = {line->GetFormHeroID1(), line->GetFormHeroID2(), line->GetFormHeroID3()};
    for (int form = 1; form <= 3; ++form) {
        const GPMDBHeroTemplateS* hero = data.FindHeroTemplate(forms[form - 1]);
        if (hero == nullptr) {
            continue;
        }
        SetText(Find(popup, TwoDigitName("txt_hero_", form)), manager.GetHeroDisplayName(hero, true));
        if (const NodeRef grade = Find(popup, TwoDigitName("hero_", form) + "_grade")) {
            for (int star = 1; star <= 6; ++star) {
                Show(grade->FindNode(GradeStarName(star), true), star == hero->GetGrade());
            }
        }
        if (UIHeroCardPortrait* portrait =
                ViewOf<UIHeroCardPortrait>(Find(popup, TwoDigitName("hero_", form)))) {
            portrait->SetHeroModel(static_cast<int>(forms[form - 1]), hero->GetModelID(), 9);
            portrait->ResetCharacter();
        }
    }
    // Only forms 1 and 2 have a source icon. The upgrade record is looked up by the form's hero
    // ID, and its source hero is what the icon shows.
    for (int form = 1; form <= 2; ++form) {
        UIHeroIcon* icon = ViewOf<UIHeroIcon>(Find(popup, TwoDigitName("upgrade_source_", form)));
        if (icon == nullptr) {
            continue;
        }
        const GPMDBHeroUpgradeTemplate* upgrade = data.FindHeroUpgradeRecord(forms[form - 1]);
        if (upgrade == nullptr || upgrade->GetSourceHeroID() == 0) {
            // Without a source hero the icon is emptied, so it does not keep the one from an
            // earlier fill.
            icon->Clear();
            continue;
        }
        const uint32_t source = upgrade->GetSourceHeroID();
        if (const GPMDBHeroTemplateS* sourceHero = data.FindHeroTemplate(source)) {
            icon->SetIcon(sourceHero->GetIconID());
            icon->SetGrade(sourceHero->GetGrade());
        }
        icon->SetEnchantLevel(0);
        icon->SetLevel(0);
        icon->ShowLeaderMark(false);
        // The icon carries the source's template ID, stored before touch is switched on, so that a
        // touch finds the hero now shown.
        icon->heroTemplateId = source;
        icon->SetHeroInfoOnTouch(true);
    }
}

} // namespace Game
