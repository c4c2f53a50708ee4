// Letter-'t' fills of the hero screens: enchant, upgrade, level-cap and combination costs with their
// notices of impossibility, the grade a combination yields, hero names and the representative's ability.
// The second member also holds the chosen costume's price, the seventh the first two event quest tabs.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/screens/UICostumeScrollView.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/ui/UITextbox.h"

#include <algorithm>

namespace Game {

namespace {

using namespace ViewContent;

// The tutorial step that enchants for free.
constexpr uint32_t kFreeEnchantTutorialStep = 10;
// Shown as a fixed price in "txt_hero_value_enchant_04", whichever heroes are chosen.
constexpr long long kCombineHeroesCost = 150000;
// Both heroes must have exactly this enchant and the level below; higher values do not qualify
// either.
constexpr int kCombineEnchant = 5;
constexpr int kCombineLevel = 30;
// A combination's displayed grade stops here.
constexpr int kCombineTopGrade = 5;

// The optional flag lets a caller tell a missing list from a list with no hero selected, since
// both return null.
GCHero* SelectedListHeroTH(bool* hasList = nullptr) {
    Engine::PointerTo<UIHeroCardVerticalScrollView> list =
        GameManager::GetInstance().GetHeroCardVerticalScrollView();
    if (hasList != nullptr) {
        *hasList = static_cast<bool>(list);
    }
    return list ? list->GetSelectedHero() : nullptr;
}

void SetHeroNameTH(const NodeRef& node, uint32_t templateID) {
    // An unknown template leaves the node's previous text in place.
    if (const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(templateID)) {
        SetUtf8Text(node, hero->GetName());
    }
}

// The stat name of the hero's job, then " +" and the value it gives when there is one.
void SetAbilityTextTH(const NodeRef& node, const GPMoveObject* hero) {
    // The hero is dereferenced at once, so callers must pass a non-null one. A value of 12 adds "
    // +12" to the stat name; 0 or less leaves the name alone.
    GameManager& manager = GameManager::GetInstance();
    const int32_t value = manager.CalcHeroAbilityValue(hero->GetTemplateID(), hero->GetLevel());
    Text text = manager.GetHeroAbilityStatName(hero->GetTemplateID());
    if (value >= 1) {
        text += Bytes(" +");
        text += Number(value);
    }
    SetText(node, text);
}

void SetTextboxNumberTH(const NodeRef& node, int value) {
    // Does nothing when the node is not a textbox.
    if (auto* box = ViewOf<UITextbox>(node)) {
        box->SetNumber(value);
    }
}

} // namespace

// Apart from the enchant cost, each row here writes only if its hero, costume or upgrade record is
// found; otherwise the node keeps what it showed before, so an emptied selection does not clear
// the text.
void UIHandler::OnUIViewContentUpdateNeeded_t_2(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 't');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    GameManager& manager = GameManager::GetInstance();
    if (name == "txt_costume_value_buy") {
        Engine::PointerTo<UICostumeScrollView> list = manager.GetCostumeScrollView();
        // The list knows just the selected ID, so the price comes from the costume's template. A
        // missing list and an unknown ID both end as null here.
        const GPMDBCostumeTemplate* costume = list ? GPMDBManager::GetInstance().FindCostumeTemplate(
                                                         static_cast<uint32_t>(list->GetSelectedCostumeID()))
                                                   : nullptr;
        if (costume != nullptr) {
            SetTextboxNumberTH(node, static_cast<int>(costume->GetPrice()));
        }
    } else if (name == "txt_enchant_hero_name_02") {
        GPMoveObject* target = nullptr;
        const GPMDBHeroUpgradeTemplate* upgrade = FindUpgradeHeroViews(&target, nullptr);
        // The name shown is that of the material the upgrade record asks for, not of a hero the
        // player has picked. A template ID of 0 means there is no material to name.
        if (target != nullptr && upgrade != nullptr && upgrade->GetMaterialTemplateID() != 0) {
            SetHeroNameTH(node, upgrade->GetMaterialTemplateID());
        }
    } else if (name == "txt_hero_name_base") {
        if (const GCHero* hero = GetRepresentativeHero()) {
            SetHeroNameTH(node, hero->GetTemplateID());
        }
    } else if (name == "txt_abillity_base") {
        if (const GCHero* hero = GetRepresentativeHero()) {
            SetAbilityTextTH(node, hero);
        }
    } else if (name == "txt_abillity_change") {
        // The hero compared with the representative comes from the manager's own selection, not
        // from the card list that SelectedListHeroTH reads.
        if (const GCHero* hero = manager.GetSelectedHero()) {
            SetAbilityTextTH(node, hero);
        }
    } else if (name == "txt_hero_name_change") {
        GPMoveObject* material = nullptr;
        FindEnchantHeroViews(nullptr, &material);
        if (material != nullptr) {
            SetHeroNameTH(node, material->GetTemplateID());
        }
    } else if (name == "txt_hero_name_enchant") {
        const GCHero* target = SelectedListHeroTH();
        if (target != nullptr && target->GetTemplateID() != 0) {
            SetHeroNameTH(node, target->GetTemplateID());
        }
    } else if (name == "txt_hero_value_enchant") {
        long long cost = 0;
        // In the free step the cost stays 0 and the enchant view is not needed. In any other step
        // a missing view leaves the text untouched instead of showing a false 0.
        if (manager.GetTutorial().GetStep() != kFreeEnchantTutorialStep) {
            Engine::PointerTo<UIHeroCardEnchantVerticalScrollView> enchant =
                manager.GetHeroCardEnchantVerticalScrollView();
            if (!enchant) {
                return;
            }
            cost = enchant->CalculateEnchantGold();
        }
        SetText(node, SeparatedNumberText(cost));
    }
}

void UIHandler::OnUIViewContentUpdateNeeded_t_7(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 't');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    GameManager& manager = GameManager::GetInstance();
    if (name == "txt_hero_value_enchant_02") {
        // Only the upgrade record is needed for its cost, so both hero outputs are passed as null.
        if (const GPMDBHeroUpgradeTemplate* upgrade = FindUpgradeHeroViews(nullptr, nullptr)) {
            SetText(node, SeparatedNumberText(upgrade->GetCost()));
        }
    } else if (name == "txt_hero_value_enchant_04") {
        SetText(node, SeparatedNumberText(kCombineHeroesCost));
    } else if (name == "txt_hero_value_enchant_03") {
        if (const GCHero* target = SelectedListHeroTH()) {
            // The price depends on the hero's grade and current maximum level, not on the level
            // reached.
            const int cost =
                GPGameRule::GetInstance().GetLevelCapValue(target->GetGrade(), target->GetMaxLevel());
            SetText(node, SeparatedNumberText(cost));
        }
    } else if (name == "txt_imposible") {
        Engine::PointerTo<UIHeroCardEnchantVerticalScrollView> enchant =
            manager.GetHeroCardEnchantVerticalScrollView();
        // Without the enchant view the notice keeps its current visibility. That differs from a
        // view with no material selected, which counts as not fitting and shows the notice.
        if (!enchant) {
            return;
        }
        const GCHero* target = SelectedListHeroTH();
        const GCHero* material = enchant->GetSelectedHero();
        // Needs two different heroes of equal grade, both at enchant 5 and level 30. Two such
        // heroes of grade 3 fit; if one is at level 29, the notice shows. The pointer comparison
        // stops a hero from serving as its own material.
        const bool fits = target != nullptr && material != nullptr && material != target &&
                          target->GetEnchant() == kCombineEnchant &&
                          material->GetEnchant() == kCombineEnchant && target->GetLevel() == kCombineLevel &&
                          material->GetLevel() == kCombineLevel && target->GetGrade() == material->GetGrade();
        ShowIf(node, !fits);
    } else if (name == "txt_success_grade") {
        if (const GCHero* target = SelectedListHeroTH()) {
            // Grade 3 shows 4, and grade 5 stays at 5.
            SetTextboxNumberTH(node, std::min(target->GetGrade() + 1, kCombineTopGrade));
        }
    } else if (name == "txt_imposible_02") {
        GPMoveObject* target = nullptr;
        GPMoveObject* material = nullptr;
        const GPMDBHeroUpgradeTemplate* upgrade = FindUpgradeHeroViews(&target, &material);
        // The material must be a different unit from the target and of the one template the
        // upgrade record names. No upgrade record also means the notice shows.
        const bool fits = material != nullptr && material != target && upgrade != nullptr &&
                          upgrade->GetMaterialTemplateID() == material->GetTemplateID();
        ShowIf(node, !fits);
    } else if (name == "txt_imposible_03") {
        GPMoveObject* target = nullptr;
        GPMoveObject* material = nullptr;
        FindEnchantHeroViews(&target, &material);
        // Here the material has to share the target's template, yet be another unit; levels and
        // enchants play no part.
        const bool fits = target != nullptr && material != nullptr && material != target &&
                          target->GetTemplateID() == material->GetTemplateID();
        ShowIf(node, !fits);
    } else if (name == "tab_event_quest_01" || name == "tab_event_quest_02") {
        // The tabs count from 0, so "tab_event_quest_01" matches tab 0. A tab that does not match
        // is left as it is.
        if (manager.GetQuestEventTab() == name.back() - '1') {
            Select(node);
        }
    }
}

} // namespace Game
