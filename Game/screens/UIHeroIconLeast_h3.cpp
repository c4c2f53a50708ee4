/*
 * Fills the icon from a deck or pool hero once its template is found, ending with the picture;
 * without a template the icon stays unchanged.
 */
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/screens/UIHeroIcon.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

void UIHeroIcon::SetHero(const GPMoveObject* hero, bool showJob) {
    const GPMDBHeroTemplateS* heroTemplate =
        hero != nullptr ? GPMDBManager::GetInstance().FindHeroTemplate(hero->GetTemplateID()) : nullptr;
    if (heroTemplate == nullptr) {
        return;
    }
    // A null hero leaves heroTemplate null and has already returned, so hero can be used freely
    // here.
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

} // namespace Game
