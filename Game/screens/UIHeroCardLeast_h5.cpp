#include "Game/data/records/GCHero.h"
#include "Game/screens/UIHeroCard.h"

namespace Game {

void UIHeroCard::Refresh(GCHero* hero) {
    // The rebuilt hero has no uid: the card stands for no hero of the pool.
    heroUID = hero != nullptr ? hero->GetUID() : 0;
}

} // namespace Game
