/*
 * A hero card variant whose empty Update cuts out the plain card's press timing, so holding it
 * never writes the shared selected UID. Copy makes the raw copy first and then lets the new view
 * run OnCopied.
 */
#include "Game/screens/UIHeroCardSameCostume.h"

namespace Game {

UIHeroCardSameCostume::~UIHeroCardSameCostume() {
    UIHeroCard::Reset();
}

const char* UIHeroCardSameCostume::GetTypeName() const {
    return "UIHeroCardSameCostume";
}

Engine::WeakPointerTo<UIView> UIHeroCardSameCostume::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroCardSameCostume>(this);
}

Engine::PointerTo<UIView> UIHeroCardSameCostume::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroCardSameCostume::CopyRaw() const {
    return Engine::PointerTo<UIHeroCardSameCostume>(const_cast<UIHeroCardSameCostume*>(this)).CopyRaw();
}

void UIHeroCardSameCostume::Update(double /*dt*/, double /*time*/) {}

} // namespace Game
