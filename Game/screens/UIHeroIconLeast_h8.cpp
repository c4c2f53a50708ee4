#include "Game/data/records/GCHero.h"
#include "Game/screens/UIHeroIcon.h"

namespace Game {

// Takes picture, grade, enchant and level straight from the hero record, without a template lookup
// or a job.
void UIHeroIcon::SetHero(const GCHero* hero, bool /*showJob*/) {
    if (hero == nullptr) {
        return;
    }
    SetCostumeHeroIcon(hero);
    SetGrade(hero->GetGrade());
    SetEnchantLevel(hero->GetEnchant());
    SetLevel(hero->GetLevel());
}

} // namespace Game
