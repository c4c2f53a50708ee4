#include "Game/screens/UIHeroCardCostume.h"

namespace Game {

UIHeroCardCostume::~UIHeroCardCostume() = default;

const char* UIHeroCardCostume::GetTypeName() const {
    return "UIHeroCardCostume";
}

Engine::WeakPointerTo<UIView> UIHeroCardCostume::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroCardCostume>(this);
}

Engine::PointerTo<UIView> UIHeroCardCostume::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroCardCostume::CopyRaw() const {
    return Engine::PointerTo<UIHeroCardCostume>(const_cast<UIHeroCardCostume*>(this)).CopyRaw();
}

} // namespace Game
