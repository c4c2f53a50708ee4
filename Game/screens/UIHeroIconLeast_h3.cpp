#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/screens/UIHeroIcon.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

namespace {
constexpr const char* kHeroIconJobNames[UIHeroIcon::kJobCount] = {
    "icon_job_melee", "icon_job_magic", "icon_job_support", "icon_job_tanker", "icon_job_hybrid"};

void HeroIconShowChild(UINode* owner, const std::string& name, bool shown) {
    if (owner == nullptr) {
        return;
    }
    if (const Engine::PointerTo<UINode> child = owner->FindNode(name, true)) {
        child->SetFlag(UINode::kFlagHidden, !shown);
    }
}
} // namespace

void UIHeroIcon::SetHero(const GPMoveObject* hero, bool showJob) {
    const GPMDBHeroTemplateS* heroTemplate =
        hero != nullptr ? GPMDBManager::GetInstance().FindHeroTemplate(hero->GetTemplateID()) : nullptr;
    if (heroTemplate == nullptr) {
        return;
    }
    heroTemplateId = hero->GetTemplateID();
    SetEnchantLevel(hero->GetEnchant());
    SetGrade(hero->GetGrade());
    SetLevel(hero->GetLevel());
    if (showJob) {
        SetJob(heroTemplate->GetJob());
    }
    // Deck and pool heroes are client hero records.
    SetCostumeHeroIcon(static_cast<const GCHero*>(hero));
}

void UIHeroIcon::SetJob(int job) {
    m_job = job;
    UINode* owner = GetOwner().Get();
    for (int i = 0; i < kJobCount; ++i) {
        HeroIconShowChild(owner, kHeroIconJobNames[i], job == i + 1);
    }
}

void UIHeroIcon::SetPartyDeckNumber(int number) {
    m_partyDeckNumber = number;
    UINode* owner = GetOwner().Get();
    for (int i = 1; i <= kPartyDeckNumberCount; ++i) {
        HeroIconShowChild(owner, "party_deck_num_" + std::to_string(i), number == i);
    }
}

void UIHeroIcon::SetNewMark(bool shown) {
    HeroIconShowChild(GetOwner().Get(), "icon_new", shown);
}

} // namespace Game
