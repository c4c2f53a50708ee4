#include "Game/shop/UICostumeShop.h"

#include "Game/screens/UICostumeHeroInfoPortrait.h"
#include "engine/ui/UINode.h"

namespace Game {

void UICostumeShop::ShowHeroInDetailPortrait(int costumeId) {
    const UINode* owner = GetOwner().Get();
    if (owner == nullptr) {
        return;
    }
    const Engine::PointerTo<UINode> parent(owner->GetParent());
    const Engine::PointerTo<UINode> detail =
        parent ? parent->FindNode(UICostumeHeroInfoPortrait::kDetailNodeName, true)
               : Engine::PointerTo<UINode>();
    if (auto* portrait =
            detail ? dynamic_cast<UICostumeHeroInfoPortrait*>(detail->GetView().Get()) : nullptr) {
        portrait->ShowHero(GetSelectedHero(), costumeId);
    }
}

} // namespace Game
