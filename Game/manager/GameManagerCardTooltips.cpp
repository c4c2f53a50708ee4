// The hero card's tooltips: a hero template's skill, the item a hero wears in a slot, and why an empty slot
// is closed.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GPItem.h"
#include "Game/manager/GameManager.h"
#include "Game/ui/triggers/TooltipDisplaySteps.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"

#include <string>

namespace Game {

namespace {

using CardTooltipNode = Engine::PointerTo<UINode>;

CardTooltipNode FindCardTooltip(GameManager& manager) {
    Scene* scene = manager.GetScene().Get();
    const CardTooltipNode& root = scene != nullptr ? scene->GetUIRoot() : CardTooltipNode();
    return root ? root->FindNode("card_tooltip", true) : CardTooltipNode();
}

uint32_t HeroSkillOfSlot(const GPMDBHeroTemplateS& hero, int skillSlot) {
    switch (skillSlot) {
    case 1:
        return hero.GetActiveSkillID1();
    case 2:
        return hero.GetActiveSkillID2();
    case 3:
        return hero.GetPassiveSkillID1();
    default:
        return 0;
    }
}

// The item's name and, on a second row, its level; the tooltip placed beside the node.
void ShowItemInCardTooltip(GameManager& manager, const CardTooltipNode& node, uint32_t itemTemplateId,
                           int level) {
    const CardTooltipNode tooltip = FindCardTooltip(manager);
    if (!tooltip) {
        return;
    }
    TooltipSteps::HideFirst(tooltip);
    const GPMDBItemTemplate* item = GPMDBManager::GetInstance().FindItemTemplate(itemTemplateId);
    if (item == nullptr) {
        return;
    }
    UITooltip* view = TooltipSteps::FillAndShow(tooltip, Engine::UTF8ToU32String(item->GetName()));
    if (view == nullptr) {
        return;
    }
    view->ShowTooltip(Engine::StringToU32String("+" + std::to_string(level)), 0.0f, 0.0f, 0.25f, false, true,
                      1);
    TooltipSteps::Place(node, tooltip, *view, false, false);
}

} // namespace

void GameManager::ShowHeroSkillTooltip(const Engine::PointerTo<UINode>& node, uint32_t heroTemplateId,
                                       int skillSlot, bool forceRight) {
    const CardTooltipNode tooltip = FindCardTooltip(*this);
    if (!tooltip) {
        return;
    }
    TooltipSteps::HideFirst(tooltip);
    GPMDBManager& master = GPMDBManager::GetInstance();
    const GPMDBHeroTemplateS* hero = master.FindHeroTemplate(heroTemplateId);
    const uint32_t skillId = hero != nullptr ? HeroSkillOfSlot(*hero, skillSlot) : 0;
    const GPMDBSkillTemplate* skill = skillId != 0 ? master.FindSkillTemplate(skillId) : nullptr;
    if (skill == nullptr) {
        return;
    }
    if (UITooltip* view =
            TooltipSteps::FillAndShow(tooltip, Engine::UTF8ToU32String(skill->GetDescription()))) {
        TooltipSteps::Place(node, tooltip, *view, false, forceRight);
    }
}

void GameManager::ShowSelectedHeroSkillTooltip(const Engine::PointerTo<UINode>& node, int skillSlot) {
    const GCHero* hero = GetSelectedHero();
    ShowHeroSkillTooltip(node, hero != nullptr ? hero->GetTemplateID() : 0, skillSlot, false);
}

void GameManager::ShowEquipSlotTooltip(const Engine::PointerTo<UINode>& node, int slot) {
    const GCHero* hero = GetSelectedHero();
    if (hero == nullptr) {
        return;
    }
    if (const GPItem* item = hero->GetEquipItem(slot)) {
        const uint32_t id = item->GetTemplateID();
        const int level = item->GetLevel();
        if (slot == 3) {
            ShowAccessoryTooltip(node, id, level);
        } else if (slot == 6) {
            ShowSecondAccessoryTooltip(node, id, level);
        } else {
            ShowEquipItemTooltip(node, id, level);
        }
        return;
    }
    bool open = false;
    const char* reason = nullptr;
    if (slot == 6 && hero->IsExtraSlotOpen(6, &open) && !open) {
        reason = "hero_upgrade_not_transcendence";
    } else if ((slot == 4 || slot == 5) && hero->GetGrade() <= 5) {
        reason = "hero_upgrade_not_grade_6";
    } else if ((slot == 4 || slot == 5) && hero->IsExtraSlotOpen(slot, &open) && !open) {
        reason = "hero_upgrade_not_upgrade";
    }
    if (reason == nullptr || !node) {
        return;
    }
    const CardTooltipNode tooltip = node->FindNearestNode("touch_tooltip_text", true, nullptr);
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (!tooltip || resources == nullptr) {
        return;
    }
    if (UITooltip* view = TooltipSteps::FillAndShow(tooltip, resources->GetUITextU32(reason))) {
        TooltipSteps::Place(node, tooltip, *view, false, false);
    }
}

void GameManager::ShowEquipItemTooltip(const Engine::PointerTo<UINode>& node, uint32_t itemTemplateId,
                                       int level) {
    ShowItemInCardTooltip(*this, node, itemTemplateId, level);
}

void GameManager::ShowAccessoryTooltip(const Engine::PointerTo<UINode>& node, uint32_t itemTemplateId,
                                       int level) {
    ShowItemInCardTooltip(*this, node, itemTemplateId, level);
}

void GameManager::ShowSecondAccessoryTooltip(const Engine::PointerTo<UINode>& node, uint32_t itemTemplateId,
                                             int level) {
    ShowItemInCardTooltip(*this, node, itemTemplateId, level);
}

} // namespace Game
