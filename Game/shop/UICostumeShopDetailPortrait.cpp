#include "Game/shop/UICostumeShop.h"

#include "Game/screens/UICostumeHeroInfoPortrait.h"

namespace Game {

void UICostumeShop::ShowHeroInDetailPortrait(int costumeId) {
    // The portrait linked at load; a shop whose layout had none shows nothing.
    if (auto* portrait = dynamic_cast<UICostumeHeroInfoPortrait*>(m_heroDetail.Get())) {
        portrait->ShowHero(GetSelectedHero(), costumeId);
    }
}

} // namespace Game
